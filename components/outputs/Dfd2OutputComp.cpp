#include "components/outputs/Dfd2OutputComp.h"

#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "editor/TypeIds.h"
#include "services/Pending.h"

#include <algorithm>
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

std::vector<Dfd2OutputComp*> createDfd2Outputs(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

Dfd2OutputComp* createCastOutput(const brandel::CaseId&, int, int, Dfd2Features*)
{
    return KTV_PENDING();
}

std::vector<Dfd2OutputComp*> createGapOutputs(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

void buildGapContext(Dfd2OutputComp*, int, int, Dfd2Features*)
{
    KTV_PENDING();
}

Dfd2OutputComp* createGeneralOutput(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

} // namespace KTV
