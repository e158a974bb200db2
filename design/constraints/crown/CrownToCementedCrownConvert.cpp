/*
 * Derives a cemented crown from an existing crown and the abutment beneath it. init() binds the
 * two components and reads the configured increments, and solve() does the conversion on working
 * copies of the margin, abutment and transform records. adaptMargins() first widens them for a
 * bevel or chamfer, then applyCementGaps() makes room for the cement, and the results are written
 * to the cemented crown and its solid. Two margins are carried through: marginA for the inner
 * solid and marginB for the outer crown, which differ when there is a shoulder butt.
 */
#include "design/constraints/crown/CrownToCementedCrownConvert.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/ToothData.h"
#include "data/catalogues/ToothDataDAO.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/RuleTree.h"
#include "design/lsmcrown/CrownOffsetConversion.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// The core of the cemented crown solid's inner abutment solid.
AbutmentCore* innerCore(CementedCrownSolid& solid)
{
    // Falls back to the solid's own core when there is no inner solid or it has no core. The solid
    // keeps ownership, and the result can be null.
    if (solid.innerSolid && solid.innerSolid->core)
        return solid.innerSolid->core;
    return solid.core.get();
}

} // namespace

CrownToCementedCrownConvert::CrownToCementedCrownConvert() : ToothPartDesign("CrownToCementedCrownConvert")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crowntocementedcrownconvert");
    runAfterInterrupt = Config::getBool("CementedCrown", "UpdateImmediately");
}

CrownToCementedCrownConvert::~CrownToCementedCrownConvert() = default;

// The source crown arrives as the context and the cemented crown as the component. If either has
// another type its cast gives null, and solve() then does nothing.
void CrownToCementedCrownConvert::init(brandel::Component* component_, brandel::Component* context)
{
    ToothPartDesign::init(component_, context);
    crown = dynamic_cast<CrownComp*>(context);
    cementedCrown = dynamic_cast<CementedCrownComp*>(component_);
    shoulderRadiusIncrement = Config::getDouble("CementedCrown", "ShoulderRadiusIncrement");
    shoulderInclineIncrement = Config::getDouble("CementedCrown", "ShoulderInclineIncrement");
}

