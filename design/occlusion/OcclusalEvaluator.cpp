/*
 * Samples points on one dental arch, measures along rays how far they are from the opposing arch
 * and decides from the contacts whether the bite passes. reload reads the configuration, obtains
 * both octrees and detects the probes; evaluate then fills distances, contact areas, decision and
 * cost in that order, since the later steps read what the earlier ones left. The case number, the
 * contact threshold and the penetration record are static, so probes read and raise them without
 * knowing the evaluator. saveAdjustment stores a changed adjustment, moves the opposing arch with
 * it and reloads.
 */
#include "design/occlusion/OcclusalEvaluator.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RemoteScanType.h"
#include "data/production/OccEvalDAO.h"
#include "data/production/UserClock.h"
#include "data/production/Workflow.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/CObj3D.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureXForm.h"
#include "design/occlusion/SegmentationClassifier.h"
#include "editor/case/CastComponent.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/PrivateUserFolder.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

const char* const kSection = "OcclusalEvaluation";
// The largest float value serves both as the length limit of the rays and as the mark for "no
// distance" in computeDist and the colour map.
constexpr double kNoDistance = 3.4028234663852886e38;
// This is pi / 4, or 45 degrees, so eight steps close the ring in computeContacts.
constexpr double kQuarterTurn = 0.7853981633974483;

const Logger& evaluatorLog()
{
    static const Logger logger("morvane.lib.featuredetector.occlusalevaluator");
    return logger;
}

XForm inverseOf(const XForm& m)
{
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

const char kSideLetters[] = {'U', 'L', 'R'};
const char kClassLetters[] = {'U', 'A', 'B', 'M'};

// The side letter comes before the class letter: (2, 3) gives "RM". Codes outside the tables read
// as 'U', so (5, 2) gives "UB".
std::string regionText(int side, int toothClass)
{
    std::string text;
    text += (side >= 0 && side <= 2) ? kSideLetters[side] : 'U';
    text += (toothClass >= 0 && toothClass <= 3) ? kClassLetters[toothClass] : 'U';
    return text;
}

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            // std::tolower is undefined for negative values, which
                                            // a plain char may hold, hence the casts.
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

// Nearest hit either way along the line; false on a miss.
bool castBothWays(const Octree& octree, const Point3& origin, const Vector3& direction,
                  double& signedDistance)
{
    Point3 hit;
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!octree.intersectRay(origin, direction, hit, distance, triangle, true, behind, false, kNoDistance))
        return false;
    // A hit behind the origin becomes a negative distance. On a miss signedDistance is left
    // untouched, so callers must test the result before using it.
    signedDistance = behind ? -distance : distance;
    return true;
}

std::string caseFolder(int caseNumber)
{
    return (std::filesystem::path(DataPaths::models("")) / std::to_string(caseNumber)).string();
}

// loadOctrees and updateOpposingOctree both take the name from here, which keeps the saved and the
// loaded file the same; case 12 gives "12-upper-octree.bin".
std::string cacheFileName(int caseNumber, const char* word)
{
    return std::to_string(caseNumber) + "-" + word + "-octree.bin";
}

} // namespace

// With "Load" off, each call deletes the former evaluator and returns a new one that has loaded
// nothing, so a pointer from an earlier call must not be kept. With it on, one evaluator stays
// alive and is reloaded for another case or on request.
OcclusalEvaluator* OcclusalEvaluator::instance(QuorvaneCaseComp* caseRoot, bool reload)
{
    if (!Config::getBool(kSection, "Load"))
    {
        delete s_instance;
        s_instance = nullptr;
        s_instance = new OcclusalEvaluator(caseRoot);
        return s_instance;
    }
    if (!s_instance)
        s_instance = new OcclusalEvaluator(caseRoot);
    // reload notes the case number before the steps that can fail, so a case that failed to load
    // is not tried again at each call, only when reload is set.
    if ((caseRoot && caseRoot->getCaseItemId() != s_lastCaseNumber) || reload)
        s_instance->reload(caseRoot);
    return s_instance;
}

void OcclusalEvaluator::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

OcclusalEvaluator::OcclusalEvaluator(QuorvaneCaseComp* caseRoot) : m_caseRoot(caseRoot)
{
    if (!Config::getBool(kSection, "Load"))
        evaluatorLog().debug("Reloading of occlusal evaluator disabled by configuration.");
    else
        reload(caseRoot);
}

OcclusalEvaluator::~OcclusalEvaluator() = default;

// A null argument keeps the former case root. Setup steps report failure by throwing, and the
// catch turns that into m_valid = false, which makes saveAdjustment do nothing.
void OcclusalEvaluator::reload(QuorvaneCaseComp* caseRoot)
{
    if (caseRoot)
        m_caseRoot = caseRoot;
    try
    {
        if (!m_caseRoot)
            throw std::runtime_error("no case root to reload the occlusal evaluator with");
        // The scan check, the loaders and the octree file names all take the case from this
        // static, so it is set before them.
        s_lastCaseNumber = m_caseRoot->getCaseItemId();
        evaluatorLog().info("Reloading occlusal evaluator with case " + std::to_string(s_lastCaseNumber));
        for (auto& row : m_regionTable)
            std::fill(std::begin(row), std::end(row), false);
        loadConfiguration();
        initialize();
        m_valid = true;
        loadStoredEvaluations();
    }
    catch (const std::exception& e)
    {
        m_valid = false;
        evaluatorLog().error("OcclusalEvaluator::reload() called with empty argument - reload failed.");
        evaluatorLog().info(e.what());
    }
}

