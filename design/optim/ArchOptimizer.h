#pragma once
// Fits the statistical arch of a case (placement shared by both arches and the PCA coefficients of
// the arch shape) to the scanned casts and the implant positions.

#include "design/crowninit/ImplantLoader.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/CObj3D.h"
#include "design/optim/ArchSample.h"
#include "design/optim/LMOptimizer.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace brandel
{
class CombinedArchComponent;
class Component;
} // namespace brandel

namespace KTV
{

class ArchOptParameters;
class OptimizerReport;
class Plane4;
class QuorvaneCaseComp;
class XForm;

// Counts the 28 tooth positions 2-15 and 18-31. Created by the automatic set-up as the first
// member of its joined optimiser; prepare must run once before the run. Reads no settings of its
// own. Messages go to the report when one is attached, else to the class logger. Lengths in mm;
// implant records hold inches.
class ArchOptimizer : public LMOptimizer
{
public:
    // casts and restorationCasts: [upper, lower], entries may be null.
    ArchOptimizer(const std::string& name, ArchOptParameters* parameters, OptimizerReport* report,
                  QuorvaneCaseComp* caseComp, brandel::CombinedArchComponent* archComp,
                  const std::vector<brandel::Component*>& casts,
                  const std::vector<brandel::Component*>& restorationCasts,
                  const ImplantLoader& implantLoader, const NeighborMap& neighbors, double samplingRate,
                  bool fullDistanceMode, bool requestViewUpdates, bool edentulous, bool singleImplantSearch);
    // Deletes the table unless it is external.
    ~ArchOptimizer() override;

    void printResult() override;
    void printParameters() override;
    // Index 0 computes the whole penalty vector with the distance workers; every index returns its
    // element.
    double evaluate(int index) override;
    void logCost() override;
    // Both arches follow the table's placement and coefficients.
    void applyParameters() override;
    // Nothing.
    void plotCost(const std::string& tag) override;
    void onCompletion() override;
    virtual void requestViewUpdate();

    // The set-up sequence; realign runs the initial alignments.
    void prepare(bool realign, bool refreshArch);
    // Step 5 of prepare: one triangle object per primary cast in world coordinates (its restoration
    // cast appended), and an octree over each.
    void buildCastObjects();

    // Penalties.
    // Rebuilds the excluded teeth.
    void selectTeeth();
    // Creates the samples (resample) or moves the existing ones to the current arch placement.
    void sampleSurfaces(bool resample);
    double sampleWeight(int tooth);
    void findOcclusalContactPoints();
    // Sets the number of functions.
    void countPenaltyFunctions();
    // Appends the tooth when it is not excluded yet.
    void excludeTooth(int tooth);
    // Some restoration cast is present.
    bool hasDiagnostics();
    // The tooth is an implant site.
    bool implantAt(int tooth);
    // Some implant tooth in the upper (below 17) or lower (above 16) arch.
    bool implantInArch(bool upper);
    bool isBiteScanAgainstImplants(int tooth);

    // Initial alignment.
    void alignByImplants();
    void alignToOcclusalPlane();
    XForm& computeArchToCastTransformByImplants(XForm& out, bool singleImplantAllowed);
    double fitImplantPoints(XForm& out, const std::vector<ImplantInfo>& implants);
    double castDistance(const XForm& transform);
    // Adds the implants' neighbours turned by angle (degrees) about axis.
    std::vector<ImplantInfo> addRotatedNeighbor(const std::vector<ImplantInfo>& implants, double angle,
                                                const Vector3& axis);
    XForm& occlusalPlaneTransform(XForm& out);
    XForm& castProfileTransform(XForm& out);
    bool estimateOcclusalPlane(Plane4& out);

