/*
 * Fills a second crown record S from the unit crown's record P and the offsets, leaving P
 * untouched throughout. Heights are -y, facial is -z, lingual +z, left -x and right +x. Either the
 * anterior or the posterior rules run; both set plain reduced sizes first, refine the cusps from
 * the section geometry, and leave the four contact zones to the end. The order matters because
 * later steps read S fields that earlier ones wrote. When a fit finds no usable geometry it
 * returns early, and the values already in S stand.
 */
#include "components/crowns/SRCrownShape.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace detail
{

// The side of the shift depends on the direction of travel: going up (dy = -1) a positive offset
// moves the line towards +z, going down towards -z. Callers therefore choose the order of the two
// points so that the shift goes into the crown.
Line2 lineThrough(const Point3& from, const Point3& to, double offset)
{
    double dy = to.y - from.y;
    double dz = to.z - from.z;
    const double length = std::hypot(dy, dz);
    // Coincident points leave the direction at (0, 0) instead of dividing by zero; intersect then
    // sees a zero cross product and reports no intersection.
    if (length > 0.0)
    {
        dy /= length;
        dz /= length;
    }
    return Line2{from.y + offset * dz, from.z - offset * dy, dy, dz};
}

std::optional<std::array<double, 2>> intersect(const Line2& a, const Line2& b)
{
    // With unit directions this is the sine of the angle between the lines, so the limit below is
    // an angle test that does not depend on how far apart the points were.
    const double cross = a.dy * b.dz - a.dz * b.dy;
    if (std::fabs(cross) < 1e-6)
        return std::nullopt;
    // t is the distance along a from its base point, found by crossing the vector between the base
    // points with b's direction.
    const double t = ((b.y - a.y) * b.dz - (b.z - a.z) * b.dy) / cross;
    return std::array<double, 2>{a.y + t * a.dy, a.z + t * a.dz};
}

} // namespace detail

namespace
{

using Getter = double (CrownParameters::*)() const;
using Setter = void (CrownParameters::*)(const double&);

// Working state of one derivation. P is only read and S is only a reference into the result, so an
// object of this type must not outlive either record. f, l, L, R and o are the facial, lingual,
// left, right and occlusal offsets.
struct Derivation
{
    const CrownParameters& P;
    CrownParameters& S;
    std::vector<std::string>& warnings;
    double f, l, L, R, o;
    double flShift, mdShift;

    // numerator / denominator, or 1 (with one warning naming it) when the denominator is below 1e-6.
    double scale(double numerator, double denominator, const char* name)
    {
        // The absolute value is tested, so a small negative denominator also gives scale 1, while
        // a larger negative one is divided as usual.
        if (std::fabs(denominator) < 1e-6)
        {
            warnings.push_back(std::string("SRCrown: ") + name + " is zero, scale 1 used");
            return 1.0;
        }
        return numerator / denominator;
    }

    // Reads from P and writes to S, so a field gets exactly one factor however often S was written
    // before; reading S here would compound the scales.
    void scaleFields(std::initializer_list<std::pair<Getter, Setter>> fields, double factor)
    {
        for (const auto& field : fields)
            (S.*field.second)((P.*field.first)() * factor);
    }

    // One side's contact zone (see the component's contact zone fit).
    struct Zone
    {
        Getter area;
        Setter setArea;
        Getter centre;
        Setter setCentre;
        Point3 crownPoint; // Pc
        bool alongX;       // work axis x, else z
        double outward;    // +1 or -1 along the work axis
        double q;          // the SR point's work-axis coordinate (x or z)
        Point3 margin;     // m
        double offset;     // d
        double cap;
    };