// Throws when the tooth database or the tooth's record is unavailable, but merely logs a warning
// and returns when a model part is missing. Both happen before the cemented crown is changed.
void CrownToCementedCrownConvert::solve()
{
    if (!crown || !cementedCrown)
        return;
    {
        // Released at the end of this block, on every path.
        std::unique_ptr<ToothDataDAO> dao(ToothDataDAOFactory::getDAO(""));
        if (!dao)
            throw std::runtime_error("CrownToCementedCrownConvert::solve()-- can't access database.");
        // The remainder drops everything above the last two digits, so 1014 is looked up as 14.
        if (dao->read(crown->getNumber() % 100).id == -1)
            throw std::runtime_error("CrownToCementedCrownConvert::solve()-- tooth data not found.");
    }

    CementedCrownSolid* solid = cementedCrown->getSolid();
    // Points to the crown's own record and is read again at the end of this method, whereas
    // crownParameters is an independent copy.
    anatomicalParameters = &crown->getAnatomicalCrownParameters();
    crownParameters.assign(*anatomicalParameters);

    LSMCrown* target = solid ? solid->crown : nullptr;
    auto* source = dynamic_cast<LSMCrown*>(crown->getModel());
    ToothUnitComp* unit = detail::toothUnitOf(crown);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    MarginParameters* unitMargin = crown->getMarginParameters();
    if (!solid || !target || !source || !abutment || !unitMargin)
    {
        logger->warn(name + " - no statistical crown, abutment, margin or solid to convert");
        return;
    }
    target->setCrownOffsetParameters(cementedCrown->crownOffsetParameters());
    if (source->getModelMode() != target->getModelMode())
        target->setModelMode(source->getModelMode());
    target->copyPlacementFrom(source);

    // Copies, so the adjustments below do not alter the margin of the source crown.
    MarginParameters marginA(*unitMargin);
    MarginParameters marginB(*unitMargin);
    AbutmentParameters parameters(abutment->getParams());
    TransformParameters transformA;
    if (Margin* margin = abutment->getMarginModel())
        transformA =
            margin->getTransformSource() ? *margin->getTransformSource() : margin->getTransformCopy();
    // Starts equal to transformA, so both margins share one placement unless adaptMargins()
    // separates them.
    TransformParameters transformB(transformA);
    TransformParameters placement;
    if (TransformParameters* own = crown->getTransformParameters())
        placement = *own;
    if (AbutmentSolid* abutmentSolid = abutment->getSolid())
        if (solid->innerSolid)
        {
            // A copy as well: cutting is switched off for the inner solid while the abutment keeps
            // its own setting.
            AbutmentSolidResolutionParameters resolution = abutmentSolid->resolution;
            resolution.cutEnabled = false;
            resolution.ToolCut = false;
            solid->innerSolid->setResolution(resolution);
        }

    AbutmentCore* core = innerCore(*solid);
    AbutmentCore* abutmentCore = abutment->getCore();
    if (core && abutmentCore)
    {
        core->allowZeroShoulder = abutmentCore->allowZeroShoulder;
        core->minShoulderInclineAngle = abutmentCore->minShoulderInclineAngle + shoulderInclineIncrement;
        // Taken before adaptMargins() and applyCementGaps() change the shoulders, so it is the
        // abutment's original widest shoulder. With a radius of 0.5, an increment of 0.1 and a
        // shoulder of 1.2 the new radius is 0.62.
        const double widest = std::max({parameters.getShoulderFacial(), parameters.getShoulderLingual(),
                                        parameters.getShoulderLeft(), parameters.getShoulderRight()});
        core->blendRadius = abutmentCore->blendRadius + shoulderRadiusIncrement * widest;
    }

    // This order matters: the cement gaps are taken from the shoulders as widened here, and one of
    // them is divided by the adapted margin width.
    adaptMargins(abutment, cementedCrown, parameters, marginA, marginB, transformA, transformB);
    applyCementGaps(abutment, parameters, marginA, transformA);

    cementedCrown->conversionTransforms[0] = transformA;
    cementedCrown->conversionTransforms[1] = transformB;
    if (Margin* own = cementedCrown->getMargin())
        own->parameters = marginA;
    // The inner solid gets marginA, the outer crown marginB; swapping them would put the butt
    // height on the wrong surface.
    if (solid->innerSolid)
        solid->innerSolid->setMarginParameters(marginA);
    solid->setCrownMarginParameters(marginB);
    cementedCrown->setCrownParameters(crownParameters);
    cementedCrown->setTransformParameters(placement);
    cementedCrown->setAbutmentParameters(parameters);

    CrownOffsetParameters& offsets = cementedCrown->crownOffsetParameters();
    // The shape values go both to the offset record and to the target model, which have to agree.
    // Sharpness and incisal edge are adjusted with the occlusal offset, while the line angle is
    // passed on unchanged.
    const double sharpness =
        convertCrownOffset(anatomicalParameters->getSharpness(), offsets.getOffsetOcclusal(), false);
    offsets.setSharpness(sharpness);
    target->setShapeWeightA(sharpness);
    const double incisalEdge =
        keepValue(anatomicalParameters->getIncisaledge(), offsets.getOffsetOcclusal(), false);
    offsets.setIncisaledge(incisalEdge);
    target->setShapeWeightB(incisalEdge);
    const double lineAngle = anatomicalParameters->getLineangle();
    offsets.setLineangle(lineAngle);
    target->setShapeWeightC(lineAngle);
    target->copyShapeParametersFrom(source);

    DetermineMaterial material(cementedCrown->getCaseIdNumber(), cementedCrown->getNumber() % 100);
    if (material.isDovrenCrown() && cementedCrown->isAsaEnabled())
        cementedCrown->applyAsaAngles();
}

