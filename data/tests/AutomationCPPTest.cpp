#include "data/records/AutomationCPP.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
namespace
{

AutomationCPP item(int id, const std::string& name, const std::string& value)
{
    AutomationCPP a;
    a.setId(id);
    a.setName(name);
    a.setValue(value);
    return a;
}

TEST(AutomationCPP, NewRecordHasDefaultsAndIsModified)
{
    AutomationCPP a;
    EXPECT_EQ(a.getId(), -1);
    EXPECT_EQ(a.getSecondId(), -1);
    EXPECT_EQ(a.getName(), "");
    EXPECT_EQ(a.getType(), "");
    EXPECT_EQ(a.getValue(), "");
    EXPECT_EQ(a.getTeethNumbers(), "");
    EXPECT_TRUE(a.isModified());
}

TEST(AutomationCPP, SettersMarkOnlyChanges)
{
    AutomationCPP a = item(3, "eps shape", "round");
    a.setModified(false);
    a.setValue("round");
    a.setType("");
    EXPECT_FALSE(a.isModified());
    a.setTeethNumbers("8 9");
    EXPECT_TRUE(a.isModified());
}

TEST(AutomationCPP, CopiesKeepTheModifiedFlagOfTheirSource)
{
    AutomationCPP clean = item(7, "Ideal shoulder width", "0.8");
    clean.setModified(false);
    AutomationCPP copy(clean);
    EXPECT_FALSE(copy.isModified());
    EXPECT_EQ(copy.getValue(), "0.8");
    AutomationCPP moved(std::move(copy));
    EXPECT_FALSE(moved.isModified());
    EXPECT_EQ(moved.getName(), "Ideal shoulder width");
}

TEST(AutomationCPP, FindByNameIgnoresCaseAndTakesTheFirstMatch)
{
    const AutomationCPPList list{item(1, "Min occlusal clearance posteriors", "1.0"),
                                 item(2, "Ideal incisal clearance", "1.5"),
                                 item(3, "IDEAL INCISAL CLEARANCE", "9")};
    const AutomationCPP found = AutomationCPP::findByName(list, "ideal incisal clearance");
    EXPECT_EQ(found.getId(), 2);
    EXPECT_EQ(found.getValue(), "1.5");

    const AutomationCPP missing = AutomationCPP::findByName(list, "ideal incisal");
    EXPECT_EQ(missing.getId(), -1);
    EXPECT_EQ(missing.getValue(), "");
}

TEST(AutomationCPP, ValueComparisonsIgnoreCase)
{
    EXPECT_EQ(item(1, "core", "Yes").getValueLowerCase(), "yes");
    EXPECT_TRUE(item(1, "core", "TRUE").valueEquals("true"));
    EXPECT_FALSE(item(1, "core", "TRUE").valueEquals("true "));
}

TEST(AutomationCPP, DumpWritesOneFieldPerLineAndFramesAList)
{
    AutomationCPP a = item(5, "eps shape", "flat");
    a.setType("text");
    a.setTeethNumbers("3,4");
    std::ostringstream one;
    one << a;
    EXPECT_EQ(one.str(), "5\neps shape\ntext\n-1\nflat\n3,4\n");

    std::ostringstream empty;
    empty << AutomationCPPList();
    EXPECT_EQ(empty.str(), "\n\n");

    std::ostringstream two;
    two << AutomationCPPList{a, a};
    EXPECT_EQ(two.str(), "\n" + one.str() + one.str() + "\n");
}

} // namespace
} // namespace KTV
