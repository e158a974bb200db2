/*
 * Checks how failures of an abutment's shape models are turned into messages, using real models
 * built from edited parameters. A row's edit is applied to the fixture's parameters, the core,
 * occlusion and profile models are set up from the result, and checkShapeModels calls back for
 * each failed model and returns whether there was one. The tolerance for copying the cingulum
 * value is tested apart from the models.
 */
#include "design/constraints/abutment/AbutmentModelValidator.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Real core, occlusion and profile of the model fixture, two cusps, upright.
struct Models
{
    // The edit works on a copy, which then goes to both the fixture and the profile so that the
    // models agree. The profile keeps a pointer to the fixture's occlusion model, so a Models
    // object must stay where it was built.
    explicit Models(const std::function<void(KTV::AbutmentParameters&)>& edit) : fixture(1), profile(true)
    {
        KTV::AbutmentParameters a = fixture.core.abutmentParameters;
        edit(a);
        fixture.setParameters(a);
        profile.abutmentParameters = a;
        profile.occlusionModel = &fixture.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
    }
    // The first entry is null, and the row with all models built shows that a null entry is not
    // counted as a failure.
    KTV::detail::AbutmentShapeModels set() { return {nullptr, &fixture.core, &fixture.occlusion, &profile}; }
    KTV::test::OcclusionFixture fixture;
    KTV::OcclusalProfile profile;
};

struct FailureRow
{
    const char* name;
    std::function<void(KTV::AbutmentParameters&)> edit;
    std::vector<std::string> reported;
};

TEST(AbutmentModelValidator, EachFailedModelIsReportedWithItsOwnTexts)
{
    const std::vector<FailureRow> rows = {
        {"all models built", [](KTV::AbutmentParameters&) {}, {}},
        {"core top eaten by the draft",
         [](KTV::AbutmentParameters& a) { a.setPoiDraft(60.0); },
         {"core top surface does not exists / adjust POI or reduce cusp heights"}},
        {"facial cusp beyond the contour",
         [](KTV::AbutmentParameters& a) { a.setCuspLocFacial(20.0); },
         {"cannot create facial cusp"}},
        {"facial bevel inside the cusp circle",
         [](KTV::AbutmentParameters& a) { a.setCuspRadius(3.0); },
         {"cannot create facial cusp / -increase facial cusp height, -move in facial cusp location, -adjust "
          "POI"}},
    };
    for (const FailureRow& row : rows)
    {
        Models models(row.edit);
        std::vector<std::string> reported;
        const bool failed = KTV::detail::checkShapeModels(
            models.set(),
            [&](const KTV::ModelBase& model)
            {
                const std::string action = model.getActionText();
                reported.push_back(model.getViolationText() + (action.empty() ? "" : " / " + action));
            });
        EXPECT_EQ(failed, !row.reported.empty()) << row.name;
        ASSERT_EQ(reported.size(), row.reported.size()) << row.name;
        // A row gives the start of the expected text and the comparison stops there, so longer
        // texts need not be spelled out.
        for (std::size_t i = 0; i < reported.size(); ++i)
            EXPECT_EQ(reported[i].substr(0, row.reported[i].size()), row.reported[i]) << row.name;
    }
}

// The tolerance works in both directions and includes its end: a difference of exactly 1e-6 is
// left alone, 1.5e-6 is copied.
TEST(AbutmentModelValidator, CingulumIsCopiedOnlyBeyondItsTolerance)
{
    struct Case
    {
        double profile;
        double record;
        bool copied;
    };
    for (const Case c : {Case{8.85, 8.85, false}, Case{1e-6, 0.0, false}, Case{0.0, 1e-6, false},
                         Case{1.5e-6, 0.0, true}, Case{8.0, 8.85, true}})
        EXPECT_EQ(KTV::detail::cingulumDiffers(c.profile, c.record), c.copied)
            << c.profile << " " << c.record;
}

TEST(AbutmentModelValidator, NameAndDuplicates)
{
    KTV::AbutmentModelValidator rule;
    EXPECT_EQ(rule.name, "AbutmentModelValidator");
    EXPECT_TRUE(rule.allowDuplicate());
}

} // namespace
