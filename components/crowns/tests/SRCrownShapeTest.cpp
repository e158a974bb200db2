/*
 * Checks the derivation of a reduced crown shape from full crown parameters, offsets and margin
 * points, as plain calculations without a component or settings. The tests start from the anterior
 * or posterior preset, change the few values they care about, call deriveSRCrownShape and compare
 * the result with the untouched input. Margin points normally lie far away, so that one effect can
 * be seen at a time; the lift test moves one of them close. The last test covers the line helpers
 * directly.
 */
#include "components/crowns/SRCrownShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::CrownOffsetParameters;
using KTV::CrownParameters;
using KTV::Point3;
using KTV::SRCrownShapeInput;

// The five doubles are facial, lingual, left, right and occlusal, in that order. The compiler
// can't notice two swapped arguments, so check the order at each call.
CrownOffsetParameters offsets(double f, double l, double left, double right, double o)
{
    CrownOffsetParameters r;
    r.setOffsetFacial(f);
    r.setOffsetLingual(l);
    r.setOffsetLeft(left);
    r.setOffsetRight(right);
    r.setOffsetOcclusal(o);
    return r;
}

// Margin side points far outside and far below the crown: no zone is lifted and every contact fit
// ends before it moves a zone, so the scaled values show as they are.
SRCrownShapeInput farMargin(bool anterior)
{
    SRCrownShapeInput in;
    in.anterior = anterior;
    // Heights run along -y: the lift test puts a margin of height h at y = -h, so y = 50 lies far
    // below the crown. Facial is towards -z, lingual +z, left -x and right +x.
    in.marginFacial = Point3(0.0, 50.0, -100.0);
    in.marginLingual = Point3(0.0, 50.0, 100.0);
    in.marginLeft = Point3(-100.0, 50.0, 0.0);
    in.marginRight = Point3(100.0, 50.0, 0.0);
    return in;
}

CrownParameters posterior()
{
    CrownParameters p;
    p.initializePosterior();
    return p;
}

CrownParameters anterior()
{
    CrownParameters p;
    p.initializeAnterior();
    return p;
}

bool allFinite(const CrownParameters& s)
{
    using C = CrownParameters;
    // The loop needs one common type for the whole list, so each getter must be a const member
    // with the same return type. A parameter added to the record goes unchecked until its getter
    // is listed here. std::isfinite rejects infinities as well as NaN.
    for (auto get : {&C::getContactHeightFacial, &C::getContactHeightLingual, &C::getContactHeightLeft,
                     &C::getContactHeightRight,  &C::getContactDepthLeft,     &C::getContactDepthRight,
                     &C::getFacialExtent,        &C::getLingualExtent,        &C::getContactWidthMd,
                     &C::getContactWidthFl,      &C::getLingualContactArea,   &C::getFacialContactArea,
                     &C::getLeftContactArea,     &C::getRightContactArea,     &C::getCuspWidthFl,
                     &C::getCuspWidthMd,         &C::getCuspLocFacial,        &C::getCuspLocLingual,
                     &C::getCuspHeightFacial,    &C::getCuspHeightLingual,    &C::getFossaWidth,
                     &C::getFossaHeight,         &C::getFossaLocation,        &C::getLingualSlopeDepth})
        if (!std::isfinite((s.*get)()))
            return false;
    return true;
}

