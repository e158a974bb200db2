#pragma once
// A generated three-unit case (implants at teeth 8, 11 and 24: first, second and third quadrant)
// in the case files of the test's folder, opened through the product's case editor as the
// plug-in opens it (test helper).

#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/constraints/CSolver.h"
#include "editor/CommandManager.h"
#include "editor/OpenCaseCommand.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// Makes the product's case model and builds its tree, as the plug-in's editor does.
class ProductCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
        model->create();
        return model;
    }
};

class OpenedProductCaseTest : public ImplantCaseTest
{
protected:
    static constexpr int kCase = 12347;
    static inline const std::vector<int> kTeeth{8, 11, 24};

    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        useCaseFolder(folder());
        // The case root's two constants without a built-in value.
        useSiteSettings(m_folder, "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n");
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
        setEnv("QUORVANE_DATA_DIR", file("data"));
        setEnv("XDG_CACHE_HOME", file("cache"));
        catalogueInterface(12, 4.1);
        std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        for (int tooth : kTeeth)
        {
            orderOption(kCase, tooth, "IMPLANT", "12");
            orderOption(kCase, tooth, "INTERFACE", "4");
            preferences->create(kCase, tooth, Preference());
        }
        std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, castItem);
            transformers->create(kCase, castItem, translationRecord(0, 0, 0), "ZPR6 Operation");
        }
        const std::string number = std::to_string(kCase);
        for (const char* cast : {"upper", "lower"})
            writeCube(std::filesystem::path(file("data")) / "Test" / "scans" / number /
                          (number + "-" + cast + ".stl"),
                      1.0);
        XmlCaseDAO::clearCache();
    }
    void TearDown() override
    {
        editor.reset();
        KTV::globalSolver = nullptr;
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("XDG_CACHE_HOME", "");
        DetermineMaterial::clearAnswers();
        brandel::CommandManager::setCurrent(nullptr);
        ImplantCaseTest::TearDown();
    }

    // Opens the case through the bus as the front end does; the editor is "Editor".
    void open()
    {
        editor = std::make_unique<ProductCaseEditor>("Editor");
        brandel::OpenCaseCommand command(kCase);
        bus.send(command, "Editor");
        ASSERT_NE(editor->getCaseModel(), nullptr);
    }

    // The interface of the implant in the catalogue of the case folder.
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

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<ProductCaseEditor> editor;
};

} // namespace KTV::test
