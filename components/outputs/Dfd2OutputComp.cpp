#include "components/outputs/Dfd2OutputComp.h"

#include "components/ContextCompFactories.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/PlaneComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/AdjacentToothCompFactory.h"
#include "components/teeth/ContralateralToothComp.h"
#include "components/teeth/ContralateralToothCompFactory.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/OpposingTeethCompFactory.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/SoftTissueCompFactory.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureInterstice.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "editor/bus/TypeIds.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KTV
{

Dfd2OutputComp::Dfd2OutputComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                               Dfd2Features* features, int outputType)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_outputType(outputType), m_features(features)
{
}

Dfd2OutputComp::~Dfd2OutputComp() = default;

int Dfd2OutputComp::getId() const
{
    return getToothNumber();
}

bool Dfd2OutputComp::isA(int typeId) const
{
    return typeId == TypeIds::Dfd2OutputComp;
}

int Dfd2OutputComp::getTypeId() const
{
    return 0;
}

Feature* Dfd2OutputComp::getCastFeature(const std::string& name)
{
    if (m_outputType != 0)
        throw std::runtime_error("calling Dfd2OutputComp::getCastFeature with illegal output type...");
    return m_features ? m_features->getCastFeature(m_archCode == 101 ? 0 : 1, name) : nullptr;
}

Feature* Dfd2OutputComp::getGapFeature(const std::string& name)
{
    if (m_outputType != 1)
        throw std::runtime_error("calling Dfd2OutputComp::getGapFeature with illegal output type...");
    if (!m_features || m_teeth.empty())
        return nullptr;
    return m_features->findGapFeature(m_teeth.front(), name);
}

std::vector<Feature*> Dfd2OutputComp::getGapFeatures()
{
    std::vector<Feature*> result;
    if (!m_features)
        return result;
    for (int arch = 0; arch < 2; ++arch)
        for (std::size_t gap = 0;
             gap < m_features->gapTeeth[arch].size() && gap < m_features->gaps[arch].size(); ++gap)
            if (m_features->gapTeeth[arch][gap] == m_teeth)
            {
                for (const auto& feature : m_features->gaps[arch][gap])
                    result.push_back(feature.get());
                return result;
            }
    return result;
}

bool Dfd2OutputComp::hasAdjacentTooth(int side)
{
    auto* adjacent = dynamic_cast<FeatureAdjacentTeeth*>(getGapFeature("adjacent teeth"));
    if (!adjacent || adjacent->teeth.size() != 2 || side < 0 || side > 1)
        return false;
    const PointMatrix& grid = adjacent->teeth[std::size_t(side)].mesh;
    return grid.rows() != 0 && grid.cols() != 0;
}

bool Dfd2OutputComp::hasInterstices()
{
    auto* box = dynamic_cast<FeatureBox*>(getGapFeature("box"));
    return box && box->grid("interstice planes")->rows() > 0;
}

bool Dfd2OutputComp::hasRestoration()
{
    auto* restoration = dynamic_cast<FeatureRestoration*>(getGapFeature("restoration"));
    return restoration && restoration->mesh.rows() != 0;
}

bool Dfd2OutputComp::isRestorationUsed()
{
    // The restoration feature is in use unless it was read as empty.
    return hasRestoration() && !static_cast<FeatureRestoration*>(getGapFeature("restoration"))->empty;
}

bool Dfd2OutputComp::isRestorationUnused()
{
    return hasRestoration() && static_cast<FeatureRestoration*>(getGapFeature("restoration"))->empty;
}

bool Dfd2OutputComp::hasSoftTissue()
{
    auto* tissue = dynamic_cast<FeatureSoftTissue*>(getGapFeature("soft tissue"));
    return tissue && tissue->mesh.rows() != 0;
}

bool Dfd2OutputComp::hasBox()
{
    Feature* box = getGapFeature("box");
    return box && !box->points.empty();
}

bool Dfd2OutputComp::hasSizedRestoration()
{
    auto* restoration = dynamic_cast<FeatureRestoration*>(getGapFeature("restoration"));
    return restoration && !restoration->empty && restoration->size != 0.0;
}

bool Dfd2OutputComp::hasZeroSizeRestoration()
{
    auto* restoration = dynamic_cast<FeatureRestoration*>(getGapFeature("restoration"));
    return restoration && !restoration->empty && restoration->size == 0.0;
}