void OcclusalEvaluator::loadConfiguration()
{
    m_contactThreshold = Config::getDouble(kSection, "ContactThreshold");
    m_minClusterDistance = Config::getDouble(kSection, "MinClusterDistance");
    m_minNumberPointsContactArea = Config::getInt(kSection, "MinNumberPointsContactArea");
    m_alternativeCriteriaChoice = Config::getInt(kSection, "AlternativeCriteriaChoice");
    m_alternativeHalfCastCriteriaChoice = Config::getInt(kSection, "AlternativeHalfCastCriteriaChoice");
    // Must be read before initialize, because detectProbePoints limits its hits with this value
    // and gives it to new probes as their distance.
    s_maxProbeDistance = Config::getDouble(kSection, "MaxProbeDist");
}

void OcclusalEvaluator::initialize()
{
    m_adjustment = XForm();
    m_colorMapDirty = true;

    const RemoteScanType scan(s_lastCaseNumber);
    if (scan.isLavaSystem())
        throw std::runtime_error("occlusal evaluation is not available for Lava lab scans.");
    if ((scan.isDentalWings() || scan.isDwosScan() || scan.is3Shape()) && !scan.isLabScannedAntagonist())
        throw std::runtime_error("occlusal evaluation is not available for 3Shape or Dental Wings scans "
                                 "without full opposing cast.");

    // The lower arch, 102, is preferred: when both arches have an output, the lower one is
    // evaluated against the upper.
    m_evaluatedJaw = m_caseRoot->getDfd2Output(102) ? 102 : 101;
    m_opposingJaw = m_evaluatedJaw == 102 ? 101 : 102;
    Dfd2OutputComp* output = m_caseRoot->getDfd2Output(m_evaluatedJaw);
    if (!output)
        throw std::runtime_error("dfd2 is not available for the initialization of occlusal evaluator");

    auto* ccs = dynamic_cast<FeatureXForm*>(output->getCastFeature("ccs"));
    if (!ccs)
        throw std::runtime_error(
            "feature cast ccs is not available for the initialization of occlusal evaluator");
    // The half-space test for probes, the main ray direction and the adjustment all refer to this
    // frame.
    m_ccs = ccs->getXForm();

    auto* restoration = dynamic_cast<FeatureRestoration*>(output->getCastFeature("restoration"));
    if (!restoration)
        throw std::runtime_error(
            "feature cast restoration is not available for the initialization of occlusal evaluator");
    if (restoration->mesh.rows() == 0 || restoration->secondMesh.rows() == 0)
        throw std::runtime_error("invalid number of probe points has been detected during the initialization "
                                 "of occlusal evaluator");

    auto* segmentation = dynamic_cast<FeatureSegmentation*>(output->getCastFeature("segmentation"));
    if (!segmentation)
        throw std::runtime_error(
            "feature cast segmentation is not available for the initialization of occlusal evaluator");

    ImplantLoader implants;
    implants.load(s_lastCaseNumber, false);
    // Only the sites of the evaluated arch are kept, since isExcludedTooth is asked about probes
    // on that arch alone.
    m_implantSites = m_evaluatedJaw == 101 ? implants.upperGroups : implants.lowerGroups;

    NeighborLoader neighbours;
    neighbours.load(s_lastCaseNumber, false);
    m_neighbours = std::make_shared<NeighborMap>(neighbours.neighborMap);

    // decide applies a different set of criteria to a half cast.
    m_halfCast = segmentation->halfCast;
    evaluatorLog().info(std::string("initializing occlusal evaluation on ") + (m_halfCast ? "half" : "full") +
                        " cast...");

    if (Config::getBool(kSection, "ComputeOctreesOnTheFly"))
    {
        if (!computeOctrees())
            throw std::runtime_error(
                "  failed to compute octrees for the initialization of occlusal evaluator");
    }
    else if (!loadOctrees())
        throw std::runtime_error("  failed to load octrees for the initialization of occlusal evaluator");

    // Comes last because it samples one octree, casts rays into the other and consults the implant
    // sites and neighbours gathered above.
    detectProbePoints(segmentation);
}

