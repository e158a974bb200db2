// The set-up's start values of anatomical crowns: the hex rotation from the estimation service
// (a loopback server plays it) and the angles, rotation and shape of a stored arch fitting.
#include "design/setup/ArchFitStartValues.h"
#include "design/setup/DfdConvert.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/crowninit/tests/CaseFilesFixture.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "design/setup/tests/TemplateArch.h"
#include "geometry/tests/LogCapture.h"
#include "orderserver/LoopbackServer.h"
#include "services/Session.h"
#include "services/Style.h"
#include "services/tests/CapturedStream.h"
#include "services/tests/ScopedSetting.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV
{
namespace
{

using orderserver::Answer;
using orderserver::LoopbackServer;

// Matches a whole log message, not a part of it, so the expected text must be complete.
bool hasLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// One anatomical crown on an implant of the case files, set up from the design file without a box.
class StartValues : public test::CaseFilesTest
{
protected:
    // Leaves the tree empty: each test calls prepare() with its own tooth before run(). The
    // templates are written here so that they exist before prepare() creates the crown's model.
    void SetUp() override
    {
        CaseFilesTest::SetUp();
        Session::instance()->style()->parseLine("*Constants*Titanium.MinimumWallThickness: 0.4");
        data = std::make_unique<fixtures::DataRoot>("set-up-start-values");
        fixtures::writeArchTemplates(data->acm());
    }
    // The arch lives inside the templates member and not on the heap, so it has to leave the tree
    // before the tree is destroyed.
    void TearDown() override
    {
        // The tree is null if a test ended before prepare() built one.
        if (tree)
            tree->root->removeChild(&templates.arch);
        tree.reset();
        data.reset();
        CaseFilesTest::TearDown();
    }

    // May be called again for another tooth: the arch is first detached from the old tree, which
    // the assignment below then destroys.
    void prepare(int tooth)
    {
        if (tree)
            tree->root->removeChild(&templates.arch);
        // The implant and the case records are stored before the tree and the set-up that work on
        // them.
        implant(tooth);
        storeCaseRecords();
        tree = std::make_unique<test::ToothTree>(test::kCase, tooth);
        tree->unit->addChild(new MarginComp("Margin", tree->id, tooth));
        tree->root->addChild(&templates.arch);
        tree->crown->setModel(createLSMCrown(tooth, "PCA"));
        // The start values under test are those of anatomical crowns, so another kind of crown
        // would make the comparisons pointless.
        ASSERT_TRUE(tree->crown->isAnatomical());
    }

    // Runs the set-up (no phases); returns the crown's transform afterwards.
    TransformParameters run(bool useArch)
    {
        // The fifth argument switches the optimisation phases off, so the transform read
        // afterwards still holds the start values. The eighth asks for the stored arch fitting,
        // and the final 0 sets no time limit.
        DfdConvert setup(test::kCase, &templates.arch, flags, true, false, false, false, useArch, false, 0);
        setup.addToothUnit(tree->unit);
        // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(setup.convert(false, false, "DFD2"));
        // Returned by value, so a baseline taken from one run is not changed by the next run on
        // the same crown.
        return *tree->crown->getTransformParameters();
    }

    std::unique_ptr<fixtures::DataRoot> data;
    TemplateArch templates;
    std::unique_ptr<test::ToothTree> tree;
    // Indexed by tooth number, which is why there are 33 entries for teeth 1 to 32.
    int flags[33] = {};
};

// Each row runs the same crown again with another setting or answer and compares its rotation with
// a baseline run. Only the plain 37.5 with the setting on replaces the initialiser's rotation.
TEST_F(StartValues, RotationFromTheEstimationService)
{
    struct Case
    {
        const char* useRotation;
        Answer answer;
        // With the setting off the server must receive no request at all, even though a usable
        // answer is waiting.
        bool asked;
        const char* infoLine; // empty: none
        bool warns;
        double hex; // 0: the initialiser's rotation
    };
    // The answer -9999.99 is dropped silently, with neither the info line nor a warning, whereas
    // the HTTP error and "nan" both warn. All three end at the initialiser's rotation.
    const Case cases[] = {
        {"no", Answer::http("200 OK", {}, "37.5"), false, "", false, 0},
        {"yes", Answer::http("200 OK", {}, "37.5"), true, "ML rotation estimation: 37.5", false, 37.5},
        {"yes", Answer::http("200 OK", {}, "-9999.99"), true, "", false, 0},
        {"yes", Answer::http("500 Internal Server Error", {}, "down"), true, "", true, 0},
        {"yes", Answer::http("200 OK", {}, "nan"), true, "", true, 0},
    };
    prepare(8);
    // Taken before the settings point at the loopback server; rows with a hex of 0 are compared
    // with it.
    const TransformParameters initial = run(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.useRotation) + " " + c.answer.pieces.front());
        // Created before the settings because the URL below needs its address, and destroyed after
        // them.
        LoopbackServer server({c.answer});
        test::ScopedSetting use("ML", "UseRotation", c.useRotation);
        test::ScopedSetting url("ML", "ParamsAPIURL", server.url("/paramest/"));
        test::LogCapture log("morvane.zpr.constraints.dfdconvert");
        test::CapturedStream out(1);
        const TransformParameters after = run(false);
        out.finish();
        // Exactly one request, so a failed answer is not asked for again.
        EXPECT_EQ(server.requests().size(), c.asked ? 1u : 0u);
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (*c.infoLine)
        {
            EXPECT_TRUE(hasLine(info, c.infoLine));
            EXPECT_TRUE(hasLine(info, "----------------------------------"));
        }
        else
        {
            // The separator line belongs to an accepted rotation and must be missing whenever none
            // was taken.
            EXPECT_FALSE(hasLine(info, "----------------------------------"));
        }
        // Checks both directions: rows that should not warn fail if the warning appears.
        EXPECT_EQ(hasLine(log.messagesAt("WARN"),
                          "Failed to estimate rotation by ML. Proceeding using old method..."),
                  c.warns);
        // Since 0 marks the initialiser's rotation, a row cannot expect a service rotation of
        // exactly 0.
        EXPECT_DOUBLE_EQ(after.getHexRotation(), c.hex != 0 ? c.hex : initial.getHexRotation());
    }
}

