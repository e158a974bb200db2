// The product editor's panel writers on a generated implant case (units on teeth of all four
// quadrants, opened through the editor): the named parameters each write sends to the tooth unit, in
// order, as a recorder below the unit sees them, the solver passes it costs and what it leaves in the
// case model's per-tooth memory.

#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/SessionData.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// One named parameter as a unit received it.
struct SentParameter
{
    // The tooth of the unit the recorder hangs under. It lets a test see that a value went to the
    // right unit and not just that it was sent.
    int tooth;
    std::string name;
    double value;
};

// Hangs below a unit and keeps every named parameter command that reaches the unit, in order
// (snapshot restores left out).
class ParameterRecorder : public brandel::ZPRComponent
{
public:
    // Keeps a reference to the caller's vector and copies nothing, so the vector has to live as
    // long as the recorder still receives commands. All recorders of a fixture share one vector,
    // which preserves the order of parameters across teeth.
    ParameterRecorder(const brandel::CaseId& caseId, int tooth, std::vector<SentParameter>& sent)
        : ZPRComponent("ParameterRecorder", caseId, tooth, nullptr), m_sent(sent)
    {
    }
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return nullptr; }
    // Looks at the command and leaves it unchanged. Commands of other types give a null cast and
    // are passed over.
    void handleEvent(Command& command) override
    {
        auto* expression = dynamic_cast<UpdateExpressionCmd*>(&command);
        // Restoring a snapshot uses the same command type with a reserved expression, so it has to
        // be told apart by that expression or undo handling would be counted as a write.
        if (expression && expression->getExpression() != UpdateExpressionCmd::snapshotExpression)
            m_sent.push_back({getToothNumber(), expression->getExpression(), expression->getValue()});
    }

private:
    std::vector<SentParameter>& m_sent;
};

// Opens a generated implant case in the editor and listens in two places: a recorder under each
// tooth unit collects the named parameters, and a handler on the bus counts "SolverStart" events.
// A test clears both with restart(), calls a writer of the editor and compares what arrived. The
// number of undo steps is taken from the growth of the session's history.
class QuorvaneCaseEditorWriterCase : public OpenedProductCaseTest
{
protected:
    static constexpr int kCase = 12352;
    // Quadrant one (3, 5, anterior 8), two (12), three (19, 21) and four (30); each implant is a
    // restoration of its own.
    static inline const std::vector<int> kTeeth{3, 5, 8, 12, 14, 19, 21, 30};
    // Tooth 14 takes a Dovren crown: its margin is measured on its tooth-root surface.
    static constexpr int kDovrenTooth = 14;
    // Tooth 21 takes a screw-retained crown.
    static constexpr int kScrewRetainedTooth = 21;

    // The last list sets the two teeth that differ from the rest: 14 gets a Dovren crown and 21 a
    // screw-retained one. Tests about those crowns depend on these entries.
    GeneratedCase generatedCase() const override
    {
        return {kCase,
                kTeeth,
                "",
                false,
                {{kDovrenTooth, "HardDovren", "1"}, {kScrewRetainedTooth, "ScrewRetainedCrown", "1"}}};
    }

    void SetUp() override
    {
        // The base comes first, and the template file is written after it and before the case is
        // opened below, so the editor meets the changed templates from the start.
        OpenedProductCaseTest::SetUp();
        // Margin templates of tooth 8; tooth 5's round template is stored twice, which the store
        // cannot answer.
        std::string templates =
            TempFolder::read(std::string(KTV_CATALOGUE_FIXTURES) + "/margintemplates.xml");
        const std::string twice = "<RECORD name=\"ozt_margin_templates\"><PARAMETER name=\"Uf_type\">round_5"
                                  "</PARAMETER></RECORD>";
        // The new element goes in front of the last closing root tag and so stays inside the root.
        // If the tag were absent, rfind would give npos and insert would throw, which stops the
        // test at its cause.
        templates.insert(templates.rfind("</QUORVANE_CASE_XML"),
                         "<TOOTH number=\"5\">" + twice + twice + "</TOOTH>\n");
        TempFolder::write(file("margintemplates.xml"), templates);
        // Drops what has been read of the case's files so far, so that the template file just
        // written is the one in use.
        XmlCaseDAO::clearCache();

        // Each "SolverStart" counts as one solver pass. The handler captures this fixture and is
        // registered before the editor exists, so passes during the opening are counted too and
        // are cleared by restart() at the end.
        bus.registerHandler<brandel::NotifyEventCommand>("Recorder",
                                                         [this](const std::string& event, const boost::any&)
                                                         {
                                                             if (event == "SolverStart")
                                                                 ++solves;
                                                         });
        editor = std::make_unique<ProductCaseEditor>("QuorvaneCaseEditor");
        editor->doOpenCase(kCase);
        ASSERT_NE(editor->getCaseModel(), nullptr);
        // The recorders are attached after the reload and the dropping of the design rules, to the
        // units the model holds from then on. Attached earlier, they could hang under units that
        // are no longer in use.
        editor->reloadCase();
        dropDesignRules();
        for (int tooth : kTeeth)
        {
            KTV::ToothUnitComp* toothUnit = unit(tooth);
            ASSERT_NE(toothUnit, nullptr) << tooth;
            toothUnit->addChild(new ParameterRecorder(toothUnit->getCaseId(), tooth, sent));
        }
        // Opening and reloading may already have sent parameters and solved, so the tests start
        // counting from here.
        restart();
    }
    void TearDown() override
    {
        // A failed assertion or an exception in SetUp can leave the editor unset while TearDown
        // still runs, hence the test for null.
        if (editor)
            editor->doCloseCase(kCase);
        OpenedProductCaseTest::TearDown();
    }

    // Forgets what was sent and solved so far.
    void restart()
    {
        sent.clear();
        solves = 0;
        // The history belongs to the process-wide session and is not emptied. Its present size is
        // kept as the base from which recordedSteps() counts.
        historySize = brandel::SessionData::getInstance().getHistorySize();
    }
    int recordedSteps() const { return brandel::SessionData::getInstance().getHistorySize() - historySize; }

    KTV::ToothUnitComp* unit(int tooth) const
    {
        // Gives null for a tooth without a unit. The tests use tooth 15 for that, which is not in
        // kTeeth.
        return dynamic_cast<KTV::ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
    }
    // The abutment upright in its unit, the restoration's path of insertion along it and the
    // path's state not yet decided, as after an open: the path is vertical.
    void uprightPath(int tooth)
    {
        KTV::ToothUnitComp& u = *unit(tooth);
        u.getAbutmentTransformParameters().setAngleFl(90.0);
        u.getAbutmentTransformParameters().setAngleMd(90.0);
        // The path of insertion is stored with the restoration, the parent of the unit, and not
        // with the abutment. The count of one makes sure that no second abutment has a say in
        // whether the path is vertical.
        auto* restoration = dynamic_cast<RestorationComp*>(u.getParent());
        ASSERT_NE(restoration, nullptr) << tooth;
        ASSERT_EQ(restoration->countAbutments(), 1) << tooth << " alone in its restoration";
        restoration->getRecord().setPathOfInsertion(0.0, 1.0, 0.0);
        u.getAbutment()->setPoiMode(0);
        // Checks the precondition through the editor's own test of the path. A failed ASSERT in
        // this helper returns from the helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(editor->isAbutmentPoiVertical(tooth)) << tooth;
    }

