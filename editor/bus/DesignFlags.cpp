/*
 * Defines the process-wide design flags with their start values; the atomic ones are set at
 * constant initialisation, so other static initialisers already see them.
 */
#include "editor/bus/DesignFlags.h"

namespace KTV
{

std::atomic<bool> penaltyDumpEnabled{false};
std::atomic<int> penaltyDumpStep{0};
// Not atomic, unlike its neighbours, so a write must not overlap a read on another thread.
std::string penaltyDumpRuleName;
std::atomic<bool> globalSolverRunning{false};
std::atomic<bool> abutmentFollowCrownEnabled{false};
std::atomic<bool> fitOcclusionRequested{false};
std::atomic<bool> restorationFitRequested{false};
std::atomic<bool> fitAllCrowns{false};
std::atomic<bool> abutmentFollowsCrown{true};
std::atomic<bool> changeCrownMarginWidthTogether{false};
std::atomic<bool> crownHeatMapShown{false};
std::atomic<bool> morphCrownShape{false};
std::atomic<int> textureEditMode{-1};
std::atomic<bool> crownNormalsEnabled{true};
std::atomic<int> activeToothNumber{0};
std::atomic<bool> featureVisualizationEnabled{false};

} // namespace KTV
