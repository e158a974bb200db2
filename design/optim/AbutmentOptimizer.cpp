/*
 * Tunes abutments under their crown by exposing snapshot fields as bounded parameters and pushing
 * the resulting snapshot back into the case's components. The table side records each tooth's
 * insertion direction, derives bounds from inspection limits and material, and adds rows bound to
 * snapshot fields. The insertion path is special: one zenith and one azimuth offset drive every
 * tooth of the table, and each direction is recomputed from the recorded one. The optimiser side
 * takes a tooth's snapshot, updates margin, abutment and restoration in that order, then rebuilds
 * the models. The snapshots are the state that both sides share.
 */
#include "design/optim/AbutmentOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/models/Margin.h"
#include "design/optim/AbutmentOptParamAdapter.h"
#include "design/optim/AbutmentOptParameters.h"
#include "design/optim/KindTableSupport.h"
#include "services/Config.h"

#include <cmath>
#include <stdexcept>

namespace KTV
{
namespace
{

const double kPi = 3.14159265358979323846;

// The limits of an inspection item, or the replacement when it is inactive or open on one side.
void itemLimits(InspectionResult& result, int id, double fallbackMin, double fallbackMax, double& low,
                double& high)
{
    const InspectionItem& item = result.getItem(id);
    // One open side discards both limits, so a lone valid limit is not kept. With fallbacks 0.2
    // and 1.1, an enabled item of min 0.3 and max 9999.0 yields 0.2 to 1.1, not 0.3 to 1.1.
    if (!item.enabled || item.min == -9999.0 || item.max == 9999.0)
    {
        low = fallbackMin;
        high = fallbackMax;
        return;
    }
    low = item.min;
    high = item.max;
}

} // namespace

AbutmentOptParameters::AbutmentOptParameters(SnapshotMap* snapshots, int tooth, int mode,
                                             SetupOptions options, QuorvaneCaseComp* caseComp)
    : ToothPartOptParameters(snapshots, tooth, mode, options), m_caseComp(caseComp)
{
    // m_caseComp is already set at this point, which matters because buildTable looks up the
    // abutments through it. Virtual calls made while the base was still being constructed would
    // not reach the overrides of this class.
    initialize(tooth);
}

AbutmentOptParameters::~AbutmentOptParameters()
{
    savedDirections.clear();
    zenithOffsets.clear();
    azimuthOffsets.clear();
}

std::string AbutmentOptParameters::getKindName()
{
    return "abutment";
}

// Takes the baseline for the insertion path: each tooth's current direction with zero offsets.
// Later offsets are applied to this copy and not to the last result, so setting 2 degrees and then
// 3 gives 3 degrees, not 5.
void AbutmentOptParameters::prepareTeeth()
{
    savedDirections.clear();
    for (int tooth : m_teeth)
    {
        savedDirections[tooth] = (*m_snapshots)[tooth].poi;
        zenithOffsets[tooth] = 0.0;
        azimuthOffsets[tooth] = 0.0;
    }
}

// Rebuilds the rows for the current mode. Mode 9 holds at most the two path offsets, mode 5 holds
// draft and shoulders per tooth, and the other modes get the full set of dimensions. Path offsets
// are added in modes 0 and 9 alone, and only when the option asks for them.
void AbutmentOptParameters::buildTable()
{
    clearParameters();
    const SetupOptions& o = m_setupOptions;
    const int mode = m_setupMode;
    if (o.pathOfInsertion && (mode == 0 || mode == 9))
    {
        // In mode 0 the allowed tilt grows with the number of teeth that share the path: one tooth
        // gives 3 degrees either way, four teeth give 12. Mode 9 uses a fixed 30.
        const double limit = mode == 0 ? 3.0 * static_cast<double>(m_teeth.size()) : 30.0;
        for (const char* name : {"PoiZenith", "PoiAzimuth"})
        {
            OptParamBounds bounds = absoluteBounds(-limit, limit);
            // Tooth 0 marks the row as shared. There is one row per angle, however many teeth the
            // table covers, and the adapter spreads its value over them.
            addKindParameter(name, bounds, 0, 1.0, "Default");
        }
    }
    if (mode == 9)
        return;

    for (int t : m_teeth)
    {
        ToothPartSnapshot& s = (*m_snapshots)[t];
        // The field adapters below are built on the address of this snapshot's parameters, so the
        // snapshot entry has to stay in place for as long as the rows are in use.
        AbutmentParameters* A = &s.abutmentParameters;
        // The limits further down are read from the abutment component itself, so a tooth without
        // one cannot get rows and the build stops with an exception. Compare apply, which passes
        // over such a tooth.
        auto* abutment = findPart<AbutmentComp>(m_caseComp, t);
        if (!abutment)
            throw std::runtime_error("AbutmentOptParameters: no abutment component for tooth " +
                                     std::to_string(t));
        InspectionResult& inspection = *abutment->getInspectionResult();
        const InspectionItem& height = inspection.getItem(23);

        // Of these five outputs only side is read later: the two conversions from clearance to
        // core height take it.
        int side = 0;
        double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
        abutment->getCoreHeightsAboveMargin(side, facial, lingual, left, right);
        // Starting ranges, kept when the height item has no limit on that side. A given minimum
        // moves the cusp floor and puts the fossa floor 2 below it, so a converted height of 5
        // gives cusps from 5 and a fossa from 3.
        double hMin = 2.0, hMax = 18.0, fMin = 2.0, fMax = 16.0;
        if (height.min != -9999.0)
        {
            hMin = abutment->getCoreHeightFromClearance(&side, height.min);
            fMin = hMin - 2.0;
        }
        if (height.max != 9999.0)
        {
            const double v = abutment->getCoreHeightFromClearance(&side, height.max);
            // A converted maximum that does not exceed the minimum would make an empty range, so
            // it is dropped. With hMin at 5, a value of 4.5 leaves the ceilings at 18 and 16.
            if (v > hMin)
            {
                hMax = v;
                fMax = v;
            }
        }
        double sMin = 0.0, sMax = 0.0, fsMin = 0.0, fsMax = 0.0;
        // Item 36 bounds the lingual, left and right shoulders and item 37 the facial one, which
        // has the slightly higher default ceiling of 1.2.
        itemLimits(inspection, 36, 0.2, 1.1, sMin, sMax);
        itemLimits(inspection, 37, 0.2, 1.2, fsMin, fsMax);
        double taper = 0.0, below = 2.5, above = 0.1;
        if (!abutment->getAllowedTaperAngle(taper, below, above))
        {
            // Both values are set again on failure, so anything the call may have left in them
            // does not reach the draft bounds. The taper itself plays no part in the table.
            below = 2.5;
            above = 0.1;
        }
        DetermineMaterial material(abutment->getCaseItemId(), abutment->getNumber());
        const bool cemented = material.isCementedCrown();
        const bool dovren = material.isDovrenCrown();
        const bool anterior = abutment->isAnterior();

        // The bounds come in by value because addParameter takes a non-const reference. A
        // temporary could not bind to that, and constants shared by several rows, such as bevel,
        // stay unchanged from row to row.
        auto row = [&](const std::string& name, OptParamAdapter* adapter, OptParamBounds bounds)
        { addParameter(name, t, bounds, adapter, 1.0, "Default"); };
        auto field = [&](const std::string& name, double (AbutmentParameters::*get)() const,
                         void (AbutmentParameters::*set)(const double&), OptParamBounds bounds)
        { row(name, makeFieldAdapter(A, get, set), bounds); };
        // The facial shoulder has bounds of its own, while the other three sides share one set.
        auto shoulders = [&](OptParamBounds facialBounds, OptParamBounds otherBounds)
        {
            field("ShoulderFacial", &AbutmentParameters::getShoulderFacial,
                  &AbutmentParameters::setShoulderFacial, facialBounds);
            field("ShoulderLingual", &AbutmentParameters::getShoulderLingual,
                  &AbutmentParameters::setShoulderLingual, otherBounds);
            field("ShoulderLeft", &AbutmentParameters::getShoulderLeft, &AbutmentParameters::setShoulderLeft,
                  otherBounds);
            field("ShoulderRight", &AbutmentParameters::getShoulderRight,
                  &AbutmentParameters::setShoulderRight, otherBounds);
        };

        // Mode 5 allows small moves around the present shape. With the default taper values the
        // draft has the relative range -2.5 to 0.1, and cemented crowns get no draft row. The
        // shoulders may shrink a little more than they may grow. The continue keeps every later
        // row out of this mode.
        if (mode == 5)
        {
            if (!cemented)
                field("POIDraft", &AbutmentParameters::getPoiDraft, &AbutmentParameters::setPoiDraft,
                      relativeBounds(-below, above, 1, 10));
            shoulders(relativeBounds(-0.05, 0.02, fsMin, fsMax), relativeBounds(-0.075, 0.02, sMin, sMax));
            continue;
        }
        if (o.optimizeCrownAngleFL)
            row("CrownAngleFL",
                makeFieldAdapter(&s.abutmentTransform, &TransformParameters::getAngleFl,
                                 &TransformParameters::setAngleFl),
                relativeBounds(-5, 5));
        if (o.optimizeCrownAngleMD)
            row("CrownAngleMD",
                makeFieldAdapter(&s.abutmentTransform, &TransformParameters::getAngleMd,
                                 &TransformParameters::setAngleMd),
                relativeBounds(-5, 5));
        // The bevel's ceiling stays 0.5 below the highest cusp allowed, so the default hMax of 18
        // gives a range of 2 to 17.5.
        const OptParamBounds bevel = absoluteBounds(2, hMax - 0.5);
        if (o.bevels)
        {
            field("BevelFacial", &AbutmentParameters::getBevelFacial, &AbutmentParameters::setBevelFacial,
                  bevel);
            // Anterior teeth get their lingual bevel further down whether or not the bevels option
            // is set. Adding it here as well would put the same field in the table twice.
            if (!anterior)
                field("BevelLingual", &AbutmentParameters::getBevelLingual,
                      &AbutmentParameters::setBevelLingual, bevel);
        }
        if (o.optimizeCuspAngle)
            field("CuspAngle", &AbutmentParameters::getCuspAngle, &AbutmentParameters::setCuspAngle,
                  relativeBounds(-7, 7));
        field("CuspLocFacial", &AbutmentParameters::getCuspLocFacial, &AbutmentParameters::setCuspLocFacial,
              absoluteBounds(0, 6));
        field("CuspHeightFacial", &AbutmentParameters::getCuspHeightFacial,
              &AbutmentParameters::setCuspHeightFacial, absoluteBounds(hMin, hMax));
        // An anterior abutment has no row for the lingual cusp height, because apply copies the
        // facial height into it. It is shaped by a cingulum radius where the other teeth have a
        // lingual cusp and a fossa.
        if (anterior)
        {
            field("BevelLingual", &AbutmentParameters::getBevelLingual, &AbutmentParameters::setBevelLingual,
                  bevel);
            field("CingulumRadius", &AbutmentParameters::getCingulumRadius,
                  &AbutmentParameters::setCingulumRadius, absoluteBounds(5, 12));
        }
        else
        {
            field("CuspLocLingual", &AbutmentParameters::getCuspLocLingual,
                  &AbutmentParameters::setCuspLocLingual, absoluteBounds(2, 14));
            field("CuspHeightLingual", &AbutmentParameters::getCuspHeightLingual,
                  &AbutmentParameters::setCuspHeightLingual, absoluteBounds(hMin, hMax));
            field("FossaHeight", &AbutmentParameters::getFossaHeight, &AbutmentParameters::setFossaHeight,
                  absoluteBounds(fMin, fMax));
        }
        if (o.absoluteShoulders)
            shoulders(absoluteBounds(fsMin, fsMax), absoluteBounds(sMin, sMax));
        const bool marginDepthForDovren = Config::getBool("BaseUi", "UseAbutmentMarginDepthForDovren");
        // Such crowns also get margin rows, unless the setting turns them off. The four margin
        // heights can only rise, by 0.2 at most, whereas the abutment's own margin heights have
        // the absolute range -2 to 10.
        if (dovren && !marginDepthForDovren)
        {
            MarginParameters* M = &s.marginParameters;
            const OptParamBounds raise = relativeBounds(0, 0.2);
            row("MarginHeightFacial",
                makeFieldAdapter(M, &MarginParameters::getHeightFacial, &MarginParameters::setHeightFacial),
                raise);
            row("MarginHeightLingual",
                makeFieldAdapter(M, &MarginParameters::getHeightLingual, &MarginParameters::setHeightLingual),
                raise);
            row("MarginHeightLeft",
                makeFieldAdapter(M, &MarginParameters::getHeightLeft, &MarginParameters::setHeightLeft),
                raise);
            row("MarginHeightRight",
                makeFieldAdapter(M, &MarginParameters::getHeightRight, &MarginParameters::setHeightRight),
                raise);
            const OptParamBounds depth = absoluteBounds(-2, 10);
            field("AbutmentMarginHeightFacial", &AbutmentParameters::getHeightFacial,
                  &AbutmentParameters::setHeightFacial, depth);
            field("AbutmentMarginHeightLingual", &AbutmentParameters::getHeightLingual,
                  &AbutmentParameters::setHeightLingual, depth);
            field("AbutmentMarginHeightLeft", &AbutmentParameters::getHeightLeft,
                  &AbutmentParameters::setHeightLeft, depth);
            field("AbutmentMarginHeightRight", &AbutmentParameters::getHeightRight,
                  &AbutmentParameters::setHeightRight, depth);
        }
    }
}

void AbutmentOptParameters::addParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                         OptParamAdapter* adapter, double defaultScale, const std::string&)
{
    ToothPartOptParameters::addParameter(name, tooth, bounds, adapter, defaultScale, "Default");
}

