/*
 * Places the drag handles around a margin line and turns a dragged handle into one named parameter
 * value. getHandlePosition maps stored parameters to a point for the current handle id, and
 * computeValues works back from a moved point to a value, so a formula changed in one must be
 * changed in the other. Both use the margin's own frame, which computeValues reaches by inverting
 * getWorldMatrix. applyValue finds the key for the current id among those filled in by
 * defineHandles and passes one command to the components in turn.
 */
#include "editor/3DWidgets/MarginHandleWidget.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/models/Margin.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace brandel
{

namespace
{

using KTV::Point3;

// Weights 0.2 to 3 onto 0.2 to 0.8 of a width.
constexpr double kWeightSpan = 0.8 - 0.2;

double weightFraction(double w)
{
    return 0.2 + (w - 0.2) * kWeightSpan / 2.8;
}

Point3 lowered(const Point3& p, double d)
{
    return Point3(p.x, p.y - d, p.z);
}

Point3 mix(double t, const Point3& a, const Point3& b)
{
    return Point3(t * a.x + (1.0 - t) * b.x, t * a.y + (1.0 - t) * b.y, t * a.z + (1.0 - t) * b.z);
}

// A lookup that throws a std::exception reads as false, so a setting that cannot be read does not
// stop the widget's construction.
bool readBool(const std::string& section, const std::string& key)
{
    try
    {
        return KTV::Config::getBool(section, key);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace

MarginHandleWidget::MarginHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    // A component of another type leaves this null; the constructor then stops early and the model
    // and record pointers stay null, which the other methods test before use.
    m_abutment = dynamic_cast<KTV::AbutmentComp*>(component);
    static const auto logger = std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.marginhandlewidget");
    m_logger = logger;
    if (!m_abutment)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_abutment->getParent());
    m_toothPart = unit;
    const int tooth = m_abutment->getToothNumber();
    m_isDovren = KTV::DetermineMaterial(m_abutment->getCaseItemId(), tooth).isDovrenCrown();
    m_useAbutmentMarginDepth = readBool("BaseUi", "UseAbutmentMarginDepthForDovren");
    // Without a tooth unit as parent, or when the unit has no root surface, even a Dovren crown
    // falls back to the abutment's own model and records.
    KTV::ToothRootSurfaceComp* root = m_isDovren && unit ? unit->getToothRootSurface() : nullptr;
    if (root)
    {
        // These are addresses of objects the root surface hands out by reference, not copies, so
        // they must outlive this widget.
        m_marginModel = &root->getRootMargin();
        m_marginParameters = &root->getRootMarginParameters();
        m_abutmentParameters = &root->getRootAbutmentParameters();
    }
    else
    {
        m_marginModel = m_abutment->getMarginModel();
        m_marginParameters = m_abutment->getMarginParameters();
        m_abutmentParameters = m_abutment->getAbutmentParameters();
    }
    m_depthsValid = true;
    KTV::Preference preference;
    m_abutment->getPreference(preference);
    // Facial and lingual depths are taken directly; mesial and distal must first be turned into
    // left and right, which depends on the tooth number.
    m_facialDepth = preference.getFacialDepth();
    m_lingualDepth = preference.getLingualDepth();
    // Throws for a tooth number outside 1-32: the widget is not made.
    KTV::MesialDistalChooser(preference.getMesialDepth(), preference.getDistalDepth())
        .compute(tooth, m_leftDepth, m_rightDepth);
}

MarginHandleWidget::~MarginHandleWidget() = default;

// For a Dovren crown with a root surface, the root margin's transform takes the place of the base
// class's matrix. computeValues inverts the result, so a change here also changes how drags are
// measured.
void MarginHandleWidget::getWorldMatrix(vtkMatrix4x4* matrix)
{
    KTV::ToothRootSurfaceComp* root = nullptr;
    if (m_isDovren)
        if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart))
            root = unit->getToothRootSurface();
    if (!root)
    {
        HandleWidget::getWorldMatrix(matrix);
        return;
    }
    vtkNew<vtkMatrix4x4> parent;
    if (ComponentView* view = getParent())
        view->getWorldMatrix(parent);
    vtkNew<vtkMatrix4x4> placement;
    KTV::xformToVtkMatrix(root->getRootMargin().getTransform(), placement);
    // The parent stands on the left, so a point goes through the placement first. Without a parent
    // view that matrix is still the identity and the placement stands alone.
    vtkMatrix4x4::Multiply4x4(parent, placement, matrix);
}

