#pragma once
// The abutment base as the concrete kinds use it, with its protected state open to the tests, and
// the shared pieces of the abutment tests' settings and pools (test helper).

#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "geometry/tests/LogCapture.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

class TestAbutment : public AbutmentComp
{
public:
    explicit TestAbutment(int tooth, bool healing = false)
        : AbutmentComp("Abutment", brandel::CaseId(7), tooth, healing)
    {
    }
    int getId() const override { return getToothNumber(); }

    using AbutmentComp::m_anteriorFacialCompletionWeight;
    using AbutmentComp::m_anteriorLingualCompletionWeight;
    using AbutmentComp::m_blank;
    using AbutmentComp::m_configureCode;
    using AbutmentComp::m_counterBore;
    using AbutmentComp::m_curvedInterface;
    using AbutmentComp::m_exportResolution;
    using AbutmentComp::m_gingivalBevelOrdered;
    using AbutmentComp::m_healingDiameter;
    using AbutmentComp::m_interface;
    using AbutmentComp::m_marginWidthDeltaEnabled;
    using AbutmentComp::m_maxHeightFromSeating;
    using AbutmentComp::m_meshResolution;
    using AbutmentComp::m_params;
    using AbutmentComp::m_poiMode;
    using AbutmentComp::m_preference;
    using AbutmentComp::m_screw;
    using AbutmentComp::m_shankDiameter;
    using AbutmentComp::m_shankHeight;
    using AbutmentComp::m_toothClass;
    using AbutmentComp::m_viewResolution;
};

inline const char* const kAbutmentLogger = "morvane.zpr.components.abutmentcomp";

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A settings store of the built-in table, the shipped site settings (unless left out) and extra
// "defaults.txt" lines, in the folder's public application folder "app".
inline void useSiteSettings(const TempFolder& folder, const std::string& lines, bool shipped = true)
{
    setEnv("QUORVANE_APP", "app");
    setEnv("QUORVANE_PUBLIC", folder.path().string());
    std::filesystem::create_directories(folder.path() / "app");
    TempFolder::write(folder.file("app/defaults.txt"),
                      (shipped ? readFile(KTV_SHIPPED_DEFAULTS) : std::string()) + lines);
    Session::reset();
}

// A restoration below root holding a tooth unit with a test abutment; the root owns them all.
inline TestAbutment* addAbutmentUnit(brandel::Component& root, int tooth, bool healing = false,
                                     ToothUnitComp** unitOut = nullptr)
{
    auto* restoration = new RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
    root.addChild(restoration);
    auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
    restoration->addChild(unit);
    auto* abutment = new TestAbutment(tooth, healing);
    unit->addChild(abutment);
    if (unitOut)
        *unitOut = unit;
    return abutment;
}

// The default pool "test.SE" of both sides over the url (driver and path).
inline void useDefaultPools(const std::string& url)
{
    const std::string pools = "test.SE.url=" + url + "\n";
    DesignConnectionManager::getInstance()->addPools(pools);
    BusinessConnectionManager::getInstance()->addPools(pools);
    DesignConnectionManager::releaseInstance();
    BusinessConnectionManager::releaseInstance();
}

// The case files of the folder as the default pools of both sides, with the screw, blank and
// cross-reference catalogues of the data tests; no material answers kept from earlier tests.
inline void useCaseFolder(const std::string& folder)
{
    DetermineMaterial::clearAnswers();
    useDefaultPools("DRIVER={XML File};PATH=" + folder);
    for (const char* name : {"screws.xml", "interfacescrewxref.xml", "interface-xref.xml", "blanks.xml"})
        TempFolder::write(folder + "/" + name, readFile(std::string(KTV_CATALOGUE_FIXTURES) + "/" + name));
}

// No export date without a machining route: empty machine and duplicate dates, the caller's second
// date kept, one INFO line on the logger.
inline void expectNoMachiningRoute(AbutmentComp& abutment, const std::string& logger)
{
    geometry_support::LogCapture log(logger);
    std::string machine = "old", duplicate = "old", second = "kept";
    abutment.getExportDates(machine, duplicate, second);
    EXPECT_EQ(machine, "");
    EXPECT_EQ(duplicate, "");
    EXPECT_EQ(second, "kept");
    EXPECT_EQ(log.messagesAt("INFO"),
              std::vector<std::string>{"ExportTextCmd::dates, no 'MAC-%' job route scheduled."});
}

// The next store is built without the public folder's settings.
inline void leaveSiteSettings()
{
    setEnv("QUORVANE_PUBLIC", "");
    Session::reset();
}

} // namespace KTV::test
