#pragma once
// Names of the events broadcast through the command bus, and the message levels of the
// (level, message) pairs that property commands return.
// Every constant is constant-initialised: it holds its text before any dynamic
// initialisation runs, so static objects of any translation unit may use it.
// "ConstraintMessage", also a component name, is defined in ComponentNames.h.

#include <string_view>

namespace brandel
{

// Main-view mouse events
inline constexpr std::string_view kCrownLeftClickedMainView{"CrownLeftClickedMainView"};
inline constexpr std::string_view kCrownRightClickedMainView{"CrownRightClickedMainView"};
inline constexpr std::string_view kCrownDoubleLeftClickedMainView{"CrownDoubleLeftClickedMainView"};
inline constexpr std::string_view kCrownFocusMainView{"CrownFocusMainView"};
inline constexpr std::string_view kCementedCrownLeftClickedMainView{"CementedCrownLeftClickedMainView"};
inline constexpr std::string_view kCementedCrownRightClickedMainView{"CementedCrownRightClickedMainView"};
inline constexpr std::string_view kCementedCrownDoubleLeftClickedMainView{
    "CementedCrownDoubleLeftClickedMainView"};
inline constexpr std::string_view kCementedCrownFocusMainView{"CementedCrownFocusMainView"};
inline constexpr std::string_view kCoreLeftClickedMainView{"CoreLeftClickedMainView"};
inline constexpr std::string_view kCoreRightClickedMainView{"CoreRightClickedMainView"};
inline constexpr std::string_view kCoreDoubleLeftClickedMainView{"CoreDoubleLeftClickedMainView"};
inline constexpr std::string_view kCoreFocusMainView{"CoreFocusMainView"};
inline constexpr std::string_view kBaseLeftClickedMainView{"BaseLeftClickedMainView"};
inline constexpr std::string_view kBaseRightClickedMainView{"BaseRightClickedMainView"};
inline constexpr std::string_view kBaseDoubleLeftClickedMainView{"BaseDoubleLeftClickedMainView"};
inline constexpr std::string_view kBaseFocusMainView{"BaseFocusMainView"};
inline constexpr std::string_view kSrcLeftClickedMainView{"SrcLeftClickedMainView"};
inline constexpr std::string_view kSrcRightClickedMainView{"SrcRightClickedMainView"};
inline constexpr std::string_view kSrcDoubleLeftClickedMainView{"SrcDoubleLeftClickedMainView"};
inline constexpr std::string_view kSrcFocusMainView{"SrcFocusMainView"};
inline constexpr std::string_view kLowerCastRightClickedMainView{"LowerCastRightClickedMainView"};
inline constexpr std::string_view kLowerCastDoubleLeftClickedMainView{"LowerCastDoubleLeftClickedMainView"};
inline constexpr std::string_view kNoneFocusMainView{"NoneFocusMainView"};
inline constexpr std::string_view kUpperCastRightClickedMainView{"UpperCastRightClickedMainView"};
inline constexpr std::string_view kUpperCastDoubleLeftClickedMainView{"UpperCastDoubleLeftClickedMainView"};
inline constexpr std::string_view kBackGroundRightClickedMainView{"BackGroundRightClickedMainView"};
inline constexpr std::string_view kBackGroundDoubleLeftClickedMainView{"BackGroundDoubleLeftClickedMainView"};

// Events
inline constexpr std::string_view kMouseWheelForwardString{"MouseWheelForwardString"};
inline constexpr std::string_view kMouseWheelBackwardString{"MouseWheelBackwardString"};
inline constexpr std::string_view kKeyDownMainView{"KeyDownMainView"};
inline constexpr std::string_view kEndInteractionZoomSelection{"EndInteractionZoomSelection"};
inline constexpr std::string_view kSetPredefinedView{"SetPredefinedView"};
inline constexpr std::string_view kAbutmentSelectedControlView{"AbutmentSelectedControlView"};
inline constexpr std::string_view kSrcSelectedControlView{"SrcSelectedControlView"};
inline constexpr std::string_view kStartInteraction{"StartInteraction"};
inline constexpr std::string_view kEndInteraction{"EndInteraction"};
inline constexpr std::string_view kRequestThreadStop{"RequestThreadStop"};
inline constexpr std::string_view kActiveHandleId{"ActiveHandleId"};
inline constexpr std::string_view kRequestViewUpdate{"RequestViewUpdate"};
inline constexpr std::string_view kSolverStart{"SolverStart"};
inline constexpr std::string_view kSolverEnd{"SolverEnd"};
inline constexpr std::string_view kDetermineNotifyUpdate{"DetermineNotifyUpdate"};
inline constexpr std::string_view kCommandHistoryChanged{"CommandHistoryChanged"};
inline constexpr std::string_view kActiveToothNumberChange{"ActiveToothNumberChange"};
inline constexpr std::string_view kLoadingCast{"LoadingCast"};
inline constexpr std::string_view kLoadedCast{"LoadedCast"};
inline constexpr std::string_view kLoadingToothUnitCompFactory{"LoadingToothUnitCompFactory"};
inline constexpr std::string_view kLoadingCrownCompFactory{"LoadingCrownCompFactory"};
inline constexpr std::string_view kLoadingAbutmentCompFactory{"LoadingAbutmentCompFactory"};
inline constexpr std::string_view kGuiPrompt{"GuiPrompt"};
inline constexpr std::string_view kToggleImplantDesc{"ToggleImplantDesc"};
inline constexpr std::string_view kToggleImplantModel{"ToggleImplantModel"};
inline constexpr std::string_view kExitCMMTool{"ExitCMMTool"};

// Events used by nothing
inline constexpr std::string_view kActiveToothCoreChange{"ActiveToothCoreChange"};
inline constexpr std::string_view kAddComponentView{"AddComponentView"};
inline constexpr std::string_view kBaseRightClickedToothSelectionWidget{
    "BaseRightClickedToothSelectionWidget"};
inline constexpr std::string_view kBuildCase{"BuildCase"};
inline constexpr std::string_view kCastDoubleLeftClickedToothSelectionWidget{
    "CastDoubleLeftClickedToothSelectionWidget"};
inline constexpr std::string_view kCastRightClickedToothSelectionWidget{
    "CastRightClickedToothSelectionWidget"};
inline constexpr std::string_view kCementedCrownSelectedControlView{"CementedCrownSelectedControlView"};
inline constexpr std::string_view kCloseCase{"CloseCase"};
inline constexpr std::string_view kCommandManager{"CommandManager"};
inline constexpr std::string_view kCoreRightClickedToothSelectionWidget{
    "CoreRightClickedToothSelectionWidget"};
inline constexpr std::string_view kCreateCaseModel{"CreateCaseModel"};
inline constexpr std::string_view kCreateSceneManager{"CreateSceneManager"};
inline constexpr std::string_view kCrownRightClickedToothSelectionWidget{
    "CrownRightClickedToothSelectionWidget"};
inline constexpr std::string_view kEnableZoomSelectionMode{"EnableZoomSelectionMode"};
inline constexpr std::string_view kGetProperty{"GetProperty"};
inline constexpr std::string_view kInspectionStatusUpdate{"InspectionStatusUpdate"};
inline constexpr std::string_view kInspectionVisibilityUpdate{"InspectionVisibilityUpdate"};
inline constexpr std::string_view kMeasureDistance{"MeasureDistance"};
inline constexpr std::string_view kMissingRightClickedToothSelectionWidget{
    "MissingRightClickedToothSelectionWidget"};
inline constexpr std::string_view kOpenCase{"OpenCase"};
inline constexpr std::string_view kPonticRightClickedToothSelectionWidget{
    "PonticRightClickedToothSelectionWidget"};
inline constexpr std::string_view kPreppedRightClickedToothSelectionWidget{
    "PreppedRightClickedToothSelectionWidget"};
inline constexpr std::string_view kRegularRightClickedToothSelectionWidget{
    "RegularRightClickedToothSelectionWidget"};
inline constexpr std::string_view kRender{"Render"};
inline constexpr std::string_view kResetCamera{"ResetCamera"};
inline constexpr std::string_view kSetProperty{"SetProperty"};
inline constexpr std::string_view kTDxButton1Pressed{"TDxButton1Pressed"};
inline constexpr std::string_view kTDxButton2Pressed{"TDxButton2Pressed"};
inline constexpr std::string_view kUpdateComponentViews{"UpdateComponentViews"};
inline constexpr std::string_view kUpdateProperty{"UpdateProperty"};

// Message levels
inline constexpr std::string_view kNormal{"Normal"};
inline constexpr std::string_view kError{"Error"};
inline constexpr std::string_view kWarning{"Warning"};
inline constexpr std::string_view kInfo{"Info"};
inline constexpr std::string_view kDebug{"Debug"};

} // namespace brandel
