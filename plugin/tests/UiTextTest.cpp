/*
 * Checks the lookup of user interface texts by id: built-in defaults, the i18n.xml in the local
 * data folder that replaces or extends them, and the id itself when neither has a text. The table
 * is shared by the whole test program and is read once, then kept until resetTexts(). Each test
 * therefore starts and ends with a reset, and a changed file shows only after another one.
 */
#include "plugin/UiText.h"

#include "plugin/tests/PluginTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

class UiTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::application();
        // Points the lookup at this test's own folder; it has to be set before the first uiText
        // call, which may read the file.
        dataHome = std::make_unique<KTV::test::ScopedEnv>("XDG_DATA_HOME", home.path() + "/data");
        std::filesystem::create_directories(home.path() + "/data/Corvel Tech");
        // A table loaded by an earlier test starts over.
        uiText("pelko_save");
        resetTexts();
    }
    void TearDown() override
    {
        // The read makes sure the table is loaded, since a reset does nothing to an unloaded one
        // and this test's texts would reach the next.
        uiText("pelko_save");
        resetTexts();
    }

    void writeTexts(const std::string& xml) const
    {
        test::writeWhole(home.path() + "/data/Corvel Tech/i18n.xml", xml);
    }

    KTV::test::SettingsTempFolder home;
    // Declared after home and so destroyed before it, while the folder the variable names still
    // exists.
    std::unique_ptr<KTV::test::ScopedEnv> dataHome;
};

TEST_F(UiTexts, DefaultsWithoutAFile)
{
    // Tied to the built-in table: adding or removing a default changes this number.
    EXPECT_EQ(detail::defaultTextCount(), 122);
    EXPECT_EQ(uiText("pelko_save"), "Save");
    EXPECT_EQ(uiText("grellan_view_controls"), "View controls");
    EXPECT_EQ(uiText("grellan_send_comment"), "Send Comment");
    EXPECT_EQ(uiText("pelko_force_upgrade_message"),
              "This version of QUORVANE 3D Arever is no longer supported. Please upgrade.  ");
    EXPECT_TRUE(uiText("pelko_upgrade_message").contains(">here</a> to upgrade."));
    // No default: the id itself.
    EXPECT_EQ(uiText("pelko_margin_height"), "pelko_margin_height");
    EXPECT_EQ(uiText(""), "");
}

struct FileRow
{
    // Label printed when a row fails; some rows describe valid files.
    const char* fault;
    std::string xml;
    QString save;         // the text of pelko_save then
    QString marginHeight; // the text of pelko_margin_height then
};

TEST_F(UiTexts, FileVariants)
{
    const QString id = "pelko_margin_height";
    // pelko_save has a default and shows replacement; pelko_margin_height has none, so its id
    // comes back unless the file adds it. In the malformed row the entry stands before the broken
    // tag, yet "Save" remains: nothing is taken from a file that does not parse.
    const std::vector<FileRow> rows = {
        {"replaces and adds",
         "<ostrel><translation><string id=\"pelko_save\">Sichern</string><string id=\"pelko_margin_height\">"
         "Randh\xc3\xb6he</string></translation></ostrel>",
         "Sichern", QString::fromUtf8("Randh\xc3\xb6he")},
        {"other root", "<grellan><translation><string id=\"pelko_save\">X</string></translation></grellan>",
         "Save", id},
        {"comment and text before the first entry",
         "<ostrel><!-- texts --><translation>\n  <!-- c -->words<string id=\"pelko_save\">S2</string>"
         "</translation></ostrel>",
         "S2", id},
        {"first child element is no translation",
         "<ostrel><header/><translation><string id=\"pelko_save\">X</string></translation></ostrel>", "Save",
         id},
        {"empty text replaces",
         "<ostrel><translation><string id=\"pelko_save\"></string></translation></ostrel>", "", id},
        {"last duplicate wins",
         "<ostrel><translation><string id=\"pelko_save\">A</string><string id=\"pelko_save\">B</string>"
         "</translation></ostrel>",
         "B", id},
        {"other elements skipped",
         "<ostrel><translation><text id=\"pelko_save\">X</text><string id=\"pelko_margin_height\">H</string>"
         "</translation></ostrel>",
         "Save", "H"},
        {"malformed", "<ostrel><translation><string id=\"pelko_save\">X</translation>", "Save", id},
    };
    for (const FileRow& row : rows)
    {
        writeTexts(row.xml);
        // The reads of the previous row loaded the table, so this reset takes effect and the next
        // read sees the new file.
        resetTexts();
        EXPECT_EQ(uiText("pelko_save"), row.save) << row.fault;
        EXPECT_EQ(uiText(id), row.marginHeight) << row.fault;
        // No row names this id, so its default has to survive every file.
        EXPECT_EQ(uiText("pelko_core"), "Core") << row.fault;
    }
}

TEST_F(UiTexts, ALaterFileCountsOnlyAfterAReset)
{
    EXPECT_EQ(uiText("pelko_save"), "Save");
    writeTexts("<ostrel><translation><string id=\"pelko_save\">Later</string></translation></ostrel>");
    // The first read loaded the table, so the file written since is not looked at.
    EXPECT_EQ(uiText("pelko_save"), "Save");
    resetTexts();
    EXPECT_EQ(uiText("pelko_save"), "Later");
    // A reset on a table that is not loaded keeps what fillDefaultTexts left.
    resetTexts();
    resetTexts();
    EXPECT_EQ(uiText("pelko_save"), "Later");
}

} // namespace
} // namespace pelko
