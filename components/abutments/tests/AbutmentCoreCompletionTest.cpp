#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class CompletionAbutment : public KTV::test::TestAbutment
{
public:
    explicit CompletionAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_wallCheckFlag;
    using AbutmentComp::m_wallCheckValue;
};

using Points = std::vector<KTV::Point3>;

// Four core profiles over a flat occlusal surface at y = -6, keep-out radius 1.2 about the y axis,
// facial cusp step at z = -2 (K = 7), bands |z - N| and |z - S| up to 1.25 x 0.35:
//  0 enters the keep-out between radii 2 and 1 at y = -3.6 (h 3.6, span 6, U 7);
//  1 stays outside; 2 starts inside; 3 has no point on the core side.
// Shoulder reference points: side x <= 0 holds 0 (dz 0) and 1 (dz 2.5), side x > 0 holds 3 (dz 0.2)
// and 2 (dz 4).
const Points kShoulder = {{-1.0, 1.0, -2.0}, {-2.0, 1.0, 0.5}, {1.0, 1.0, 2.0}, {2.0, 1.0, -1.8}};
const std::vector<Points> kProfiles = {
    {kShoulder[0], {3.0, 0.0, 0.0}, {2.0, -2.0, 0.0}, {1.0, -4.0, 0.0}, {0.5, -5.5, 0.0}, {0.2, -7.0, 0.0}},
    {kShoulder[1], {3.0, 0.0, 0.0}, {3.0, -2.0, 0.0}, {3.0, -4.0, 0.0}, {3.0, -7.0, 0.0}},
    {kShoulder[2], {1.0, 0.0, 0.0}, {1.0, -2.0, 0.0}, {1.0, -7.0, 0.0}},
    {kShoulder[3], {3.0, -6.5, 0.0}, {3.0, -7.0, 0.0}},
};

class AbutmentCoreCompletion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        if (m_usedSite)
            KTV::test::leaveSiteSettings();
        KTV::Session::reset();
    }

    // The abutment's models hold the fixture without a margin, so their updates keep it.
    CompletionAbutment& abutment(int tooth, const Points& shoulder, const std::vector<Points>& profiles,
                                 int marginPoints, bool cachedWall = true)
    {
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
        m_root.addChild(restoration);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
        restoration->addChild(unit);
        m_part = new CompletionAbutment(tooth);
        unit->addChild(m_part);
        m_part->m_interface.cboreDia = 2.0;
        if (cachedWall)
        {
            m_part->m_wallCheckFlag = true;
            m_part->m_wallCheckValue = 0.2;
        }
        KTV::AbutmentCore& core = *m_part->getCore();
        core.shoulderPoints = shoulder;
        core.blendProfiles = profiles;
        core.resolution = marginPoints;
        KTV::OcclusalProfile& occlusal = *m_part->getOcclusalProfile();
        occlusal.flat = true;
        occlusal.abutmentParameters.setCuspHeightFacial(6.0);
        return *m_part;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    CompletionAbutment* m_part = nullptr;
    bool m_usedSite = false;
};

