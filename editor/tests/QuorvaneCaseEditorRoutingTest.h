#pragma once
// A generated implant case opened through the product case editor on a command bus of its own
// (helper of the product case editor's tests): implant 12 on tooth 8 in the case files of the
// test's folder, the casts with their placements, the shipped site settings; the editor builds the
// product case model as the front end does.

#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "editor/CommandManager.h"
#include "editor/GetComponentPropertyCommand.h"
#include "editor/GetPropertyCommand.h"
#include "editor/OpenCaseCommand.h"
#include "editor/SessionData.h"
#include "editor/SetComponentPropertyCommand.h"
#include "editor/SetPropertyCommand.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "geometry/tests/TranslationRecord.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace KTV::test
{

// The front end's editor makes the product case model and builds its tree.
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

class ProductCaseTest : public ImplantCaseTest
{
protected:
    static constexpr int kCase = 12347;
    static constexpr int kTooth = 8;

    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        useCaseFolder(folder());
        useSiteSettings(m_folder, "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n");
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
        setEnv("QUORVANE_DATA_DIR", file("data"));
        setEnv("XDG_CACHE_HOME", file("cache"));
        addImplant(kTooth);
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
        bus = std::make_unique<brandel::CommandManager>("commandManager");
        brandel::CommandManager::setCurrent(bus.get());
        editor = std::make_unique<ProductCaseEditor>("");
    }
    void TearDown() override
    {
        editor.reset();
        if (m_anatomicalCrownsAllowed)
            brandel::SessionData::getInstance().anatomicalCrownModelsAllowed = false;
        brandel::CommandManager::setCurrent(nullptr);
        bus.reset();
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("XDG_CACHE_HOME", "");
        DetermineMaterial::clearAnswers();
        ImplantCaseTest::TearDown();
    }

    // Implant 12 with interface 4 on the tooth, with the tooth's design preference.
    static void addImplant(int tooth)
    {
        orderOption(kCase, tooth, "IMPLANT", "12");
        orderOption(kCase, tooth, "INTERFACE", "4");
        std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        preferences->create(kCase, tooth, Preference());
    }

    // The statistical crowns' shape data and the switches that give crowns their anatomical model.
    void allowAnatomicalCrowns()
    {
        fixtures::writeArchTemplates(std::filesystem::path(DataPaths::acm()));
        ASSERT_EQ(Config::overrideItem("AnatomicalCrownModel", "Enable", "yes"), 0);
        brandel::SessionData::getInstance().anatomicalCrownModelsAllowed = true;
        m_anatomicalCrownsAllowed = true;
    }

    void open()
    {
        brandel::OpenCaseCommand command(kCase);
        bus->send(command, "");
    }

    // Property commands through the bus, as the front end sends them.
    boost::any read(const std::string& key)
    {
        boost::any out;
        brandel::GetPropertyCommand command(key, out);
        bus->send(command, "");
        return out;
    }
    void write(const std::string& key, boost::any value)
    {
        brandel::SetPropertyCommand command(key, std::move(value));
        bus->send(command, "");
    }
    boost::any readTooth(const std::string& key, int tooth = kTooth,
                         const std::string& component = "ToothUnit")
    {
        boost::any out;
        brandel::GetComponentPropertyCommand command(component, tooth, key, out);
        bus->send(command, "");
        return out;
    }
    void writeTooth(const std::string& key, boost::any value, int tooth = kTooth,
                    const std::string& component = "ToothUnit")
    {
        brandel::SetComponentPropertyCommand command(component, tooth, key, std::move(value));
        bus->send(command, "");
    }

    std::unique_ptr<brandel::CommandManager> bus;
    std::unique_ptr<ProductCaseEditor> editor;

private:
    bool m_anatomicalCrownsAllowed = false;
};

} // namespace KTV::test
