#pragma once
// Colour keys, settings item keys, interaction style names and setting values of the 3D
// views' display settings.
// Every constant is constant-initialised: it holds its text before any dynamic
// initialisation runs, so static objects of any translation unit may use it.
// The sections named after components ("AbutmentWireframe", "Blank", ...) are the component
// names of ComponentNames.h.

#include <string_view>

namespace brandel
{

// View state colours
inline constexpr std::string_view kColorActive{"Color.Active"};
inline constexpr std::string_view kColorInactive{"Color.Inactive"};
inline constexpr std::string_view kColorInvalidActive{"Color.InvalidActive"};
inline constexpr std::string_view kColorInvalidInactive{"Color.InvalidInactive"};
inline constexpr std::string_view kColorNotFitToCrownActive{"Color.NotFitToCrownActive"};
inline constexpr std::string_view kColorNotFitToCrownInactive{"Color.NotFitToCrownInactive"};
inline constexpr std::string_view kColorFocus{"Color.Focus"};

// Material and shade colours
inline constexpr std::string_view kColorSunveilActive{"Color.SunveilActive"};
inline constexpr std::string_view kColorSunveilInactive{"Color.SunveilInactive"};
inline constexpr std::string_view kColorTitaniumActive{"Color.TitaniumActive"};
inline constexpr std::string_view kColorTitaniumInactive{"Color.TitaniumInactive"};
inline constexpr std::string_view kColorShade00Active{"Color.Shade00Active"};
inline constexpr std::string_view kColorShade00Inactive{"Color.Shade00Inactive"};
inline constexpr std::string_view kColorShade10Active{"Color.Shade10Active"};
inline constexpr std::string_view kColorShade10Inactive{"Color.Shade10Inactive"};
inline constexpr std::string_view kColorShade20Active{"Color.Shade20Active"};
inline constexpr std::string_view kColorShade20Inactive{"Color.Shade20Inactive"};
inline constexpr std::string_view kColorShade30Active{"Color.Shade30Active"};
inline constexpr std::string_view kColorShade30Inactive{"Color.Shade30Inactive"};
inline constexpr std::string_view kColorShade11Active{"Color.Shade11Active"};
inline constexpr std::string_view kColorShade11Inactive{"Color.Shade11Inactive"};
inline constexpr std::string_view kColorShade12Active{"Color.Shade12Active"};
inline constexpr std::string_view kColorShade12Inactive{"Color.Shade12Inactive"};
inline constexpr std::string_view kColorShade13Active{"Color.Shade13Active"};
inline constexpr std::string_view kColorShade13Inactive{"Color.Shade13Inactive"};
inline constexpr std::string_view kColorShade14Active{"Color.Shade14Active"};
inline constexpr std::string_view kColorShade14Inactive{"Color.Shade14Inactive"};
inline constexpr std::string_view kColorShade21Active{"Color.Shade21Active"};
inline constexpr std::string_view kColorShade21Inactive{"Color.Shade21Inactive"};
inline constexpr std::string_view kColorShade22Active{"Color.Shade22Active"};
inline constexpr std::string_view kColorShade22Inactive{"Color.Shade22Inactive"};
inline constexpr std::string_view kColorShade23Active{"Color.Shade23Active"};
inline constexpr std::string_view kColorShade23Inactive{"Color.Shade23Inactive"};
inline constexpr std::string_view kColorShade31Active{"Color.Shade31Active"};
inline constexpr std::string_view kColorShade31Inactive{"Color.Shade31Inactive"};
inline constexpr std::string_view kColorShade32Active{"Color.Shade32Active"};
inline constexpr std::string_view kColorShade32Inactive{"Color.Shade32Inactive"};
inline constexpr std::string_view kColorShade33Active{"Color.Shade33Active"};
inline constexpr std::string_view kColorShade33Inactive{"Color.Shade33Inactive"};
inline constexpr std::string_view kColorShade42Active{"Color.Shade42Active"};
inline constexpr std::string_view kColorShade42Inactive{"Color.Shade42Inactive"};
inline constexpr std::string_view kColorShade43Active{"Color.Shade43Active"};
inline constexpr std::string_view kColorShade43Inactive{"Color.Shade43Inactive"};
inline constexpr std::string_view kColorShade40Active{"Color.Shade40Active"};
inline constexpr std::string_view kColorShade40Inactive{"Color.Shade40Inactive"};

// Scene colours
inline constexpr std::string_view kColorBackground{"Color.Background"};
inline constexpr std::string_view kColorBackgroundGradient{"Color.BackgroundGradient"};
inline constexpr std::string_view kColorCastUpper{"Color.Cast.Upper"};
inline constexpr std::string_view kColorCastLower{"Color.Cast.Lower"};
inline constexpr std::string_view kColorBoneUpper{"Color.Bone.Upper"};
inline constexpr std::string_view kColorBoneLower{"Color.Bone.Lower"};
inline constexpr std::string_view kColorConusStructure{"Color.ConusStructure"};

// Settings items
inline constexpr std::string_view kColor{"Color"};
inline constexpr std::string_view kLineWidth{"LineWidth"};
inline constexpr std::string_view kLineWidthBig{"LineWidthBig"};
inline constexpr std::string_view kLineWidthMedium{"LineWidthMedium"};
inline constexpr std::string_view kLineWidthSmall{"LineWidthSmall"};
inline constexpr std::string_view kBackgroundGradient{"BackgroundGradient"};
inline constexpr std::string_view kDepthPeelingEnabled{"DepthPeelingEnabled"};
inline constexpr std::string_view kDepthPeelingLayersStill{"DepthPeelingLayersStill"};
inline constexpr std::string_view kDepthPeelingLayersInteracting{"DepthPeelingLayersInteracting"};

// Interaction styles
inline constexpr std::string_view kInteractionStyleUG{"InteractionStyleUG"};
inline constexpr std::string_view kInteractionStyleGrellan{"InteractionStyleGrellan"};
inline constexpr std::string_view kInteractionStyleCustom{"InteractionStyleCustom"};
inline constexpr std::string_view kInteractionStyleVTK{"InteractionStyleVTK"};

// Setting values
inline constexpr std::string_view kADT{"ADT"};
inline constexpr std::string_view kDoNothing{"DoNothing"};

} // namespace brandel
