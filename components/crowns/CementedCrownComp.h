#pragma once
// Cement-retained crown component: the crown solid over the abutment with its cement gaps,
// counterbore and milling blank, the angulated screw access channel and the export measures.

#include "components/crowns/SRCrownComp.h"
#include "data/records/InterfaceParameters.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class vtkPolyData;

namespace KTV
{

class AbutmentComp;
class ASA;
class Constraint;
class CementedCrownSolid;
class Crown;
class DetermineMaterial;
class Margin;

// Number 801-832 (800 + tooth). Child of a tooth unit after the unit's crown component (a cemented
// crown is itself a crown). Owns its solid, its own margin model, its counterbore record and two
// screw access models; the abutment and the crown margin belong to others.
class CementedCrownComp : public SRCrownComp
{
public:
    // model may be null (the unit creator attaches the unit crown's statistical model afterwards).
    CementedCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                      Crown* model = nullptr);
    // Deletes the own margin, the solid, the counterbore record and both screw access models.
    ~CementedCrownComp() override;
    // 800 + tooth.
    int getId() const override;
    // The export command; anything else as the screw-retained crown.
    void handleEvent(Command& command) override;
    // The unit crown's model updated, then the solid's surface; empty poly data without a solid.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The "cementedcrown." keys.
    void setParameter(UpdateExpressionCmd& command) override;
    // 801..832, else throws "CementedCrownComp::setNumber cemented crown number not in range
    // [801-832]." and keeps the number.
    void setNumber(int number) override;
    int getTypeId() const override;
    void afterSolve() override;
    void updateExportTransforms() override;
    // Stores the part type (no switch of the solid resolution).
    void setMode(int mode) override;
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    void dbselectParameters(Command& command) override;
    void addDesignConstraints() override;
    // Only the crown-to-cemented-crown conversion.
    void addFrozenConstraints() override;
    // The solid holds a crown shape model.
    bool hasSolidModel() override;
    // The solid's lists for a Dovren crown sharing the model, else the unit crown's.
    std::vector<double>& getDistanceMap() override;
    std::vector<Point3>& getSurfacePoints() override;
    double getFossaHeight() override;
    void setUpSolid() override;
    // The solid gets the transform record and the two conversion transforms, the model the record.
    void applyTransformParameters() override;
    // (0, 0, 1).
    void getCoreAxis(double& x, double& y, double& z) override;
    // The offsets to the solid's crown model, the placement from the unit crown's statistical model.
    void updateParametersFromCrown() override;

    // Tilt axis and blank-centre offset in the export frame; frame receives the blank export frame
    // when given.
    virtual void getBlankTiltAndOffset(double& tiltX, double& tiltY, double& tiltZ, double& offsetX,
                                       double& offsetY, double& offsetZ, Transformer* frame = nullptr);
    // False here; the temporary crown asks its order.
    virtual bool isOutOfOcclusion();
    virtual void loadDefaultParameters();

    // Export measures (mm).
    void computeExportMeasures(double& cuspX, double& cuspY, double& maxRadius);
    double getTopHeight();
    double getCrownHeight();
    // False for 901..932, else the case-wide suprastructure bridge question.
    bool isBridgeCrown();
    bool isFullContourCrown();

    // Blank.
    Point3 getBlankCenter();
    // Smallest circle around the crown in the blank plane; updates the blank display component.
    void fitBlank();
    // Results of fitBlank: the circle's radius and the lowest of the four margin heights (mm).
    double getBlankFitRadius() const { return m_blankFitRadius; }
    double getBlankBottom() const { return m_blankBottom; }
    double getBlankHeight() const { return m_blankHeight; }
    void updateBlankComponent();
    // Uses the margin of another crown of the same unit for the crown, its solid and its model.
    void setSourceMargin(Margin* margin);

    // Angulated screw access (angles of the record in degrees, trigonometry in radians).
    void setAsaEnabled(bool enabled);
    // The exit point on the crown surface for the two angles (radians).
    void configureASA(double lingualAngle, double verticalAngle, Point3& exitPoint);
    // Angles of a channel through the exit point.
    void computeAsaAngles(const Point3& exitPoint, double& lingualAngle, double& verticalAngle,
                          double& topAngle);
    void applyAsaAngles();
    void syncAsaAngles();
    // axis 0, 1 or 2: the "asa_point_x", "asa_point_y", "asa_point_z" keys.
    void setAsaPoint(int axis, double value);
    void getAsaExportGeometry(Point3& topPoint, Point3& bottomPoint, Vector3& topDirection,
                              Vector3& bottomDirection, Point3& checkPoint);
    double getAsaSlotRadius();
    // The fixture segments "ASAFixture_<i>.stl" of the templates' "asa" folder minus the crown, lifted
    // by detail::asaFixtureShift, cut to y < 0.1 (solids: the cut is capped). A missing segment, a
    // segment or crown surface that is empty, open or not manifold, or a boolean that fails (an input
    // that intersects itself, say) is logged at ERROR and leaves out empty.
    void buildAsaFixture(vtkPolyData* out);

