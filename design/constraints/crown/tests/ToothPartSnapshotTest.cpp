/*
 * Checks which parts of a tooth snapshot survive construction, copying and assignment, and which
 * records are marked as modified on the way. The marks matter because assignment is expected to
 * flag just the records whose values differ. The tests therefore clear the marks with settle, make
 * one change, and compare the six marks read back by marks. The last test checks the same
 * behaviour on the setters of the records themselves.
 */
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/solids/CounterBore.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using KTV::ToothPartSnapshot;

// Clears the modified marks of every record of the snapshot.
void settle(ToothPartSnapshot& s)
{
    s.crownParameters.setModified(false);
    s.crownOffsetParameters.setModified(false);
    s.marginParameters.setModified(false);
    // The papillae and the abutment's base, core and occlusal parts carry marks of their own,
    // which are cleared here one by one beside the mark of the record.
    s.marginParameters.getLeftPapilla().setModified(false);
    s.marginParameters.getRightPapilla().setModified(false);
    s.abutmentParameters.setBaseChanged(false);
    s.abutmentParameters.setCoreChanged(false);
    s.abutmentParameters.setOcclusalChanged(false);
    s.abutmentParameters.setModified(false);
    s.crownTransform.setModified(false);
    s.abutmentTransform.setModified(false);
}

// The modified marks of the six records in one comparable value. The fields are filled by
// position, both in marks and in the expected values of the tests, and all are bool, so a changed
// order would compile and silently compare the wrong records.
struct Marks
{
    bool crown, offset, margin, abutment, crownTransform, abutmentTransform;
    bool operator==(const Marks& o) const
    {
        return crown == o.crown && offset == o.offset && margin == o.margin && abutment == o.abutment &&
               crownTransform == o.crownTransform && abutmentTransform == o.abutmentTransform;
    }
};

Marks marks(const ToothPartSnapshot& s)
{
    return {s.crownParameters.isModified(),  s.crownOffsetParameters.isModified(),
            s.marginParameters.isModified(), s.abutmentParameters.isModified(),
            s.crownTransform.isModified(),   s.abutmentTransform.isModified()};
}

TEST(ToothPartSnapshot, StartsWithTheInitialValues)
{
    ToothPartSnapshot s;
    EXPECT_EQ(s.poi.x, 0.0);
    EXPECT_EQ(s.poi.z, 0.0);
    EXPECT_TRUE(s.automation.empty());
    EXPECT_FALSE(s.flag1 || s.flag2);
    EXPECT_TRUE(s.values1.empty() && s.values2.empty());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<double>{s.scale1, s.scale2, s.scale3, s.shift1, s.shift2, s.shift3}),
              (std::vector<double>{1.0, 1.0, 1.0, 0.0, 0.0, 0.0}));
    // The diagonal entry 1 and the translation entry 0 stand for an identity matrix.
    EXPECT_EQ(s.xform(0, 0), 1.0);
    EXPECT_EQ(s.xform(0, 3), 0.0);
}

// The matrix and the automation list are passed by pointer and are optional: null leaves the
// identity matrix and an empty list, as the second snapshot shows.
TEST(ToothPartSnapshot, CopiesItsArguments)
{
    KTV::CrownParameters crown;
    crown.setCuspAngle(7.0);
    KTV::CrownOffsetParameters offsets;
    offsets.setShoulderFacial(0.3);
    KTV::TransformParameters crownTransform;
    crownTransform.setAngleFl(4.0);
    KTV::XForm xform;
    xform(0, 3) = 2.5;
    std::vector<KTV::AutomationCPP> automation(2);
    ToothPartSnapshot s(crown, offsets, KTV::MarginParameters(), KTV::AbutmentParameters(), crownTransform,
                        KTV::TransformParameters(), KTV::Point3(1.0, 2.0, 3.0), KTV::Preference(),
                        KTV::InterfaceParameters(), &xform, 3, &automation);
    EXPECT_EQ(s.crownParameters.getCuspAngle(), 7.0);
    EXPECT_EQ(s.crownOffsetParameters.getShoulderFacial(), 0.3);
    EXPECT_EQ(s.crownTransform.getAngleFl(), 4.0);
    EXPECT_EQ(s.poi.y, 2.0);
    EXPECT_EQ(s.option, 3);
    EXPECT_EQ(s.xform(0, 3), 2.5);
    EXPECT_EQ(s.automation.size(), 2u);

    ToothPartSnapshot plain(crown, offsets, KTV::MarginParameters(), KTV::AbutmentParameters(),
                            crownTransform, KTV::TransformParameters(), KTV::Point3(0.0, 0.0, 0.0),
                            KTV::Preference(), KTV::InterfaceParameters(), nullptr, 0, nullptr);
    EXPECT_EQ(plain.xform(0, 3), 0.0);
    EXPECT_EQ(plain.xform(1, 1), 1.0);
    EXPECT_TRUE(plain.automation.empty());
}