    // Set by the owner before prepare.
    void setCheckAllFacialLingual(bool on) { _checkAllFacialLingual = on; }
    // The table belongs to someone else (a joined table) and is not deleted with the optimiser.
    void setExternalParameters(bool on) { _externalParameters = on; }
    // Penalty slope of the implant-position term below 3 mm.
    void setImplantSlope(double slope) { _implantSlope = slope; }
    // Sample weight reached 15 tooth positions away from the nearest implant.
    void setFarWeight(double weight) { _farWeight = weight; }
    // Extra factor for samples of implant-site teeth.
    void setImplantWeightFactor(double factor) { _implantWeightFactor = factor; }
    double getCostPerTooth() const { return _costPerTooth; }
    // Debug dumps: the arch points and the upper octree's points as files in the logs folder.
    void setDebug(bool on) { _debug = on; }
    // Occlusal contact points on the lower cast (world coordinates).
    const std::vector<Point3>& getContactPoints() const { return _contactPoints; }
    const std::vector<int>& getExcludedTeeth() const { return _excludedTeeth; }
    // Surface samples per arch (upper, lower) and the lower crowns' occlusal samples.
    const std::vector<std::vector<ArchSample>>& getSamples() const { return _samples; }
    const std::vector<ArchSample>& getLowerOcclusalSamples() const { return _lowerOcclusalSamples; }
    const std::vector<double>& getPenalties() const { return _penalties; }
    bool hasAlternativeRotation() const { return _hasAlternativeRotation; }

private:
    // Index 0 of evaluate: the whole penalty vector; throws std::runtime_error when its length
    // differs from the counted number of functions.
    void computePenalties();

    // The 15-bit linear congruential sequence the sampling draws from, seeded where the sampling
    // seeds it (one per optimiser, not the process-wide one).
    struct Random
    {
        unsigned value = 1;
        void seed(unsigned s) { value = s; }
        unsigned next()
        {
            value = value * 214013u + 2531011u;
            return (value >> 16) & 0x7FFFu;
        }
    };

    // The samples of upper teeth 6 and 8 and the upper octree's points, as "x y z" files
    // "archPointsUpper.asc" and "octreePointsUpper.asc" in the logs folder.
    void writeDebugPoints();

    bool _debug = false;
    bool _fullDistanceMode = false;
    bool _mergeRestorationCasts = true;
    bool _implantSitesOnly = false;
    bool _edentulous = false;
    bool _useImplantPosition = true;
    bool _usePcaPenalty = false;
    bool _useOcclusalContact = true;
    bool _externalParameters = false;
    std::vector<double> _penalties;
    std::vector<int> _excludedTeeth;
    double _samplingRate = 0.0;
    double _implantSlope = 1.0;
    double _farWeight = 0.0;
    double _implantWeightFactor = 2.0;
    QuorvaneCaseComp* _caseComp = nullptr;
    brandel::CombinedArchComponent* _archComp = nullptr;
    std::vector<brandel::Component*> _casts;
    std::vector<brandel::Component*> _restorationCasts;
    std::vector<CObj3D> _castObjects;
    std::vector<CObj3D> _restorationObjects;
    std::vector<Point3> _contactPoints;
    std::vector<ArchSample> _lowerOcclusalSamples;
    double _costOcclusalContact = 0.0;
    double _costOcclusalOverlap = 0.0;
    double _costNeighborOverlap = 0.0;
    double _costImplantPosition = 0.0;
    std::vector<std::vector<ArchSample>> _samples;
    std::vector<Octree> _octrees;
    std::map<int, Point3> _implantTips;
    std::map<int, Vector3> _implantAxes;
    std::map<int, double> _castProfile;
    ImplantLoader _implantLoader;
    NeighborMap _neighbors;
    std::vector<ImplantInfo> _implants;
    bool _requestViewUpdates = false;
    bool _singleImplantSearch = false;
    bool _checkAllFacialLingual = false;
    double _costPerTooth = 0.0;
    bool _noOpposingSamples = false;
    bool _verbose = false;
    bool _useAlternativeRotation = false;
    bool _hasAlternativeRotation = false;
    bool _prepared = false;
    int _seed = 1;
    Random _random;
};

} // namespace KTV