void AbutmentOptParameters::addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth,
                                             double scale, const std::string&)
{
    // The adapter is given this table so that it can reach the offset maps, the tooth list and the
    // snapshots when the solver sets a value.
    ToothPartOptParameters::addParameter(name, tooth, bounds, new AbutmentOptParamAdapter(this, name, tooth),
                                         scale, "Default");
}

// Converts the saved direction to spherical angles, adds the offsets in radians and converts back
// with the same length. For example (0, 0, 2) with a zenith offset of 90 and no azimuth offset
// becomes (2, 0, 0). The saved direction must not have zero length, since r divides d.z, and the
// tooth must have been through prepareTeeth, as indexing the map would otherwise insert a default
// entry.
Vector3 AbutmentOptParameters::computePoiDirection(int tooth)
{
    const Vector3 d = savedDirections[tooth];
    const double r = d.length();
    const double theta = std::acos(d.z / r) + zenithOffsets[tooth] * kPi / 180.0;
    const double phi = std::atan2(d.y, d.x) + azimuthOffsets[tooth] * kPi / 180.0;
    return Vector3(std::sin(theta) * std::cos(phi) * r, std::sin(theta) * std::sin(phi) * r,
                   std::cos(theta) * r);
}

AbutmentOptParamAdapter::AbutmentOptParamAdapter(AbutmentOptParameters* owner, const std::string& name,
                                                 int tooth)
    : m_owner(owner), m_name(name), m_tooth(tooth)
{
}

