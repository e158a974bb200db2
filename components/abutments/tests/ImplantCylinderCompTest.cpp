// The implant cylinder: its shape before loading, and its radius from the tooth's interface record.
#include "components/abutments/ImplantCylinderComp.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "editor/bus/Command.h"
#include "services/Config.h"

#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
using namespace KTV;

const int kCase = 4711;

// The XML files of the test folder serve the default pools of both managers.
class ImplantCylinderCompTest : public test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        for (ConnectionManager* manager :
             {static_cast<ConnectionManager*>(DesignConnectionManager::getInstance()),
              static_cast<ConnectionManager*>(BusinessConnectionManager::getInstance())})
            manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() +
                              "\n");
        DesignConnectionManager::releaseInstance();
        BusinessConnectionManager::releaseInstance();
    }
    void TearDown() override
    {
        Config::overrideItem("InterfaceParameter", "ByInterfaceId", "yes");
        OrderFolderTest::TearDown();
    }

    // Tooth 8: implant 40 on interface 7 (titanium 4.1 mm; the zirconia one of implant 40 is 3.5 mm).
    void writeCase(int caseNumber, bool zirconia)
    {
        XmlBusinessOptionsCoOptionDAO options("plain");
        const std::string number = "      " + std::to_string(caseNumber);
        ASSERT_TRUE(options.create(std::make_shared<TqdCoOption>(number, 8, "IMPLANT", "40")));
        ASSERT_TRUE(options.create(std::make_shared<TqdCoOption>(number, 8, "INTERFACE", "7")));
        if (zirconia)
        {
            ASSERT_TRUE(options.create(std::make_shared<TqdCoOption>(number, 8, "MATERIAL", "ZR")));
        }
        std::string rows;
        const struct
        {
            int id;
            const char* material;
            const char* diameter;
        } interfaces[] = {{7, "TITANIUM", "4.1"}, {8, "ZIRCONIA", "3.5"}};
        for (const auto& i : interfaces)
            rows += "<RECORD name=\"ozt_interface_parameters\"><PARAMETER name=\"Uf_interface_id\">" +
                    std::to_string(i.id) + "</PARAMETER><PARAMETER name=\"Uf_implant_id\">40</PARAMETER>" +
                    "<PARAMETER name=\"Uf_name\">" + i.material + "</PARAMETER>" +
                    "<PARAMETER name=\"Uf_interface_dia\">" + i.diameter + "</PARAMETER></RECORD>";
        test::TempFolder::write(
            file("interfaceparameters.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\"><TOOTH number=\"0\">" +
                rows + "</TOOTH></QUORVANE_CASE_XML_2_4>\n");
    }
    void storeTransform(int caseNumber)
    {
        Transformer placement;
        for (int i = 0; i < 4; ++i)
            placement.m[5 * i] = 1.0;
        XmlTransformerDAO transformers("plain");
        TransformerDAO& dao = transformers;
        ASSERT_GE(dao.create(caseNumber, 8, placement), 0);
    }
};

TEST_F(ImplantCylinderCompTest, StartsAsAFortyMillimetreCylinderOfRadiusFourAlongY)
{
    ImplantCylinderComp cylinder("ImplantCylinder", brandel::CaseId(kCase), 8, nullptr);
    EXPECT_EQ(cylinder.getId(), 608);
    EXPECT_EQ(cylinder.getData(), 608);
    EXPECT_TRUE(cylinder.isA(9243));
    EXPECT_FALSE(cylinder.isA(9148));
    double bounds[6];
    cylinder.getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[2], -20.0, 1e-9);
    EXPECT_NEAR(bounds[3], 20.0, 1e-9);
    EXPECT_NEAR(bounds[1], 4.0, 1e-9);
    EXPECT_NEAR(bounds[5], 4.0, 1e-6);

    std::unique_ptr<ImplantCylinderComp> copy(cylinder.clone());
    EXPECT_EQ(copy->getName(), "ImplantCylinder");
    EXPECT_EQ(copy->getId(), 608);
    EXPECT_EQ(copy->getParent(), nullptr);
}

TEST_F(ImplantCylinderCompTest, SelectTakesHalfTheInterfaceDiameter)
{
    const struct
    {
        bool byInterfaceId;
        bool zirconia;
        double radius;
    } cases[] = {{true, false, 2.05}, {true, true, 2.05}, {false, false, 2.05}, {false, true, 1.75}};
    int caseNumber = kCase;
    for (const auto& c : cases)
    {
        ++caseNumber;
        writeCase(caseNumber, c.zirconia);
        storeTransform(caseNumber);
        Config::overrideItem("InterfaceParameter", "ByInterfaceId", c.byInterfaceId ? "yes" : "no");
        ImplantCylinderComp cylinder("ImplantCylinder", brandel::CaseId(caseNumber), 8, nullptr);
        Command select;
        cylinder.dbselect(select);
        EXPECT_DOUBLE_EQ(cylinder.getRadius(), c.radius) << c.byInterfaceId << c.zirconia;
        EXPECT_EQ(cylinder.getHeight(), 40.0);
        double bounds[6];
        cylinder.getOutput()->GetBounds(bounds);
        EXPECT_NEAR(bounds[1], c.radius, 1e-6);
        EXPECT_NEAR(bounds[3], 20.0, 1e-6);
    }
}

TEST_F(ImplantCylinderCompTest, SelectWithoutAStoredTransformThrowsAndKeepsTheRadius)
{
    writeCase(kCase, false);
    ImplantCylinderComp cylinder("ImplantCylinder", brandel::CaseId(kCase), 8, nullptr);
    Command select;
    try
    {
        cylinder.dbselect(select);
        ADD_FAILURE() << "no transform, yet loaded";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "--ImplantCylinderComp::dbselect() Transformer not found.");
    }
    EXPECT_EQ(cylinder.getRadius(), 4.0);
}

} // namespace
