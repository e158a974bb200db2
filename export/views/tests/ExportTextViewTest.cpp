// The text view base's shared answers: tiny numbers, shade codes and product tags from the
// material rules of the view's component (answers stored in the rules' table).
#include "export/views/ExportTextView.h"

#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/TypeIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace KTV
{
namespace
{

// The case and tooth key both the stored answers and the fixture's component; if the two sides
// differed, the view would ask about a tooth that storeOrder never filled.
constexpr int kCase = 5150;
constexpr int kTooth = 9;

class TextView : public ExportTextView
{
public:
    using ExportTextView::ExportTextView;
    bool body(std::ostream&) override { return true; }
};

// EXPECT_EQ compares the doubles exactly, so a value outside the tolerance must come back
// untouched, not merely close.
TEST(ExportTextView, ZeroIfSmallClampsStrictlyBelowTheTolerance)
{
    struct Row
    {
        double value, tolerance, expected;
    };
    // The tolerance applies to the magnitude: -1e-9 becomes 0 but -0.5 stays. A value equal to the
    // tolerance is kept with either sign, and a zero tolerance is accepted.
    for (const Row& row : std::vector<Row>{{1e-9, 1e-6, 0.0},
                                           {-1e-9, 1e-6, 0.0},
                                           {-0.5, 1e-6, -0.5},
                                           {1e-6, 1e-6, 1e-6},
                                           {-1e-6, 1e-6, -1e-6},
                                           {0.0, 0.0, 0.0}})
        EXPECT_EQ(ExportTextView::zeroIfSmall(row.value, row.tolerance), row.expected)
            << row.value << " " << row.tolerance;
}

TEST(ExportTextView, ItIsATextViewAndAnExportView)
{
    TextView view("TextView", nullptr);
    EXPECT_EQ(view.getTypeId(), TypeIds::ExportTextView);
    // Bare numbers hold the identifiers themselves fixed, which the comparison with the named
    // constant above cannot do.
    EXPECT_TRUE(view.isA(9205));
    EXPECT_TRUE(view.isA(9216));
    EXPECT_FALSE(view.isA(9207));
}

// Rows fill this by position and every field is a bool, so reordering the fields would change the
// meaning of each row without a compile error.
struct Order
{
    bool cemented, fullContour, cutback, lingualCutback, asa, dovren;
};

void storeOrder(const Order& order)
{
    using M = DetermineMaterial;
    // Clearing first keeps the answers of the previous row out of this one.
    M::clearAnswers();
    M::storeAnswer(kCase, kTooth, M::CementedCrown, order.cemented);
    M::storeAnswer(kCase, kTooth, M::FullContourCrown, order.fullContour);
    M::storeAnswer(kCase, kTooth, M::CutbackCrown, order.cutback);
    M::storeAnswer(kCase, kTooth, M::CutbackCrownLingualCollar, order.lingualCutback);
    // These two lingual rules are held at false, so CutbackCrownLingualCollar alone separates a
    // partial cutback from a plain one in the rows below.
    M::storeAnswer(kCase, kTooth, M::CutbackCrownLingualProximal, false);
    M::storeAnswer(kCase, kTooth, M::CutbackCrownLingualProximalOcclusal, false);
    M::storeAnswer(kCase, kTooth, M::AngulatedScrewAccess, order.asa);
    M::storeAnswer(kCase, kTooth, M::DovrenCrown, order.dovren);
}

class ExportTextViewOrder : public ::testing::Test
{
protected:
    // The answers are reached through static calls and outlive the fixture, so they are cleared
    // here lest a later test in the same program find them.
    void TearDown() override { DetermineMaterial::clearAnswers(); }
    ToothUnitComp unit{"ToothUnit", brandel::CaseId(kCase), kTooth};
    // Declared after unit because it takes unit's address; members are destroyed in reverse order,
    // so the view goes first.
    TextView view{"TextView", &unit};
};

TEST_F(ExportTextViewOrder, TheNineProductTagsFromTheDefaultSettings)
{
    struct Row
    {
        Order order;
        std::string tag;
    };
    // With cutback and ASA both set, the lingual answer decides between PartialCutBackAsaCrown and
    // AsaReducedCrown. The last row is full contour with ASA but not cemented, and gets an empty
    // tag.
    const std::vector<Row> rows{
        {{true, false, true, true, false, false}, "PartialCutBackCrown"},
        {{true, false, true, true, true, false}, "PartialCutBackAsaCrown"},
        {{true, false, true, true, false, true}, "PartialCutBackDovrenCrown"},
        {{true, true, false, false, true, false}, "AsaFullContourCrown"},
        {{true, false, true, false, true, false}, "AsaReducedCrown"},
        {{true, true, false, false, false, true}, "FullContourDovrenCrown"},
        {{true, false, false, false, false, true}, "ReducedDovrenCrown"},
        {{true, true, false, false, false, false}, "FullContourCrown"},
        {{true, false, true, false, false, false}, "ReducedCrown"},
        {{false, true, false, false, true, false}, ""},
    };
    for (const Row& row : rows)
    {
        // One view serves all the rows, so its tag has to follow the answers stored just before
        // the call.
        storeOrder(row.order);
        EXPECT_EQ(view.getProductTag(), row.tag);
    }
}

TEST_F(ExportTextViewOrder, ShadeCodesOfFullContourAndCutbackCrowns)
{
    struct Row
    {
        Order order;
        std::string shade, code;
    };
    const Order full{true, true, false, false, false, false};
    const Order cutback{true, false, true, false, false, false};
    const Order otherCemented{true, false, false, false, false, false};
    const Order noCrown{false, true, true, false, false, false};
    // Full contour turns 11T into 11S and 00T into 05S, while 41T and A2 pass through. Cutback
    // changes 00T to 05T and leaves 11T alone. Without either crown kind, or without the cemented
    // answer, the code is empty.
    const std::vector<Row> rows{
        {full, "00T", "05S"},    {full, "11T", "11S"},       {full, "43T", "43S"},
        {full, "41T", "41T"},    {full, "A2", "A2"},         {cutback, "00T", "05T"},
        {cutback, "11T", "11T"}, {otherCemented, "00T", ""}, {noCrown, "00T", ""},
    };
    // Paired by index with solid below, so both lists must keep the same length and order. Only
    // 00T changes its digits; the other twelve swap T for S.
    const std::vector<std::string> translucent{"00T", "11T", "12T", "13T", "14T", "21T", "22T",
                                               "23T", "31T", "32T", "33T", "42T", "43T"};
    const std::vector<std::string> solid{"05S", "11S", "12S", "13S", "14S", "21S", "22S",
                                         "23S", "31S", "32S", "33S", "42S", "43S"};
    for (const Row& row : rows)
    {
        storeOrder(row.order);
        EXPECT_EQ(view.getShadeCode(row.shade), row.code) << row.shade;
    }
    storeOrder(full);
    for (std::size_t i = 0; i < translucent.size(); ++i)
        EXPECT_EQ(view.getShadeCode(translucent[i]), solid[i]);
}

} // namespace
} // namespace KTV