TEST(ToothPartSnapshot, AssignmentMarksOnlyTheRecordsThatChange)
{
    ToothPartSnapshot target;
    settle(target);
    // Self-assignment must neither lose data nor set a mark, since no value differs.
    target = target;
    EXPECT_EQ(marks(target), (Marks{false, false, false, false, false, false}));

    ToothPartSnapshot source = target;
    // The source is settled separately, so that marks carried over by the copy cannot show up in
    // the comparison below.
    settle(source);
    // Adding to the current value makes this a real change whatever the default is.
    source.crownOffsetParameters.setShoulderFacial(source.crownOffsetParameters.getShoulderFacial() + 0.2);
    source.values1 = {1.0, 2.0};
    source.values2 = {3.0};
    source.flag1 = true;
    source.option = 4;
    source.shift2 = 0.5;
    target = source;
    // Of the six records just the offsets differ, so just their mark is set. The flag, the option
    // and the shift carry over without touching any of these marks.
    EXPECT_EQ(marks(target), (Marks{false, true, false, false, false, false}));
    EXPECT_EQ(target.crownOffsetParameters.getShoulderFacial(),
              source.crownOffsetParameters.getShoulderFacial());
    // Assignment does not take over the two value lists, although the source has filled both.
    EXPECT_TRUE(target.values1.empty());
    EXPECT_TRUE(target.values2.empty());
    EXPECT_TRUE(target.flag1);
    EXPECT_EQ(target.option, 4);
    EXPECT_EQ(target.shift2, 0.5);

    // A copy keeps the lists; the map of snapshots the fits hold copies them.
    std::map<int, ToothPartSnapshot> held;
    // Indexing the map first builds a default snapshot and then assigns to it, so the entry goes
    // through assignment and lacks the lists. Copy construction, checked on the last line, keeps
    // them. Replacing the one by the other would change what a held snapshot contains.
    held[3] = source;
    EXPECT_TRUE(held[3].values1.empty());
    EXPECT_EQ(ToothPartSnapshot(source).values1.size(), 2u);
}

TEST(CrownPartRecords, SettersMarkOnlyRealChanges)
{
    KTV::AbutmentParameters abutment;
    // All marks are cleared first, so a mark seen later can come only from the setter being
    // tested.
    abutment.setBaseChanged(false);
    abutment.setCoreChanged(false);
    abutment.setOcclusalChanged(false);
    abutment.setModified(false);
    abutment.setOcclusalSmoothBlend(abutment.getOcclusalSmoothBlend());
    EXPECT_FALSE(abutment.isModified());
    EXPECT_FALSE(abutment.isCoreChanged());
    EXPECT_FALSE(abutment.isOcclusalChanged());
    // Negating the current value guarantees a change. This one setter marks the record and both
    // its core and occlusal parts, whereas writing back the same value above marks none of them.
    abutment.setOcclusalSmoothBlend(!abutment.getOcclusalSmoothBlend());
    EXPECT_TRUE(abutment.isModified());
    EXPECT_TRUE(abutment.isCoreChanged());
    EXPECT_TRUE(abutment.isOcclusalChanged());

    KTV::TransformParameters transform;
    transform.setModified(false);
    transform.setOperation(transform.getOperation());
    EXPECT_FALSE(transform.isModified());
    transform.setOperation("ZPR6 Operation");
    EXPECT_TRUE(transform.isModified());

    const KTV::CounterBore bore;
    EXPECT_EQ(bore.radius, 1.0);
    EXPECT_EQ(bore.height, 1.0);
    EXPECT_EQ(bore.minimumWallThickness, 0.0);
}

} // namespace
