#pragma once
// Screw-retained crown component: the crown with its offsets and shoulders, its manufacturing solid,
// its mesh resolutions, and the export frames and measures its export views read.

#include "components/crowns/CrownComp.h"
#include "data/catalogues/Blank.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/CoordinateFrame.h"

#include <string>

namespace KTV
{

class BaseSurface;
class CounterBore;
class InterfaceParameters;
class SRCAbutmentSolid;

// Number 701-732 (700 + tooth). Works in the crown frame with its own transform record (not the
// unit's crown set); owns its solid and its parametric crown model (anterior or posterior); the
// margin, base surface, counterbore and screw data belong to others.
class SRCrownComp : public CrownComp
{
public:
    SRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    // Deletes the solid.
    ~SRCrownComp() override;
    void handleEvent(Command& command) override;
    // The solid's display poly data, kept as the component's output.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The "srcrown." keys.
    void setParameter(UpdateExpressionCmd& command) override;
    // 701..732 (unsigned test), else throws "SRCrownComp::setNumber--" + 26 blanks + "SRCrown number
    // not in range [701-732]." and keeps the number.
    void setNumber(int number) override;
    int getTypeId() const override;
    // The crown's updateModel: the shape parameters and transform to the crown model, the records and
    // transform to the solid; nothing recomputes here.
    void afterSolve() override;
    // Runs updateExportTransforms.
    void prepareExportPlacement() override;
    // The part type selects the solid resolution: 1 export, 2 view, else mesh; the same type twice
    // does nothing.
    void setMode(int mode) override;
    // Nothing: the screw-retained crown takes no part in optimisation.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // The component's own transform record.
    TransformParameters* getTransformParameters() override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;
    // Into the own transform record, then afterSolve.
    void setTransformParameters(const TransformParameters& parameters) override;

    // Export frames: the rotated POI frame and the export rotation times it.
    virtual void updateExportTransforms();
    virtual double getFossaHeight();
    // Stores the margin model and points the margin parameters at its record; returns that pointer.
    virtual MarginParameters* setMargin(Margin* margin);
    // The margin model set by setMargin (the cement-retained crown's own one), else null.
    Margin* getMargin() const { return m_margin; }
    virtual void setUpSolid();
    // The own transform record to the crown model and the solid.
    virtual void applyTransformParameters();
    // The implant axis (0, -1, 0) through the rotated POI frame and the export rotation.
    virtual void getCoreAxis(double& x, double& y, double& z);
    // The base surface's steepest emergence direction in the export frame.
    virtual void getTiltAxis(double& x, double& y, double& z);
    // The shape parameters from the unit crown's record and the offsets.
    virtual void updateParametersFromCrown();

    void setMarginParameters(MarginParameters* parameters);
    void setAbutmentParameters(const AbutmentParameters& parameters);
    void setCrownOffsetParameters(const CrownOffsetParameters& parameters);
    // The live offset record; the abutment's shoulder edits write into it.
    CrownOffsetParameters& crownOffsetParameters() { return m_crownOffsetParameters; }
    void setCrownParameters(const CrownParameters& parameters);
    AbutmentParameters getAbutmentParameters();
    CrownParameters getCrownParameters();
    void setBaseSurface(BaseSurface* baseSurface) { m_baseSurface = baseSurface; }
    // The base surface shared with the abutment; null until the unit builder hands one over.
    BaseSurface* getBaseSurface() const { return m_baseSurface; }
    void setCounterBore(CounterBore* counterBore) { m_counterBore = counterBore; }
    void setScrewData(InterfaceParameters* screwData) { m_screwData = screwData; }
    CounterBore* getCounterBore() const { return m_counterBore; }
    // The implant interface record; null until the unit builder hands one over.
    InterfaceParameters* getScrewData() const { return m_screwData; }

    // No order option of the case tooth marks zirconia.
    bool isTitanium();
    bool isAnatomicalSRCrown();
    std::string getExportName();
    Blank getBlank();
    void setExportName(const std::string& name) { m_exportName = name; }
    void setExportValueId(int id) { m_exportId = id; }
    // The crown's abutment solid (owned by the component).
    SRCAbutmentSolid* getAbutmentSolid() const { return m_solid; }
    int getExportValueId() const { return m_exportId; }
    std::string getShade() const { return m_zirconiaShade; }
    int getShoulderTreatment() const { return m_shoulderTreatment; }
    // The export frames of updateExportTransforms.
    const Transformer& getExportTransform() const { return m_exportTransform; }
    const Transformer& getImplantTransform() const { return m_implantTransform; }
    const Transformer& getBlankExportTransform() const { return m_blankExportTransform; }

    // Resolution switches: part type, the solid's record, the base surface's profile counts.
    void useExportResolution();
    void useMeshResolution();
    void useViewResolution();

    // Export measures (mm, crown frame heights as -y).
    void getCuspCenter(double& cuspX, double& cuspY, double& maxRadius);
    double getCrownTopHeight();
    double getOverallHeight();
    double getFossaDepth();

protected:
    SRCAbutmentSolid* m_solid = nullptr;
    Margin* m_margin = nullptr;           // not owned
    BaseSurface* m_baseSurface = nullptr; // not owned
    CounterBore* m_counterBore = nullptr; // not owned
    AbutmentParameters m_abutmentParameters;
    CrownParameters m_srCrownParameters;
    MarginParameters* m_marginParameters = nullptr; // not owned
    CrownOffsetParameters m_crownOffsetParameters;
    CrownOffsetParameters m_crownOffsetParametersLoaded;
    InterfaceParameters* m_screwData = nullptr; // not owned
    Blank m_blank;
    TransformParameters m_transformParameters;
    TransformParameters m_transformParametersLoaded;

public:
    // Milling values the milling STL view writes and the crown text export reads.
    double millingExportValues[4] = {0.4, 2.0, 2.0, 0.0};
    double postLength = 0.0;
    int postExposureFlag = 0;

protected:
    CoordinateFrame m_localFrame;
    Transformer m_exportTransform;
    Transformer m_implantTransform;
    Transformer m_blankExportTransform;

public:
    // Measures the crown STL view takes from the mesh it writes.
    double maxCrownHeight = 0.0;
    double maxCrownDiameter = 0.0;
    double thirdCrownMeasure = 0.0;
    double minHeight = 0.0;
    double maxHeight = 0.0;

protected:
    std::string m_exportName = "stl";
    std::string m_zirconiaShade;
    int m_shoulderTreatment = 0;
    int m_exportId = -1;
    double m_flShift = 0.0;
    double m_mdShift = 0.0;
    AbutmentSolidResolutionParameters m_exportResolution;
    AbutmentSolidResolutionParameters m_meshResolution;
    AbutmentSolidResolutionParameters m_viewResolution;
};

} // namespace KTV
