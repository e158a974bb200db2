#pragma once
// The emergence-profile settings of one abutment: the values the emergence-profile panel shows, the
// panel record with its ranges, style and side selection, and the panel's edits.

#include "data/inspection/EpsUiParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class BaseSurface;
class Margin;
class ToothRootSurfaceComp;

// Child "EpsUI" of the abutment, created by the abutment factory; not a tooth part. Per-side arrays
// are in the order facial 0, lingual 1, left 2, right 3; lengths in mm, angles in degrees. With a
// Dovren crown (and the root surface in use) it addresses the unit's tooth-root surface instead of
// the abutment. The edits take the record to write, end by setting dirty and answer 0 or -1.
class EpsUiComp : public brandel::ZPRComponent
{
public:
    EpsUiComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~EpsUiComp() override;

    // The tooth number given at construction.
    int getId() const override;
    // Settings, interface and lead-in, then the style decided from the record; dirty, refresh.
    void dbselect(KTV::Command& command) override;
    // Only while dirty: the transition values from the profile and the panel ranges from the margin.
    void refresh() override;
    // True for 9195 only.
    bool isA(int typeId) const override;
    // 9195.
    virtual int typeId() const;

    // Styles of the "eps_style" key: 0 none, 1 interface, 2 taper.
    void applyNoEpsStyle(AbutmentComp* abutment);
    void applyInterfaceStyle(AbutmentComp* abutment);
    void applyTaperStyle(AbutmentComp* abutment);

    // The panel's values of the reference sides; 0 when the side is not 0 to 3.
    double getSideWidth() const;
    double getSideTaperAngle() const;
    double getSideHeight() const;
    double getSideFilletRadius() const;
    // One side's width or start height (side 0 facial, 1 lingual, 2 left, 3 right); 0 for another
    // side.
    double getWidth(int side) const;
    double getHeight(int side) const;
    // The start diameter and the overall taper angle of the current panel style 0 to 3; 0 for
    // another style.
    double getStartDiameter() const;
    double getTaperAngle() const;

    // The panel's start values from the abutment's interface, lead-in and emergence profile.
    void initFromAbutment(AbutmentComp* abutment);
    // The panel's start height and start width (half the start diameter) are the lead-in's total
    // height and radius, within 1e-6.
    bool isStartOnLeadIn() const;
    void loadFromParameters(AbutmentParameters& parameters);
    // Each value through the record's setter (base-surface change flag).
    void storeToParameters(AbutmentParameters& parameters);
    // Only with flag 1: widths and heights from the record, then the side tapers.
    void reloadSides(AbutmentParameters& parameters, int flag);

    void computeSideTaperAngles(AbutmentComp* abutment);
    void taperToStartDiameter(double taper);
    // Mode 0 diameter from taper, mode 1 taper from diameter; taper and diameter in and out.
    void convertSide(double& taper, double& diameter, double baseDiameter, double height, int mode);
    void clampToMargin(bool widths, bool heights);
    // Smallest and largest |y| and horizontal distance of the selected margin side points; 0 when a
    // side was measured, else 1.
    int measureMargin(double& minHeight, double& maxHeight, double& minDistance, double& maxDistance);
    // The smallest radius the profile may have at height above the interface.
    double getKeepOutRadius(double height);
    // The smallest fillet radius of the selected sides; sets the radius side (-1 for none).
    double getSelectedFilletRadius();
    void collapseToTransition();
    bool isSnappedToKeepOut();

    // Context lookups; null without a tooth unit above or its abutment.
    BaseSurface* getBaseSurfaceModel();
    AbutmentParameters* getAbutmentParameters();
    Margin* getMarginModel();
    AbutmentComp* getAbutment();