// Widens the margins, shoulders and locations by the extent of the abutment's gingival bevel or
// chamfer. Without either, the margins and transforms stay as they came in. The changes go to the
// caller's records, not to the abutment.
void CrownToCementedCrownConvert::adaptMargins(AbutmentComp* abutment, CementedCrownComp* cemented,
                                               AbutmentParameters& p, MarginParameters& marginA,
                                               MarginParameters& marginB, TransformParameters& transformA,
                                               TransformParameters& transformB)
{
    CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
    if (!abutment || !solid)
        return;
    const double butt = cemented->getShoulderButtHeight();
    solid->buttHeight = butt;

    AbutmentCore* core = abutment->getCore();
    const bool bevel = p.getGingivalBevel() != 0;
    double h = 0.0;
    double a = 0.0;
    if (core)
    {
        // A bevel takes precedence over a chamfer when the abutment has both.
        h = bevel ? core->gingivalBevelWidth : core->chamferHeight;
        a = bevel ? core->gingivalBevelAngle : core->chamferAngle;
    }
    AbutmentSolid* abutmentSolid = abutment->getSolid();
    if (core && abutmentSolid && (bevel || core->chamferMargin))
    {
        // The old widths and centres are saved first, because the setters below overwrite them and
        // the butt branch needs the originals again.
        const double wFl = marginA.getWidthFl();
        const double wMd = marginA.getWidthMd();
        const double k0 = transformA.getCenterFl();
        const double k0md = transformA.getCenterMd();
        double fl = 0.0;
        double md = 0.0;
        abutment->getPoiAngles(fl, md);
        if (Margin* margin = abutment->getMarginModel())
            margin->update();
        Point3 p1, p2, p3, p4, q1, q2, q3, q4;
        // Matching p and q points span the bevel on one side: 1 facial, 2 lingual, 3 left and 4
        // right. Sides 1 and 2 are measured along z, 3 and 4 along x.
        abutmentSolid->getExtremeBevelPoints(p1, p2, p3, p4, q1, q2, q3, q4);

        const double halfPi = M_PI / 2.0;
        const double dF = std::fabs(p1.z - q1.z) * 0.5;
        const double dL = std::fabs(p2.z - q2.z) * 0.5;
        // Growth on the facial side is half the bevel's extent plus the sideways part of h at the
        // tilted angle. With fl = 0 and a = 0 the sine is 1, so the whole of h is added here and,
        // with its sign reversed, subtracted on the lingual side.
        const double eF = dF + std::sin(halfPi - fl - a) * h;
        const double eL = dL + std::sin(fl - halfPi - a) * h;
        marginA.setWidthFl(eF + wFl + eL);
        // The centre moves towards the side that grew more: eF = 0.3 and eL = 0.1 widen the margin
        // by 0.4 and shift the centre by -0.1.
        transformA.setCenterFl((eL - eF) * 0.5 + k0);
        // All three locations move by the facial growth, the lingual cusp included; eL plays no
        // part in them.
        p.setCuspLocFacial(p.getCuspLocFacial() + eF);
        p.setCuspLocLingual(p.getCuspLocLingual() + eF);
        p.setFossaLocation(p.getFossaLocation() + eF);

        const double dM = std::fabs(p3.x - q3.x) * 0.5;
        const double dD = std::fabs(p4.x - q4.x) * 0.5;
        const double eM = dM + std::sin(halfPi - md - a) * h;
        const double eD = dD + std::sin(md - halfPi - a) * h;
        marginA.setWidthMd(eM + wMd + eD);
        // The mesial-distal centre has a field of its own; the facial-lingual one set above stays.
        transformA.setCenterMd((eD - eM) * 0.5 + k0md);
        // Shoulders grow by half the bevel's extent alone, without the part that comes from h.
        p.setShoulderFacial(p.getShoulderFacial() + dF);
        p.setShoulderLingual(p.getShoulderLingual() + dL);
        p.setShoulderLeft(p.getShoulderLeft() + dM);
        p.setShoulderRight(p.getShoulderRight() + dD);

        // The cosine gives the upward part of the same h whose sine widened the margin, and half
        // the height difference of the bevel points is taken off.
        marginA.setHeightFacial(marginA.getHeightFacial() + std::cos(halfPi - fl - a) * h -
                                (p1.y - q1.y) * 0.5);
        marginA.setHeightLingual(marginA.getHeightLingual() + std::cos(fl - halfPi - a) * h -
                                 (p2.y - q2.y) * 0.5);
        marginA.setHeightLeft(marginA.getHeightLeft() + std::cos(halfPi - md - a) * h - (p3.y - q3.y) * 0.5);
        marginA.setHeightRight(marginA.getHeightRight() + std::cos(md - halfPi - a) * h -
                               (p4.y - q4.y) * 0.5);

        // Copied once marginA and transformA are final, so a butt height of zero leaves both
        // margins identical.
        transformB = transformA;
        marginB = marginA;
        if (butt > 1e-6)
        {
            // With a butt the outer margin uses the full bevel extent instead of half, added to
            // the original width: 0.4 + 6 + 0.2 = 6.6, with the centre 0.1 below k0. The heights,
            // by contrast, build on the values adapted above.
            const double rawF = std::fabs(p1.z - q1.z);
            const double rawL = std::fabs(p2.z - q2.z);
            const double rawM = std::fabs(p3.x - q3.x);
            const double rawD = std::fabs(p4.x - q4.x);
            marginB.setWidthFl(rawF + wFl + rawL);
            transformB.setCenterFl((rawL - rawF) * 0.5 + k0);
            marginB.setWidthMd(rawM + wMd + rawD);
            transformB.setCenterMd((rawD - rawM) * 0.5 + k0md);
            marginB.setHeightFacial(marginB.getHeightFacial() + butt);
            marginB.setHeightLingual(marginB.getHeightLingual() + butt);
            marginB.setHeightLeft(marginB.getHeightLeft() + butt);
            marginB.setHeightRight(marginB.getHeightRight() + butt);
        }
    }
    // The bevel is now part of the margin, so it is cleared here and the chamfer is switched off
    // on the inner core; otherwise it would be applied a second time.
    if (bevel)
        p.setGingivalBevel(0);
    if (AbutmentCore* inner = innerCore(*solid))
        inner->chamferMargin = false;
}

