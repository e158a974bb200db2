#include "services/DefaultSettings.h"

#include "services/Config.h"
#include "services/ProtectedDefaults.h"
#include "services/Session.h"
#include "services/Style.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace
{

using KTV::Session;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;
namespace Config = KTV::Config;

// The secret rows of the table with made-up values, as an installation's secrets file.
const char* const madeUpSecrets = "! made-up secrets\n"
                                  "*Crypto*Key: 00112233aabbccdd\n"
                                  "*Crypto*IV: ffeeddcc99887766\n"
                                  "*WbxLoginCommand*OstrelPassword: ostrel-made-up\n"
                                  "*Selvik*CaseServiceAuthClientSecret.prod: Qm9ndXMtcHJvZA==\n"
                                  "*Selvik*CaseServiceAuthClientSecret.test: dGVzdC1zZWNyZXQ=\n"
                                  "*CopyCase*USpsw: us-made-up\n"
                                  "*CopyCase*SEpsw: se-made-up\n"
                                  "*LavaSystem*Password: \"AB#C%;DE<F\"\n";

std::size_t builtInRowCount()
{
    std::size_t count = 0;
    while (KTV::defaultSettings[count].key[0] != '\0')
        ++count;
    return count;
}

// A store built from the built-in table and, when given, the installation's secrets file.
class DefaultSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { Session::reset(); }
    void TearDown() override { Session::reset(); }

    void installSecrets() { folder.write("conf/secrets.txt", madeUpSecrets, 0600); }

    SettingsTempFolder folder;
    ScopedEnv root{"QUORVANE_ROOT", folder.path()};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    ScopedEnv app{"QUORVANE_APP", ""};
};

TEST_F(DefaultSettingsTest, TableKeysAreUniqueOnceTheLeadingStarIsRemoved)
{
    std::set<std::string> keys;
    for (const KTV::StyleDefault* row = KTV::defaultSettings; row->key[0] != '\0'; ++row)
    {
        const std::string key = row->key[0] == '*' ? row->key + 1 : row->key;
        EXPECT_TRUE(keys.insert(key).second) << key;
    }
    EXPECT_EQ(Session::instance()->style()->size(), builtInRowCount());
}

TEST_F(DefaultSettingsTest, TableWithInstalledSecretsHoldsAllItems)
{
    installSecrets();
    EXPECT_EQ(Session::instance()->style()->size(), 1626u);
    EXPECT_EQ(builtInRowCount(), 1626u - 8u);
}

TEST_F(DefaultSettingsTest, SecretsAreNotBuiltIn)
{
    const char* const secretKeys[] = {"Crypto*Key",
                                      "Crypto*IV",
                                      "WbxLoginCommand*OstrelPassword",
                                      "Selvik*CaseServiceAuthClientSecret.prod",
                                      "Selvik*CaseServiceAuthClientSecret.test",
                                      "CopyCase*USpsw",
                                      "CopyCase*SEpsw",
                                      "LavaSystem*Password"};
    for (const char* key : secretKeys)
    {
        std::string value;
        EXPECT_FALSE(Session::instance()->style()->getString(key, value)) << key;
    }
    installSecrets();
    Session::reset();
    for (const char* key : secretKeys)
    {
        std::string value;
        EXPECT_TRUE(Session::instance()->style()->getString(key, value)) << key;
    }
}

TEST_F(DefaultSettingsTest, InstalledSecretsKeepTheirValues)
{
    installSecrets();
    EXPECT_EQ(Config::getString("Crypto", "Key"), "00112233aabbccdd");
    EXPECT_EQ(Config::getString("Crypto", "IV"), "ffeeddcc99887766");
    EXPECT_EQ(Config::getString("LavaSystem", "Password"), "\"AB#C%;DE<F\"");
    EXPECT_EQ(Config::getString("Selvik", "CaseServiceAuthClientSecret.prod"), "Qm9ndXMtcHJvZA==");
}

TEST_F(DefaultSettingsTest, RequiredSecretRefusesAnEmptyOrMissingValueNamingTheSetting)
{
    installSecrets();
    EXPECT_EQ(KTV::requiredSecret("CopyCase", "USpsw"), "us-made-up");
    ASSERT_EQ(Config::overrideItem("CopyCase", "SEpsw", ""), 0);
    const std::pair<const char*, const char*> unset[] = {{"CopyCase", "SEpsw"},
                                                         {"Export", "DesignPackagePassword"}};
    for (const auto& [section, name] : unset)
    {
        try
        {
            KTV::requiredSecret(section, name);
            ADD_FAILURE() << name << " was given out";
        }
        catch (const KTV::MissingSecret& e)
        {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(section) + "/" + name), std::string::npos) << message;
            EXPECT_NE(message.find("conf/secrets.txt"), std::string::npos) << message;
        }
    }
}