// For a Dovren crown with the setting on, the difference between the margin's and the abutment's
// heights is taken off the preference depths. A depth of 1, a margin height of 3 and an abutment
// height of 2.5 give 1 - 0.5 = 0.5. If either record is missing, the preference depths stand.
void MarginHandleWidget::getDepths(double& facial, double& lingual, double& left, double& right)
{
    facial = m_depthsValid ? m_facialDepth : 0.0;
    lingual = m_depthsValid ? m_lingualDepth : 0.0;
    left = m_depthsValid ? m_leftDepth : 0.0;
    right = m_depthsValid ? m_rightDepth : 0.0;
    if (!(m_isDovren && m_useAbutmentMarginDepth) || !m_abutment || !m_marginParameters)
        return;
    const KTV::AbutmentParameters* a = m_abutment->getAbutmentParameters();
    if (!a)
        return;
    const KTV::MarginParameters& m = *m_marginParameters;
    facial -= m.getHeightFacial() - a->getHeightFacial();
    lingual -= m.getHeightLingual() - a->getHeightLingual();
    left -= m.getHeightLeft() - a->getHeightLeft();
    right -= m.getHeightRight() - a->getHeightRight();
}

// The id comes from m_currentHandleId, so it must be set before the call. The result is in the
// margin's local frame and stays at the origin for an id without a case, or when the model or its
// parameters are missing.
void MarginHandleWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    if (!m_marginModel || !m_marginParameters)
        return;
    KTV::Margin& margin = *m_marginModel;
    const KTV::MarginParameters& mp = *m_marginParameters;
    const Point3 F = margin.getFacialPoint(), Li = margin.getLingualPoint(), L = margin.getLeftPoint(),
                 R = margin.getRightPoint();
    const double P = margin.length;
    double dF, dLi, dL, dR;
    getDepths(dF, dLi, dL, dR);
    // A fifth of the size of the mean y, which lifts the emergence handles off the margin even at
    // zero emergence, unless the four values sum to 0. Four y values of -2 give 0.05 * 8 = 0.4.
    const double E = 0.05 * std::fabs(F.y + Li.y + L.y + R.y);
    const KTV::PapillaParameters& lp = mp.getLeftPapilla();
    const KTV::PapillaParameters& rp = mp.getRightPapilla();
    auto emergence = [&](int side)
    {
        if (!m_abutmentParameters)
            return 0.0;
        const KTV::AbutmentParameters& ap = *m_abutmentParameters;
        return side == 0   ? ap.getEmergHeightFace()
               : side == 1 ? ap.getEmergHeightLing()
               : side == 2 ? ap.getEmergHeightLeft()
                           : ap.getEmergHeightRight();
    };
    // A weight near 0 keeps the handle at the cardinal point, 1.5 puts it halfway and 3 puts it on
    // the corner point.
    auto tOf = [](double c) { return 1.0 - c / 3.0; };
    Point3 p(0.0, 0.0, 0.0);
    const int id = m_currentHandleId;
    switch (id)
    {
    case 0:
    case 8:
    case 12:
        p = lowered(F, dF);
        break;
    case 1:
    case 9:
        p = lowered(Li, dLi);
        break;
    case 2:
    case 10:
    case 17:
        p = lowered(L, dL);
        break;
    case 3:
    case 11:
    case 18:
        p = lowered(R, dR);
        break;
    case 4:
        p = Point3(F.x, F.y + emergence(0) + E, F.z);
        break;
    case 5:
        p = Point3(Li.x, Li.y + emergence(1) + E, Li.z);
        break;
    case 6:
        p = Point3(L.x, L.y + emergence(2) + E, L.z);
        break;
    case 7:
        p = Point3(R.x, R.y + emergence(3) + E, R.z);
        break;
    case 13:
    case 14:
        p = lowered(F, dF);
        // The handle stands a quarter of width times length to either side of the point. A width
        // of 0.3 and a length of 40 put it 3 units out.
        p.x += (id == 13 ? -0.25 : 0.25) * mp.getWidthFacial() * P;
        break;
    case 15:
    case 16:
        p = lowered(Li, dLi);
        p.x += (id == 15 ? -0.25 : 0.25) * mp.getWidthLingual() * P;
        break;
    case 19:
    case 20:
        p = lowered(L, dL);
        p.z += (id == 19 ? -0.25 : 0.25) * lp.getWidth() * P;
        break;
    case 21:
    case 22:
        p = lowered(R, dR);
        p.z += (id == 21 ? -0.25 : 0.25) * rp.getWidth() * P;
        break;
    case 23:
    case 27:
        p = lowered(F, dF);
        // The handle sits at a fraction of the distance to the width handle, 0.2 to 0.8 for
        // weights from 0.2 to 3, so it stays between the centre and that handle.
        p.x += (id == 23 ? -1.0 : 1.0) * 0.25 * mp.getWidthFacial() * P *
               weightFraction(id == 23 ? lp.getWeightFace() : rp.getWeightFace());
        break;
    case 25:
    case 29:
        p = lowered(Li, dLi);
        p.x += (id == 25 ? -1.0 : 1.0) * 0.25 * mp.getWidthLingual() * P *
               weightFraction(id == 25 ? lp.getWeightLing() : rp.getWeightLing());
        break;
    case 24:
    case 26:
        p = lowered(L, dL);
        p.z += (id == 24 ? -1.0 : 1.0) * 0.25 * lp.getWidth() * P *
               weightFraction(id == 24 ? lp.getWeightFacePap() : lp.getWeightLingPap());
        break;
    case 28:
    case 30:
        p = lowered(R, dR);
        p.z += (id == 28 ? -1.0 : 1.0) * 0.25 * rp.getWidth() * P *
               weightFraction(id == 28 ? rp.getWeightFacePap() : rp.getWeightLingPap());
        break;
    case 39:
        // Handles 39 and 40 show one weight at two places: 39 slides along x from the facial point
        // and 40 along z from the left point, towards corners that differ only in height. The
        // three pairs below follow the same pattern.
        p = mix(tOf(mp.getContourFaceLeftWeight()), F, Point3(L.x, F.y, F.z));
        break;
    case 40:
        p = mix(tOf(mp.getContourFaceLeftWeight()), L, Point3(L.x, L.y, F.z));
        break;
    case 41:
        p = mix(tOf(mp.getContourFaceRightWeight()), F, Point3(R.x, F.y, F.z));
        break;
    case 42:
        p = mix(tOf(mp.getContourFaceRightWeight()), R, Point3(R.x, R.y, F.z));
        break;
    case 43:
        p = mix(tOf(mp.getContourLingLeftWeight()), Li, Point3(L.x, Li.y, Li.z));
        break;
    case 44:
        p = mix(tOf(mp.getContourLingLeftWeight()), L, Point3(L.x, L.y, Li.z));
        break;
    case 45:
        p = mix(tOf(mp.getContourLingRightWeight()), Li, Point3(R.x, Li.y, Li.z));
        break;
    case 46:
        p = mix(tOf(mp.getContourLingRightWeight()), R, Point3(R.x, R.y, Li.z));
        break;
    default:
        break;
    }
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

