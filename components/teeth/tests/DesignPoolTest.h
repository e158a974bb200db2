#pragma once
// The default design pool "test.SE" over a test's folder, on the XML or the enciphered case files
// (test helper of the component storage tests).

#include "data/access/ConnectionManager.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace KTV::test
{

// Named before any test of the program makes the connection manager, which other parts (the
// material questions) keep alive once made.
inline const bool kDefaultPoolNamed = []
{
    ::setenv("QUORVANE_ENV", "test", 1);
    ::setenv("QUORVANE_FACILITY", "SE", 1);
    return true;
}();

inline bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Parameterised by the pool's URL prefix; instantiate with designBackEnds() and backEndName.
class DesignPoolTest : public OrderFolderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        usePool(std::string(GetParam()) + folder());
    }
    static void usePool(const std::string& url)
    {
        DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        DesignConnectionManager::releaseInstance();
    }
    bool ciphered() const { return std::string(GetParam()).find("QMF") != std::string::npos; }
    // The case-tooth entry that opening the case makes.
    void indexTooth(int caseNumber, int tooth) const
    {
        if (ciphered())
            QmfCaseToothIndexDAO(std::string("test.SE")).create(caseNumber, tooth);
        else
            XmlCaseToothIndexDAO(std::string("test.SE")).create(caseNumber, tooth);
    }
};

inline auto designBackEnds()
{
    return ::testing::Values("DRIVER={XML File};PATH=", "DRIVER={QMF File};PATH=");
}

inline std::string backEndName(const ::testing::TestParamInfo<const char*>& info)
{
    return std::string(info.param).find("QMF") != std::string::npos ? "Ciphered" : "Xml";
}

} // namespace KTV::test