// Makes the inner shape narrower at the shoulders by the lateral gap and taller by the occlusal
// gap. It must run once per conversion, since each call adds the gaps again.
void CrownToCementedCrownConvert::applyCementGaps(AbutmentComp*, AbutmentParameters& p,
                                                  MarginParameters& marginA, TransformParameters&)
{
    const double gl = lateralCementGap;
    const double go = occlusalCementGap;
    p.setShoulderFacial(p.getShoulderFacial() - gl);
    p.setShoulderLingual(p.getShoulderLingual() - gl);
    p.setShoulderLeft(p.getShoulderLeft() - gl);
    p.setShoulderRight(p.getShoulderRight() - gl);
    p.setBevelFacial(p.getBevelFacial() + go);
    p.setBevelLingual(p.getBevelLingual() + go);
    p.setCingulumRadius(p.getCingulumRadius() + go);
    p.setCuspHeightFacial(p.getCuspHeightFacial() + go);
    p.setCuspHeightLingual(p.getCuspHeightLingual() + go);
    p.setFossaHeight(p.getFossaHeight() + go);
    p.setCuspRadius(p.getCuspRadius() + go);
    // Here the gap is divided by the facial cusp height that was already raised above: a height of
    // 5 and a gap of 0.05 give 0.05 / 5.05, about 0.0099. Moving this line up would change the
    // result.
    p.setCuspRoundHeight(p.getCuspRoundHeight() + go / p.getCuspHeightFacial());
    p.setCuspRoundWidth(p.getCuspRoundWidth() + gl / marginA.getWidthMd());
}

} // namespace KTV
