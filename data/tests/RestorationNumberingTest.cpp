/*
 * Checks how the teeth of a case are numbered from their PARALLEL and IMPLANT options, counting up
 * from 301 in tooth order. The helper numbering() feeds a fixed option list to a
 * RestorationNumbering through its reader callback, and the table of cases compares the number of
 * each listed tooth. The last two tests watch the callback itself: it runs once for several
 * questions, and runs again after it has thrown.
 */
#include "data/material/RestorationNumbering.h"

#include "data/options/TqdCoOption.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace KTV
{
namespace
{

// One option row without its case number, which numbering() fills in as 1001.
struct Option
{
    int tooth;
    const char* code;
    const char* value;
};

// The callback holds its own copy of the options, so the list passed in may be a temporary. The
// optional counter is held by pointer and must outlive the returned object.
RestorationNumbering numbering(const std::vector<Option>& options, int* reads = nullptr)
{
    return RestorationNumbering(1001,
                                [options, reads](int caseNumber)
                                {
                                    EXPECT_EQ(caseNumber, 1001);
                                    if (reads)
                                        ++*reads;
                                    CoOptionList list;
                                    for (const Option& o : options)
                                        list.push_back(
                                            std::make_shared<TqdCoOption>("1001", o.tooth, o.code, o.value));
                                    return list;
                                });
}

// The name becomes part of the test name and so may hold just letters, digits and underscores.
// Options may stand in any order, since numbers follow the teeth and not the list.
struct Case
{
    const char* name;
    std::vector<Option> options;
    std::vector<std::pair<int, int>> expected; // tooth, number
};

class RestorationNumberingCases : public ::testing::TestWithParam<Case>
{
};

// One object answers for all teeth of a case, so the expected pairs also show that the order of
// the questions does not matter.
TEST_P(RestorationNumberingCases, GivesEachToothTheNumberOfItsRestoration)
{
    RestorationNumbering n = numbering(GetParam().options);
    for (const auto& [tooth, number] : GetParam().expected)
        EXPECT_EQ(n.getNumber(tooth), number) << "tooth " << tooth;
}

// PARALLEL teeth with the same number in their value form one restoration per jaw, and an IMPLANT
// tooth forms its own. Values are compared by leading digits: "x1" and "" count as 0 and " 0 mm"
// reads as 0, so teeth 3, 4 and 5 share 301 while "1" on tooth 6 starts 302. A tooth in no
// restoration gets the highest number given, which is 300 when there are none.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestorationNumberingCases,
    ::testing::Values(
        Case{"BridgeThenImplant",
             {{8, "IMPLANT", "1"}, {3, "PARALLEL", "1"}, {4, "PARALLEL", "1"}, {5, "PARALLEL", "1"}},
             {{3, 301}, {4, 301}, {5, 301}, {8, 302}}},
        Case{"SameValueInBothJawsIsTwoRestorations",
             {{5, "PARALLEL", "1"}, {12, "PARALLEL", "1"}, {21, "PARALLEL", "1"}, {28, "PARALLEL", "1"}},
             {{5, 301}, {12, 301}, {21, 302}, {28, 302}}},
        // Bridge partners share their number even when another bridge lies between them.
        Case{"InterleavedBridgesGroupByValue",
             {{3, "PARALLEL", "1"}, {9, "PARALLEL", "1"}, {5, "PARALLEL", "2"}, {7, "PARALLEL", "2"}},
             {{3, 301}, {5, 302}, {7, 302}, {9, 301}}},
        Case{"ImplantInsideABridgeSpanIsItsOwnRestoration",
             {{3, "PARALLEL", "1"}, {6, "PARALLEL", "1"}, {4, "IMPLANT", "1"}, {10, "IMPLANT", "1"}},
             {{3, 301}, {4, 302}, {6, 301}, {10, 303}}},
        Case{"ParallelWinsOverImplantOnOneTooth",
             {{3, "IMPLANT", "1"}, {3, "PARALLEL", "1"}, {4, "PARALLEL", "1"}, {9, "IMPLANT", "1"}},
             {{3, 301}, {4, 301}, {9, 302}}},
        Case{"ValueWithoutLeadingDigitsCountsAsZero",
             {{3, "PARALLEL", "x1"}, {4, "PARALLEL", ""}, {5, "PARALLEL", " 0 mm"}, {6, "PARALLEL", "1"}},
             {{3, 301}, {4, 301}, {5, 301}, {6, 302}}},
        Case{"OptionRepeatedByBothSidesCountsOnce",
             {{3, "PARALLEL", "1"}, {3, "PARALLEL", "1"}, {4, "PARALLEL", "1"}, {9, "IMPLANT", "1"}},
             {{3, 301}, {4, 301}, {9, 302}}},
        Case{"ToothOutsideEveryRestorationGetsTheHighestNumber",
             {{3, "PARALLEL", "1"}, {4, "PARALLEL", "1"}, {8, "IMPLANT", "1"}},
             {{12, 302}, {1, 302}}},
        Case{"OtherOptionsOnlyGive300", {{3, "MATERIAL", "ZR"}, {4, "INTERFACE", "7"}}, {{3, 300}, {4, 300}}},
        Case{"NoOptionsGive300", {}, {{1, 300}, {32, 300}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RestorationNumbering, ReadsTheOptionsOnce)
{
    int reads = 0;
    RestorationNumbering n = numbering({{3, "IMPLANT", "1"}}, &reads);
    EXPECT_EQ(n.getNumber(3), 301);
    // Tooth 4 has no option, so it takes the highest number, 301, from the list already read for
    // tooth 3.
    EXPECT_EQ(n.getNumber(4), 301);
    EXPECT_EQ(reads, 1);
}

// A failed read must not be remembered as an empty list, or the second call would give 300. The
// counter makes the callback throw on its first call and deliver the implant on its second.
TEST(RestorationNumbering, ReadFailurePassesThroughAndIsRetried)
{
    int calls = 0;
    RestorationNumbering n(5,
                           [&calls](int) -> CoOptionList
                           {
                               if (++calls == 1)
                                   throw std::runtime_error("option store down");
                               return {std::make_shared<TqdCoOption>("5", 11, "IMPLANT", "1")};
                           });
    EXPECT_THROW(n.getNumber(11), std::runtime_error);
    EXPECT_EQ(n.getNumber(11), 301);
}

} // namespace
} // namespace KTV
