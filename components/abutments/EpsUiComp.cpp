/*
 * Holds the width, height, fillet radius and taper of a profile on four sides, plus combined
 * values, and keeps them in step with the AbutmentParameters record and the limits shown on the
 * panel. Loading through dbselect or initFromAbutment copies the record into the members, fills
 * unset sides and calls refresh, which samples the base surface model and the margin to derive the
 * panel ranges. Edit methods change members and record together and set m_dirty, but leave calling
 * refresh to others. Sides are indexed facial, lingual, left, right, while margin points and model
 * samples run facial, left, lingual, right, so values crossing between them need remapping.
 */
#include "components/abutments/EpsUiComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/teeth/ToothPartComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Absolute tolerance used for lengths and angles alike. Heights at or below it count as no height,
// which keeps the taper formulas from dividing by zero.
constexpr double kTiny = 1e-6;
// The clearance kept above the lead-in (mm); the base surface model uses the same.
constexpr double kLeadInClearance = 0.05;

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}
double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The record's per-side setters and getters, in side order facial, lingual, left, right.
using Setter = void (AbutmentParameters::*)(const double&);
using Getter = double (AbutmentParameters::*)() const;
// Index i must mean the same side in all six tables and in the m_side arrays, because one loop
// moves a side's values through them. Swapping entries in one table alone would store a value
// under the wrong side.
const Setter kWidthSetters[4] = {&AbutmentParameters::setEpsFacialWidth,
                                 &AbutmentParameters::setEpsLingualWidth,
                                 &AbutmentParameters::setEpsLeftWidth, &AbutmentParameters::setEpsRightWidth};
const Setter kHeightSetters[4] = {
    &AbutmentParameters::setEpsFacialHeight, &AbutmentParameters::setEpsLingualHeight,
    &AbutmentParameters::setEpsLeftHeight, &AbutmentParameters::setEpsRightHeight};
const Setter kRadiusSetters[4] = {
    &AbutmentParameters::setEpsFacialRadius, &AbutmentParameters::setEpsLingualRadius,
    &AbutmentParameters::setEpsLeftRadius, &AbutmentParameters::setEpsRightRadius};
const Getter kWidthGetters[4] = {&AbutmentParameters::getEpsFacialWidth,
                                 &AbutmentParameters::getEpsLingualWidth,
                                 &AbutmentParameters::getEpsLeftWidth, &AbutmentParameters::getEpsRightWidth};
const Getter kHeightGetters[4] = {
    &AbutmentParameters::getEpsFacialHeight, &AbutmentParameters::getEpsLingualHeight,
    &AbutmentParameters::getEpsLeftHeight, &AbutmentParameters::getEpsRightHeight};
const Getter kRadiusGetters[4] = {
    &AbutmentParameters::getEpsFacialRadius, &AbutmentParameters::getEpsLingualRadius,
    &AbutmentParameters::getEpsLeftRadius, &AbutmentParameters::getEpsRightRadius};

// A panel flag or number, marking the panel record modified when it changes.
template <class T> void setPanel(EpsUiParameters& panel, T& field, T value)
{
    // The comparison is exact, so a refresh that arrives at the same ranges leaves the panel
    // unmodified. T is deduced from both field and value, so a caller must pass exactly the
    // field's type, hence the casts to std::int32_t.
    if (field != value)
    {
        field = value;
        panel.setModified(true);
    }
}

double average(const double (&values)[4])
{
    return (values[0] + values[1] + values[2] + values[3]) / 4.0;
}
// Side widths are radii, so half their sum is the mean diameter: widths 2, 2, 3, 3 add up to 10
// and give a diameter of 5, twice the mean radius of 2.5.
double sum(const double (&values)[4])
{
    return values[0] + values[1] + values[2] + values[3];
}
double smallest(const double (&values)[4])
{
    return std::min(std::min(values[0], values[1]), std::min(values[2], values[3]));
}

// The side profiles' radii and heights of the model in side order, or false when it has too few.
bool sampleSides(BaseSurface* model, double (&radii)[4], double (&heights)[4])
{
    if (!model)
        return false;
    std::vector<double> r, h;
    // A non-zero return from the model means failure. The output arrays are then left unset, so
    // callers may read them only after a true result.
    if (model->getQuarterTransitionDims(r, h, true) != 0 || r.size() < 4 || h.size() < 4)
        return false;
    // The model samples facial, left, lingual, right.
    const int position[4] = {0, 2, 1, 3};
    // Position swaps the middle two entries: side 1 (lingual) reads sample 2 and side 2 (left)
    // reads sample 1.
    for (int i = 0; i < 4; ++i)
    {
        radii[i] = r[static_cast<std::size_t>(position[i])];
        heights[i] = h[static_cast<std::size_t>(position[i])];
    }
    return true;
}

} // namespace

EpsUiComp::EpsUiComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr)
{
}

EpsUiComp::~EpsUiComp() = default;

int EpsUiComp::getId() const
{
    return getToothNumber();
}

bool EpsUiComp::isA(int typeId) const
{
    return typeId == TypeIds::EpsUiComp;
}

int EpsUiComp::typeId() const
{
    return TypeIds::EpsUiComp;
}

// The width is a radius from the axis, not a full diameter. A side outside 0 to 3 gives 0.
double EpsUiComp::getWidth(int side) const
{
    return side >= 0 && side < 4 ? m_sideWidths[side] : 0.0;
}

double EpsUiComp::getHeight(int side) const
{
    return side >= 0 && side < 4 ? m_sideHeights[side] : 0.0;
}

// Styles 0 to 3 are the ones decideStyle can return: 0 for no start height, 1 for the interface
// shape, 2 for a uniform taper that matches the control angle, 3 for the rest. With another style
// number on the panel the value reads as 0.
double EpsUiComp::getStartDiameter() const
{
    return m_panel.style >= 0 && m_panel.style <= 3 ? m_startDiameter : 0.0;
}

double EpsUiComp::getTaperAngle() const
{
    return m_panel.style >= 0 && m_panel.style <= 3 ? m_taperAngle : 0.0;
}

// Shared rules.

bool EpsUiComp::isCurved() const
{
    // A curve radius above zero switches the base of the sides from one common transition radius
    // to radii sampled side by side from the model.
    return m_transitionCurveRadius > kTiny;
}

bool EpsUiComp::isSelected(int side) const
{
    // The all-sides flag wins over the single flags, so edits and margin measurements cover four
    // sides even when just one is ticked.
    if (m_panel.allSides)
        return true;
    switch (side)
    {
    case 0:
        return m_panel.facialSelected;
    case 1:
        return m_panel.lingualSelected;
    case 2:
        return m_panel.leftSelected;
    case 3:
        return m_panel.rightSelected;
    default:
        return false;
    }
}

// Gives the radius at which a side's taper starts. The sampled radii come from the last refresh,
// and fillUnsetSides resets them to half the transition diameter, so a curved profile has real
// per-side values only after refresh has run. The side must be 0 to 3.
double EpsUiComp::baseRadius(int side) const
{
    if (isCurved() && m_sideTransitionRadii[side] > kTiny)
        return m_sideTransitionRadii[side];
    return m_transitionDiameter / 2.0;
}

// Range 0 is the taper range that refresh computes, so until refresh has measured the margin the
// cap is whatever the panel already holds.
double EpsUiComp::maxTaper() const
{
    return m_panel.ranges[0].max;
}

double EpsUiComp::clampWidth(double width) const
{
    const EpsUiParameters::Range& range = m_panel.ranges[1];
    if (width > range.max)
        width = range.max;
    // The lower bound is tested last, so the minimum wins if the range is ever inverted.
    if (width < range.min)
        width = range.min;
    return width;
}

// Range 1 is held as a radius and therefore doubled here: with a range of 2 to 5, a diameter of 12
// becomes 10 and one of 3 becomes 4.
double EpsUiComp::clampDiameter(double diameter) const
{
    const EpsUiParameters::Range& range = m_panel.ranges[1];
    return std::max(2.0 * range.min, std::min(diameter, 2.0 * range.max));
}

