/*
 * Builds a tilt-and-offset transform from insertion values and recovers such values from two
 * placed frames. makePoiTransform is the basic step; the rotated and base-multiplied variants put
 * the hex turn about y in front of it, and computeExportOrientation sends a direction and the
 * origin through the result. decomposePoiTransform works backwards, but rebuilds the rotation with
 * makePoiTransformRotated from its new angles, so a change to the forward convention must be
 * matched there.
 */
#include "geometry/transforms/PoiTransforms.h"

#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Rotation.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/VectorTriple.h"

#include <cmath>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;

Transformer rotationAboutY(double degrees)
{
    const double r = degrees * kPi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    Transformer t;
    t.m[0] = c;
    t.m[2] = s;
    t.m[5] = 1.0;
    t.m[8] = -s;
    t.m[10] = c;
    t.m[15] = 1.0;
    return t;
}
} // namespace

void makePoiTransform(double a, double b, double theta, double phi, Transformer& out)
{
    const double phiR = (phi - 90.0) * kPi / 180.0;
    const double thetaR = (theta - 90.0) * kPi / 180.0;
    XYZ x{std::cos(phiR), -std::sin(phiR), 0.0};
    XYZ z{0.0, std::sin(thetaR), std::cos(thetaR)};
    const Vector3 y = cross(Vector3(z), Vector3(x)).getNormalized();
    // The dot product of x and z is -sin(phiR) sin(thetaR), so they lose their right angle once
    // both tilts are non-neutral. At 100 and 100 degrees they stand about 91.7 degrees apart and
    // each turns by about 0.86. Both stay in their common plane, which is why the y computed
    // before this call remains valid.
    orthogonalizeXYZ(z, x);

    Transformer r;
    const XYZ columns[3] = {x, y.toXYZ(), z};
    for (int c = 0; c < 3; ++c)
    {
        r.m[c] = columns[c].x;
        r.m[4 + c] = columns[c].y;
        r.m[8 + c] = columns[c].z;
    }
    r.m[15] = 1.0;

    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    t.m[3] = b;
    t.m[11] = a;
    // The translation acts first, so the offsets are measured along the tilted axes, not the
    // untilted ones.
    out.multiply(r, t);
}

void makePoiTransformRotated(double a, double b, double theta, double phi, double alpha, Transformer& out)
{
    Transformer m;
    makePoiTransform(a, b, theta, phi, m);
    out.multiply(rotationAboutY(alpha), m);
}

void makePoiTransformTimes(const Transformer& base, double a, double b, double theta, double phi,
                           double alpha, Transformer& result)
{
    // base is read before result is written, so both may be the same object.
    Transformer m;
    makePoiTransform(a, b, theta, phi, m);
    Transformer left;
    left.multiply(base, rotationAboutY(alpha));
    result.multiply(left, m);
}

void decomposePoiTransform(const Transformer& A, const Transformer& B, double& offsetA, double& offsetB,
                           double& height, double& theta, double& phi, double& alpha)
{
    // Four of these parameters are overwritten before the last use of the incoming values, so they
    // are saved first.
    const double theta0 = theta, phi0 = phi, alpha0 = alpha, a0 = offsetA, b0 = offsetB;

    const XForm fa(A), fb(B);
    Vector3 xA, yA, zA, xB, yB, zB;
    fa.getAxes(xA, yA, zA);
    fb.getAxes(xB, yB, zB);
    const Point3 tA(fa.getTranslation());
    const Point3 tB(fb.getTranslation());

    // B's z axis projected into A's x-z plane.
    const Plane4 planeA(yA, tA);
    const Vector3 w = Vector3(tA, planeA.project(Point3(tA + zB))).getNormalized();

    const double g = w.angle(zA);
    Vector3 k = w.cross(zA);
    // The angle g has no sign; the side on which k lies supplies it. With g = 30 and k along yA
    // the turn becomes 330.
    double turn = g;
    if (k.length() < 1e-6)
    {
        // Parallel directions leave k without a usable side. With alpha0 = 0 a turn of 360 is
        // returned as 360, since the wrap below subtracts only above that value.
        turn = w.dot(zA) > 0.0 ? 360.0 : 180.0;
    }
    else
    {
        k.normalize();
        if (k.dot(yA) > 0.0)
            turn = 360.0 - g;
    }

    const Vector3 v = w.cross(yA);
    const Plane4 planeB(yB, tA), planeV(v, tA), planeW(w, tA);
    const Line l1 = planeV.intersect(planeB);
    const Line l2 = planeW.intersect(planeB);
    VectorTriple first(w, l1.getDirection(), yA.cross(w));
    VectorTriple second(v, l2.getDirection(), w);
    const double angle1 = first.signedLineAngle();
    const double angle2 = second.signedLineAngle();

    // A line has no sense, so its angle counts modulo 180: 120 degrees becomes 210 here and folds
    // to 30.
    double a1 = angle2 * 180.0 / kPi + 90.0;
    if (a1 > 180.0)
        a1 -= 180.0;
    double b1 = angle1 * 180.0 / kPi + 90.0;
    if (b1 > 180.0)
        b1 -= 180.0;
    const double a2 = a1 - 90.0 + theta0;
    const double b2 = phi0 - (b1 - 90.0);

    alpha = turn + alpha0;
    while (alpha < 0.0)
        alpha += 360.0;
    while (alpha > 360.0)
        alpha -= 360.0;
    theta = b2;
    phi = 180.0 - a2;

    Transformer rotated;
    makePoiTransformRotated(0.0, 0.0, theta, phi, alpha, rotated);
    const Rotation inverse(!XForm(rotated).getRotation());
    const XForm inverseA(!fa);
    // B's origin is taken into A's frame and then through the inverse of the new rotation. As the
    // forward transform translates by (b, 0, a) inside that rotation, x and z are the offsets and
    // y is what they cannot express.
    const Point3 q = inverse.transform(inverseA.transformPoint(tB));
    offsetA = q.z + a0;
    offsetB = q.x + b0;
    height = -q.y;
}

void computeExportOrientation(double centerFl, double centerMd, double angleFl, double angleMd,
                              double hexRotation, Vector3& axis, Transformer& rotation, Point3* origin)
{
    const double angle = 4.71238898038469;
    const double c = std::cos(angle), s = std::sin(angle);
    rotation = Transformer{};
    rotation.m[0] = 1.0;
    rotation.m[5] = c;
    rotation.m[6] = -s;
    rotation.m[9] = s;
    rotation.m[10] = c;
    rotation.m[15] = 1.0;

    Transformer poi;
    makePoiTransformRotated(centerFl, centerMd, angleFl, angleMd, hexRotation, poi);
    // Vectors ignore the translation, so the centres influence the origin but not the axis. With
    // neutral angles and no hex turn the axis is (0, 0, 1), and centres 1 and 2 give the origin
    // (2, 1, 0), up to rounding.
    axis = transformVector(rotation, transformVector(poi, Vector3(0.0, -1.0, 0.0)));
    if (origin)
        *origin = transformPoint(rotation.m, transformPoint(poi.m, Point3(0.0, 0.0, 0.0)));
}

} // namespace KTV
