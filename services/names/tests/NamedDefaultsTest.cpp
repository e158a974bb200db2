/*
 * Checks that default settings keyed by joined names keep their exact characters, at three points:
 * in the raw table, in copies made during the static initialisation of another unit, and as
 * colours read through Config. Table keys have the form *section*name, whereas Config takes
 * section and name as separate arguments. The colour fixture resets the Session before and after
 * its test.
 */
#include "services/Config.h"
#include "services/DefaultSettings.h"
#include "services/Session.h"
#include "services/names/tests/StaticNameReaders.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Returns the value of the first row with this key, or null if there is none. A row with an empty
// key ends the table, so no length is needed.
const char* builtInValue(const char* key)
{
    for (const KTV::StyleDefault* row = KTV::defaultSettings; row->key[0] != '\0'; ++row)
        if (std::strcmp(row->key, key) == 0)
            return row->value;
    return nullptr;
}

TEST(NamedDefaults, ItemsFormedFromNamesHoldTheirTextsByteForByte)
{
    // Blanks in the values are part of the expectation: "0  , 85 , 255 , 1.0 " has two before its
    // first comma and one at the end. The Images rows have none before their commas, even where
    // they set a colour of the same name.
    const struct
    {
        const char* key;
        const char* value;
    } rows[] = {
        {"*ConusUi*Conus.FLAngle", "60,120,0.1"},
        {"*ConusUi*Conus.LRAngle", "60,120,0.1"},
        {"*ConusUi*Conus.Rotation", "0,360,0.1"},
        {"*ConusUi*Conus.Core.Taper", "1,10,0.1"},
        {"*ConusUi*Conus.Core.Width", "3,6,0.1"},
        {"*ConusUi*Conus.Core.Height", "3,6,0.1"},
        {"*ConusUi*Conus.Margin.Height", "0,15,0.01"},
        {"*QuintorUi*Color.Background", "255, 255, 255 , 1.0 "},
        {"*QuintorUi*Color.BackgroundGradient", "0  , 85 , 255 , 1.0 "},
        {"*QuintorUi*Color.Cast.Upper", "255, 170, 127 , 1.0 "},
        {"*QuintorUi*Color.Cast.Lower", "78 , 236, 236 , 1.0 "},
        {"*QuintorUi*Color.Bone.Upper", "227, 218, 201 , 1.0 "},
        {"*QuintorUi*Color.Bone.Lower", "227, 218, 201 , 1.0 "},
        {"*QuintorUi*Color.ConusStructure", "127, 127, 127 , 1.0 "},
        {"*Images*Color.Cast.Upper", "252, 238, 212, 1.0"},
        {"*Images*Color.Cast.Lower", "184, 201, 233, 1.0"},
        {"*Images*Color.ConusStructure", "127, 127, 127, 1.0"},
        {"*QuintorUi*BackgroundGradient", "true"},
        {"*QuintorUi*DepthPeelingEnabled", "false"},
        {"*QuintorUi*UserMode", "ADT"},
        {"*Workflow*OnCaseClose", "DoNothing"},
        {"*Abutment*Color.NotFitToCrownInactive", "220, 100, 100, 1.0"},
        {"*Crown*Color.Shade43Active", "199, 190, 141, 1.0"},
        {"*Bounds*Color.Focus", "255, 128, 0, 1.0"},
        {"*AbutmentWireframe*LineWidthBig", "3.0"},
    };
    for (const auto& row : rows)
    {
        const char* value = builtInValue(row.key);
        ASSERT_NE(value, nullptr) << row.key;
        EXPECT_STREQ(value, row.value) << row.key;
    }
}

TEST(NamedDefaults, StaticObjectsOfAnotherUnitSeeFullNamesAndDefaults)
{
    // The copies were made before main. A name or table row that was not ready by then would show
    // up here as a shortened text or as the marker "<missing>".
    const brandel::test::StaticNameReads& reads = brandel::test::staticNameReads();
    EXPECT_EQ(reads.conusItem, "*ConusUi*Conus.FLAngle");
    EXPECT_EQ(reads.backgroundColorKey, "Color.Background");
    EXPECT_EQ(reads.backgroundDefault, "255, 255, 255 , 1.0 ");
    EXPECT_EQ(reads.colourName, "Color");
}

// The store built from the built-in table alone.
class NamedColourDefaults : public ::testing::Test
{
protected:
    // GoogleTest calls SetUp after the fixture is constructed and TearDown before it is destroyed,
    // so both resets run while the folder and the ScopedEnv members exist.
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }

    // Declared first because root and publicFolder use its path in their initialisers, and members
    // are built in declaration order.
    KTV::test::SettingsTempFolder folder;
    KTV::test::ScopedEnv root{"QUORVANE_ROOT", folder.path()};
    KTV::test::ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    KTV::test::ScopedEnv app{"QUORVANE_APP", ""};
};

TEST_F(NamedColourDefaults, BlanksAroundTheNumbersDoNotChangeTheColour)
{
    // The first three numbers are divided by 255 and the fourth is kept as it is: "78 , 236, 236 ,
    // 1.0 " gives 78/255, 236/255, 236/255 and alpha 1.0.
    const struct
    {
        const char* section;
        const char* key;
        double red, green, blue, alpha;
    } colours[] = {
        {"QuintorUi", "Color.BackgroundGradient", 0.0, 85.0 / 255.0, 1.0, 1.0},
        {"QuintorUi", "Color.Background", 1.0, 1.0, 1.0, 1.0},
        {"QuintorUi", "Color.Cast.Lower", 78.0 / 255.0, 236.0 / 255.0, 236.0 / 255.0, 1.0},
        {"QuintorUi", "Color.Cast.Upper", 1.0, 170.0 / 255.0, 127.0 / 255.0, 1.0},
        {"Images", "Color.Cast.Upper", 252.0 / 255.0, 238.0 / 255.0, 212.0 / 255.0, 1.0},
    };
    for (const auto& expected : colours)
    {
        const brandel::Color colour = KTV::Config::getColor(expected.section, expected.key, ",");
        EXPECT_DOUBLE_EQ(colour.red(), expected.red) << expected.section << '*' << expected.key;
        EXPECT_DOUBLE_EQ(colour.green(), expected.green) << expected.section << '*' << expected.key;
        EXPECT_DOUBLE_EQ(colour.blue(), expected.blue) << expected.section << '*' << expected.key;
        EXPECT_DOUBLE_EQ(colour.alpha(), expected.alpha) << expected.section << '*' << expected.key;
        EXPECT_EQ(colour.name(), "Color");
    }
}

} // namespace