    // The recorders write into this vector by reference. TearDown closes the case while the vector
    // is still alive.
    std::vector<SentParameter> sent;
    int solves = 0;
    int historySize = 0;
};

using brandel::QuorvaneCaseEditor;

// One line of a writer test: the call to make and everything it may cause. An empty list of
// parameters with zero solves states that the writer must have no effect on the unit.
struct WriterRow
{
    const char* what;
    std::function<void(QuorvaneCaseEditor&)> write;
    std::vector<SentParameter> sent;
    int solves;
    // Each solving update records one undo step; a direct solve records none.
    int undoSteps = -1;
};

// Adds the table runner and the helpers that read the case model and place a margin. The model is
// not reset between rows or tables, so a row starts from what the rows before it left behind;
// tests that need a known start set it again or use another tooth.
class QuorvaneCaseEditorWriters : public QuorvaneCaseEditorWriterCase
{
protected:
    void runTable(const std::vector<WriterRow>& rows)
    {
        for (const WriterRow& row : rows)
        {
            restart();
            row.write(*editor);
            SCOPED_TRACE(row.what);
            // The sizes are asserted before the loop indexes both vectors. On a mismatch the names
            // and values received are printed, and the remaining rows of the table are not run.
            ASSERT_EQ(sent.size(), row.sent.size()) << namesSent();
            for (std::size_t i = 0; i < sent.size(); ++i)
            {
                EXPECT_EQ(sent[i].tooth, row.sent[i].tooth) << i;
                EXPECT_EQ(sent[i].name, row.sent[i].name) << i;
                // Values are compared with a tolerance, because many are results of sums, mirrored
                // angles or quotients that need not be exact in binary.
                EXPECT_NEAR(sent[i].value, row.sent[i].value, 1e-9) << sent[i].name;
            }
            EXPECT_EQ(solves, row.solves);
            // A negative undoSteps stands for "as many as solves". Rows that solve directly,
            // without a parameter, give 0 explicitly.
            EXPECT_EQ(recordedSteps(), row.undoSteps < 0 ? row.solves : row.undoSteps) << "undo steps";
        }
    }
    std::string namesSent() const
    {
        std::string names;
        for (const SentParameter& p : sent)
            names += p.name + "=" + std::to_string(p.value) + " ";
        return names;
    }
    // Asks the case model over the bus, the way a panel would, and takes the answer from out. T
    // has to be the exact stored type: the cast throws if a double is asked for as int or a name
    // as anything but std::string.
    template <class T> T modelValue(int tooth, const std::string& key)
    {
        boost::any out;
        const std::string component("ToothUnit");
        brandel::GetComponentPropertyCommand read(component, tooth, key, out);
        bus.send(read, "CaseModel");
        return boost::any_cast<T>(out);
    }
    // The margin the panel measures and the record placing it.
    void placeMargin(int tooth, double widthFl, double widthMd, double centerFl, double centerMd)
    {
        // The widths belong to the margin and the centres to the record that places it. The width
        // shown for one side combines the two: a total of 7.0 with a centre of 0.5 shows 7.0 / 2 +
        // 0.5 = 4.0 on the right and 3.0 on the left.
        MarginParameters& margin = unit(tooth)->getMarginComp()->getParams();
        margin.setWidthFl(widthFl);
        margin.setWidthMd(widthMd);
        TransformParameters& placement = *unit(tooth)->getMarginTransformParameters();
        placement.setCenterFl(centerFl);
        placement.setCenterMd(centerMd);
    }
};

// The panel speaks of distal and mesial, the unit of right and left. Distal is the right side in
// the first quadrant and the left in the second, and mesial is the opposite side. What is sent is
// the new width less the shown one, not the width itself.
TEST_F(QuorvaneCaseEditorWriters, MarginWidthsSendTheChangeOfTheShownWidthOnTheQuadrantsSide)
{
    // Both teeth get the same margin, so their different results come from the quadrant alone.
    // Distal 4.5 on tooth 5 gives 4.5 - (3.5 + 0.5) = 0.5, on tooth 12 it gives 4.5 - (3.5 - 0.5)
    // = 1.5. Lingual 4.0 gives 4.0 - (3.0 + 0.25) = 0.75.
    for (int tooth : {5, 12})
        placeMargin(tooth, 6.0, 7.0, 0.25, 0.5);
    runTable({
        {"distal, first quadrant: right side 3.5 + 0.5",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthDistal(4.5, 5); },
         {{5, "margin.md_width_right_delta", 0.5}},
         1},
        {"distal, second quadrant: left side 3.5 - 0.5",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthDistal(4.5, 12); },
         {{12, "margin.md_width_left_delta", 1.5}},
         1},
        {"mesial, first quadrant: left side",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthMesial(4.5, 5); },
         {{5, "margin.md_width_left_delta", 1.5}},
         1},
        {"mesial, second quadrant: right side",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthMesial(4.5, 12); },
         {{12, "margin.md_width_right_delta", 0.5}},
         1},
        {"facial equal to the shown width: a zero change still solves",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthFacial(2.75, 5); },
         {{5, "margin.facial_width_delta", 0.0}},
         1},
        {"lingual 3.0 + 0.25",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthLingual(4.0, 12); },
         {{12, "margin.lingual_width_delta", 0.75}},
         1},
        {"no unit of that tooth", [](QuorvaneCaseEditor& e) { e.setMarginWidthFacial(4.0, 15); }, {}, 0},
    });
}

// The change is measured on another record than usual but is still sent to the tooth unit under
// the same parameter names. Facial 4.0 gives 4.0 - (3.0 - 0.25) = 1.25; measured on the unit's own
// margin it would be 4.0 - (4.5 - 1.0) = 0.5, so the wrong source cannot pass.
TEST_F(QuorvaneCaseEditorWriters, DovrenMarginWidthsAreMeasuredOnTheToothRootSurface)
{
    KTV::ToothRootSurfaceComp* root = unit(kDovrenTooth)->getToothRootSurface();
    ASSERT_NE(root, nullptr);
    placeMargin(kDovrenTooth, 9.0, 9.0, 1.0, 1.0); // the unit's own margin, not measured
    // These widths and the centres set below are the ones that count. They differ from the unit's
    // 9.0 and 1.0 in both directions, so the facial and the distal row each show which record was
    // read.
    root->getRootMarginParameters().setWidthFl(6.0);
    root->getRootMarginParameters().setWidthMd(7.0);
    KTV::TransformParameters* placement = root->getTransformParameters();
    ASSERT_NE(placement, nullptr);
    placement->setCenterFl(0.25);
    placement->setCenterMd(0.5);
    runTable({
        {"facial 3.0 - 0.25",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthFacial(4.0, kDovrenTooth); },
         {{kDovrenTooth, "margin.facial_width_delta", 1.25}},
         1},
        {"distal, second quadrant: left side 3.5 - 0.5",
         [](QuorvaneCaseEditor& e) { e.setMarginWidthDistal(4.5, kDovrenTooth); },
         {{kDovrenTooth, "margin.md_width_left_delta", 1.5}},
         1},
    });
}