// The casts are looked up among the children of the case root's parent: 101 and 102 are the upper
// and lower cast, 103 and 104 their restorations. Both casts are required; a missing restoration
// just leaves the cast in use.
bool OcclusalEvaluator::computeOctrees()
{
    const auto start = std::chrono::steady_clock::now();
    std::map<int, std::unique_ptr<CObj3D>> meshes;
    brandel::Component* top = m_caseRoot ? m_caseRoot->getParent() : nullptr;
    if (top)
        for (brandel::Component* node : top->getChildren())
        {
            auto* cast = dynamic_cast<brandel::CastComponent*>(node);
            if (!cast || cast->getId() < 101 || cast->getId() > 104)
                continue;
            evaluatorLog().info("Creating octree for a cast component...");
            auto mesh = std::make_unique<CObj3D>();
            polyDataToCObj3D(cast->getOutput(), *mesh);
            vtkNew<vtkMatrix4x4> matrix;
            cast->getTransformMatrix(matrix);
            XForm placement;
            vtkMatrixToXForm(matrix, placement);
            // Each mesh is brought to its placement first, so that rays from one arch meet the
            // other in common coordinates.
            mesh->transform(placement);
            meshes[cast->getId()] = std::move(mesh);
        }
    if (!meshes.count(101))
    {
        evaluatorLog().warn("Upper cast does not exist...");
        return false;
    }
    if (!meshes.count(102))
    {
        evaluatorLog().warn("Lower cast does not exist...");
        return false;
    }
    const struct
    {
        int cast, restoration;
        Octree* octree;
    } arches[] = {{101, 103, &m_upperOctree}, {102, 104, &m_lowerOctree}};
    for (const auto& arch : arches)
    {
        CObj3D* mesh = meshes[arch.cast].get();
        auto restoration = meshes.find(arch.restoration);
        if (Config::getBool(kSection, "UseRestoration") && restoration != meshes.end() && restoration->second)
        {
            CObj3D* cast = mesh;
            mesh = restoration->second.get();
            // The restoration stands in for the cast alone only if it reaches 80 percent of the
            // cast's box volume and of its face count. With volumes 100 and 70, 80 > 70 holds and
            // the cast is appended, so the parts missing from the restoration are still there.
            if (0.8 * cast->getBoundingBoxVolume() > mesh->getBoundingBoxVolume() ||
                0.8 * static_cast<double>(cast->faces.size()) > static_cast<double>(mesh->faces.size()))
                mesh->append(*cast);
        }
        arch.octree->setMesh(*mesh);
    }
    meshes.clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    writeConsoleLine("Octree computing time: " + std::to_string(seconds) + " sec.");
    return true;
}

// With local caching, each arch in turn is checked, copied to the user's folder, loaded and its
// copy deleted, so a failure on the lower arch finds the upper one already loaded. Exceptions from
// the file system also end in false there.
bool OcclusalEvaluator::loadOctrees()
{
    namespace fs = std::filesystem;
    const int caseNumber = s_lastCaseNumber;
    const fs::path source = caseFolder(caseNumber);
    const struct
    {
        const char* word;
        Octree* octree;
    } arches[] = {{"upper", &m_upperOctree}, {"lower", &m_lowerOctree}};
    const Logger& log = evaluatorLog();
    if (Config::getBool(kSection, "UseLocalFileCaching"))
    {
        try
        {
            const fs::path local =
                fs::path(privateUserFolder(UserFolderKind::Cache)) / "models" / std::to_string(caseNumber);
            fs::create_directories(source);
            fs::create_directories(local);
            for (const auto& arch : arches)
            {
                const std::string name = cacheFileName(caseNumber, arch.word);
                log.info(std::string("Checking existence of octree for ") + arch.word + " cast...");
                if (!fs::exists(source / name))
                {
                    log.info("Octree file does not exist. " + (source / name).string());
                    return false;
                }
                log.info(std::string("Copying octree for ") + arch.word + " cast to local...");
                // An existing link is removed first, as copy_file would otherwise write through it
                // into the file it points to.
                if (fs::is_symlink(local / name))
                    fs::remove(local / name);
                fs::copy_file(source / name, local / name, fs::copy_options::overwrite_existing);
                log.info(std::string("Loading octree for ") + arch.word + " cast...");
                if (!arch.octree->Load((local / name).string()))
                {
                    log.info("Cannot load octree " + (local / name).string());
                    fs::remove(local / name);
                    return false;
                }
                fs::remove(local / name);
            }
            // fs::remove deletes a directory only when it is empty, which is why the copies are
            // removed before it.
            fs::remove(local);
            return true;
        }
        catch (const std::exception& e)
        {
            log.info(e.what());
            return false;
        }
    }
    log.info("Not using local file caching.");
    // Both files are checked before either is read, so a missing lower file leaves both octrees as
    // they were.
    for (const auto& arch : arches)
    {
        const fs::path file = source / cacheFileName(caseNumber, arch.word);
        log.info(std::string("Checking existence of octree for ") + arch.word + " cast...");
        // With an error code, exists reports false instead of throwing; this route has no try
        // block of its own.
        std::error_code ec;
        if (!fs::exists(file, ec))
        {
            log.info("Octree file does not exist " + file.string());
            return false;
        }
    }
    for (const auto& arch : arches)
    {
        const fs::path file = source / cacheFileName(caseNumber, arch.word);
        log.info(std::string("Loading octree for ") + arch.word + " cast...");
        if (!arch.octree->Load(file.string()))
        {
            log.info("Cannot load octree " + file.string());
            return false;
        }
    }
    return true;
}

Octree& OcclusalEvaluator::evaluatedOctree()
{
    return m_evaluatedJaw == 102 ? m_lowerOctree : m_upperOctree;
}

