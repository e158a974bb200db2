// Emergence-profile values brought into a consistent state at load, the emergence shape of the case,
// the Vurn emergence heights and the corner arc of the profile construction.

#include "components/abutments/AbutmentComp.h"

#include "data/material/DetermineMaterial.h"
#include "data/records/LeadIn.h"
#include "services/Config.h"

#include <cmath>

namespace KTV
{

namespace
{

using Setter = void (AbutmentParameters::*)(const double&);
using Getter = double (AbutmentParameters::*)() const;
// The four sides run facial, lingual, left, right in this and the following member tables. The
// loops below pair a getter with a setter through the index alone, so a side added or moved in one
// table must move in all of them.
const Getter kSideWidths[4] = {&AbutmentParameters::getEpsFacialWidth,
                               &AbutmentParameters::getEpsLingualWidth, &AbutmentParameters::getEpsLeftWidth,
                               &AbutmentParameters::getEpsRightWidth};
const Getter kSideHeights[4] = {
    &AbutmentParameters::getEpsFacialHeight, &AbutmentParameters::getEpsLingualHeight,
    &AbutmentParameters::getEpsLeftHeight, &AbutmentParameters::getEpsRightHeight};
const Setter kSetWidths[4] = {&AbutmentParameters::setEpsFacialWidth, &AbutmentParameters::setEpsLingualWidth,
                              &AbutmentParameters::setEpsLeftWidth, &AbutmentParameters::setEpsRightWidth};
const Setter kSetHeights[4] = {&AbutmentParameters::setEpsFacialHeight,
                               &AbutmentParameters::setEpsLingualHeight,
                               &AbutmentParameters::setEpsLeftHeight, &AbutmentParameters::setEpsRightHeight};
const Setter kSetRadii[4] = {&AbutmentParameters::setEpsFacialRadius,
                             &AbutmentParameters::setEpsLingualRadius, &AbutmentParameters::setEpsLeftRadius,
                             &AbutmentParameters::setEpsRightRadius};

// LeadIn is built from radii, so the interface diameters are halved while the two heights go in
// unchanged.
double leadInTopRadius(const InterfaceParameters& i)
{
    return LeadIn(i.interfaceDia / 2.0, i.leadinDia / 2.0, i.leadinHeight, i.leadinDia2nd / 2.0,
                  i.leadinHeight2nd)
        .leadInRadius2;
}

} // namespace

// Spreads the single start values of the profile over the four sides. One side width or height
// that differs from zero is enough to leave the record alone, so values already held per side are
// not overwritten. The side radii are not part of that test but are replaced with the rest.
void AbutmentComp::migrateEpsSideValues()
{
    for (int i = 0; i < 4; ++i)
        if (std::fabs((m_params.*kSideWidths[i])()) >= 1e-6 ||
            std::fabs((m_params.*kSideHeights[i])()) >= 1e-6)
            return;
    // A start height of zero or below means there is no profile to spread.
    if (m_params.getEmergStartHeight() <= 1e-6)
        return;
    // Side widths are measured from the axis, hence the half: a start diameter of 5.0 gives 2.5 on
    // each side.
    const double width = m_params.getEmergStartDiameter() / 2.0;
    const double height = m_params.getEmergStartHeight();
    const double radius = m_params.getEmergFilletRadius();
    for (int i = 0; i < 4; ++i)
    {
        (m_params.*kSetWidths[i])(width);
        (m_params.*kSetHeights[i])(height);
        (m_params.*kSetRadii[i])(radius);
    }
}

// Collapses the transition to zero height at the wider lead-in diameter, with both angles and the
// curve radius at zero.
void AbutmentComp::resetStraightTransition()
{
    const InterfaceParameters i = m_interface;
    // Takes the larger lead-in diameter: 4.0 and a second one of 3.5 give 4.0.
    double d = i.leadinDia2nd;
    if (i.leadinDia + 1e-6 > d)
        d = i.leadinDia;
    // This interface is reset whatever height it holds, unless diameter, height and curve radius
    // already match the target. Other interfaces are reset when they are not curved and have no
    // transition height yet.
    if (i.interfaceId == 178)
    {
        if (std::fabs(m_params.getEmergTransitDiameter() - d) <= 1e-6 &&
            std::fabs(m_params.getEmergTransitHeight()) <= 1e-6 &&
            std::fabs(m_params.getEmergTransCurveRadius()) <= 1e-6)
            return;
    }
    else if (m_curvedInterface || m_params.getEmergTransitHeight() >= 1e-6)
    {
        return;
    }
    m_params.setEmergTransitHeight(0.0);
    m_params.setEmergTransitDiameter(d);
    m_params.setEmergAxialAngle(0.0);
    m_params.setEmergOrientAngle(0.0);
    m_params.setEmergTransCurveRadius(0.0);
}

// Works on the record passed in, while the interface and the material come from this component.
// The result tells the caller whether a side value was written.
bool AbutmentComp::applyEpsTolerance(AbutmentParameters* p)
{
    if (std::fabs(p->getEmergStartHeight()) >= 1e-6)
        return false;
    const double tolerance = Config::getDouble("Model", "EpsTolerance");
    DetermineMaterial material(getCaseIdNumber(), getNumber());
    if (material.isConusOverdenture() || material.isCurvedInterface() || m_interface.interfaceId < 1)
        return false;
    const double r = leadInTopRadius(m_interface);
    bool changed = false;
    for (int i = 0; i < 4; ++i)
    {
        // Heights already at zero are skipped, so they do not count as a change. With a tolerance
        // of 0.2, a height of 0.15 becomes 0 and one of 0.3 stays.
        const double height = std::fabs((p->*kSideHeights[i])());
        if (height > 1e-6 && height < tolerance)
        {
            (p->*kSetHeights[i])(0.0);
            changed = true;
        }
        // The width is tied to the lead-in's top radius on every side, whether or not its height
        // was snapped.
        if (std::fabs((p->*kSideWidths[i])() - r) > 1e-6)
        {
            (p->*kSetWidths[i])(r);
            changed = true;
        }
    }
    // The mean uses the heights after snapping: 0, 0, 1.0 and 1.0 give 0.5. A start height that is
    // no longer zero makes the next call return at once.
    if (changed)
        p->setEmergStartHeight((p->getEpsFacialHeight() + p->getEpsLingualHeight() + p->getEpsLeftHeight() +
                                p->getEpsRightHeight()) /
                               4.0);
    return changed;
}

// Switching on writes one height to all four sides. Switching off writes zero, but just when all
// four heights lie in the configured range, so heights outside it survive.
void AbutmentComp::setVurnConfig(bool on)
{
    double h = 0.0;
    if (on)
    {
        try
        {
            h = Config::getDouble("Model", "VurnEmergenceHeight");
        }
        catch (...)
        {
            h = 1.8;
        }
    }
    else if (!isVurnEmergenceHeightInRange())
    {
        return;
    }
    m_params.setEmergHeightFace(h);
    m_params.setEmergHeightLing(h);
    m_params.setEmergHeightLeft(h);
    m_params.setEmergHeightRight(h);
}

// The preference decides first and the automation value is the fallback. Results are 0 straight, 1
// concave, 2 convex, 3 and 4 for the soft tissue variants, and -1 when neither source names a
// shape.
int AbutmentComp::getEpsShapeName()
{
    Preference preference;
    getPreference(preference);
    // The preference numbers the shapes differently from the result, so its 0, 1 and 2 map to 1, 2
    // and 0.
    switch (preference.getEmergenceShape())
    {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        break;
    }
    const AutomationCPP item = getAutomationValue("eps shape");
    if (item.getId() < 0)
        return -1;
    const std::string& value = item.getValue();
    if (value == "straight eps")
        return 0;
    if (value == "concave eps")
        return 1;
    if (value == "convex eps")
        return 2;
    if (value == "follow soft tissue")
        return 3;
    if (value == "follow soft tissue but no convex")
        return 4;
    return -1;
}

// The arguments come with y before x. For P = (0, 2), Q = (3, 2) and h0 = 1.5 the legs meet at a
// right angle, t is 0.5 and the radius is 0.5.
double AbutmentComp::cornerArcRadius(double h0, double y1, double x1, double y2, double x2)
{
    // Corner P with one leg towards the origin, one towards Q; the circle touches both legs at the
    // distance t from the corner.
    const double toOrigin = std::hypot(x1, y1);
    const double toQ = std::hypot(x2 - x1, y2 - y1);
    if (toOrigin < 1e-12 || toQ < 1e-12)
        return 1e-6;
    const double u1x = -x1 / toOrigin, u1y = -y1 / toOrigin;
    const double u2x = (x2 - x1) / toQ, u2y = (y2 - y1) / toQ;
    const double cross = u1x * u2y - u1y * u2x;
    // Nearly parallel legs have no usable tangent circle, and det below equals minus this cross
    // product, so the test also keeps the division away from zero.
    if (std::fabs(cross) < 1e-4)
        return 1e-6;
    const double t = y1 - h0;
    const double t1x = x1 + t * u1x, t1y = y1 + t * u1y;
    const double t2x = x1 + t * u2x, t2y = y1 + t * u2y;
    // Centre C = T1 + a n1 = T2 + b n2 with n the legs' normals; solve for a.
    const double n1x = -u1y, n1y = u1x, n2x = -u2y, n2y = u2x;
    const double dx = t2x - t1x, dy = t2y - t1y;
    const double det = n1x * (-n2y) - n1y * (-n2x);
    // Cramer's rule for a. Its sign depends on which way the corner turns, so the absolute value
    // is the radius.
    const double a = (dx * (-n2y) - dy * (-n2x)) / det;
    return std::fabs(a);
}

} // namespace KTV