// Unlike the widths, these heights are sent as given and not as a change. Flags become 1.0 or 0.0,
// since a parameter carries a double. The sides again depend on the quadrant: mesial is right in
// the fourth and left in the third.
TEST_F(QuorvaneCaseEditorWriters, MarginValuesAndFlagsGoUnchangedToTheirParameters)
{
    runTable({
        {"Dovren facial",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightFacial(1.2, 5); },
         {{5, "dovren_margin_height_facial", 1.2}},
         1},
        {"Dovren lingual",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightLingual(1.3, 5); },
         {{5, "dovren_margin_height_lingual", 1.3}},
         1},
        {"Dovren distal, first quadrant",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightDistal(1.4, 5); },
         {{5, "dovren_margin_height_right", 1.4}},
         1},
        {"Dovren distal, second quadrant",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightDistal(1.4, 12); },
         {{12, "dovren_margin_height_left", 1.4}},
         1},
        {"Dovren mesial, fourth quadrant",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightMesial(1.5, 30); },
         {{30, "dovren_margin_height_right", 1.5}},
         1},
        {"Dovren mesial, third quadrant",
         [](QuorvaneCaseEditor& e) { e.setDovrenMarginHeightMesial(1.5, 19); },
         {{19, "dovren_margin_height_left", 1.5}},
         1},
        {"vurn", [](QuorvaneCaseEditor& e) { e.setMarginVurnConfig(true, 3); }, {{3, "vurn_config", 1.0}}, 1},
        {"bevel", [](QuorvaneCaseEditor& e) { e.setMarginBevel(false, 3); }, {{3, "gingival_bevel", 0.0}}, 1},
        {"fit", [](QuorvaneCaseEditor& e) { e.setMarginFitHeights(true, 3); }, {{3, "fit_margin", 1.0}}, 1},
        {"flat", [](QuorvaneCaseEditor& e) { e.setMarginFlatMargin(true, 3); }, {{3, "flat_margin", 1.0}}, 1},
        {"papilla left off",
         [](QuorvaneCaseEditor& e) { e.setMarginPapillaFlatLeft(false, 3); },
         {{3, "pap_type_left", 0.0}},
         1},
        {"papilla right on",
         [](QuorvaneCaseEditor& e) { e.setMarginPapillaFlatRight(true, 3); },
         {{3, "pap_type_right", 1.0}},
         1},
    });
}

// A style is a name in the model's per-tooth memory plus, where a template applies, five contour
// values sent to the unit. The steps build on each other for tooth 8: Custom, then Round, then an
// unknown name.
TEST_F(QuorvaneCaseEditorWriters, MarginStyleAppliesTheTemplateOfTheToothOrOnlyRemembersCustom)
{
    runTable({
        {"Custom: remembered, nothing sent",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Custom", 8); },
         {},
         0},
    });
    // "Custom" has no template to apply, so the memory is the one place where its effect can be
    // seen.
    EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Custom");

    // The open derived tooth 5's style from its contour.
    const std::string derived = modelValue<std::string>(5, "Margin.Style");
    // The template of tooth 5 was stored twice by SetUp. The lookup then fails, and the writer
    // must leave the unit, the solver and the remembered name as they were.
    runTable({
        {"Round where the template store cannot answer",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Round", 5); },
         {},
         0},
    });
    EXPECT_EQ(modelValue<std::string>(5, "Margin.Style"), derived) << "the old name stays";

    // The values come from the margin template file of the case. The last weight, 1.25, differs
    // from the other three, so a swap of the lingual right side with another would be noticed. The
    // five values cost one solver pass together and not one each.
    runTable({
        {"Round: the five contour values of its template, one solve",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Round", 8); },
         {{8, "facial_bias", 0.5},
          {8, "contour_weight_facial_left", 1.0},
          {8, "contour_weight_lingual_left", 1.0},
          {8, "contour_weight_facial_right", 1.0},
          {8, "contour_weight_lingual_right", 1.25}},
         1},
    });
    EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Round");

    // Two things are kept apart here: the contour follows the Square template, with bias 0.0 and
    // all weights 2.0, while the memory keeps the name exactly as it was given.
    runTable({
        {"an unknown name counts as Square",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Oval", 8); },
         {{8, "facial_bias", 0.0},
          {8, "contour_weight_facial_left", 2.0},
          {8, "contour_weight_lingual_left", 2.0},
          {8, "contour_weight_facial_right", 2.0},
          {8, "contour_weight_lingual_right", 2.0}},
         1},
    });
    EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Oval") << "stored as written";
}

// A hand-made bias or roundness no longer matches a named style, so each of these writers also
// changes the remembered name. The edited value is the one parameter sent; the switch of the name
// adds none.
TEST_F(QuorvaneCaseEditorWriters, BiasAndRoundnessSwitchTheStyleToCustomFirst)
{
    const std::vector<std::pair<std::function<void(QuorvaneCaseEditor&)>, const char*>> writes{
        {[](QuorvaneCaseEditor& e) { e.setMarginFacialBias(0.2, 8); }, "facial_bias"},
        {[](QuorvaneCaseEditor& e) { e.setMarginRoundnessFacialLeft(0.2, 8); }, "contour_weight_facial_left"},
        {[](QuorvaneCaseEditor& e) { e.setMarginRoundnessFacialRight(0.2, 8); },
         "contour_weight_facial_right"},
        {[](QuorvaneCaseEditor& e) { e.setMarginRoundnessLingualLeft(0.2, 8); },
         "contour_weight_lingual_left"},
        {[](QuorvaneCaseEditor& e) { e.setMarginRoundnessLingualRight(0.2, 8); },
         "contour_weight_lingual_right"},
    };
    for (const auto& [write, parameter] : writes)
    {
        // The style is set back to Round for each writer. Without that the first writer would
        // leave "Custom" behind and the check after the others would prove nothing. The five
        // values sent here do not disturb the table, as runTable() clears them first.
        editor->setMarginStyle("Round", 8);
        ASSERT_EQ(modelValue<std::string>(8, "Margin.Style"), "Round");
        runTable({{parameter, write, {{8, parameter, 0.2}}, 1}});
        EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Custom") << parameter;
    }
}