TEST_F(StartValues, MissingArchFitIsWarnedAndTheArchDropped)
{
    // The case files keep no "ArchFit5" records: the arch is not used, and the crown keeps the
    // initialiser's values.
    test::ScopedSetting use("ML", "UseRotation", "no");
    // Tooth 19 is posterior, where a fit that was used would also lower the FL angle by 5 degrees.
    prepare(19);
    const TransformParameters initial = run(false);
    test::LogCapture log("morvane.zpr.constraints.dfdconvert");
    test::CapturedStream out(1);
    const TransformParameters after = run(true);
    const std::string printed = out.finish();
    // This line reports the option as requested; the warning checked next shows that it was then
    // dropped.
    EXPECT_TRUE(hasLine(log.messagesAt("INFO"), "  options.useArch == true"));
    EXPECT_TRUE(hasLine(log.messagesAt("WARN"),
                        "Cannot find valid arch fitting results. Will not use arch for initialization."));
    // takeArchFitStartValues prints this heading, so its absence shows that no fit was taken over.
    EXPECT_EQ(printed.find("angles found by arch fitting"), std::string::npos);
    EXPECT_DOUBLE_EQ(after.getAngleFl(), initial.getAngleFl());
    EXPECT_DOUBLE_EQ(after.getHexRotation(), initial.getHexRotation());
}

TransformParameters storedFit(double angleFl, double angleMd, double hex)
{
    TransformParameters fit;
    fit.setOperation("ArchFit5");
    fit.setAngleFl(angleFl);
    fit.setAngleMd(angleMd);
    fit.setHexRotation(hex);
    return fit;
}