// A side of no height keeps its base radius.
double EpsUiComp::widthFromTaper(double taper, double height, double base) const
{
    // A taper of 45 degrees over a height of 2 on a base of 3 gives 1 * 2 + 3 = 5. Negative tapers
    // count as 0, so the result is not narrower than the base.
    if (height > kTiny)
        return std::tan(radians(std::max(0.0, taper))) * height + base;
    return base;
}

// Inverse of widthFromTaper: width 5, base 3 and height 2 give 45 degrees. A width below the base
// yields a negative angle, which limitedSideTaper would raise to 0.
double EpsUiComp::taperFromWidth(double width, double height, double base) const
{
    return height > kTiny ? degrees(std::atan((width - base) / height)) : 0.0;
}

// Floors the width at the base and caps the angle at the panel's taper limit. The width itself is
// not changed, so for a capped side the angle is smaller than its width implies.
double EpsUiComp::limitedSideTaper(double width, double height, double base) const
{
    if (height <= kTiny)
        return 0.0;
    return std::min(maxTaper(), degrees(std::atan((std::max(base, width) - base) / height)));
}

// Works like limitedSideTaper but on diameters, hence the factor 0.5: diameter 10 over transition
// 6 at height 2 gives atan(2 / 2), 45 degrees, unless the panel limit is lower.
double EpsUiComp::taperFromStartDiameter(double diameter) const
{
    if (m_startHeight <= kTiny)
        return 0.0;
    const double taper = degrees(
        std::atan((std::max(m_transitionDiameter, diameter) - m_transitionDiameter) * 0.5 / m_startHeight));
    return std::min(taper, maxTaper());
}

// Lowest start height an edit may set. With a lead-in height of 0.5 and a start height of 0.3 from
// the interface, the result is 0 without lead-in conversion and 0.5 with it; without a positive
// interface angle it is 0 either way.
double EpsUiComp::minimumStartHeight() const
{
    if (m_interface.interfaceAngle <= kTiny)
        return 0.0;
    double height = m_interface.leadinHeight < kTiny ? m_interface.epsStartHeight : 0.0;
    if (m_convertLeadIn)
        height = std::max(m_interface.leadinHeight, m_interface.epsStartHeight);
    return height;
}

bool EpsUiComp::isDovren() const
{
    return DetermineMaterial(getCaseId().id, getToothNumber()).isDovrenCrown();
}

// Decides where the record, the base surface and the margin come from. The three getters below all
// ask here first, so they switch to the root surface together and do not mix data from two
// sources. Null means the abutment or the part supplies them.
ToothRootSurfaceComp* EpsUiComp::rootSurface()
{
    if (!m_useRootSurface)
        return nullptr;
    auto* part = dynamic_cast<ToothPartComp*>(getParent());
    auto* unit = part ? dynamic_cast<ToothUnitComp*>(part->getParent()) : nullptr;
    if (!unit || !isDovren())
        return nullptr;
    return unit->getToothRootSurface();
}

void EpsUiComp::readLeadInBack(BaseSurface* model)
{
    if (model)
        model->getLeadInDimensions(m_leadInRadius, m_leadInHeight);
}

// Reads the dimensions back after setting them, so the members follow what the model reports
// rather than the arguments. Without a model the members stay as they were.
void EpsUiComp::overrideLeadIn(BaseSurface* model, double radius, double height)
{
    if (!model)
        return;
    model->setLeadInOverride(radius, height, 0.0, 0.0);
    readLeadInBack(model);
}

// Context lookups.

AbutmentComp* EpsUiComp::getAbutment()
{
    auto* part = dynamic_cast<ToothPartComp*>(getParent());
    auto* unit = part ? dynamic_cast<ToothUnitComp*>(part->getParent()) : nullptr;
    return unit ? unit->getAbutment() : nullptr;
}

// Can return null when neither a root surface nor an abutment is found, so callers test the result
// before loading or storing.
AbutmentParameters* EpsUiComp::getAbutmentParameters()
{
    if (ToothRootSurfaceComp* root = rootSurface())
        return &root->getRootAbutmentParameters();
    AbutmentComp* abutment = getAbutment();
    return abutment ? &abutment->getParams() : nullptr;
}

BaseSurface* EpsUiComp::getBaseSurfaceModel()
{
    if (ToothRootSurfaceComp* root = rootSurface())
        return &root->getBaseSurfaceModel();
    AbutmentComp* abutment = getAbutment();
    return abutment ? abutment->getBaseSurface() : nullptr;
}

Margin* EpsUiComp::getMarginModel()
{
    if (ToothRootSurfaceComp* root = rootSurface())
        return &root->getRootMargin();
    auto* part = dynamic_cast<ToothPartComp*>(getParent());
    return part ? part->getMarginModel() : nullptr;
}

// Panel values.

double EpsUiComp::getSideWidth() const
{
    // The reference side is the selected one whose margin point lies nearest the axis, as chosen
    // by measureMargin. It is -1 when no side was selected, and the value then reads 0.
    return m_widthSide >= 0 && m_widthSide < 4 ? m_sideWidths[m_widthSide] : 0.0;
}

double EpsUiComp::getSideTaperAngle() const
{
    return m_widthSide >= 0 && m_widthSide < 4 ? m_sideTaperAngles[m_widthSide] : 0.0;
}

double EpsUiComp::getSideHeight() const
{
    return m_heightSide >= 0 && m_heightSide < 4 ? m_sideHeights[m_heightSide] : 0.0;
}

double EpsUiComp::getSideFilletRadius() const
{
    return m_radiusSide >= 0 && m_radiusSide < 4 ? m_sideFilletRadii[m_radiusSide] : 0.0;
}

// Record transfers.

void EpsUiComp::loadFromParameters(AbutmentParameters& p)
{
    m_controlAngle = p.getEmergControlAngle();
    m_startHeight = p.getEmergStartHeight();
    m_startDiameter = p.getEmergStartDiameter();
    m_transitionDiameter = p.getEmergTransitDiameter();
    m_filletRadius = p.getEmergFilletRadius();
    for (int i = 0; i < 4; ++i)
    {
        m_sideWidths[i] = (p.*kWidthGetters[i])();
        m_sideHeights[i] = (p.*kHeightGetters[i])();
        m_sideFilletRadii[i] = (p.*kRadiusGetters[i])();
    }
    m_transitionHeight = p.getEmergTransitHeight();
    m_axialAngle = p.getEmergAxialAngle();
    m_orientAngle = p.getEmergOrientAngle();
    m_transitionCurveRadius = p.getEmergTransCurveRadius();
    // Replaces the start height read from the record above with the mean of the sides: heights 1,
    // 1, 2, 2 give 1.5. The start diameter, by contrast, is kept from the record unless it is
    // zero.
    m_startHeight = average(m_sideHeights);
    if (m_startDiameter < kTiny)
        m_startDiameter = sum(m_sideWidths) / 2.0;
    // Comes last because the angles are derived from the widths, heights, transition diameter and
    // curve radius loaded above.
    computeSideTaperAngles(getAbutment());
    m_dirty = true;
}

// Writes the whole set at once, whereas the edit methods write just the fields they touch. Taper
// angles are not stored; loading derives them again from widths and heights.
void EpsUiComp::storeToParameters(AbutmentParameters& p)
{
    p.setEmergControlAngle(m_controlAngle);
    p.setEmergStartHeight(m_startHeight);
    p.setEmergStartDiameter(m_startDiameter);
    p.setEmergTransitDiameter(m_transitionDiameter);
    p.setEmergFilletRadius(m_filletRadius);
    for (int i = 0; i < 4; ++i)
    {
        (p.*kWidthSetters[i])(m_sideWidths[i]);
        (p.*kHeightSetters[i])(m_sideHeights[i]);
        (p.*kRadiusSetters[i])(m_sideFilletRadii[i]);
    }
    p.setEmergTransitHeight(m_transitionHeight);
    p.setEmergAxialAngle(m_axialAngle);
    p.setEmergOrientAngle(m_orientAngle);
    p.setEmergTransCurveRadius(m_transitionCurveRadius);
    m_dirty = true;
}

