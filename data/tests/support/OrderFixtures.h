#pragma once
// Pools over a fresh folder for the order-side data access tests (test helper).

#include "data/access/ConnectionManager.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/inspection/InspectionCriteria.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace KTV::test
{

// Pools "plain" (XML files) and "ciphered" (qmf files) over one temp folder, in both managers (made
// afresh for the test); the case file store starts empty.
class OrderFolderTest : public ::testing::Test
{
protected:
    OrderFolderTest() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    void SetUp() override
    {
        setEnv("QUORVANE_ENV", "test");
        setEnv("QUORVANE_FACILITY", "SE");
        setEnv("QUORVANE_APP", "");
        // A settings store of its own whose protected defaults hold the cipher texts.
        std::filesystem::create_directories(m_folder.path() / "root" / "conf");
        std::string secrets = file("root/conf/secrets.txt");
        TempFolder::write(secrets, "*Crypto*Key:0123456789abcdef\n*Crypto*IV:fedcba9876543210\n"
                                   "*ZirconiaExport*ItemCodes:ZRX-1,ZRX-2\n");
        ::chmod(secrets.c_str(), 0600);
        setEnv("QUORVANE_ROOT", file("root"));
        Session::reset();
        ASSERT_EQ(Config::getString("Crypto", "Key"), "0123456789abcdef");
        // Managers made under this test's settings: an earlier test's manager keeps the default
        // pool and the facility's pools of the settings it was made under.
        BusinessConnectionManager::forgetInstance();
        DesignConnectionManager::forgetInstance();
        addPools(folder());
        XmlCaseDAO::clearCache();
        // The criteria table loads again from this test's pools when it is first asked.
        InspectionCriteria::unloadInstance();
    }
    void TearDown() override
    {
        XmlCaseDAO::clearCache();
        // The pools over the folder go with it.
        BusinessConnectionManager::forgetInstance();
        DesignConnectionManager::forgetInstance();
        if (m_siteSettings)
        {
            setEnv("QUORVANE_PUBLIC", "");
            setEnv("QUORVANE_APP", "");
            Session::reset();
        }
    }

    // The material-prefixed wall thicknesses of the shipped site settings, as site settings of the
    // folder (the built-in table holds only the unprefixed key).
    void useMaterialWallThicknesses()
    {
        std::filesystem::create_directories(m_folder.path() / "app");
        TempFolder::write(file("app/defaults.txt"), "*Constants*Titanium.MinimumWallThickness: 0.2\n"
                                                    "*Constants*Zirconia.MinimumWallThickness: 0.2\n");
        setEnv("QUORVANE_APP", "app");
        setEnv("QUORVANE_PUBLIC", folder());
        Session::reset();
        m_siteSettings = true;
    }

    static void addPools(const std::string& folder)
    {
        std::string text = "plain.url=DRIVER={XML File};PATH=" + folder +
                           "\nciphered.url=DRIVER={QMF File};PATH=" + folder + "\n";
        BusinessConnectionManager::getInstance()->addPools(text);
        DesignConnectionManager::getInstance()->addPools(text);
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
    }

    std::string folder() const { return m_folder.path().string(); }
    std::string file(const std::string& name) const { return m_folder.file(name); }

    // The folder as the design default pool, holding an inspection criteria catalogue of one row per
    // item the checks look up, for the process-wide table that inspection tool components load on
    // first use.
    void useFolderAsDefaultPoolWithCriteria()
    {
        // One "Default" row, all values 0, for every item the inspection's checks look up.
        std::string rows;
        for (const char* item : {"AbutmentHeight",
                                 "MarginDepthFacial",
                                 "MarginDepthLingual",
                                 "MarginDepthMesial",
                                 "MarginDepthDistal",
                                 "MarginHeightFacial",
                                 "MarginHeightLingual",
                                 "MarginHeightMesial",
                                 "MarginHeightDistal",
                                 "AbutmentCoreCompletion",
                                 "AbutmentTaper",
                                 "AbutmentShoulderDifference",
                                 "AbutmentAdjacentShoulderDifference",
                                 "OcclusalClearance",
                                 "OcclusalReduction",
                                 "IncisalClearance",
                                 "IncisalReduction",
                                 "LateralClearanceMesial",
                                 "LateralClearanceDistal",
                                 "LateralReductionFacial",
                                 "LateralReductionLingual",
                                 "MDAngleOffset",
                                 "CoreHexAngle"})
            rows +=
                std::string("<RECORD name=\"ozt_inspection_criteria\"><PARAMETER name=\"Uf_insp_item\">") +
                item +
                "</PARAMETER><PARAMETER name=\"Uf_tooth_type\">Default</PARAMETER>"
                "<PARAMETER name=\"Uf_apply_cond\">Default</PARAMETER></RECORD>";
        TempFolder::write(file("inspectioncriteria.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
                          "number=\"2147483647\">" +
                              rows + "</TOOTH></QUORVANE_CASE_XML_2_4>\n");
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
        InspectionCriteria::unloadInstance();
    }

    TempFolder m_folder;
    bool m_siteSettings = false;
};

} // namespace KTV::test