// An edit of one side's height or width is a small sequence: choose that side, drop the other
// three, switch off the common adjustment, then send the value. All six parameters share one
// solver pass.
TEST_F(QuorvaneCaseEditorWriters, EmergenceProfileWritersSendTheirParametersInOrderWithOneSolve)
{
    const auto side =
        [](int tooth, const char* edited, std::vector<const char*> others, const char* value, double v)
    {
        // Builds the expected sequence. For the mesial height 2.5 of tooth 5 it is eps_mesial 1,
        // eps_facial 0, eps_lingual 0, eps_distal 0, eps_adj_all 0 and eps_start_height 2.5. The
        // order of the others is passed in, because it depends on which side is edited.
        std::vector<SentParameter> sent{{tooth, edited, 1.0}};
        for (const char* other : others)
            sent.push_back({tooth, other, 0.0});
        // The value comes last, after the flags that say which side it is meant for. Sent before
        // them, it would meet the selection of the edit before.
        sent.push_back({tooth, "eps_adj_all", 0.0});
        sent.push_back({tooth, value, v});
        return sent;
    };
    // Heights and widths differ in the last parameter alone, eps_start_height or eps_start_dia.
    // The distal height of tooth 12 goes to eps_distal although it is in the second quadrant, as
    // these names follow the face and not left or right. The plain flag writers send their own
    // flag and leave the other sides alone.
    runTable({
        {"height mesial", [](QuorvaneCaseEditor& e) { e.setEpsHeightMesial(2.5, 5); },
         side(5, "eps_mesial", {"eps_facial", "eps_lingual", "eps_distal"}, "eps_start_height", 2.5), 1},
        {"height facial", [](QuorvaneCaseEditor& e) { e.setEpsHeightFacial(2.0, 5); },
         side(5, "eps_facial", {"eps_lingual", "eps_mesial", "eps_distal"}, "eps_start_height", 2.0), 1},
        {"height lingual", [](QuorvaneCaseEditor& e) { e.setEpsHeightLingual(2.1, 12); },
         side(12, "eps_lingual", {"eps_facial", "eps_mesial", "eps_distal"}, "eps_start_height", 2.1), 1},
        {"height distal: not mapped by quadrant",
         [](QuorvaneCaseEditor& e) { e.setEpsHeightDistal(2.2, 12); },
         side(12, "eps_distal", {"eps_facial", "eps_lingual", "eps_mesial"}, "eps_start_height", 2.2), 1},
        {"width facial", [](QuorvaneCaseEditor& e) { e.setEpsWidthFacial(4.0, 5); },
         side(5, "eps_facial", {"eps_lingual", "eps_mesial", "eps_distal"}, "eps_start_dia", 4.0), 1},
        {"width lingual", [](QuorvaneCaseEditor& e) { e.setEpsWidthLingual(4.1, 5); },
         side(5, "eps_lingual", {"eps_facial", "eps_mesial", "eps_distal"}, "eps_start_dia", 4.1), 1},
        {"width mesial", [](QuorvaneCaseEditor& e) { e.setEpsWidthMesial(4.2, 5); },
         side(5, "eps_mesial", {"eps_facial", "eps_lingual", "eps_distal"}, "eps_start_dia", 4.2), 1},
        {"width distal", [](QuorvaneCaseEditor& e) { e.setEpsWidthDistal(4.3, 5); },
         side(5, "eps_distal", {"eps_facial", "eps_lingual", "eps_mesial"}, "eps_start_dia", 4.3), 1},
        {"distal flag alone",
         [](QuorvaneCaseEditor& e) { e.setEpsDistal(true, 5); },
         {{5, "eps_distal", 1.0}},
         1},
        {"facial flag", [](QuorvaneCaseEditor& e) { e.setEpsFacial(false, 5); }, {{5, "eps_facial", 0.0}}, 1},
        {"lingual flag",
         [](QuorvaneCaseEditor& e) { e.setEpsLingual(true, 5); },
         {{5, "eps_lingual", 1.0}},
         1},
        {"mesial flag", [](QuorvaneCaseEditor& e) { e.setEpsMesial(true, 5); }, {{5, "eps_mesial", 1.0}}, 1},
        {"sync all", [](QuorvaneCaseEditor& e) { e.setEpsSyncAll(true, 5); }, {{5, "eps_adj_all", 1.0}}, 1},
        {"snap", [](QuorvaneCaseEditor& e) { e.setEpsSnapToKo(true, 5); }, {{5, "eps_snapToKO", 1.0}}, 1},
        {"second lead-in",
         [](QuorvaneCaseEditor& e) { e.setSecondLeadIn(false, 5); },
         {{5, "second_leadin", 0.0}},
         1},
        {"style as a double",
         [](QuorvaneCaseEditor& e) { e.setEpsStyle(2.0, 5); },
         {{5, "eps_style", 2.0}},
         1},
        {"healing facial",
         [](QuorvaneCaseEditor& e) { e.setAbutmentHealingHeightFacial(3.1, 5); },
         {{5, "healing_coreHeight_facial", 3.1}},
         1},
        {"healing lingual",
         [](QuorvaneCaseEditor& e) { e.setAbutmentHealingHeightLingual(3.2, 5); },
         {{5, "healing_coreHeight_lingual", 3.2}},
         1},
        {"healing left",
         [](QuorvaneCaseEditor& e) { e.setAbutmentHealingHeightLeft(3.3, 5); },
         {{5, "healing_coreHeight_left", 3.3}},
         1},
        {"healing right",
         [](QuorvaneCaseEditor& e) { e.setAbutmentHealingHeightRight(3.4, 5); },
         {{5, "healing_coreHeight_right", 3.4}},
         1},
        {"healing bore",
         [](QuorvaneCaseEditor& e) { e.setAbutmentHealingHeightBore(3.0, 5); },
         {{5, "healing_coreHeight_center", 3.0}},
         1},
        {"no unit", [](QuorvaneCaseEditor& e) { e.setEpsHeightFacial(2.0, 15); }, {}, 0},
    });
}

// The eight margin parameters the unit computes for the angles, as the abutment tilt sends them.
std::vector<SentParameter> refitFor(KTV::ToothUnitComp& unit, double angleFl, double angleMd)
{
    // The unit fills this vector with commands allocated for the caller. They are read but not
    // sent, so computing the expectation changes nothing on the unit, and each one has to be
    // deleted here.
    std::vector<UpdateExpressionCmd*> made;
    unit.computeMarginHeights(angleFl, angleMd, made);
    std::vector<SentParameter> sent;
    for (UpdateExpressionCmd* command : made)
    {
        sent.push_back({unit.getToothNumber(), command->getExpression(), command->getValue()});
        delete command;
    }
    return sent;
}

