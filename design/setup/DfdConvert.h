#pragma once
// The automatic crown set-up: turns a case's design-file features and implant records into a first
// design of the crowns of a set of teeth (optionally of their abutments and margins) and refines it
// in up to six optimisation phases.

#include "design/constraints/Constraint.h"
#include "design/setup/SetupOptions.h"
#include "geometry/vocabulary/Point3.h"

#include <map>
#include <string>
#include <vector>

namespace brandel
{
class Component;
}

namespace KTV
{

class CrownArchComp;
class CrownComp;
class LMOptimizer;
class Dfd2OutputComp;
class QuorvaneCaseComp;
class ToothPartSnapshot;
class ToothUnitComp;

// How the set-up's log line for a tooth without an initial margin template starts, the tooth number
// and "): " following.
inline constexpr const char kNoMarginTemplatePrefix[] = "No margin template (Tooth ";

// A constraint so that a solver can run it as a whole-case set-up ("DFD2"); the crown component
// builds one on its stack for its tooth unit and calls convert with "ARCH". The outputs, the crown
// arch, the tooth units and the flags array are not owned. Runs on the caller's thread.
class DfdConvert : public Constraint
{
public:
    using SnapshotMap = std::map<int, ToothPartSnapshot>;

    // initialisedFlags: indexed by tooth number, owned by the creator; timeLimit in seconds, 0 or
    // negative for none.
    DfdConvert(int caseId, CrownArchComp* crownArch, int* initialisedFlags, bool enabled, bool runPhases,
               bool useRestoration, bool useZeroSizeRestoration, bool useArch, bool fromSavedDesign,
               int timeLimit);
    ~DfdConvert() override;

    // Takes both arguments as design-file outputs (null when they are none).
    void init(brandel::Component* component, brandel::Component* context) override;
    bool isFor(brandel::Component* component) override;
    // convert(true, fromSavedDesign, "DFD2") when enabled and tooth units were added.
    void solve() override;
    // True.
    bool needsSolve() override;
    // False.
    bool allowDuplicate() override;
    // Nothing.
    void afterSolve() override;

    void addToothUnit(ToothUnitComp* unit);
    // The set-up; abutmentSetUp includes abutments, margins and their transforms. True when it ran
    // to its end.
    bool convert(bool abutmentSetUp, bool fromSavedDesign, const std::string& sourceLabel);

    // Phases 1 ("first" then "first-b") to 6; any other number does nothing. Options changed by a
    // phase stay for the later phases.
    void runPhase(int phase, SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseFirst(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseFirstB(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseSecond(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseThird(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseFourth(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseFifth(SetupOptions& options, SnapshotMap& snapshots, int* startClock);
    void runPhaseSixth(SetupOptions& options, SnapshotMap& snapshots, int* startClock);

    // Derives the options from the design-file output into a record that holds the defaults.
    void deriveOptions(SetupOptions& options);
    // Only while a context output is present.
    bool isFreeEndSingleUnit();
    // The eight corners of the "box" gap feature (divided by 25.4); returns checkValidBox.
    bool loadBox(std::vector<Point3>& corners);
    // True when the box fits every tooth unit's implant position.
    bool checkValidBox(const std::vector<Point3>& corners);

    // Margin heights and widths, abutment offset, crown sizes and papilla weights that suit the
    // tooth's implant; throws std::runtime_error when tissue limits are missing.
    void setUpImplantMargin(int tooth, ToothPartSnapshot& snapshot, ToothUnitComp* unit);

    // The saved-design start of one tooth: the components' records, the implant kind, the
    // statistical crown's coefficients and bounds of 1.5 standard deviations per shape mode.
    void captureSavedDesign(ToothUnitComp* unit, int implantKind, ToothPartSnapshot& snapshot);

    // Clock value (ms) taken when the first convert of the process starts; never reset.
    static int s_setupStartClock;

private:
    // The coefficient vector of the snapshot reset to the model's start and its bounds.
    void resetAnatomicalCoefficients(CrownComp* crown, ToothPartSnapshot& snapshot, bool kMeans);
    // The abutment and emergence step after the per-tooth initialisation.
    void setUpAbutments(SnapshotMap& snapshots);
    // Preparation, then phases 1 to 7 with their blocks and the contact and width pass after 2.
    void runPhases(SetupOptions& options, SnapshotMap& snapshots);
    void fitContactsAndWidths(SnapshotMap& snapshots);
    // The common run of a phase optimiser.
    void runOptimizer(LMOptimizer& optimizer, const std::string& tag, int* startClock);
    // name empty keeps the margin optimiser's own name.
    void runMarginPhase(const std::string& name, const std::string& tag, int mode, SetupOptions& options,
                        SnapshotMap& snapshots, int* startClock);
    void runCrownPhase(const std::string& name, const std::string& tag, int mode, SetupOptions& options,
                       SnapshotMap& snapshots, int* startClock, bool adjustOnce);
    static void setMarginPhaseOptions(SetupOptions& options, bool heightGroup);
    static std::string describeMode(int mode);
    // Step 13 of the implant margin set-up: widens the crown where the margin overreaches it.
    void coverMargin(ToothPartSnapshot& snapshot, bool anterior);

    Dfd2OutputComp* m_componentOutput = nullptr;
    Dfd2OutputComp* m_contextOutput = nullptr;
    CrownArchComp* m_crownArch = nullptr;
    std::vector<ToothUnitComp*> m_toothUnits;
    bool m_conus = false;
    QuorvaneCaseComp* m_caseComp = nullptr;
    int m_caseId = 0;
    bool m_enabled = false;
    bool m_runPhases = false;
    bool m_useRestoration = false;
    bool m_useZeroSizeRestoration = false;
    bool m_useArch = false;
    bool m_fromSavedDesign = false;
    int* m_initialisedFlags = nullptr;
    bool m_plot = false;
    std::string m_sourceLabel;
    int m_timeLimit = 0;
};

} // namespace KTV
