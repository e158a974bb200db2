/*
 * Carries changes of a crown over to the abutment beneath it. Each solve compares the unit's crown
 * parameters and transform with those it followed last; on a difference, followCrown() adds the
 * change to the abutment's own values, and the new state becomes the baseline. Because differences
 * are applied and not absolute values, adjustments made to the abutment itself are kept as far as
 * the limits allow. The baseline may move on only after followCrown(), which reads the old
 * parameters from it.
 */
#include "design/constraints/AbutmentFollowCrown.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/AnatomicalCrown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "editor/bus/DesignFlags.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

// The upper limit is applied last and would win if the limits were crossed. With 0.2 and 1.5, a
// value of 1.8 gives 1.5 and 0.1 gives 0.2.
double clampTo(double value, double low, double high)
{
    return std::min(high, std::max(low, value));
}

// Compares the two angles and two centres with a tolerance, so rounding noise does not trigger a
// rebuild. Hex rotation is not compared: turning it alone starts nothing, and the turn is carried
// over with the next change that does count.
bool transformMoved(const TransformParameters& a, const TransformParameters& b)
{
    return std::fabs(a.getAngleFl() - b.getAngleFl()) >= 1e-6 ||
           std::fabs(a.getAngleMd() - b.getAngleMd()) >= 1e-6 ||
           std::fabs(a.getCenterFl() - b.getCenterFl()) >= 1e-6 ||
           std::fabs(a.getCenterMd() - b.getCenterMd()) >= 1e-6;
}

// Writes through member pointers so that one function serves both centres. An equal value returns
// early, which keeps the modified mark off a record that did not change.
void setIfDifferent(TransformParameters& t, void (TransformParameters::*set)(const double&),
                    double (TransformParameters::*get)() const, double value)
{
    if ((t.*get)() == value)
        return;
    (t.*set)(value);
    t.setModified(true);
}

} // namespace

// Both settings are read once, here; a later change of the configuration does not reach an
// existing rule.
AbutmentFollowCrown::AbutmentFollowCrown() : ToothPartDesign("AbutmentFollowCrown")
{
    notFitToCrownEnabled = Config::getBool("Abutment", "NotFitToCrownEnabled");
    abutmentFollowCrownEnabled = Config::getBool("Abutment", "AbutmentFollowCrownEnabled");
}

AbutmentFollowCrown::~AbutmentFollowCrown() = default;

// Asks for a solve whenever the feature is on; whether the crown really changed is decided in
// solve().
bool AbutmentFollowCrown::needsSolve()
{
    return abutmentFollowCrownEnabled;
}

void AbutmentFollowCrown::solve()
{
    ToothUnitComp* unit = getToothUnitComp();
    AbutmentComp* abutment = getAbutmentComp();
    CrownComp* crown = getCrownComp();
    if (!unit || !abutment || !crown || !abutmentFollowCrownEnabled)
        return;
    // A conus abutment does not follow the crown, whether it is the abutment itself or is
    // registered with the unit.
    if (dynamic_cast<ConusAbutmentComp*>(abutment) || unit->getConusAbutment())
        return;
    CrownParameters* currentRecord = unit->getCrownParametersOfUnit();
    if (!currentRecord)
        return;
    // Both crown records are copied. followCrown() may write into the unit's crown transform, and
    // the centres set below must stay out of the unit's record.
    const CrownParameters current = *currentRecord;
    TransformParameters currentT = unit->getCrownTransformParameters();
    // The first solve takes the crown as it stands for the baseline, so the abutment does not jump
    // when the rule first runs.
    if (!crownRecorded)
    {
        followedCrownParameters = current;
        followedCrownTransform = currentT;
        crownRecorded = true;
    }
    // For an anatomical crown the model supplies both sides of the comparison: its current centre
    // and its reference centre. The shift is the difference of these two, whatever centres the
    // last solve stored, so it can be non-zero even on the first run.
    if (crown->isAnatomical())
    {
        if (auto* model = dynamic_cast<AnatomicalCrown*>(crown->getModel()))
        {
            setIfDifferent(currentT, &TransformParameters::setCenterFl, &TransformParameters::getCenterFl,
                           model->getCenterFL());
            setIfDifferent(currentT, &TransformParameters::setCenterMd, &TransformParameters::getCenterMd,
                           model->getCenterMD());
            setIfDifferent(followedCrownTransform, &TransformParameters::setCenterFl,
                           &TransformParameters::getCenterFl, model->getReferenceCenterFL());
            setIfDifferent(followedCrownTransform, &TransformParameters::setCenterMd,
                           &TransformParameters::getCenterMd, model->getReferenceCenterMD());
        }
    }
    const bool changed =
        !followedCrownParameters.equals(current) || transformMoved(currentT, followedCrownTransform);
    if (!changed)
        return;
    followCrown(current, currentT, followedCrownTransform);
    if (notFitToCrownEnabled)
        abutment->setFitToCrownFlag(false);
    abutment->updateGeometry();
    followedCrownParameters = current;
    followedCrownTransform = currentT;
}