// This and evaluatedOctree follow m_evaluatedJaw, so the jaw has to be chosen before either is
// called.
Octree& OcclusalEvaluator::opposingOctree()
{
    return m_evaluatedJaw == 102 ? m_upperOctree : m_lowerOctree;
}

// Draws random vertices of the evaluated arch, keeps those on the positive z side of the ccs frame
// from which a ray finds the opposing arch, and then assigns each a side and class by its tooth.
// The region table is rebuilt along the way and later tells decide which regions were there to be
// tested.
void OcclusalEvaluator::detectProbePoints(FeatureSegmentation* segmentation)
{
    m_probes.clear();
    for (auto& row : m_regionTable)
        std::fill(std::begin(row), std::end(row), false);
    const SegmentationClassifier classifier(segmentation);
    const bool acceptAll = segmentation && segmentation->useRestoration;

    const Octree& evaluated = evaluatedOctree();
    const Octree& opposing = opposingOctree();
    const int n = evaluated.getPointCount();
    // The product is truncated: 1001 vertices at a rate of 0.25 give 250 samples. Drawing is with
    // replacement, so a vertex can occur more than once.
    const auto samples = static_cast<unsigned>(n * Config::getDouble(kSection, "ProbeSamplingRate"));
    evaluatorLog().info("Number of probe point samples: " + std::to_string(samples));

    detail::OcclusalRandom random;
    // The fixed seed makes the same mesh and rate yield the same probes at every reload.
    random.value = 1;
    const XForm local = inverseOf(m_ccs);
    // The z axis of the frame and two directions leaning 45 degrees to either side of it within
    // the y-z plane. One hit is enough, and the break below keeps a sample from being added twice.
    const Vector3 directions[] = {m_ccs.rotate(Triplet(0, 0, 1)), m_ccs.rotate(Triplet(0, 1, 1)),
                                  m_ccs.rotate(Triplet(0, -1, 1))};
    std::vector<Point3> candidates;
    for (unsigned s = 0; s < samples && n > 0; ++s)
    {
        // next returns 0 to 32767, so the quotient runs from 0 to 1 and the index from 0 to n - 1;
        // with n = 101, a draw of 32767 gives 100.
        const int index = static_cast<int>(random.next() / 32767.0 * (n - 1));
        const Point3 p = evaluated.getPoint(index);
        if (std::fabs(p.x) < 1e-6 && std::fabs(p.y) < 1e-6 && std::fabs(p.z) < 1e-6)
            continue;
        // Written as a negation so that a NaN coordinate is skipped as well.
        if (!(local.transformPoint(p).z > 0.0))
            continue;
        for (const Vector3& d : directions)
        {
            Point3 hit;
            double distance = 0.0;
            int triangle = -1;
            bool behind = false;
            // A hit ahead must be nearer than the maximum distance, whereas a hit behind the point
            // counts at any distance.
            if (opposing.intersectRay(p, d, hit, distance, triangle, true, behind, false, kNoDistance) &&
                (distance < s_maxProbeDistance || behind))
            {
                candidates.push_back(p);
                break;
            }
        }
    }

    for (const Point3& p : candidates)
    {
        OccEvalProbePoint probe;
        probe.point = p;
        probe.distance = s_maxProbeDistance;
        const int tooth = classifier.getToothNum(p);
        if (tooth > 0)
        {
            // Probes on implant sites and on teeth of the excluded kinds are dropped, unless the
            // segmentation uses the restoration.
            if (!acceptAll && isExcludedTooth(tooth))
                continue;
            probe.side = detail::occlusalSide(tooth);
            probe.toothClass = detail::occlusalClass(tooth);
            m_probes.push_back(probe);
            m_regionTable[probe.side][probe.toothClass] = true;
        }
        else
        {
            // Such a probe keeps side and class 0 and does not mark the region table. It can still
            // count as a contact point, but it meets none of the region tests in decide.
            evaluatorLog().debug("tooth number was not able to be resolved using segmentation info.");
            m_probes.push_back(probe);
        }
    }
    if (m_probes.empty())
        throw std::runtime_error("Failed to detect probe points.");
    // Has to wait until m_probes is final, as the map stores indices into it.
    mapCastVerticesToProbes();
    evaluatorLog().info("Probe exists in region: " + probeRegionsText());
}

bool OcclusalEvaluator::isExcludedTooth(int tooth) const
{
    for (const ImplantGroup& group : m_implantSites)
        for (const ImplantInfo& implant : group)
            if (implant.tooth == tooth)
                return true;
    // Without a neighbour map the kind is 0, so only the implant sites can exclude a tooth.
    const int kind = m_neighbours ? m_neighbours->getKind(tooth) : 0;
    return kind == 2 || kind == 3 || kind == 4;
}

