#pragma once
// A case for the virtual articulator (test helper): implant crowns at teeth 3 and 30 (statistical
// crowns of the arch templates) as business options in case files; in the SQL Server design store
// (on SQLite, built from the data tests' design schema, KTV_DESIGN_SCHEMA_DIR) the implants' and
// casts' placements and the arch fit of arch 107 with its placement; the close-point file of the
// upper cast; a flat lower plate and an upper grid 1.0 above it as the casts.

#include "design/occlusion/VirtArticulator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/DataPaths.h"
#include "tools/fixtures/DualArchModel.h"

#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/occlusion/tests/ArticulatorScene.h"
#include "geometry/tests/TranslationRecord.h"
#include "services/Config.h"

#include <vtkNew.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace KTV::test
{

inline vtkSmartPointer<vtkPolyData> polyDataOf(const CObj3D& mesh)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    cobj3dToPolyData(mesh, data);
    return data;
}

inline constexpr int kVaCase = 4711;

// Case 4711: implant crowns at teeth 3 and 30 (statistical crowns of the arch templates) as business
// options in case files; in the SQL Server design store (on SQLite) the implants' and casts'
// placements, the arch fit of arch 107 with its placement; the close-point file of the upper cast.
class ArticulatorCaseTest : public OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        // The case's models folder is the test's own: tests of several programs run at once.
        ::setenv("QUORVANE_DATA_DIR", (std::filesystem::path(folder()) / "data").c_str(), 1);
        registerMsSqlOnSqlite();
        std::string schema;
        for (const char* part : {"/designdao/schema.sql", "/moredao/schema.sql"})
        {
            std::string text = TempFolder::read(std::string(KTV_DESIGN_SCHEMA_DIR) + part);
            if (!schema.empty())
                text.replace(text.find("CREATE TABLE ccg_co_tooth_index"), 32,
                             "CREATE TABLE IF NOT EXISTS ccg_co_tooth_index");
            schema += text + "\n";
        }
        schema += "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT);\n";
        TempFolder::write(file("schema.sql"), schema);
        const std::string url = createDesignDatabase(file("design.db"), file("schema.sql"));
        BusinessConnectionManager* business = BusinessConnectionManager::getInstance();
        business->addPools(business->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager* design = DesignConnectionManager::getInstance();
        m_designPool = design->getDefaultPoolName();
        design->addPools(m_designPool + ".url=" + url + "\n");
        DesignConnectionManager::releaseInstance();
        ASSERT_EQ(Config::overrideItem("InterfaceParameter", "ByInterfaceId", "1"), 0);

        m_arch = std::make_unique<fixtures::ArchDataRoot>("virt-articulator");
        // The order's case file, empty, for the business options.
        XmlCaseDAO* caseFile = XmlCaseDAO::getInstance(false, file("4711.xml").c_str());
        caseFile->LoadFile();
        ASSERT_TRUE(caseFile->SaveFile());
        for (int tooth : {3, 30})
        {
            store(tooth, translationRecord(0.0, 2.54, 0.0));
            // Through the "plain" pools, so that the options' case-tooth entries stay in the folder too.
            XmlBusinessOptionsCoOptionDAO options("plain");
            ASSERT_TRUE(options.create(
                std::make_shared<XmlBusinessCoOption>(toCoNum(kVaCase), tooth, "IMPLANT", "12")));
            ASSERT_TRUE(options.create(
                std::make_shared<XmlBusinessCoOption>(toCoNum(kVaCase), tooth, "INTERFACE", "40")));
        }
        store(101, translationRecord(25.4, 0, 0));
        store(102, translationRecord(0, 50.8, 0));
        store(107, translationRecord(1.0, 2.0, 3.0));
        storeArchFit(4, 10.0);
        const std::filesystem::path models = DataPaths::models("");
        std::filesystem::create_directories(models / "4711");
        TempFolder::write((models / "4711" / "4711-va.txt").string(), "0 10\n");
        addCrown(3);
        addCrown(30);
    }
    void TearDown() override
    {
        VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, XForm(), true);
        m_arch.reset();
        for (ConnectionManager* manager :
             {static_cast<ConnectionManager*>(BusinessConnectionManager::getInstance()),
              static_cast<ConnectionManager*>(DesignConnectionManager::getInstance())})
            manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={mock}\n");
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
        ::unsetenv("QUORVANE_DATA_DIR");
        OrderFolderTest::TearDown();
    }

    void store(int kind, const Transformer& t)
    {
        MsSqlCaseToothIndexDAO(m_designPool).create(kVaCase, kind);
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(dao);
        ASSERT_NE(dao->create(kVaCase, kind, t, "", ""), -1);
    }
    static void storeArchFit(int teeth, double cost)
    {
        std::unique_ptr<ArchParametersDAO> dao(ArchParametersDAOFactory::getDAO(""));
        ASSERT_TRUE(dao);
        ArchParameters fit = dao->read(kVaCase, 107, nullptr);
        fit.setNumTeeth(teeth);
        fit.setCostPerTooth(cost);
        if (fit.getSeq() < 0)
            dao->create(kVaCase, 107, fit);
        else
            ASSERT_TRUE(dao->update(fit));
    }
    void addCrown(int tooth)
    {
        auto* crown = new CrownComp("Crown", brandel::CaseId(kVaCase), tooth);
        crown->setModel(new LSMCrown(tooth, 2, 0, false));
        m_root.addChild(crown);
        m_crowns[tooth] = crown;
    }
    VirtArticulator* create(bool reset = false)
    {
        return VirtArticulator::instance(&m_root, &m_context, polyDataOf(m_upper), polyDataOf(m_lower),
                                         &m_upperPlacement, m_lowerPlacement, reset);
    }
    LSMCrown* model(int tooth) { return dynamic_cast<LSMCrown*>(m_crowns[tooth]->getModel()); }

    std::string m_designPool;
    std::unique_ptr<fixtures::ArchDataRoot> m_arch;
    QuorvaneCaseComp m_root{brandel::CaseId(kVaCase), 0};
    CrownComp* m_crowns[33] = {};
    int m_context = 0;
    CObj3D m_lower = lowerPlate();
    CObj3D m_upper = sceneGrid(
        7, 3, -10.5, -4.5, 3.0, [](int) { return 1.0; }, false);
    XForm m_upperPlacement{0.0, 0.0, 0.0, Triplet(0, 0, 0.5), Triplet(1, 1, 1)};
    XForm m_lowerPlacement;
};

} // namespace KTV::test