// Takes over widths and heights from the record, and only for flag 1. Fillet radii and transition
// values keep their member state.
void EpsUiComp::reloadSides(AbutmentParameters& p, int flag)
{
    if (flag != 1)
        return;
    for (int i = 0; i < 4; ++i)
    {
        m_sideWidths[i] = (p.*kWidthGetters[i])();
        m_sideHeights[i] = (p.*kHeightGetters[i])();
    }
    m_startHeight = average(m_sideHeights);
    if (m_startDiameter < kTiny)
        m_startDiameter = sum(m_sideWidths) / 2.0;
    computeSideTaperAngles(getAbutment());
    m_dirty = true;
}

// Repairs record and members separately, since the two may differ at this point. It relies on
// m_leadInRadius having been read first.
void EpsUiComp::ensureMinimumSizes(AbutmentParameters& p)
{
    const double r = m_leadInRadius;
    if (p.getEmergTransitDiameter() < kTiny)
        p.setEmergTransitDiameter(2.0 * r);
    if (p.getEmergStartDiameter() < kTiny)
        p.setEmergStartDiameter(2.0 * r);
    // A width under a quarter of the lead-in radius is replaced by the full radius, not by the
    // quarter: with a radius of 2, a width of 0.4 becomes 2 while 0.6 stays. The -1 of an unset
    // width falls under this too.
    for (int i = 0; i < 4; ++i)
        if ((p.*kWidthGetters[i])() < r / 4.0)
            (p.*kWidthSetters[i])(r);
    if (m_transitionDiameter < kTiny)
        m_transitionDiameter = 2.0 * r;
    if (m_startDiameter < kTiny)
        m_startDiameter = 2.0 * r;
    for (double& width : m_sideWidths)
        if (width < r / 4.0)
            width = r;
    m_dirty = true;
}

// Must run after the combined start, fillet and transition values are in place, because unset
// sides copy them.
void EpsUiComp::fillUnsetSides()
{
    for (int i = 0; i < 4; ++i)
    {
        // A value of -1 marks a side as unset, so adding 1 and comparing with zero finds it within
        // the tolerance.
        if (std::fabs(m_sideWidths[i] + 1.0) < kTiny)
            m_sideWidths[i] = m_startDiameter / 2.0;
        if (std::fabs(m_sideHeights[i] + 1.0) < kTiny)
            m_sideHeights[i] = m_startHeight;
        if (std::fabs(m_sideFilletRadii[i] + 1.0) < kTiny)
            m_sideFilletRadii[i] = m_filletRadius;
        // Overwrites the transition values of every side, set or not. A later refresh replaces
        // them with model samples when it can get them.
        m_sideTransitionRadii[i] = m_transitionDiameter / 2.0;
        m_sideTransitionHeights[i] = m_transitionHeight;
    }
    m_dirty = true;
}

// Compares the sides with the combined values, not with one another. Heights 1, 1, 1, 1.2 average
// 1.05, so even the three equal sides fail the test.
bool EpsUiComp::isUniform() const
{
    for (int i = 0; i < 4; ++i)
        if (std::fabs(m_sideWidths[i] - m_startDiameter / 2.0) > kTiny ||
            std::fabs(m_sideHeights[i] - m_startHeight) > kTiny ||
            std::fabs(m_sideFilletRadii[i] - m_filletRadius) > kTiny)
            return false;
    return true;
}

// Takes margin point indices and stores side indices, so point 1 (left) becomes side 2. A point of
// -1 stays -1, which the panel getters answer with 0.
void EpsUiComp::setReferenceSides(int widthPoint, int heightPoint)
{
    // Margin points facial, left, lingual, right.
    auto side = [](int point)
    {
        switch (point)
        {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 3;
        default:
            return -1;
        }
    };
    m_widthSide = side(widthPoint);
    m_heightSide = side(heightPoint);
}

// Shared geometry.

void EpsUiComp::computeSideTaperAngles(AbutmentComp* abutment)
{
    // A curved profile measures each side from its own sampled radius, the others share half the
    // transition diameter. If sampling the curved model fails, the previous angles are kept.
    if (isCurved() && abutment)
    {
        double radii[4], heights[4];
        if (sampleSides(getBaseSurfaceModel(), radii, heights))
        {
            for (int i = 0; i < 4; ++i)
            {
                // A sampled radius of zero cannot serve as a base, so the common transition radius
                // stands in.
                const double base = radii[i] > kTiny ? radii[i] : m_transitionDiameter / 2.0;
                m_sideTaperAngles[i] = limitedSideTaper(m_sideWidths[i], m_sideHeights[i], base);
            }
            m_taperAngle = taperFromStartDiameter(m_startDiameter);
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
            m_sideTaperAngles[i] =
                limitedSideTaper(m_sideWidths[i], m_sideHeights[i], m_transitionDiameter / 2.0);
        m_taperAngle = taperFromStartDiameter(m_startDiameter);
    }
    m_dirty = true;
}

// Turns a taper into the start diameter, then recomputes the angle from the clamped diameter so
// the two agree. With transition 6, height 2 and taper 45 the diameter is 10; if the range stops
// at 8, the taper drops to atan(0.5), about 26.6 degrees.
void EpsUiComp::taperToStartDiameter(double taper)
{
    double diameter = m_startDiameter;
    if (m_startHeight > kTiny)
        diameter = std::tan(radians(std::max(0.0, taper))) * 2.0 * m_startHeight + m_transitionDiameter;
    diameter = clampDiameter(diameter);
    m_startDiameter = diameter;
    if (m_startHeight > kTiny)
        m_taperAngle = degrees(std::atan((diameter - m_transitionDiameter) * 0.5 / m_startHeight));
    else
        m_taperAngle = std::max(0.0, taper);
    m_dirty = true;
}

// Taper and diameter are both input and output. In mode 0 the taper drives the diameter, in mode 1
// the diameter drives the taper, and other modes leave both alone.
void EpsUiComp::convertSide(double& taper, double& diameter, double baseDiameter, double height, int mode)
{
    if (mode == 0)
    {
        taper = std::max(0.0, taper);
        if (height > kTiny)
            diameter = std::tan(radians(taper)) * 2.0 * height + baseDiameter;
        diameter = clampDiameter(diameter);
        // The angle is taken again from the clamped diameter, otherwise it would describe a
        // diameter outside the panel range.
        if (height > kTiny)
            taper = degrees(std::atan((diameter - baseDiameter) * 0.5 / height));
    }
    else if (mode == 1)
    {
        // Here the diameter is raised to the base but not cut at the top; just the resulting angle
        // is capped.
        diameter = std::max(diameter, baseDiameter);
        taper = height > kTiny
                    ? std::min(maxTaper(), degrees(std::atan((diameter - baseDiameter) * 0.5 / height)))
                    : 0.0;
    }
    m_dirty = true;
}

// Returns the radius the profile must clear at height z, from a two-step outline: R0 at the
// bottom, R1 at H1 and R2 at H2. A small allowance of 0.005 is added to every result except the
// early 0, which means there is no outline.
double EpsUiComp::getKeepOutRadius(double z)
{
    const double R0 = m_interface.interfaceDia / 2.0;
    double H1 = m_interface.koHeight;
    double R1 = m_interface.koDia / 2.0;
    const double R2 = m_interface.koDia2nd / 2.0;
    const double H2 = m_interface.koHeight2nd;
    // When both steps have the same radius the second adds nothing, so the outline ends at H1
    // instead of H2.
    const double top = std::fabs(R1 - R2) >= kTiny ? H2 : H1;
    if (top < kTiny)
        return 0.0;
    // Above the outline the wider of the two steps counts, along with its height. If that step
    // lies below and inside the lead-in, the lead-in radius takes its place.
    if (z > top)
    {
        if (R1 < R2)
        {
            R1 = R2;
            H1 = H2;
        }
        if (H1 < m_interface.leadinHeight && R1 < m_interface.leadinDia / 2.0)
            return m_interface.leadinDia / 2.0 + 0.005;
    }
    else if (z <= H1)
    {
        // Widens linearly from R0 at z = 0 to R1 at H1: with R0 2, R1 3, H1 2 and z 1 the radius
        // is 2.5, returned as 2.505. A first step narrower than R0 keeps R1 over its whole height.
        if (R1 >= R0 && H1 > 0.0)
            R1 = std::fabs(R0 - R1) / H1 * z + R0;
    }
    else
    {
        // Between the steps the radius runs linearly: R1 3 at H1 2 and R2 4 at H2 4 give 3.5 at z
        // = 3. The span test guards the division when both steps sit at the same height.
        const double span = std::fabs(H2 - H1);
        const double slope = span > kTiny ? std::fabs(R1 - R2) / span : 0.0;
        // A narrowing outline follows the slope down to R2 only if the first step lies below the
        // lead-in height; otherwise the wider R1 is kept up to H2.
        if (R1 > R2 && H1 < m_interface.leadinHeight)
            R1 = (H2 - H1 - (z - H1)) * slope + R2;
        else if (R1 < R2)
            R1 += (z - H1) * slope;
    }
    return R1 + 0.005;
}

// The four margin points (facial, left, lingual, right) in the part's path-of-insertion frame.
bool EpsUiComp::marginPointsInPoiFrame(Point3 (&points)[4])
{
    Margin* margin = getMarginModel();
    if (!margin)
        return false;
    // Transform parameters come from the same owner as the margin and record, root surface first,
    // then abutment. With neither, the frame is built from zero centres and angles of 90 degrees.
    const TransformParameters* t = nullptr;
    if (ToothRootSurfaceComp* root = rootSurface())
        t = root->getTransformParameters();
    else if (AbutmentComp* abutment = getAbutment())
        t = abutment->getTransformParameters();
    Transformer poi;
    if (t)
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    else
        makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);
    const Point3 raw[4] = {margin->getFacialPoint(), margin->getLeftmostPoint(), margin->getLingualPoint(),
                           margin->getRightmostPoint()};
    for (int k = 0; k < 4; ++k)
        points[k] = transformPoint(poi.m, raw[k]);
    return true;
}