void OcclusalEvaluator::mapCastVerticesToProbes()
{
    m_vertexProbe.clear();
    CObj3D probePoints;
    // Points are added in the order of m_probes, so the index found in this mesh is also the index
    // of the probe.
    for (const OccEvalProbePoint& probe : m_probes)
        probePoints.addPoint(probe.point);
    probePoints.ensureOctree();
    const Octree& evaluated = evaluatedOctree();
    const int n = evaluated.getPointCount();
    m_vertexProbe.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
    {
        Triplet foot;
        int index = -1;
        // Vertices with no probe within 0.5 get -1, so the map keeps one entry for each vertex of
        // the evaluated arch.
        if (!m_probes.empty() && probePoints.closestPointWithin(evaluated.getPoint(i), foot, index, 0.5))
            m_vertexProbe.push_back(index);
        else
            m_vertexProbe.push_back(-1);
    }
}

// Runs after the distances are known. Each vertex takes the distance of its probe, and vertices
// without one get kNoDistance, which keeps the map aligned with the vertices.
void OcclusalEvaluator::buildColorMap()
{
    m_colorMap.clear();
    m_colorMap.reserve(m_vertexProbe.size());
    for (int index : m_vertexProbe)
        m_colorMap.push_back(index < 0 ? kNoDistance : m_probes[static_cast<std::size_t>(index)].distance);
}

// Lists regions by side and then by class, for example "LB,LM,RA".
std::string OcclusalEvaluator::probeRegionsText() const
{
    std::string text;
    for (int side = 0; side < 3; ++side)
        for (int toothClass = 0; toothClass < 4; ++toothClass)
            if (m_regionTable[side][toothClass])
            {
                if (!text.empty())
                    text += ',';
                text += regionText(side, toothClass);
            }
    return text;
}

OccEvalResult OcclusalEvaluator::evaluate(OccEvalResult& result, const XForm& adjustment, bool force)
{
    // The adjustment is given in the ccs frame; wrapping it in m_ccs and its inverse expresses the
    // same move in cast coordinates.
    const XForm moved = m_ccs * adjustment * inverseOf(m_ccs);
    // Rather than moving the opposing octree for a trial, the probes are carried by the inverse
    // move, which leaves the tree as it is.
    const XForm toOpposing = inverseOf(moved);
    const Vector3 direction = m_ccs.rotate(Triplet(0, 0, 1));
    // setDistance can only raise the penetration record, so it is reset before the distances are
    // computed.
    s_penetration = false;
    s_largestPenetration = 0.0;
    // isContact reads the static threshold, so this evaluator's own value must be in place before
    // the contacts are counted.
    s_contactThreshold = m_contactThreshold;

    // Once distances exist, a new adjustment reaches them only with force set.
    if (!m_distanceComputed || force)
    {
        m_result.minDistance = computeDist(m_result.contactPoint, direction, toOpposing);
        m_distanceComputed = true;
    }
    m_result.numContactPoints = static_cast<int>(std::count_if(
        m_probes.begin(), m_probes.end(), [](const OccEvalProbePoint& p) { return p.isContact(); }));
    computeContacts(toOpposing);
    // Needs both the smallest distance and the contact areas, so it follows the two computations.
    m_result.decision = decide();
    buildColorMap();
    double cost = 0.0;
    // Squaring lets a few bad probes outweigh many slight ones: costs 1 and 3 sum to 10, costs 2
    // and 2 to 8.
    for (const OccEvalProbePoint& probe : m_probes)
        cost += probe.cost * probe.cost;
    m_result.cost = cost;
    evaluatorLog().debug("occlusal evaluation cost: " + std::to_string(cost));
    result = m_result;
    return result;
}

// Returns the smallest signed distance, so the deepest penetration wins over any gap. contactPoint
// receives that probe's own position, not the transformed one. If every ray misses, it throws, and
// evaluate passes the exception on.
double OcclusalEvaluator::computeDist(Point3& contactPoint, const Vector3& direction, const XForm& toOpposing)
{
    const Octree& opposing = opposingOctree();
    double best = kNoDistance;
    for (OccEvalProbePoint& probe : m_probes)
    {
        double d = 0.0;
        if (castBothWays(opposing, toOpposing.transformPoint(probe.point), direction, d))
        {
            // The probe keeps a capped distance while best stays uncapped: with a cap of 2 and a
            // single hit at 3, the probe holds 2 and the method returns 3.
            probe.setDistance(std::min(d, s_maxProbeDistance));
            if (d < best)
            {
                best = d;
                contactPoint = probe.point;
            }
        }
        else
            probe.setDistance(s_maxProbeDistance);
    }
    if (best == kNoDistance)
        throw std::runtime_error("No intersection found in OcclusalEvaluator::computeDist()");
    return best;
}