    // Fits one contact zone in two stages: first it is lifted to the margin height, then its lower
    // edge is moved to where the offset line from margin to contact meets the reduced crown side.
    // S must already hold the scaled area and centre.
    void fitZone(const Zone& zone)
    {
        const double hm = -zone.margin.y;
        double lo = (S.*zone.centre)() - (S.*zone.area)() / 2.0;
        double hi = (S.*zone.centre)() + (S.*zone.area)() / 2.0;
        bool changed = false;
        // A zone that would end less than 0.5 above the margin is replaced by one of 0.5 starting
        // at the margin. Otherwise only its lower edge is cut: margin height 2.0, centre 2.2 and
        // area 1.0 give 1.7 to 2.7, which becomes 2.0 to 2.7, area 0.7 and centre 2.35.
        if (hi < hm + 0.5)
        {
            hi = hm + 0.5;
            lo = hm;
            changed = true;
        }
        else if (lo < hm)
        {
            lo = hm;
            changed = true;
        }
        if (changed)
        {
            (S.*zone.setArea)(hi - lo);
            (S.*zone.setCentre)((hi + lo) / 2.0);
        }
        lo = (S.*zone.centre)() - (S.*zone.area)() / 2.0;
        hi = (S.*zone.centre)() + (S.*zone.area)() / 2.0;

        // Multiplying by outward makes larger values mean further out on all four sides, so the
        // formulas below need no case per side.
        const auto work = [&](const Point3& p) { return zone.outward * (zone.alongX ? p.x : p.z); };
        const double e = work(zone.crownPoint);
        const double em = work(zone.margin);
        // Without an overhang of the contact point beyond the margin there is no usable slope, and
        // e - em is a divisor further down. The zone then keeps its margin-clamped values.
        if (std::fabs(e - em) < 1e-6 || e < em)
            return;
        const double theta = std::atan2(zone.margin.y - zone.crownPoint.y, e - em);
        // Moving a sloped line by offset at right angles raises it by offset / cos(theta)
        // vertically. With a rise of 3 over a run of 4 the cosine is 0.8, so an offset of 1 lifts
        // the line by 1.25. The cosine is positive because e > em here.
        const double shiftedY = zone.crownPoint.y - zone.offset / std::cos(theta);
        // The line through the shifted crown point, parallel to m -> Pc, met by the vertical at Q.
        const double t = (zone.outward * zone.q - e) / (e - em);
        const double xY = shiftedY + t * (zone.crownPoint.y - zone.margin.y);
        double r = -xY;
        // Keeps 0.5 of room below the cap for the smallest zone. If that pushes the lower edge
        // under the margin, the fit is given up and the first stage's result stays.
        if (r > zone.cap - 0.5)
        {
            r = zone.cap - 0.5;
            if (r < hm)
                return;
        }
        // The upper edge found earlier is kept unless the zone would become thinner than 0.5.
        const double top = std::max(r + 0.5, hi);
        (S.*zone.setArea)(top - r);
        (S.*zone.setCentre)((top + r) / 2.0);
    }