// Finds the lowest and highest margin point and the nearest and farthest from the axis among the
// selected sides. Returns 0 if at least one side was measured, else 1, with the outputs still at
// their million-sized start values. As a side effect it sets the reference sides for the panel.
int EpsUiComp::measureMargin(double& minHeight, double& maxHeight, double& minDistance, double& maxDistance)
{
    minHeight = 1000000.0;
    maxHeight = -1000000.0;
    minDistance = 1000000.0;
    maxDistance = -1000000.0;
    Point3 points[4];
    if (!marginPointsInPoiFrame(points))
        return 1;
    // Point order facial, left, lingual, right.
    const int sideOfPoint[4] = {0, 2, 1, 3};
    int widthPoint = -1, heightPoint = -1;
    bool measured = false;
    for (int k = 0; k < 4; ++k)
    {
        if (!isSelected(sideOfPoint[k]))
            continue;
        measured = true;
        // Height is the distance along y without its sign, and the radius is taken in the x-z
        // plane: a point at (3, -2, 4) has height 2 and distance 5.
        const double height = std::fabs(points[k].y);
        const double distance = std::hypot(points[k].x, points[k].z);
        // The strict comparison keeps the first point in margin order when two are equally low.
        if (height < minHeight)
        {
            minHeight = height;
            heightPoint = k;
        }
        maxHeight = std::max(maxHeight, height);
        if (distance < minDistance)
        {
            minDistance = distance;
            widthPoint = k;
        }
        maxDistance = std::max(maxDistance, distance);
    }
    setReferenceSides(widthPoint, heightPoint);
    return measured ? 0 : 1;
}

// Only ever reduces values, and does so for all four sides, selected or not. Unlike measureMargin
// it measures in the frame toModel maps to, not in the path-of-insertion frame. Without a margin
// or model nothing changes.
void EpsUiComp::clampToMargin(bool widths, bool heights)
{
    Margin* margin = getMarginModel();
    BaseSurface* model = getBaseSurfaceModel();
    if (!margin || !model)
        return;
    const XForm toModel(XForm(!model->getTransform()), margin->getTransform());
    const Point3 raw[4] = {margin->getFacialPoint(), margin->getLeftmostPoint(), margin->getLingualPoint(),
                           margin->getRightmostPoint()};
    const int sideOfPoint[4] = {0, 2, 1, 3};
    for (int k = 0; k < 4; ++k)
    {
        const Point3 p = toModel.transformPoint(raw[k]);
        const int side = sideOfPoint[k];
        if (heights)
            m_sideHeights[side] = std::min(m_sideHeights[side], std::fabs(p.y));
        if (widths)
            m_sideWidths[side] = std::min(m_sideWidths[side], std::hypot(p.x, p.z));
    }
    // The combined values are rebuilt as means after the clamp, so callers wanting another rule,
    // such as setStartDiameter, must set theirs afterwards.
    if (heights)
        m_startHeight = average(m_sideHeights);
    if (widths)
        m_startDiameter = sum(m_sideWidths) / 2.0;
    m_dirty = true;
}

// Returns the smallest radius of the selected sides and remembers that side in m_radiusSide for
// getSideFilletRadius. With no side selected it returns 1000000 and the side is -1.
double EpsUiComp::getSelectedFilletRadius()
{
    double best = 1000000.0;
    m_radiusSide = -1;
    for (int i = 0; i < 4; ++i)
        if (isSelected(i) && std::fabs(m_sideFilletRadii[i]) < best)
        {
            best = std::fabs(m_sideFilletRadii[i]);
            m_radiusSide = i;
        }
    m_dirty = true;
    return best;
}

// Gives up the start section: widths fall back to the transition radius, while heights and fillets
// go to zero. setStartHeight calls it once every side is practically flat.
void EpsUiComp::collapseToTransition()
{
    AbutmentComp* abutment = getAbutment();
    if (!abutment)
        return;
    // Stays true unless a curved model cannot be sampled. In that case sizes are left as they are,
    // since heights must not be zeroed without matching widths.
    bool zeroed = true;
    if (isCurved())
    {
        double radii[4], heights[4];
        zeroed = sampleSides(getBaseSurfaceModel(), radii, heights);
        if (zeroed)
        {
            m_startDiameter = m_transitionDiameter;
            for (int i = 0; i < 4; ++i)
                m_sideWidths[i] = radii[i];
        }
    }
    else
    {
        m_startDiameter = m_transitionDiameter;
        for (double& width : m_sideWidths)
            width = m_transitionDiameter / 2.0;
    }
    if (zeroed)
    {
        m_startHeight = 0.0;
        m_filletRadius = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            m_sideHeights[i] = 0.0;
            m_sideFilletRadii[i] = 0.0;
        }
    }
    if (m_panel.style != 2)
        computeSideTaperAngles(abutment);
    // The record is written before the abutment is told to update, so the update can work from the
    // collapsed sizes.
    if (AbutmentParameters* p = getAbutmentParameters())
        storeToParameters(*p);
    abutment->updateFromParameters();
    m_dirty = true;
}

// Tests the state that setSnapToKeepOut produces: lead-in height plus transition height reaches
// the second keep-out height, and the diameter exceeds the second keep-out diameter by just the
// clearance.
bool EpsUiComp::isSnappedToKeepOut()
{
    const double H = m_leadIn.getTotalHeight();
    return std::fabs(H + m_transitionHeight - m_interface.koHeight2nd) < kTiny &&
           std::fabs(m_transitionDiameter - m_keepOutClearance - m_interface.koDia2nd) < kTiny;
}

// Styles.

