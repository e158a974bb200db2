/*
 * Loads a tooth unit that has no implant and works out the root points for the bottom of its
 * cemented crown. dbselect restores the transforms, applies the restoration's path of insertion
 * again and, for a Quorvane suprastructure bridge with the option on, goes on to initRootPoints.
 * That one hands the crown and the soft tissue to computeRootPoints, which runs the helpers in
 * detail in a fixed order: default heights from the margin corners, probe distances in their
 * place, then the points. The probe can also raise the unit's margin heights, so computing points
 * may change the margin.
 */
#include "components/teeth/PseudoToothUnitComp.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothClasses.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "services/Config.h"

#include <vtkMatrix4x4.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace KTV
{

PseudoToothUnitComp::PseudoToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothUnitComp(name, caseId, tooth)
{
    setLogger(std::make_shared<Logger>("morvane.zpr.components.pseudotoothunitcomp"));
}

PseudoToothUnitComp::~PseudoToothUnitComp() = default;

int PseudoToothUnitComp::getTypeId() const
{
    return TypeIds::PseudoToothUnitComp;
}

bool PseudoToothUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::PseudoToothUnitComp || ToothUnitComp::isA(typeId);
}

XForm PseudoToothUnitComp::placementWithoutTransformer(int caseItem, int number)
{
    logger()->error("No transformer found for a pseudo tooth unit: " + std::to_string(caseItem) + " " +
                    std::to_string(number));
    return XForm();
}

void PseudoToothUnitComp::dbselect(Command& command)
{
    try
    {
        // Without transforms there is nothing to place, so a false result ends the load before the
        // path of insertion, the root points and refresh.
        if (!loadTransforms(command))
            return;
        rememberLoadedParameters();
    }
    catch (const std::exception& e)
    {
        logger()->error(std::string("(PseudoToothUnitComp::dbselect) ") + e.what());
        return;
    }
    // The path of insertion goes on top of the transforms just loaded and has to wait for them.
    // The restoration loads its own record before it passes the select event to its units.
    reapplyPathOfInsertion();

    CementedCrownComp* cemented = getCementedCrown();
    if (cemented && cemented->getModel() && Config::getBool("QuintorUi", "EnableRootInit") &&
        DetermineMaterial(getCaseItemId(), -1).isQuorvaneSuprastructureBridge())
    {
        try
        {
            std::unique_ptr<CrownBottomParametersDAO> dao(CrownBottomParametersDAOFactory::getDAO(""));
            if (!dao)
            {
                logger()->error("Can't access database");
                return;
            }
            // Only the identifiers of the stored row are taken over, and only where they differ;
            // the model's other bottom parameters stay as they are.
            const CrownBottomParameters stored = dao->read(getCaseItemId(), getNumber(), nullptr);
            if (auto* model = dynamic_cast<LSMCrown*>(cemented->getModel()))
            {
                if (model->bottomParameters.getCaseToothId() != stored.getCaseToothId())
                    model->bottomParameters.setCaseToothId(stored.getCaseToothId());
                if (model->bottomParameters.getSeq() != stored.getSeq())
                    model->bottomParameters.setSeq(stored.getSeq());
            }
        }
        catch (const std::exception& e)
        {
            logger()->error(std::string("(PseudoToothUnitComp::dbselect) ") + e.what());
            return;
        }
        initRootPoints();
    }
    refresh();
}

void PseudoToothUnitComp::setMatrix(const Matrix<double>& matrix)
{
    vtkMatrix4x4* own = getMatrix();
    // vtkMatrix4x4::SetElement marks the matrix modified only when the value changes.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            own->SetElement(int(i), int(j), matrix(i, j));
}

