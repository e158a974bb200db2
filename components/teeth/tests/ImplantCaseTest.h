#pragma once
// A case folder in which implant units can be built (test helper): the test's folder as the default
// design pool with the inspection criteria their abutments load, and the shipped site settings their
// models read.

#include "components/abutments/tests/AbutmentFixtures.h"
#include "data/tests/support/OrderFixtures.h"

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
};

} // namespace KTV::test
