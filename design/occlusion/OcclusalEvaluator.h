#pragma once
// The occlusion check of a case: probe points of one arch against the octree of the opposing one,
// contact areas and a pass decision, the stored evaluations and the saved occlusal adjustment.
// One process-wide object, made on first use and used on the GUI thread.

#include "data/production/OccEvalHelper.h"
#include "data/production/OccEvalRecord.h"
#include "design/crowninit/ImplantLoader.h"
#include "design/occlusion/OccEvalContactArea.h"
#include "design/occlusion/OccEvalProbePoint.h"
#include "design/occlusion/OccEvalResult.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class FeatureSegmentation;
class NeighborMap;
class QuorvaneCaseComp;

namespace detail
{
// Side of a tooth number: 0 for none (<= 0), 2 ("R") for 9 to 24, else 1 ("L").
int occlusalSide(int tooth);
// Class of a tooth number: 0 none, 1 anterior, 2 premolar, 3 molar (also above 32).
int occlusalClass(int tooth);
// The evaluator's own 15-bit sequence (0 to 32767) for drawing probe vertices.
struct OcclusalRandom
{
    unsigned value = 1;
    unsigned next();
};
// Lets the tests place octrees, frames and probes without a case.
struct OcclusalEvaluatorAccess;
} // namespace detail

class OcclusalEvaluator
{
public:
    // The process-wide evaluator; reloads it for a case with another number or on request.
    // With "Load" off every call replaces it by a fresh, invalid object.
    static OcclusalEvaluator* instance(QuorvaneCaseComp* caseRoot, bool reload);
    static void destroyInstance();
    // The process-wide evaluator when one was made, else null; makes none.
    static OcclusalEvaluator* existing() { return s_instance; }

    // Reloads with the case root when "Load" is on.
    explicit OcclusalEvaluator(QuorvaneCaseComp* caseRoot);
    virtual ~OcclusalEvaluator();
    OcclusalEvaluator(const OcclusalEvaluator&) = delete;
    OcclusalEvaluator& operator=(const OcclusalEvaluator&) = delete;

    // Re-initialises for a case; never throws (a failure leaves the evaluator invalid).
    void reload(QuorvaneCaseComp* caseRoot);
    void loadConfiguration();
    void initialize();
    bool computeOctrees();
    bool loadOctrees();

    // Rebuilds probes, regionTable and vertexProbe; throws when no probe remains.
    void detectProbePoints(FeatureSegmentation* segmentation);
    bool isExcludedTooth(int tooth) const;
    void mapCastVerticesToProbes();
    void buildColorMap();
    std::string probeRegionsText() const;

    // Fills and returns the result for the opposing arch moved by adjustment (ccs coordinates).
    OccEvalResult evaluate(OccEvalResult& result, const XForm& adjustment, bool force);
    // The smallest signed distance; throws when no probe meets the opposing arch.
    double computeDist(Point3& contactPoint, const Vector3& direction, const XForm& toOpposing);
    void computeContacts(const XForm& toOpposing);
    std::vector<OccEvalContactArea> findContactAreas(int side, int toothClass) const;
    std::string contactRegionsText() const;

    void loadStoredEvaluations();
    void insertEvaluationRecord();

    void saveAdjustment();
    void insertTransformers(const XForm& adjustment, const std::string& status);
    void updateOpposingOctree(const XForm& move, bool save);
    void updateDfd2(const XForm& move);
    void reportAdjustment();
    void recordAdjustmentTiming();

    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    const std::vector<double>& getColorMap() const { return m_colorMap; }
    bool isColorMapDirty() const { return m_colorMapDirty; }
    void setColorMapDirty(bool dirty) { m_colorMapDirty = dirty; }

    // Process-wide values shared by every evaluator.
    static inline int s_lastCaseNumber = 0;
    static inline double s_contactThreshold = 0.05;
    static inline double s_maxProbeDistance = 3.0;
    static constexpr double penetrationTolerance = 0.02;
    static inline bool s_penetration = false;
    static inline double s_largestPenetration = 0.0;

private:
    friend struct detail::OcclusalEvaluatorAccess;

    Octree& evaluatedOctree();
    Octree& opposingOctree();
    // 0 Pass or 1 Fail from the contact areas, the region table and the settings.
    int decide() const;

    bool m_valid = false;
    QuorvaneCaseComp* m_caseRoot = nullptr; // not owned
    double m_contactThreshold = 0.0;
    double m_minClusterDistance = 0.0;
    int m_minNumberPointsContactArea = 0;
    int m_alternativeCriteriaChoice = 0;
    int m_alternativeHalfCastCriteriaChoice = 0;
    Octree m_upperOctree;
    Octree m_lowerOctree;
    OccEvalResult m_result;
    std::vector<OccEvalProbePoint> m_probes;
    std::vector<OccEvalContactArea> m_contactAreas;
    bool m_distanceComputed = false;
    int m_evaluatedJaw = 101;
    int m_opposingJaw = 102;
    std::vector<ImplantGroup> m_implantSites;
    std::shared_ptr<NeighborMap> m_neighbours;
    bool m_halfCast = false;
    XForm m_ccs;
    bool m_regionTable[3][4] = {};
    std::vector<double> m_colorMap;
    std::vector<int> m_vertexProbe;
    bool m_colorMapDirty = false;
    XForm m_adjustment;
    std::string m_adjustmentStatus;
    OccEvalRecord m_current;
    OccEvalRecord m_latest;
    OccEvalHelper m_evaluations;

    static inline OcclusalEvaluator* s_instance = nullptr;
};

} // namespace KTV
