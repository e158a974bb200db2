// The abutment's measures and queries, its frame conversions and the emergence values derived from
// the implant interface and the margin.

#include "components/abutments/AbutmentComp.h"

#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ChildLookup_p.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Height is the y coordinate after placement, so a tilted abutment can have a different highest
// corner than it has in its own frame.
double levelOf(const Transformer& placement, const Point3& local)
{
    return transformPoint(placement.m, local).y;
}

// "Core*HeightOffsetFromMargin"; 0.2 when it cannot be read.
double heightOffsetFromMargin()
{
    try
    {
        return Config::getDouble("Core", "HeightOffsetFromMargin");
    }
    catch (...)
    {
        return 0.2;
    }
}

// Works on a copy and falls back to a default record, so the measuring methods need no null test
// and cannot change the stored margin.
MarginParameters marginOf(const AbutmentComp& abutment)
{
    const MarginParameters* margin = abutment.getMarginParameters();
    return margin ? *margin : MarginParameters();
}

// P, O and E with x set to 0; the unsigned angle between E - O and O - P turned downwards.
double cutAngle(Point3 p, Point3 o, Point3 e)
{
    // The points come in by value, so flattening them onto the y-z plane leaves the caller's
    // points as they were.
    p.x = o.x = e.x = 0.0;
    Vector3 u(p, o);
    // Turning the direction downwards makes the result independent of which of P and O lies
    // higher. For P (0, 2, 1) and O (0, 5, 0) the direction (0, 3, -1) becomes (0, -3, 1) before
    // the angle is taken.
    if (u.y > 0.0)
        u = -u;
    return Vector3(o, e).angle(u);
}

// Into [-360, 360] (a whole number of turns other than 0 keeps its sign), negated, a negative result
// turned once.
double mirrored(double degrees)
{
    // Examples: 30 gives 330, -30 gives 30, and 400 is first reduced to 40 and gives 320. A full
    // 720 becomes 360, then -360, and ends at 0, while -720 ends at 360.
    double h = degrees;
    if (std::fabs(h) > 360.0)
    {
        h = std::fmod(h, 360.0);
        if (h == 0.0)
            h = std::copysign(360.0, degrees);
    }
    h = -h;
    if (h < 0.0)
        h += 360.0;
    return h;
}

// The first cut (the first profile's shoulder, the occlusion's first step, the end of the cusp
// segment) or the second (the middle profile, the second step, the start of the inner slope), after
// bringing the core, occlusion and occlusal profile up to date; 0 without core profiles.
double cuspCutAngle(AbutmentCore* core, AbutmentOcclusion* occlusion, OcclusalProfile* profile, bool second)
{
    if (!core || !occlusion || !profile)
        return 0.0;
    // The three models are refreshed before any point is read; otherwise the angle could mix
    // points from old and new parameters.
    core->update();
    occlusion->update();
    profile->update();
    std::vector<Point3> start, shoulder, transition;
    core->getBlendRings(start, shoulder, transition);
    if (shoulder.empty())
        return 0.0;
    Point3 e;
    Vector3 across, tangent;
    if (second)
    {
        profile->pointAtInnerSlopeStart(e, across, tangent);
        // Integer division picks the middle profile: index 2 of 5, and also index 2 of 4. With a
        // single profile it is index 0, the same one the first cut uses.
        return cutAngle(shoulder[shoulder.size() / 2], occlusion->getOcclusionPoint2(), e);
    }
    profile->pointAtCuspSegmentEnd(e, across, tangent);
    return cutAngle(shoulder.front(), occlusion->getOcclusionPoint1(), e);
}

// A null output gives an empty data set and not a null pointer, and the deep copy lets the caller
// edit the result without touching the model's mesh.
vtkSmartPointer<vtkPolyData> copyOf(vtkPolyData* output)
{
    vtkSmartPointer<vtkPolyData> copy = vtkSmartPointer<vtkPolyData>::New();
    if (output)
        copy->DeepCopy(output);
    return copy;
}

// The type id test has to come before the static cast, which checks nothing itself. A parent that
// is no tooth part, or a tooth part of another kind, gives null, and callers take that as an
// abutment outside a tooth unit.
ToothUnitComp* unitOfPart(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

} // namespace