void EpsUiComp::applyInterfaceStyle(AbutmentComp* abutment)
{
    if (!abutment)
        return;
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    BaseSurface* model = getBaseSurfaceModel();
    m_controlAngle = interface.interfaceAngle;
    m_startHeight = interface.epsStartHeight;
    // The interface's lead-in data is used only where the model has not already supplied a radius
    // or height; the height then spans both lead-in steps.
    if (m_leadInRadius < kTiny)
        m_leadInRadius = interface.leadinDia2nd / 2.0;
    if (m_leadInHeight < kTiny)
        m_leadInHeight = interface.leadinHeight2nd + interface.leadinHeight;
    if (m_convertLeadIn)
        overrideLeadIn(model, interface.leadinDia / 2.0, interface.leadinHeight);
    const double clearance = kLeadInClearance;
    const double modelInterfaceRadius = model ? model->leadIn.interfaceRadius : m_leadIn.interfaceRadius;
    if (m_leadInHeight > clearance)
    {
        const double reach = clearance + modelInterfaceRadius;
        // Slope from the interface radius plus clearance out to the lead-in radius over the
        // lead-in height. With lead-in radius 2.55, interface radius 2 and height 0.5, the rise is
        // 0.5 and the angle 45 degrees.
        m_controlAngle = degrees(std::atan2(m_leadInRadius - reach, m_leadInHeight));
        m_taperAngle = m_controlAngle;
        if (m_convertLeadIn)
        {
            m_leadInRadius = reach;
            // Must precede the override below. The start section takes over the height of the
            // converted lead-in, and overrideLeadIn then reads a new m_leadInHeight back from the
            // model.
            m_startHeight = std::max(m_startHeight, m_leadInHeight);
            overrideLeadIn(model, reach, 0.0);
        }
    }
    else
    {
        m_taperAngle = m_controlAngle;
    }
    // Evaluated after the conversion because it adds up the final lead-in, transition and start
    // heights. The start diameter is then kept from falling inside the keep-out outline.
    const double k = 2.0 * getKeepOutRadius(m_transitionHeight + m_startHeight + m_leadInHeight);
    if (isCurved())
    {
        m_startDiameter = std::max(m_startDiameter, k);
        double radii[4], heights[4];
        const bool sampled = sampleSides(model, radii, heights);
        for (int i = 0; i < 4; ++i)
        {
            m_sideHeights[i] = m_startHeight;
            // A curved profile starts on the sampled radii, and the common start radius is used
            // when sampling fails.
            m_sideWidths[i] = sampled ? radii[i] : m_startDiameter / 2.0;
        }
    }
    else
    {
        m_startDiameter = std::max(m_transitionDiameter, k);
        m_axialAngle = 0.0;
        m_orientAngle = 0.0;
        m_transitionCurveRadius = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            m_sideHeights[i] = m_startHeight;
            m_sideWidths[i] = m_startDiameter / 2.0;
        }
        m_controlAngle = interface.interfaceAngle;
    }
    m_filletRadius = m_minFilletRadius;
    for (double& radius : m_sideFilletRadii)
        radius = m_minFilletRadius;
    // Recomputes the side angles from the sizes just set, and usually the combined taper too,
    // which replaces the one assigned further up.
    computeSideTaperAngles(abutment);
    if (AbutmentParameters* p = getAbutmentParameters())
        storeToParameters(*p);
    abutment->updateFromParameters();
    m_dirty = true;
}

// Derives the taper from the lead-in slope and lets widths follow from it. The record is stored,
// but the abutment is not told to update here, unlike in the other two styles.
void EpsUiComp::applyTaperStyle(AbutmentComp* abutment)
{
    BaseSurface* model = getBaseSurfaceModel();
    const double r2 = m_leadIn.leadInRadius2;
    const double H = m_leadIn.getTotalHeight();
    const double clearance = kLeadInClearance;
    const double modelInterfaceRadius = model ? model->leadIn.interfaceRadius : m_leadIn.interfaceRadius;
    if (H > clearance)
        m_controlAngle = degrees(std::atan2(r2 - modelInterfaceRadius, H));
    m_taperAngle = m_controlAngle;
    double radii[4], heights[4];
    if (isCurved() && abutment && sampleSides(model, radii, heights))
    {
        for (int i = 0; i < 4; ++i)
        {
            const double base = radii[i] > kTiny ? radii[i] : m_transitionDiameter / 2.0;
            // Width is clamped first and the angle derived from the result, so a side stopped by
            // the width range shows the taper it really has.
            m_sideWidths[i] = clampWidth(widthFromTaper(m_taperAngle, m_sideHeights[i], base));
            m_sideTaperAngles[i] = taperFromWidth(m_sideWidths[i], m_sideHeights[i], base);
        }
    }
    else
    {
        // Reached by a curved profile when no samples or no abutment are available. It keeps its
        // curve settings and is computed from the common transition diameter.
        if (isCurved())
        {
            convertSide(m_taperAngle, m_startDiameter, m_transitionDiameter, m_startHeight, 0);
        }
        else
        {
            m_axialAngle = 0.0;
            m_orientAngle = 0.0;
            m_transitionCurveRadius = 0.0;
            // The straight case resets the axial, orientation and curve values and treats a
            // negative control angle as 0, then repeats the clamp and back-computation of the
            // curved one.
            m_taperAngle = std::max(0.0, m_controlAngle);
            if (m_startHeight > kTiny)
                m_startDiameter =
                    std::tan(radians(m_taperAngle)) * 2.0 * m_startHeight + m_transitionDiameter;
            m_startDiameter = clampDiameter(m_startDiameter);
            m_taperAngle = taperFromStartDiameter(m_startDiameter);
        }
        for (int i = 0; i < 4; ++i)
        {
            m_sideWidths[i] = m_startDiameter / 2.0;
            m_sideHeights[i] = m_startHeight;
            m_sideFilletRadii[i] = m_filletRadius;
            m_sideTaperAngles[i] = m_taperAngle;
        }
    }
    if (AbutmentParameters* p = getAbutmentParameters())
        storeToParameters(*p);
    m_dirty = true;
}

void EpsUiComp::applyNoEpsStyle(AbutmentComp* abutment)
{
    BaseSurface* model = getBaseSurfaceModel();
    // Without an abutment the interface data copied by an earlier load is used, so this style can
    // still be applied.
    const InterfaceParameters interface = abutment ? abutment->getInterfaceParameters() : m_interface;
    if (m_leadInRadius < kTiny)
        m_leadInRadius = interface.leadinDia / 2.0;
    if (m_leadInHeight < kTiny)
        m_leadInHeight = interface.leadinHeight;
    if (m_convertLeadIn)
        overrideLeadIn(model, interface.leadinDia / 2.0, interface.leadinHeight);
    // With no start section the start diameter equals the transition diameter, which brings the
    // combined taper to 0.
    m_startDiameter = m_transitionDiameter;
    if (isCurved())
    {
        double radii[4], heights[4];
        const bool sampled = sampleSides(model, radii, heights);
        for (int i = 0; i < 4; ++i)
        {
            m_sideWidths[i] = sampled ? radii[i] : m_startDiameter / 2.0;
            m_sideHeights[i] = 0.0;
        }
    }
    else
    {
        m_axialAngle = 0.0;
        m_orientAngle = 0.0;
        m_transitionCurveRadius = 0.0;
        m_startHeight = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            m_sideWidths[i] = m_transitionDiameter / 2.0;
            m_sideHeights[i] = 0.0;
        }
    }
    m_filletRadius = 0.0;
    for (double& radius : m_sideFilletRadii)
        radius = 0.0;
    computeSideTaperAngles(abutment);
    if (AbutmentParameters* p = getAbutmentParameters())
        storeToParameters(*p);
    if (abutment)
        abutment->updateFromParameters();
    m_dirty = true;
}

// Load and refresh.

bool EpsUiComp::isStartOnLeadIn() const
{
    return std::fabs(m_startHeight - m_leadInHeight) <= 1e-6 &&
           std::fabs(m_startDiameter / 2.0 - m_leadInRadius) <= 1e-6;
}

// Loads without choosing a style, which is left to dbselect. The model's lead-in takes priority,
// and the one built from the interface data is the fallback.
void EpsUiComp::initFromAbutment(AbutmentComp* abutment)
{
    if (!abutment)
        return;
    m_interface = abutment->getInterfaceParameters();
    m_leadIn = LeadIn(m_interface);
    if (BaseSurface* model = getBaseSurfaceModel())
        readLeadInBack(model);
    else
    {
        m_leadInRadius = m_leadIn.leadInRadius2;
        m_leadInHeight = m_leadIn.getTotalHeight();
    }
    if (AbutmentParameters* p = getAbutmentParameters())
        loadFromParameters(*p);
    // Needs the combined values just loaded. The snap test after it depends on the loaded
    // transition diameter and height.
    fillUnsetSides();
    m_panel.snappedToKeepOut = isSnappedToKeepOut();
    m_dirty = true;
    refresh();
}