    // Describes the four sides as zones and fits them one by one. It must run last, because the
    // caps and side positions come from the final cusp heights, widths and extents in S, while the
    // crown points come from the lower edges of P's own contact zones.
    void fitContactZones(const SRCrownShapeInput& in, bool anterior)
    {
        const double alphaF = P.getContactHeightFacial() - P.getFacialContactArea() / 2.0;
        const double alphaL = P.getContactHeightLingual() - P.getLingualContactArea() / 2.0;
        const double alphaLeft = P.getContactHeightLeft() - P.getLeftContactArea() / 2.0;
        const double alphaRight = P.getContactHeightRight() - P.getRightContactArea() / 2.0;
        const double sideCap = std::min(S.getCuspHeightFacial(), S.getCuspHeightLingual()) - 0.5;
        // S is centred between the offset sides, so the shift is taken out again to get q on P's
        // axis. With width 10, f = 1 and l = 2, S is 7 wide and flShift is 0.5, so q is -3.5 - 0.5
        // = -4, which is the old side -5 moved in by 1. The fields are filled by position and must
        // follow Zone's order.
        const Zone facial{
            &CrownParameters::getFacialContactArea,
            &CrownParameters::setFacialContactArea,
            &CrownParameters::getContactHeightFacial,
            &CrownParameters::setContactHeightFacial,
            Point3(0.0, -alphaF, anterior ? -P.getFacialExtent() : -P.getContactWidthFl() / 2.0),
            false,
            -1.0,
            anterior ? -S.getFacialExtent() - flShift : -S.getContactWidthFl() / 2.0 - flShift,
            in.marginFacial,
            f,
            S.getCuspHeightFacial() - 0.5};
        fitZone(facial);
        // The anterior case caps the zone at the top of P's lingual contact zone instead of at a
        // lingual cusp height.
        const Zone lingual{
            &CrownParameters::getLingualContactArea,
            &CrownParameters::setLingualContactArea,
            &CrownParameters::getContactHeightLingual,
            &CrownParameters::setContactHeightLingual,
            Point3(0.0, -alphaL, anterior ? P.getLingualExtent() : P.getContactWidthFl() / 2.0),
            false,
            1.0,
            anterior ? S.getLingualExtent() - flShift : S.getContactWidthFl() / 2.0 - flShift,
            in.marginLingual,
            l,
            anterior ? P.getContactHeightLingual() + P.getLingualContactArea() / 2.0
                     : S.getCuspHeightLingual() - 0.5};
        fitZone(lingual);
        // For the two x sides the fit reads only x and y, so the z given to the crown point has no
        // effect. The cap follows the lower of the two cusps, since these zones lie between them.
        const Zone right{&CrownParameters::getRightContactArea,
                         &CrownParameters::setRightContactArea,
                         &CrownParameters::getContactHeightRight,
                         &CrownParameters::setContactHeightRight,
                         Point3(P.getContactWidthMd() / 2.0, -alphaRight, in.marginRight.z),
                         true,
                         1.0,
                         S.getContactWidthMd() / 2.0 + mdShift,
                         in.marginRight,
                         R,
                         sideCap};
        fitZone(right);
        const Zone left{&CrownParameters::getLeftContactArea,
                        &CrownParameters::setLeftContactArea,
                        &CrownParameters::getContactHeightLeft,
                        &CrownParameters::setContactHeightLeft,
                        Point3(-P.getContactWidthMd() / 2.0, -alphaLeft, in.marginLeft.z),
                        true,
                        -1.0,
                        mdShift - S.getContactWidthMd() / 2.0,
                        in.marginLeft,
                        L,
                        sideCap};
        fitZone(left);
    }