// The parent's data value wins when it is positive; a zero or negative value passes the question
// on to the parent. Only a parent of another type, or none, leaves the answer to the base class.
int AbutmentComp::getCaseItemId() const
{
    const auto* parent = dynamic_cast<const brandel::ZPRComponent*>(getParent());
    if (!parent)
        return ZPRComponent::getCaseItemId();
    return parent->getData() > 0 ? static_cast<int>(parent->getData()) : parent->getCaseItemId();
}

int AbutmentComp::getExportId() const
{
    return m_exportId;
}

void AbutmentComp::setExportId(int id)
{
    m_exportId = id;
}

// The abutment itself has no export frame of its own; the titanium and zirconia kinds fill it.
void AbutmentComp::computeExportFrame() {}

void AbutmentComp::placeOnPoiForExport()
{
    // The axes form a right-handed frame turned a quarter about x: the second axis points along z
    // and the third along negative y.
    m_exportFrame = CoordinateFrame(Vector3(1.0, 0.0, 0.0), Vector3(0.0, 0.0, 1.0), Vector3(0.0, -1.0, 0.0),
                                    Point3(0.0, 0.0, 0.0));
    // Stands in when the abutment has no transform record. It lives on the stack, so the pointer
    // below must not be kept beyond this method.
    TransformParameters neutral;
    const TransformParameters* t = getTransformParameters();
    if (!t)
        t = &neutral;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), m_exportMatrices[0]);
    // Both export matrices are set to the same placement, so neither keeps a value from an earlier
    // export.
    m_exportMatrices[1] = m_exportMatrices[0];
}

// Refreshes the direct children in list order; a child that is not a ZPRComponent is passed over.
void AbutmentComp::updateGeometry()
{
    const auto children = getChildren();
    for (brandel::Component* child : children)
        if (auto* component = dynamic_cast<brandel::ZPRComponent*>(child))
            component->refresh();
}

// Undoes the placements from the outside in: first the tooth unit's frame, then the abutment's own
// POI placement. With the flag set it stops after the first step and the point stays in unit
// coordinates. An abutment without a tooth unit uses the frame for a null transform in place of
// the unit's.
Point3& AbutmentComp::toLocalPoint(Point3& out, const Point3& world, bool unitFrameOnly)
{
    Transformer unit;
    if (unitOfPart(*this))
        getUnitFrame().toTransformer(unit);
    else
        unit = poiFrameOf(nullptr);
    unit.invert();
    Point3 q = transformPoint(unit.m, world);
    if (!unitFrameOnly)
    {
        Transformer poi = poiFrameOf(getTransformParameters());
        poi.invert();
        q = transformPoint(poi.m, q);
    }
    // Written only at the end, so the same point object may be passed as both input and output.
    out = q;
    return out;
}

// Applies the POI placement first and the unit frame second, the reverse of the order in
// toLocalPoint. Swapping the two would rotate the unit's offset by the abutment's angles. With the
// flag set, only the POI placement is applied.
Point3 AbutmentComp::localToWorldPoint(const Point3& local, bool unitFrameOnly)
{
    Point3 q = transformPoint(poiFrameOf(getTransformParameters()).m, local);
    if (!unitFrameOnly && unitOfPart(*this))
        q = getUnitFrame().transformPoint(q);
    return q;
}

// The margin and the base surface follow the abutment's state, so the three are locked and
// released together. The margin hangs under the tooth unit and is reached only through it; the
// base surface is a child of this abutment.
void AbutmentComp::setFrozen(bool frozen)
{
    ToothPartComp::setFrozen(frozen);
    if (ToothUnitComp* unit = unitOfPart(*this))
        if (MarginComp* margin = unit->getMarginComp())
            margin->setFrozen(frozen);
    if (BaseSurfaceComp* base = getBaseSurfaceComp())
        base->setFrozen(frozen);
}