TEST(SRCrownShape, FacialAndLingualOffsetsShiftTheCrownBetweenThem)
{
    const CrownParameters p = anterior();
    const KTV::SRCrownShape s =
        KTV::deriveSRCrownShape(p, offsets(0.4, 0.2, 0.3, 0.1, 0.0), farMargin(true), p);
    EXPECT_DOUBLE_EQ(s.flShift, -0.1);
    EXPECT_DOUBLE_EQ(s.mdShift, 0.1);
    EXPECT_NEAR(s.parameters.getFacialExtent(), p.getFacialExtent() - 0.3, 1e-12);
    EXPECT_NEAR(s.parameters.getLingualExtent(), p.getLingualExtent() - 0.3, 1e-12);
    EXPECT_NEAR(s.parameters.getContactWidthMd(), p.getContactWidthMd() - 0.4, 1e-12);
    EXPECT_NEAR(s.parameters.getCuspLocFacial(), p.getCuspLocFacial() + 0.1, 1e-12);
    // Cusp width and contact depth shrink in proportion to the full facial-lingual size, not by a
    // fixed amount. With extents that sum to 6.0, for instance, the scale would be 5.4 / 6.0 =
    // 0.9.
    const double flScale =
        (p.getLingualExtent() + p.getFacialExtent() - 0.6) / (p.getLingualExtent() + p.getFacialExtent());
    EXPECT_NEAR(s.parameters.getCuspWidthFl(), p.getCuspWidthFl() * flScale, 1e-12);
    EXPECT_NEAR(s.parameters.getContactDepthLeft(), p.getContactDepthLeft() * flScale, 1e-12);
    EXPECT_TRUE(s.warnings.empty());
}

// An occlusal offset of 1.0 turns a cusp height h into the ratio (h - 1) / h. The side zones lie
// between both cusps and take the ratio of the higher one: 4 / 5 = 0.8 for a height of 5.0, and 3
// / 4 = 0.75 when both are 4.0.
TEST(SRCrownShape, PosteriorSideZonesScaleByTheHigherCuspsRatio)
{
    struct Case
    {
        const char* name;
        double facial, lingual, sideScale;
    };
    // The first two cases swap the heights, so code that used one fixed side, or the lower cusp,
    // would give 0.75 instead of 0.8 in at least one of them.
    for (const Case& c : {Case{"lingual higher", 4.0, 5.0, 0.8}, Case{"facial higher", 5.0, 4.0, 0.8},
                          Case{"tie takes facial", 4.0, 4.0, 0.75}})
    {
        SCOPED_TRACE(c.name);
        CrownParameters p = posterior();
        p.setCuspHeightFacial(c.facial);
        p.setCuspHeightLingual(c.lingual);
        const KTV::SRCrownShape s =
            KTV::deriveSRCrownShape(p, offsets(0.0, 0.0, 0.0, 0.0, 1.0), farMargin(false), p);
        EXPECT_NEAR(s.parameters.getLeftContactArea(), p.getLeftContactArea() * c.sideScale, 1e-12);
        EXPECT_NEAR(s.parameters.getContactHeightRight(), p.getContactHeightRight() * c.sideScale, 1e-12);
        // The facial zone follows its own cusp even when the lingual one is higher: in the first
        // case it scales by 3 / 4 while the side zones scale by 0.8.
        EXPECT_NEAR(s.parameters.getFacialContactArea(),
                    p.getFacialContactArea() * (c.facial - 1.0) / c.facial, 1e-12);
        // The fossa is lowered by the offset itself and not scaled.
        EXPECT_NEAR(s.parameters.getFossaHeight(), p.getFossaHeight() - 1.0, 1e-12);
    }
}

TEST(SRCrownShape, ContactZonesAreLiftedAboveTheMargin)
{
    // Left zone 1.0 high centred at 3.0 (2.5 .. 3.5); the left margin point at height h.
    struct Case
    {
        const char* name;
        double marginHeight;
        double area, centre;
    };
    // At 2.7 the zone keeps its top at 3.5 and loses 0.2 at the bottom, so it is 0.8 high and
    // centred at (2.7 + 3.5) / 2 = 3.1. At 3.4 only 0.1 would remain; the zone is held at 0.5 and
    // stands on the margin, from 3.4 to 3.9, centred at 3.65. At 2.0 the margin is under the lower
    // edge and nothing moves.
    for (const Case& c :
         {Case{"lower edge 0.2 below the margin", 2.7, 0.8, 3.1},
          Case{"zone wholly below the margin", 3.4, 0.5, 3.65}, Case{"zone above the margin", 2.0, 1.0, 3.0}})
    {
        SCOPED_TRACE(c.name);
        CrownParameters p = posterior();
        p.setLeftContactArea(1.0);
        p.setContactHeightLeft(3.0);
        SRCrownShapeInput in = farMargin(false);
        // Outside the crown's side (x = -P.contact_width_md / 2): the fit ends after the lift.
        in.marginLeft = Point3(-p.getContactWidthMd() / 2.0 - 1.0, -c.marginHeight, 0.0);
        // With all offsets zero no scaling takes part, so a changed zone can only come from the
        // lift.
        const KTV::SRCrownShape s = KTV::deriveSRCrownShape(p, offsets(0, 0, 0, 0, 0), in, p);
        EXPECT_NEAR(s.parameters.getLeftContactArea(), c.area, 1e-12);
        EXPECT_NEAR(s.parameters.getContactHeightLeft(), c.centre, 1e-12);
    }
}