bool Dfd2OutputComp::containsTooth(int tooth) const
{
    return std::find(m_teeth.begin(), m_teeth.end(), tooth) != m_teeth.end();
}

bool Dfd2OutputComp::isFirstTooth(int tooth) const
{
    return !m_teeth.empty() && m_teeth.front() == tooth;
}

bool Dfd2OutputComp::isLastTooth(int tooth) const
{
    return !m_teeth.empty() && m_teeth.back() == tooth;
}

std::size_t Dfd2OutputComp::indexOfTooth(int tooth) const
{
    const auto found = std::find(m_teeth.begin(), m_teeth.end(), tooth);
    return found == m_teeth.end() ? ~std::size_t(0) : std::size_t(found - m_teeth.begin());
}

namespace
{

// The first direct child of the type (and side, for adjacent teeth), else null.
template <class T> T* firstChild(const Dfd2OutputComp& output, int typeId, int side = -1)
{
    for (brandel::Component* child : output.getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (!part->isA(typeId))
            continue;
        if (side >= 0 && static_cast<AdjacentToothComp*>(part)->getSide() != side)
            continue;
        return static_cast<T*>(part);
    }
    return nullptr;
}

brandel::ZPRComponent* entryAt(const std::vector<brandel::ZPRComponent*>& list, std::size_t index)
{
    return index < list.size() ? list[index] : nullptr;
}

// The plane through the first three points, or the zero plane.
Plane4 planeThrough(const std::vector<Point3>& points)
{
    return points.size() >= 3 ? Plane4(points[0], points[1], points[2]) : Plane4(0.0, 0.0, 0.0, 0.0);
}

// The plane through the first three points of a grid row; the zero plane for a missing or short row.
Plane4 planeOfRow(const PointMatrix& grid, long row)
{
    if (row < 0 || row >= long(grid.rows()) || grid.cols() < 3)
        return Plane4(0.0, 0.0, 0.0, 0.0);
    const unsigned r = unsigned(row);
    return Plane4(grid.getPoint(r, 0), grid.getPoint(r, 1), grid.getPoint(r, 2));
}

} // namespace

SoftTissueComp* Dfd2OutputComp::getSoftTissue()
{
    return firstChild<SoftTissueComp>(*this, TypeIds::SoftTissueComp);
}

OpposingTeethComp* Dfd2OutputComp::getOpposingTeeth()
{
    return firstChild<OpposingTeethComp>(*this, TypeIds::OpposingTeethComp);
}

RestorationTargetComp* Dfd2OutputComp::getRestorationTarget()
{
    return firstChild<RestorationTargetComp>(*this, TypeIds::RestorationTargetComp);
}

AdjacentToothComp* Dfd2OutputComp::getAdjacentTooth(int side)
{
    if (side < 0)
        return nullptr;
    return firstChild<AdjacentToothComp>(*this, TypeIds::AdjacentToothComp, side);
}

AdjacentToothComp* Dfd2OutputComp::getAdjacentToothOnSide(int tooth, int side)
{
    if ((side == 0 && isFirstTooth(tooth)) || (side == 1 && isLastTooth(tooth)))
        return getAdjacentTooth(side);
    return nullptr;
}

brandel::ZPRComponent* Dfd2OutputComp::getGingivalMargin(int index)
{
    return index < 0 ? nullptr : entryAt(m_gingivalMargins, std::size_t(index));
}

brandel::ZPRComponent* Dfd2OutputComp::getGingivalSulcus(int index)
{
    return index < 0 ? nullptr : entryAt(m_sulcusSurfaces, std::size_t(index));
}

bool Dfd2OutputComp::hasGingivalData(int tooth)
{
    const std::size_t index = indexOfTooth(tooth);
    return entryAt(m_gingivalMargins, index) && entryAt(m_sulcusSurfaces, index);
}

Plane4 Dfd2OutputComp::getTrailingContactPlane(int tooth, bool useInterstices)
{
    auto* box = m_features ? dynamic_cast<FeatureBox*>(m_features->findGapFeature(tooth, "box")) : nullptr;
    if (!box || m_teeth.empty())
        return Plane4(0.0, 0.0, 0.0, 0.0);
    const PointMatrix& interstices = *box->grid("interstice planes");
    const bool useRows = useInterstices && interstices.rows() > 0;
    if (isLastTooth(tooth))
    {
        const std::vector<Point3>& left = *box->pointList("left contact plane");
        if (left.size() >= 3)
            return planeThrough(left);
        return useRows ? planeOfRow(interstices, long(interstices.rows()) - 1) : Plane4(0.0, 0.0, 0.0, 0.0);
    }
    return useRows ? planeOfRow(interstices, long(tooth) - m_teeth.front() + 1) : Plane4(0.0, 0.0, 0.0, 0.0);
}