void AbutmentComp::computeExportMeasures(double& centreX, double& centreZ, double& maxRadius)
{
    // Cleared first, so a missing solid or an empty crossing reports zeros and not the caller's
    // old numbers.
    centreX = centreZ = maxRadius = 0.0;
    if (!m_solid)
        return;
    std::vector<Point3> points = m_solid->getCrossingPoints();
    if (points.empty())
        return;
    // The points have to be placed before measuring, because the tilt changes both their centre
    // and their radius in the x-z plane.
    transformPoints(poiFrameOf(getTransformParameters()), points);
    const Point3 centre = getCenterXZ(points);
    centreX = centre.x;
    centreZ = centre.z;
    maxRadius = getMaxRadiusXZ(points);
}

// Models the top of the core as four corners, two facial-lingual at cusp height and two left-right
// raised by the cusp slope, and returns the highest after placement. The widths are the margin's
// less the shoulders on both sides.
double AbutmentComp::getCoreTopLevel()
{
    const MarginParameters margin = marginOf(*this);
    const double h = std::max(m_params.getCuspHeightFacial(), m_params.getCuspHeightLingual());
    const double wfl = margin.getWidthFl() - m_params.getShoulderFacial() - m_params.getShoulderLingual();
    const double wmd = margin.getWidthMd() - m_params.getShoulderLeft() - m_params.getShoulderRight();
    // The absolute value raises the corners for either sign of the cusp angle. A margin width of 8
    // with two shoulders of 1 leaves 6, and a cusp angle of 30 degrees then gives a rise of 3.
    const double rise = std::fabs(std::sin(m_params.getCuspAngle() * kPi / 180.0) * wmd);
    const Transformer placement = poiFrameOf(getTransformParameters());
    const Point3 corners[4] = {Point3(0.0, h, -wfl / 2.0), Point3(0.0, h, wfl / 2.0),
                               Point3(-wmd / 2.0, h + rise, 0.0), Point3(wmd / 2.0, h + rise, 0.0)};
    // Starting from the first corner and not from zero keeps the result right when all corners lie
    // below the origin.
    double level = levelOf(placement, corners[0]);
    for (const Point3& corner : corners)
        level = std::max(level, levelOf(placement, corner));
    return level;
}

// Takes the highest of the four margin sides but places it on the abutment's axis, so a tilt acts
// on the height alone and not on the side's distance from the axis.
double AbutmentComp::getMarginTopLevel()
{
    const MarginParameters margin = marginOf(*this);
    const double h = std::max(std::max(margin.getHeightFacial(), margin.getHeightLingual()),
                              std::max(margin.getHeightLeft(), margin.getHeightRight()));
    return levelOf(poiFrameOf(getTransformParameters()), Point3(0.0, h, 0.0));
}

// Measures in the abutment's own frame, without the placement that getCoreTopLevel applies. For an
// anterior tooth the facial cusp alone counts, even when the lingual one is higher. The form tool
// offset is 0 when no case component is found above.
double AbutmentComp::getCoreTopHeight()
{
    const QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    const double offset = root ? root->getFormToolHeightOffset() : 0.0;
    if (isAnterior())
        return offset + m_params.getCuspHeightFacial();
    return offset + std::max(m_params.getCuspHeightFacial(), m_params.getCuspHeightLingual());
}

void AbutmentComp::getCoreAxisDirection(double& x, double& y, double& z)
{
    // Starts from the downward unit vector, so the direction runs from the top of the core towards
    // the implant side for an upright abutment.
    const Vector3 axis = transformVector(poiFrameOf(getTransformParameters()), Vector3(0.0, -1.0, 0.0));
    x = axis.x;
    y = axis.y;
    z = axis.z;
}

void AbutmentComp::getCuspStepPoints(std::vector<Point3>& points)
{
    // The caller can count on four points. Without an occlusion model they stay at the origin and
    // are not placed.
    points.assign(4, Point3(0.0, 0.0, 0.0));
    if (!m_occlusion)
        return;
    points[0] = m_occlusion->getOcclusionPoint3();
    points[1] = m_occlusion->getOcclusionPoint4();
    points[2] = m_occlusion->getOcclusionPoint5();
    points[3] = m_occlusion->getOcclusionPoint6();
    transformPoints(poiFrameOf(getTransformParameters()), points);
}

