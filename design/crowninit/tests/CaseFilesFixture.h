#pragma once
// One case in real case files of the default pool (test helper): order options, transformer
// records and the interface catalogue in a fresh folder.

#include "design/crowninit/ImplantLoader.h"

#include "data/design/TransformerDAOFactory.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "services/Config.h"

#include "data/tests/support/OrderFixtures.h"
#include "geometry/tests/TranslationRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{

inline constexpr int kCase = 4711;

class CaseFilesTest : public OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        // The default pool of each side over the test folder.
        for (ConnectionManager* manager :
             {static_cast<ConnectionManager*>(BusinessConnectionManager::getInstance()),
              static_cast<ConnectionManager*>(DesignConnectionManager::getInstance())})
            manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() +
                              "\n");
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
        ASSERT_EQ(Config::overrideItem("InterfaceParameter", "ByInterfaceId", "1"), 0);
        ASSERT_EQ(Config::overrideItem("Model", "SecondLeadInDiameter", "3.0"), 0);
        ASSERT_EQ(Config::overrideItem("Model", "SecondLeadInHeight", "0.5"), 0);
        writeCatalogue();
    }

    // A business option (implants, interfaces, the bridge flag).
    void business(int tooth, const std::string& code, const std::string& value)
    {
        XmlBusinessOptionsCoOptionDAO dao("");
        ASSERT_TRUE(dao.create(std::make_shared<XmlBusinessCoOption>(toCoNum(kCase), tooth, code, value)));
    }
    // A design option (neighbours, soft tissue, opposing).
    void design(int tooth, const std::string& code, const std::string& value)
    {
        XmlDesignOptionsCoOptionDAO dao("");
        ASSERT_TRUE(dao.create(std::make_shared<XmlDesignCoOption>(toCoNum(kCase), tooth, code, value)));
    }
    // An implant tooth: its implant and interface options and its transform (translation in mm).
    void implant(int tooth, int interfaceId = 40, double x = 0.0)
    {
        business(tooth, "IMPLANT", "12");
        business(tooth, "INTERFACE", std::to_string(interfaceId));
        store(tooth, translation(x, 2.54, 0.0));
    }
    static Transformer translation(double x, double y, double z) { return translationRecord(x, y, z); }
    void store(int tooth, const Transformer& t)
    {
        // The case-tooth entry the transform is stored under; an option of the tooth made it already.
        try
        {
            XmlCaseToothIndexDAO("").create(kCase, tooth);
        }
        catch (const std::exception&)
        {
        }
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(dao);
        dao->create(kCase, tooth, t);
    }
    void storeCaseRecords(bool upper = true, bool lower = true)
    {
        store(101, upper ? translation(25.4, 0, 0) : Transformer());
        store(102, lower ? translation(0, 50.8, 0) : Transformer());
    }
    // Interfaces 40 (lead-in 2.0 x 1.0) and 178 (lead-in 3.5 x 1.0), diameters 4.0 mm.
    void writeCatalogue()
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\"><TOOTH number=\"0\">";
        for (auto [id, leadIn] : {std::pair<int, double>{40, 2.0}, {178, 3.5}})
            text += "<RECORD name=\"ozt_interface_parameters\"><PARAMETER name=\"Uf_interface_id\">" +
                    std::to_string(id) + "</PARAMETER><PARAMETER name=\"Uf_implant_id\">12</PARAMETER>" +
                    "<PARAMETER name=\"Uf_name\">TITANIUM</PARAMETER>" +
                    "<PARAMETER name=\"Uf_interface_dia\">4.0</PARAMETER>" +
                    "<PARAMETER name=\"Uf_leadin_dia\">" + std::to_string(leadIn) + "</PARAMETER>" +
                    "<PARAMETER name=\"Uf_leadin_height\">1.0</PARAMETER></RECORD>";
        text += "</TOOTH></QUORVANE_CASE_XML_2_4>\n";
        std::ofstream(file("interfaceparameters.xml")) << text;
    }
    static std::vector<std::vector<int>> teethOf(const std::vector<ImplantGroup>& groups)
    {
        std::vector<std::vector<int>> result;
        for (const ImplantGroup& group : groups)
        {
            result.emplace_back();
            for (const ImplantInfo& info : group)
                result.back().push_back(info.tooth);
        }
        return result;
    }
};

} // namespace KTV::test