    // The crown's millable solid (owned by the component).
    CementedCrownSolid* getSolid() const { return m_solid; }
    void setAbutment(AbutmentComp* abutment) { m_abutment = abutment; }
    AbutmentComp* getAbutment() const { return m_abutment; }
    bool isAsaEnabled() const { return m_asaEnabled; }
    bool getColorMapShoulderWallThickness() const { return m_colorMapShoulderWallThickness; }
    void setColorMapShoulderWallThickness(bool on) { m_colorMapShoulderWallThickness = on; }
    bool getValidatorStatus() const { return m_validatorStatus; }
    void setValidatorStatus(bool status) { m_validatorStatus = status; }
    // A copy of the occlusal blend points the fixture model's gap mode stored (inner solid's frame).
    std::vector<Point3> getOcclusalCurvePoints() const { return occlusalCurvePoints; }

    // Written by the fixture model view in gap mode, read by the occlusal curve views.
    std::vector<Point3> occlusalCurvePoints;

    // Cement gaps between crown and abutment (mm).
    double getLateralCementGapWidth() const { return m_lateralCementGapWidth; }
    double getOcclusalCementGapWidth() const { return m_occlusalCementGapWidth; }
    // Height of the butt shoulder (mm); 0 for temporary crowns.
    double getShoulderButtHeight() const { return m_shoulderButtHeight; }

protected:
    // The partial cut-back keys: point (last digit of the key) of list firstList gets coordinate 1
    // (y) or 2 (z); the last point is shared with the other list. Keys without such a point are
    // refused with a WARN.
    void editCutbackPoint(const std::string& key, double value, int firstList, int coordinate);
    // The property becomes (crownKey, crownValue) and goes to the unit's crown component.
    void toUnitCrown(UpdateExpressionCmd& command, const char* crownKey, double crownValue);
    // The own sharpness converted by the occlusal offset; the unit crown gets the crown value.
    void applySharpness(UpdateExpressionCmd& command, double value);
    // The unit's crown component, the context of the crown's rules (null without a unit).
    brandel::Component* unitCrown();
    // The tooth of the material questions: the abutment's number (the own without one) modulo 100.
    int abutmentTooth();
    // The crown-to-cemented-crown conversion with the two cement gap widths.
    std::unique_ptr<Constraint> makeConversion();
    // The unit's crown component unless that is this crown itself (null then, and without a unit).
    CrownComp* contextCrown();
    // A Dovren crown whose solid shares the model it was given answers from the solid.
    bool answersFromSolid();
    // The suprastructure bridge's crown bottom to the solid's crown; false when the select command
    // holds no bottom row for the tooth (the load ends there).
    bool loadBridgeBottom(Command& command);
    // A forced partial cutback style of the settings, or new cutback points when the loaded lists do
    // not fit the solid's style.
    void selectCutbackStyle(DetermineMaterial& material);
    // The two screw access channels from the screwdriver settings and the abutment's screw and
    // interface (mm), handed to the solid.
    void setUpScrewAccess();
    void setOffsets(double facial, double lingual, double left, double right, double occlusal);
    // Shoulders 0, the four unsaved shape values 0.2.
    void resetShouldersAndShape();

    CementedCrownSolid* m_solid = nullptr;
    AbutmentComp* m_abutment = nullptr; // not owned
    Margin* m_crownMargin = nullptr;    // not owned
    bool m_asaEnabled = false;
    ASA* m_asaModels[2] = {nullptr, nullptr};
    double m_asaScrewDriverSinkage = 0.9;
    double m_asaTopClearance = 1.25;
    double m_asaScrewDriverDiameter = 2.0;

public:
    // Written by the crown-to-cemented-crown conversion; handed to the solid with the placement.
    TransformParameters conversionTransforms[2];

protected:
    Transformer m_crownPoiFrame;
    MarginParameters* m_crownMarginParameters = nullptr; // not owned
    double m_shoulderButtHeight = 0.0;
    Point3 m_blankCenter{0.0, 0.0, 0.0};
    double m_blankFitRadius = 0.0;
    double m_blankDiameter = 0.0;
    double m_blankHeight = 0.0;
    double m_blankBottom = 0.0;
    double m_blankTop = 0.0;
    double m_lateralCementGapWidth = 0.05;
    double m_occlusalCementGapWidth = 0.05;
    // Copy of the abutment's interface record that the screw data points at.
    InterfaceParameters m_abutmentInterface;
    bool m_colorMapShoulderWallThickness = false;
    bool m_validatorStatus = true;
};

namespace detail
{
// The fixture's lift (mm): marginToFixture above the lowest margin point, raised so that the
// fixture reaches at least fixtureToCrown below the crown's lowest point (heights are -y).
double asaFixtureShift(double minMargin, double minCrown, double marginToFixture, double fixtureToCrown);
// Boundary plus non-manifold edges of the mesh (points as they are, not merged).
long long openEdgeCount(vtkPolyData* mesh);
} // namespace detail

} // namespace KTV