void AbutmentComp::getInterfaceCodes(std::string& pinCode, int& machiningCode)
{
    const InterfaceParameters interface = m_interface;
    interface.getMaterialItemCodes(pinCode, machiningCode);
}

void AbutmentComp::getExportDates(std::string& machineDate, std::string& duplicateDate,
                                  std::string& secondDate)
{
    std::unique_ptr<CaseScheduleDAO> dao(CaseScheduleDAOFactory::getDAO(""));
    CaseSchedule schedule;
    if (dao)
        schedule = dao->read("MAC-%", getCaseIdText());
    // A job of -1 means that no route was found. In that case the machine date is cleared and the
    // event logged, while secondDate keeps the value the caller passed in. The duplicate date is
    // cleared either way.
    if (schedule.job != -1)
    {
        machineDate = schedule.endDate;
        secondDate = schedule.deliveryDate;
    }
    else
    {
        m_logger->info("ExportTextCmd::dates, no 'MAC-%' job route scheduled.");
        machineDate.clear();
    }
    duplicateDate.clear();
}

double AbutmentComp::getCoreHeightsAboveMargin(int& side, double& facial, double& lingual, double& left,
                                               double& right)
{
    const MarginParameters margin = marginOf(*this);
    const double offset = heightOffsetFromMargin();
    // Height change of the tilted cusp line from the middle to one side: 10 degrees over a width
    // of 8 gives about 0.71. It is taken off the left height and added to the right, so a negative
    // angle swaps the two effects.
    const double d = std::tan(m_params.getCuspAngle() * kPi / 180.0) * margin.getWidthMd() / 2.0;
    // A posterior tooth measures its left and right sides from the fossa, the others from the
    // facial cusp.
    const double top = isPosterior() ? m_params.getFossaHeight() : m_params.getCuspHeightFacial();
    facial = m_params.getCuspHeightFacial() - margin.getHeightFacial() - offset;
    lingual = m_params.getCuspHeightLingual() - margin.getHeightLingual() - offset;
    left = top - margin.getHeightLeft() - offset - d;
    right = top - margin.getHeightRight() - offset + d;
    // Equal heights report side 2; the returned height is the same for both.
    side = facial > lingual ? 1 : 2;
    return side == 1 ? facial : lingual;
}

double AbutmentComp::getCoreHeightAboveMargin()
{
    int side = 0;
    double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
    return getCoreHeightsAboveMargin(side, facial, lingual, left, right);
}

// Takes the maximum itself, which is the same value getCoreHeightAboveMargin passes on from the
// shared calculation.
double AbutmentComp::getCoreHeight()
{
    int side = 0;
    double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
    getCoreHeightsAboveMargin(side, facial, lingual, left, right);
    return std::max(facial, lingual);
}

// Reverses the calculation above for one side: a margin of 1.5, a clearance of 4.3 and an offset
// of 0.2 give back a cusp height of 6.0. Only a side of 1 selects the facial margin; a null
// pointer or another number selects the lingual one.
double AbutmentComp::getCoreHeightFromClearance(int* side, double clearance)
{
    const MarginParameters margin = marginOf(*this);
    const double height = side && *side == 1 ? margin.getHeightFacial() : margin.getHeightLingual();
    return height + clearance + heightOffsetFromMargin();
}

double AbutmentComp::getCuspCutAngle()
{
    return cuspCutAngle(m_core, m_occlusion, m_occlusalProfile, false);
}

double AbutmentComp::getSecondCuspCutAngle()
{
    return cuspCutAngle(m_core, m_occlusion, m_occlusalProfile, true);
}

// All four emergence heights must lie within the configured band, whose two limits belong to it;
// one height outside settles the answer.
bool AbutmentComp::isVurnConfiguration() const
{
    const double lowest = Config::getDouble("Model", "VurnEmergenceHeightMin");
    const double highest = Config::getDouble("Model", "VurnEmergenceHeightMax");
    for (double height : {m_params.getEmergHeightFace(), m_params.getEmergHeightLing(),
                          m_params.getEmergHeightLeft(), m_params.getEmergHeightRight()})
        if (height < lowest || height > highest)
            return false;
    return true;
}