// Gives the point where a handle's line starts. Handles at a cardinal point start at the bare
// margin point, so the line of a height handle spans the depth. Width handles start at the lowered
// point, which keeps their line level with the handle.
void MarginHandleWidget::getLocalHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    if (!m_marginModel)
        return;
    KTV::Margin& margin = *m_marginModel;
    double dF, dLi, dL, dR;
    getDepths(dF, dLi, dL, dR);
    Point3 p(0.0, 0.0, 0.0);
    const int id = m_currentHandleId;
    if (id == 0 || id == 8 || id == 12 || id == 4 || id == 39 || id == 41)
        p = margin.getFacialPoint();
    else if (id == 1 || id == 9 || id == 5 || id == 43 || id == 45)
        p = margin.getLingualPoint();
    else if (id == 2 || id == 10 || id == 17 || id == 6 || id == 40 || id == 44)
        p = margin.getLeftPoint();
    else if (id == 3 || id == 11 || id == 18 || id == 7 || id == 42 || id == 46)
        p = margin.getRightPoint();
    else if (id == 13 || id == 14)
        p = lowered(margin.getFacialPoint(), dF);
    else if (id == 15 || id == 16)
        p = lowered(margin.getLingualPoint(), dLi);
    else if (id == 19 || id == 20)
        p = lowered(margin.getLeftPoint(), dL);
    else if (id == 21 || id == 22)
        p = lowered(margin.getRightPoint(), dR);
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

