/*
 * Gathers the casts, the arch model and a placed copy of each implant crown, and supplies the
 * transforms between case, working and articulator coordinates. The constructor runs the whole
 * chain and throws at the first failure, so a finished object has both casts and a copy for each
 * listed tooth. The tooth list, crown copies, transforms and versions are parallel vectors sharing
 * one index. Later updates compare model versions and swap in new copies, which ends the life of
 * pointers handed out earlier.
 */
#include "design/occlusion/VADATALoader.h"

#include "automation/ArchFitCheck.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/RemoteScanType.h"
#include "design/crowninit/ImplantLoader.h"
#include "design/features/CastLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureUtils.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/transforms/Transformer.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KTV
{

namespace
{

constexpr double kInchPerMm = 0.03937007874015748;

const Logger& loaderLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

// Being noreturn, this lets callers use a pointer right after its null check without an else
// branch.
[[noreturn]] void fail(const std::string& console, const std::string& message)
{
    writeConsoleLine(console);
    throw std::runtime_error(message);
}

CrownComp* crownOf(QuorvaneCaseComp* root, int tooth)
{
    return root ? dynamic_cast<CrownComp*>(root->findByNumber(tooth + 200)) : nullptr;
}

bool sameTransform(const XForm& a, const XForm& b)
{
    // The comparison is exact, without tolerance, so the smallest numeric difference counts as a
    // change.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            if (a(i, j) != b(i, j))
                return false;
    return true;
}

LSMCrown* statisticalModelOf(CrownComp* crown)
{
    return crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
}

} // namespace

namespace detail
{

XForm inverseXForm(const XForm& m)
{
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

XForm caseToWorkTransform(const XForm& famTransform, bool castsGiven)
{
    const XForm scale(0.0, 0.0, 0.0, Triplet(0, 0, 0), Triplet(25.4, 25.4, 25.4));
    // The rightmost factor acts first. With an identity famTransform, given casts map 25.4 to 1,
    // while casts from files map 1 to 25.4 and back to 1. Both kinds thus end in the same working
    // unit although they arrive in different ones.
    const XForm toWork = inverseXForm(scale) * inverseXForm(famTransform);
    return castsGiven ? toWork : toWork * scale;
}

} // namespace detail

VADATALoader::VADATALoader(int caseId, QuorvaneCaseComp* root, void* context, CObj3D* upperCast,
                           CObj3D* lowerCast)
    : m_context(context), m_caseId(caseId), m_root(root)
{
    ImplantLoader implants;
    if (!implants.load(caseId, false))
        fail("fail to load implant information in VADATALoader", "fail to load implant information.");

    loaderLog().info("Loading and builing octrees for the casts");
    if (upperCast && lowerCast)
    {
        // Given casts are only borrowed; the loaded pair stays empty, so the destructor does not
        // free them.
        m_upperCast = upperCast;
        m_lowerCast = lowerCast;
        m_castsGiven = true;
    }
    else
    {
        const CastLoader casts(caseId, nullptr);
        const bool skipCheck = RemoteScanType(caseId).isRemote();
        m_loadedUpper = casts.load(101, implants.upperTransform, false, skipCheck);
        m_loadedLower = casts.load(102, implants.lowerTransform, false, skipCheck);
        // The octrees and the whole articulator need both casts.
        if (!m_loadedUpper || !m_loadedLower)
            fail("fail to load casts in VADATALoader", "fail to load casts");
        // The raw pointers serve both cases alike, while ownership of casts read here rests with
        // m_loadedUpper and m_loadedLower.
        m_upperCast = m_loadedUpper.get();
        m_lowerCast = m_loadedLower.get();
        m_castsGiven = false;
    }
    m_upperCast->ensureOctree();
    m_lowerCast->ensureOctree();

    loaderLog().info("Loading FAM");
    // The fit check guards the arch loading: on failure the constructor throws before m_fam is
    // filled.
    if (!ArchFitCheck(caseId, 500.0, 2))
        fail("ArchFit Check failed in VADATALoader", "ArchFit Check failed");
    m_fam.loadArch(caseId, 107);

    std::vector<int> teeth;
    // Upper teeth come first, then lower ones, and this order becomes the index order of all the
    // per-tooth vectors.
    for (const std::vector<ImplantGroup>* groups : {&implants.upperGroups, &implants.lowerGroups})
        for (const ImplantGroup& group : *groups)
            for (const ImplantInfo& site : group)
                teeth.push_back(site.tooth);
    if (!loadCrowns(teeth))
        fail("Crown loading failed in VADATALoader", "Crown Load failed");
}

VADATALoader::~VADATALoader() = default;

bool VADATALoader::loadCrowns(const std::vector<int>& teeth)
{
    m_teeth = teeth;
    for (int tooth : m_teeth)
    {
        int version = -1;
        CObj3D* surface = loadCrownObj(tooth, version);
        if (!surface)
            return false;
        // A non-null surface proves that the crown component exists, so crownOf() can be
        // dereferenced here and in placedCopy() without another check.
        m_crowns.push_back(placedCopy(*surface, tooth));
        m_crownTransforms.push_back(crownOf(m_root, tooth)->getTransform());
        // The version just read is not stored. With a model count of 5, crownChanged() compares 5
        // with -1 and reports a change until the first updateCrowns() has made a new copy and
        // recorded 5.
        m_crownVersions.push_back(-1);
    }
    return true;
}

std::unique_ptr<CObj3D> VADATALoader::placedCopy(const CObj3D& surface, int tooth)
{
    auto copy = std::make_unique<CObj3D>(surface);
    XForm toCase = crownOf(m_root, tooth)->getCrownToWorldTransform();
    // Casts from files use the smaller unit scale, so the crown is shrunk by 1/25.4 to match: a
    // length of 10 becomes about 0.394. Given casts need no such step.
    if (!m_castsGiven)
        toCase.scaleLinearPart(kInchPerMm);
    copy->transform(toCase);
    copy->ensureOctree();
    return copy;
}

std::vector<int> VADATALoader::getTeeth() const
{
    return m_teeth;
}

CObj3D* VADATALoader::getCrownObj(int tooth)
{
    // The position in m_teeth is also the index into m_crowns; for a repeated tooth the first
    // entry wins. The returned pointer lasts only until updateCrowns() replaces that copy.
    const auto found = std::find(m_teeth.begin(), m_teeth.end(), tooth);
    if (found == m_teeth.end())
    {
        writeConsoleLine("Illegal tooth number in getCrownObj");
        return nullptr;
    }
    return m_crowns[static_cast<std::size_t>(found - m_teeth.begin())].get();
}

CObj3D* VADATALoader::loadCrownObj(int tooth, int& version)
{
    // The exceptions thrown by fail() end in the handler below, so callers see a null pointer
    // instead, and the console line has been written by then.
    try
    {
        CrownComp* crown = crownOf(m_root, tooth);
        if (!crown)
            fail("OOPS NO CROWNin VADATALoader", "OOPS NO CROWN in VADATALoader");
        LSMCrown* model = statisticalModelOf(crown);
        if (!model)
            fail("OOPS No LSM CROWN in VADATALoader", "OOPS No LSM CROWN in VADATALoader");
        // The surface as designed, under the model's own update option: switching the option off and
        // back marks the model changed, so its version would move on every read and every copy would
        // be replaced on every update.
        model->update();
        CObj3D* surface = &model->getMesh(false);
        // The count is read after the update and the mesh access, so that it belongs to the
        // surface being returned.
        version = model->updateCount;
        return surface;
    }
    catch (const std::exception&)
    {
        loaderLog().error("could not get ACM crown in VADATALoader::loadCrownObj()");
        return nullptr;
    }
}

bool VADATALoader::crownChanged(int tooth)
{
    const auto found = std::find(m_teeth.begin(), m_teeth.end(), tooth);
    if (found == m_teeth.end())
        return false;
    LSMCrown* model = statisticalModelOf(crownOf(m_root, tooth));
    // The count is compared as it stands, without calling update() on the model first. An unlisted
    // tooth or one without a model counts as unchanged.
    return model && model->updateCount != m_crownVersions[static_cast<std::size_t>(found - m_teeth.begin())];
}

bool VADATALoader::updateCrowns()
{
    bool replaced = false;
    for (std::size_t i = 0; i < m_teeth.size(); ++i)
    {
        const int tooth = m_teeth[i];
        if (CrownComp* crown = crownOf(m_root, tooth))
        {
            const XForm current = crown->getTransform();
            if (!sameTransform(current, m_crownTransforms[i]))
                m_crownTransforms[i] = current;
        }
        int version = -1;
        CObj3D* surface = loadCrownObj(tooth, version);
        if (!surface)
            return false;
        if (version == m_crownVersions[i])
            continue;
        m_crownVersions[i] = version;
        // The assignment destroys the old copy, so any pointer from getCrownObj() for this tooth
        // must be fetched again.
        m_crowns[i] = placedCopy(*surface, tooth);
        replaced = true;
    }
    return replaced;
}

XForm VADATALoader::caseToWork()
{
    m_famTransform = m_fam.getCaseTransform();
    return detail::caseToWorkTransform(m_famTransform, m_castsGiven);
}

XForm VADATALoader::workToArticulatorTransform()
{
    // The unique_ptr takes over the feature, which is then freed on every way out, including
    // exceptions.
    std::unique_ptr<FeatureArch> feature(m_fam.buildArchFeature(true, true));
    if (!feature)
        throw std::runtime_error("no arch feature for the articulator");
    CoordinateFrame plane;
    arch2upperPlane(plane, *feature);
    // Axes of length 25.4: the frame transform also takes inches to millimetres.
    CoordinateFrame target;
    target.xAxis = Vector3(25.4, 0, 0);
    target.yAxis = Vector3(0, 25.4, 0);
    target.zAxis = Vector3(0, 0, 25.4);
    target.origin = Point3(0, 0, 0);
    XForm toFrame;
    buildFrameTransform(toFrame, plane, target);
    const XForm halfTurn(0.0, 0.0, M_PI, Triplet(0, 0, 0), Triplet(1, 1, 1));
    // The half turn acts last, on points already mapped into the target frame.
    return halfTurn * toFrame;
}

} // namespace KTV