// Answers true only for a restoration with exactly one abutment, so an upright abutment in a wider
// restoration still gives false.
bool AbutmentComp::isPoiVertical()
{
    ToothUnitComp* unit = unitOfPart(*this);
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    if (!restoration || restoration->countAbutments() != 1)
        return false;
    double fl = 0.0, md = 0.0;
    getPoiAngles(fl, md);
    // These angles are compared in radians, unlike the 90-degree values passed to makePoiTransform
    // elsewhere. The tolerance of 1e-4 is about 0.006 degrees.
    return std::fabs(fl - kPi / 2.0) <= 1e-4 && std::fabs(md - kPi / 2.0) <= 1e-4;
}

double AbutmentComp::mirrorAngle(double degrees)
{
    return mirrored(degrees);
}

void AbutmentComp::setAsaAngles(double azimuth, double tilt)
{
    if (!m_asa)
        return;
    // The angles must be set before the geometry is computed, or the shape would still show the
    // previous direction.
    m_asa->setAngles(azimuth, tilt, 0.0);
    m_asa->computeGeometry();
}

void AbutmentComp::getBaseSurfaceOutput(vtkSmartPointer<vtkPolyData>& output)
{
    output = m_baseSurface ? m_baseSurface->getOutput() : nullptr;
}

// The mesh becomes the component's own output before it is copied, so the component and the caller
// end up with equal but separate data. Without a solid the component's current output is returned
// without that copy.
vtkSmartPointer<vtkPolyData> AbutmentComp::getSolidOutput()
{
    if (!m_solid)
        return ZPRComponent::getOutput();
    setOutput(m_solid->getPolyData());
    return copyOf(ZPRComponent::getOutput());
}

vtkSmartPointer<vtkPolyData> AbutmentComp::getHealingSolidOutput()
{
    // Follows getSolidOutput step by step and replaces the same component output, so whichever of
    // the two ran last decides what the component holds.
    if (!m_healingModel)
        return ZPRComponent::getOutput();
    setOutput(m_healingModel->getPolyData());
    return copyOf(ZPRComponent::getOutput());
}

BaseSurfaceComp* AbutmentComp::getBaseSurfaceComp() const
{
    return detail::firstChildAnswering<BaseSurfaceComp>(*this, TypeIds::BaseSurfaceComp);
}

Blank AbutmentComp::getBlank() const
{
    return m_blank;
}

Preference::MarginWidthOption AbutmentComp::getMarginWidthOption()
{
    Preference preference;
    getPreference(preference);
    return preference.getMarginWidthOption();
}

// The first matching material decides, so the order of the tests is a ranking: a case that answers
// to more than one gets the earlier type.
RestorationType AbutmentComp::getRestorationType()
{
    DetermineMaterial material(getCaseIdNumber(), getToothNumber());
    if (material.isSRCrown())
        return ScrewRetainedCrownRestoration;
    if (material.isConusOverdenture())
        return ConusOverdentureRestoration;
    if (material.isConusBridge())
        return ConusBridgeRestoration;
    if (material.isCementedCrown())
        return CementRetainedCrownRestoration;
    return OtherRestoration;
}

std::string AbutmentComp::getToothClass() const
{
    return m_toothClass;
}

// Heights up to 1e-6 count as no keep-out; optimizeBaseSurface uses the same limit to choose how
// it prepares the profile.
bool AbutmentComp::hasKeepOut() const
{
    return m_interface.koHeight > 1e-6;
}

bool AbutmentComp::isZirconia()
{
    return DetermineMaterial(getCaseIdNumber(), getToothNumber()).isZirconia();
}

