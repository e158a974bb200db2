/*
 * Translates an older case's model values into margin, abutment and transform records.
 * Identifiers, angles and cusp values are copied first, then the geometric part derives widths,
 * centre, heights and papilla locations, and fixed defaults fill the remaining fields. The
 * geometric part reads the axis direction from the transform, so a caller must have filled in the
 * transform's angles before using it directly. It works in the plane through the origin
 * perpendicular to that axis.
 */
#include "components/ModelValuesConversion.h"

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ModelValues.h"
#include "data/records/TransformParameters.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

namespace
{

const Logger& conversionLogger()
{
    // Created on the first call and kept for later ones, so nothing is constructed until a warning
    // is needed.
    static const Logger logger("morvane.zpr.components.modelvaluesconversion");
    return logger;
}

} // namespace

void convertModelValues(const ModelValues& values, MarginParameters& margin, AbutmentParameters& abutment,
                        TransformParameters& transform)
{
    // The case tooth id is taken over without marking the record.
    const bool modified = abutment.isModified();
    abutment.setCaseToothId(values.caseToothId);
    abutment.setModified(modified);
    abutment.setImplantId(values.implantId);
    abutment.setScrewId(values.screwId);

    // These angles must be stored before computeMarginFromModelValues runs, because it takes its
    // axis from this record.
    transform.setAngleFl(values.blAngle);
    transform.setAngleMd(values.mdAngle);
    transform.setHexRotation(values.hexRotation);

    abutment.setPoiDraft(values.taperAngle);
    // Shifts the zero point by a quarter turn: a stored rotation of 90 becomes a cusp angle of 0,
    // and 100 becomes 10.
    abutment.setCuspAngle(values.occRotation - 90.0);
    abutment.setCuspLocFacial(values.buccalCusp);
    abutment.setCuspLocLingual(values.lingualCusp);
    abutment.setBevelFacial(values.buccalCutHeight);
    abutment.setBevelLingual(values.lingualCutHeight);
    abutment.setCuspHeightFacial(values.hoBuccal);
    abutment.setCuspHeightLingual(values.hoLingual);

    computeMarginFromModelValues(values.x1, values.x2, values.y1, values.y2, values.h1, values.h2, values.hf,
                                 values.hl, values.s1, values.s2, values.sf, values.sl, margin, abutment,
                                 transform);

    // This is 85 percent of the mean cusp height, so both heights must be set already. Heights of
    // 4 and 6 give 10 * 0.425 = 4.25.
    abutment.setFossaHeight((abutment.getCuspHeightFacial() + abutment.getCuspHeightLingual()) * 0.425);
    abutment.setCuspRoundHeight(0.8);
    abutment.setCuspRoundWidth(0.7);
    abutment.setCuspRadius(0.35);
    abutment.setCingulumRadius(10.0);
    abutment.setEmergAngleFace(15.0);
    abutment.setEmergAngleLing(15.0);
    abutment.setEmergAngleLeft(15.0);
    abutment.setEmergAngleRight(15.0);
    abutment.setEmergRadiusFace(0.2);
    abutment.setEmergRadiusLing(0.2);
    abutment.setEmergRadiusLeft(0.2);
    abutment.setEmergRadiusRight(0.2);
}

void computeMarginFromModelValues(double x1, double x2, double y1, double y2, double h1, double h2, double hf,
                                  double hl, double s1, double s2, double sf, double sl,
                                  MarginParameters& margin, AbutmentParameters& abutment,
                                  TransformParameters& transform)
{
    const Vector3 axis = transform.getAxisDirection();
    const Plane4 p0(axis, Point3(0.0, 0.0, 0.0));

    // Heights run along negative y, facial and lingual offsets along z, left and right offsets
    // along x. The suffixes f, l, 1 and 2 stand for facial, lingual, left and right.
    const Point3 f(0.0, -hf, -y1);
    const Point3 l(0.0, -hl, y2);
    const Point3 ml(-x1, -h1, 0.0);
    const Point3 mr(x2, -h2, 0.0);
    const Point3 fp = p0.project(f);
    const Point3 lp = p0.project(l);
    const Point3 mlp = p0.project(ml);
    const Point3 mrp = p0.project(mr);

    Vector3 u(fp, lp);
    Vector3 v(mlp, mrp);
    // Coinciding points give no direction: the other one turned a quarter about the axis stands in.
    const bool noFl = u.length() < 1e-9;
    const bool noMd = v.length() < 1e-9;
    // When both directions are missing, projected z becomes u and the last branch then derives v
    // from it. The order of the three tests matters, since v is built from a u that must already
    // be valid.
    if (noFl && noMd)
        u = p0.project(Vector3(0.0, 0.0, 1.0));
    if (noFl && !noMd)
        u = v.cross(axis);
    // The operand order keeps the orientation. With an axis along +y and u along +z, v comes out
    // along +x, from left to right.
    if (noMd)
        v = Vector3(axis).cross(u);
    // The four lines below form a rectangle only if u and v are perpendicular.
    orthogonalize(u, v);

    const Line lf(v, fp);
    const Line ll(v, lp);
    const Line lleft(u, mlp);
    const Line lright(u, mrp);

    // Each width is the distance from one side to the point on the opposite side. With the axis
    // along +y, x1 = 4, x2 = 6, y1 = 3 and y2 = 5, the widths are 10 and 8.
    const double widthMd = lleft.distance(mrp);
    const double widthFl = lf.distance(lp);
    margin.setWidthMd(widthMd);
    margin.setWidthFl(widthFl);

    const Point3 corners[4] = {lf.intersect(lright), ll.intersect(lright), lf.intersect(lleft),
                               ll.intersect(lleft)};
    // The mean of the corners is the rectangle's centre, which need not be the origin. In the same
    // example the corners lie at x = -4 or 6 and z = -3 or 5, giving (1, 0, 1).
    Vector3 c(0.0, 0.0, 0.0);
    for (const Point3& corner : corners)
        c = Vector3(c.x + corner.x / 4.0, c.y + corner.y / 4.0, c.z + corner.z / 4.0);
    transform.setCenterMd(v.dot(c));
    transform.setCenterFl(u.dot(c));

    // The points lie on the negative side of the plane for positive heights and an axis along +y,
    // so the sign is turned to store positive values.
    margin.setHeightFacial(-p0.distance(f));
    margin.setHeightLingual(-p0.distance(l));
    margin.setHeightLeft(-p0.distance(ml));
    margin.setHeightRight(-p0.distance(mr));

    // Coinciding facial and lingual points leave the papillae where a fresh record has them.
    if (std::fabs(widthFl) < 1e-9)
        conversionLogger().warn(
            "Model values without a facial-lingual width: papilla locations left unchanged");
    else
    {
        // The location is a fraction of the facial-lingual width, 0 at the facial side and 1 at
        // the lingual. With u of unit length, a left point 3 from the facial side of a width of 8
        // gives 0.375.
        margin.getLeftPapilla().setLoc(u.dot(Vector3(fp, mlp)) / widthFl);
        margin.getRightPapilla().setLoc(u.dot(Vector3(fp, mrp)) / widthFl);
    }

    abutment.setShoulderFacial(sf);
    abutment.setShoulderLingual(sl);
    abutment.setShoulderLeft(s1);
    abutment.setShoulderRight(s2);
}

} // namespace KTV