    // The facial (lingual false) or lingual cusp of a posterior crown inside its offset lines.
    void fitCusp(bool lingualSide)
    {
        const double hc = lingualSide ? P.getCuspHeightLingual() : P.getCuspHeightFacial();
        const double halfCusp = P.getCuspWidthFl() / 2.0;
        Point3 eo, ei, ct, fe;
        if (!lingualSide)
        {
            eo = Point3(0.0, -hc, -P.getCuspLocFacial() - halfCusp);
            ei = Point3(0.0, -hc, halfCusp - P.getCuspLocFacial());
            ct = Point3(0.0, -P.getContactHeightFacial() - P.getFacialContactArea() / 2.0,
                        -P.getContactWidthFl() / 2.0);
            fe = Point3(0.0, -P.getFossaHeight(), P.getFossaLocation() - P.getFossaWidth() / 2.0);
        }
        else
        {
            eo = Point3(0.0, -hc, halfCusp + P.getCuspLocLingual());
            ei = Point3(0.0, -hc, P.getCuspLocLingual() - halfCusp);
            ct = Point3(0.0, -P.getContactHeightLingual() - P.getLingualContactArea() / 2.0,
                        P.getContactWidthFl() / 2.0);
            fe = Point3(0.0, -P.getFossaHeight(), P.getFossaWidth() / 2.0 + P.getFossaLocation());
        }
        // The point order differs per side so that both flanks are shifted inwards: upwards on the
        // facial side, downwards on the lingual side.
        const detail::Line2 outer =
            lingualSide ? detail::lineThrough(eo, ct, l) : detail::lineThrough(ct, eo, f);
        const detail::Line2 inner =
            lingualSide ? detail::lineThrough(fe, ei, o) : detail::lineThrough(ei, fe, o);
        const auto w = detail::intersect(outer, inner);
        if (!w)
            return;
        // w is the tip where the offset lines meet. If the plain reduced height hc - o lies above
        // it, the cusp is cut 0.3 below the tip: with hc = 8, o = 1.5 and a tip at 6.2, 6.5 is too
        // high and the height becomes 5.9. Otherwise hc - o is used.
        double y0 = hc - o > -(*w)[0] ? (*w)[0] + 0.3 : o - hc;
        double po = 0.0, pi = 0.0, width = 0.0;
        const auto cutAt = [&](double y) -> bool
        {
            // A line of constant y running along z, so the second coordinate of each intersection
            // is the z where the cut meets that flank.
            const detail::Line2 h{y, 0.0, 0.0, 1.0};
            const auto a = detail::intersect(h, outer);
            const auto b = detail::intersect(h, inner);
            if (!a || !b)
                return false;
            po = (*a)[1];
            pi = (*b)[1];
            width = lingualSide ? po - pi : pi - po;
            return true;
        };
        if (!cutAt(y0))
            return;
        // The wedge widens downwards from its tip, so a cusp narrower than 0.3 is cut once more,
        // 0.3 lower.
        if (width < 0.3)
        {
            y0 = y0 + 0.3;
            if (!cutAt(y0))
                return;
        }
        if (!lingualSide)
        {
            S.setCuspLocFacial(-(po + pi) / 2.0 - flShift);
            S.setCuspWidthFl(width);
            S.setCuspHeightFacial(-y0);
        }
        else
        {
            S.setCuspLocLingual((po + pi) / 2.0 + flShift);
            // Both cusps share one width. The facial side is fitted first and sets it; the lingual
            // side may only enlarge it, so swapping the two calls would change the result.
            if (width > S.getCuspWidthFl())
                S.setCuspWidthFl(width);
            S.setCuspHeightLingual(-y0);
        }

        // j is the location at which the cusp's outer edge is flush with the contact width. A cusp
        // further out is pulled back to it.
        const double j = S.getContactWidthFl() / 2.0 - S.getCuspWidthFl() / 2.0;
        const double loc = lingualSide ? S.getCuspLocLingual() : S.getCuspLocFacial();
        if (loc > j)
        {
            const double span =
                lingualSide
                    ? P.getCuspLocLingual() - halfCusp - (P.getFossaWidth() / 2.0 + P.getFossaLocation())
                    : P.getCuspLocFacial() - halfCusp - (P.getFossaWidth() / 2.0 - P.getFossaLocation());
            // The cusp is lowered along P's cusp-to-fossa slope as it moves inwards: a rise of 2
            // over a span of 4 and a move of 0.5 lower it by 0.25. A missing or negative span
            // gives no drop, and the cusp stays at least 0.2 above the fossa.
            const double drop = span > 1e-6 ? (hc - P.getFossaHeight()) * (loc - j) / span : 0.0;
            const double height = lingualSide ? S.getCuspHeightLingual() : S.getCuspHeightFacial();
            const double lowered = std::max(S.getFossaHeight() + 0.2, height - drop);
            if (lingualSide)
            {
                S.setCuspHeightLingual(lowered);
                S.setCuspLocLingual(j);
            }
            else
            {
                S.setCuspHeightFacial(lowered);
                S.setCuspLocFacial(j);
            }
        }
    }