// Turns the interface's two transition diameters and its height into the emergence transition.
// When both diameters are practically zero, the stored diameter and height stay, while the angles
// and curve radius are reset to 0.
void AbutmentComp::setEmergenceTransitionFromInterface()
{
    const InterfaceParameters interface = m_interface;
    const double t1 = interface.transDia1st;
    const double th = interface.transHeight;
    // The larger diameter is never below the first one, so an interface that leaves transDia at 0
    // is treated as a straight transition.
    const double d = std::max(t1, interface.transDia);
    const double s = d + t1;
    double diameter = m_params.getEmergTransitDiameter();
    double height = m_params.getEmergTransitHeight();
    double axial = 0.0, orientation = 0.0, curveRadius = 0.0;
    if (s > 1e-6)
    {
        // With diameters 3 and 5 and a height of 2, s is 8: the height becomes 2 * 3 / 8 = 0.75,
        // the axial angle atan(4 / 8), about 26.6 degrees, and the diameter (25 + 9) / 8 = 4.25.
        // The test on s keeps all three divisions away from zero.
        height = th * t1 / s;
        axial = std::atan(2.0 * th / s) * 180.0 / kPi;
        curveRadius = interface.curveRad;
        diameter = std::max(t1, (d * d + t1 * t1) / s);
        // The base surface's transform source takes precedence over the abutment's own record. If
        // neither exists, a rotation of 0 is used; a hex rotation of 30 is stored as 330.
        const TransformParameters* transform = m_baseSurface && m_baseSurface->getTransformSource()
                                                   ? m_baseSurface->getTransformSource()
                                                   : getTransformParameters();
        orientation = mirrored(transform ? transform->getHexRotation() : 0.0);
    }
    m_params.setEmergTransitDiameter(diameter);
    m_params.setEmergTransitHeight(height);
    m_params.setEmergAxialAngle(axial);
    m_params.setEmergOrientAngle(orientation);
    m_params.setEmergTransCurveRadius(curveRadius);
}

// Keeps the emergence profile from being narrower than the transition below it. Widths are radii
// here, so they are compared with half the transition diameter, and this diameter has to be set
// before the call.
void AbutmentComp::adjustEmergenceWidths()
{
    const double r = m_params.getEmergTransitDiameter() / 2.0;
    using Get = double (AbutmentParameters::*)() const;
    using Set = void (AbutmentParameters::*)(const double&);
    // Pairs of getter and setter let one loop treat the four sides alike; the order of the sides
    // does not matter, because only their sum is used.
    const std::pair<Get, Set> widths[4] = {
        {&AbutmentParameters::getEpsFacialWidth, &AbutmentParameters::setEpsFacialWidth},
        {&AbutmentParameters::getEpsLingualWidth, &AbutmentParameters::setEpsLingualWidth},
        {&AbutmentParameters::getEpsLeftWidth, &AbutmentParameters::setEpsLeftWidth},
        {&AbutmentParameters::getEpsRightWidth, &AbutmentParameters::setEpsRightWidth}};
    bool raised = false;
    for (const auto& width : widths)
        if ((m_params.*width.first)() < r)
        {
            (m_params.*width.second)(r);
            raised = true;
        }
    // The start diameter and height are recomputed only if a width was raised; otherwise the
    // stored values stand, even when they are not the averages.
    if (raised)
    {
        double sum = 0.0;
        for (const auto& width : widths)
            sum += (m_params.*width.first)();
        // Four radii added and halved give the mean diameter. With a transition diameter of 4 and
        // widths 1.8, 2.5, 2.5 and 2.5, the first becomes 2 and the start diameter 9.5 / 2 = 4.75.
        m_params.setEmergStartDiameter(sum / 2.0);
        m_params.setEmergStartHeight((m_params.getEpsFacialHeight() + m_params.getEpsLingualHeight() +
                                      m_params.getEpsLeftHeight() + m_params.getEpsRightHeight()) /
                                     4.0);
    }
    // Matters when no width was raised: after a raise all widths are at least the transition
    // radius, so their mean diameter already meets this limit.
    if (m_params.getEmergTransitDiameter() > m_params.getEmergStartDiameter())
        m_params.setEmergStartDiameter(m_params.getEmergTransitDiameter());
}