void EpsUiComp::dbselect(KTV::Command&)
{
    // A missing entry is tolerated and leaves m_zeroValue at its present setting.
    try
    {
        m_zeroValue = Config::getDouble("Constants", "UiZeroValue");
    }
    catch (const ConfigItemNotFound&)
    {
    }
    AbutmentComp* abutment = getAbutment();
    // A null-type abutment is handled like a missing one: refresh still runs, but style and
    // settings are not touched.
    if (!abutment || abutment->isA(TypeIds::NullAbutmentComp))
    {
        m_dirty = true;
        refresh();
        return;
    }
    DetermineMaterial material(abutment->getCaseItemId(), abutment->getNumber());
    const bool zirconia = material.isZirconia();
    const bool nonZirconia = material.isNonZirconia();
    // Materials not recognised as zirconia use the titanium setting. This lookup and the fillet
    // ones below are not caught here, so a missing item ends the load.
    m_convertLeadIn =
        Config::getBool("Model", zirconia ? "Zirconia.ConvertLeadIn" : "Titanium.ConvertLeadIn");
    m_interface = abutment->getInterfaceParameters();
    m_leadIn = LeadIn(m_interface);
    if (!zirconia)
        m_minFilletRadius = Config::getDouble("Model", "EpsMinFilletTitaniumRad");
    else
        m_minFilletRadius = Config::getDouble("Model", "EpsMinFilletZirconiaRad");
    // An unrecognised material gets 0.55 in place of the titanium value read just above.
    if (!zirconia && !nonZirconia)
        m_minFilletRadius = 0.55;

    int style = 3;
    if (AbutmentParameters* p = getAbutmentParameters())
    {
        BaseSurface* model = getBaseSurfaceModel();
        style = decideStyle(*abutment, *p, model);
    }
    // Follows decideStyle, which loads and may correct the transition diameter that the test
    // compares.
    m_panel.snappedToKeepOut = isSnappedToKeepOut();
    setPanel(m_panel, m_panel.style, static_cast<std::int32_t>(style));
    setPanel(m_panel, m_panel.enabled, style != 0);
    fillUnsetSides();
    m_dirty = true;
    refresh();
}

// Loads the record and classifies its shape. On the way it may apply a style, correct undersized
// values and override the model's lead-in, so it is not a pure query.
int EpsUiComp::decideStyle(AbutmentComp& abutment, AbutmentParameters& p, BaseSurface* model)
{
    loadFromParameters(p);
    int style = 3;
    // Looks at the record rather than the members, because loading may already have filled a zero
    // start diameter from the side widths.
    if (p.getEmergStartDiameter() < kTiny && p.getEmergTransitDiameter() < kTiny)
    {
        applyNoEpsStyle(&abutment);
        style = 0;
    }
    const bool uniform = isUniform();
    p.setEpsAuxFlag(uniform);
    setPanel(m_panel, m_panel.allSides, uniform);
    readLeadInBack(model);
    auto near = [](double a, double b) { return std::fabs(a - b) <= kTiny; };
    const bool interfaceHeight =
        near(m_startHeight, m_interface.epsStartHeight) || near(m_startHeight, m_interface.leadinHeight);
    const bool minimumFillet = near(m_filletRadius, m_minFilletRadius);
    // Zero diameters and control angle combined with an interface height and the minimum fillet
    // mean a record without a shape of its own, which receives the interface style.
    if (uniform && std::fabs(m_controlAngle) < kTiny && m_startDiameter < kTiny &&
        m_transitionDiameter < kTiny && interfaceHeight && minimumFillet)
    {
        applyInterfaceStyle(&abutment);
        return 1;
    }
    // Must come after the test above, since it replaces the zero diameters that test looks for.
    ensureMinimumSizes(p);
    m_startDiameter = std::max(m_startDiameter, m_transitionDiameter);
    m_taperAngle = taperFromStartDiameter(m_startDiameter);
    if (near(m_startHeight, 0.0))
        return 0;
    if (uniform && interfaceHeight && minimumFillet)
    {
        if (m_convertLeadIn)
        {
            const double clearance = kLeadInClearance;
            const double X = (model ? model->leadIn.interfaceRadius : m_leadIn.interfaceRadius) + clearance;
            // With lead-in conversion the transition may still sit on the unconverted lead-in or
            // already on the interface radius plus clearance. Both count as style 1, and the inner
            // block moves the transition to the latter when the lead-in is not there yet.
            if (near(2.0 * m_leadInRadius, m_transitionDiameter) || near(2.0 * X, m_transitionDiameter))
            {
                if (std::fabs(m_leadInRadius - X) > kTiny)
                {
                    overrideLeadIn(model, m_leadInRadius, 0.0);
                    m_transitionDiameter = 2.0 * X;
                    m_startDiameter = std::max(m_startDiameter, m_transitionDiameter);
                    m_taperAngle = taperFromStartDiameter(m_startDiameter);
                    p.setEmergTransitDiameter(m_transitionDiameter);
                }
                style = 1;
            }
        }
        else if (near(2.0 * m_leadInRadius, m_transitionDiameter))
        {
            style = 1;
        }
        return style;
    }
    // Style 2 asks for equal sides, a control angle above zero in size and a taper matching it
    // within 0.00001 degrees. Anything else is style 3, with individually set sides.
    style = uniform && std::fabs(m_controlAngle) > kTiny && std::fabs(m_controlAngle - m_taperAngle) <= 1e-5
                ? 2
                : 3;
    p.setEpsAuxFlag(uniform);
    setPanel(m_panel, m_panel.allSides, uniform);
    if (m_convertLeadIn)
        overrideLeadIn(model, m_leadInRadius, 0.0);
    return style;
}

void EpsUiComp::refresh()
{
    auto* part = dynamic_cast<ToothPartComp*>(getParent());
    auto* unit = part ? dynamic_cast<ToothUnitComp*>(part->getParent()) : nullptr;
    // Without a tooth unit above it the component stays dirty, so a later call can still do the
    // work.
    if (!m_dirty || !unit)
        return;
    double radii[4], heights[4];
    if (sampleSides(getBaseSurfaceModel(), radii, heights))
        for (int i = 0; i < 4; ++i)
        {
            m_sideTransitionRadii[i] = radii[i];
            // The model's height includes the lead-in, which is taken off because transition
            // heights here count from the top of the lead-in.
            m_sideTransitionHeights[i] = heights[i] - m_leadInHeight;
        }
    double minHeight, maxHeight, minDistance, maxDistance;
    if (measureMargin(minHeight, maxHeight, minDistance, maxDistance) == 0)
    {
        // Widths may reach twice the farthest margin distance unless the configuration gives
        // another factor.
        double factor = 2.0;
        try
        {
            factor = Config::getDouble("Constants", "EpsMaxWidthFactor");
        }
        catch (const ConfigItemNotFound&)
        {
        }
        double maxWidth = factor * maxDistance;
        // Steepest taper that still ends at the greatest width: factor 2 and distance 4 give a
        // width of 8, and with transition diameter 6 and height 5 the limit is atan(5 / 5), 45
        // degrees. With no height the limit is a fixed 75.
        const double taperLimit =
            m_startHeight > kTiny
                ? degrees(std::atan((maxWidth - m_transitionDiameter / 2.0) / m_startHeight))
                : 75.0;
        // Height and fillet limits are shares of the lowest selected margin height: 3 allows a
        // height up to 2.4 and a fillet up to 1.8. The lower height bound is cut to the same 2.4
        // so the range cannot invert.
        const double upperHeight = 0.8 * minHeight;
        const double upperFillet = 0.6 * minHeight;
        const double lowerHeight = std::min(0.8 * minHeight, minimumStartHeight());
        // Called for its side effect of choosing m_radiusSide; the returned radius is not needed.
        getSelectedFilletRadius();
        if (m_transitionDiameter < 2.0 * m_leadInRadius)
            m_transitionDiameter = 2.0 * m_leadInRadius;
        double minWidth;
        AbutmentComp* abutment = getAbutment();
        if (abutment && abutment->curvedInterface())
        {
            // On a curved interface the keep-out is checked at the mean height of the selected
            // sides: transition height 0.5 with sides of 1 and 2 gives (1.5 + 2.5) / 2 = 2. The
            // transition radius is not a lower bound here, unlike in the other branch.
            double height = m_transitionHeight + m_startHeight;
            if (!m_panel.allSides)
            {
                double total = 0.0;
                int count = 0;
                for (int i = 0; i < 4; ++i)
                    if (isSelected(i))
                    {
                        total += m_transitionHeight + m_sideHeights[i];
                        ++count;
                    }
                if (count > 0)
                    height = total / count;
            }
            minWidth = getKeepOutRadius(m_leadInHeight + height);
        }
        else
        {
            minWidth = std::max(m_transitionDiameter / 2.0,
                                getKeepOutRadius(m_transitionHeight + m_startHeight + m_leadInHeight));
        }
        // Keeps the width range open when the keep-out radius exceeds the margin-based limit: a
        // minimum of 5 against a maximum of 4 raises the maximum to 10.
        if (minWidth > maxWidth)
            maxWidth = 2.0 * minWidth;
        // The index order is fixed by the readers: maxTaper uses range 0, and clampWidth and
        // clampDiameter use range 1 as a radius.
        const EpsUiParameters::Range ranges[4] = {{0.0, taperLimit},
                                                  {minWidth, maxWidth},
                                                  {lowerHeight, upperHeight},
                                                  {m_leadInRadius, maxDistance}};
        for (int r = 0; r < 4; ++r)
        {
            setPanel(m_panel, m_panel.ranges[r].min, ranges[r].min);
            setPanel(m_panel, m_panel.ranges[r].max, ranges[r].max);
        }
        // Ranges 4 and 5 receive only an upper bound; their minimum keeps its value.
        setPanel(m_panel, m_panel.ranges[4].max, upperFillet);
        setPanel(m_panel, m_panel.ranges[5].max, 45.0);
    }
    // Cleared this late because getSelectedFilletRadius sets the flag again. The geometry is
    // updated even if no margin could be measured, in which case the ranges keep their former
    // values.
    m_dirty = false;
    updateGeometry();
}

