/*
 * Checks how an abutment component handles parameter commands: a key and a number go through
 * setParameter, which changes the abutment's own parameter record, the tooth unit's transform
 * record or a flag, and then passes the parameter record to the models. The tests follow a value
 * along this path, from the key to the field, its change flags and the copies in the core,
 * occlusion, base surface and solid. They also cover clamped, non-finite and unknown input, the
 * cemented crown beside the abutment, and the comparison with the records remembered at loading.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentParameters;
using KTV::TransformParameters;

using Abutment = KTV::test::TestAbutment;

// The case root, one restoration and a tooth unit holding the abutment; the root owns the tree.
struct Tree
{
    // The healing flag chooses a unit with a healing abutment. The helper also writes the new unit
    // to the pointer passed as its last argument.
    explicit Tree(int tooth = 14, bool healing = false)
        : abutment(KTV::test::addAbutmentUnit(root, tooth, healing, &unit))
    {
    }
    // Goes through the same setParameter call for every key, so the tests exercise the key lookup
    // and not the setters alone.
    void send(const std::string& key, double value)
    {
        KTV::UpdateExpressionCmd command({}, key, value);
        abutment->setParameter(command);
    }
    // Returns the unit's own record by reference, so a test sees later edits and can prepare
    // values in place.
    TransformParameters& transform() { return unit->getAbutmentTransformParameters(); }

    // The declaration order of these members matters. Members are initialised from top to bottom:
    // root must exist before the helper adds to it, and unit must have received its nullptr before
    // the helper stores the address, or that initialiser would wipe it out again.
    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* unit = nullptr;
    Abutment* abutment;
};

using Getter = double (AbutmentParameters::*)() const;

// Each key must reach its own field and raise only the flags of the parts it affects. Emergence
// keys mark the base, healing heights the core, and the others the occlusal part, in many cases
// together with the core.
TEST(AbutmentParameterKeys, EachFieldKeyWritesItsFieldThroughTheSetter)
{
    // The getter is a pointer to member, so the same row can read the component's record and the
    // copy in each model.
    struct Row
    {
        const char* key;
        Getter get;
        bool base, core, occlusal;
    };
    using P = AbutmentParameters;
    const std::vector<Row> rows{
        {"poi_draft", &P::getPoiDraft, false, true, true},
        {"cusp_angle", &P::getCuspAngle, false, true, true},
        {"shoulder_facial", &P::getShoulderFacial, false, true, true},
        {"shoulder_lingual", &P::getShoulderLingual, false, true, true},
        {"shoulder_left", &P::getShoulderLeft, false, true, true},
        {"shoulder_right", &P::getShoulderRight, false, true, true},
        {"cusp_loc_facial", &P::getCuspLocFacial, false, false, true},
        {"cusp_loc_lingual", &P::getCuspLocLingual, false, false, true},
        {"bevel_facial", &P::getBevelFacial, false, true, true},
        {"bevel_lingual", &P::getBevelLingual, false, true, true},
        {"cusp_height_facial", &P::getCuspHeightFacial, false, true, true},
        {"cusp_height_lingual", &P::getCuspHeightLingual, false, true, true},
        {"fossa_height", &P::getFossaHeight, false, false, true},
        {"cusp_round_height", &P::getCuspRoundHeight, false, true, true},
        {"cusp_round_width", &P::getCuspRoundWidth, false, true, true},
        {"cusp_radius", &P::getCuspRadius, false, false, true},
        {"cingulum_radius", &P::getCingulumRadius, false, false, true},
        {"emerg_angle_face", &P::getEmergAngleFace, true, false, false},
        {"emerg_angle_ling", &P::getEmergAngleLing, true, false, false},
        {"emerg_angle_left", &P::getEmergAngleLeft, true, false, false},
        {"emerg_angle_right", &P::getEmergAngleRight, true, false, false},
        {"margin.emergence_height_facial", &P::getEmergHeightFace, true, false, false},
        {"margin.emergence_height_lingual", &P::getEmergHeightLing, true, false, false},
        {"margin.emergence_height_left", &P::getEmergHeightLeft, true, false, false},
        {"margin.emergence_height_right", &P::getEmergHeightRight, true, false, false},
        {"healing_coreHeight_facial", &P::getHealingHeightFacial, false, true, false},
        {"healing_coreHeight_lingual", &P::getHealingHeightLingual, false, true, false},
        {"healing_coreHeight_left", &P::getHealingHeightLeft, false, true, false},
        {"healing_coreHeight_right", &P::getHealingHeightRight, false, true, false},
        {"healing_coreHeight_center", &P::getHealingHeightBore, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        Tree tree;
        AbutmentParameters& p = tree.abutment->m_params;
        // The flags are cleared first, so that what is seen afterwards comes from this one key.
        p.setBaseChanged(false);
        p.setCoreChanged(false);
        p.setOcclusalChanged(false);
        // 3.25 is exact in binary and lies within the range of 0 to 4 that the centre healing
        // height is clamped to, so every row can expect it unchanged.
        tree.send(row.key, 3.25);
        EXPECT_DOUBLE_EQ((p.*row.get)(), 3.25);
        EXPECT_EQ(p.isBaseChanged(), row.base);
        EXPECT_EQ(p.isCoreChanged(), row.core);
        EXPECT_EQ(p.isOcclusalChanged(), row.occlusal);
        EXPECT_TRUE(p.isModified());
        // The record reached the models.
        EXPECT_DOUBLE_EQ((tree.abutment->getCore()->abutmentParameters.*row.get)(), 3.25);
        EXPECT_DOUBLE_EQ((tree.abutment->getOcclusion()->abutmentParameters.*row.get)(), 3.25);
        EXPECT_DOUBLE_EQ((tree.abutment->getOcclusalProfile()->abutmentParameters.*row.get)(), 3.25);
        EXPECT_DOUBLE_EQ((tree.abutment->getBaseSurface()->abutmentParameters.*row.get)(), 3.25);
        EXPECT_DOUBLE_EQ((tree.abutment->getSolid()->abutmentParameters.*row.get)(), 3.25);
        // The same value again changes nothing.
        p.setBaseChanged(false);
        // With all three flags cleared, isModified may be true only if the setter reacts to an
        // equal value, which would cause needless rebuilding.
        p.setCoreChanged(false);
        p.setOcclusalChanged(false);
        tree.send(row.key, 3.25);
        EXPECT_FALSE(p.isModified());
    }
}

TEST(AbutmentParameterKeys, ShoulderEditsReachTheCementedCrownCappedAtSixTenths)
{
    Tree tree;
    // The crown has to hang below the same unit before the key is sent, because the abutment
    // reaches it through the unit.
    auto* crown = new KTV::CementedCrownComp("CementedCrown", brandel::CaseId(7), 14);
    tree.unit->addChild(crown);
    ASSERT_EQ(tree.unit->getCementedCrown(), crown);
    KTV::CrownOffsetParameters& offsets = crown->crownOffsetParameters();
    tree.send("shoulder_facial", 0.8);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getShoulderFacial(), 0.8);
    // The abutment keeps the full 0.8, while the crown's offset is limited to 0.6.
    EXPECT_DOUBLE_EQ(offsets.getShoulderFacial(), 0.6);
    EXPECT_TRUE(offsets.isModified());
    offsets.setModified(false);
    tree.send("shoulder_facial", 0.8);
    // The repeated value leads to the same capped 0.6, so the crown must not be marked as changed
    // again.
    EXPECT_FALSE(offsets.isModified());
    tree.send("shoulder_right", 0.4);
    // A value below the cap is passed on as it is.
    EXPECT_DOUBLE_EQ(offsets.getShoulderRight(), 0.4);
}

// Wrong case, a trailing space, a mere beginning of a key, an empty key and an additional
// character all have to miss, without changing the record.
TEST(AbutmentParameterKeys, KeysMatchWholeAndCaseSensitive)
{
    Tree tree;
    const AbutmentParameters before = tree.abutment->m_params;
    for (const char* key : {"Poi_draft", "poi_draft ", "cusp", "", "smooth_abutment_"})
    {
        SCOPED_TRACE(key);
        tree.send(key, 7.0);
        EXPECT_FALSE(tree.abutment->m_params != before);
    }
    // An unknown name still pushes the record into every model.
    tree.abutment->m_params.setCuspAngle(12.0);
    // The angle was written into the record directly, past setParameter, so the models do not have
    // it yet. The unknown key changes no field but still triggers the passing on.
    tree.send("no_such_key", 1.0);
    EXPECT_DOUBLE_EQ(tree.abutment->getCore()->abutmentParameters.getCuspAngle(), 12.0);
    EXPECT_DOUBLE_EQ(tree.abutment->getSolid()->abutmentParameters.getCuspAngle(), 12.0);
}

// Each row reads one field after one command. The centre healing height is limited to 0 to 4, so
// -1.0 gives 0.0 and 7.0 gives 4.0. The gingival bevel is cut towards zero: -2.9 gives -2, where
// rounding down would give -3.
TEST(AbutmentParameterKeys, ClampsTruncatesAndTogglesLikeTheKeyTableSays)
{
    struct Row
    {
        const char* key;
        double value;
        std::function<double(const AbutmentParameters&)> read;
        double expected;
    };
    const std::vector<Row> rows{
        {"healing_coreHeight_center", -1.0,
         [](const AbutmentParameters& p) { return p.getHealingHeightBore(); }, 0.0},
        {"healing_coreHeight_center", 7.0,
         [](const AbutmentParameters& p) { return p.getHealingHeightBore(); }, 4.0},
        {"healing_coreHeight_left", 2.5, [](const AbutmentParameters& p) { return p.getHealingHeightLeft(); },
         2.5},
        {"gingival_bevel", 2.9, [](const AbutmentParameters& p) { return double(p.getGingivalBevel()); },
         2.0},
        {"gingival_bevel", -2.9, [](const AbutmentParameters& p) { return double(p.getGingivalBevel()); },
         -2.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.value));
        Tree tree;
        tree.send(row.key, row.value);
        EXPECT_DOUBLE_EQ(row.read(tree.abutment->m_params), row.expected);
    }

    Tree tree;
    // The key flips the current state and ignores the number: 0.0 flips it once and 1.0 flips it
    // back.
    const bool smooth = tree.abutment->m_params.getSmoothAbutment();
    tree.send("smooth_abutment", 0.0);
    EXPECT_NE(tree.abutment->m_params.getSmoothAbutment(), smooth);
    tree.send("smooth_abutment", 1.0);
    EXPECT_EQ(tree.abutment->m_params.getSmoothAbutment(), smooth);

    // The value is a difference added to both cusp heights, the fossa height and both bevels at
    // once, not a new height. The fields were still at their defaults before, so those serve as
    // the base.
    tree.send("occlusal_heights", 0.5);
    const AbutmentParameters defaults;
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getCuspHeightFacial(), defaults.getCuspHeightFacial() + 0.5);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getCuspHeightLingual(), defaults.getCuspHeightLingual() + 0.5);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getFossaHeight(), defaults.getFossaHeight() + 0.5);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getBevelFacial(), defaults.getBevelFacial() + 0.5);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getBevelLingual(), defaults.getBevelLingual() + 0.5);

    EXPECT_FALSE(tree.abutment->overrideMachiningHeightLimit());
    tree.send("override_machining_height_limit", 1.0);
    EXPECT_TRUE(tree.abutment->overrideMachiningHeightLimit());
    tree.send("override_machining_height_limit", 0.0);
    EXPECT_FALSE(tree.abutment->overrideMachiningHeightLimit());
    // NaN is unequal to zero and therefore counts as on, unlike for the keys that need a usable
    // number.
    tree.send("override_machining_height_limit", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(tree.abutment->overrideMachiningHeightLimit());
}

// These keys convert, wrap or clamp their value. A NaN or an infinity has no defined conversion to
// int and no remainder by 360, so the command must leave both records alone and log one warning.
TEST(AbutmentParameterKeys, NonFiniteValuesAreIgnoredWhereTheyCannotBeApplied)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* key :
         {"hex_rotation", "gingival_bevel", "healing_coreHeight_facial", "healing_coreHeight_lingual",
          "healing_coreHeight_left", "healing_coreHeight_right", "healing_coreHeight_center"})
        for (double value : {inf, -inf, nan})
        {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(value));
            Tree tree;
            // With a curved interface a rotation would also write the emergence angle, so a partly
            // applied command would show in the parameter record.
            tree.abutment->m_curvedInterface = true;
            tree.transform().setHexRotation(25.0);
            const AbutmentParameters before = tree.abutment->m_params;
            // The capture starts after the tree is built, so the count covers only what the
            // command logs.
            KTV::test::LogCapture log("morvane.zpr.components.abutmentcomp");
            tree.send(key, value);
            EXPECT_FALSE(tree.abutment->m_params != before);
            EXPECT_DOUBLE_EQ(tree.transform().getHexRotation(), 25.0);
            EXPECT_EQ(log.messagesAt("WARN").size(), 1u);
        }
    // Beyond the int range the bevel is left alone too.
    Tree tree;
    // 3e9 is finite but beyond the largest 32-bit int, 2147483647, so a check for finite values
    // alone would not be enough.
    tree.send("gingival_bevel", 3e9);
    EXPECT_EQ(tree.abutment->m_params.getGingivalBevel(), 0);
    tree.send("gingival_bevel", -3e9);
    EXPECT_EQ(tree.abutment->m_params.getGingivalBevel(), 0);
}

// The angle is brought into the range up to 360 by remainder, with 360 added to a negative result:
// -400 leaves -40 and becomes 320. A curved interface also gets the mirrored orientation, 360 -
// 320 = 40.
TEST(AbutmentParameterKeys, HexRotationTurnsTheUnitAndMirrorsACurvedEmergence)
{
    struct Row
    {
        double value;
        double hex;
        double orientation;
    };
    // 720 ends at 360 rather than 0, which makes its mirrored orientation 0. For 1e9 the remainder
    // is 280 and the orientation 80.
    const std::vector<Row> rows{
        {30.0, 30.0, 330.0},   {-30.0, 330.0, 30.0},
        {400.0, 40.0, 320.0},  {720.0, 360.0, 0.0},
        {-400.0, 320.0, 40.0}, {1e9, std::fmod(1e9, 360.0), 360.0 - std::fmod(1e9, 360.0)}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        Tree straight;
        straight.send("hex_rotation", row.value);
        EXPECT_NEAR(straight.transform().getHexRotation(), row.hex, 1e-9);
        // A straight interface has no emergence to mirror, so its orientation stays at zero.
        EXPECT_DOUBLE_EQ(straight.abutment->m_params.getEmergOrientAngle(), 0.0);

        Tree curved;
        curved.abutment->m_curvedInterface = true;
        curved.send("hex_rotation", row.value);
        EXPECT_NEAR(curved.transform().getHexRotation(), row.hex, 1e-9);
        EXPECT_NEAR(curved.abutment->m_params.getEmergOrientAngle(), row.orientation, 1e-9);
        EXPECT_TRUE(curved.abutment->m_params.isBaseChanged());
    }
}

TEST(AbutmentParameterKeys, TransformKeysWriteTheUnitsAbutmentRecord)
{
    Tree tree;
    // Cleared so that the check further down proves that the keys marked the record.
    tree.transform().setModified(false);
    tree.send("center_fl", 0.4);
    tree.send("center_md", -0.3);
    tree.send("abutment.fl_angle", 85.0);
    tree.send("abutment.md_angle", 95.0);
    EXPECT_DOUBLE_EQ(tree.transform().getCenterFl(), 0.4);
    EXPECT_DOUBLE_EQ(tree.transform().getCenterMd(), -0.3);
    EXPECT_DOUBLE_EQ(tree.transform().getAngleFl(), 85.0);
    EXPECT_DOUBLE_EQ(tree.transform().getAngleMd(), 95.0);
    EXPECT_TRUE(tree.transform().isModified());
    // The component hands out the unit's record itself and not a copy; this compares addresses.
    EXPECT_TRUE(tree.abutment->getTransformParameters() == &tree.transform());

    TransformParameters other;
    other.setAngleFl(80.0);
    tree.abutment->setTransformParameters(other);
    EXPECT_DOUBLE_EQ(tree.transform().getAngleFl(), 80.0);
    // The whole record is replaced, so the centre sent earlier is gone and the default of the new
    // record applies.
    EXPECT_DOUBLE_EQ(tree.transform().getCenterFl(), 0.0);
}

TEST(AbutmentParameterKeys, MarginWidthDeltasOnlyWithTheirFlag)
{
    Tree tree;
    // A copy by value, which keeps the state before the commands as the base for the expected
    // sums.
    const AbutmentParameters before = tree.abutment->m_params;
    tree.send("margin.facial_width_delta", 0.1);
    tree.send("margin.lingual_width_delta", 0.1);
    EXPECT_FALSE(tree.abutment->m_params != before);

    // The flag opens the delta keys; without it the same commands were ignored.
    tree.abutment->m_marginWidthDeltaEnabled = true;
    tree.send("margin.facial_width_delta", 0.1);
    // A reference, so the checks after the later commands see the new values as well.
    const AbutmentParameters& p = tree.abutment->m_params;
    EXPECT_NEAR(p.getShoulderFacial(), before.getShoulderFacial() + 0.1, 1e-12);
    EXPECT_NEAR(p.getCuspLocFacial(), before.getCuspLocFacial() + 0.1, 1e-12);
    EXPECT_NEAR(p.getCuspLocLingual(), before.getCuspLocLingual() + 0.1, 1e-12);
    // A facial delta moves more than the shoulder: both cusp locations and the fossa location
    // shift by the same 0.1, which keeps their distances to each other.
    EXPECT_NEAR(p.getFossaLocation(), before.getFossaLocation() + 0.1, 1e-12);
    tree.send("margin.lingual_width_delta", -0.2);
    tree.send("margin.md_width_left_delta", 0.3);
    tree.send("margin.md_width_right_delta", 0.4);
    EXPECT_NEAR(p.getShoulderLingual(), before.getShoulderLingual() - 0.2, 1e-12);
    EXPECT_NEAR(p.getShoulderLeft(), before.getShoulderLeft() + 0.3, 1e-12);
    EXPECT_NEAR(p.getShoulderRight(), before.getShoulderRight() + 0.4, 1e-12);
}

TEST(AbutmentParameterKeys, PoiFollowsCoreAxisOutsideASingleAbutmentLeavesTheAnglesFree)
{
    Tree tree;
    // Zero asks for the free mode, which is stored as 1.
    tree.send("poi_follows_core_axis", 0.0);
    EXPECT_EQ(tree.abutment->m_poiMode, 1);
    EXPECT_FALSE(tree.abutment->isPoiFollowingCoreAxis());
    // Without a restoration above the unit there is no single abutment either.
    Abutment lone(3);
    KTV::UpdateExpressionCmd command({}, "poi_follows_core_axis", 1.0);
    // Here the value asks to follow the axis, but the abutment has no parent at all, so the mode
    // still ends at 1.
    lone.setParameter(command);
    EXPECT_EQ(lone.m_poiMode, 1);
}

TEST(AbutmentParameterKeys, LoadedCopiesTrackModificationAndDumpBothRecords)
{
    Tree tree;
    tree.abutment->rememberLoadedParameters();
    EXPECT_FALSE(tree.abutment->parametersModifiedSinceLoading());
    // This key changes the abutment's own record, while center_md below changes the unit's. Either
    // one alone must count as a modification.
    tree.send("cusp_radius", 0.8);
    EXPECT_TRUE(tree.abutment->parametersModifiedSinceLoading());
    // Remembering again makes the current values the new point of comparison.
    tree.abutment->rememberLoadedParameters();
    EXPECT_FALSE(tree.abutment->parametersModifiedSinceLoading());
    tree.send("center_md", 0.25);
    EXPECT_TRUE(tree.abutment->parametersModifiedSinceLoading());

    KTV::test::LogCapture log("morvane.zpr.components.abutmentcomp");
    tree.abutment->dumpModifiedParameters();
    const std::vector<std::string> warn = log.messagesAt("WARN");
    // An ASSERT, because the line below reads the first message.
    ASSERT_EQ(warn.size(), 1u);
    const std::string& block = warn[0];
    const std::vector<std::string> order{"=== AbutmentComp: parameters modified since loading ===\n",
                                         "_paramsLoaded: ",
                                         "\n_params: ",
                                         "\n--------------------\n",
                                         "_tparamsLoaded: ",
                                         "*getTransformParameters(): ",
                                         "\n====================\n"};
    std::size_t at = 0;
    for (const std::string& part : order)
    {
        SCOPED_TRACE(part);
        // Each search starts behind the previous match, so the pieces have to appear in this order
        // and not merely somewhere in the text.
        const std::size_t found = block.find(part, at);
        ASSERT_NE(found, std::string::npos);
        at = found + part.size();
    }
    // The last piece has to end the message; nothing may follow the closing rule.
    EXPECT_EQ(at, block.size());
}

TEST(AbutmentParameterKeys, WholeRecordReachesEveryModelIncludingTheHealingSolid)
{
    // The healing variant is needed here, since the test reads the healing model, which must get
    // the record like the other models.
    Tree tree(8, true);
    AbutmentParameters record;
    record.setCuspAngle(17.0);
    record.setHealingHeightBore(3.5);
    // Replaces the whole record in one call, without a key, and must pass it on as a command does.
    tree.abutment->setAbutmentParameters(record);
    EXPECT_DOUBLE_EQ(tree.abutment->m_params.getCuspAngle(), 17.0);
    EXPECT_DOUBLE_EQ(tree.abutment->getHealingModel()->abutmentParameters.getHealingHeightBore(), 3.5);
    EXPECT_DOUBLE_EQ(tree.abutment->getBaseSurface()->abutmentParameters.getCuspAngle(), 17.0);
}

TEST(AbutmentParameterKeys, ShoulderDefaultsFollowTheMarginWidthOption)
{
    Tree tree;
    tree.abutment->m_params.setShoulderFacial(1.1);
    // The key is sent in exactly this spelling, because keys match whole. The 1.1 set before
    // proves that the shoulder really is overwritten.
    tree.send("default_paramaters", 0.0);
    // Without a preference query the default option (not 2 or 3) applies.
    KTV::Preference preference;
    tree.abutment->getPreference(preference);
    const int option = preference.getMarginWidthOption();
    // Options 2 and 3 stand for the narrow width of 0.2, the others for 0.5. The option is read
    // from the component, so the test follows whatever preference it reports.
    const double width = option == 2 || option == 3 ? 0.2 : 0.5;
    const AbutmentParameters& p = tree.abutment->m_params;
    EXPECT_DOUBLE_EQ(p.getShoulderFacial(), width);
    EXPECT_DOUBLE_EQ(p.getShoulderLingual(), width);
    EXPECT_DOUBLE_EQ(p.getShoulderLeft(), width);
    EXPECT_DOUBLE_EQ(p.getShoulderRight(), width);
    EXPECT_DOUBLE_EQ(p.getCuspAngle(), AbutmentParameters().getCuspAngle());
}

} // namespace
