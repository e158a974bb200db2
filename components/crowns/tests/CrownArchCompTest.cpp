// The template crown arch: tooth positions, template files, loading and scaling a tooth.
#include "components/crowns/CrownArchComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/setup/CCrownObj.h"

#include "TempFolder.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace KTV;

// Tooth number and class name of each of the 28 positions.
std::string templateName(int position)
{
    // Indexed by position: the first 14 entries are teeth 2 to 15, the last 14 are teeth 18 to 31.
    static const char* const classes[28] = {
        "Molar",   "Molar",   "Bicuspid", "Bicuspid", "Canine",   "Lateral", "Central",
        "Central", "Lateral", "Canine",   "Bicuspid", "Bicuspid", "Molar",   "Molar",
        "Molar",   "Molar",   "Bicuspid", "Bicuspid", "Canine",   "Lateral", "Central",
        "Central", "Lateral", "Canine",   "Bicuspid", "Bicuspid", "Molar",   "Molar"};
    char name[32];
    // Teeth 1, 16, 17 and 32 have no files of their own, hence the jump between the arches:
    // position 13 gives "15-Molar" and position 14 gives "18-Molar".
    std::snprintf(name, sizeof(name), "%02d-%s", position < 14 ? position + 2 : position + 4,
                  classes[position]);
    return name;
}

// A template folder: A translates by (position, 0, 0), B scales x by 2; each position's margin has
// Uf_width_fl = position + 1 and Uf_width_md = 2 (position + 1), or 5 and 7 at every position.
void writeTemplates(const test::TempFolder& folder, bool sameMargins = false)
{
    for (int p = 0; p < 28; ++p)
    {
        const std::string base = folder.file(templateName(p));
        // The matrix is written row by row with the translation in the last column, so position 6
        // moves a point by 6 along x.
        test::TempFolder::write(base + ".tfm",
                                "1 0 0 " + std::to_string(p) + "\n0 1 0 0\n0 0 1 0\n0 0 0 1\nunits mm\n");
        test::TempFolder::write(base + ".stm", "2 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\nunits mm\n");
        CrownParameters crown;
        crown.initializePosterior();
        MarginParameters margin;
        // Values that depend on the position let a test tell which file a tooth was read from;
        // equal values make all teeth the same size, as the extents test needs.
        margin.setWidthFl(sameMargins ? 5.0 : p + 1.0);
        margin.setWidthMd(sameMargins ? 7.0 : 2.0 * (p + 1.0));
        std::ostringstream text;
        text << crown << "\n" << margin << "\n";
        test::TempFolder::write(base + ".prm", text.str());
    }
}

TEST(CrownArchCompTest, ToothNumbersMapToTemplatePositions)
{
    const struct
    {
        int tooth;
        // The four teeth without files share their neighbour's position: 1 with 2, 16 with 15, 17
        // with 18 and 32 with 31. Otherwise the position is the tooth less 2 in the upper arch and
        // less 4 in the lower, so 8 gives 6 and 24 gives 20.
        int position;
    } cases[] = {{1, 0},   {2, 0},   {3, 1},   {8, 6},   {9, 7},   {15, 13}, {16, 13},
                 {17, 14}, {18, 14}, {19, 15}, {24, 20}, {31, 27}, {32, 27}};
    for (const auto& c : cases)
        EXPECT_EQ(CrownArchComp::getIndex(c.tooth), c.position) << "tooth " << c.tooth;
    for (int tooth : {0, 33, -1})
    {
        try
        {
            CrownArchComp::getIndex(tooth);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "tooth " << tooth << " accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "CrownArchComp::getIndex - wrong tooth number");
        }
    }
}

// isA accepts the component's own type id and that of its base, but not another id, while
// getTypeId gives only the own one.
TEST(CrownArchCompTest, IdentifiesAsCrownArchAndItsBase)
{
    CrownArchComp arch("CrownArch", brandel::CaseId(5), 0);
    EXPECT_TRUE(arch.isA(9190));
    EXPECT_TRUE(arch.isA(9148));
    EXPECT_FALSE(arch.isA(9259));
    EXPECT_EQ(arch.getTypeId(), 9190);
}