TEST(SRCrownShape, ZeroDivisorsGiveScaleOneAndAWarningNeverNaN)
{
    using C = CrownParameters;
    // Each case starts from a complete preset and sets only its own divisor to zero; named is the
    // text that the warning has to contain.
    struct Case
    {
        const char* name;
        bool anterior;
        std::function<void(C&)> zero;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"cusp height facial", false, [](C& p) { p.setCuspHeightFacial(0.0); }, "CuspHeightFacial"},
        {"cusp height lingual", false, [](C& p) { p.setCuspHeightLingual(0.0); }, "CuspHeightLingual"},
        {"contact width fl", false, [](C& p) { p.setContactWidthFl(0.0); }, "ContactWidthFL"},
        {"contact width md", false, [](C& p) { p.setContactWidthMd(0.0); }, "ContactWidthMD"},
        {"anterior cusp height", true, [](C& p) { p.setCuspHeightFacial(0.0); }, "CuspHeightFacial"},
        {"anterior extents", true,
         [](C& p)
         {
             // The divisor is the sum of both extents, so a single zero would not reach the
             // guarded case.
             p.setFacialExtent(0.0);
             p.setLingualExtent(0.0);
         },
         "LingualExtent + FacialExtent"},
        {"anterior contact width md", true, [](C& p) { p.setContactWidthMd(0.0); }, "ContactWidthMD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        C p = c.anterior ? anterior() : posterior();
        c.zero(p);
        // The offsets are not zero, so a division without a guard would show: a cusp height of 0.0
        // less 0.5, divided by 0.0, is minus infinity, which allFinite rejects.
        const KTV::SRCrownShape s =
            KTV::deriveSRCrownShape(p, offsets(0.3, 0.2, 0.1, 0.1, 0.5), farMargin(c.anterior), p);
        EXPECT_TRUE(allFinite(s.parameters));
        int naming = 0;
        for (const std::string& w : s.warnings)
            naming += w.find(c.named) != std::string::npos ? 1 : 0;
        // One warning per divisor, even if several results depend on it. Warnings that do not
        // contain the text are not counted.
        EXPECT_EQ(naming, 1);
    }
}

TEST(SRCrownShape, IncisalReductionCutsTheEdgeWhereTheToothIsThickEnough)
{
    // Facial and lingual profiles symmetric about z = 0, thickness y + 11 from 1 at the incisal tip
    // (y = -10) to 5 at y = -6: with need 2.5 and occlusal offset 1 the edge is reduced by 1.25.
    KTV::IncisalProfile profile;
    for (int i = 0; i < 5; ++i)
    {
        const double y = -10.0 + i;
        // Each side takes half the thickness. The first point has z = -0.5 and 0.5, which is 1
        // thick, and the last has -2.5 and 2.5, which is 5 thick.
        profile.facial[static_cast<std::size_t>(i)] = Point3(0.0, y, -0.5 * (y + 11.0));
        profile.lingual[static_cast<std::size_t>(i)] = Point3(0.0, y, 0.5 * (y + 11.0));
    }
    CrownParameters p = anterior();
    p.setCuspWidthFl(2.5);
    SRCrownShapeInput in = farMargin(true);
    // Only this test supplies a profile; farMargin leaves it at its default.
    in.profile = profile;
    const KTV::SRCrownShape s = KTV::deriveSRCrownShape(p, offsets(0.0, 0.0, 0.0, 0.0, 1.0), in, p);
    EXPECT_NEAR(s.parameters.getCuspHeightFacial(), p.getCuspHeightFacial() - 1.25, 1e-12);
    // Both profiles mirror each other about z = 0, so the cut edge has its middle there.
    EXPECT_NEAR(s.parameters.getCuspLocFacial(), 0.0, 1e-12);
    // Heights scale by the reduced cusp height.
    const double hScale = (p.getCuspHeightFacial() - 1.25) / p.getCuspHeightFacial();
    // The scale follows the 1.25 that was really cut, not the occlusal offset of 1.0. For a cusp
    // height of 10, say, it would be 8.75 / 10 = 0.875.
    EXPECT_NEAR(s.parameters.getFacialContactArea(), p.getFacialContactArea() * hScale, 1e-12);
}