AbutmentOptParamAdapter::~AbutmentOptParamAdapter() = default;

void AbutmentOptParamAdapter::setRawValue(double x)
{
    std::map<int, double>* offsets = nullptr;
    if (m_name == "PoiZenith")
        offsets = &m_owner->getZenithOffsets();
    else if (m_name == "PoiAzimuth")
        offsets = &m_owner->getAzimuthOffsets();
    else
        throw std::runtime_error("Unexpected optimization parameter caught");
    // Writes the value to every tooth of the table, whatever tooth the adapter was created for.
    // Each direction is recomputed from both offsets at once, so it does not matter which of the
    // two angles is set first.
    for (int tooth : m_owner->getTeeth())
    {
        (*offsets)[tooth] = x;
        (*m_owner->getSnapshots())[tooth].poi = m_owner->computePoiDirection(tooth);
    }
}

double AbutmentOptParamAdapter::getRawValue()
{
    // The teeth share one value, so the first stands for the rest. Without teeth, key 0 is looked
    // up, which inserts and returns 0.0.
    const std::vector<int>& teeth = m_owner->getTeeth();
    const int first = teeth.empty() ? 0 : teeth.front();
    if (m_name == "PoiZenith")
        return m_owner->getZenithOffsets()[first];
    if (m_name == "PoiAzimuth")
        return m_owner->getAzimuthOffsets()[first];
    throw std::runtime_error("Unexpected optimization parameter caught");
}