Plane4 Dfd2OutputComp::getLeadingContactPlane(int tooth, bool useInterstices)
{
    auto* box = m_features ? dynamic_cast<FeatureBox*>(m_features->findGapFeature(tooth, "box")) : nullptr;
    if (!box || m_teeth.empty())
        return Plane4(0.0, 0.0, 0.0, 0.0);
    const PointMatrix& interstices = *box->grid("interstice planes");
    const bool useRows = useInterstices && interstices.rows() > 0;
    if (isFirstTooth(tooth))
    {
        const std::vector<Point3>& right = *box->pointList("right contact plane");
        if (right.size() >= 3)
            return planeThrough(right);
        return useRows ? planeOfRow(interstices, 0) : Plane4(0.0, 0.0, 0.0, 0.0);
    }
    return useRows ? planeOfRow(interstices, long(tooth) - m_teeth.front()) : Plane4(0.0, 0.0, 0.0, 0.0);
}

void Dfd2OutputComp::transformCastFeatures(const XForm& transform)
{
    if (m_outputType != 0 || !m_features)
        return;
    for (const auto& feature : m_features->castFeatures[m_archCode == 101 ? 0 : 1])
        feature->transform(transform);
}

void Dfd2OutputComp::transformGapFeatures(const XForm& transform)
{
    if (m_outputType != 1)
        return;
    for (Feature* feature : getGapFeatures())
        if (feature->name != "opposing teeth")
            feature->transform(transform);
}

void Dfd2OutputComp::transformOpposingTeeth(const XForm& transform)
{
    if (m_outputType != 1)
        return;
    if (Feature* opposing = getGapFeature("opposing teeth"))
        opposing->transform(transform);
}

namespace
{
const Logger& factoryLogger();
} // namespace

std::vector<Dfd2OutputComp*> createDfd2Outputs(const brandel::CaseId& caseId, int tooth,
                                               Dfd2Features* features)
{
    std::vector<Dfd2OutputComp*> outputs;
    for (int arch = 0; arch < 2; ++arch)
        if (Dfd2OutputComp* cast = createCastOutput(caseId, tooth, arch, features))
            outputs.push_back(cast);
    for (Dfd2OutputComp* gap : createGapOutputs(caseId, tooth, features))
        outputs.push_back(gap);
    outputs.push_back(createGeneralOutput(caseId, tooth, features));
    return outputs;
}

Dfd2OutputComp* createCastOutput(const brandel::CaseId& caseId, int tooth, int arch, Dfd2Features* features)
{
    if (!features || arch < 0 || arch > 1 || features->castFeatures[arch].empty())
        return nullptr;
    auto* output = new Dfd2OutputComp(std::string(brandel::kDfd2Output), caseId, tooth, features, 0);
    output->setArchCode(arch == 0 ? 101 : 102);
    const struct
    {
        const char* feature;
        const char* child;
    } planes[] = {{"plane", "CastPlane"},
                  {"occlusal plane", "OcclusalPlane"},
                  {"opposing occlusal plane", "OpposingOcclusalPlane"}};
    for (const auto& plane : planes)
        if (Feature* feature = features->getCastFeature(arch, plane.feature))
            output->addChild(createPlaneComp(caseId, tooth, feature->points, 15.0, 15.0, plane.child));
    if (Feature* feature = features->getCastFeature(arch, "arch"))
        output->addChild(
            createMeshSurfaceComp(caseId, tooth, PointVector(feature->points).toRowMatrix(), "CastArch"));
    if (auto* segmentation =
            dynamic_cast<FeatureSegmentation*>(features->getCastFeature(arch, "segmentation")))
        for (const FeatureInterstice& interstice : segmentation->segments)
            output->addChild(createPlaneComp(caseId, tooth, interstice.points, 5.0, 5.0, "CastSegmentation"));
    if (auto* restoration = dynamic_cast<FeatureRestoration*>(features->getCastFeature(arch, "restoration")))
        output->addChild(createRestorationTargetComp(caseId, tooth, *restoration, "CastSegmentation"));
    return output;
}

