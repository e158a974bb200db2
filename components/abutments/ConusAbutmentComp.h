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
    // angles; throws when the tilt is too large.
    void computeConusGeometry();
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

private:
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
