#pragma once
// A case folder in which implant units can be built (test helper): the test's folder as the default
// design pool with the inspection criteria their abutments load, and the shipped site settings their
// models read.

#include "components/abutments/tests/AbutmentFixtures.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/tests/support/OrderFixtures.h"

#include <memory>
#include <string>

namespace KTV::test
{

class ImplantCaseTest : public OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        useFolderAsDefaultPoolWithCriteria();
        useSiteSettings(m_folder, "");
    }
    void TearDown() override
    {
        leaveSiteSettings();
        OrderFolderTest::TearDown();
    }

    // One option of the tooth in the business order of the default pool.
    static void orderOption(int caseNumber, int tooth, const std::string& code, const std::string& value)
    {
        ASSERT_TRUE(XmlBusinessOptionsCoOptionDAO("test.SE").create(
            std::make_shared<TqdCoOption>(toCoNum(caseNumber), tooth, code, value)));
    }
};

} // namespace KTV::test