std::vector<Dfd2OutputComp*> createGapOutputs(const brandel::CaseId& caseId, int tooth,
                                              Dfd2Features* features)
{
    std::vector<Dfd2OutputComp*> outputs;
    if (!features)
        return outputs;
    for (int arch = 0; arch < 2; ++arch)
        for (std::size_t gap = 0; gap < features->gapTeeth[arch].size(); ++gap)
        {
            if (features->gapTeeth[arch][gap].empty())
                continue;
            auto* output = new Dfd2OutputComp(std::string(brandel::kDfd2Output), caseId, tooth, features, 1);
            output->setTeeth(features->gapTeeth[arch][gap]);
            if (gap < features->gapNeighbours[arch].size())
                output->setNeighbours(features->gapNeighbours[arch][gap].first,
                                      features->gapNeighbours[arch][gap].second);
            try
            {
                buildGapContext(output, arch, int(gap), features);
            }
            catch (const std::exception& e)
            {
                // One incomplete gap leaves the other gaps and arches their outputs.
                factoryLogger().error(std::string("(createGapOutputs) ") + e.what() +
                                      "; the gap gets no output.");
                delete output;
                continue;
            }
            outputs.push_back(output);
        }
    return outputs;
}

namespace
{

const Logger& factoryLogger()
{
    static const Logger logger("morvane.zpr.components.dfd2outputcompfactory");
    return logger;
}

// The gap's feature of that name and class; a gap without it throws, naming gap and feature.
template <class T> T& gapFeature(Dfd2Features& features, int arch, int gap, const char* name)
{
    T* feature = nullptr;
    try
    {
        feature = dynamic_cast<T*>(features.getGapFeature(arch, gap, name));
    }
    catch (const std::exception&)
    {
    }
    if (!feature)
        throw std::runtime_error("gap " + std::to_string(gap) + " of arch " + std::to_string(arch) +
                                 " has no \"" + name + "\" feature");
    return *feature;
}

Point3 along(const Point3& p, const Vector3& d, double t)
{
    return Point3(p.x + t * d.x, p.y + t * d.y, p.z + t * d.z);
}

Vector3 unit(const Point3& from, const Point3& to)
{
    const Vector3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0 ? Vector3(d.x / length, d.y / length, d.z / length) : Vector3(0.0, 0.0, 0.0);
}

// Three rows along the first row of the surface, 10 mm either side in the contact direction.
MeshSurfaceComp* computedExtension(Dfd2OutputComp& output, const PointMatrix& surface, FeatureBox& box,
                                   const char* preferred, const char* fallback)
{
    const std::vector<Point3>* points = box.pointList(preferred);
    if (points->size() < 3)
        points = box.pointList(fallback);
    if (points->size() < 3)
    {
        factoryLogger().error(
            "Both sides of contact planes are invalid -- this could indicate a serious defect in DFD2!!");
        return nullptr;
    }
    const Vector3 d = unit((*points)[0], (*points)[1]);
    PointMatrix grid(3, surface.cols());
    for (unsigned j = 0; j < surface.cols(); ++j)
    {
        const Point3& q = surface.getPoint(0, j);
        grid.getPoint(0, j) = along(q, d, 10.0);
        grid.getPoint(1, j) = q;
        grid.getPoint(2, j) = along(q, d, -10.0);
    }
    MeshSurfaceComp* comp =
        createMeshSurfaceComp(output.getCaseId(), output.getToothNumber(), grid, "ContactSurface");
    output.addChild(comp);
    return comp;
}

// One "GingivalMarginSulcus" line per column of the grid.
void addColumns(Dfd2OutputComp& output, const PointMatrix& grid, int tooth)
{
    for (unsigned c = 0; c < grid.cols(); ++c)
    {
        PointMatrix column(1, grid.rows());
        for (unsigned r = 0; r < grid.rows(); ++r)
            column.getPoint(0, r) = grid.getPoint(r, c);
        output.addChild(createMeshSurfaceComp(output.getCaseId(), tooth, column, "GingivalMarginSulcus"));
    }
}

} // namespace