// Both calls depend on the current handle id, and neither writes the fourth element of its array.
void MarginHandleWidget::getLineEnds(double* p1, double* p2)
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
}

// The axis and direction arguments are not used: the handle id alone picks which component of the
// displacement counts. Empty lists on return mean that there is no value to apply.
void MarginHandleWidget::computeValues(const double* position, int, int, int& id, std::vector<int>& ids,
                                       std::vector<double>& values)
{
    ids.clear();
    values.clear();
    if (!m_marginModel || !m_marginParameters)
        return;
    vtkNew<vtkMatrix4x4> inverse;
    getWorldMatrix(inverse);
    inverse->Invert();
    const double in[4] = {position[0], position[1], position[2], 1.0};
    double D[4];
    // The fourth component of 1 makes the inverse undo the translation as well. The result is not
    // divided by its own fourth component, which presumes an affine world matrix.
    inverse->MultiplyPoint(in, D);
    // Must come before getHandlePosition, which reads it; with a stale id the displacement would
    // be measured from another handle.
    m_currentHandleId = id;
    double h[3];
    getHandlePosition(h);
    const double Dx = D[0] - h[0], Dy = D[1] - h[1], Dz = D[2] - h[2];
    KTV::Margin& margin = *m_marginModel;
    const KTV::MarginParameters& mp = *m_marginParameters;
    const KTV::PapillaParameters& lp = mp.getLeftPapilla();
    const KTV::PapillaParameters& rp = mp.getRightPapilla();
    const Point3 F = margin.getFacialPoint(), Li = margin.getLingualPoint(), L = margin.getLeftPoint(),
                 R = margin.getRightPoint();
    const double P = margin.length;
    bool ok = true;
    // Returns 0 on a zero divisor so that the clamps still get a finite number; the ok flag then
    // discards the whole result.
    auto over = [&](double numerator, double divisor)
    {
        if (divisor == 0.0)
        {
            ok = false;
            return 0.0;
        }
        return numerator / divisor;
    };
    // Inverts weightFraction scaled by the quarter width. With width 0.4 and length 30, a drag of
    // 0.9 changes the weight by 0.9 * 2.8 / (0.4 * 0.25 * 30 * 0.6) = 1.4. The sign is -1 for
    // handles on the negative side, so that dragging outwards raises the weight.
    auto weight = [&](double current, double sign, double d, double width)
    { return std::clamp(current + sign * over(d * 2.8, width * 0.25 * P * kWeightSpan), 0.2, 3.0); };
    auto contour = [&](double current, double change) { return std::clamp(current + change, 0.1, 3.0); };
    double v = 0.0;
    switch (id)
    {
    case 0:
        // Handles 0 to 3 report the bare displacement, not a new total. The signs are set so that
        // 0 and 1 count as positive in opposite z directions, and 2 and 3 in opposite x
        // directions.
        v = -Dz;
        break;
    case 1:
        v = Dz;
        break;
    case 2:
        v = -Dx;
        break;
    case 3:
        v = Dx;
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    {
        const KTV::AbutmentParameters* ap = m_abutmentParameters;
        const double current = !ap       ? 0.0
                               : id == 4 ? ap->getEmergHeightFace()
                               : id == 5 ? ap->getEmergHeightLing()
                               : id == 6 ? ap->getEmergHeightLeft()
                                         : ap->getEmergHeightRight();
        // The emergence grows with y and cannot go below 0: from a current 0.5, a drag of -0.7
        // gives 0.
        v = current + Dy;
        if (v < 1e-6)
            v = 0.0;
        break;
    }
    case 8:
        // Raising the handle lowers the height: 2 with a Dy of 0.5 becomes 1.5. Handles 8 to 11
        // have no clamp.
        v = mp.getHeightFacial() - Dy;
        break;
    case 9:
        v = mp.getHeightLingual() - Dy;
        break;
    case 10:
        v = mp.getHeightLeft() - Dy;
        break;
    case 11:
        v = mp.getHeightRight() - Dy;
        break;
    case 12:
        // The location counts in half lengths, so a drag of P / 2 shifts it by 1.
        v = std::clamp(mp.getLocFacial() + over(2.0 * Dx, P), -1.0, 1.0);
        break;
    case 13:
    case 14:
        // Undoes the quarter offset of getHandlePosition. With a length of 40 and a width of 0.3,
        // dragging handle 13 by -1 gives 0.3 + 4 / 40 = 0.4; handle 14 gets the same from +1.
        v = std::clamp(mp.getWidthFacial() + (id == 13 ? -1.0 : 1.0) * over(4.0 * Dx, P), 0.1, 0.5);
        break;
    case 15:
    case 16:
        v = std::clamp(mp.getWidthLingual() + (id == 15 ? -1.0 : 1.0) * over(4.0 * Dx, P), 0.1, 0.5);
        break;
    case 17:
        v = std::clamp(lp.getLoc() + over(2.0 * Dz, P), -1.0, 1.0);
        break;
    case 18:
        v = std::clamp(rp.getLoc() + over(2.0 * Dz, P), -1.0, 1.0);
        break;
    case 19:
    case 20:
        v = std::clamp(lp.getWidth() + (id == 19 ? -1.0 : 1.0) * over(4.0 * Dz, P), 0.1, 0.5);
        break;
    case 21:
    case 22:
        v = std::clamp(rp.getWidth() + (id == 21 ? -1.0 : 1.0) * over(4.0 * Dz, P), 0.1, 0.5);
        break;
    case 23:
        v = weight(lp.getWeightFace(), -1.0, Dx, mp.getWidthFacial());
        break;
    case 27:
        v = weight(rp.getWeightFace(), 1.0, Dx, mp.getWidthFacial());
        break;
    case 25:
        v = weight(lp.getWeightLing(), -1.0, Dx, mp.getWidthLingual());
        break;
    case 29:
        v = weight(rp.getWeightLing(), 1.0, Dx, mp.getWidthLingual());
        break;
    case 24:
        v = weight(lp.getWeightFacePap(), -1.0, Dz, lp.getWidth());
        break;
    case 26:
        v = weight(lp.getWeightLingPap(), 1.0, Dz, lp.getWidth());
        break;
    case 28:
        v = weight(rp.getWeightFacePap(), -1.0, Dz, rp.getWidth());
        break;
    case 30:
        v = weight(rp.getWeightLingPap(), 1.0, Dz, rp.getWidth());
        break;
    case 39:
        // Inverts the mix in getHandlePosition, where one unit of weight moves the handle a third
        // of the way to the corner. With F.x = 0, L.x = -6 and a weight of 1, a drag of -1 gives 1
        // + 3 / 6 = 1.5.
        v = contour(mp.getContourFaceLeftWeight(), -over(3.0 * Dx, F.x - L.x));
        break;
    case 40:
        v = contour(mp.getContourFaceLeftWeight(), -over(3.0 * Dz, L.z - F.z));
        break;
    case 41:
        v = contour(mp.getContourFaceRightWeight(), over(3.0 * Dx, R.x - F.x));
        break;
    case 42:
        v = contour(mp.getContourFaceRightWeight(), -over(3.0 * Dz, R.z - F.z));
        break;
    case 43:
        v = contour(mp.getContourLingLeftWeight(), -over(3.0 * Dx, Li.x - L.x));
        break;
    case 44:
        v = contour(mp.getContourLingLeftWeight(), -over(3.0 * Dz, L.z - Li.z));
        break;
    case 45:
        v = contour(mp.getContourLingRightWeight(), over(3.0 * Dx, R.x - Li.x));
        break;
    case 46:
        v = contour(mp.getContourLingRightWeight(), -over(3.0 * Dz, R.z - Li.z));
        break;
    default:
        return;
    }
    if (!ok)
    {
        // A degenerate margin would store inf or NaN: nothing is applied.
        m_logger->debug("MarginHandleWidget " + getName() + ": zero divisor for id " + std::to_string(id));
        return;
    }
    ids.push_back(id);
    values.push_back(v);
}

