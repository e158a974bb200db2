// The product editor's panel writers on a generated implant case: the named parameters each write
// sends to the tooth unit, in order, the solver passes it costs and what it leaves in the case
// model's per-tooth memory.

#include "editor/tests/QuorvaneCaseEditorWriterCase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "editor/DesignFlags.h"
#include "editor/GetComponentPropertyCommand.h"
#include "geometry/tests/LogCapture.h"

#include <functional>

namespace KTV::test
{
namespace
{

using brandel::QuorvaneCaseEditor;

// One row of a writer table: a label for failure messages, the write to make, the parameters
// expected at the units in exact order, and the number of solver passes expected. An empty sent
// together with 0 solves states that the write must have no such effect.
struct WriterRow
{
    const char* what;
    std::function<void(QuorvaneCaseEditor&)> write;
    std::vector<SentParameter> sent;
    int solves;
};

// Adds the table runner and access to the case model's per-tooth values to the opened case. The
// expected values in the tests rest on the teeth, templates and recorders that the base fixture
// sets up.
class QuorvaneCaseEditorWriters : public QuorvaneCaseEditorWriterCase
{
protected:
    // Makes each row's write and compares what the recorders and the solver count caught with the
    // row. The rows of a table work on the same open case, so what one write leaves behind is
    // still there for the next; only the records of it are cleared in between.
    void runTable(const std::vector<WriterRow>& rows)
    {
        for (const WriterRow& row : rows)
        {
            // Without this, the parameters and passes of the row before would count towards this
            // one.
            restart();
            row.write(*editor);
            SCOPED_TRACE(row.what);
            // The sizes must agree before the loop below indexes both lists. A mismatch prints
            // what was really sent and leaves runTable, so the remaining rows are skipped, while
            // the calling test goes on after the call.
            ASSERT_EQ(sent.size(), row.sent.size()) << namesSent();
            for (std::size_t i = 0; i < sent.size(); ++i)
            {
                EXPECT_EQ(sent[i].tooth, row.sent[i].tooth) << i;
                EXPECT_EQ(sent[i].name, row.sent[i].name) << i;
                // The tolerance leaves room for rounding, as some of the values are differences
                // worked out by the editor.
                EXPECT_NEAR(sent[i].value, row.sent[i].value, 1e-9) << sent[i].name;
            }
            EXPECT_EQ(solves, row.solves);
        }
    }
    // Lists the recorded parameters as name=value pairs for the failure message. The tooth isn't
    // included.
    std::string namesSent() const
    {
        std::string names;
        for (const SentParameter& p : sent)
            names += p.name + "=" + std::to_string(p.value) + " ";
        return names;
    }
    // Reads a per-tooth value by sending a property command to the handler named CaseModel, which
    // fills out. T must be the exact type stored: any_cast throws on another type or on an empty
    // result, so a text has to be asked for as std::string.
    template <class T> T modelValue(int tooth, const std::string& key) const
    {
        boost::any out;
        const std::string component("ToothUnit");
        brandel::GetComponentPropertyCommand read(component, tooth, key, out);
        bus->send(read, "CaseModel");
        return boost::any_cast<T>(out);
    }
    // The margin the panel measures and the record placing it.
    void placeMargin(int tooth, double widthFl, double widthMd, double centerFl, double centerMd)
    {
        // Both records are changed in place on the unit, not through the editor's writers, so a
        // test can fix the starting point of its arithmetic.
        MarginParameters& margin = unit(tooth)->getMarginComp()->getParams();
        margin.setWidthFl(widthFl);
        margin.setWidthMd(widthMd);
        TransformParameters& placement = *unit(tooth)->getMarginTransformParameters();
        placement.setCenterFl(centerFl);
        placement.setCenterMd(centerMd);
    }
};

TEST_F(QuorvaneCaseEditorWriters, MarginWidthsSendTheChangeOfTheShownWidthOnTheQuadrantsSide)
{
    // Both teeth get the same numbers, so a different result for the same write can only come from
    // the quadrant.
    for (int tooth : {5, 12})
        placeMargin(tooth, 6.0, 7.0, 0.25, 0.5);
    // The shown width of a side is half the full width, shifted by the centre. With 7.0 and 0.5
    // the right side shows 3.5 + 0.5 = 4.0 and the left 3.5 - 0.5 = 3.0, so writing 4.5 sends 0.5
    // or 1.5. With 6.0 and 0.25 facial shows 2.75 and lingual 3.25, so writing 4.0 lingually sends
    // 0.75. Later rows for the same tooth count on the margin still standing as placed. Tooth 14
    // isn't in kTeeth.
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
        {"no unit of that tooth", [](QuorvaneCaseEditor& e) { e.setMarginWidthFacial(4.0, 14); }, {}, 0},
    });
}

