#pragma once
// Base of the crown components of a tooth unit: the crown's shape model and parameter record, their
// loading and saving, the crown's validators and optimisation terms, the crown tools, the property
// keys and the crown queries of validators, views, handles, optimisers and export views.

#include "components/teeth/ToothPartComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class vtkPolyData;

namespace brandel
{
class CastComponent;
class Component;
} // namespace brandel

namespace KTV
{

class CObj3D;
class Crown;
class Logger;
class LSMCrown;
class Margin;
class Octree;
class OptParameters;
class PointMatrix;
class PointVector;
class ToothPartSnapshot;

// Number 201-232 (200 + tooth). Child of a tooth unit; owns its shape model (parametric or
// statistical, the other one linked as partner), its margin model and the octree of its surface.
// Runs on the thread that works on the case and takes no lock of its own.
class CrownComp : public ToothPartComp
{
public:
    CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    // Deletes the models (current and partner), the own margin, the octree and the surface cache.
    ~CrownComp() override;
    int getId() const override;
    // The model's surface poly data (the model updates first), kept as the component's output.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // No effect on the crown.
    void updateGeometry() override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The property keys: anatomical or parametric handler, then the bridge bottom keys.
    void setParameter(UpdateExpressionCmd& command) override;
    // 201..232, else throws "CrownComp::setNumber-- crown number not in range [201-232]." and keeps
    // the number.
    void setNumber(int number) override;
    int getTypeId() const override;
    // The model's update (the crowns' model refresh slot).
    void afterSolve() override;
    // Adds the weighted validators of the mode to solver; nothing when solver is null.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // The tooth unit's crown transform record (not a copy).
    TransformParameters* getTransformParameters() override;
    // World point into the crown frame (with usePoiFrame true only into the unit frame).
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    // Stores the locked flag and passes it to the unit's abutment unless that is a null abutment.
    void setFrozen(bool frozen) override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    // parameters differ from loadedParameters or the unit's crown transform from loadedTransform.
    bool parametersModifiedSinceLoading() override;
    // parameters into loadedParameters, the unit's crown transform into loadedTransform.
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    // The always-on constraint list, registered with the process-wide solver.
    void addDesignConstraints() override;

    // World vector into the crown frame (rotation parts only).
    virtual Vector3 worldToCrownVector(const Vector3& world, bool unitOnly);
    // Inverse of the crown-to-world transform; with unitOnly the inverse of the unit matrix only.
    virtual void getWorldToCrown(XForm& out, bool unitOnly);
    // Into the unit's crown transform record, then to the model.
    virtual void setTransformParameters(const TransformParameters& parameters);
    // Both contact values within [-overlap, gap] of the class's limits (ends included).
    virtual bool contactWithinLimits(double first, double second);
    virtual bool hasSolidModel();
    // The anatomical model's per-vertex scalar list (owned by the model).
    virtual std::vector<double>& getDistanceMap();
    // The anatomical model's surface object points.
    virtual std::vector<Point3>& getSurfacePoints();

    // Model.
    // Deletes the current model, takes m and gives it parameters.
    void setModel(Crown* model);
    Crown* getModel() const { return m_model; }
    // The model is an anatomical crown (or a subclass).
    bool isAnatomical();
    // The record in use: the anatomical model's own when anatomical, else parameters.
    CrownParameters& getAnatomicalCrownParameters();
    void applyParametersToModel(const CrownParameters& parameters);
    void switchToAnatomical();
    void switchToParametric();
    void refreshAnatomicalModel();
    // Anterior or posterior defaults on the record in use.
    void resetParametersToDefaults();
    // For a statistical model: its coefficients into the snapshot's PCA list (the k-means list
    // with kMeans) and the coefficient bounds of +-1.5 standard deviations into the snapshot's two
    // value lists; nothing for other models.
    void prepareModelCoefficients(ToothPartSnapshot& snapshot, bool kMeans);