TEST_F(AbutmentCoreCompletion, MeasuresProfilesWeightsBandsAndBoosts)
{
    const double open0Penalty = 1.0 - 3.6 / 7.0;
    const double O = 1.25 * 0.35;
    // Anterior side weights of the profiles beyond the facial band: 1 at z = 0.5, 2 at z = 2.
    const double s1 = (0.5 - (-2.0 + O)) / (2.0 - (-2.0 + O));
    const double d1 = 1.0 - s1 / 2.0;
    struct Row
    {
        const char* name;
        int tooth;
        bool ringMismatch;
        std::vector<double> penalties;
        double completion;
        double bandCompletion;
    };
    const Row rows[] = {
        {"molar",
         3,
         false,
         {open0Penalty * 7.0, 0.0, 1.0 * (7.0 - 4.0 * 6.0 / O), 1.0 * (7.0 - 0.2 * 6.0 / O), 1.0, 1.0},
         1.6 / 6.0,
         0.6 / 3.0},
        // Measured from the profiles' first points: every penalty and filler x 10, boosts growing with dz.
        {"molar, ring mismatch",
         3,
         true,
         {10.0 * open0Penalty * 7.0, 0.0, 10.0 * (7.0 + 4.0 * 3.0 / O), 10.0 * (7.0 + 0.2 * 3.0 / O), 10.0,
          10.0},
         1.6 / 6.0,
         0.6 / 3.0},
        {"incisor",
         8,
         false,
         {open0Penalty * 6.0, 0.0, 0.5 * (6.0 - 4.0 * 5.0 / O), 1.0 * (6.0 - 0.2 * 5.0 / O), 1.0, 1.0},
         (0.6 + d1 * 1.0) / (1.0 + d1 + 0.5 + 1.0 + 1.0 + 1.0),
         0.6 / 2.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Points shoulder = kShoulder;
        if (row.ringMismatch)
            shoulder.pop_back();
        CompletionAbutment& part = abutment(row.tooth, shoulder, kProfiles, 6);
        std::vector<double> penalties = {42.0};
        double band = -1.0;
        const double completion = part.computeCoreCompletion(penalties, band);
        ASSERT_EQ(penalties.size(), row.penalties.size());
        for (std::size_t k = 0; k < penalties.size(); ++k)
            EXPECT_NEAR(penalties[k], row.penalties[k], 1e-9) << "profile " << k;
        EXPECT_NEAR(completion, row.completion, 1e-12);
        EXPECT_NEAR(band, row.bandCompletion, 1e-12);
    }
}

TEST_F(AbutmentCoreCompletion, AnteriorPenaltyWeightsFallTowardsTheSides)
{
    // Only profile 2 (z = 2, lingual end) is fully open without a boost: one profile per side.
    const Points shoulder = {kShoulder[1], kShoulder[2]};
    const std::vector<Points> profiles = {kProfiles[1], kProfiles[2]};
    CompletionAbutment& part = abutment(8, shoulder, profiles, 2);
    std::vector<double> penalties;
    double band = 0.75;
    part.computeCoreCompletion(penalties, band);
    ASSERT_EQ(penalties.size(), 2u);
    EXPECT_EQ(penalties[0], 0.0);
    EXPECT_NEAR(penalties[1], 0.5, 1e-12) << "lingual weight 0.5 at the lingual end, no boost";
    EXPECT_EQ(band, 0.75) << "no profile in the band leaves the caller's value";
}

TEST_F(AbutmentCoreCompletion, CoreWithoutReferencePointsIsFullyOpen)
{
    CompletionAbutment& part = abutment(3, {}, {}, 5);
    std::vector<double> penalties = {3.0};
    double band = 0.4;
    EXPECT_EQ(part.computeCoreCompletion(penalties, band), 0.0);
    EXPECT_EQ(penalties, std::vector<double>(5, 1.0));
    EXPECT_EQ(band, 0.4);
}

TEST_F(AbutmentCoreCompletion, WallThicknessIsTheMaterialsSettingReadOnce)
{
    // Without the site settings there is no "Titanium." key: the unprefixed 0.2 is not taken.
    CompletionAbutment& part = abutment(3, kShoulder, kProfiles, 6, false);
    KTV::DetermineMaterial::storeAnswer(part.getCaseItemId(), 3, KTV::DetermineMaterial::Zirconia, false);
    KTV::DetermineMaterial::storeAnswer(part.getCaseItemId(), 3, KTV::DetermineMaterial::NonZirconia, true);
    std::vector<double> penalties = {7.0};
    double band = 0.0;
    try
    {
        part.computeCoreCompletion(penalties, band);
        FAIL() << "no error";
    }
    catch (const KTV::ConfigItemNotFound& e)
    {
        EXPECT_EQ(std::string(e.what()), "Constants*Titanium.MinimumWallThickness");
    }
    EXPECT_EQ(penalties, std::vector<double>{7.0});
    EXPECT_FALSE(part.m_wallCheckFlag);

    // A thick wall (keep-out 1 + 2.5) reaches profile 1 too; a second call keeps the value.
    KTV::test::TempFolder folder("abutment-core-completion");
    KTV::test::useSiteSettings(folder, "\n*Constants*Titanium.MinimumWallThickness: 2.5\n");
    m_usedSite = true;
    part.computeCoreCompletion(penalties, band);
    EXPECT_TRUE(part.m_wallCheckFlag);
    EXPECT_EQ(part.m_wallCheckValue, 2.5);
    EXPECT_NEAR(penalties[1], 1.0 * (7.0 - 2.5 * 6.0 / (1.25 * 0.35)), 1e-9) << "entered at its first point";
    KTV::test::useSiteSettings(folder, "\n*Constants*Titanium.MinimumWallThickness: 0.1\n");
    part.computeCoreCompletion(penalties, band);
    EXPECT_EQ(part.m_wallCheckValue, 2.5);
}

} // namespace
