#include "data/records/TransformParameters.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace KTV
{
namespace
{
using test::Field;
using T = TransformParameters;

const std::vector<Field<T, double>> kTransformDoubles = {
    KTV_FIELD(T, double, AngleFl, 90.0, true, Marking),
    KTV_FIELD(T, double, AngleMd, 90.0, true, Marking),
    KTV_FIELD(T, double, CenterFl, 0.0, true, Marking),
    KTV_FIELD(T, double, CenterMd, 0.0, true, Marking),
};

TEST(TransformParameters, EveryDoubleFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(kTransformDoubles);
}

TEST(TransformParameters, IdentityAndTextsFollowTheirCopyRules)
{
    // Unlike most records, seq and caseToothId mark the target when assign changes them.
    test::checkField(KTV_FIELD(T, int, Seq, -1, false, Marking));
    test::checkField(KTV_FIELD(T, int, CaseToothId, -1, false, Marking));
    test::checkField(KTV_FIELD(T, std::string, Version, "12.7.3-1", true, Marking));
    test::checkField(KTV_FIELD(T, std::string, Operation, "", false, Marking));
    test::checkField(KTV_FIELD(T, std::string, Site, "", false, None));
    test::checkField(KTV_FIELD(T, std::string, OperatorType, "", false, None));
}

TEST(TransformParameters, HexRotationIsBroughtIntoRangeWithoutMarking)
{
    const struct
    {
        double in;
        double stored;
    } cases[] = {{-30.0, 330.0}, {725.0, 5.0}, {360.0, 360.0},
                 {-360.0, 0.0},  {0.0, 0.0},   {1e9 + 30.0, 310.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.in);
        T transform;
        transform.setModified(false);
        transform.setHexRotation(c.in);
        EXPECT_NEAR(transform.getHexRotation(), c.stored, 1e-6);
        EXPECT_GE(transform.getHexRotation(), 0.0);
        EXPECT_LE(transform.getHexRotation(), 360.0);
        EXPECT_FALSE(transform.isModified());
    }
}

TEST(TransformParameters, InfiniteHexRotationDoesNotHang)
{
    T transform;
    transform.setHexRotation(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isinf(transform.getHexRotation()));
}

TEST(TransformParameters, HexRotationTakesPartInEqualsAndAssign)
{
    T a, b;
    b.setHexRotation(0.125 + 1e-6);
    a.setHexRotation(0.125);
    EXPECT_TRUE(a != b);
    b.setHexRotation(0.125 + 0.9e-6);
    EXPECT_FALSE(a != b);
    T target;
    target.setModified(false);
    target.assign(b);
    EXPECT_TRUE(target.isModified());
    EXPECT_EQ(target.getHexRotation(), b.getHexRotation());
}

TEST(TransformParameters, AxisDirectionFollowsTheTiltAngles)
{
    const struct
    {
        double angleFl, angleMd, x, y, z;
    } cases[] = {
        {90, 90, 0, 1, 0}, {90, 60, -0.5, std::sqrt(3.0) / 2, 0}, {60, 90, 0, std::sqrt(3.0) / 2, 0.5}};
    for (const auto& c : cases)
    {
        T transform;
        transform.setAngleFl(c.angleFl);
        transform.setAngleMd(c.angleMd);
        const Vector3 axis = transform.getAxisDirection();
        EXPECT_NEAR(axis.x, c.x, 1e-12);
        EXPECT_NEAR(axis.y, c.y, 1e-12);
        EXPECT_NEAR(axis.z, c.z, 1e-12);
    }
}

TEST(TransformParameters, AnotherVersionIsNeverEqual)
{
    T a, b;
    b.setVersion("");
    EXPECT_TRUE(a != b);
}

TEST(TransformParameters, DumpWritesCentresBeforeAngles)
{
    T transform;
    transform.setSeq(3);
    transform.setCenterFl(0.25);
    transform.setCenterMd(-1.5);
    transform.setAngleFl(85.123456789);
    transform.setHexRotation(30.0);
    std::ostringstream out;
    out << transform;
    EXPECT_EQ(out.str(), "3\n-1\n12.7.3-1\n0.25\n-1.5\n85.1235\n90\n30\n");
}

} // namespace
} // namespace KTV