    // Transforms.
    // Crown frame into case coordinates; with poiOnly only through the crown frame.
    Point3 localToWorldPoint(const Point3& local, bool poiOnly);
    Vector3 localToWorldVector(const Vector3& local, bool poiOnly);
    OrientedPoint3 localToWorldOrientedPoint(const OrientedPoint3& local);
    // The unit's matrix times the crown frame.
    XForm getCrownToWorldTransform();

    // Surface and neighbours.
    // The contralateral crown of the same arch (217 - n or 249 - n); null when missing.
    CrownComp* getPairedCrown();
    void setPairedFlag(bool paired);
    // Owned by the component (or the statistical model); callers must not delete it. Builds a stale
    // octree under the component's octree lock, so rules of one pass may ask at once; a current
    // octree is returned unchanged (a statistical design crown's octree is left as it is).
    Octree* getCrownOctree();
    // A statistical crown's octree the component shares (its model, or the crown of a solid built on
    // it), built when stale under the same lock as getCrownOctree's.
    Octree& getStatisticalOctree(LSMCrown& crown);
    // The octree built so far (null before the first build); builds nothing.
    const Octree* builtOctree() const { return m_octree; }
    void buildOctree();
    // Drops the octree and the surface cache when the unit's records differ from the snapshots.
    void refreshSurfaceCache();
    // Signed distances along -x, +x and -y into the left, right and opposing octrees (null: none).
    void computeDistanceMap(Octree* const targets[3]);
    std::vector<double> getDistanceMapCopy();
    void setDistanceMap(const std::vector<double>& distances);
    std::vector<double> getColorMapBaseColor();
    void setColorMapBaseColor(const std::vector<double>& color);
    void setColorMapParameter(double value);
    // The anatomical model's 3D object (of the model or of its partner); null when neither is.
    CObj3D* getRenderObject();
    // The product question for a Dovren crown of the case tooth.
    bool isDovrenCrown();
    // The path of insertion in the unit frame.
    Vector3& getLocalPoi(Vector3& out);
    using ToothPartComp::getLocalPoi;
    bool hasRestorationFeature();
    // The cached keep-contact test: measured once while the state is not yet known (contact closer
    // than the contact threshold keeps contact), then answered from the state.
    bool isKeepContact();

    bool isDistanceMapValid() const { return m_distanceMapValid; }
    void setDistanceMapValid(bool valid) { m_distanceMapValid = valid; }
    bool isPaired() const { return m_pairedFlag; }
    // Set by the crown's drag handle from the Shift key at each drag event.
    bool isShiftDrag() const { return m_shiftDrag; }
    void setShiftDrag(bool held) { m_shiftDrag = held; }
    // A pending request to fit the abutment to this crown (its evaluation limit), 0 when none.
    int getAbutmentFitRequest() const { return m_abutmentFitRequest; }
    void setAbutmentFitRequest(int request) { m_abutmentFitRequest = request; }
    bool isAbutmentAxisShared() const { return m_abutmentAxisShared; }
    // 0 not yet known, 1 no contact, 2 in contact.
    int getContactState() const { return m_contactState; }
    void setContactState(int state) { m_contactState = state; }

    // Storage.
    // The statistical model's coefficients, warps, texture and shape values into parameters.
    void syncFromStatisticalModel();
    void deriveAcmFromPca();
    void derivePcaFromAcm();
    // Defaults from the ideal arch through the automatic set-up (runPhases may be null), else the
    // anterior or posterior defaults.
    void initializeFromArch(const bool* runPhases, bool setUpAbutment);
    // The TimingManager timer of initializeFromArch.
    static constexpr const char* kSetUpTimer = "Open.CrownComp.initializeFromArch";