    // Chooses how far to lower the incisal edge so that the offsets and the cusp width fit into
    // the local crown thickness, then places the cusp there. Needs the scaled cusp width in S and
    // replaces the facial cusp height and location set from the offsets alone.
    void incisalReduction(const IncisalProfile& profile)
    {
        struct ProfilePoint
        {
            Point3 self;
            Point3 partner;
            bool facial;
            double thickness;
        };
        // Finds the point of the other side's polyline at the height of e. Only segments whose y
        // does not decrease are matched; when none spans the height, the point with the same index
        // stands in. A level segment returns its start, which avoids a division by zero.
        const auto crossing = [](const std::array<Point3, 5>& line, const Point3& e, std::size_t index)
        {
            for (std::size_t k = 0; k + 1 < line.size(); ++k)
            {
                const Point3& a = line[k];
                const Point3& b = line[k + 1];
                if (a.y <= e.y && e.y <= b.y)
                    return b.y - a.y == 0.0 ? a : Point3(a + (b - a) * ((e.y - a.y) / (b.y - a.y)));
            }
            return line[index];
        };
        std::vector<ProfilePoint> points;
        for (std::size_t i = 0; i < 5; ++i)
        {
            const Point3 x = crossing(profile.lingual, profile.facial[i], i);
            points.push_back({profile.facial[i], x, true, x.z - profile.facial[i].z});
        }
        for (std::size_t i = 0; i < 5; ++i)
        {
            const Point3 x = crossing(profile.facial, profile.lingual[i], i);
            points.push_back({profile.lingual[i], x, false, profile.lingual[i].z - x.z});
        }
        // Orders the ten points from the incisal edge downwards, as y grows towards the margin.
        // The depths and the interval searches below depend on this order.
        std::stable_sort(points.begin(), points.end(),
                         [](const ProfilePoint& a, const ProfilePoint& b) { return a.self.y < b.self.y; });
        const auto y = [&](std::size_t i) { return points[i].self.y; };
        const auto depth = [&](std::size_t i) { return y(i) - y(0); };
        const std::size_t n = points.size();

        std::size_t idx = 0;
        // The search starts at 2, so a hit gives an idx of at least 1 and there is a point above
        // it to interpolate from. Without a hit idx stays 0 and the later loops start at 1 for the
        // same reason.
        for (std::size_t i = 2; i < n; ++i)
            if (depth(i) > o)
            {
                idx = i - 1;
                break;
            }
        const double need = l + f + S.getCuspWidthFl();
        double dNeed = o;
        for (std::size_t i = std::max<std::size_t>(idx, 1); i < n; ++i)
            if (points[i].thickness > need)
            {
                // Interpolates the depth on thickness: 2.0 at depth 1.0 and 3.0 at depth 2.0 with
                // need 2.6 give t = 0.6 and dNeed = 1.6.
                const double span = points[i].thickness - points[i - 1].thickness;
                const double t = std::fabs(span) <= 1e-6 ? 0.0 : (need - points[i - 1].thickness) / span;
                dNeed = depth(i - 1) + (y(i) - y(i - 1)) * t;
                break;
            }
        // The reduction is the mean of the occlusal offset and the depth that is thick enough: o =
        // 1.2 and dNeed = 1.6 give 1.4. If no point was thick enough, dNeed is still o and so is
        // the mean.
        const double r = (dNeed + o) * 0.5;
        std::size_t level = idx;
        double frac = 0.0;
        for (std::size_t i = std::max<std::size_t>(idx, 1); i < n; ++i)
            if (depth(i) > r)
            {
                level = i - 1;
                frac =
                    std::fabs(y(i - 1) - y(i)) <= 1e-6 ? 0.0 : (r - depth(i - 1)) / (depth(i) - depth(i - 1));
                break;
            }
        const ProfilePoint& a = points[level];
        const ProfilePoint& b = level + 1 < n ? points[level + 1] : a;
        const auto facialOf = [](const ProfilePoint& p) { return p.facial ? p.self : p.partner; };
        const auto lingualOf = [](const ProfilePoint& p) { return p.facial ? p.partner : p.self; };
        // Each entry holds its own point and the opposite one, so the flag decides which is facial
        // before the section is interpolated at depth r.
        const Point3 pf = facialOf(a) + (facialOf(b) - facialOf(a)) * frac;
        const Point3 pl = lingualOf(a) + (lingualOf(b) - lingualOf(a)) * frac;
        const double ratio = scale(pl.z - pf.z, need, "incisal thickness");
        S.setCuspHeightFacial(P.getCuspHeightFacial() - r);
        // The cusp centre lies f plus half the cusp width behind the facial surface. The ratio of
        // actual to needed thickness stretches or shrinks that distance, so the cusp keeps its
        // relative place in the section.
        S.setCuspLocFacial(-pf.z - (S.getCuspWidthFl() * 0.5 + f) * ratio - flShift);
    }