// Works in two stages: first the angles and the margin with them, then the dimensions. The
// dimensions are changed in a local copy and written back in one go at the end, so the abutment
// never sees a half-updated record.
void AbutmentFollowCrown::followCrown(const CrownParameters& now, const TransformParameters& curT,
                                      const TransformParameters& oldT)
{
    ToothUnitComp* unit = getToothUnitComp();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    const CrownParameters old = followedCrownParameters;
    AbutmentParameters a = abutment->getParams();
    TransformParameters abutT = unit->getAbutmentTransformParameters();

    // Read before the transform changes, because the question below is whether it was vertical
    // before the turn.
    const bool vertical = abutment->isPoiVerticalCached();

    if (!curT.equals(oldT))
    {
        // Adds the crown's turn to the abutment's own angle: with the abutment at 5 and the crown
        // going from 10 to 12, the result is 7.
        abutT.setAngleFl(abutT.getAngleFl() + curT.getAngleFl() - oldT.getAngleFl());
        abutT.setAngleMd(abutT.getAngleMd() + curT.getAngleMd() - oldT.getAngleMd());
        abutT.setHexRotation(abutT.getHexRotation() + curT.getHexRotation() - oldT.getHexRotation());
        Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
        MarginParameters marginCopy = marginComp ? marginComp->getParams() : MarginParameters();
        TransformParameters t2 = abutT;
        if (margin)
        {
            // The margin is fitted to the turned angles, and the angles are then read back from
            // t2, so the abutment uses the ones the fit arrived at.
            margin->computeFromParameters(abutT.getAngleFl(), abutT.getAngleMd(), marginCopy, t2);
            abutT.setAngleFl(t2.getAngleFl());
            abutT.setAngleMd(t2.getAngleMd());
            // The refitted margin's transform keeps the turned hex rotation.
            t2.setHexRotation(abutT.getHexRotation());
        }
        abutment->setTransformParameters(abutT);
        unit->getAbutmentTransformParameters() = abutT;
        abutment->setModelTransformParameters();
        if (margin)
        {
            marginComp->setMarginParameters(marginCopy);
            // The margin's transform set decides which record of the unit takes the fitted
            // transform. If it is not 1, t2 replaces the abutment transform stored just above. The
            // margin model is updated after that, so it gets the final record.
            if (marginComp->getTransformSet() == 1)
                unit->getCrownTransformParameters() = t2;
            else
                unit->getAbutmentTransformParameters() = t2;
            margin->setTransformParameters(marginComp->getTransformParameters());
        }
        auto* restoration = dynamic_cast<RestorationComp*>(unit->getParent());
        // A sole abutment that was vertical is set back to 90 degrees in both directions after the
        // turn; in other cases the value is refreshed.
        if (restoration && restoration->countAbutments() == 1 && vertical)
        {
            abutment->setPoiFlAngle(90.0, true);
            abutment->setPoiMdAngle(90.0, true);
            abutment->setPoiMode(2);
        }
        else
        {
            abutment->refreshPoi();
        }
    }

    // A crown moved without a parameter change still moves the shoulders through its centres.
    const bool centresMoved = std::fabs(curT.getCenterFl() - oldT.getCenterFl()) >= 1e-6 ||
                              std::fabs(curT.getCenterMd() - oldT.getCenterMd()) >= 1e-6;
    if (old.equals(now) && !centresMoved)
        return;
    // Read only now, so that a margin refitted above enters the bevel limits with its new heights.
    const MarginParameters margin = marginComp ? marginComp->getParams() : MarginParameters();
    const bool posterior = unit->isPosterior();
    // A step whose denominator vanishes is skipped: the record keeps finite values.
    auto usable = [this](double denominator, const char* step)
    {
        if (std::fabs(denominator) >= 1e-6)
            return true;
        logger->debug(name + " - " + step + " skipped: zero denominator");
        return false;
    };

    a.setCuspAngle(a.getCuspAngle() + now.getCuspAngle() - old.getCuspAngle());
    const double dFacial = now.getCuspHeightFacial() - old.getCuspHeightFacial();
    if (usable(a.getCuspHeightFacial(), "facial cusp height"))
    {
        // Keeps the bevel at the same share of the cusp height: bevel 4 at height 8 with a change
        // of 1 becomes 4.5 at height 9. The bevel must come first, since it divides by the height
        // before the change.
        a.setBevelFacial(a.getBevelFacial() * dFacial / a.getCuspHeightFacial() + a.getBevelFacial());
        a.setCuspHeightFacial(a.getCuspHeightFacial() + dFacial);
    }
    if (posterior && usable(a.getCuspHeightLingual(), "lingual cusp height"))
    {
        const double d = now.getCuspHeightLingual() - old.getCuspHeightLingual();
        a.setBevelLingual(a.getBevelLingual() * d / a.getCuspHeightLingual() + a.getBevelLingual());
        a.setCuspHeightLingual(a.getCuspHeightLingual() + d);
        a.setFossaHeight(a.getFossaHeight() + now.getFossaHeight() - old.getFossaHeight());
    }
    // Half the contact width minus the centre is the crown's reach to the left, and the shoulder
    // gives up what the reach gains. With the width going from 8 to 9 and the centre from 0 to
    // 0.2, the reach grows by 0.3 and a shoulder of 0.8 becomes 0.5.
    a.setShoulderLeft(clampTo(a.getShoulderLeft() - (now.getContactWidthMd() / 2.0 - curT.getCenterMd() -
                                                     old.getContactWidthMd() / 2.0 + oldT.getCenterMd()),
                              0.2, 1.5));
    // On the right the centre counts the other way. The same change adds 0.7, and 0.8 - 0.7 = 0.1
    // is raised to the limit of 0.2.
    a.setShoulderRight(clampTo(a.getShoulderRight() - (now.getContactWidthMd() / 2.0 + curT.getCenterMd() -
                                                       old.getContactWidthMd() / 2.0 - oldT.getCenterMd()),
                               0.2, 1.5));
    double c = 0.0;
    // Posterior units use contact width and centre as on the sides. Other units use the facial and
    // lingual extents, so a moved centre alone leaves these two shoulders as they are.
    if (posterior)
    {
        a.setShoulderFacial(
            clampTo(a.getShoulderFacial() - (now.getContactWidthFl() / 2.0 - curT.getCenterFl() -
                                             old.getContactWidthFl() / 2.0 + oldT.getCenterFl()),
                    0.2, 1.5));
        c = now.getContactWidthFl() / 2.0 + curT.getCenterFl() - old.getContactWidthFl() / 2.0 -
            oldT.getCenterFl();
    }
    else
    {
        a.setShoulderFacial(
            clampTo(a.getShoulderFacial() - (now.getFacialExtent() - old.getFacialExtent()), 0.2, 1.5));
        c = now.getLingualExtent() - old.getLingualExtent();
    }
    a.setShoulderLingual(clampTo(a.getShoulderLingual() - c, 0.2, 1.5));

    const double f = a.getCuspHeightFacial();
    if (usable(now.getCuspHeightFacial() - margin.getHeightFacial(), "facial bevel"))
    {
        // Scales the change of contact height by the abutment's height above the margin relative
        // to the crown's. With a change of 0.5, an abutment height of 7, a crown height of 9 and
        // the margin at 1, the bevel gains 0.5 * 6 / 8 = 0.375.
        const double v = (now.getContactHeightFacial() - old.getContactHeightFacial()) *
                             (f - margin.getHeightFacial()) /
                             (now.getCuspHeightFacial() - margin.getHeightFacial()) +
                         a.getBevelFacial();
        // The lower limit is applied last and wins when the limits cross: height 4, radius 0.4 and
        // margin 2 give an upper limit of 3.4 but a lower one of 4, so the bevel is 4. The cusp
        // radius used here is the one before its own update below.
        a.setBevelFacial(std::max(margin.getHeightFacial() + 2.0, std::min(0.95 * f - a.getCuspRadius(), v)));
    }
    // A unit that is not posterior has the facial cusp height take the place of the lingual one,
    // with a tighter bound of 0.7 instead of 0.95.
    const double lingualHeight = posterior ? a.getCuspHeightLingual() : a.getCuspHeightFacial();
    const double u = posterior ? now.getCuspHeightLingual() : now.getCuspHeightFacial();
    const double bound = (posterior ? 0.95 : 0.7) * lingualHeight;
    if (usable(u - margin.getHeightLingual(), "lingual bevel"))
    {
        const double v = (now.getContactHeightLingual() - old.getContactHeightLingual()) *
                             (lingualHeight - margin.getHeightLingual()) / (u - margin.getHeightLingual()) +
                         a.getBevelLingual();
        a.setBevelLingual(std::max(margin.getHeightLingual() + 1.0, std::min(bound - a.getCuspRadius(), v)));
    }
    // The relative change of the crown's width is added directly: from 4 to 5 is 1 / 5, so 0.6
    // becomes 0.8. The radius below is multiplied by its relative change instead, so 0.4 becomes
    // 0.48.
    if (usable(now.getCuspWidthMd(), "cusp round width"))
        a.setCuspRoundWidth(clampTo((now.getCuspWidthMd() - old.getCuspWidthMd()) / now.getCuspWidthMd() +
                                        a.getCuspRoundWidth(),
                                    0.5, 0.97));
    if (usable(now.getCuspWidthFl(), "cusp radius"))
        a.setCuspRadius(
            clampTo((now.getCuspWidthFl() - old.getCuspWidthFl()) * a.getCuspRadius() / now.getCuspWidthFl() +
                        a.getCuspRadius(),
                    0.2, 0.6));
    // Averages both sides, taking each contact height plus half its contact area value. Heights 5
    // and 6 with areas of 2 give (1 + 5 + 6 + 1) / 2 = 6.5.
    auto contactLevel = [](const CrownParameters& r)
    {
        return (r.getRightContactArea() / 2.0 + r.getContactHeightRight() + r.getContactHeightLeft() +
                r.getLeftContactArea() / 2.0) /
               2.0;
    };
    if (usable(now.getCuspHeightFacial(), "cusp round height"))
        a.setCuspRoundHeight(clampTo((contactLevel(now) - contactLevel(old)) / now.getCuspHeightFacial() +
                                         a.getCuspRoundHeight(),
                                     0.5, 0.97));
    // No division here, so no guard is needed. A slope 0.1 deeper halves the radius, for example
    // from 10 to 5.
    a.setCingulumRadius(
        clampTo(a.getCingulumRadius() -
                    a.getCingulumRadius() * 5.0 * (now.getLingualSlopeDepth() - old.getLingualSlopeDepth()),
                1.0, 30.0));
    if (posterior)
    {
        if (usable(now.getCuspLocFacial() + now.getCuspLocLingual(), "cusp locations"))
        {
            // Ratio of the abutment's cusp spread to the crown's, computed before any location
            // changes so that all three steps share it. With abutment locations -1.5 and 1.5 and
            // crown locations 3 and 3 it is 0.5, and a crown facial cusp moved out by 0.5 takes
            // the abutment's from -1.5 to -1.75.
            const double s = (a.getCuspLocLingual() - a.getCuspLocFacial()) /
                             (now.getCuspLocFacial() + now.getCuspLocLingual());
            a.setCuspLocFacial(a.getCuspLocFacial() - (now.getCuspLocFacial() - old.getCuspLocFacial()) * s);
            a.setCuspLocLingual(a.getCuspLocLingual() +
                                (now.getCuspLocLingual() - old.getCuspLocLingual()) * s);
            a.setFossaLocation(a.getFossaLocation() - (now.getFossaLocation() - old.getFossaLocation()) * s);
        }
    }
    else if (OcclusalProfile* profile = abutment->getOcclusalProfile())
    {
        if (usable(now.getLingualExtent() + now.getCuspLocFacial(), "facial cusp location"))
        {
            Point3 p1, p2;
            Vector3 across, tangent;
            // The scale comes from the z distance between two points of the abutment's profile,
            // asked for before the new record is written. The two vectors are filled by the calls
            // but not used.
            profile->pointAtCuspSegmentEnd(p1, across, tangent);
            profile->pointAtInnerSlopeStart(p2, across, tangent);
            a.setCuspLocFacial(a.getCuspLocFacial() - (p2.z - p1.z) /
                                                          (now.getLingualExtent() + now.getCuspLocFacial()) *
                                                          (now.getCuspLocFacial() - old.getCuspLocFacial()));
        }
    }
    // The record has to be in place before the update that rebuilds from it.
    abutment->setAbutmentParameters(a);
    abutment->updateFromParameters();
}

} // namespace KTV
