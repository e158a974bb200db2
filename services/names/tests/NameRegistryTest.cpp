/*
 * Checks the vocabulary from two sides: the definitions found in the header sources, and the
 * entries of nameRegistry, each a text with a mask of group bits. The first test requires both
 * sides to hold the same texts, once each; the later ones build on that and count, split and
 * spell-check the registry entries. The totals are exact, so adding a name or changing its groups
 * means updating the registry and the numbers together.
 */
#include "services/names/tests/NameRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace brandel::test;

// A name counts once if it has at least one bit of the mask.
std::size_t countIn(std::uint32_t group)
{
    return static_cast<std::size_t>(std::count_if(std::begin(nameRegistry), std::end(nameRegistry),
                                                  [group](const RegisteredName& name)
                                                  { return (name.groups & group) != 0; }));
}

// Zero means that the text is not registered. This is unambiguous because the first test requires
// a non-zero mask of each entry.
std::uint32_t groupsOf(std::string_view text)
{
    for (const RegisteredName& name : nameRegistry)
        if (name.text == text)
            return name.groups;
    return 0;
}

// Every (identifier, text) that the name headers define, read from their source.
std::vector<std::pair<std::string, std::string>> definedConstants()
{
    // Captures the identifier and the raw characters between the quotes. Escapes are accepted but
    // not decoded, so a text with a backslash would differ from its registry entry.
    const std::regex definition(
        R"re(inline\s+constexpr\s+std::string_view\s+(\w+)\s*\{\s*"((?:[^"\\]|\\.)*)"\s*\};)re");
    std::vector<std::pair<std::string, std::string>> constants;
    // Not recursive: headers in subfolders are left out. A folder that does not exist throws, and
    // one without headers gives no constants, which the size check in the first test reports.
    for (const auto& entry : std::filesystem::directory_iterator(KTV_TEST_DATA_DIR))
    {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The regex iterator keeps iterators into this string, so it needs a named copy that
        // outlives the loop; the temporary returned by str() would be gone.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), definition), end; it != end; ++it)
            constants.emplace_back((*it)[1], (*it)[2]);
    }
    return constants;
}

TEST(NameRegistry, EveryTextIsDefinedOnceAndRegistered)
{
    const auto constants = definedConstants();
    std::map<std::string, std::string> identifierOfText;
    std::set<std::string> identifiers;
    for (const auto& [identifier, text] : constants)
    {
        EXPECT_TRUE(identifierOfText.emplace(text, identifier).second)
            << '"' << text << "\" defined twice: " << identifierOfText[text] << " and " << identifier;
        EXPECT_TRUE(identifiers.insert(identifier).second) << identifier;
    }
    std::set<std::string_view> registered;
    for (const RegisteredName& name : nameRegistry)
    {
        EXPECT_TRUE(registered.insert(name.text).second) << name.text;
        EXPECT_EQ(identifierOfText.count(std::string(name.text)), 1u) << name.text;
        EXPECT_NE(name.groups, 0u) << name.text;
    }
    // The loop above requires a definition for each registered text. With equal sizes as well, no
    // definition is left without an entry.
    EXPECT_EQ(constants.size(), registered.size());
    EXPECT_EQ(registered.size(), 819u);
}

TEST(NameRegistry, GroupsHoldEveryListedName)
{
    // A name with several bits is counted under each of them, so these counts add up to 977 for
    // 819 texts.
    const struct
    {
        Group group;
        std::size_t count;
    } groups[] = {{DesignKey, 207},   {PanelKey, 88},    {ComponentName, 82},   {PartSelector, 12},
                  {TreeName, 3},      {ViewName, 57},    {CameraView, 7},       {ExportView, 111},
                  {ColourKey, 52},    {SettingsItem, 9}, {InteractionStyle, 4}, {SettingValue, 2},
                  {Event, 84},        {MessageLevel, 5}, {CaseProperty, 53},    {ComponentProperty, 14},
                  {ViewProperty, 13}, {ObjectName, 15},  {DataValue, 6},        {Unread, 153}};
    for (const auto& entry : groups)
        EXPECT_EQ(countIn(entry.group), entry.count) << "group bit " << entry.group;
}

TEST(NameRegistry, VocabularySplitsIntoDesignKeysEventSetAndOtherNames)
{
    std::size_t design = 0, designUnread = 0, events = 0, eventsUnread = 0, other = 0, otherUnread = 0;
    for (const RegisteredName& name : nameRegistry)
    {
        const bool unread = (name.groups & Unread) != 0;
        // The order of the branches decides: design key first, then event or level, then the rest,
        // so each name lands in one class. 207 + 89 + 523 gives the 819 names, and 3 + 33 + 117
        // the 153 unread ones.
        if (name.groups & DesignKey)
        {
            ++design;
            designUnread += unread;
        }
        else if (name.groups & (Event | MessageLevel))
        {
            ++events;
            eventsUnread += unread;
        }
        else
        {
            ++other;
            otherUnread += unread;
        }
    }
    EXPECT_EQ(design, 207u);
    EXPECT_EQ(designUnread, 3u);
    EXPECT_EQ(events, 89u);
    EXPECT_EQ(eventsUnread, 33u);
    EXPECT_EQ(other, 523u);
    EXPECT_EQ(otherUnread, 117u);
}

TEST(NameRegistry, PanelKeysAreDesignKeys)
{
    for (const RegisteredName& name : nameRegistry)
    {
        if (name.groups & PanelKey)
        {
            EXPECT_TRUE(name.groups & DesignKey) << name.text;
        }
    }
}

TEST(NameRegistry, DesignKeysAreDottedSegmentsOfAKnownFamily)
{
    const std::set<std::string> families = {"Abutment",      "Emergence", "ACAbutment",   "Arch",
                                            "CementedCrown", "Conus",     "Crown",        "EPS",
                                            "Dovren",        "Margin",    "MirroredCast", "TempCrown"};
    // These two keys have no dot and skip both the pattern and the family check.
    const std::set<std::string_view> singleSegment = {"SecondLeadIn", "IsAnterior"};
    // Two or more segments of letters and digits: "Crown.Height.Scale" passes, while a blank, a
    // doubled dot or a trailing dot fails, since regex_match needs the whole text to fit.
    const std::regex dotted(R"(([A-Za-z0-9]+)(\.[A-Za-z0-9]+)+)");
    for (const RegisteredName& name : nameRegistry)
    {
        if (!(name.groups & DesignKey))
            continue;
        const std::string text(name.text);
        if (singleSegment.count(name.text))
            continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, dotted)) << text;
        // The match above guarantees a dot, so find cannot return npos here. "EPS.Distal" gives
        // the family "EPS".
        EXPECT_EQ(families.count(text.substr(0, text.find('.'))), 1u) << text;
    }
}