// Checks limits rather than exact values, from no occlusal reduction up to 1.5. The tolerance of
// 1e-9 lets a cusp lie exactly on its limit.
TEST(SRCrownShape, PosteriorCuspsStayInsideTheOffsetLines)
{
    const CrownParameters p = posterior();
    for (double o : {0.0, 0.5, 1.5})
    {
        SCOPED_TRACE(o);
        const KTV::SRCrownShape s =
            KTV::deriveSRCrownShape(p, offsets(0.5, 0.5, 0.3, 0.3, o), farMargin(false), p);
        const CrownParameters& r = s.parameters;
        EXPECT_TRUE(allFinite(r));
        // Cut at or below the reduced height, the cusps within the reduced contact width.
        EXPECT_LE(r.getCuspHeightFacial(), p.getCuspHeightFacial() - o + 1e-9);
        EXPECT_LE(r.getCuspHeightLingual(), p.getCuspHeightLingual() - o + 1e-9);
        // The cusp width has a floor of 0.3, however much the offsets take away.
        EXPECT_GE(r.getCuspWidthFl(), 0.3 - 1e-9);
        // The outer edge of the cusp, its location plus half its width, must not pass half the
        // reduced contact width. With a contact width of 8 and a cusp width of 1 the location
        // could be 3.5 at most.
        EXPECT_LE(r.getCuspLocFacial(), r.getContactWidthFl() / 2.0 - r.getCuspWidthFl() / 2.0 + 1e-9);
        EXPECT_LE(r.getCuspLocLingual(), r.getContactWidthFl() / 2.0 - r.getCuspWidthFl() / 2.0 + 1e-9);
        // The facial cusp stays at least 0.2 above the fossa, so reducing both can't turn the
        // occlusal surface inside out.
        EXPECT_GE(r.getCuspHeightFacial(), r.getFossaHeight() + 0.2 - 1e-9);
    }
}

TEST(SRCrownShape, OffsetLinesAndTheirCrossing)
{
    // Through (0, 0, 0) towards (0, -1, 0), moved by 1 along (0, dz, -dy) = (0, 0, 1).
    const KTV::detail::Line2 a = KTV::detail::lineThrough(Point3(0, 0, 0), Point3(0, -1, 0), 1.0);
    EXPECT_NEAR(a.y, 0.0, 1e-12);
    EXPECT_NEAR(a.z, 1.0, 1e-12);
    // The four values are a point (y, z) and a direction (dy, dz): this line runs along z at y =
    // -2.
    const KTV::detail::Line2 h{-2.0, 0.0, 0.0, 1.0};
    const auto x = KTV::detail::intersect(a, h);
    // Has to be an ASSERT, because reading an empty optional below would be undefined. The
    // crossing is returned as y, then z.
    ASSERT_TRUE(x.has_value());
    EXPECT_NEAR((*x)[0], -2.0, 1e-12);
    EXPECT_NEAR((*x)[1], 1.0, 1e-12);
    // Runs along +y where the first line runs along -y, so lines of opposite sense must count as
    // parallel too. They lie at z = 5 and z = 1 and never meet, and the result is empty.
    const KTV::detail::Line2 parallel = KTV::detail::lineThrough(Point3(0, 0, 5), Point3(0, 3, 5), 0.0);
    EXPECT_FALSE(KTV::detail::intersect(a, parallel).has_value());
}

} // namespace