// Panel edits.

int EpsUiComp::deltaSide(bool heights) const
{
    // After a pick in 3D the single selected side is the reference. If there is no single one, the
    // width side is used, even for heights.
    if (m_panel.pickedIn3D)
    {
        const int single = m_panel.selectedSide();
        return single >= 0 ? single : m_widthSide;
    }
    return heights ? m_heightSide : m_widthSide;
}

// An entered value applies to the reference side, and the difference is added to the others being
// edited: with a reference of 3, entering 3.5 moves a side at 4 to 4.5. With no reference side the
// value itself is the difference.
double EpsUiComp::getWidthDelta(double value)
{
    const int side = deltaSide(false);
    return value - (side >= 0 && side < 4 ? m_sideWidths[side] : 0.0);
}

double EpsUiComp::getHeightDelta(double value)
{
    const int side = deltaSide(true);
    return value - (side >= 0 && side < 4 ? m_sideHeights[side] : 0.0);
}

// Always measures from the width side, also after a pick in 3D.
double EpsUiComp::getTaperDelta(double value)
{
    return value - (m_widthSide >= 0 && m_widthSide < 4 ? m_sideTaperAngles[m_widthSide] : 0.0);
}

// Uses the same 45 degree limit that refresh writes to range 5. The record is touched only when
// the member exceeded it.
void EpsUiComp::limitAxialAngle(AbutmentParameters& p)
{
    if (m_axialAngle > 45.0)
    {
        m_axialAngle = 45.0;
        p.setEmergAxialAngle(45.0);
    }
}

// Here x is a radius, the new width of the reference side, and so it is doubled wherever a
// diameter is stored.
int EpsUiComp::setStartDiameter(AbutmentParameters& p, double x)
{
    const double d = getWidthDelta(x);
    if (m_panel.allSides)
    {
        for (double& width : m_sideWidths)
            width += d;
        clampToMargin(true, false);
        for (int i = 0; i < 4; ++i)
            (p.*kWidthSetters[i])(m_sideWidths[i]);
        // Replaces the mean diameter that clampToMargin has just set. A straight profile takes the
        // narrowest side as its diameter, a curved one the entered radius.
        m_startDiameter = isCurved() ? 2.0 * x : 2.0 * smallest(m_sideWidths);
        computeSideTaperAngles(getAbutment());
    }
    else
    {
        for (int i = 0; i < 4; ++i)
        {
            if (!isSelected(i))
                continue;
            m_sideWidths[i] += d;
            m_sideTaperAngles[i] = limitedSideTaper(m_sideWidths[i], m_sideHeights[i], baseRadius(i));
            (p.*kWidthSetters[i])(m_sideWidths[i]);
        }
        m_startDiameter = 2.0 * smallest(m_sideWidths);
        m_taperAngle = taperFromStartDiameter(m_startDiameter);
    }
    p.setEmergStartDiameter(2.0 * x);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setStartHeight(AbutmentParameters& p, double x)
{
    // Raised to the minimum before the difference is formed, so sides move by the height really
    // applied and not by the one typed in.
    x = std::max(x, minimumStartHeight());
    const double d = getHeightDelta(x);
    m_startHeight = x;
    if (m_panel.allSides)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_sideHeights[i] += d;
            // Keeps the side's taper and lets the width follow the new height, within the width
            // range. Height must therefore be changed first.
            m_sideWidths[i] =
                clampWidth(widthFromTaper(m_sideTaperAngles[i], m_sideHeights[i], baseRadius(i)));
        }
        clampToMargin(true, true);
        for (int i = 0; i < 4; ++i)
        {
            (p.*kWidthSetters[i])(m_sideWidths[i]);
            (p.*kHeightSetters[i])(m_sideHeights[i]);
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
        {
            if (!isSelected(i))
                continue;
            m_sideHeights[i] += d;
            m_sideWidths[i] =
                clampWidth(widthFromTaper(m_sideTaperAngles[i], m_sideHeights[i], baseRadius(i)));
            (p.*kHeightSetters[i])(m_sideHeights[i]);
            (p.*kWidthSetters[i])(m_sideWidths[i]);
        }
        // Uses the new m_startHeight set above, so the combined taper matches the narrowest side
        // at the entered height.
        m_startDiameter = 2.0 * smallest(m_sideWidths);
        m_taperAngle = taperFromStartDiameter(m_startDiameter);
    }
    p.setEmergStartDiameter(m_startDiameter);
    p.setEmergStartHeight(m_startHeight);
    limitAxialAngle(p);
    m_dirty = true;
    // Done after the record has been written, because collapseToTransition stores its own zeroed
    // values and they must be the last to arrive.
    bool allFlat = true;
    for (double height : m_sideHeights)
        allFlat = allFlat && std::fabs(height) < m_zeroValue;
    if (allFlat)
        collapseToTransition();
    return 0;
}