// Looks around every contact probe for further contacts. Eight points on a circle of radius r in
// the x-z plane are brought onto the evaluated arch along y, and from there the distance to the
// opposing arch is measured along y. Enough contacts make an area; too few make a cost that grows
// with the shortfall.
void OcclusalEvaluator::computeContacts(const XForm& toOpposing)
{
    m_contactAreas.clear();
    const Octree& evaluated = evaluatedOctree();
    const Octree& opposing = opposingOctree();
    const double r = m_minClusterDistance;
    for (OccEvalProbePoint& probe : m_probes)
    {
        double cost = 0.0;
        if (probe.isContact())
        {
            std::vector<Point3> points{probe.point};
            double sum = probe.distance;
            for (int k = 0; k < 8; ++k)
            {
                const Point3 ring(probe.point.x + r * std::cos(k * kQuarterTurn), probe.point.y,
                                  probe.point.z + r * std::sin(k * kQuarterTurn));
                Point3 foot;
                double footDistance = 0.0;
                int triangle = -1;
                bool behind = false;
                if (!evaluated.intersectRay(ring, Vector3(0, -1, 0), foot, footDistance, triangle, true,
                                            behind, false, kNoDistance))
                    continue;
                double d = 0.0;
                if (castBothWays(opposing, toOpposing.transformPoint(foot), Vector3(0, 1, 0), d))
                {
                    if (d < m_contactThreshold)
                        points.push_back(foot);
                    // Ring points that hit without being in contact add to the sum but not to the
                    // count. With a threshold of 0.2, a probe at 0.1 and ring distances 0.1 and
                    // 0.4 give a sum of 0.6 over two points, an average of 0.3.
                    sum += std::fabs(d);
                }
            }
            // The list starts with the probe itself, so the divisor is at least 1.
            const double average = sum / static_cast<double>(points.size());
            // Counted before the points are moved into the area below.
            const auto found = static_cast<int>(points.size());
            if (found < m_minNumberPointsContactArea)
                cost = (m_minNumberPointsContactArea - found) * 1.5 * average;
            else
            {
                m_contactAreas.push_back(
                    OccEvalContactArea{std::move(points), r, probe.toothClass, probe.side});
                cost = average;
            }
        }
        else
            cost = probe.distance * 5.0;
        // Anterior and unclassified probes weigh a fifth, so premolars and molars dominate the
        // cost.
        if (probe.toothClass != 2 && probe.toothClass != 3)
            cost *= 0.2;
        // A penetration found by any probe raises the cost of all of them: a largest depth of 0.2
        // multiplies each by 1.21.
        if (s_penetration)
            cost *= s_largestPenetration + 1.01;
        probe.setCost(cost);
    }
    m_result.contactRegions = contactRegionsText();
    m_result.numContactAreas = static_cast<int>(m_contactAreas.size());
}

std::vector<OccEvalContactArea> OcclusalEvaluator::findContactAreas(int side, int toothClass) const
{
    std::vector<OccEvalContactArea> found;
    for (const OccEvalContactArea& area : m_contactAreas)
        if (area.side == side && area.toothClass == toothClass)
            found.push_back(area);
    return found;
}

// Each region appears once however many areas it holds: areas in RM, LB and RM give "LB,RM".
std::string OcclusalEvaluator::contactRegionsText() const
{
    std::vector<std::string> regions;
    for (const OccEvalContactArea& area : m_contactAreas)
    {
        const std::string text = regionText(area.side, area.toothClass);
        if (std::find(regions.begin(), regions.end(), text) == regions.end())
            regions.push_back(text);
    }
    std::sort(regions.begin(), regions.end(), lessIgnoringCase);
    std::string joined;
    for (const std::string& region : regions)
        joined += (joined.empty() ? "" : ",") + region;
    return joined;
}

// Decides by which regions hold a contact area. "Both" asks for premolar and molar contact on a
// side, "post" for either of them. A side counts as scanned when it has premolar or molar probes,
// which separates a side without contact from one that could not be tested.
int OcclusalEvaluator::decide() const
{
    const auto has = [this](int side, int toothClass) { return !findContactAreas(side, toothClass).empty(); };
    const bool anterior = has(1, 1) || has(2, 1);
    const bool lBoth = has(1, 2) && has(1, 3), rBoth = has(2, 2) && has(2, 3);
    const bool lPost = has(1, 2) || has(1, 3), rPost = has(2, 2) || has(2, 3);
    const bool lScanned = m_regionTable[1][2] || m_regionTable[1][3];
    const bool rScanned = m_regionTable[2][2] || m_regionTable[2][3];
    constexpr int pass = 0, fail = 1;
    const Logger& log = evaluatorLog();

    // Penetration beyond the tolerance fails the bite whatever contacts there are.
    if (m_result.minDistance < -penetrationTolerance)
        return fail;
    if (m_halfCast)
    {
        if (lBoth || rBoth)
            return pass;
        if (m_alternativeHalfCastCriteriaChoice != 1)
            return fail;
        // The alternative accepts a single posterior region if the other side has no posterior
        // probes and there is anterior contact: RM with RA passes when no left premolar or molar
        // probe exists.
        if (!lScanned && rPost && anterior)
            return pass;
        if (!rScanned && lPost && anterior)
        {
            log.info("Passed based on alternative half-cast criteria.");
            return pass;
        }
        return fail;
    }
    // A full cast needs both posterior classes on one side and at least one on the other: LB, LM
    // and RM pass, LB and RB alone do not.
    if ((lBoth && rPost) || (rBoth && lPost))
        return pass;
    bool passed = false;
    // The alternatives can help only when one side has no posterior probes. Choice 1 wants both
    // classes on the other side, choice 2 either class plus anterior contact, and choice 3 what 1
    // and 2 ask together.
    switch (m_alternativeCriteriaChoice)
    {
    case 1:
        passed = (!lScanned && rBoth) || (!rScanned && lBoth);
        break;
    case 2:
        passed = anterior && ((!lScanned && rPost) || (!rScanned && lPost));
        break;
    case 3:
        passed = anterior && ((!lScanned && rBoth) || (!rScanned && lBoth));
        break;
    default:
        return fail;
    }
    if (!passed)
        return fail;
    log.info("Passed based on alternative criteria choice " + std::to_string(m_alternativeCriteriaChoice) +
             ".");
    return pass;
}

