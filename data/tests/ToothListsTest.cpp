/*
 * Checks the two functions that collect tooth numbers from an option list, one for implants and
 * one for gaps. A stub option answers the implant and neighbour questions from its code and value,
 * and a table of lists is run through both functions. Results come out ascending and without
 * repeats, and they replace whatever the vector held before.
 */
#include "data/material/ToothLists.h"
#include "data/options/CoOption.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KTV;

namespace
{

// An option source whose implant and neighbour questions answer by code and value.
class TestOption : public CoOption
{
public:
    TestOption(int tooth, const std::string& code, const std::string& value, bool neighbourQuestions = true)
        : CoOption("100", tooth, code, value), m_neighbourQuestions(neighbourQuestions)
    {
    }
    bool isOnImplant() const override { return isCode("IMPLANT"); }
    bool isNeighbor2() const override { return m_neighbourQuestions && isCode("H_NEIGHBOR") && isValue(2); }
    bool isNeighbor3() const override { return m_neighbourQuestions && isCode("H_NEIGHBOR") && isValue(3); }

private:
    // When false, both neighbour questions answer no whatever the value, so only an implant can
    // put the tooth in the gap list.
    bool m_neighbourQuestions;
};

CoOptionPtr option(int tooth, const std::string& code, const std::string& value,
                   bool neighbourQuestions = true)
{
    return std::make_shared<TestOption>(tooth, code, value, neighbourQuestions);
}

TEST(ToothLists, TeethComeAscendingAndOnce)
{
    const struct
    {
        const char* name;
        CoOptionList options;
        std::vector<int> implants;
        // Implant teeth plus neighbours of value 2 or 3. In the third case tooth 13 has value 1
        // and drops out, leaving 11, 12 and 14.
        std::vector<int> gaps;
    } cases[] = {
        {"two implant options of one tooth",
         {option(9, "IMPLANT", "4"), option(9, "IMPLANT", "5")},
         {9},
         {9}},
        {"no implant or neighbour options", {option(3, "SHADE", "A2"), option(4, "H_NEIGHBOR", "1")}, {}, {}},
        {"neighbours join the gap list",
         {option(14, "H_NEIGHBOR", "3"), option(12, "IMPLANT", "1"), option(11, "H_NEIGHBOR", "2"),
          option(13, "H_NEIGHBOR", "1")},
         {12},
         {11, 12, 14}},
        {"a source without neighbour answers",
         {option(5, "H_NEIGHBOR", "2", false), option(6, "IMPLANT", "1", false)},
         {6},
         {6}},
        {"empty", {}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The 99 must disappear in the first call, and the second call starts with the implant
        // result still in the vector.
        std::vector<int> teeth = {99};
        collectImplantTeeth(c.options, teeth);
        EXPECT_EQ(teeth, c.implants);
        collectGapTeeth(c.options, teeth);
        EXPECT_EQ(teeth, c.gaps);
    }
}

TEST(ToothLists, TheCallersListKeepsItsOrder)
{
    const CoOptionList options = {option(20, "IMPLANT", "1"), option(2, "IMPLANT", "1")};
    std::vector<int> teeth;
    collectImplantTeeth(options, teeth);
    EXPECT_EQ(teeth, (std::vector<int>{2, 20}));
    // Tooth 20 still comes first, so only the collected numbers were sorted.
    EXPECT_EQ(options.front()->getToothNum(), 20);
}

} // namespace