// The first list is taken by value and extended, so the caller's own list stays as it is. The
// margin values come first in the result because the tilt sends them before its angles.
std::vector<SentParameter> joined(std::vector<SentParameter> first, const std::vector<SentParameter>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A tilt sends the refitted margin heights for the new pair of angles, then the new angle for the
// margin and the same angle for the abutment, all in one update. Mesial-distal angles are mirrored
// in the first quadrant, 180 - 85 = 95, and kept at 85 in the second.
TEST_F(QuorvaneCaseEditorWriters, AbutmentTiltsRefitTheMarginAndSolveOnce)
{
    // Not a vertical path of insertion: the tilt itself solves.
    unit(5)->getAbutmentTransformParameters().setAngleMd(92.0);
    // Each tooth gets a tilt of its own in the direction that is not written, 92, 88 and 87. The
    // refit has to use that stored angle together with the new one, so a mixed-up or assumed value
    // of 90 would change the expected heights.
    unit(12)->getAbutmentTransformParameters().setAngleFl(88.0);
    unit(3)->getAbutmentTransformParameters().setAngleFl(87.0);
    // The calls of refitFor() run while this table is being built, before the first row is
    // written. That works because each tilt row has a tooth of its own; a second tilt of the same
    // tooth would be compared with heights computed from the old state.
    runTable({
        {"facial-lingual tilt", [](QuorvaneCaseEditor& e) { e.setAbutmentFLAngle(80.0, 5); },
         joined(refitFor(*unit(5), 80.0, 92.0),
                {{5, "margin.fl_angle", 80.0}, {5, "abutment.fl_angle", 80.0}}),
         1},
        {"mesial-distal tilt, second quadrant: as shown",
         [](QuorvaneCaseEditor& e) { e.setAbutmentLRAngle(85.0, 12); },
         joined(refitFor(*unit(12), 88.0, 85.0),
                {{12, "margin.md_angle", 85.0}, {12, "abutment.md_angle", 85.0}}),
         1},
        {"mesial-distal tilt, first quadrant: mirrored",
         [](QuorvaneCaseEditor& e) { e.setAbutmentLRAngle(85.0, 3); },
         joined(refitFor(*unit(3), 87.0, 95.0),
                {{3, "margin.md_angle", 95.0}, {3, "abutment.md_angle", 95.0}}),
         1},
        {"turn",
         [](QuorvaneCaseEditor& e) { e.setAbutmentRotation(30.0, 5); },
         {{5, "hex_rotation", 30.0}},
         1},
        {"path reset",
         [](QuorvaneCaseEditor& e) { e.resetPathOfInsertion(5); },
         {{5, "poi_fl", 90.0}, {5, "poi_md", 90.0}},
         1},
        {"path follows the core axis",
         [](QuorvaneCaseEditor& e) { e.setAbutmentPoiMatchCore(true, 5); },
         {{5, "poi_follows_core_axis", 1.0}},
         1},
        {"no unit", [](QuorvaneCaseEditor& e) { e.setAbutmentFLAngle(80.0, 15); }, {}, 0},
    });
}

// When the path is vertical, turning or tilting the abutment would take the path along with it.
// The writer therefore adds poi_fl and poi_md of 90 to the same update, which brings the path back
// and still costs a single pass.
TEST_F(QuorvaneCaseEditorWriters, OnAVerticalPathTheAbutmentMovesUnsolvedAndThePathResetSolvesOnce)
{
    // One fresh tooth for each row, since a row leaves its abutment tilted or turned. All three
    // must be upright before the table is built, because refitFor() and the test of the path both
    // start from these angles.
    for (int tooth : {8, 19, 30})
        ASSERT_NO_FATAL_FAILURE(uprightPath(tooth));
    // The path is tested before the tilt moves the abutment off it.
    runTable({
        {"facial-lingual tilt", [](QuorvaneCaseEditor& e) { e.setAbutmentFLAngle(80.0, 30); },
         joined(refitFor(*unit(30), 80.0, 90.0), {{30, "margin.fl_angle", 80.0},
                                                  {30, "abutment.fl_angle", 80.0},
                                                  {30, "poi_fl", 90.0},
                                                  {30, "poi_md", 90.0}}),
         1},
        {"mesial-distal tilt, third quadrant: mirrored",
         [](QuorvaneCaseEditor& e) { e.setAbutmentLRAngle(85.0, 19); },
         joined(refitFor(*unit(19), 90.0, 95.0), {{19, "margin.md_angle", 95.0},
                                                  {19, "abutment.md_angle", 95.0},
                                                  {19, "poi_fl", 90.0},
                                                  {19, "poi_md", 90.0}}),
         1},
        {"turn",
         [](QuorvaneCaseEditor& e) { e.setAbutmentRotation(30.0, 8); },
         {{8, "hex_rotation", 30.0}, {8, "poi_fl", 90.0}, {8, "poi_md", 90.0}},
         1},
    });
}

// The angle shown is measured against the abutment, so the abutment's lean is added before it is
// sent: 100 + (90 - 80) = 110. Here the second and fourth quadrants are the mirrored ones, unlike
// the abutment's own tilt, which is mirrored in the first and third.
TEST_F(QuorvaneCaseEditorWriters, ConusAnglesAreRelativeToTheAbutmentsTilt)
{
    unit(5)->getAbutmentTransformParameters().setAngleFl(80.0);
    unit(12)->getAbutmentTransformParameters().setAngleFl(90.0);
    for (int tooth : {3, 12})
        unit(tooth)->getAbutmentTransformParameters().setAngleMd(90.0);
    // With this lean the row for tooth 30 covers both rules at once: 100 + (90 - 80) = 110,
    // mirrored to 180 - 110 = 70. The upright tooth 12 shows the mirroring alone, 180 - 100 = 80.
    unit(30)->getAbutmentTransformParameters().setAngleMd(80.0);
    runTable({
        {"facial-lingual, tilted 80",
         [](QuorvaneCaseEditor& e) { e.setConusFLAngle(100.0, 5); },
         {{5, "poi_fl", 110.0}},
         1},
        {"facial-lingual, upright",
         [](QuorvaneCaseEditor& e) { e.setConusFLAngle(100.0, 12); },
         {{12, "poi_fl", 100.0}},
         1},
        {"mesial-distal, first quadrant",
         [](QuorvaneCaseEditor& e) { e.setConusLRAngle(100.0, 3); },
         {{3, "poi_md", 100.0}},
         1},
        {"mesial-distal, second quadrant",
         [](QuorvaneCaseEditor& e) { e.setConusLRAngle(100.0, 12); },
         {{12, "poi_md", 80.0}},
         1},
        {"mesial-distal, fourth quadrant tilted 80",
         [](QuorvaneCaseEditor& e) { e.setConusLRAngle(100.0, 30); },
         {{30, "poi_md", 70.0}},
         1},
        {"turn", [](QuorvaneCaseEditor& e) { e.setConusRotation(15.0, 5); }, {{5, "hex_rotation", 15.0}}, 1},
        {"margin height under the key's own name",
         [](QuorvaneCaseEditor& e) { e.setConusMarginHeight(0.8, 5); },
         {{5, "Conus.Margin.Height", 0.8}},
         1},
    });
}

// A height is sent as the change of the facial cusp, 4.0 - 3.5 = 0.5. A scale is sent as finished
// heights, each multiplied by the new scale over the remembered one. The remembered scale is thus
// part of the result and has to be kept in step with the heights.
TEST_F(QuorvaneCaseEditorWriters, AbutmentHeightsScaleRelativeToTheStoredScale)
{
    const auto heights = [this](int tooth, double facial, double lingual, double fossa)
    {
        // Writes straight into the unit's record and so sends nothing and solves nothing. The
        // tooth has to have a unit.
        AbutmentParameters& record = *unit(tooth)->getAbutmentParametersOfUnit();
        record.setCuspHeightFacial(facial);
        record.setCuspHeightLingual(lingual);
        record.setFossaHeight(fossa);
    };
    heights(5, 3.5, 2.5, 1.0);
    runTable({{"height as a change of the facial cusp",
               [](QuorvaneCaseEditor& e) { e.setAbutmentHeight(4.0, 5); },
               {{5, "occlusal_heights", 0.5}},
               1}});

    heights(5, 3.0, 2.5, 1.0);
    // The remembered scale is still 1.0, so the factor is 1.2: 3.0 becomes 3.6, 2.5 becomes 3.0
    // and 1.0 becomes 1.2. Each height is an update of its own, which makes three solver passes
    // and three undo steps.
    runTable({{"posterior: three updates",
               [](QuorvaneCaseEditor& e) { e.setAbutmentCoreHeightScale(1.2, 5); },
               {{5, "cusp_height_facial", 3.6}, {5, "cusp_height_lingual", 3.0}, {5, "fossa_height", 1.2}},
               3}});
    EXPECT_DOUBLE_EQ(modelValue<double>(5, "Abutment.Core.Height.Scale"), 1.2);
    // The record is set to the scaled heights by hand, so that the next row starts from the
    // outcome of the last. The factor is then 1.2 / 1.2 = 1 and the heights stay, but the three
    // updates are still sent and solved.
    heights(5, 3.6, 3.0, 1.2);
    runTable({{"the same scale again changes nothing",
               [](QuorvaneCaseEditor& e) { e.setAbutmentCoreHeightScale(1.2, 5); },
               {{5, "cusp_height_facial", 3.6}, {5, "cusp_height_lingual", 3.0}, {5, "fossa_height", 1.2}},
               3}});

    heights(8, 4.0, 3.0, 1.0);
    // Tooth 8 has no scale of its own yet, so the factor is 0.5 / 1.0 and the facial cusp goes
    // from 4.0 to 2.0. The lingual cusp and the fossa are left out for an anterior tooth, which
    // leaves one update.
    runTable({{"anterior: the facial cusp only",
               [](QuorvaneCaseEditor& e) { e.setAbutmentCoreHeightScale(0.5, 8); },
               {{8, "cusp_height_facial", 2.0}},
               1}});
    EXPECT_DOUBLE_EQ(modelValue<double>(8, "Abutment.Core.Height.Scale"), 0.5);
}

// A new scale is taken relative to the remembered one, so storing 0, NaN or infinity would spoil
// every later factor for that tooth. A refusal sends nothing, solves nothing, logs an error and
// keeps the old scale.
TEST_F(QuorvaneCaseEditorWriters, HeightScalesThatAreNotPositiveAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double scale : {0.0, -1.0, nan, infinity})
    {
        // Made anew for each scale, so the count of two errors below covers the core and the crown
        // of this round and not those of the rounds before.
        geometry_support::LogCapture log("morvane.brandel.quorvane.quorvanecaseeditor");
        runTable({
            {"core", [scale](QuorvaneCaseEditor& e) { e.setAbutmentCoreHeightScale(scale, 5); }, {}, 0},
            {"crown", [scale](QuorvaneCaseEditor& e) { e.setCrownHeightScale(scale, 5); }, {}, 0},
        });
        EXPECT_EQ(log.messagesAt("ERROR").size(), 2u) << scale;
        EXPECT_DOUBLE_EQ(modelValue<double>(5, "Abutment.Core.Height.Scale"), 1.0);
        EXPECT_DOUBLE_EQ(modelValue<double>(5, "Crown.Height.Scale"), 1.0);
    }
    // A later valid scale is still relative to 1.0.
    runTable({{"crown after refusals",
               [](QuorvaneCaseEditor& e) { e.setCrownHeightScale(1.1, 5); },
               {{5, "scale_height", 1.1}},
               1}});
}