void PseudoToothUnitComp::initRootPoints()
{
    // Where a link of this chain is missing the soft tissue is null, and computeRootPoints keeps
    // its default heights.
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    Dfd2OutputComp* output = root ? root->getDfd2Output(getNumber()) : nullptr;
    SoftTissueComp* softTissue = output ? output->getSoftTissue() : nullptr;
    CementedCrownComp* cemented = getCementedCrown();
    auto* model = cemented ? dynamic_cast<LSMCrown*>(cemented->getModel()) : nullptr;
    if (!model)
        return;
    std::vector<Point3> facial, lingual, left, right;
    // Both alternative flags are false here, so an anterior tooth gets mode 1 and a posterior one
    // mode 0. The call can raise the unit's margin heights as a side effect.
    computeRootPoints(this, cemented, softTissue, facial, lingual, left, right, false, false);
    // Lists left empty mean nothing could be computed: the stored points stay.
    if (facial.empty())
        return;
    model->bottomParameters.setFacialControlPoints(facial);
    model->markBottomChanged();
    model->bottomParameters.setLingualControlPoints(lingual);
    model->markBottomChanged();
    model->bottomParameters.setLeftControlPoints(left);
    model->markBottomChanged();
    model->bottomParameters.setRightControlPoints(right);
    model->markBottomChanged();
}