    // Panel edits of the base surface component's emergence-profile keys.
    int setStartDiameter(AbutmentParameters& parameters, double diameter);
    int setStartHeight(AbutmentParameters& parameters, double height);
    int setFilletRadius(AbutmentParameters& parameters, double radius);
    int setTaperAngle(AbutmentParameters& parameters, double degrees);
    int setAdjustAll(AbutmentParameters& parameters, bool all);
    int selectSide(AbutmentParameters& parameters, bool on, int side, bool mesial, bool from3D);
    int setTransitionDiameter(AbutmentParameters& parameters, double diameter);
    int setTransitionHeight(AbutmentParameters& parameters, double height);
    int setAxialAngle(AbutmentParameters& parameters, double degrees);
    int setOrientAngle(AbutmentParameters& parameters, double degrees);
    int setTransitionCurveRadius(AbutmentParameters& parameters, double radius);
    int setSnapToKeepOut(AbutmentParameters& parameters, bool snap);
    int setOrientSide(int side);
    double getWidthDelta(double value);
    double getHeightDelta(double value);
    double getTaperDelta(double value);

    EpsUiParameters& getPanelParameters() { return m_panel; }
    bool isDirty() const { return m_dirty; }
    // The next refresh recomputes the ranges.
    void markDirty() { m_dirty = true; }

    // The lead-in is turned into the emergence profile (read when the part is set up).
    bool convertLeadIn() const { return m_convertLeadIn; }

private:
    void ensureMinimumSizes(AbutmentParameters& parameters);
    void fillUnsetSides();
    bool isUniform() const;
    // Maps the margin point order facial, left, lingual, right onto the side order.
    void setReferenceSides(int widthPoint, int heightPoint);

    // Shared rules of the panel values (mm, degrees).
    bool isCurved() const;
    // The side is selected, or all sides are on.
    bool isSelected(int side) const;
    double baseRadius(int side) const;
    double maxTaper() const;
    double clampWidth(double width) const;
    double clampDiameter(double diameter) const;
    double widthFromTaper(double taper, double height, double base) const;
    double taperFromWidth(double width, double height, double base) const;
    // From the width, never above the maximum taper; 0 for a side of no height.
    double limitedSideTaper(double width, double height, double base) const;
    double taperFromStartDiameter(double diameter) const;
    double minimumStartHeight() const;
    bool isDovren() const;
    // The unit's tooth-root surface when a Dovren crown addresses it, else null.
    ToothRootSurfaceComp* rootSurface();
    void readLeadInBack(BaseSurface* model);
    void overrideLeadIn(BaseSurface* model, double radius, double height);
    bool marginPointsInPoiFrame(Point3 (&points)[4]);
    // The load's style decision (0 to 3) from the record.
    int decideStyle(AbutmentComp& abutment, AbutmentParameters& parameters, BaseSurface* model);
    // The side whose value a panel delta is taken against.
    int deltaSide(bool heights) const;
    void limitAxialAngle(AbutmentParameters& parameters);
    // The width rule of clampToMargin for every side but source.
    void limitOtherSidesToMargin(int source);

    bool m_dirty = true;
    double m_controlAngle = 0.0;
    double m_startHeight = 0.0;
    double m_startDiameter = 0.0;
    double m_filletRadius = 0.0;
    double m_sideWidths[4] = {};
    double m_sideHeights[4] = {};
    double m_sideFilletRadii[4] = {};
    double m_sideTaperAngles[4] = {};
    double m_taperAngle = 0.0;
    double m_sideTransitionRadii[4] = {};
    double m_sideTransitionHeights[4] = {};
    double m_transitionDiameter = 0.0;
    double m_transitionHeight = 0.0;
    double m_axialAngle = 0.0;
    double m_orientAngle = 0.0;
    // Above 1e-6 the transition is curved.
    double m_transitionCurveRadius = 0.0;
    EpsUiParameters m_panel;
    int m_widthSide = 0;
    int m_heightSide = 0;
    int m_radiusSide = 0;
    InterfaceParameters m_interface;
    LeadIn m_leadIn;
    double m_keepOutClearance = 0.05;
    double m_minFilletRadius = 0.55;
    double m_leadInRadius = 0.0;
    double m_leadInHeight = 0.0;
    bool m_convertLeadIn = false;
    double m_zeroValue = 0.005;
    bool m_useRootSurface = true;
};

} // namespace KTV
