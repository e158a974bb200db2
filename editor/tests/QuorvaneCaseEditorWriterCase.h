/*
 * Prepares an implant case on disk, opens it in an editor and records what the editor's writes
 * cause. SetUp stores settings, orders, cast records and scans first, then makes the bus and the
 * editor, and hangs a ParameterRecorder below each tooth unit once the case is loaded. A write on
 * the editor then shows up as entries in sent, which the recorders share, and as a count in
 * solves, raised by a handler on the bus. Call restart() before the write to be measured, and take
 * the editor down before the bus.
 */
#pragma once
// A generated implant case opened through the product case editor (test helper): implant units on
// teeth of all four quadrants, each unit with a recorder of the named parameters that reach it, and
// the solver passes counted on the bus.

#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "editor/CommandManager.h"
#include "editor/NotifyEventCommand.h"
#include "editor/SessionData.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/tests/TranslationRecord.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// One named parameter as a unit received it.
struct SentParameter
{
    int tooth;
    std::string name;
    double value;
};

// Hangs below a unit and keeps every named parameter command that reaches the unit, in order
// (snapshot restores left out).
class ParameterRecorder : public brandel::ZPRComponent
{
public:
    ParameterRecorder(const brandel::CaseId& caseId, int tooth, std::vector<SentParameter>& sent)
        : ZPRComponent("ParameterRecorder", caseId, tooth, nullptr), m_sent(sent)
    {
    }
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return nullptr; }
    void handleEvent(Command& command) override
    {
        // The cast yields null for commands of another kind, so they pass by unrecorded. The
        // snapshot expression travels in the same command class and has to be sorted out by its
        // name.
        auto* expression = dynamic_cast<UpdateExpressionCmd*>(&command);
        if (expression && expression->getExpression() != UpdateExpressionCmd::snapshotExpression)
            m_sent.push_back({getToothNumber(), expression->getExpression(), expression->getValue()});
    }

private:
    // Refers to the fixture's own vector, so restart() has to empty that vector in place and it
    // must outlive the use of the recorders.
    std::vector<SentParameter>& m_sent;
};

// The product editor whose case model is the product's, built from the order when the case opens.
class WriterCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    WriterCaseEditor() : QuorvaneCaseEditor("QuorvaneCaseEditor") {}
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
        model->create();
        return model;
    }
};

class QuorvaneCaseEditorWriterCase : public ImplantCaseTest
{
protected:
    static constexpr int kCase = 12352;
    // Quadrant one (3, 5, anterior 8), two (12), three (19) and four (30).
    static inline const std::vector<int> kTeeth{3, 5, 8, 12, 19, 30};

    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        useCaseFolder(folder());
        // Margin templates of tooth 8; tooth 5's round template is stored twice, which the store
        // cannot answer.
        std::string templates = readFile(std::string(KTV_CATALOGUE_FIXTURES) + "/margintemplates.xml");
        const std::string twice = "<RECORD name=\"ozt_margin_templates\"><PARAMETER name=\"Uf_type\">round_5"
                                  "</PARAMETER></RECORD>";
        // Goes in just before the last closing root tag, which keeps the file well formed. If the
        // tag were absent, rfind would give npos and insert would throw.
        templates.insert(templates.rfind("</QUORVANE_CASE_XML"),
                         "<TOOTH number=\"5\">" + twice + twice + "</TOOTH>\n");
        TempFolder::write(file("margintemplates.xml"), templates);
        useSiteSettings(m_folder, "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n");
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
        setEnv("QUORVANE_DATA_DIR", file("data"));
        setEnv("XDG_CACHE_HOME", file("cache"));
        catalogueInterface();
        std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        for (int tooth : kTeeth)
        {
            orderOption(kCase, tooth, "IMPLANT", "12");
            orderOption(kCase, tooth, "INTERFACE", "4");
            Preference preference;
            preferences->create(kCase, tooth, preference);
        }
        std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, castItem);
            transformers->create(kCase, castItem, translationRecord(0, 0, 0), "ZPR6 Operation");
        }
        // The scans land under names built from the case number, here
        // data/Test/scans/12352/12352-upper.stl and 12352-lower.stl.
        const std::string number = std::to_string(kCase);
        for (const char* cast : {"upper", "lower"})
            writeCube(std::filesystem::path(file("data")) / "Test" / "scans" / number /
                          (number + "-" + cast + ".stl"),
                      1.0);
        // Drops what the store cached while the records above were written, and so has to come
        // before the case is opened.
        XmlCaseDAO::clearCache();

        bus = std::make_unique<brandel::CommandManager>("Bus");
        // Counts one solver pass for each SolverStart event and ignores the other events. The
        // handler captures the fixture, so the bus must not outlive it.
        bus->registerHandler<brandel::NotifyEventCommand>("Recorder",
                                                          [this](const std::string& event, const boost::any&)
                                                          {
                                                              if (event == "SolverStart")
                                                                  ++solves;
                                                          });
        editor = std::make_unique<WriterCaseEditor>();
        editor->doOpenCase(kCase);
        // unit() dereferences the case model without a check, so the set-up stops here when there
        // is none.
        ASSERT_NE(editor->getCaseModel(), nullptr);
        editor->reloadCase();
        for (int tooth : kTeeth)
        {
            KTV::ToothUnitComp* toothUnit = unit(tooth);
            ASSERT_NE(toothUnit, nullptr) << tooth;
            // Added only after the load, because the units come with the case model. Each recorder
            // carries its tooth number, which tells the units apart in the one shared list.
            toothUnit->addChild(new ParameterRecorder(toothUnit->getCaseId(), tooth, sent));
        }
        // Last step, so that solver passes and history entries from opening and reloading don't
        // count towards the first test write.
        restart();
    }
    void TearDown() override
    {
        // TearDown also runs after an ASSERT has cut SetUp short, when the editor may not exist
        // yet.
        if (editor)
            editor->doCloseCase(kCase);
        editor.reset();
        bus.reset();
        brandel::CommandManager::setCurrent(nullptr);
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("XDG_CACHE_HOME", "");
        DetermineMaterial::clearAnswers();
        ImplantCaseTest::TearDown();
    }

    // Forgets what was sent and solved so far.
    void restart()
    {
        sent.clear();
        solves = 0;
        // The session's history isn't emptied here. Its present length becomes the base line
        // instead: with 7 entries now and 9 later, recordedSteps() gives 2.
        historySize = brandel::SessionData::getInstance().getHistorySize();
    }
    int recordedSteps() const { return brandel::SessionData::getInstance().getHistorySize() - historySize; }

    KTV::ToothUnitComp* unit(int tooth) const
    {
        // Null when the component found isn't a ToothUnitComp, or when none is found. Needs an
        // open case.
        return dynamic_cast<KTV::ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
    }

    std::unique_ptr<brandel::CommandManager> bus;
    // Declared after the bus, so that it is destroyed first even without TearDown.
    std::unique_ptr<WriterCaseEditor> editor;
    std::vector<SentParameter> sent;
    int solves = 0;
    int historySize = 0;

private:
    // The implant's interface in the catalogue of the case folder.
    void catalogueInterface()
    {
        XmlCaseDAO* proxy = XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        proxy->LoadFile();
        // The ids 4 and 12 must match the INTERFACE and IMPLANT options that SetUp orders for the
        // teeth.
        const XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                                 {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.1"},
                                 {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                                 {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                                 {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
        // The returned number must equal the ten entries of the map, so a partly stored record
        // fails here.
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
    }
};

} // namespace KTV::test
