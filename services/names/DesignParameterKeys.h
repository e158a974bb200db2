#pragma once
// Design parameter keys of a tooth: "Family.Feature.Side" texts addressed through the
// component property commands of the tooth unit. Compared by whole text, never by prefix.
// Every constant is constant-initialised: it holds its text before any dynamic
// initialisation runs, so static objects of any translation unit may use it.

#include <string_view>

namespace brandel
{

// Abutment shape
inline constexpr std::string_view kAbutmentCingulumRadius{"Abutment.Cingulum.Radius"};
inline constexpr std::string_view kAbutmentCoreHeightScale{"Abutment.Core.Height.Scale"};
inline constexpr std::string_view kAbutmentCuspAngle{"Abutment.CuspAngle"};
inline constexpr std::string_view kAbutmentFacialCuspBevel{"Abutment.FacialCusp.Bevel"};
inline constexpr std::string_view kAbutmentFacialCuspHeight{"Abutment.FacialCusp.Height"};
inline constexpr std::string_view kAbutmentFacialCuspPosition{"Abutment.FacialCusp.Position"};
inline constexpr std::string_view kAbutmentFacialCuspRadius{"Abutment.FacialCusp.Radius"};
inline constexpr std::string_view kAbutmentFacialCuspWidth{"Abutment.FacialCusp.Width"};
inline constexpr std::string_view kAbutmentFLAngle{"Abutment.FLAngle"};
inline constexpr std::string_view kAbutmentFossaHeight{"Abutment.FossaHeight"};
inline constexpr std::string_view kAbutmentHealingHeightBore{"Abutment.Healing.Height.Bore"};
inline constexpr std::string_view kAbutmentHealingHeightFacial{"Abutment.Healing.Height.Facial"};
inline constexpr std::string_view kAbutmentHealingHeightLeft{"Abutment.Healing.Height.Left"};
inline constexpr std::string_view kAbutmentHealingHeightLingual{"Abutment.Healing.Height.Lingual"};
inline constexpr std::string_view kAbutmentHealingHeightRight{"Abutment.Healing.Height.Right"};
inline constexpr std::string_view kAbutmentHeight{"Abutment.Height"};
inline constexpr std::string_view kAbutmentHoldCoreConstant{"Abutment.HoldCoreConstant"};
inline constexpr std::string_view kAbutmentLingualCuspBevel{"Abutment.LingualCusp.Bevel"};
inline constexpr std::string_view kAbutmentLingualCuspHeight{"Abutment.LingualCusp.Height"};
inline constexpr std::string_view kAbutmentLingualCuspPosition{"Abutment.LingualCusp.Position"};
inline constexpr std::string_view kAbutmentLingualCuspRadius{"Abutment.LingualCusp.Radius"};
inline constexpr std::string_view kAbutmentLingualCuspWidth{"Abutment.LingualCusp.Width"};
inline constexpr std::string_view kAbutmentLRAngle{"Abutment.LRAngle"};
inline constexpr std::string_view kAbutmentPOIDraft{"Abutment.POI.Draft"};
inline constexpr std::string_view kAbutmentPOIFL{"Abutment.POI.FL"};
inline constexpr std::string_view kAbutmentPOIMatchCore{"Abutment.POIMatchCore"};
inline constexpr std::string_view kAbutmentPOIMD{"Abutment.POI.MD"};
inline constexpr std::string_view kAbutmentRotation{"Abutment.Rotation"};
inline constexpr std::string_view kAbutmentRoundnessHeight{"Abutment.Roundness.Height"};
inline constexpr std::string_view kAbutmentShoulderFacial{"Abutment.Shoulder.Facial"};
inline constexpr std::string_view kAbutmentShoulderLeft{"Abutment.Shoulder.Left"};
inline constexpr std::string_view kAbutmentShoulderLingual{"Abutment.Shoulder.Lingual"};
inline constexpr std::string_view kAbutmentShoulderRight{"Abutment.Shoulder.Right"};

// Abutment emergence
inline constexpr std::string_view kEmergenceMarginHeightFacial{"Emergence.Margin.Height.Facial"};
inline constexpr std::string_view kEmergenceMarginHeightLeft{"Emergence.Margin.Height.Left"};
inline constexpr std::string_view kEmergenceMarginHeightLingual{"Emergence.Margin.Height.Lingual"};
inline constexpr std::string_view kEmergenceMarginHeightRight{"Emergence.Margin.Height.Right"};

// ACAbutment kind
inline constexpr std::string_view kACAbutmentOffsetFacial{"ACAbutment.Offset.Facial"};
inline constexpr std::string_view kACAbutmentOffsetLeft{"ACAbutment.Offset.Left"};
inline constexpr std::string_view kACAbutmentOffsetLingual{"ACAbutment.Offset.Lingual"};
inline constexpr std::string_view kACAbutmentOffsetOcclusal{"ACAbutment.Offset.Occlusal"};
inline constexpr std::string_view kACAbutmentOffsetRight{"ACAbutment.Offset.Right"};
inline constexpr std::string_view kACAbutmentShoulderFacial{"ACAbutment.Shoulder.Facial"};
inline constexpr std::string_view kACAbutmentShoulderLeft{"ACAbutment.Shoulder.Left"};
inline constexpr std::string_view kACAbutmentShoulderLingual{"ACAbutment.Shoulder.Lingual"};
inline constexpr std::string_view kACAbutmentShoulderRight{"ACAbutment.Shoulder.Right"};

// Arch
inline constexpr std::string_view kArchBridgeOffset{"Arch.Bridge.Offset"};
inline constexpr std::string_view kArchCoefMode1{"Arch.Coef.Mode1"};
inline constexpr std::string_view kArchCoefMode2{"Arch.Coef.Mode2"};
inline constexpr std::string_view kArchCoefMode3{"Arch.Coef.Mode3"};
inline constexpr std::string_view kArchRotationX{"Arch.Rotation.X"};
inline constexpr std::string_view kArchRotationY{"Arch.Rotation.Y"};
inline constexpr std::string_view kArchRotationZ{"Arch.Rotation.Z"};
inline constexpr std::string_view kArchTeethFLAngle{"Arch.Teeth.FLAngle"};
inline constexpr std::string_view kArchTeethHeight{"Arch.Teeth.Height"};
inline constexpr std::string_view kArchTeethSharpness{"Arch.Teeth.Sharpness"};
inline constexpr std::string_view kArchTranslationX{"Arch.Translation.X"};
inline constexpr std::string_view kArchTranslationY{"Arch.Translation.Y"};
inline constexpr std::string_view kArchTranslationZ{"Arch.Translation.Z"};
inline constexpr std::string_view kArchTransparencyLower{"Arch.Transparency.Lower"};
inline constexpr std::string_view kArchTransparencyUpper{"Arch.Transparency.Upper"};

// Cemented crown
inline constexpr std::string_view kCementedCrownApplyToAll{"CementedCrown.ApplyToAll"};
inline constexpr std::string_view kCementedCrownColorMapShoulderWallThickness{
    "CementedCrown.ColorMapShoulderWallThickness"};
inline constexpr std::string_view kCementedCrownIncisalEdge{"CementedCrown.IncisalEdge"};
inline constexpr std::string_view kCementedCrownLineAngle{"CementedCrown.LineAngle"};
inline constexpr std::string_view kCementedCrownLingualASAAngle{"CementedCrown.LingualASAAngle"};
inline constexpr std::string_view kCementedCrownOffsetFacial{"CementedCrown.Offset.Facial"};
inline constexpr std::string_view kCementedCrownOffsetLeft{"CementedCrown.Offset.Left"};
inline constexpr std::string_view kCementedCrownOffsetLingual{"CementedCrown.Offset.Lingual"};
inline constexpr std::string_view kCementedCrownOffsetOcclusal{"CementedCrown.Offset.Occlusal"};
inline constexpr std::string_view kCementedCrownOffsetRight{"CementedCrown.Offset.Right"};
inline constexpr std::string_view kCementedCrownSharpness{"CementedCrown.Sharpness"};
inline constexpr std::string_view kCementedCrownShoulderFacial{"CementedCrown.Shoulder.Facial"};
inline constexpr std::string_view kCementedCrownShoulderLeft{"CementedCrown.Shoulder.Left"};
inline constexpr std::string_view kCementedCrownShoulderLingual{"CementedCrown.Shoulder.Lingual"};
inline constexpr std::string_view kCementedCrownShoulderRight{"CementedCrown.Shoulder.Right"};
inline constexpr std::string_view kCementedCrownVerticalASAAngle{"CementedCrown.VerticalASAAngle"};

// Conus abutment
inline constexpr std::string_view kConusCoreHeight{"Conus.Core.Height"};
inline constexpr std::string_view kConusCoreTaper{"Conus.Core.Taper"};
inline constexpr std::string_view kConusCoreWidth{"Conus.Core.Width"};
inline constexpr std::string_view kConusFLAngle{"Conus.FLAngle"};
inline constexpr std::string_view kConusLRAngle{"Conus.LRAngle"};
inline constexpr std::string_view kConusMarginHeight{"Conus.Margin.Height"};
inline constexpr std::string_view kConusRotation{"Conus.Rotation"};

// Crown shape
inline constexpr std::string_view kCrownChangeCrownMarginWidthTogether{
    "Crown.ChangeCrownMarginWidthTogether"};
inline constexpr std::string_view kCrownCingulumHeight{"Crown.Cingulum.Height"};
inline constexpr std::string_view kCrownCingulumPosition{"Crown.Cingulum.Position"};
inline constexpr std::string_view kCrownCingulumWidthFL{"Crown.Cingulum.WidthFL"};
inline constexpr std::string_view kCrownContactAngleHorzDistal{"Crown.Contact.Angle.Horz.Distal"};
inline constexpr std::string_view kCrownContactAngleHorzMesial{"Crown.Contact.Angle.Horz.Mesial"};
inline constexpr std::string_view kCrownContactAngleVertDistal{"Crown.Contact.Angle.Vert.Distal"};
inline constexpr std::string_view kCrownContactAngleVertMesial{"Crown.Contact.Angle.Vert.Mesial"};
inline constexpr std::string_view kCrownContactAreaFacial{"Crown.ContactArea.Facial"};
inline constexpr std::string_view kCrownContactAreaLeft{"Crown.ContactArea.Left"};
inline constexpr std::string_view kCrownContactAreaLingual{"Crown.ContactArea.Lingual"};
inline constexpr std::string_view kCrownContactAreaRight{"Crown.ContactArea.Right"};
inline constexpr std::string_view kCrownContactHeightFacial{"Crown.ContactHeight.Facial"};
inline constexpr std::string_view kCrownContactHeightLeft{"Crown.ContactHeight.Left"};
inline constexpr std::string_view kCrownContactHeightLingual{"Crown.ContactHeight.Lingual"};
inline constexpr std::string_view kCrownContactHeightRight{"Crown.ContactHeight.Right"};
inline constexpr std::string_view kCrownContactShapeDistal{"Crown.Contact.Shape.Distal"};
inline constexpr std::string_view kCrownContactShapeMesial{"Crown.Contact.Shape.Mesial"};
inline constexpr std::string_view kCrownContactSizeDistal{"Crown.Contact.Size.Distal"};
inline constexpr std::string_view kCrownContactSizeMesial{"Crown.Contact.Size.Mesial"};
inline constexpr std::string_view kCrownCuspAngle{"Crown.CuspAngle"};
inline constexpr std::string_view kCrownFacialCuspHeight{"Crown.FacialCusp.Height"};
inline constexpr std::string_view kCrownFacialCuspPosition{"Crown.FacialCusp.Position"};
inline constexpr std::string_view kCrownFacialCuspWidthFL{"Crown.FacialCusp.WidthFL"};
inline constexpr std::string_view kCrownFacialCuspWidthMD{"Crown.FacialCusp.WidthMD"};
inline constexpr std::string_view kCrownFLAngle{"Crown.FLAngle"};
inline constexpr std::string_view kCrownFossaHeight{"Crown.FossaHeight"};
inline constexpr std::string_view kCrownFossaLocation{"Crown.FossaLocation"};
inline constexpr std::string_view kCrownFossaWidth{"Crown.FossaWidth"};
inline constexpr std::string_view kCrownHeightScale{"Crown.Height.Scale"};
inline constexpr std::string_view kCrownHeight{"Crown.Height"};
inline constexpr std::string_view kCrownIncisalEdge{"Crown.IncisalEdge"};
inline constexpr std::string_view kCrownKeepContact{"Crown.KeepContact"};
inline constexpr std::string_view kCrownLineAngle{"Crown.LineAngle"};
inline constexpr std::string_view kCrownLingualCuspHeight{"Crown.LingualCusp.Height"};
inline constexpr std::string_view kCrownLingualCuspPosition{"Crown.LingualCusp.Position"};
inline constexpr std::string_view kCrownLingualCuspWidthFL{"Crown.LingualCusp.WidthFL"};
inline constexpr std::string_view kCrownLingualCuspWidthMD{"Crown.LingualCusp.WidthMD"};
inline constexpr std::string_view kCrownLRAngle{"Crown.LRAngle"};
inline constexpr std::string_view kCrownPoiIsCrownAverage{"Crown.PoiIsCrownAverage"};
inline constexpr std::string_view kCrownPOIMatched{"Crown.POI.Matched"};
inline constexpr std::string_view kCrownRotation{"Crown.Rotation"};
inline constexpr std::string_view kCrownRoundnessFacialLeft{"Crown.Roundness.Facial.Left"};
inline constexpr std::string_view kCrownRoundnessFacialRight{"Crown.Roundness.Facial.Right"};
inline constexpr std::string_view kCrownRoundnessLingualLeft{"Crown.Roundness.Lingual.Left"};
inline constexpr std::string_view kCrownRoundnessLingualRight{"Crown.Roundness.Lingual.Right"};
inline constexpr std::string_view kCrownSharpness{"Crown.Sharpness"};
inline constexpr std::string_view kCrownWidthDistal{"Crown.Width.Distal"};
inline constexpr std::string_view kCrownWidthFacial{"Crown.Width.Facial"};
inline constexpr std::string_view kCrownWidthLingual{"Crown.Width.Lingual"};
inline constexpr std::string_view kCrownWidthMesial{"Crown.Width.Mesial"};

// Emergence profile
inline constexpr std::string_view kEPSDistal{"EPS.Distal"};
inline constexpr std::string_view kEPSFacial{"EPS.Facial"};
inline constexpr std::string_view kEPSFilletRadius{"EPS.Fillet.Radius"};
inline constexpr std::string_view kEPSForced{"EPS.Forced"};
inline constexpr std::string_view kEPSHeightDistal{"EPS.Height.Distal"};
inline constexpr std::string_view kEPSHeightFacial{"EPS.Height.Facial"};
inline constexpr std::string_view kEPSHeightLingual{"EPS.Height.Lingual"};
inline constexpr std::string_view kEPSHeightMesial{"EPS.Height.Mesial"};
inline constexpr std::string_view kEPSLingual{"EPS.Lingual"};
inline constexpr std::string_view kEPSMesial{"EPS.Mesial"};
inline constexpr std::string_view kEPSSnapToKO{"EPS.SnapToKO"};
inline constexpr std::string_view kEPSStartDia{"EPS.Start.Dia"};
inline constexpr std::string_view kEPSStartHeight{"EPS.Start.Height"};
inline constexpr std::string_view kEPSStyle{"EPS.Style"};
inline constexpr std::string_view kEPSSyncAll{"EPS.SyncAll"};
inline constexpr std::string_view kEPSTaperAngle{"EPS.Taper.Angle"};
inline constexpr std::string_view kEPSWidthDistal{"EPS.Width.Distal"};
inline constexpr std::string_view kEPSWidthFacial{"EPS.Width.Facial"};
inline constexpr std::string_view kEPSWidthLingual{"EPS.Width.Lingual"};
inline constexpr std::string_view kEPSWidthMesial{"EPS.Width.Mesial"};

// Second lead-in
inline constexpr std::string_view kSecondLeadIn{"SecondLeadIn"};

// Tooth class
inline constexpr std::string_view kIsAnterior{"IsAnterior"};

// Product crown margin
inline constexpr std::string_view kDovrenMarginHeightDistal{"Dovren.Margin.Height.Distal"};
inline constexpr std::string_view kDovrenMarginHeightFacial{"Dovren.Margin.Height.Facial"};
inline constexpr std::string_view kDovrenMarginHeightLingual{"Dovren.Margin.Height.Lingual"};
inline constexpr std::string_view kDovrenMarginHeightMesial{"Dovren.Margin.Height.Mesial"};

// Margin line
inline constexpr std::string_view kMarginBevelEnabled{"Margin.Bevel.Enabled"};
inline constexpr std::string_view kMarginBevel{"Margin.Bevel"};
inline constexpr std::string_view kMarginCervicPositionFacial{"Margin.Cervic.Position.Facial"};
inline constexpr std::string_view kMarginCervicPositionLingual{"Margin.Cervic.Position.Lingual"};
inline constexpr std::string_view kMarginCervicWidthFacial{"Margin.Cervic.Width.Facial"};
inline constexpr std::string_view kMarginCervicWidthLingual{"Margin.Cervic.Width.Lingual"};
inline constexpr std::string_view kMarginFacialBias{"Margin.Facial.Bias"};
inline constexpr std::string_view kMarginFitHeights{"Margin.Fit.Heights"};
inline constexpr std::string_view kMarginFlatMargin{"Margin.Flat.Margin"};
inline constexpr std::string_view kMarginHeightFacial{"Margin.Height.Facial"};
inline constexpr std::string_view kMarginHeightLeft{"Margin.Height.Left"};
inline constexpr std::string_view kMarginHeightLingual{"Margin.Height.Lingual"};
inline constexpr std::string_view kMarginHeightRight{"Margin.Height.Right"};
inline constexpr std::string_view kMarginVurnConfig{"Margin.VurnConfig"};
inline constexpr std::string_view kMarginPapillaFlatLeft{"Margin.Papilla.Flat.Left"};
inline constexpr std::string_view kMarginPapillaFlatRight{"Margin.Papilla.Flat.Right"};
inline constexpr std::string_view kMarginPapillaPositionLeft{"Margin.Papilla.Position.Left"};
inline constexpr std::string_view kMarginPapillaPositionRight{"Margin.Papilla.Position.Right"};
inline constexpr std::string_view kMarginPapillaWeightFacialLeft{"Margin.Papilla.Weight.Facial.Left"};
inline constexpr std::string_view kMarginPapillaWeightFacialRight{"Margin.Papilla.Weight.Facial.Right"};
inline constexpr std::string_view kMarginPapillaWeightLeftFacial{"Margin.Papilla.Weight.Left.Facial"};
inline constexpr std::string_view kMarginPapillaWeightLeftLingual{"Margin.Papilla.Weight.Left.Lingual"};
inline constexpr std::string_view kMarginPapillaWeightLingualLeft{"Margin.Papilla.Weight.Lingual.Left"};
inline constexpr std::string_view kMarginPapillaWeightLingualRight{"Margin.Papilla.Weight.Lingual.Right"};
inline constexpr std::string_view kMarginPapillaWeightRightFacial{"Margin.Papilla.Weight.Right.Facial"};
inline constexpr std::string_view kMarginPapillaWeightRightLingual{"Margin.Papilla.Weight.Right.Lingual"};
inline constexpr std::string_view kMarginPapillaWidthLeft{"Margin.Papilla.Width.Left"};
inline constexpr std::string_view kMarginPapillaWidthRight{"Margin.Papilla.Width.Right"};
inline constexpr std::string_view kMarginRoundnessFacialLeft{"Margin.Roundness.Facial.Left"};
inline constexpr std::string_view kMarginRoundnessFacialRight{"Margin.Roundness.Facial.Right"};
inline constexpr std::string_view kMarginRoundnessLingualLeft{"Margin.Roundness.Lingual.Left"};
inline constexpr std::string_view kMarginRoundnessLingualRight{"Margin.Roundness.Lingual.Right"};
inline constexpr std::string_view kMarginStyle{"Margin.Style"};
inline constexpr std::string_view kMarginWidthDistal{"Margin.Width.Distal"};
inline constexpr std::string_view kMarginWidthFacial{"Margin.Width.Facial"};
inline constexpr std::string_view kMarginWidthLingual{"Margin.Width.Lingual"};
inline constexpr std::string_view kMarginWidthMesial{"Margin.Width.Mesial"};

// Mirrored cast
inline constexpr std::string_view kMirroredCastTransparency{"MirroredCast.Transparency"};

// Temporary crown
inline constexpr std::string_view kTempCrownIncisalEdge{"TempCrown.IncisalEdge"};
inline constexpr std::string_view kTempCrownLineAngle{"TempCrown.LineAngle"};
inline constexpr std::string_view kTempCrownLingualASAAngle{"TempCrown.LingualASAAngle"};
inline constexpr std::string_view kTempCrownOffsetLingual{"TempCrown.Offset.Lingual"};
inline constexpr std::string_view kTempCrownOffsetOcclusal{"TempCrown.Offset.Occlusal"};
inline constexpr std::string_view kTempCrownSharpness{"TempCrown.Sharpness"};
inline constexpr std::string_view kTempCrownSyncASA{"TempCrown.SyncASA"};
inline constexpr std::string_view kTempCrownVerticalASAAngle{"TempCrown.VerticalASAAngle"};

} // namespace brandel