    // The reduction must come after the cusp width, which it reads, and before hScale, which is
    // taken from the cusp height it may have changed.
    void anteriorRules(const SRCrownShapeInput& in)
    {
        S.setCuspHeightFacial(P.getCuspHeightFacial() - o);
        S.setFacialExtent(P.getFacialExtent() - f - flShift);
        S.setLingualExtent(P.getLingualExtent() - l + flShift);
        const double extents = P.getLingualExtent() + P.getFacialExtent();
        const double flScale = scale(extents - l - f, extents, "LingualExtent + FacialExtent");
        S.setCuspWidthFl(P.getCuspWidthFl() * flScale);
        S.setCuspLocFacial(P.getCuspLocFacial() - flShift);
        if (in.profile)
            incisalReduction(*in.profile);
        const double hScale = scale(S.getCuspHeightFacial(), P.getCuspHeightFacial(), "CuspHeightFacial");
        S.setContactWidthMd(P.getContactWidthMd() - R - L);
        S.setCuspWidthMd(scale(P.getContactWidthMd() - L - R, P.getContactWidthMd(), "ContactWidthMD") *
                         P.getCuspWidthMd());
        // The lingual fields follow the mean of the height scale and the lingual extent scale, as
        // both reductions affect that surface.
        const double lScale =
            (hScale + scale(P.getLingualExtent() - l, P.getLingualExtent(), "LingualExtent")) * 0.5;
        scaleFields({{&CrownParameters::getFacialContactArea, &CrownParameters::setFacialContactArea},
                     {&CrownParameters::getRightContactArea, &CrownParameters::setRightContactArea},
                     {&CrownParameters::getLeftContactArea, &CrownParameters::setLeftContactArea},
                     {&CrownParameters::getContactHeightFacial, &CrownParameters::setContactHeightFacial},
                     {&CrownParameters::getContactHeightLeft, &CrownParameters::setContactHeightLeft},
                     {&CrownParameters::getContactHeightRight, &CrownParameters::setContactHeightRight}},
                    hScale);
        scaleFields({{&CrownParameters::getLingualContactArea, &CrownParameters::setLingualContactArea},
                     {&CrownParameters::getContactHeightLingual, &CrownParameters::setContactHeightLingual},
                     {&CrownParameters::getLingualSlopeDepth, &CrownParameters::setLingualSlopeDepth}},
                    lScale);
        scaleFields({{&CrownParameters::getContactDepthLeft, &CrownParameters::setContactDepthLeft},
                     {&CrownParameters::getContactDepthRight, &CrownParameters::setContactDepthRight}},
                    flScale);
        S.setCuspMiddleDip(P.getCuspMiddleDip());
        S.setTopCut(P.getTopCut());
        fitContactZones(in, true);
    }

