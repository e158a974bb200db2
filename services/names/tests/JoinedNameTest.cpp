/*
 * Checks that JoinedName puts its texts together in argument order at compile time and offers the
 * result both as a string_view and as a C string.
 */
#include "services/names/JoinedName.h"

#include "services/names/DesignParameterKeys.h"
#include "services/names/DisplaySettingsNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace
{

constexpr std::string_view star{"*"};
constexpr std::string_view conusSection{"ConusUi"};
constexpr std::string_view empty{};

using ConusItem = brandel::JoinedName<star, conusSection, star, brandel::kConusCoreTaper>;

// Joined at compile time: usable wherever a constant expression is required.
static_assert(ConusItem::value == "*ConusUi*Conus.Core.Taper");
static_assert(brandel::JoinedName<brandel::kColor>::value == brandel::kColor);
// Empty parts add nothing, at either end.
static_assert(brandel::JoinedName<empty, brandel::kColorFocus, empty>::value == "Color.Focus");

TEST(JoinedName, TextIsEndedByANulForCStringUsers)
{
    // strlen stops at the first NUL, so equal lengths also show that none lies inside the text.
    EXPECT_EQ(std::strlen(ConusItem::c_str), ConusItem::value.size());
    EXPECT_STREQ(ConusItem::c_str, "*ConusUi*Conus.Core.Taper");
    EXPECT_EQ(ConusItem::c_str, ConusItem::value.data()) << "one storage for both forms";
    using Empty = brandel::JoinedName<empty, empty>;
    EXPECT_STREQ(Empty::c_str, "");
}

} // namespace