// Sets the radius directly instead of shifting sides by a difference. When only some sides change,
// the combined radius is the mean: 0.5, 0.5, 1, 1 gives 0.75.
int EpsUiComp::setFilletRadius(AbutmentParameters& p, double x)
{
    if (m_panel.allSides)
    {
        m_filletRadius = x;
        for (int i = 0; i < 4; ++i)
        {
            m_sideFilletRadii[i] = x;
            (p.*kRadiusSetters[i])(x);
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
            if (isSelected(i))
            {
                m_sideFilletRadii[i] = x;
                (p.*kRadiusSetters[i])(x);
            }
        m_filletRadius = average(m_sideFilletRadii);
    }
    p.setEmergFilletRadius(m_filletRadius);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setTaperAngle(AbutmentParameters& p, double x)
{
    const double d = getTaperDelta(x);
    if (m_panel.allSides)
    {
        m_taperAngle = x;
        for (double& taper : m_sideTaperAngles)
            taper += d;
        // Sets the start diameter from the entered taper and may lower m_taperAngle if the
        // diameter hits the range.
        taperToStartDiameter(x);
        clampToMargin(true, false);
        for (int i = 0; i < 4; ++i)
        {
            const double base = baseRadius(i);
            m_sideWidths[i] = clampWidth(widthFromTaper(m_sideTaperAngles[i], m_sideHeights[i], base));
            // Angle is recomputed after the clamp, so a side held by the width range does not keep
            // a steeper taper than it has. A side without height ends at 0.
            m_sideTaperAngles[i] = taperFromWidth(m_sideWidths[i], m_sideHeights[i], base);
            (p.*kWidthSetters[i])(m_sideWidths[i]);
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
        {
            if (!isSelected(i))
                continue;
            const double base = baseRadius(i);
            m_sideTaperAngles[i] += d;
            m_sideWidths[i] = clampWidth(widthFromTaper(m_sideTaperAngles[i], m_sideHeights[i], base));
            m_sideTaperAngles[i] = taperFromWidth(m_sideWidths[i], m_sideHeights[i], base);
            (p.*kWidthSetters[i])(m_sideWidths[i]);
        }
        m_startDiameter = 2.0 * smallest(m_sideWidths);
        m_taperAngle = taperFromStartDiameter(m_startDiameter);
    }
    p.setEmergStartDiameter(m_startDiameter);
    m_dirty = true;
    return 0;
}

// Switching on copies one side's width and height to the others; fillet radii are not copied.
// Switching off, or on when already on, changes just the flags.
int EpsUiComp::setAdjustAll(AbutmentParameters& p, bool on)
{
    if (on && !m_panel.allSides)
    {
        // The first selected side in the order facial, left, lingual, right.
        const bool flags[4] = {m_panel.facialSelected, m_panel.leftSelected, m_panel.lingualSelected,
                               m_panel.rightSelected};
        const int sides[4] = {0, 2, 1, 3};
        int source = -1;
        for (int k = 0; k < 4 && source < 0; ++k)
            if (flags[k])
                source = sides[k];
        // With no side selected there is nothing to copy from, so it returns -1 before anything is
        // changed.
        if (source < 0)
            return -1;
        const double width = m_sideWidths[source];
        const double height = m_sideHeights[source];
        for (int i = 0; i < 4; ++i)
        {
            m_sideWidths[i] = width;
            m_sideHeights[i] = height;
        }
        // The source keeps its width while the others shrink to their margin points, so sides may
        // still differ afterwards. The combined values are computed after this for that reason.
        limitOtherSidesToMargin(source);
        m_startDiameter = sum(m_sideWidths) / 2.0;
        m_startHeight = average(m_sideHeights);
        p.setEmergStartDiameter(m_startDiameter);
        p.setEmergStartHeight(m_startHeight);
        for (int i = 0; i < 4; ++i)
        {
            (p.*kWidthSetters[i])(m_sideWidths[i]);
            (p.*kHeightSetters[i])(m_sideHeights[i]);
        }
        // Style 2 keeps its present side angles; the other styles derive them from the copied
        // sizes.
        if (m_panel.style != 2)
            computeSideTaperAngles(getAbutment());
    }
    setPanel(m_panel, m_panel.allSides, on);
    p.setEpsAuxFlag(on);
    m_dirty = true;
    return 0;
}

// Limits widths only. Heights copied from the source are left alone, and nothing happens without a
// margin or model.
void EpsUiComp::limitOtherSidesToMargin(int source)
{
    Margin* margin = getMarginModel();
    BaseSurface* model = getBaseSurfaceModel();
    if (!margin || !model)
        return;
    const XForm toModel(XForm(!model->getTransform()), margin->getTransform());
    const Point3 raw[4] = {margin->getFacialPoint(), margin->getLeftmostPoint(), margin->getLingualPoint(),
                           margin->getRightmostPoint()};
    const int sideOfPoint[4] = {0, 2, 1, 3};
    for (int k = 0; k < 4; ++k)
    {
        const int side = sideOfPoint[k];
        if (side == source)
            continue;
        const Point3 q = toModel.transformPoint(raw[k]);
        m_sideWidths[side] = std::min(m_sideWidths[side], std::hypot(q.x, q.z));
    }
}

int EpsUiComp::selectSide(AbutmentParameters& p, bool on, int side, bool mesial, bool from3D)
{
    switch (side)
    {
    case 0:
        setPanel(m_panel, m_panel.facialSelected, on);
        break;
    case 1:
        setPanel(m_panel, m_panel.lingualSelected, on);
        break;
    case 2:
        setPanel(m_panel, m_panel.leftSelected, on);
        // Whether left means mesial or distal depends on the caller's flag, and the right side
        // gets the opposite one, so the two shown flags stay apart.
        setPanel(m_panel, mesial ? m_panel.mesialShown : m_panel.distalShown, on);
        break;
    case 3:
        setPanel(m_panel, m_panel.rightSelected, on);
        setPanel(m_panel, mesial ? m_panel.distalShown : m_panel.mesialShown, on);
        break;
    default:
        break;
    }
    setPanel(m_panel, m_panel.pickedIn3D, from3D);
    // Two or more shown sides end the all-sides mode in both panel and record, since the selection
    // now names particular sides.
    const int shown = int(m_panel.facialSelected) + int(m_panel.lingualSelected) + int(m_panel.mesialShown) +
                      int(m_panel.distalShown);
    if (shown > 1)
    {
        setPanel(m_panel, m_panel.allSides, false);
        p.setEpsAuxFlag(false);
    }
    // A 3D pick on a different side also ends the all-sides mode, even as the sole selection.
    // Picking the same side again leaves the mode as it is.
    if (from3D && on && side != m_panel.side3D)
    {
        setPanel(m_panel, m_panel.side3D, static_cast<std::int32_t>(side));
        setPanel(m_panel, m_panel.allSides, false);
        p.setEpsAuxFlag(false);
    }
    m_dirty = true;
    return 0;
}

// Changes only the transition value. Start diameter and tapers are not recomputed here, but an
// axial angle above 45 is cut back.
int EpsUiComp::setTransitionDiameter(AbutmentParameters& p, double x)
{
    m_transitionDiameter = x;
    p.setEmergTransitDiameter(x);
    limitAxialAngle(p);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setTransitionHeight(AbutmentParameters& p, double x)
{
    m_transitionHeight = x;
    p.setEmergTransitHeight(x);
    limitAxialAngle(p);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setAxialAngle(AbutmentParameters& p, double x)
{
    m_axialAngle = x;
    p.setEmergAxialAngle(x);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setOrientAngle(AbutmentParameters& p, double x)
{
    m_orientAngle = x;
    p.setEmergOrientAngle(x);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setTransitionCurveRadius(AbutmentParameters& p, double x)
{
    m_transitionCurveRadius = x;
    p.setEmergTransCurveRadius(x);
    m_dirty = true;
    return 0;
}

// Returns 0 at once if the state is already right and -1 for a curved interface, in both cases
// before changing anything.
int EpsUiComp::setSnapToKeepOut(AbutmentParameters& p, bool on)
{
    if (on == m_panel.snappedToKeepOut)
        return 0;
    AbutmentComp* abutment = getAbutment();
    if (abutment && abutment->curvedInterface())
        return -1;
    const double r2 = m_leadIn.leadInRadius2;
    const double H = m_leadIn.getTotalHeight();
    const bool fits = m_interface.koDia2nd >= 2.0 * r2;
    if (on)
    {
        // Snapping moves the transition only if the second keep-out step is wider than the first,
        // at least as wide as the lead-in and not below its top. Otherwise the sizes stay as they
        // are.
        if (m_interface.koDia2nd - m_interface.koDia > kTiny && fits && m_interface.koHeight2nd >= H)
        {
            m_transitionDiameter = m_interface.koDia2nd + m_keepOutClearance;
            // Transition height counts from the top of the lead-in: a keep-out height of 1.2 over
            // a lead-in of 0.5 leaves 0.7. Remainders under the tolerance become exactly 0.
            const double height = m_interface.koHeight2nd - H;
            m_transitionHeight = height < kTiny ? 0.0 : height;
        }
    }
    else if (fits && m_interface.koHeight2nd >= H)
    {
        // Releasing the snap puts the transition back on top of the lead-in, with the lead-in's
        // diameter and no height.
        m_transitionDiameter = 2.0 * r2;
        m_transitionHeight = 0.0;
    }
    setPanel(m_panel, m_panel.snappedToKeepOut, on);
    p.setEmergTransitDiameter(m_transitionDiameter);
    p.setEmergTransitHeight(m_transitionHeight);
    m_dirty = true;
    return 0;
}

int EpsUiComp::setOrientSide(int side)
{
    setPanel(m_panel, m_panel.orientationSide, static_cast<std::int32_t>(side));
    m_dirty = true;
    return 0;
}

} // namespace KTV