namespace detail
{

Point3 MarginCorners::centre() const
{
    return Point3((f.x + l.x + L.x + R.x) * 0.25, (f.y + l.y + L.y + R.y) * 0.25,
                  (f.z + l.z + L.z + R.z) * 0.25);
}

// Heights are kept relative to their margin point: the point's y is subtracted here and added back
// in placeRootPoints, which gives a fixed level. With f.y = 1 in mode 0, hf is 5 - 1 = 4 and the
// second facial point lands at y = 5.
RootPointHeights rootPointHeights(const MarginCorners& m, const RootModelValues& v, bool anterior,
                                  bool anteriorAlt, bool posteriorAlt)
{
    RootPointHeights r;
    // s and t are the steps from a second point towards the opposite one; e1, e2 and w follow from
    // the bottom extents and have floors. For L.x = -3, R.x = 3 and g3 = 8, t is 0.3 * 6 = 1.8 and
    // w is 0.5 * (8 - 6) = 1; with g3 = 6 the floor of 0.5 holds.
    r.s = 0.37 * (m.l.z - m.f.z);
    r.t = 0.3 * (m.R.x - m.L.x);
    r.e1 = std::max(v.g1 + m.f.z, 1.0);
    r.e2 = std::max(v.g2 - m.l.z, 1.0);
    r.w = std::max(0.5 * (v.g3 + m.L.x - m.R.x), 0.5);
    // Each flag counts only for its own region: anteriorAlt does nothing for a posterior tooth,
    // posteriorAlt nothing for an anterior one. Mode 0 keeps the defaults of 5.
    if (anterior && !anteriorAlt)
    {
        r.mode = 1;
        r.hf = 7.0;
    }
    else if ((anterior && anteriorAlt) || (!anterior && posteriorAlt))
    {
        r.mode = 2;
        r.hl = 7.0;
        r.hr = 6.0;
        r.hf = 8.0;
    }
    r.hf -= m.f.y;
    r.hl -= m.l.y;
    // hL is taken from hr before hr loses R.y, so both sides start from the same level, 6 in mode
    // 2. Swapping these two lines would mix R.y into the left height.
    r.hL = r.hr - m.L.y;
    r.hr -= m.R.y;
    r.h = 6.0 - m.centre().y;
    return r;
}

void applyProbeDistances(RootPointHeights& r, const double (&d)[5])
{
    // The centre falls back to the largest distance and, when that is 0 too, to the computed h.
    // For d = {0, 3, 0, 4, 0} the centre becomes 4, and the heights end as hf = 4, hl = 3, hL = 4,
    // hr = 4. Five zeros give h to all four sides in place of the mode's defaults, unless h is
    // itself 0.
    double dc = d[4];
    if (dc == 0.0)
        dc = *std::max_element(std::begin(d), std::end(d));
    if (dc == 0.0)
        dc = r.h;
    else
        r.h = dc;
    if (d[0] != 0.0)
        r.hf = d[0];
    else if (dc != 0.0)
        r.hf = dc;
    const double fallback = dc != 0.0 ? dc : r.hf;
    r.hl = d[1] != 0.0 ? d[1] : fallback;
    r.hL = d[2] != 0.0 ? d[2] : fallback;
    r.hr = d[3] != 0.0 ? d[3] : fallback;
}

double probeDistance(const Octree& surface, const Point3& p, const Vector3& a, bool& reversed)
{
    const double unlimited = std::numeric_limits<double>::max();
    Point3 hit;
    double distance = 0.0;
    int triangle = -1;
    reversed = false;
    if (surface.intersectRay(p, a, hit, distance, triangle, true, reversed, false, unlimited))
        return distance;
    Point3 closest;
    int index = -1;
    // A vertex off the axis counts only by its share along a: one 2 mm away at 60 degrees to a
    // gives 0.5 * 2 = 1.
    if (surface.getClosestPointSide(p, a, closest, distance, index, reversed, unlimited))
        return std::fabs(normalize(closest - p).dot(a)) * distance;
    // The failed searches may have set reversed; clearing it keeps the caller from correcting the
    // margin for a surface that was not found.
    reversed = false;
    return 0.0;
}

void placeRootPoints(RootPointHeights r, const MarginCorners& m, const RootModelValues& v,
                     std::vector<Point3>& facial, std::vector<Point3>& lingual, std::vector<Point3>& left,
                     std::vector<Point3>& right)
{
    const Point3 ctr = m.centre();
    const double y = r.h + 1.0;
    // The order of the clamps matters: mode 1 raises hf first and then limits hl by the raised
    // value. With h = 5 the level y is 6, so hf = 4 becomes 6 and hl = 9 becomes 7. Mode 2 instead
    // holds facial and lingual at or above y and the two sides at or below it.
    if (r.mode == 1)
    {
        r.hf = std::max(y, r.hf);
        r.hl = std::min(r.hf + 1.0, r.hl);
        r.hL = std::min(y, r.hL);
        r.hr = std::min(y, r.hr);
    }
    else if (r.mode == 2)
    {
        r.hf = std::max(y, r.hf);
        r.hl = std::max(y, r.hl);
        r.hL = std::min(y, r.hL);
        r.hr = std::min(y, r.hr);
    }
    // With f on the low z side and L on the low x side, positive indents move the first points
    // inwards, while the second points go outwards at the computed heights.
    const Point3 a1 = m.f + Point3(0.0, v.k, v.b1);
    const Point3 a2 = m.f + Point3(0.0, r.hf, -0.5 * r.e1);
    const Point3 l1 = m.l + Point3(0.0, v.k, -v.b3);
    const Point3 l2 = m.l + Point3(0.0, r.hl, 1.2 * r.e2);
    const Vector3 fl = normalize(l2 - a2);
    Point3 a3 = a2 + fl * r.s;
    Point3 l3 = l2 - fl * r.s;
    const Point3 p1 = m.L + Point3(v.b2, v.k, 0.0);
    const Point3 p2 = m.L + Point3(-0.3 * r.w, r.hL, 0.0);
    const Point3 q1 = m.R + Point3(-v.b2, v.k, 0.0);
    const Point3 q2 = m.R + Point3(0.3 * r.w, r.hr, 0.0);
    const Vector3 lr = normalize(q2 - p2);
    Point3 p3 = p2 + lr * r.t;
    Point3 q3 = q2 - lr * r.t;
    // Outside mode 1 the third points are levelled at h above the margin centre; without a probe
    // that is (6 - ctr.y) + ctr.y = 6.
    if (r.mode != 1)
        for (Point3* third : {&a3, &l3, &p3, &q3})
            third->y = r.h + ctr.y;
    facial = {a1, a2, a3};
    lingual = {l1, l2, l3};
    left = {p1, p2, p3};
    right = {q1, q2, q3};
}

} // namespace detail

namespace
{

detail::MarginCorners marginCorners(Margin& margin, const XForm& frame)
{
    // The braces follow the member order f, l, L, R, which the probes and corrections in
    // computeRootPoints share.
    return {frame.transformPoint(margin.getFacialPoint()), frame.transformPoint(margin.getLingualPoint()),
            frame.transformPoint(margin.getLeftPoint()), frame.transformPoint(margin.getRightPoint())};
}

// Raises the margin heights by the corrections (facial, lingual, left, right) found below the margin.
void raiseMarginHeights(PseudoToothUnitComp& unit, Margin& margin, const double (&correction)[4])
{
    MarginComp* component = unit.getMarginComp();
    MarginParameters heights = component ? component->getParams() : margin.parameters;
    heights.setHeightFacial(heights.getHeightFacial() + correction[0]);
    heights.setHeightLingual(heights.getHeightLingual() + correction[1]);
    heights.setHeightLeft(heights.getHeightLeft() + correction[2]);
    heights.setHeightRight(heights.getHeightRight() + correction[3]);
    if (component && component->getMarginModel() == &margin)
        component->setMarginParameters(heights);
    else
        margin.parameters = heights;
}

} // namespace