    // Tools.
    void fitOcclusionToOpposing();
    void fitToAbutment();
    void makeContact(bool autoFit);
    void cutOverlap();
    void cutToExcursion();
    void fitToCast(bool contralateral);
    void runCrownRestoration(int option);
    void mapTexture(bool contralateral);
    // A top-level case component of exactly that name that is a cast; null otherwise.
    brandel::CastComponent* findCastComponent(const std::string& name);
    // The jaw's diagnostic cast, or with contralateral the jaw cast's mirrored copy; null when missing.
    brandel::Component* getTextureSource(bool contralateral);
    void alignFacialLingual();
    // The contact-region measures makeContact stores: size (mm, 0.5..4), shape, and the angles
    // (degrees, -30..30) of the region's fitted plane normal; false for fewer than two points.
    struct ContactRegionShape
    {
        double size = 0.0;
        double shape = 0.0;
        double horizontalAngle = 0.0;
        double verticalAngle = 0.0;
    };
    static bool measureContactRegion(const PointVector& points, ContactRegionShape& out);
    // Start values and bounds of the statistical coefficients (count 0: the model's count).
    void initCoefficientBounds(OptParameters& optParameters, bool kmeans, int count);
    // The larger of the facial and lingual cusp heights of the record in use above the margin's
    // (mm); a statistical crown recomputes first when due, so its record holds its own heights.
    double getHeightAboveMargin();

    // Property handlers.
    void setParametricParameter(UpdateExpressionCmd& command);
    void setAnatomicalParameter(UpdateExpressionCmd& command);
    void setBridgeBottomParameter(UpdateExpressionCmd& command);

    // "*Crown*ContactThreshold", read by every construction.
    static std::atomic<double> contactThreshold;

    // Files of the last export: those zipped into the tooth's package and those the lab package
    // collects.
    std::vector<std::string> packageFileNames;
    std::vector<std::string> labFileNames;

protected:
    // The unit's placement (the identity without a unit) and the crown frame of the unit's crown
    // transform record (the identity without one).
    XForm unitMatrix();
    // The drag keys of a statistical crown: moves, or point morphs from the drag's two points.
    void applyDragKey(UpdateExpressionCmd& command, const std::string& key, LSMCrown& crown);
    // One key of the parametric table on parameters or the unit's crown transform.
    void applyParametricKey(const std::string& key, double value);
    // A hex rotation brought into [0, 360] (360 stays 360, 720 gives 360, -30 gives 330).
    static double wrapRotation(double degrees);
    // Version, operation and site of a record about to be loaded or saved.
    static void stampRecord(CrownParameters& record);
    XForm crownFrame();
    // The grid mapped by toCrown as an octree the statistical crown cuts its overlap with; an empty
    // grid logs emptyWarning at WARN instead.
    void cutWithGrid(LSMCrown& crown, const PointMatrix& grid, const XForm& toCrown,
                     const std::string& emptyWarning);
    // The proportional-width rule against the statistical crowns numbered one above and one below.
    void addProportionalWidth(CSolver& solver);
    // The record in use into the unit's copy of the crown record when they differ, with
    // withTransform also the crown transform; each changed copy is marked modified.
    void copyRecordsToUnit(bool withTransform);

    Octree* m_octree = nullptr;
    std::mutex m_octreeMutex;
    std::shared_ptr<void> m_surfaceCache;
    MarginParameters m_marginSnapshot;
    TransformParameters m_marginTransformSnapshot;
    CrownParameters m_crownSnapshot;
    TransformParameters m_crownTransformSnapshot;
    CrownParameters m_parameters;
    CrownParameters m_loadedParameters;
    TransformParameters m_loadedTransform;
    Crown* m_model = nullptr;
    Margin* m_ownMargin = nullptr;
    std::shared_ptr<Logger> m_logger;
    bool m_distanceMapValid = false;
    bool m_pairedFlag = false;
    bool m_shiftDrag = false;
    int m_abutmentFitRequest = 0;
    bool m_abutmentAxisShared = false;
    int m_contactState = 0;
};

} // namespace KTV