TEST(CrownArchCompTest, LoadsEveryPositionFromItsNamedFiles)
{
    test::TempFolder folder("crown-arch-full");
    writeTemplates(folder);
    CrownArchComp arch("CrownArch", brandel::CaseId(5), 0);
    ASSERT_TRUE(arch.load(folder.path().string()));

    // The placement is A x B: x scaled by 2, then moved by the position along x.
    const XForm& placement = arch.getPlacement(8);
    const Point3 moved = placement.transformPoint(Point3(1.0, 1.0, 1.0));
    // Tooth 8 is at position 6, so 1 becomes 2 and then 8. The opposite order of the two matrices
    // would give (1 + 6) x 2 = 14.
    EXPECT_DOUBLE_EQ(moved.x, 2.0 + 6.0);
    EXPECT_DOUBLE_EQ(moved.y, 1.0);
    EXPECT_DOUBLE_EQ(arch.getPlacement(32).transformPoint(Point3(0.0, 0.0, 0.0)).x, 27.0);

    // Teeth sharing a position read the same records.
    for (int tooth : {1, 2, 8, 16, 17, 32})
    {
        CrownParameters crown;
        MarginParameters margin;
        // Factors of 1 leave the stored records as they are, so this call serves as a plain read.
        arch.scaleTooth(tooth, crown, margin, 1.0, 1.0, 1.0);
        const int position = CrownArchComp::getIndex(tooth);
        EXPECT_DOUBLE_EQ(margin.getWidthFl(), position + 1.0) << "tooth " << tooth;
        EXPECT_DOUBLE_EQ(margin.getWidthMd(), 2.0 * (position + 1.0)) << "tooth " << tooth;
    }
}

TEST(CrownArchCompTest, AnyMissingTemplateFileFailsTheLoadWithItsReason)
{
    const struct
    {
        const char* removed;
        const char* reason;
        // A tooth that reads the failed position. For "31-Molar.prm" it is 32, which shares
        // position 27 with tooth 31.
        int failedTooth;
    } cases[] = {{"08-Central.tfm", "CrownArchComp::load, Cannot read a transform file", 8},
                 {"08-Central.stm", "CrownArchComp::load, Cannot read a transform file", 8},
                 {"08-Central.prm", "CrownArchComp::load, Cannot read a parameter file", 8},
                 {"31-Molar.prm", "CrownArchComp::load, Cannot read a parameter file", 32}};
    for (const auto& c : cases)
    {
        test::TempFolder folder("crown-arch-missing");
        writeTemplates(folder);
        std::remove(folder.file(c.removed).c_str());
        test::LogCapture log("morvane.zpr.components.crownarchcomp");
        CrownArchComp arch("CrownArch", brandel::CaseId(5), 0);
        EXPECT_FALSE(arch.load(folder.path().string())) << c.removed;
        // The whole list is compared, so a failed load must log one reason and nothing else at
        // this level.
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{c.reason});

        // The failed position holds empty records; earlier positions keep what they read.
        CrownParameters crown;
        MarginParameters margin;
        arch.scaleTooth(c.failedTooth, crown, margin, 1.0, 1.0, 1.0);
        // Compared with a newly made record, so nothing from the template may be left in the
        // failed position.
        EXPECT_DOUBLE_EQ(margin.getWidthFl(), MarginParameters().getWidthFl()) << c.removed;
        arch.scaleTooth(7, crown, margin, 1.0, 1.0, 1.0);
        // Tooth 7 is at position 5, before each of the failed ones, and so keeps its width of 5 +
        // 1 = 6.
        EXPECT_DOUBLE_EQ(margin.getWidthFl(), 6.0) << c.removed;
    }
}