void computeRootPoints(PseudoToothUnitComp* unit, CementedCrownComp* crown, SoftTissueComp* softTissue,
                       std::vector<Point3>& facial, std::vector<Point3>& lingual, std::vector<Point3>& left,
                       std::vector<Point3>& right, bool anteriorAlt, bool posteriorAlt)
{
    if (!facial.empty())
    {
        facial.clear();
        lingual.clear();
        left.clear();
        right.clear();
    }
    if (!crown || !unit)
        return;
    auto* model = dynamic_cast<LSMCrown*>(crown->getModel());
    CrownComp* part = unit->getCrown();
    Crown* unitModel = part ? part->getModel() : nullptr;
    // The crown-bottom values come from the cemented crown's own statistical model.
    if (!model || !dynamic_cast<LSMCrown*>(unitModel) || !unitModel->margin)
        return;
    // Margin points, frames and bottomDepth are read below, so both models and the margin are
    // brought up to date first.
    model->update();
    unitModel->update();
    Margin& margin = *unitModel->margin;
    margin.update();

    const XForm base = crown->getModelBaseFrame();
    const Point3 origin = base.transformPoint(Point3(0.0, 0.0, 0.0));
    // Subtracting the mapped origin removes the frame's translation and leaves the direction of
    // the crown's y axis, along which heights are measured and probes run.
    const Vector3 a = normalize(base.transformPoint(Point3(0.0, 1.0, 0.0)) - origin);
    detail::MarginCorners corners = marginCorners(margin, unitModel->getMarginFrame());

    const CrownBottomParameters& bottom = model->bottomParameters;
    detail::RootModelValues values;
    values.b1 = bottom.getBridgeToothBottomIndentFacial();
    values.b2 = bottom.getBridgeToothBottomIndentMd();
    values.b3 = bottom.getBridgeToothBottomIndentLingual();
    values.k = model->bottomDepth;
    values.g1 = bottom.getBridgeToothBottomExtentFacial();
    values.g2 = bottom.getBridgeToothBottomExtentLingual();
    values.g3 = bottom.getBridgeToothBottomExtentMd();
    detail::RootPointHeights heights = detail::rootPointHeights(
        corners, values, isAnterior(unit->getToothNumber()), anteriorAlt, posteriorAlt);

    const Octree* surface = softTissue ? softTissue->getSurfaceOctree() : nullptr;
    if (surface)
    {
        const Point3 probes[5] = {corners.f, corners.l, corners.L, corners.R, corners.centre()};
        double distances[5] = {};
        double corrections[4] = {};
        bool corrected = false;
        for (int i = 0; i < 5; ++i)
        {
            bool reversed = false;
            distances[i] = detail::probeDistance(*surface, base.transformPoint(probes[i]), a, reversed);
            // With the surface 1.2 behind the facial point, the facial margin height rises by 1.7
            // and the distance counts as 0.5, which applyProbeDistances cannot take for nothing
            // found. The centre has no margin height of its own, hence no correction.
            if (reversed)
            {
                if (i < 4)
                    corrections[i] = distances[i] + 0.5;
                corrected = true;
                distances[i] = 0.5;
            }
        }
        detail::applyProbeDistances(heights, distances);
        if (corrected)
        {
            raiseMarginHeights(*unit, margin, corrections);
            // Raising the heights can move the margin points, so the corners are read again; the
            // root point heights stay those of the probe.
            corners = marginCorners(margin, unitModel->getMarginFrame());
        }
    }
    detail::placeRootPoints(heights, corners, values, facial, lingual, left, right);
}

} // namespace KTV