void buildGapContext(Dfd2OutputComp* output, int arch, int gap, Dfd2Features* features)
{
    if (!output || !features)
        return;
    const Logger& logger = factoryLogger();
    const brandel::CaseId caseId = output->getCaseId();
    const int tooth = output->getToothNumber();
    // Every mandatory feature first: a gap without one gets no context at all.
    auto& tissue = gapFeature<FeatureSoftTissue>(*features, arch, gap, "soft tissue");
    auto& opposing = gapFeature<FeatureOpposingTeeth>(*features, arch, gap, "opposing teeth");
    auto& adjacent = gapFeature<FeatureAdjacentTeeth>(*features, arch, gap, "adjacent teeth");
    auto& prepped = gapFeature<FeaturePreppedTeeth>(*features, arch, gap, "prepped teeth");
    auto& contralateral = gapFeature<FeatureContralateralTeeth>(*features, arch, gap, "contralateral teeth");
    auto& restoration = gapFeature<FeatureRestoration>(*features, arch, gap, "restoration");
    auto& box = gapFeature<FeatureBox>(*features, arch, gap, "box");

    logger.info("Creating soft tissue component...");
    output->addChild(SoftTissueCompFactory::create(caseId, tooth, tissue));
    logger.info("Creating extended soft tissue component...");
    const PointMatrix& soft = tissue.mesh;
    if (soft.rows() >= 2 && soft.cols() > 0)
    {
        PointMatrix extended(soft.rows() + 1, soft.cols());
        for (unsigned j = 0; j < soft.cols(); ++j)
        {
            const Point3& p0 = soft.getPoint(0, j);
            const Point3& p1 = soft.getPoint(1, j);
            extended.getPoint(0, j) = Point3(p1.x + 100.0 * (p0.x - p1.x), p1.y + 100.0 * (p0.y - p1.y),
                                             p1.z + 100.0 * (p0.z - p1.z));
            for (unsigned r = 0; r < soft.rows(); ++r)
                extended.getPoint(r + 1, j) = soft.getPoint(r, j);
        }
        output->m_extendedSoftTissue = createMeshSurfaceComp(caseId, tooth, extended);
        output->addChild(output->m_extendedSoftTissue);
    }

    logger.info("Creating opposing teeth component...");
    if (OpposingTeethComp* teeth = OpposingTeethCompFactory::create(caseId, tooth, opposing, "OpposingTeeth"))
    {
        output->addChild(teeth);
        output->addChild(createMeshSurfaceComp(caseId, tooth, opposing.mesh, "OpposingTeeth"));
    }

    logger.info("Creating adjacent tooth component...");
    for (std::size_t i = 0; i < adjacent.teeth.size(); ++i)
        if (AdjacentToothComp* neighbour =
                AdjacentToothCompFactory::create(caseId, tooth, adjacent.teeth[i], int(i), "AdjacentTeeth"))
        {
            neighbour->setContactPlane(output, int(i));
            output->addChild(neighbour);
        }

    logger.info("Creating prepped tooth component...");
    for (const FeaturePreppedTooth& prep : prepped.teeth)
        if (prep.tooth >= 0 && prep.tooth <= 32)
            output->addChild(createMeshSurfaceComp(caseId, prep.tooth, prep.mesh, "PreppedTeeth"));

    logger.info("Creating contralateral tooth component...");
    output->addChild(
        ContralateralToothCompFactory::create(caseId, tooth, contralateral, "ContralateralTeeth"));

    logger.info("Creating restoration target component...");
    if (RestorationTargetComp* target =
            createRestorationTargetComp(caseId, tooth, restoration, "RestorationTarget"))
    {
        output->addChild(target);
        output->addChild(createMeshSurfaceComp(caseId, tooth, restoration.mesh, "RestorationTarget"));
    }

    logger.info("Creating facial surface component...");
    const PointMatrix& facial = *box.grid("facial contact surface");
    output->m_facialSurface = createMeshSurfaceComp(caseId, tooth, facial, "ContactSurface");
    output->addChild(output->m_facialSurface);
    logger.info("Creating arch band tool component...");
    output->addChild(createMeshSurfaceComp(caseId, tooth, facial, "ArchBandTool"));
    logger.info("Creating lingual surface component...");
    const PointMatrix& lingual = *box.grid("lingual contact surface");
    output->m_lingualSurface = createMeshSurfaceComp(caseId, tooth, lingual, "ContactSurface");
    output->addChild(output->m_lingualSurface);
    logger.info("Creating occlusal surface component...");
    const PointMatrix& occlusal = *box.grid("occlusal contact surface");
    output->m_occlusalSurface = createMeshSurfaceComp(caseId, tooth, occlusal, "ContactSurface");
    output->addChild(output->m_occlusalSurface);
    logger.info("Creating extended facial surface component...");
    output->m_facialExtended =
        createMeshSurfaceComp(caseId, tooth, *box.grid("facial contact surface extended"), "ContactSurface");
    output->addChild(output->m_facialExtended);
    if (output->m_facialSurface)
        output->m_computedFacialExtension =
            computedExtension(*output, facial, box, "left contact plane", "right contact plane");
    logger.info("Creating extended lingual surface component...");
    output->m_lingualExtended =
        createMeshSurfaceComp(caseId, tooth, *box.grid("lingual contact surface extended"), "ContactSurface");
    output->addChild(output->m_lingualExtended);
    if (output->m_lingualSurface)
        output->m_computedLingualExtension =
            computedExtension(*output, lingual, box, "right contact plane", "left contact plane");

    logger.info("Creating combined surface component...");
    if (output->m_facialSurface && output->m_lingualSurface && output->m_occlusalSurface)
    {
        PointMatrix combined(facial);
        try
        {
            combined.resize(combined.rows() - 1, combined.cols());
            combined.append(occlusal, 1);
            combined.resize(combined.rows() - 1, combined.cols());
            combined.append(lingual.flipRows(), 1);
            output->m_combinedSurface = createMeshSurfaceComp(caseId, tooth, combined);
            output->addChild(output->m_combinedSurface);
        }
        catch (const std::exception& e)
        {
            logger.error(std::string("(buildGapContext) combined surface: ") + e.what());
        }
    }

    logger.info("Creating left contact plane component...");
    output->addChild(
        createPlaneComp(caseId, tooth, *box.pointList("left contact plane"), 5.0, 5.0, "ContactPlane"));
    logger.info("Creating right contact plane component...");
    output->addChild(
        createPlaneComp(caseId, tooth, *box.pointList("right contact plane"), 5.0, 5.0, "ContactPlane"));
    logger.info("Creating interstice plane component...");
    const PointMatrix& interstices = *box.grid("interstice planes");
    for (unsigned r = 0; r < interstices.rows() && interstices.cols() >= 3; ++r)
        output->addChild(createPlaneComp(
            caseId, tooth,
            {interstices.getPoint(r, 0), interstices.getPoint(r, 1), interstices.getPoint(r, 2)}, 5.0, 5.0,
            "ContactPlane"));

    const struct
    {
        const char* message;
        std::vector<const char*> lists;
    } points[] = {
        {"Creating contact points...", {"contact points"}},
        {"Creating cusp points...", {"cusp points"}},
        {"Creating facial points...", {"facial points"}},
        {"Creating lingual points...", {"lingual points"}},
        {"Creating interstice points...", {"facial interstice points", "lingual interstice points"}},
        {"Creating root points...", {"facial root points", "lingual root points", "lateral root points"}}};
    for (const auto& step : points)
    {
        logger.info(step.message);
        for (const char* list : step.lists)
            for (const Point3& p : *box.pointList(list))
                output->addChild(new SphereComp("FeaturePoint", caseId, tooth, 0.3, p));
    }

    const std::vector<int>& teeth = output->getTeeth();
    logger.info("Creating gingival margin points...");
    for (std::size_t j = 0; j < box.gingivalMargins.size(); ++j)
    {
        MeshSurfaceComp* margin =
            j < teeth.size() ? createMeshSurfaceComp(caseId, teeth[j], box.gingivalMargins[j].toRowMatrix(),
                                                     "GingivalMarginSulcus")
                             : nullptr;
        output->addChild(margin);
        output->m_gingivalMargins.push_back(margin);
    }

    const bool withExtensions = box.gingivalSulciExtended.size() == box.gingivalSulci.size();
    for (std::size_t k = 0; k < box.gingivalSulci.size(); ++k)
    {
        const PointMatrix& sulcus = box.gingivalSulci[k];
        const int sulcusTooth = k < teeth.size() ? teeth[k] : tooth;
        MeshSurfaceComp* closedSurface = nullptr;
        MeshSurfaceComp* extendedSurface = nullptr;
        MeshSurfaceComp* extensionSurface = nullptr;
        const unsigned rows = sulcus.rows(), cols = sulcus.cols();
        if (rows > 0 && cols > 1)
        {
            PointMatrix closed(rows, cols + 1);
            for (unsigned r = 0; r < rows; ++r)
                for (unsigned c = 0; c <= cols; ++c)
                    closed.getPoint(r, c) = sulcus.getPoint(r, c % cols);
            closedSurface = createMeshSurfaceComp(caseId, tooth, closed);

            Point3 mean(0.0, 0.0, 0.0);
            for (unsigned c = 0; c <= cols; ++c)
            {
                mean.x += closed.getPoint(0, c).x / (cols + 1);
                mean.y += closed.getPoint(0, c).y / (cols + 1);
                mean.z += closed.getPoint(0, c).z / (cols + 1);
            }
            const Point3& a = closed.getPoint(0, 0);
            const Point3& b = closed.getPoint(0, 1);
            const double radius =
                std::sqrt((a.x - mean.x) * (a.x - mean.x) + (a.y - mean.y) * (a.y - mean.y) +
                          (a.z - mean.z) * (a.z - mean.z));
            const Vector3 u(a.x - mean.x, a.y - mean.y, a.z - mean.z),
                v(b.x - mean.x, b.y - mean.y, b.z - mean.z);
            const Vector3 normal =
                unit(Point3(0.0, 0.0, 0.0),
                     Point3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x));
            PointMatrix extended(rows + 2, cols + 1);
            for (unsigned c = 0; c <= cols; ++c)
            {
                const Point3& top = closed.getPoint(0, c);
                extended.getPoint(0, c) = along(top, normal, 10.0);
                for (unsigned r = 0; r < rows; ++r)
                    extended.getPoint(r + 1, c) = closed.getPoint(r, c);
                const Vector3 outward = unit(mean, along(top, normal, radius));
                extended.getPoint(rows + 1, c) = along(closed.getPoint(rows - 1, c), outward, 10.0);
            }
            extendedSurface = createMeshSurfaceComp(caseId, tooth, extended);
        }
        if (closedSurface)
            addColumns(*output, sulcus, sulcusTooth);
        if (withExtensions)
        {
            extensionSurface = createMeshSurfaceComp(caseId, tooth, box.gingivalSulciExtended[k]);
            if (extensionSurface)
                addColumns(*output, box.gingivalSulciExtended[k], sulcusTooth);
        }
        output->m_sulcusSurfaces.push_back(closedSurface);
        output->m_extendedSulcusSurfaces.push_back(extendedSurface);
        output->m_sulcusExtensionSurfaces.push_back(extensionSurface);
        for (MeshSurfaceComp* surface : {closedSurface, extendedSurface, extensionSurface})
            output->addChild(surface);
    }
}

