#pragma once
// Process-wide design switches and flags read across the editor, the components and the design code.
// Each is atomic: any thread may read or write it. All are constant-initialised.

#include <atomic>
#include <string>

namespace KTV
{

// Penalty dump of the one rule named penaltyDumpRuleName, written into the logs folder while on.
extern std::atomic<bool> penaltyDumpEnabled;
// Step number in the dump file names.
extern std::atomic<int> penaltyDumpStep;
// Full name of the rule whose penalties are dumped. Written only between solver passes, while no rule
// reads it.
extern std::string penaltyDumpRuleName;

// True while solve of the process-wide design solver runs; the handle picker ignores picks meanwhile.
extern std::atomic<bool> globalSolverRunning;

// "Abutment*AbutmentFollowCrownEnabled", written by the abutment-follows-crown rule's constructors.
extern std::atomic<bool> abutmentFollowCrownEnabled;

// Crown tools' requests: the occlusal fit to the opposing teeth and the fit to the restoration act only
// while raised; fitAllCrowns fits every crown instead of the active tooth's.
extern std::atomic<bool> fitOcclusionRequested;
extern std::atomic<bool> restorationFitRequested;
extern std::atomic<bool> fitAllCrowns;

// Editor switches: the abutment turns with the crown (on at start); margin widths follow crown widths;
// the crown distance heat map is shown; crown shape morphing by mouse is active.
extern std::atomic<bool> abutmentFollowsCrown;
extern std::atomic<bool> changeCrownMarginWidthTogether;
extern std::atomic<bool> crownHeatMapShown;
extern std::atomic<bool> morphCrownShape;
// Crown texture editing: -1 none (at start), 0 smooth, 1 increase, 2 lower.
extern std::atomic<int> textureEditMode;

// Point normals of the statistical crown's display mesh (on at start; the automatic set-up turns it off).
extern std::atomic<bool> crownNormalsEnabled;

// Tooth number of the tooth unit last made active in the case; 0 before any.
extern std::atomic<int> activeToothNumber;

// "*DebugTools*EnableDFDVisualization" as the case factory last read it (off at start).
extern std::atomic<bool> featureVisualizationEnabled;

} // namespace KTV