void OcclusalEvaluator::loadStoredEvaluations()
{
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    m_evaluations.load(caseNumber);
    OccEvalRecord newest;
    if (m_evaluations.getLatest(newest))
        m_latest = newest;
    // Starting from the latest stored values means saveAdjustment sees no change until m_current
    // is altered.
    m_current = m_latest;
}

void OcclusalEvaluator::insertEvaluationRecord()
{
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    OccEvalRecord record;
    std::unique_ptr<OccEvalDAO> dao(OccEvalDAOFactory::getDAO(""));
    if (dao)
        dao->read(caseNumber, record);
    // A case without stored evaluations still gets its own number on the new record.
    if (record.coNum < 0)
        record.coNum = caseNumber;
    OccEvalResult result;
    // Evaluated with a default adjustment because insertTransformers has already moved the
    // opposing octree; applying the adjustment again would count it twice. force discards the
    // distances from before the move.
    evaluate(result, XForm(), true);
    record.numContactPoints = result.numContactPoints;
    record.numContactArea = result.numContactAreas;
    record.occMinDist = result.minDistance;
    record.contactRegions = result.contactRegions;
    // The movement values come from the current adjustment and replace those read from the stored
    // record.
    record.roll = m_current.roll;
    record.pitch = m_current.pitch;
    record.moveFB = m_current.moveFB;
    record.moveUD = m_current.moveUD;
    record.result = result.toString();
    record.status = m_adjustmentStatus;
    evaluatorLog().info("Inserting new occlusal evaluation records...");
    if (dao)
        dao->create(record);
}

// Does nothing while the evaluator is invalid or the four movement values equal the latest stored
// ones exactly. The transformers go first, since the evaluation record must describe the arches
// after the move.
void OcclusalEvaluator::saveAdjustment()
{
    if (!m_valid)
        return;
    const auto same = [](double a, double b) { return a == b; }; // NaN differs from everything
    if (same(m_current.roll, m_latest.roll) && same(m_current.pitch, m_latest.pitch) &&
        same(m_current.moveFB, m_latest.moveFB) && same(m_current.moveUD, m_latest.moveUD))
        return;
    insertTransformers(m_adjustment, m_adjustmentStatus);
    insertEvaluationRecord();
    reportAdjustment();
    recordAdjustmentTiming();
    // Has to be last: it resets m_adjustment and replaces m_current, which the steps above still
    // read.
    reload(m_caseRoot);
}

// Applies the adjustment to the stored transforms of the opposing arch, then to its octree and to
// the features. A failure to store throws before the octree or any feature has been moved.
void OcclusalEvaluator::insertTransformers(const XForm& adjustment, const std::string& status)
{
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    const XForm move = m_ccs * adjustment * inverseOf(m_ccs);
    std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
    if (!dao)
        throw std::runtime_error("no transformer store for the occlusal adjustment");

    const bool upper = m_opposingJaw == 101;
    const char* word = upper ? "upper" : "lower";
    // Up to 18 rows are involved: the cast, its restoration and sixteen teeth, 1 to 16 for the
    // upper arch or 17 to 32 for the lower.
    std::vector<int> kinds{m_opposingJaw, upper ? 103 : 104};
    for (int tooth = upper ? 1 : 17; tooth <= (upper ? 16 : 32); ++tooth)
        kinds.push_back(tooth);
    std::vector<TransformerEntry> entries;
    std::vector<std::string> lines;
    for (int kind : kinds)
    {
        const Transformer stored = dao->read(caseNumber, kind);
        // A default transform is taken as nothing stored, so no row is created for that kind.
        if (stored == Transformer())
            continue;
        // The move is multiplied from the left and so acts after the stored placement.
        TransformerEntry entry;
        entry.toothNumber = kind;
        (move * XForm(stored)).toTransformer(entry.transform);
        entries.push_back(entry);
        if (kind == m_opposingJaw)
            lines.push_back(std::string("inserted new transformer for ") + word + " cast.");
        else if (kind > 100)
            lines.push_back(std::string("inserted new transformer for ") + word + " restoration cast.");
        else
            lines.push_back("inserted new transformer for tooth " + std::to_string(kind) + ".");
    }
    // The rows of one adjustment are stored together or not at all.
    if (!entries.empty() && !dao->createAll(caseNumber, entries, "ZPR6 Operation", status))
        throw std::runtime_error("the transformers of the occlusal adjustment could not be stored");
    // The messages wait until here so that the log does not claim rows which createAll refused.
    for (const std::string& line : lines)
        evaluatorLog().info(line);

    evaluatorLog().info("Updating octree for opposing cast...");
    // The file is rewritten only if octrees are loaded from files; otherwise the next reload
    // computes them from the casts.
    updateOpposingOctree(move, !Config::getBool(kSection, "ComputeOctreesOnTheFly"));
    evaluatorLog().info("Updating dfd2 information...");
    updateDfd2(move);
}