TEST_F(DefaultSettingsTest, ItemsTheServicesReadHaveTheirFactoryValues)
{
    EXPECT_EQ(Config::getString("Workflow", "System"), "TQD");
    EXPECT_EQ(Config::getString("Workflow", "AltSystem"), "NULL");
    EXPECT_EQ(Config::getString("Workflow", "ADTName"), "");
    EXPECT_TRUE(Config::getBool("Multithreading", "Enable"));
    EXPECT_TRUE(Config::getBool("Constants", "UseMultiThreadingForSolver"));
    EXPECT_FALSE(Config::getBool("DebugTools", "ContinuousLogging"));
    EXPECT_FALSE(Config::getBool("MLData", "UseReadOnlyDB"));
    EXPECT_EQ(Config::getString("QuintorUi", "UserMode"), "ADT");
    EXPECT_EQ(Config::getString("Workflow", "OnCaseClose"), "DoNothing");
    EXPECT_EQ(Config::getString("TqdClient", "CFOItemReference"), "35010");
    EXPECT_EQ(Config::getInt("TqdManufacturingStationId", "CreatePrintedModelMoveNextOperation.BE"), 309);
    EXPECT_EQ(Config::getInt("TqdManufacturingOperationId", "Assembly.SE"), 114);
    EXPECT_EQ(Config::getString("LabScannedTransformFileFLO", "Imetric"), "  imetric-flo.tfm");
    EXPECT_EQ(Config::getString("LabScannedTransformFileUpper", "Nesmer_vx7"), "Nesmer_vx7-upper.tfm");
    EXPECT_EQ(Config::getInt("Brandel", "DoubleClickInterval"), 250);
    EXPECT_FALSE(Config::getString("USToothNumbering", "System").empty());
}

// The machining-part, screw-access and lab model views read these without a fallback of their own.
TEST_F(DefaultSettingsTest, ExportMachiningItemsHaveTheViewsDefaults)
{
    const std::pair<const char*, double> doubles[] = {
        {"WilleminWebThickness", 0.1},        {"WilleminDiameterOffset", 0.4},
        {"WilleminWebHeightFactor", 0.2},     {"WilleminOffsetFromTop", 2.0},
        {"WilleminOccCapOffsetFactor", 0.02}, {"WilleminOccCapOffsetValue", -0.15},
        {"WilleminFinishToolRadius", 0.75},   {"ACAbutmentWilleminOccCapOffsetFactor", 0.01},
        {"ASACBoreDiaOffset", 0.1},           {"ASACBoreHeightOffset", 0.3},
        {"CoreLabModeBaseHeight", 0.0},       {"CoreLabModeTaperAngle", 0.0},
        {"CoreLabModePostDiameter", 2.0},     {"CoreLabModePostLength", 6.0}};
    for (const auto& [name, value] : doubles)
        EXPECT_DOUBLE_EQ(Config::getDouble("Export", name), value) << name;
    EXPECT_EQ(Config::getString("Export", "WilleminForceOcclusalCap"), "0");
    EXPECT_EQ(Config::getString("Export", "CoreLabModePostResolution"), "41");
}

// The crown counterbore and cut-back curve views' add-on tubes.
TEST_F(DefaultSettingsTest, ExportAddOnTubeItemsHaveTheViewsDefaults)
{
    const std::pair<const char*, double> doubles[] = {{"BoundaryAddOnRadius", 0.05},
                                                      {"PCBAddOnRadiusFactor", 0.4},
                                                      {"PCBGrooveEdgeOffsetFactor", 3.0},
                                                      {"PCBGrooveBoundaryAddOnRadius", 0.05}};
    for (const auto& [name, value] : doubles)
        EXPECT_DOUBLE_EQ(Config::getDouble("Export", name), value) << name;
    EXPECT_EQ(Config::getInt("Export", "NumberOfPipeSides"), 20);
}

TEST_F(DefaultSettingsTest, ValuesKeepTheirQuotesBlanksAndLineFeeds)
{
    EXPECT_EQ(Config::getString("TqdOrderTag", "TolvekSecond"), "\"TOLVEKREST\"");
    EXPECT_EQ(Config::getString("Abutment", "Color.Active"), "172, 182, 0   , 1.0 ");
    EXPECT_EQ(Config::getString("CrownTools", "PseudoLingualColor"), "9977DD");
    EXPECT_EQ(Config::getString("AbutmentTools", "CrosshairColor"), "#33GG99");
    const std::string ending = Config::getString("Workflow", "AutopilotCommentEnding");
    EXPECT_NE(ending.find("modification.\n\nThank you"), std::string::npos);
}

TEST_F(DefaultSettingsTest, KeyWithTrailingBlankIsFoundOnlyWithTheBlank)
{
    EXPECT_THROW(Config::getInt("Clo3x3Detection", "MinNumSpherePts"), KTV::ConfigItemNotFound);
    EXPECT_NO_THROW(Config::getInt("Clo3x3Detection", "MinNumSpherePts "));
}

TEST_F(DefaultSettingsTest, KeysWithoutSectionAreStoredBare)
{
    std::string value;
    ASSERT_TRUE(Session::instance()->style()->getString("background", value));
    EXPECT_EQ(value, "#1A3366");
    EXPECT_FALSE(Session::instance()->style()->getString("*background", value));
}

TEST_F(DefaultSettingsTest, DataRootsOfTheEightSitesAndEnvironmentsExist)
{
    for (const char* site : {"US", "SE", "BE", "JP"})
        for (const char* kind : {"test", "prod"})
            EXPECT_FALSE(Config::getString("DataPaths", std::string("dir_") + site + "_" + kind).empty());
    EXPECT_EQ(Config::getString("DataPaths", "dir_BE_test"),
              Config::getString("DataPaths", "dir_SE_test") + "BE/");
}

} // namespace