AbutmentOptimizer::AbutmentOptimizer(bool notifyObserver, AbutmentOptParameters* parameters,
                                     QuorvaneCaseComp* caseComp, const int* setupMode,
                                     const SetupOptions* setupOptions, const OptWeightConfig& weights)
    : ToothPartOptimizer("AbutmentOptimizer", notifyObserver, parameters, caseComp, setupMode, setupOptions,
                         weights, false)
{
    // Runs in this body, after the base has been built, because virtual calls reach GetComponent
    // and apply of this class only from then on.
    setupSolver();
}

AbutmentOptimizer::~AbutmentOptimizer() = default;

ToothPartComp* AbutmentOptimizer::GetComponent(int tooth)
{
    auto* abutment = findPart<AbutmentComp>(m_caseComp, tooth);
    if (!abutment)
        throwMissingPart("AbutmentOptimizer", "abutment", tooth);
    return abutment;
}

// Carries one snapshot into the case. The order matters: old angles are read first, dependent
// snapshot fields are derived next, then components receive their parameters, and the models are
// rebuilt last from what was set. The snapshot is also an output, since margin values, heights and
// the insertion direction may be changed in it.
void AbutmentOptimizer::apply(int tooth, ToothPartSnapshot& snapshot)
{
    ToothPartSnapshot& S = snapshot;
    const SetupOptions& o = m_setupOptions;
    // A margin component is numbered 400 above its tooth, so tooth 8 has margin 408. It may be
    // absent, and the code below copes with a null margin.
    auto* margin = findPart<MarginComp>(m_caseComp, tooth + 400);
    auto* abutment = findPart<AbutmentComp>(m_caseComp, tooth);
    if (!abutment)
        return;
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment->getParent());
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;

    const bool dovren = DetermineMaterial(m_caseComp->getCaseItemId(), tooth).isDovrenCrown();
    ToothRootSurfaceComp* root = dovren && unit ? unit->getToothRootSurface() : nullptr;
    // A root surface takes precedence as the source of the margin; the margin component comes
    // second, and with neither the margin steps are left out.
    Margin* model = root ? &root->getRootMargin() : margin ? margin->getMarginModel() : nullptr;

    // A copy and not a pointer, because the source transform is overwritten further down. It is
    // what the new angles are compared with; without a model the comparison uses default
    // parameters.
    TransformParameters previous;
    if (model && model->getTransformSource())
        previous = *model->getTransformSource();

    if (abutment->isAnterior())
        S.abutmentParameters.setCuspHeightLingual(S.abutmentParameters.getCuspHeightFacial());

    const bool angles = o.optimizeCrownAngleFL || o.optimizeCrownAngleMD;
    const bool anglesChanged = angles && !previous.equals(S.abutmentTransform);
    if (anglesChanged && !o.keepMarginOnAngleChange && !dovren && model)
    {
        const double fl = S.abutmentTransform.getAngleFl();
        const double md = S.abutmentTransform.getAngleMd();
        // The call works on copies, and what it leaves in them is then written back to the
        // snapshot, so margin and transform stay matched to the new angles.
        MarginParameters marginCopy = S.marginParameters;
        TransformParameters transformCopy = S.abutmentTransform;
        model->computeFromParameters(fl, md, marginCopy, transformCopy);
        S.marginParameters = marginCopy;
        S.abutmentTransform = transformCopy;
        if (Margin* own = margin ? margin->getMarginModel() : nullptr)
        {
            // No root is in play in this branch, so own is the same model as above. The second
            // call starts from default parameters, which keeps the snapshot's margin values out of
            // the heights copied to the abutment.
            MarginParameters heights;
            TransformParameters unused;
            own->computeFromParameters(fl, md, heights, unused);
            S.abutmentParameters.setHeightFacial(heights.getHeightFacial());
            S.abutmentParameters.setHeightLingual(heights.getHeightLingual());
            S.abutmentParameters.setHeightLeft(heights.getHeightLeft());
            S.abutmentParameters.setHeightRight(heights.getHeightRight());
        }
    }

    if (root)
    {
        root->setTransformParameters(S.abutmentTransform);
        root->getRootMarginParameters() = S.marginParameters;
    }
    else if (margin)
    {
        margin->setUnitTransformParameters(S.abutmentTransform);
        margin->setMarginParameters(S.marginParameters);
    }
    abutment->setTransformParameters(S.abutmentTransform);
    abutment->setAbutmentParameters(S.abutmentParameters);

    // When the path is not being optimised but must stay upright, a change of angle sets both path
    // angles back to 90. The direction is then read back into the snapshot, as the old one would
    // otherwise be written over it a few lines below.
    if (anglesChanged && !o.pathOfInsertion && o.pathOfInsertionUpright)
    {
        abutment->setPoiFlAngle(90.0, true);
        abutment->setPoiMdAngle(90.0, true);
        abutment->setPoiMode(2);
        if (restoration)
            S.poi = restoration->getPoi();
    }
    if (restoration)
    {
        // Only the local copy is normalised. The snapshot's direction keeps its length, as
        // computePoiDirection does.
        Vector3 d = S.poi;
        if (o.pathOfInsertion)
            d.normalize();
        restoration->setPoi(d, true);
    }

    if (root)
        root->recomputeModels();
    if (model)
        model->update();
    abutment->updateModels(false);
    // The measurements belong to the previous shape. Values and names are emptied together so that
    // the two lists stay in step.
    abutment->measureValues().clear();
    abutment->measureNames().clear();
}

} // namespace KTV