Dfd2OutputComp* createGeneralOutput(const brandel::CaseId& caseId, int tooth, Dfd2Features* features)
{
    auto* output = new Dfd2OutputComp(std::string(brandel::kDfd2Output), caseId, tooth, features, 2);
    if (!features)
        return output;
    const std::string name = "GeneralFeature";
    for (const auto& item : features->extraFeatures)
    {
        const auto* feature = dynamic_cast<const FeatureEnvironment*>(item.get());
        if (!feature)
            continue;
        const PointMatrix& grid = feature->mesh;
        if (feature->id == "point")
        {
            if (!Config::getBool("DebugTools", "EnableVisibilityOfExtraPointFeatures"))
                continue;
            const double radius = grid.rows() * grid.cols() == 1 ? 0.3 : 0.1;
            for (unsigned r = 0; r < grid.rows(); ++r)
                for (unsigned c = 0; c < grid.cols(); ++c)
                    output->addChild(new SphereComp(name, caseId, tooth, radius, grid.getPoint(r, c)));
        }
        else if (feature->id == "plane")
        {
            // Rows of fewer than three points span no plane and are skipped.
            for (unsigned r = 0; r < grid.rows() && grid.cols() >= 3; ++r)
                output->addChild(createPlaneComp(
                    caseId, tooth, {grid.getPoint(r, 0), grid.getPoint(r, 1), grid.getPoint(r, 2)},
                    feature->size, feature->size, name));
        }
        else if (feature->id == "mesh")
        {
            output->addChild(createMeshSurfaceComp(caseId, tooth, grid, name));
        }
    }
    return output;
}

} // namespace KTV