TEST_F(QuorvaneCaseEditorWriters, MarginValuesAndFlagsGoUnchangedToTheirParameters)
{
    // Heights arrive as written, with no difference taken, and flags as 1.0 or 0.0. Distal and
    // mesial still have to be turned into a side: mesial is left in the first and third quadrants
    // and right in the second and fourth, and distal is the opposite side. The papilla writers
    // name their side already.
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

TEST_F(QuorvaneCaseEditorWriters, MarginStyleAppliesTheTemplateOfTheToothOrOnlyRemembersCustom)
{
    // Comes first so that the later change to Round on the same tooth is a visible one.
    runTable({
        {"Custom: remembered, nothing sent",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Custom", 8); },
         {},
         0},
    });
    EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Custom");

    // Tooth 5 has its round template stored twice, so the lookup fails. The write must then leave
    // everything as it was: no parameter, no solver pass and no new style name.
    runTable({
        {"Round where the template store cannot answer",
         [](QuorvaneCaseEditor& e) { e.setMarginStyle("Round", 5); },
         {},
         0},
    });
    EXPECT_EQ(modelValue<std::string>(5, "Margin.Style"), "") << "the old name stays";

    // The lingual right weight of 1.25 differs from the other three, so a value sent to the wrong
    // corner would show up. Five parameters still cost a single pass.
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

    // Starts from the Round values just applied, so that the bias going from 0.5 to 0.0 and the
    // weights going to 2.0 are real changes.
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
    // The fallback concerns the values only: the model keeps the name it was given, not Square.
    EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Oval") << "stored as written";
}

TEST_F(QuorvaneCaseEditorWriters, BiasAndRoundnessSwitchTheStyleToCustomFirst)
{
    // Each writer is paired with the one parameter it may send. The name serves as the row's label
    // as well.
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
        // The write of the round before left the style at Custom. Without going back to Round, the
        // check at the end of the loop would pass even if the writer never touched the style.
        editor->setMarginStyle("Round", 8);
        ASSERT_EQ(modelValue<std::string>(8, "Margin.Style"), "Round");
        // runTable calls restart() first, so the five template values and the pass of the Round
        // above aren't counted. A single parameter and a single pass also show that the switch to
        // Custom sends nothing of its own.
        runTable({{parameter, write, {{8, parameter, 0.2}}, 1}});
        EXPECT_EQ(modelValue<std::string>(8, "Margin.Style"), "Custom") << parameter;
    }
}

TEST_F(QuorvaneCaseEditorWriters, EmergenceProfileWritersSendTheirParametersInOrderWithOneSolve)
{
    // Builds the sequence expected when the height or width of one side is edited. A mesial height
    // of 2.5 on tooth 5 gives eps_mesial 1, eps_facial 0, eps_lingual 0, eps_distal 0, eps_adj_all
    // 0 and eps_start_height 2.5.
    const auto side =
        [](int tooth, const char* edited, std::vector<const char*> others, const char* value, double v)
    {
        std::vector<SentParameter> sent{{tooth, edited, 1.0}};
        // The order counts, since runTable compares by position. The callers list facial, lingual,
        // mesial, distal and leave out the edited side.
        for (const char* other : others)
            sent.push_back({tooth, other, 0.0});
        // The sync flag goes off after the side flags and before the value, so the value arrives
        // with only the edited side selected.
        sent.push_back({tooth, "eps_adj_all", 0.0});
        sent.push_back({tooth, value, v});
        return sent;
    };
    // Height and width writes send six parameters each and still cost one pass. The single flag
    // writers send their own parameter alone and leave the other sides as they are, unlike the
    // height and width writers. Sides keep their names here in every quadrant, as the distal row
    // on tooth 12 shows, and the healing heights name left and right directly.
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
        {"no unit", [](QuorvaneCaseEditor& e) { e.setEpsHeightFacial(2.0, 14); }, {}, 0},
    });
}

} // namespace
} // namespace KTV::test