void OcclusalEvaluator::updateOpposingOctree(const XForm& move, bool save)
{
    Octree& opposing = opposingOctree();
    opposing.applyTransform(move);
    // The tree is built again over the moved points, as later rays have to find them at their new
    // places.
    opposing.build(100, 7);
    if (!save)
        return;
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    // Names the opposing arch's file: the upper one when the lower arch is evaluated.
    const std::string path = (std::filesystem::path(caseFolder(caseNumber)) /
                              cacheFileName(caseNumber, m_evaluatedJaw == 102 ? "upper" : "lower"))
                                 .string();
    if (!opposing.Save(path))
        evaluatorLog().warn("Failed to save the octree: " + path);
}

void OcclusalEvaluator::updateDfd2(const XForm& move)
{
    if (!m_caseRoot)
        return;
    const auto outputsOf = [this](int jaw)
    {
        std::vector<Dfd2OutputComp*> outputs;
        for (int tooth = jaw == 101 ? 1 : 17; tooth <= (jaw == 101 ? 16 : 32); ++tooth)
        {
            Dfd2OutputComp* output = m_caseRoot->getDfd2Output(tooth);
            // Several teeth may share one output; without this test the move would be applied to
            // it once per tooth.
            if (output && std::find(outputs.begin(), outputs.end(), output) == outputs.end())
                outputs.push_back(output);
        }
        return outputs;
    };
    // Teeth of the evaluated arch hold features of their opponents, which must follow the move. On
    // the opposing arch the gap features of the teeth and the features of the cast move instead.
    for (Dfd2OutputComp* output : outputsOf(m_evaluatedJaw))
        output->transformOpposingTeeth(move);
    if (Dfd2OutputComp* opposing = m_caseRoot->getDfd2Output(m_opposingJaw))
    {
        for (Dfd2OutputComp* output : outputsOf(m_opposingJaw))
            output->transformGapFeatures(move);
        opposing->transformCastFeatures(move);
    }
    // Saved once, after all features have been moved.
    if (Dfd2Features* features = m_caseRoot->getDfd2Features())
        features->save();
}

// Sends a report whose code depends on the adjustment status; with any other status nothing is
// sent. Only a manual adjustment carries the values as text, such as "Roll: 1.5, Pitch: 0.0,
// MoveFB: 0.25, MoveUD: -0.10".
void OcclusalEvaluator::reportAdjustment()
{
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    char comment[160];
    std::snprintf(comment, sizeof comment, "Roll: %.1f, Pitch: %.1f, MoveFB: %.2f, MoveUD: %.2f",
                  m_current.roll, m_current.pitch, m_current.moveFB, m_current.moveUD);
    int code = 0;
    std::string text;
    if (m_adjustmentStatus == "As Scanned")
        code = 4;
    else if (m_adjustmentStatus == "Auto-Corrected")
        code = 3;
    else if (m_adjustmentStatus == "Manually Adjusted")
    {
        code = 5;
        text = comment;
    }
    else
        return;
    Workflow workflow(getUserName(), 1, true);
    workflow.reportError(std::to_string(caseNumber), -1, code, 1, text, 35, -1);
}

// Skipped once the loaded evaluations contain an approved adjustment. The clock is started and
// stopped back to back, so the entry spans next to no time.
void OcclusalEvaluator::recordAdjustmentTiming()
{
    if (m_evaluations.hasApprovedAdjustment())
        return;
    const int caseNumber = m_caseRoot ? m_caseRoot->getCaseItemId() : s_lastCaseNumber;
    UserClock clock(caseNumber, 13, "");
    clock.start();
    clock.stop(false);
}

namespace detail
{

// The side changes between 8 and 9 and again between 24 and 25: 8 gives 1, 9 and 24 give 2, 25
// gives 1. Zero or less stays unclassified.
int occlusalSide(int tooth)
{
    if (tooth <= 0)
        return 0;
    return (tooth >= 9 && tooth <= 24) ? 2 : 1;
}

// Tooth 6 gives 1, tooth 5 gives 2 and tooth 3 gives 3. Positive numbers not listed fall into
// class 3, so callers should pass 1 to 32.
int occlusalClass(int tooth)
{
    if (tooth <= 0)
        return 0;
    if ((tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27))
        return 1;
    switch (tooth)
    {
    case 4:
    case 5:
    case 12:
    case 13:
    case 20:
    case 21:
    case 28:
    case 29:
        return 2;
    default:
        return 3;
    }
}

unsigned OcclusalRandom::next()
{
    // Unsigned arithmetic makes the overflow wrap in a defined way. From the seed 1 the value
    // becomes 2745024, and its bits 16 to 30 give 41 as the first number.
    value = value * 214013u + 2531011u;
    return (value >> 16) & 0x7FFFu;
}

} // namespace detail

} // namespace KTV
