/*
 * Checks the catalogue that translates between constraint keys, violation texts and the tokens
 * shown for them. A build argument selects the content: "ShowAll" pairs each text with its key,
 * while a list of keys separated by bars narrows the text-to-token map and prefers display texts
 * as tokens. The key-to-text map stays complete in both cases. The last test goes through the free
 * lookup functions, which work on a catalogue shared by the process.
 */
#include "editor/scene/case/ConstraintMessageCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

TEST(ConstraintMessageCatalogue, ShowAllMapsEveryTextToItsKeyAndBack)
{
    const detail::CvmCatalogue all = detail::buildCvmCatalogue("ShowAll");
    // keys maps key to text and tokens maps text to token. Equal sizes prove that no two keys
    // share a text, since a shared one would collapse into a single token entry.
    EXPECT_EQ(all.keys.size(), 65u);
    EXPECT_EQ(all.tokens.size(), 65u) << "the violation texts are distinct";
    for (const auto& [key, text] : all.keys)
    {
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test.
        EXPECT_EQ(key.rfind("brandel_cvm_", 0), 0u) << key;
        EXPECT_EQ(all.tokens.at(text), key);
    }
    EXPECT_EQ(all.keys.at("brandel_cvm_crown overhangs margin"), "crown overhangs margin");
    EXPECT_EQ(all.keys.at("brandel_cvm_cemented_crown_wall_thickness"), "cemented crown wall is too thin");
}

TEST(ConstraintMessageCatalogue, AListKeepsOnlyItsKeysShownWithTheirDisplayTexts)
{
    // The list has an empty item between two bars and ends with a bar; neither adds an entry, so
    // five keys give five tokens.
    const detail::CvmCatalogue listed = detail::buildCvmCatalogue(
        "brandel_cvm_margin_height_too_low||brandel_cvm_crown_poi_invalid|brandel_cvm_emgprof_too_sharp|"
        "brandel_cvm_core_impacts_keepoutzone|brandel_cvm_invalid_mgnpoints|");
    struct Row
    {
        const char* text;
        const char* token; // null: not shown
    };
    const std::vector<Row> rows = {
        {"margin height too low", "Margin height too low"},
        {"invalid crown poi", "Invalid crown POI"},
        {"emergence profile too sharp", "Margin too low"},
        {"core impacts keep out zone", "Abutment width too small"},
        {"invalid margin points", "brandel_cvm_invalid_mgnpoints"}, // no display text: its key
        {"screw head exposed", nullptr},
        {"cemented crown wall is too thin", nullptr},
    };
    for (const Row& row : rows)
    {
        auto entry = listed.tokens.find(row.text);
        if (!row.token)
            EXPECT_EQ(entry, listed.tokens.end()) << row.text;
        else
        {
            // Stops the test before the end iterator would be dereferenced below.
            ASSERT_NE(entry, listed.tokens.end()) << row.text;
            EXPECT_EQ(entry->second, row.token);
        }
    }
    EXPECT_EQ(listed.tokens.size(), 5u);
    EXPECT_EQ(listed.keys.size(), 65u) << "the key table is never filtered";
}

TEST(ConstraintMessageCatalogue, ThirtyFiveTextsHaveADisplayText)
{
    const detail::CvmCatalogue all = detail::buildCvmCatalogue("ShowAll");
    std::string every;
    for (const auto& entry : all.keys)
        every += entry.first + "|";
    const detail::CvmCatalogue listed = detail::buildCvmCatalogue(every);
    ASSERT_EQ(listed.tokens.size(), 65u);
    int displayed = 0;
    // A token that is itself a key means the text has no display text, which leaves 65 - 35 = 30
    // such texts. Comparing token with text instead would miss "crown overhangs margin", whose
    // display text equals the text.
    for (const auto& [text, token] : listed.tokens)
        if (all.keys.count(token) == 0)
            ++displayed;
    EXPECT_EQ(displayed, 35);
    EXPECT_EQ(listed.tokens.at("crown overhangs margin"), "crown overhangs margin");
}

TEST(ConstraintMessageCatalogue, TheLookupsOfTheProcessCatalogueUseTheBuiltInShowAll)
{
    // The two lookups treat unknown input differently: an unknown text gives an empty token, while
    // an unknown token comes back unchanged.
    EXPECT_EQ(cvmLookupToken("margin height too low"), "brandel_cvm_margin_height_too_low");
    EXPECT_EQ(cvmDisplayText("brandel_cvm_margin_height_too_low"), "margin height too low");
    EXPECT_EQ(cvmLookupToken(""), "");
    EXPECT_EQ(cvmLookupToken("a brand-new validator's message"), "");
    EXPECT_EQ(cvmDisplayText("Margin too low"), "Margin too low") << "a token that is no key";
    EXPECT_EQ(cvmDisplayText(""), "");
}

} // namespace
} // namespace brandel