// The setting is a flag on the abutment and not a named parameter, so the recorder stays empty.
// The solver still has to run for it to take effect, and this direct pass leaves no undo step,
// hence the explicit 0.
TEST_F(QuorvaneCaseEditorWriters, HoldingTheCoreConstantSolvesWithoutAnUpdate)
{
    runTable({{"hold", [](QuorvaneCaseEditor& e) { e.setAbutmentHoldCoreConstant(true, 5); }, {}, 1, 0}});
    EXPECT_TRUE(unit(5)->getAbutment()->isHoldCoreConstant());
    runTable({{"release", [](QuorvaneCaseEditor& e) { e.setAbutmentHoldCoreConstant(false, 5); }, {}, 1, 0}});
    EXPECT_FALSE(unit(5)->getAbutment()->isHoldCoreConstant());
}

// Puts the process-wide editor switches back to their values at start.
struct SwitchesAtStart
{
    // Runs when the test leaves its scope, also after a failed ASSERT, so a changed switch does
    // not reach the tests that follow. The values are fixed ones and not read back, so they have
    // to match the defaults of the program.
    ~SwitchesAtStart()
    {
        KTV::abutmentFollowsCrown = true;
        KTV::changeCrownMarginWidthTogether = false;
    }
};

// Most rows check which side a face is mapped to: mesial is left in the first and third quadrants
// and right in the second and fourth, and distal is the other one. The crown's mesial-distal tilt
// is mirrored in the first quadrant, 180 - 80 = 100, and unchanged in the fourth.
TEST_F(QuorvaneCaseEditorWriters, CrownValuesGoToTheirParametersOnTheQuadrantsSide)
{
    // The contact writers share one signature, so a row can name the member function, tooth and
    // value. The returned function holds copies of all three and can be called after this one has
    // returned.
    const auto contact = [](void (QuorvaneCaseEditor::*write)(double, int), int tooth, double value)
    { return [=](QuorvaneCaseEditor& e) { (e.*write)(value, tooth); }; };
    runTable({
        {"facial-lingual tilt",
         [](QuorvaneCaseEditor& e) { e.setCrownFLAngle(85.0, 5); },
         {{5, "crown.fl_angle", 85.0}},
         1},
        {"mesial-distal tilt, first quadrant: mirrored",
         [](QuorvaneCaseEditor& e) { e.setCrownLRAngle(80.0, 8); },
         {{8, "crown.md_angle", 100.0}},
         1},
        {"mesial-distal tilt, fourth quadrant",
         [](QuorvaneCaseEditor& e) { e.setCrownLRAngle(80.0, 30); },
         {{30, "crown.md_angle", 80.0}},
         1},
        {"height", [](QuorvaneCaseEditor& e) { e.setCrownHeight(7.5, 5); }, {{5, "crown.height", 7.5}}, 1},
        {"keep contact",
         [](QuorvaneCaseEditor& e) { e.setCrownKeepContact(true, 5); },
         {{5, "keep_contact", 1.0}},
         1},
        {"size mesial, fourth quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactSizeMesial, 30, 0.7),
         {{30, "crown.contact_size_right", 0.7}},
         1},
        {"size mesial, first quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactSizeMesial, 3, 0.7),
         {{3, "crown.contact_size_left", 0.7}},
         1},
        {"size distal, first quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactSizeDistal, 3, 0.6),
         {{3, "crown.contact_size_right", 0.6}},
         1},
        {"shape mesial, second quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactShapeMesial, 12, 0.3),
         {{12, "crown.contact_shape_right", 0.3}},
         1},
        {"shape distal, second quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactShapeDistal, 12, 0.4),
         {{12, "crown.contact_shape_left", 0.4}},
         1},
        {"horizontal angle mesial, third quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactAngleHorzMesial, 19, 10.0),
         {{19, "crown.contact_angle_horz_left", 10.0}},
         1},
        {"horizontal angle distal, third quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactAngleHorzDistal, 19, 11.0),
         {{19, "crown.contact_angle_horz_right", 11.0}},
         1},
        {"vertical angle mesial, fourth quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactAngleVertMesial, 30, 12.0),
         {{30, "crown.contact_angle_vert_right", 12.0}},
         1},
        {"vertical angle distal, fourth quadrant",
         contact(&QuorvaneCaseEditor::setCrownContactAngleVertDistal, 30, 13.0),
         {{30, "crown.contact_angle_vert_left", 13.0}},
         1},
        {"no unit", contact(&QuorvaneCaseEditor::setCrownContactSizeMesial, 15, 0.7), {}, 0},
    });
}