// Builds an emergence profile from the lead-in and the four margin points: for each side a height,
// a width on the line up to the margin, bent inwards or outwards, and a corner radius. It writes
// to the record passed in, which need not be the abutment's own, and does nothing for null.
void AbutmentComp::deriveEpsFromMargin(AbutmentParameters* parameters, bool concave)
{
    if (!parameters)
        return;
    Margin* margin = getMarginModel();
    const TransformParameters* t = getTransformParameters();
    Transformer frame;
    if (t)
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), frame);
    else
        makePoiTransform(0.0, 0.0, 90.0, 90.0, frame);
    Point3 sides[4];
    if (margin)
    {
        sides[0] = margin->getFacialPoint();
        sides[1] = margin->getLingualPoint();
        sides[2] = margin->getLeftPoint();
        sides[3] = margin->getRightPoint();
    }
    // From here on the points are in the frame of makePoiTransform, which the sign choices below
    // depend on.
    for (Point3& p : sides)
        p = transformPoint(frame.m, p);

    const InterfaceParameters interface = m_interface;
    const double leadInHeight = interface.leadinHeight;
    const double r = interface.leadinDia / 2.0;
    // The signs make every distance positive outwards: facial lies towards negative z, lingual
    // towards positive z, left towards negative x and right towards positive x.
    const double distance[4] = {-sides[0].z, sides[1].z, -sides[2].x, sides[3].x};
    double height[4];
    // The margin lies at negative y in this frame, so the sign is turned and the height counted
    // from the top of the lead-in.
    for (int s = 0; s < 4; ++s)
        height[s] = -sides[s].y - leadInHeight;
    const double m = *std::min_element(height, height + 4);

    double eps[4], width[4], radius[4];
    for (int s = 0; s < 4; ++s)
    {
        // The lowest side sets the common level and higher sides add a tenth of their excess.
        // Heights of 2 and 3 give 0.9 and 1.0. The width is then read off the straight line from
        // the lead-in edge to the margin: radius 2, distance 4, height 3 and level 1.0 give about
        // 2.67.
        eps[s] = 0.45 * m + 0.1 * (height[s] - m);
        // A margin point at or below the lead-in top has no slope to follow.
        width[s] = height[s] > 1e-6 ? r + (distance[s] - r) * eps[s] / height[s] : r;
        // Concave pulls the width towards the lead-in radius, otherwise it moves towards the
        // margin. The 2.67 above becomes about 2.2 or 3.07. A side whose margin is no wider than
        // the lead-in keeps the straight-line width.
        if (distance[s] > r)
            width[s] = concave ? 0.3 * width[s] + 0.7 * r : 0.7 * width[s] + 0.3 * distance[s];
        // Widths are passed as offsets from the lead-in radius, so all points of the arc share the
        // lead-in edge as their origin.
        radius[s] = cornerArcRadius(0.2 * eps[s], eps[s], width[s] - r, height[s], distance[s] - r);
    }
    // The per-side values carry the shape now, so the common start, transition and fillet are
    // zeroed. fitToSoftTissue reads a start height of 0 as a request to derive the profile again.
    parameters->setEmergStartHeight(0.0);
    parameters->setEmergTransitHeight(0.0);
    parameters->setEmergFilletRadius(0.0);
    parameters->setEpsFacialHeight(eps[0]);
    parameters->setEpsLingualHeight(eps[1]);
    parameters->setEpsLeftHeight(eps[2]);
    parameters->setEpsRightHeight(eps[3]);
    parameters->setEpsFacialWidth(width[0]);
    parameters->setEpsLingualWidth(width[1]);
    parameters->setEpsLeftWidth(width[2]);
    parameters->setEpsRightWidth(width[3]);
    parameters->setEpsFacialRadius(radius[0]);
    parameters->setEpsLingualRadius(radius[1]);
    parameters->setEpsLeftRadius(radius[2]);
    parameters->setEpsRightRadius(radius[3]);
}

// One match within 1e-6 is enough. A curve radius of 0 counts as a match too, and that is what
// setEmergenceTransitionFromInterface stores for an interface without transition diameters.
bool AbutmentComp::isSecondLeadIn()
{
    const double diameter = Config::getDouble("Model", "SecondLeadInDiameter");
    const double height = Config::getDouble("Model", "SecondLeadInHeight");
    return std::fabs(m_params.getEmergTransitDiameter() - diameter) < 1e-6 ||
           std::fabs(m_params.getEmergTransitHeight() - height) < 1e-6 ||
           std::fabs(m_params.getEmergTransCurveRadius()) < 1e-6;
}

} // namespace KTV
