// The combined arch's closing rule on a real combined arch (generated crown templates and dual
// shape model): it announces a changed upper-arch record or placement once per change.
#include "design/constraints/ArchDetermineNotify.h"

#include "design/arch/Arch.h"
#include "design/constraints/CSolver.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Fixture that pairs one combined arch with a solver holding the rule and a bus recording every
// NotifyEventCommand it handles.
class ArchRule : public ::testing::Test
{
protected:
    // The members are built before this body runs, so m_data already exists when the arch is
    // created. On the way down the solver goes before the arch, to which it was given a raw
    // pointer.
    ArchRule() : m_bus("Bus")
    {
        arch = std::make_unique<brandel::CombinedArchComponent>(nullptr, brandel::CaseId(4711), 0);
        m_bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder",
            [this](const std::string& event, const boost::any& payload)
            {
                EXPECT_TRUE(payload.empty());
                events.push_back(event);
            });
        solver.add(arch.get(), nullptr, std::make_unique<KTV::ArchDetermineNotify>());
    }
    // This body runs before the members are destroyed, so no current manager is set any more when
    // m_bus goes away.
    ~ArchRule() override { brandel::CommandManager::setCurrent(nullptr); }

    // The number of "DetermineNotifyUpdate" events one pass sends.
    int pass()
    {
        events.clear();
        solver.solve(false);
        // Other events may be recorded as well; counting by name keeps them out of the result.
        int count = 0;
        for (const std::string& event : events)
            count += event == "DetermineNotifyUpdate";
        return count;
    }

    KTV::fixtures::ArchDataRoot m_data{"archrule"};
    std::unique_ptr<brandel::CombinedArchComponent> arch;
    KTV::CSolver solver{true};
    std::vector<std::string> events;

private:
    brandel::CommandManager m_bus;
};

TEST_F(ArchRule, AnnouncesEachChangeOfTheUpperArchOnce)
{
    // With no reference to compare with, the arch counts as changed. That pass also takes the
    // reference, so the next one stays silent.
    EXPECT_EQ(pass(), 1) << "no reference was taken yet";
    EXPECT_EQ(pass(), 0);

    arch->getUpperArch()->getArchModel()->getParameters().setCoefficients({0.5, 0, 0, 0, 0});
    EXPECT_EQ(pass(), 1) << "a changed arch record";
    EXPECT_EQ(pass(), 0);

    KTV::XForm moved;
    // A shift of 1e-9 would vanish under any usual tolerance, yet it must be announced.
    moved(1, 3) = 1e-9;
    arch->setArchTransforms(moved, KTV::XForm());
    EXPECT_EQ(pass(), 1) << "the placement is compared exactly";
    EXPECT_EQ(pass(), 0);

    arch->getLowerArch()->getArchModel()->getParameters().setCoefficients({0.5, 0, 0, 0, 0});
    EXPECT_EQ(pass(), 0) << "only the upper arch is compared";
}

TEST_F(ArchRule, FirstPassAfterTheReferenceWasTakenSendsNothingUnlessTheArchDiffers)
{
    // The reference equals the current record and placement, so even the very first pass finds no
    // difference.
    arch->replaceReference(arch->getUpperArch()->getArchModel()->getParameters(),
                           arch->getUpperArchTransform());
    EXPECT_EQ(pass(), 0);
    arch->rotateX(10.0);
    EXPECT_EQ(pass(), 1);
}

} // namespace