    // Height fields follow the scale of the cusp they belong to, and the mesial-distal contacts
    // follow the higher cusp, the facial one on a tie. The cusp fits come after the fossa height
    // and contact width they read, and before the contact zones, whose caps use the fitted cusp
    // heights.
    void posteriorRules(const SRCrownShapeInput& in)
    {
        const double hF = scale(P.getCuspHeightFacial() - o, P.getCuspHeightFacial(), "CuspHeightFacial");
        const double hL = scale(P.getCuspHeightLingual() - o, P.getCuspHeightLingual(), "CuspHeightLingual");
        const double hM = P.getCuspHeightLingual() > P.getCuspHeightFacial() ? hL : hF;
        S.setCuspHeightFacial(P.getCuspHeightFacial() - o);
        S.setCuspHeightLingual(P.getCuspHeightLingual() - o);
        S.setFossaHeight(P.getFossaHeight() - o);
        S.setContactWidthFl(P.getContactWidthFl() - f - l);
        const double flScale = scale(P.getContactWidthFl() - l - f, P.getContactWidthFl(), "ContactWidthFL");
        S.setCuspWidthFl(P.getCuspWidthFl() * flScale);
        S.setFossaWidth(P.getFossaWidth() * flScale);
        S.setContactWidthMd(P.getContactWidthMd() - R - L);
        S.setCuspWidthMd(scale(P.getContactWidthMd() - L - R, P.getContactWidthMd(), "ContactWidthMD") *
                         P.getCuspWidthMd());
        // The facial location is measured towards -z and the other two towards +z, so the same
        // shift of the axis is subtracted here and added below.
        S.setCuspLocFacial(P.getCuspLocFacial() - flShift);
        S.setCuspLocLingual(P.getCuspLocLingual() + flShift);
        S.setFossaLocation(P.getFossaLocation() + flShift);
        scaleFields({{&CrownParameters::getFacialContactArea, &CrownParameters::setFacialContactArea},
                     {&CrownParameters::getContactHeightFacial, &CrownParameters::setContactHeightFacial}},
                    hF);
        scaleFields({{&CrownParameters::getLingualContactArea, &CrownParameters::setLingualContactArea},
                     {&CrownParameters::getContactHeightLingual, &CrownParameters::setContactHeightLingual}},
                    hL);
        scaleFields({{&CrownParameters::getRightContactArea, &CrownParameters::setRightContactArea},
                     {&CrownParameters::getLeftContactArea, &CrownParameters::setLeftContactArea},
                     {&CrownParameters::getContactHeightLeft, &CrownParameters::setContactHeightLeft},
                     {&CrownParameters::getContactHeightRight, &CrownParameters::setContactHeightRight}},
                    hM);
        scaleFields({{&CrownParameters::getContactDepthLeft, &CrownParameters::setContactDepthLeft},
                     {&CrownParameters::getContactDepthRight, &CrownParameters::setContactDepthRight}},
                    flScale);
        S.setCuspMiddleDip(P.getCuspMiddleDip());
        S.setTopCut(P.getTopCut());
        fitCusp(false);
        fitCusp(true);
        fitContactZones(in, false);
    }
};

} // namespace

// Starts from a copy of the previous S and assigns P's values over it, so fields that no rule
// touches carry P's value. Since S is a separate copy, the rules can write it without changing
// what they read from crown.
SRCrownShape deriveSRCrownShape(const CrownParameters& crown, const CrownOffsetParameters& offsets,
                                const SRCrownShapeInput& input, const CrownParameters& current)
{
    SRCrownShape out;
    out.parameters = current;
    out.parameters.assign(crown);
    // Filled by position: the seven doubles must stay in Derivation's declaration order, as a swap
    // would still compile. Offsets of 1 facial and 2 lingual give an flShift of 0.5.
    Derivation d{crown,
                 out.parameters,
                 out.warnings,
                 offsets.getOffsetFacial(),
                 offsets.getOffsetLingual(),
                 offsets.getOffsetLeft(),
                 offsets.getOffsetRight(),
                 offsets.getOffsetOcclusal(),
                 (offsets.getOffsetLingual() - offsets.getOffsetFacial()) * 0.5,
                 (offsets.getOffsetLeft() - offsets.getOffsetRight()) * 0.5};
    out.flShift = d.flShift;
    out.mdShift = d.mdShift;
    if (input.anterior)
        d.anteriorRules(input);
    else
        d.posteriorRules(input);
    return out;
}

} // namespace KTV
