#pragma once
// A case folder in which implant units can be built (test helper): the test's folder as the default
// design pool with the inspection criteria their abutments load, and the shipped site settings their
// models read.

#include "components/abutments/tests/AbutmentFixtures.h"
#include "data/files/XmlCaseDAO.h"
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

    // Interface 4 of the implant in the catalogue of the case folder.
    void catalogueInterface(int implantId, double interfaceDia)
    {
        XmlCaseDAO* proxy = XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        proxy->LoadFile();
        const XmlValueMap values{
            {"Uf_interface_id", "4"},     {"Uf_implant_id", std::to_string(implantId)},
            {"Uf_name", "Titanium"},      {"Uf_interface_dia", std::to_string(interfaceDia)},
            {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
            {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
            {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
    }
};

} // namespace KTV::test
