#include "data/records/Preference.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace
{
using test::Field;
using P = Preference;

// The preference has no comparison: rows are checked for default, marking and plain copy.
template <typename T> void checkPreferenceField(const Field<P, T>& f)
{
    SCOPED_TRACE(f.name);
    P record;
    EXPECT_EQ((record.*f.get)(), f.expectedDefault);
    record.setModified(false);
    (record.*f.set)((record.*f.get)());
    EXPECT_FALSE(record.isModified());
    const T changed = test::otherValue(f.expectedDefault);
    (record.*f.set)(changed);
    EXPECT_TRUE(record.isModified());

    P target;
    target.setModified(false);
    target.assign(record);
    EXPECT_EQ((target.*f.get)(), changed);
    EXPECT_FALSE(target.isModified()) << "assign copies without marking";
    const P copy(record);
    EXPECT_EQ((copy.*f.get)(), changed);
    EXPECT_TRUE(copy.isModified());
}

#define PREF(T, Name, def) KTV_FIELD(P, T, Name, def, false, Silent)

TEST(Preference, EveryFieldHasItsDefaultMarksOnChangeAndCopiesPlainly)
{
    const std::vector<Field<P, double>> doubles = {
        PREF(double, BlanchingCircumfPercent, 0.0),
        PREF(double, BlanchingDiameterPercent, 0.0),
        PREF(double, TissuePush, 0.0),
        PREF(double, AuxValue, 0.0),
        PREF(double, DistalDepth, 0.0),
        PREF(double, FacialDepth, 0.0),
        PREF(double, HeightFromImplantDistal, 0.0),
        PREF(double, HeightFromImplantFacial, 0.0),
        PREF(double, HeightFromImplantLingual, 0.0),
        PREF(double, HeightFromImplantMesial, 0.0),
        PREF(double, InterProximalDepth, 0.0),
        PREF(double, LingualDepth, 0.0),
        PREF(double, MesialDepth, 0.0),
        PREF(double, NoBlanchingCircumfPercent, 0.0),
        PREF(double, NoBlanchingDiameterPercent, 0.0),
        PREF(double, OrderValue, 0.0),
        PREF(double, DistalOffset, 0.0),
        PREF(double, FacialOffset, 0.0),
        PREF(double, LingualOffset, 0.0),
        PREF(double, MesialOffset, 0.0),
        PREF(double, ExtraOffset, 0.0),
        PREF(double, OcclusalOffset, 0.0),
        PREF(double, OcclusalClearance, 0.0),
        PREF(double, HealingHeightFacial, 0.0),
        PREF(double, HealingHeightLingual, 0.0),
        PREF(double, HealingHeightLeft, 0.0),
        PREF(double, HealingHeightRight, 0.0),
        PREF(double, HealingDiameter, 0.0),
        PREF(double, ConusTopDiameter, 0.0),
        PREF(double, ConusCoreHeight, 0.0),
        PREF(double, ConusTaperAngle, 0.0),
    };
    const std::vector<Field<P, bool>> flags = {
        PREF(bool, AdjParallel, false),   PREF(bool, AdjPrepParallel, false),
        PREF(bool, Blanching, false),     PREF(bool, BlendedCore, false),
        PREF(bool, GingivoPlasty, false), PREF(bool, HealingAbutments, false),
        PREF(bool, Overcontour, false),   PREF(bool, RetentionSurface, false),
        PREF(bool, ScrewHeadExp, false),  PREF(bool, TempCrownOutOfOcclusion, false),
        PREF(bool, NotesAccepted, true),  PREF(bool, DesignNotesApplied, false),
        PREF(bool, Grooved, false),       PREF(bool, Chamfer, false),
    };
    const std::vector<Field<P, int>> ints = {
        PREF(int, MarginHeightOption, 0),
        PREF(int, MarginWidthOption, 0),
        PREF(int, TempCrownSplintedGroup, 0),
        PREF(int, EmergenceShape, 0),
    };
    const std::vector<Field<P, std::string>> texts = {
        PREF(std::string, PrefKeyType, ""),
        PREF(std::string, PrefKey, ""),
        PREF(std::string, Type, ""),
        PREF(std::string, BlDim, ""),
        PREF(std::string, ContourPriority, ""),
        PREF(std::string, DesignConflict, ""),
        PREF(std::string, HpDesign, ""),
        PREF(std::string, HpMargin, ""),
        PREF(std::string, LowRetention1, ""),
        PREF(std::string, LowRetention2, ""),
        PREF(std::string, LowRetention3, ""),
        PREF(std::string, LowRetention4, ""),
        PREF(std::string, LowRetention5, ""),
        PREF(std::string, MdDim, ""),
        PREF(std::string, Note, ""),
        PREF(std::string, Shape, ""),
        PREF(std::string, ShoulderWidth, ""),
        PREF(std::string, Taper, ""),
        PREF(std::string, TempCrownShade, ""),
        PREF(std::string, TempCrownMaterial, ""),
        PREF(std::string, ConnectionReference, ""),
    };
    for (const auto& f : doubles)
        checkPreferenceField(f);
    for (const auto& f : flags)
        checkPreferenceField(f);
    for (const auto& f : ints)
        checkPreferenceField(f);
    for (const auto& f : texts)
        checkPreferenceField(f);

    P record;
    EXPECT_EQ(record.getOrderExtraValues(), (PreferenceOrderExtraValues{0, 0, 0, 0}));
    EXPECT_EQ(record.getOrderVector(), (PreferenceOrderVector{0, 0, 0}));
    EXPECT_TRUE(record.isModified());
}

TEST(Preference, OptionNameListsHoldTheFixedTexts)
{
    P record;
    EXPECT_EQ(record.getMarginHeightOptionNames(),
              (std::vector<std::string>{"use_subgingival_depth", "use_neighboring_teeth",
                                        "use_heights_above_interface", "as_close_to_interface_as_possible",
                                        "as_high_supragingival_as_needed"}));
    EXPECT_EQ(record.getMarginWidthOptionNames(),
              (std::vector<std::string>{"full_anatomical_dimensions", "contour_soft_tissue", "support_tissue",
                                        "no_tissue_displacement", "anatomical_support_tissue"}));
    EXPECT_EQ(record.getEmergenceShapeNames(), (std::vector<std::string>{"concave", "convex", "straight"}));
}

TEST(Preference, MarginWidthOptionTextsMapToIndices)
{
    const struct
    {
        const char* text;
        int index;
    } cases[] = {{"full_anatomical_dimensions", 0}, {"support_tissue", 2}, {"anatomical_support_tissue", 4},
                 {"anatomical_width", 0},           {"blanching", 1},      {"no_blanching", 2},
                 {"follow_soft_tissue", 3},         {"Blanching", 5},      {"", 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        P record;
        record.setMarginWidthOption(3);
        record.setMarginWidthOptionText(c.text);
        EXPECT_EQ(record.getMarginWidthOption(), c.index);
    }
}

TEST(Preference, OptionTextsReadBackAndUnknownIndicesGiveTheEmptyText)
{
    P record;
    record.setMarginWidthOptionText("no_tissue_displacement");
    EXPECT_EQ(record.getMarginWidthOptionText(), "no_tissue_displacement");
    record.setMarginWidthOptionText("whatever");
    EXPECT_EQ(record.getMarginWidthOption(), 5);
    EXPECT_EQ(record.getMarginWidthOptionText(), "");
    record.setMarginWidthOption(-1);
    EXPECT_EQ(record.getMarginWidthOptionText(), "");
    record.setMarginWidthOption(1000);
    EXPECT_EQ(record.getMarginWidthOptionText(), "");
    // The empty text reads back as "not recognised" again.
    P other;
    other.setMarginWidthOptionText(record.getMarginWidthOptionText());
    EXPECT_EQ(other.getMarginWidthOption(), 5);

    record.setMarginHeightOptionText("as_high_supragingival_as_needed");
    EXPECT_EQ(record.getMarginHeightOption(), 4);
    EXPECT_EQ(record.getMarginHeightOptionText(), "as_high_supragingival_as_needed");
    record.setMarginHeightOption(7);
    EXPECT_EQ(record.getMarginHeightOptionText(), "");
}

TEST(Preference, HeightAndShapeTextsMatchExactlyOrChangeNothing)
{
    P record;
    record.setEmergenceShapeText("convex");
    EXPECT_EQ(record.getEmergenceShape(), 1);
    record.setModified(false);
    record.setEmergenceShapeText("Convex");
    EXPECT_EQ(record.getEmergenceShape(), 1);
    EXPECT_FALSE(record.isModified());
    record.setMarginHeightOptionText("use_neighboring_teeth");
    EXPECT_EQ(record.getMarginHeightOption(), 1);
    EXPECT_TRUE(record.isModified());
    record.setMarginHeightOptionText("nonsense");
    EXPECT_EQ(record.getMarginHeightOption(), 1);
}

TEST(Preference, ToothTypeAndKeyNumbers)
{
    P record;
    record.setModified(false);
    record.setToothType(12);
    EXPECT_EQ(record.getType(), "Tooth #12");
    EXPECT_FALSE(record.isModified());
    EXPECT_EQ(record.getTypeToothNumber(), 12);
    record.setType("Default");
    EXPECT_EQ(record.getTypeToothNumber(), 0);
    record.setPrefKey("14");
    EXPECT_EQ(record.getPrefKeyNumber(), 14);
    record.setPrefKey("C");
    EXPECT_EQ(record.getPrefKeyNumber(), 0);
}

TEST(Preference, SetDefaultsResetsTheToothValues)
{
    P record;
    record.setNote("keep");
    record.setBlendedCore(true);
    record.setMarginWidthOption(3);
    record.setModified(false);
    record.setDefaults(14);
    EXPECT_TRUE(record.isModified());
    EXPECT_EQ(record.getPrefKeyType(), "C");
    EXPECT_EQ(record.getPrefKey(), "14");
    EXPECT_EQ(record.getType(), "Default");
    for (double value :
         {record.getFacialDepth(), record.getLingualDepth(), record.getMesialDepth(), record.getDistalDepth(),
          record.getHeightFromImplantFacial(), record.getHeightFromImplantLingual(),
          record.getHeightFromImplantMesial(), record.getHeightFromImplantDistal()})
        EXPECT_EQ(value, 0.5);
    EXPECT_EQ(record.getBlanchingDiameterPercent(), 20.0);
    EXPECT_EQ(record.getNoBlanchingDiameterPercent(), 20.0);
    EXPECT_EQ(record.getBlanchingCircumfPercent(), 2.0);
    EXPECT_EQ(record.getNoBlanchingCircumfPercent(), 2.0);
    EXPECT_FALSE(record.getBlendedCore());
    EXPECT_EQ(record.getMarginWidthOption(), 0);
    EXPECT_EQ(record.getNote(), "keep");
}

TEST(Preference, SetDefaultsOnDefaultsLeavesAClearedFlagClear)
{
    P record;
    record.setDefaults(3);
    record.setModified(false);
    record.setDefaults(3);
    EXPECT_FALSE(record.isModified());
}

} // namespace
} // namespace KTV