TEST(NameRegistry, TextsThatLookAlikeAreDistinctConstants)
{
    const struct
    {
        std::string_view constant;
        std::string_view text;
    } spelled[] = {
        {brandel::kCaseId, "Case ID"},
        {brandel::kCaseIdUnread, "CaseId"},
        {brandel::kMarginPapillaWeightFacialLeft, "Margin.Papilla.Weight.Facial.Left"},
        {brandel::kMarginPapillaWeightLeftFacial, "Margin.Papilla.Weight.Left.Facial"},
        {brandel::kCrownHeight, "Crown.Height"},
        {brandel::kCrownHeightScale, "Crown.Height.Scale"},
        {brandel::kParrallelScaleOfActiveCamera, "ParrallelScaleOfActiveCamera"},
        {brandel::kScrewRetainedCrownCoreModellView, "ScrewRetainedCrownCoreModellView"},
        {brandel::kTempCrownTranscuveView, "TempCrownTranscuveView"},
        {brandel::kEPSDistal, "EPS.Distal"},
        {brandel::kEpsDistalUnread, "EpsDistal"},
        {brandel::kRootNode, "RootNode"},
    };
    for (const auto& entry : spelled)
    {
        EXPECT_EQ(entry.constant, entry.text);
        EXPECT_NE(groupsOf(entry.text), 0u) << entry.text;
    }
    EXPECT_NE(brandel::kCaseId, brandel::kCaseIdUnread);
    EXPECT_NE(brandel::kCrownHeight, brandel::kCrownHeightScale);
    // The adjacent literals join into the spelling with a single r. Neither it nor the TransCurve
    // form below is registered; the spellings in the table above are the ones in use.
    EXPECT_EQ(groupsOf("Parallel"
                       "ScaleOfActiveCamera"),
              0u);
    EXPECT_EQ(groupsOf("TempCrownTransCurveView"), 0u);
}

TEST(NameRegistry, SharedTextsAreOneConstantInSeveralGroups)
{
    const struct
    {
        std::string_view text;
        std::uint32_t groups;
    } shared[] = {
        {"VAFrame", ComponentName | ViewName | PartSelector | CaseProperty},
        {"Color", SettingsItem | ViewProperty | ObjectName},
        {"Margin", ComponentName | PartSelector},
        {"ConstraintMessage", ComponentName | Event},
        {"Crown", PartSelector | DataValue},
        {"ADT", SettingValue | DataValue},
        {"ActiveToothNumber", CaseProperty},
        {"AdjustCrownWarpRange", ComponentProperty},
    };
    // Masks are compared whole, so an extra group fails just as a lost one does.
    for (const auto& entry : shared)
        EXPECT_EQ(groupsOf(entry.text), entry.groups) << entry.text;
}

TEST(NameRegistry, MessageLevelsAndUnreadLevels)
{
    // The five levels split into two that are read and three that also carry Unread.
    for (std::string_view level : {"Normal", "Error"})
        EXPECT_EQ(groupsOf(level), static_cast<std::uint32_t>(MessageLevel)) << level;
    for (std::string_view level : {"Warning", "Info", "Debug"})
        EXPECT_EQ(groupsOf(level), static_cast<std::uint32_t>(MessageLevel | Unread)) << level;
}

TEST(NameRegistry, TextsHaveNoStrayBlanks)
{
    for (const RegisteredName& name : nameRegistry)
    {
        // ASSERT, because front() and back() on an empty view are undefined.
        ASSERT_FALSE(name.text.empty());
        EXPECT_NE(name.text.front(), ' ') << name.text;
        EXPECT_NE(name.text.back(), ' ') << name.text;
        EXPECT_EQ(name.text.find("  "), std::string_view::npos) << name.text;
    }
}

} // namespace