// Takes the key from m_currentHandleId, which computeValues sets, so the two must run for the same
// handle. Without a key, an abutment or a tooth unit nothing happens.
void MarginHandleWidget::applyValue(double value)
{
    const auto found = m_keys.find(m_currentHandleId);
    if (found == m_keys.end() || !m_abutment)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    if (!unit)
        return;
    // A missing link in the chain from scene manager to interactor leaves this null, and both
    // modifier keys then count as not pressed.
    vtkRenderWindowInteractor* interactor = nullptr;
    if (SceneManager* scene = getSceneManager())
        if (vtkRenderer* renderer = scene->getRenderer())
            if (vtkRenderWindow* window = renderer->GetRenderWindow())
                interactor = window->GetInteractor();
    const bool control = interactor && interactor->GetControlKey() != 0;
    const bool shift = interactor && interactor->GetShiftKey() != 0;
    KTV::UpdateExpressionCmd* command = unit->makeUpdateCommandEx(
        found->second, value, getHandlePoint(), m_dragPoint, control ? 1 : 0, shift ? 1 : 0);
    {
        std::ostringstream line;
        line << found->second << " = " << value;
        m_logger->info(line.str());
    }
    // The same command goes to the margin, the abutment and the base surface in this order; the
    // margin and the base surface may be absent.
    if (KTV::MarginComp* margin = unit->getMarginComp())
        margin->setParameter(*command);
    m_abutment->setParameter(*command);
    if (KTV::BaseSurfaceComp* base = m_abutment->getBaseSurfaceComp())
        base->setParameter(*command);
    // This method owns the command and frees it after the last component has used it, so a
    // component must not keep a pointer to it.
    delete command;
}

