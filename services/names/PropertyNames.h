/*
 * Gives each text one inline string_view constant, so that code which stores something under a
 * name and code which looks it up refer to the same characters. There is no logic here: the text
 * takes part in comparisons, and the identifier is a handle for it. NameRegistryTest parses the
 * definitions out of the header sources and matches them with a registry that gives each text its
 * groups. A constant added, removed or respelled here therefore also needs a change in that
 * registry, and an added or removed one changes the totals in the test.
 */
#pragma once
// Case, component and view property names, object and receiver names, data values and the
// names that nothing reads.
// Every constant is constant-initialised: it holds its text before any dynamic
// initialisation runs, so static objects of any translation unit may use it.
// Names this header shares with components, views and display settings ("VAFrame", "Color",
// "Margin", ...) are defined once in those headers; Names.h includes them all.

#include <string_view>

namespace brandel
{

// Case properties
inline constexpr std::string_view kIsCaseLoaded{"IsCaseLoaded"};
// The text holds a blank and a capital D. kCaseIdUnread below holds "CaseId", a different name,
// and NameRegistryTest checks that the two stay unequal. Swapping one for the other compiles, but
// a comparison by whole text then fails.
inline constexpr std::string_view kCaseId{"Case ID"};
// Keep each definition as inline constexpr with one braced literal. The regular expression in
// NameRegistryTest recognises just this form: a definition written with an equals sign, or as two
// adjacent literals, would be passed over and its registry entry reported as undefined.
inline constexpr std::string_view kToothNumbers{"ToothNumbers"};
// This text begins with the whole of "ToothNumbers", so a search by prefix would take one property
// for the other. Equality of string_views also requires equal length, here 12 against 31
// characters.
inline constexpr std::string_view kToothNumbersOfActiveRestoration{"ToothNumbersOfActiveRestoration"};
inline constexpr std::string_view kActiveToothNumber{"ActiveToothNumber"};
inline constexpr std::string_view kIsActiveAbutmentScrewRetained{"IsActiveAbutmentScrewRetained"};
inline constexpr std::string_view kIsActiveToothPseudoUnit{"IsActiveToothPseudoUnit"};
inline constexpr std::string_view kPreference{"Preference"};
// Differs from kAbutmentRestorationType among the component properties by the word Active alone.
// Both are plain string_views, so the compiler accepts either in place of the other.
inline constexpr std::string_view kActiveAbutmentRestorationType{"ActiveAbutmentRestorationType"};
inline constexpr std::string_view kCaseType{"CaseType"};
inline constexpr std::string_view kQuillmarkCaseId{"QuillmarkCaseId"};
inline constexpr std::string_view kIsGoodToFinalize{"IsGoodToFinalize"};
inline constexpr std::string_view kExportManagerExists{"ExportManagerExists"};
inline constexpr std::string_view kExportResolution{"ExportResolution"};
inline constexpr std::string_view kExportValidity{"ExportValidity"};
inline constexpr std::string_view kExportTeeth{"ExportTeeth"};
inline constexpr std::string_view kWasFinalizedSuccessfully{"WasFinalizedSuccessfully"};
inline constexpr std::string_view kIsValidUser{"IsValidUser"};
inline constexpr std::string_view kBusinessDataConnectionDefaultType{"BusinessDataConnectionDefaultType"};
inline constexpr std::string_view kDesignDataConnectionDefaultType{"DesignDataConnectionDefaultType"};
inline constexpr std::string_view kIsTavishProcessingCase{"IsTavishProcessingCase"};
inline constexpr std::string_view kSelection{"Selection"};
// Five further texts start with this one, and kAnatomicalCrownSnapMarginLocked in turn extends
// kAnatomicalCrownSnapMargin. Comparison by whole text keeps the six names apart; a starts-with
// test would not.
inline constexpr std::string_view kAnatomicalCrown{"AnatomicalCrown"};
inline constexpr std::string_view kAnatomicalCrownSnapMargin{"AnatomicalCrownSnapMargin"};
inline constexpr std::string_view kAnatomicalCrownSnapMarginLocked{"AnatomicalCrownSnapMarginLocked"};
inline constexpr std::string_view kAnatomicalCrownStretchMode{"AnatomicalCrownStretchMode"};
inline constexpr std::string_view kAnatomicalCrownParametersLoaded{"AnatomicalCrownParametersLoaded"};
inline constexpr std::string_view kAnatomicalCrownTemplate{"AnatomicalCrownTemplate"};
// The word String belongs to the stored text, as it does in kAbutmentMarginWidthPreferenceString
// and kIsReadOnlyString. Dropping it from the literal as if it were a type suffix would make
// another name.
inline constexpr std::string_view kAbutmentFollowCrownString{"AbutmentFollowCrownString"};
inline constexpr std::string_view kMorphCrownShape{"MorphCrownShape"};
inline constexpr std::string_view kCrownHeatMap{"CrownHeatMap"};
inline constexpr std::string_view kCDToolsEnabled{"CDToolsEnabled"};
inline constexpr std::string_view kBindContralateralPair{"BindContralateralPair"};
// Poi is in mixed case here and in kAbutmentPoiLeft, while kAbutmentPOI holds "Abutment.POI" in
// capitals. Comparison of string_views is case-sensitive, so the case of one name says nothing
// about another.
inline constexpr std::string_view kAbutmentSyncCoreWithPoi{"AbutmentSyncCoreWithPoi"};
inline constexpr std::string_view kConusSyncCoreWithPoi{"ConusSyncCoreWithPoi"};
inline constexpr std::string_view kVirtualArticulator{"VirtualArticulator"};
inline constexpr std::string_view kContextSelection{"ContextSelection"};
// kSelection, kContextSelection and kFocus reappear among the view properties with In in front, as
// in "InFocus". Those are separate texts: something stored under "Focus" is not found under
// "InFocus".
inline constexpr std::string_view kFocus{"Focus"};
inline constexpr std::string_view kIncreaseTextureHeight{"IncreaseTextureHeight"};
inline constexpr std::string_view kSmoothTextureHeight{"SmoothTextureHeight"};
inline constexpr std::string_view kLowerTextureHeight{"LowerTextureHeight"};
inline constexpr std::string_view kClearBumpMap{"ClearBumpMap"};
inline constexpr std::string_view kOnLoadCachedCaseItems{"OnLoadCachedCaseItems"};
// Even a short general word gets one definition for the whole vocabulary. A second header that
// needs "Enabled" has to reuse this constant, because NameRegistryTest fails when a text or an
// identifier occurs twice.
inline constexpr std::string_view kEnabled{"Enabled"};
inline constexpr std::string_view kAllComponentViews{"AllComponentViews"};
// The double r is part of the name. NameRegistryTest pins this spelling and checks that the one
// with a single r has no registry entry, so a change to the literal breaks that test and any
// lookup by the present text.
inline constexpr std::string_view kParrallelScaleOfActiveCamera{"ParrallelScaleOfActiveCamera"};
inline constexpr std::string_view kBumpSmoothActive{"BumpSmoothActive"};
inline constexpr std::string_view kVisibility{"Visibility"};
inline constexpr std::string_view kExportList{"ExportList"};

// Component properties
inline constexpr std::string_view kAbutmentRestorationType{"AbutmentRestorationType"};
inline constexpr std::string_view kAbutmentNumberInRestoration{"AbutmentNumberInRestoration"};
// Not the same name as "SecondLeadIn", one of the two design keys without a dot that
// NameRegistryTest exempts from its pattern. This one carries the Abutment prefix in its text.
inline constexpr std::string_view kAbutmentSecondLeadIn{"AbutmentSecondLeadIn"};
inline constexpr std::string_view kAbutmentMarginWidthPreferenceString{"AbutmentMarginWidthPreferenceString"};
inline constexpr std::string_view kIsReadOnlyString{"IsReadOnlyString"};
inline constexpr std::string_view kExists{"Exists"};
inline constexpr std::string_view kIsPseudoUnit{"IsPseudoUnit"};
// kIsPonticUnit, kPonticUnit and kPontic hold three different texts: "IsPonticUnit" is a component
// property, "PonticUnit" is unread and "Pontic" is a data value. The Prepped names are split in
// the same way.
inline constexpr std::string_view kIsPonticUnit{"IsPonticUnit"};
inline constexpr std::string_view kIsPreppedUnit{"IsPreppedUnit"};
inline constexpr std::string_view kIsStraightPapillaLeft{"IsStraightPapillaLeft"};
inline constexpr std::string_view kIsStraightPapillaRight{"IsStraightPapillaRight"};
inline constexpr std::string_view kParameters{"Parameters"};
inline constexpr std::string_view kAdjustCrownWarpRange{"AdjustCrownWarpRange"};

// View properties
inline constexpr std::string_view kTransparency{"Transparency"};
// The section headings sort the constants for the reader and have no effect in code. The roles of
// a name are recorded as group bits in the registry, and one text may have several, as "Color" has
// SettingsItem, ViewProperty and ObjectName. That is why the test counts 13 view properties while
// this section defines seven: the others are defined under another heading or in another header.
inline constexpr std::string_view kSolid{"Solid"};
inline constexpr std::string_view kWireframe{"Wireframe"};
inline constexpr std::string_view kDistanceToActiveCamera{"DistanceToActiveCamera"};
inline constexpr std::string_view kInSelection{"InSelection"};
inline constexpr std::string_view kInContextSelection{"InContextSelection"};
inline constexpr std::string_view kInFocus{"InFocus"};

// Objects and receivers
inline constexpr std::string_view kMainSceneManager{"MainSceneManager"};
inline constexpr std::string_view kViewControlSceneManager{"ViewControlSceneManager"};
inline constexpr std::string_view kPelko{"Pelko"};
inline constexpr std::string_view kQuorvaneExportManager{"QuorvaneExportManager"};
inline constexpr std::string_view kMainCMMTool{"MainCMMTool"};
inline constexpr std::string_view kUpperArchPlaneWidget{"UpperArchPlaneWidget"};
inline constexpr std::string_view kLowerArchPlaneWidget{"LowerArchPlaneWidget"};
// A dotted text, yet listed with the objects. The dot does not make a name a design key; the
// DesignKey bit in the registry does, and NameRegistryTest demands the dotted pattern from entries
// with that bit, not the other way round.
inline constexpr std::string_view kAbutmentPOI{"Abutment.POI"};

// Data values
inline constexpr std::string_view kZPR6Operation{"ZPR6 Operation"};
inline constexpr std::string_view kPontic{"Pontic"};
inline constexpr std::string_view kPrepped{"Prepped"};

// Names read by nothing
inline constexpr std::string_view kAbutmentComponent{"AbutmentComponent"};
// Names in this section are still checked for uniqueness and counted. When code starts to read one
// of them, the Unread bit in its registry entry has to go, and the unread totals in
// NameRegistryTest go down with it.
inline constexpr std::string_view kAbutmentBaseSurface{"Abutment Base Surface"};
inline constexpr std::string_view kQuintorCaseEditor{"QuintorCaseEditor"};
inline constexpr std::string_view kQuintorCaseModel{"QuintorCaseModel"};
inline constexpr std::string_view kQuintorShapePanel{"QuintorShapePanel"};
inline constexpr std::string_view kQuintor{"Quintor"};
inline constexpr std::string_view kAsaAbutmentTiCoreBlendCurveView{"AsaAbutmentTiCoreBlendCurveView"};
inline constexpr std::string_view kAsaAbutmentTiWilleminNormalView{"AsaAbutmentTiWilleminNormalView"};
inline constexpr std::string_view kAsaCrownTransCurveView{"AsaCrownTransCurveView"};
inline constexpr std::string_view kAssemblyAdjustCoordSys{"AssemblyAdjustCoordSys"};
inline constexpr std::string_view kAssemblyCaseModel{"AssemblyCaseModel"};
inline constexpr std::string_view kAssemblyCheckConusStatus{"AssemblyCheckConusStatus"};
inline constexpr std::string_view kAssemblyCreateModel{"AssemblyCreateModel"};
inline constexpr std::string_view kAssemblyCrownConvert{"AssemblyCrownConvert"};
inline constexpr std::string_view kAssemblyDentitAuto{"AssemblyDentitAuto"};
inline constexpr std::string_view kAssemblyDfd2{"AssemblyDfd2"};
inline constexpr std::string_view kAssemblyDfdConvert{"AssemblyDfdConvert"};
inline constexpr std::string_view kAssemblyExportIdUtil{"AssemblyExportIdUtil"};
inline constexpr std::string_view kAssemblyFloRemove{"AssemblyFloRemove"};
inline constexpr std::string_view kAssemblyFloType35{"AssemblyFloType35"};
inline constexpr std::string_view kAssemblyFloType38{"AssemblyFloType38"};
inline constexpr std::string_view kAssemblyInitAbutment{"AssemblyInitAbutment"};
inline constexpr std::string_view kAssemblyIsClockedIn{"AssemblyIsClockedIn"};
inline constexpr std::string_view kAssemblyIsMarked{"AssemblyIsMarked"};
inline constexpr std::string_view kAssemblyLFloType4{"AssemblyLFloType4"};
inline constexpr std::string_view kAssemblyLFloType5{"AssemblyLFloType5"};
inline constexpr std::string_view kAssemblyMarkSimple{"AssemblyMarkSimple"};
inline constexpr std::string_view kAssemblyMark{"AssemblyMark"};
inline constexpr std::string_view kAssemblyOccEval{"AssemblyOccEval"};
inline constexpr std::string_view kAssemblyRetrieve{"AssemblyRetrieve"};
inline constexpr std::string_view kAssemblySvf{"AssemblySvf"};
inline constexpr std::string_view kQuorvaneCaseModel{"QuorvaneCaseModel"};
inline constexpr std::string_view kAutoSelectTools{"AutoSelectTools"};
inline constexpr std::string_view kAxisView{"AxisView"};
inline constexpr std::string_view kBaseEps{"BaseEps"};
inline constexpr std::string_view kBaseSurfaceContour{"BaseSurfaceContour"};
inline constexpr std::string_view kCaseIdUnread{"CaseId"};
inline constexpr std::string_view kCastComponent{"CastComponent"};
inline constexpr std::string_view kConus{"Conus"};
inline constexpr std::string_view kCrownModelRepresentation{"Crown.Model.Representation"};
inline constexpr std::string_view kCylinder{"Cylinder"};
inline constexpr std::string_view kDefaultCrownShape{"DefaultCrownShape"};
inline constexpr std::string_view kDefaultToothShape{"DefaultToothShape"};
inline constexpr std::string_view kDfd2OutputView{"Dfd2OutputView"};
// The text has no dot, while the design key kEPSDistal holds "EPS.Distal". The Unread suffix is in
// the identifier alone; with it, the two identifiers differ by more than letter case.
inline constexpr std::string_view kEpsDistalUnread{"EpsDistal"};
inline constexpr std::string_view kEpsFacialUnread{"EpsFacial"};
inline constexpr std::string_view kEpsFilletRadiusUnread{"EpsFilletRadius"};
inline constexpr std::string_view kEpsFitSulcus{"EpsFitSulcus"};
inline constexpr std::string_view kEpsHeight{"EpsHeight"};
inline constexpr std::string_view kEpsLingualUnread{"EpsLingual"};
inline constexpr std::string_view kEpsMesialUnread{"EpsMesial"};
inline constexpr std::string_view kEpsStyleUnread{"EpsStyle"};
inline constexpr std::string_view kEpsSyncAllUnread{"EpsSyncAll"};
inline constexpr std::string_view kEpsTaperAngleUnread{"EpsTaperAngle"};
inline constexpr std::string_view kEpsWidth{"EpsWidth"};
inline constexpr std::string_view kExportVRBridgeView{"ExportVRBridgeView"};
inline constexpr std::string_view kExportOcclusalCurveIgesView{"ExportOcclusalCurveIgesView"};
inline constexpr std::string_view kExportPackageCreator{"ExportPackageCreator"};
inline constexpr std::string_view kFirstModelSurface{"FirstModelSurface"};
// The second word starts with a small a, which the identifier does not show. A single blank inside
// a text is allowed; NameRegistryTest rejects blanks at either end and doubled ones.
inline constexpr std::string_view kHealingAbutment{"Healing abutment"};
inline constexpr std::string_view kHealingCore{"HealingCore"};
inline constexpr std::string_view kHiddenGhostMode{"HiddenGhostMode"};
inline constexpr std::string_view kImplantView{"ImplantView"};
inline constexpr std::string_view kImplant{"Implant"};
inline constexpr std::string_view kInspectionStatus{"InspectionStatus"};
inline constexpr std::string_view kInspectionToolView{"InspectionToolView"};
inline constexpr std::string_view kIsMissingUnit{"IsMissingUnit"};
inline constexpr std::string_view kIsScrewRetained{"IsScrewRetained"};
inline constexpr std::string_view kLabel{"Label"};
inline constexpr std::string_view kLoadedCaseModel{"LoadedCaseModel"};
inline constexpr std::string_view kLoadedSetupSceneManager{"LoadedSetupSceneManager"};
inline constexpr std::string_view kLoadedSolverRender{"LoadedSolverRender"};
inline constexpr std::string_view kLoadProgressDialog{"LoadProgressDialog"};
inline constexpr std::string_view kLowerArchCurveWidget{"LowerArchCurveWidget"};
inline constexpr std::string_view kMakeCrownContact{"MakeCrownContact"};
inline constexpr std::string_view kMapTextureMode{"MapTextureMode"};
inline constexpr std::string_view kMesh{"Mesh"};
inline constexpr std::string_view kMinimumThickness{"MinimumThickness"};
inline constexpr std::string_view kMinimumThicknessView{"MinimumThicknessView"};
inline constexpr std::string_view kModelPatch{"ModelPatch"};
inline constexpr std::string_view kModelSurface{"ModelSurface"};
inline constexpr std::string_view kOpenCaseEntryDialog{"OpenCaseEntryDialog"};
inline constexpr std::string_view kOpenModelingQueue{"OpenModelingQueue"};
inline constexpr std::string_view kArchFit5{"ArchFit5"};
inline constexpr std::string_view kArchModeling{"ArchModeling"};
inline constexpr std::string_view kSelvikCFCWrapper{"SelvikCFCWrapper"};
inline constexpr std::string_view kSelvikCFUploader{"SelvikCFUploader"};
inline constexpr std::string_view kSelvikRefineSTL{"SelvikRefineSTL"};
inline constexpr std::string_view kAbutmentPoiLeft{"Abutment.PoiLeft"};
inline constexpr std::string_view kAbutmentPoiRight{"Abutment.PoiRight"};
inline constexpr std::string_view kPolyDataMapper{"PolyDataMapper"};
inline constexpr std::string_view kPonticUnit{"PonticUnit"};
inline constexpr std::string_view kPrep2Ship{"Prep2Ship"};
inline constexpr std::string_view kPreppedUnit{"PreppedUnit"};
inline constexpr std::string_view kPreviousCenterPosition{"PreviousCenterPosition"};
inline constexpr std::string_view kPrintedModelCaseEditor{"PrintedModelCaseEditor"};
inline constexpr std::string_view kPrintedModel{"PrintedModel"};
inline constexpr std::string_view kPrintedModelUtils{"PrintedModelUtils"};
inline constexpr std::string_view kSceneManagerName{"SceneManagerName"};
inline constexpr std::string_view kSceneManager{"SceneManager"};
inline constexpr std::string_view kScrewRetainedCrownIgsView{"ScrewRetainedCrownIgsView"};
inline constexpr std::string_view kSecondModelSurface{"SecondModelSurface"};
inline constexpr std::string_view kStl{"Stl"};
inline constexpr std::string_view kTakeImagesSceneManager{"TakeImagesSceneManager"};
inline constexpr std::string_view kTempCrownExternalFixtureView{"TempCrownExternalFixtureView"};
inline constexpr std::string_view kTemp{"Temp"};
inline constexpr std::string_view kTransformParameters{"TransformParameters"};
inline constexpr std::string_view kUpperArchCurveWidget{"UpperArchCurveWidget"};
inline constexpr std::string_view kVisibleArchMode{"VisibleArchMode"};
// VTK class names begin with a lower-case vtk. The text keeps that, while the identifier has a
// capital V after its k prefix.
inline constexpr std::string_view kVtkActor{"vtkActor"};
inline constexpr std::string_view kVtkPolyData{"vtkPolyData"};
inline constexpr std::string_view kDresk{"Dresk"};
inline constexpr std::string_view kZirconiaCurvesIgesView{"ZirconiaCurvesIgesView"};

} // namespace brandel