TEST_F(QuorvaneCaseEditorWriters, CrownTurnTurnsTheAbutmentWhenItFollowsTheCrown)
{
    // Declared before the switch is touched, so the value is restored however the test ends.
    SwitchesAtStart restore;
    // A precondition: with a screw-retained crown the abutment would turn regardless of the
    // switch, and the second table could not show its effect.
    ASSERT_EQ(unit(5)->getSRCrown(), nullptr);
    runTable({{"following (the switch at start)",
               [](QuorvaneCaseEditor& e) { e.setCrownRotation(30.0, 5); },
               {{5, "crown.rotation", 30.0}, {5, "hex_rotation", 30.0}},
               1}});
    KTV::abutmentFollowsCrown = false;
    runTable({{"not following",
               [](QuorvaneCaseEditor& e) { e.setCrownRotation(30.0, 5); },
               {{5, "crown.rotation", 30.0}},
               1}});
}

// The path needs its reset when the abutment moves, not when the crown does. The cases combine the
// three conditions that decide this: the switch, a screw-retained crown and a vertical path.
TEST_F(QuorvaneCaseEditorWriters, CrownTurnKeepsAVerticalPathVerticalOnlyWhenTheAbutmentTurnsToo)
{
    SwitchesAtStart restore;
    ASSERT_NE(unit(kScrewRetainedTooth)->getSRCrown(), nullptr);
    ASSERT_EQ(unit(12)->getSRCrown(), nullptr);
    const auto turn = [](int tooth)
    { return [tooth](QuorvaneCaseEditor& e) { e.setCrownRotation(30.0, tooth); }; };
    // The longest sequence a crown turn can send here: the crown, the abutment and the two path
    // angles, in that order and in one update.
    const auto turnedWithPathReset = [](int tooth)
    {
        return std::vector<SentParameter>{{tooth, "crown.rotation", 30.0},
                                          {tooth, "hex_rotation", 30.0},
                                          {tooth, "poi_fl", 90.0},
                                          {tooth, "poi_md", 90.0}};
    };

    ASSERT_NO_FATAL_FAILURE(uprightPath(12));
    runTable({{"following (the switch at start), vertical path: one update", turn(12),
               turnedWithPathReset(12), 1}});

    KTV::abutmentFollowsCrown = false;
    // The tooth has been turned by the table before, so its angles, its path and the undecided
    // state are set up again before the switch is tested on it.
    ASSERT_NO_FATAL_FAILURE(uprightPath(12));
    runTable({{"not following, vertical path: the crown only", turn(12), {{12, "crown.rotation", 30.0}}, 1}});

    // A screw-retained crown turns its abutment whatever the switch says.
    unit(kScrewRetainedTooth)->getAbutmentTransformParameters().setAngleFl(85.0);
    // The undecided mode makes the editor judge the path afresh after the tilt to 85. The check
    // that follows confirms that it now counts as not vertical, without which the row would expect
    // the path angles too.
    unit(kScrewRetainedTooth)->getAbutment()->setPoiMode(0);
    ASSERT_FALSE(editor->isAbutmentPoiVertical(kScrewRetainedTooth));
    runTable({{"screw-retained crown, tilted path",
               turn(kScrewRetainedTooth),
               {{kScrewRetainedTooth, "crown.rotation", 30.0}, {kScrewRetainedTooth, "hex_rotation", 30.0}},
               1}});
    ASSERT_NO_FATAL_FAILURE(uprightPath(kScrewRetainedTooth));
    runTable({{"screw-retained crown, vertical path", turn(kScrewRetainedTooth),
               turnedWithPathReset(kScrewRetainedTooth), 1}});
}

// In contrast to the abutment's scale, the factor itself is sent: 1.1 / 1.0 = 1.1 at first, 1.1 /
// 1.1 = 1.0 for the same scale again, then 0.55 / 1.1 = 0.5. The remembered scale is the one asked
// for and not the factor.
TEST_F(QuorvaneCaseEditorWriters, CrownHeightScaleSendsTheFactorToTheScaleLastSet)
{
    runTable({{"first",
               [](QuorvaneCaseEditor& e) { e.setCrownHeightScale(1.1, 5); },
               {{5, "scale_height", 1.1}},
               1}});
    EXPECT_DOUBLE_EQ(modelValue<double>(5, "Crown.Height.Scale"), 1.1);
    runTable({{"again",
               [](QuorvaneCaseEditor& e) { e.setCrownHeightScale(1.1, 5); },
               {{5, "scale_height", 1.0}},
               1}});
    runTable({{"down",
               [](QuorvaneCaseEditor& e) { e.setCrownHeightScale(0.55, 5); },
               {{5, "scale_height", 0.5}},
               1}});
    EXPECT_DOUBLE_EQ(modelValue<double>(12, "Crown.Height.Scale"), 1.0) << "per tooth";
}

