#pragma once
// The conus abutment: a titanium abutment whose core is a cone of the conus record, with the
// indexing and dimple values of its solid and the placement of the retention dimple.

#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/records/ConusAbutmentParameters.h"

#include <string>
#include <vector>

namespace KTV
{

struct Transformer;
class Vector3;

namespace detail
{

// The cone of a conus abutment tilted towards the path of insertion, and the margin ellipse it
// cuts. Lengths in mm; the transform angles in degrees, azimuth and tilt in radians.
struct ConusCone
{
    bool tilted = false;  // the path leaves the abutment axis: the angles below are set
    double azimuth = 0.0; // of the tilt around the axis, 0 towards -z
    double tilt = 0.0;    // angle of the path against the axis
    double angleFl = 0.0; // transform angles
    double angleMd = 0.0;
    double ratio = 0.0;    // tan(taper / 2) tan(tilt / 2); the cone is possible below 1
    double centerFl = 0.0; // centre shift
    double centerMd = 0.0;
    double widthFl = 0.0; // ellipse
    double widthMd = 0.0;
    double heightFacial = 0.0;
    double heightLingual = 0.0;
    double heightSide = 0.0;
    double top = 0.0; // cusp, fossa and bevel height: max(facial, lingual) + core + buffer
};

// The cone of top diameter, core height plus buffer and full taper angle (degrees) over the margin
// height, for the path of insertion (px, py, pz) in the abutment's local frame (any length). With
// ratio^2 >= 1 only the tilt values and the ratio are filled. Throws std::runtime_error naming the
// taper when it is 1e-6 degrees or less.
ConusCone conusCone(double topDiameter, double coreHeight, double taperDegrees, double buffer,
                    double marginHeight, double px, double py, double pz);

} // namespace detail

// Named "ConusAbutment" by the abutment factory; never a healing abutment. Answers the titanium type
// identifier. Lengths in mm; azimuths in radians around the conus axis, azimuth a pointing along
// (sin a, 0, -cos a) of the abutment's local frame.
class ConusAbutmentComp : public TitaniumAbutmentComp
{
public:
    ConusAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~ConusAbutmentComp() override;

    // The unit frame turned about its y axis by the abutment transform's hex rotation (degrees);
    // all zero without a unit.
    XForm getConusFrame();
    // The restoration's path of insertion in the conus frame.
    Vector3 getLocalPoi() override;

    // Export commands go to the conus export generator; anything else the tooth-part handling.
    void handleEvent(Command& command) override;
    // The three conus keys, the abutment's own keys, then the dimples again for "poi_fl" and "poi_md".
    void setParameter(UpdateExpressionCmd& command) override;
    // The conus rules for mode 9 only.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    void dbinsertParameters() override;
    // The conus record, the abutment's parameters and the settings; the models switched to conus and
    // the conus geometry computed.
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    // The conus validation list.
    void addDesignConstraints() override;

    // Commits the cone into the abutment and margin records, the transform and the path-of-insertion
    // angles (refreshing the restoration); throws std::runtime_error, committing nothing, when the
    // taper is 1e-6 degrees or less or the tilt reaches 180 degrees less the taper. Without a unit
    // or margin component nothing happens.
    void computeConusGeometry();
    // The same with the given core height buffer (mm); refreshPoi false turns the restoration's
    // path without refreshing it (the solver's optimisation pass).
    void computeConusGeometry(double coreHeightBuffer, bool refreshPoi);
    // Appends the accepted candidates of the twelve-row table to the four lists (not cleared first).
    void findDimpleCandidates(std::vector<double>& azimuths, std::vector<double>& distances,
                              std::vector<double>& heights, std::vector<double>& deviations);
    void getDimple(Point3& centre, double& halfSize, Vector3& direction);
    double getMinConusTopHeight();
    // The point of the cone at the azimuth and height, in the local frame.
    Point3 conePoint(double azimuth, double height);
    bool isClearOfCounterbore(const Transformer& poiTransform, const Point3& point);
    bool isClearOfIndexing(const Transformer& poiTransform, const Point3& point, double tiltAzimuth,
                           double limitHeight);

    ConusAbutmentParameters& getConusAbutmentParameters() { return m_conusAbutmentParameters; }
    const ConusAbutmentParameters& getConusAbutmentParametersLoaded() const
    {
        return m_conusAbutmentParametersLoaded;
    }

    // The settings values of the last load (mm; dimpleAngleFacial in degrees).
    double indexingDistance() const { return m_indexingDistance; }
    double indexingRadius() const { return m_indexingRadius; }
    double indexingCylinderHeight() const { return m_indexingCylinderHeight; }
    double dimpleDistance1() const { return m_dimpleDistance1; }
    double dimpleDistance2() const { return m_dimpleDistance2; }
    double dimpleRadius() const { return m_dimpleRadius; }
    double dimpleHeight1() const { return m_dimpleHeight1; }
    double dimpleHeight2() const { return m_dimpleHeight2; }
    double dimpleAngleFacial() const { return m_dimpleAngleFacial; }
    double dimpleMaxSize() const { return m_dimpleMaxSize; }
    double conusCoreHeightBuffer() const { return m_conusCoreHeightBuffer; }

protected:
    // Reads the indexing, dimple and buffer settings and hands the indexing values to the solid.
    void readConusSettings();
    // The margin model, the core and the occlusal profile into their conus variants.
    void switchModelsToConus();

    ConusAbutmentParameters m_conusAbutmentParameters;
    ConusAbutmentParameters m_conusAbutmentParametersLoaded;
    double m_indexingDistance = 0.0;
    double m_indexingRadius = 0.0;
    double m_indexingCylinderHeight = 0.0;
    double m_dimpleDistance1 = 0.0;
    double m_dimpleDistance2 = 0.0;
    double m_dimpleRadius = 0.0;
    double m_dimpleHeight1 = 0.0;
    double m_dimpleHeight2 = 0.0;
    // Degrees.
    double m_dimpleAngleFacial = 0.0;
    double m_dimpleMaxSize = 0.0;
    double m_conusCoreHeightBuffer = 0.2;
};

} // namespace KTV