// Pairs such as 13 and 14 carry one key because both handles edit the same parameter from opposite
// sides. Ids 31 to 38 have no entry here and no case in computeValues, so they change nothing.
void MarginHandleWidget::defineHandles()
{
    const std::pair<int, const char*> keys[] = {{0, "margin.facial_width_delta"},
                                                {1, "margin.lingual_width_delta"},
                                                {2, "margin.md_width_left_delta"},
                                                {3, "margin.md_width_right_delta"},
                                                {4, "margin.emergence_height_facial"},
                                                {5, "margin.emergence_height_lingual"},
                                                {6, "margin.emergence_height_left"},
                                                {7, "margin.emergence_height_right"},
                                                {8, "height_facial"},
                                                {9, "height_lingual"},
                                                {10, "height_left"},
                                                {11, "height_right"},
                                                {12, "margin_loc_facial"},
                                                {13, "margin_width_facial"},
                                                {14, "margin_width_facial"},
                                                {15, "margin_width_lingual"},
                                                {16, "margin_width_lingual"},
                                                {17, "pap_loc_left"},
                                                {18, "pap_loc_right"},
                                                {19, "pap_width_left"},
                                                {20, "pap_width_left"},
                                                {21, "pap_width_right"},
                                                {22, "pap_width_right"},
                                                {23, "pap_weight_face_left"},
                                                {24, "pap_weight_face_pap_left"},
                                                {25, "pap_weight_ling_left"},
                                                {26, "pap_weight_ling_pap_left"},
                                                {27, "pap_weight_face_right"},
                                                {28, "pap_weight_face_pap_right"},
                                                {29, "pap_weight_ling_right"},
                                                {30, "pap_weight_ling_pap_right"},
                                                {39, "contour_weight_facial_left"},
                                                {40, "contour_weight_facial_left"},
                                                {41, "contour_weight_facial_right"},
                                                {42, "contour_weight_facial_right"},
                                                {43, "contour_weight_lingual_left"},
                                                {44, "contour_weight_lingual_left"},
                                                {45, "contour_weight_lingual_right"},
                                                {46, "contour_weight_lingual_right"}};
    for (const auto& [id, key] : keys)
        m_keys[id] = key;
}

} // namespace brandel