// With the switch on, the margin is given a full width and not a change: the margin's present
// width on that side plus what the crown gains. The crown's parameters are named by left and
// right, the margin's by the face, so both namings meet in one row.
TEST_F(QuorvaneCaseEditorWriters, CrownWidthsMoveTheMarginTooWhenTheSwitchIsSet)
{
    SwitchesAtStart restore;
    // The two centres differ, 0.3 and 0.2, so a facial width computed with the mesial-distal
    // centre would be noticed.
    placeMargin(19, 6.0, 7.0, 0.3, 0.2);
    placeMargin(12, 6.0, 7.0, 0.3, 0.2);
    runTable({{"switch off: the crown only",
               [](QuorvaneCaseEditor& e) { e.setCrownWidthDistal(5.0, 19); },
               {{19, "crown.right_extent", 5.0}},
               1}});

    // The switch is one for the whole program, so the tooth passed, 0, has no unit. The writer
    // still solves once, without a parameter and without an undo step.
    runTable({{"switch on",
               [](QuorvaneCaseEditor& e) { e.setCrownChangeCrownMarginWidthTogether(true, 0); },
               {},
               1,
               0}});
    ASSERT_TRUE(KTV::changeCrownMarginWidthTogether.load());
    // The change from the crown width the panel shows, onto the margin's width on that side.
    const auto shown = [this](double (QuorvaneCaseEditor::*read)(int), int tooth)
    { return (editor.get()->*read)(tooth); };
    // Read after the first table has written 5.0 to the distal side of tooth 19 and before the
    // next one changes the widths again. These are the values from which the coming writes measure
    // their change.
    const double distal19 = shown(&QuorvaneCaseEditor::getCrownWidthDistal, 19);
    const double mesial19 = shown(&QuorvaneCaseEditor::getCrownWidthMesial, 19);
    const double distal12 = shown(&QuorvaneCaseEditor::getCrownWidthDistal, 12);
    const double facial12 = shown(&QuorvaneCaseEditor::getCrownWidthFacial, 12);
    const double lingual12 = shown(&QuorvaneCaseEditor::getCrownWidthLingual, 12);
    // An example for the first row: were the crown shown at 4.6, the margin would get 5.0 - 4.6 +
    // 3.7 = 4.1. The 3.7 is half the margin's width plus its centre, 3.5 + 0.2; on the left side
    // the centre is taken off, which gives 3.3.
    runTable({
        {"distal, third quadrant: right side 3.5 + 0.2",
         [](QuorvaneCaseEditor& e) { e.setCrownWidthDistal(5.0, 19); },
         {{19, "crown.right_extent", 5.0}, {19, "distal", 5.0 - distal19 + 3.7}},
         1},
        {"mesial, third quadrant: left side 3.5 - 0.2",
         [](QuorvaneCaseEditor& e) { e.setCrownWidthMesial(5.0, 19); },
         {{19, "crown.left_extent", 5.0}, {19, "mesial", 5.0 - mesial19 + 3.3}},
         1},
        {"distal, second quadrant: left side",
         [](QuorvaneCaseEditor& e) { e.setCrownWidthDistal(5.0, 12); },
         {{12, "crown.left_extent", 5.0}, {12, "distal", 5.0 - distal12 + 3.3}},
         1},
        {"facial 3.0 - 0.3",
         [](QuorvaneCaseEditor& e) { e.setCrownWidthFacial(4.0, 12); },
         {{12, "crown.facial_extent", 4.0}, {12, "facial", 4.0 - facial12 + 2.7}},
         1},
        {"lingual 3.0 + 0.3",
         [](QuorvaneCaseEditor& e) { e.setCrownWidthLingual(4.0, 12); },
         {{12, "crown.lingual_extent", 4.0}, {12, "lingual", 4.0 - lingual12 + 3.3}},
         1},
    });
}

// The two flags live on the restoration and exclude each other when one is switched on, while
// switching one off leaves the other alone. The test sets the opposite flag before each step so
// that both halves of this can be seen.
TEST_F(QuorvaneCaseEditorWriters, PathOfInsertionFlagsOfTheRestoration)
{
    auto* restoration = dynamic_cast<RestorationComp*>(unit(5)->getParent());
    ASSERT_NE(restoration, nullptr);
    // Set before the first row, so that it can show that a false "matched" does not clear it.
    restoration->setPoiIsCrownAverage(true);
    runTable({{"not matched: nothing else",
               [](QuorvaneCaseEditor& e) { e.onPoiMatchedChanged(false, 5); },
               {},
               0}});
    EXPECT_FALSE(restoration->poiMatched());
    EXPECT_TRUE(restoration->poiIsCrownAverage());

    // Matching solves directly: no parameter reaches the unit and no undo step is recorded. It
    // also clears the crown average left on by the step before.
    runTable({{"matched: solves", [](QuorvaneCaseEditor& e) { e.onPoiMatchedChanged(true, 5); }, {}, 1, 0}});
    EXPECT_TRUE(restoration->poiMatched());
    EXPECT_FALSE(restoration->poiIsCrownAverage());

    // No table is used here, because the expected angles are read from the abutment after the
    // write. The counters therefore have to be cleared by hand.
    restart();
    editor->onPoiCrownAverageChanged(true, 5);
    EXPECT_TRUE(restoration->poiIsCrownAverage());
    EXPECT_FALSE(restoration->poiMatched());
    double fl = 0.0;
    double md = 0.0;
    unit(5)->getAbutment()->getPoiAngles(fl, md);
    ASSERT_EQ(sent.size(), 2u) << namesSent();
    EXPECT_EQ(sent[0].name, "poi_fl");
    // The abutment gives its angles in radians and the parameters carry degrees, hence the factor
    // of 180 over pi.
    EXPECT_NEAR(sent[0].value, fl * 180.0 / 3.141592653589793, 1e-9);
    EXPECT_EQ(sent[1].name, "poi_md");
    EXPECT_NEAR(sent[1].value, md * 180.0 / 3.141592653589793, 1e-9);
    EXPECT_EQ(solves, 1);
    // Switching the average on goes through an update with two parameters, so it leaves an undo
    // step, which matching did not.
    EXPECT_EQ(recordedSteps(), 1);

    // Set directly on the restoration and against the average that is still on, so the last row
    // can show that switching the average off leaves the match as it is.
    restoration->setPoiMatched(true);
    runTable({{"average off: only the flag",
               [](QuorvaneCaseEditor& e) { e.onPoiCrownAverageChanged(false, 5); },
               {},
               0}});
    EXPECT_FALSE(restoration->poiIsCrownAverage());
    EXPECT_TRUE(restoration->poiMatched());
}

} // namespace
} // namespace KTV::test