// Calls takeArchFitStartValues directly on a hand-made snapshot, so it needs no case files, tree
// or set-up.
TEST(ArchFitStartValues, AnglesAndRotationByTooth)
{
    struct Case
    {
        int tooth;
        double storedFl, storedHex;
        bool singleUnit, fromService;
        double fl, hex;
    };
    // Tooth 21 stored with FL 80 and hex 90 gives 80 - 5 = 75 and 90 + 5 = 95. In the other arch
    // the sides swap: 5 adds and 12 subtracts. A single unit's or the service's rotation is taken
    // without the 5 degree shift, but the FL angle is still lowered.
    const Case cases[] = {
        {19, 92, 90, false, false, 87, 90}, // posterior: 5 degrees less FL
        {8, 92, 90, false, false, 92, 90},  // anterior
        {21, 80, 90, false, false, 75, 95}, // first bicuspids of the left side add 5 to the hex rotation
        {28, 80, 90, false, false, 75, 85}, // of the right side subtract 5
        {5, 80, 90, false, false, 75, 95},  {12, 80, 90, false, false, 75, 85},
        {21, 80, 90, true, false, 75, 33}, // a single unit takes its own rotation
        {21, 80, 90, false, true, 75, 41}, // the service's rotation stays
    };
    CrownParameters fitCrown;
    // The first three coefficients are printed as scales and the next three as positions; the
    // seventh is copied but not printed.
    fitCrown.setAcmCoef({1.1, 1.2, 1.3, 0.4, 0.5, 0.6, 0.07});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tooth);
        ToothPartSnapshot snapshot;
        // The snapshot starts with values that differ from the expected ones, so a field left
        // untouched shows up. Only the rotation of 41 may survive, and only when it came from the
        // service.
        snapshot.crownTransform.setCenterFl(1.5);
        snapshot.crownTransform.setCenterMd(-0.5);
        snapshot.crownTransform.setHexRotation(41);
        snapshot.crownParameters.setSharpness(0.8);
        SetupOptions options;
        options.singleUnit = c.singleUnit;
        // Set for every row, so rows that are not single units also prove that 33 is ignored
        // there.
        options.singleUnitRotation = 33;
        options.rotationFromML = c.fromService;
        test::CapturedStream out(1);
        takeArchFitStartValues(c.tooth, storedFit(c.storedFl, -3.5, c.storedHex), fitCrown, snapshot,
                               options);
        const std::string printed = out.finish();
        EXPECT_DOUBLE_EQ(snapshot.crownTransform.getAngleFl(), c.fl);
        EXPECT_DOUBLE_EQ(snapshot.crownTransform.getAngleMd(), -3.5);
        EXPECT_DOUBLE_EQ(snapshot.crownTransform.getCenterFl(), 0.0);
        EXPECT_DOUBLE_EQ(snapshot.crownTransform.getCenterMd(), 0.0);
        EXPECT_DOUBLE_EQ(snapshot.crownTransform.getHexRotation(), c.hex);
        EXPECT_EQ(snapshot.crownParameters.getAcmCoef(), fitCrown.getAcmCoef());
        EXPECT_EQ(snapshot.crownParameters.getSharpness(), 0.0);
        EXPECT_EQ(options.archUsedSingleUnitRotation, c.singleUnit);
        // The fit's MD angle is passed on in the options only for a single unit; otherwise the
        // field stays 0.
        EXPECT_DOUBLE_EQ(options.archAngleMD, c.singleUnit ? -3.5 : 0.0);
        // The printed angles are the stored ones.
        std::ostringstream angles;
        // For tooth 19 the text shows 92 although the snapshot now holds 87, because the
        // correction is not part of the printout.
        angles << "------------- angles found by arch fitting ---------------\n"
               << c.storedFl << ", -3.5, " << c.storedHex << "\n"
               << "------------- scales found by arch fitting ---------------\n1.1, 1.2, 1.3\n"
               << "------------- positions found by arch fitting ---------------\n0.4, 0.5, 0.6\n";
        EXPECT_EQ(printed, angles.str());
    }
}

} // namespace
} // namespace KTV