TEST(CrownArchCompTest, ScaleToothScalesTheTemplateAndKeepsTheResult)
{
    test::TempFolder folder("crown-arch-scale");
    writeTemplates(folder);
    CrownArchComp arch("CrownArch", brandel::CaseId(5), 0);
    ASSERT_TRUE(arch.load(folder.path().string()));

    CrownParameters original;
    MarginParameters unscaled;
    // Tooth 19 is at position 15, so its unscaled margin widths are 16 and 32.
    arch.scaleTooth(19, original, unscaled, 1.0, 1.0, 1.0);

    CrownParameters crown;
    MarginParameters margin;
    arch.scaleTooth(19, crown, margin, 1.5, 0.5, 2.0);
    CrownParameters expected(original);
    // The factors do not follow the numbering of the groups: the first goes to the second group,
    // the second to the first, and the third to the third.
    expected.scaleSecondGroup(1.5);
    expected.scaleFirstGroup(0.5);
    expected.scaleThirdGroup(2.0);
    EXPECT_FALSE(crown != expected);
    EXPECT_TRUE(crown != original);
    // The first factor also scales the width fl, and the third the width md; the second changes
    // neither.
    EXPECT_DOUBLE_EQ(margin.getWidthFl(), 16.0 * 1.5);
    EXPECT_DOUBLE_EQ(margin.getWidthMd(), 32.0 * 2.0);

    // The scaled records are now the position's records.
    CrownParameters again;
    MarginParameters againMargin;
    // Scaling by 1 shows what is stored. Because results are kept, scaling adds up: a second call
    // with 1.5 would start from 24 and give 36.
    arch.scaleTooth(19, again, againMargin, 1.0, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(againMargin.getWidthFl(), 16.0 * 1.5);
    EXPECT_FALSE(again != expected);
    EXPECT_THROW(arch.scaleTooth(0, crown, margin, 1.0, 1.0, 1.0), std::runtime_error);
}

TEST(CrownArchCompTest, NaturalExtentsBoxTheRunPlacedAboutItsMiddleTooth)
{
    test::TempFolder folder("crown-arch-extents");
    // The same margins at every position make all teeth equal in shape, so the extents of a run
    // differ only through the placements.
    writeTemplates(folder, true);
    CrownArchComp arch("CrownArch", brandel::CaseId(5), 0);
    ASSERT_TRUE(arch.load(folder.path().string()));

    // One tooth: the crown built directly from its records in inches, unplaced.
    CCrownObj own(50, true, false, false);
    CrownParameters crown;
    crown.initializePosterior();
    own.getCrownModel()->setCrownParameters(crown);
    MarginParameters margin;
    margin.setWidthFl(5.0);
    margin.setWidthMd(7.0);
    // The crown model and the margin model each hold margin parameters, so both are set, and
    // before load builds the shape from them.
    own.getCrownModel()->marginParameters = margin;
    own.getMarginModel()->parameters = margin;
    own.load(1, nullptr, nullptr);
    Triplet lo, hi;
    own.getBounds(lo, hi);
    const Triplet single = arch.getNaturalExtents(4, 1);
    EXPECT_NEAR(single.x, hi.x - lo.x, 1e-9);
    EXPECT_NEAR(single.y, hi.y - lo.y, 1e-9);
    EXPECT_NEAR(single.z, hi.z - lo.z, 1e-9);
    // Keeps the comparison above from passing on two empty boxes.
    EXPECT_GT(single.z, 0.1);

    // Teeth 3 and 4 about tooth 3: the placements differ by 1 along x before the x scale of 2, so
    // tooth 4 sits 0.5 further along x.
    const Triplet pair = arch.getNaturalExtents(3, 2);
    // Tooth 3 places x at 2x + 1 and tooth 4 at 2x + 2. Taken back through the placement of tooth
    // 3, the second becomes x + 0.5, which is how much the common box grows.
    EXPECT_NEAR(pair.x, single.x + 0.5, 1e-9);
    EXPECT_NEAR(pair.y, single.y, 1e-9);
    EXPECT_NEAR(pair.z, single.z, 1e-9);

    const Triplet none = arch.getNaturalExtents(3, 0);
    // An empty run gives zero extents and does not throw.
    EXPECT_EQ(none.x + none.y + none.z, 0.0);
    // A run of two from tooth 32 would need tooth 33, which getIndex rejects.
    EXPECT_THROW(arch.getNaturalExtents(32, 2), std::runtime_error);
}

} // namespace
