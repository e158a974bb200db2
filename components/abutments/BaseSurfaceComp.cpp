/*
 * Applies emergence-profile edits to an abutment and hands the base-surface rules to the solver.
 * setParameter finds the parameter record and surface model an edit belongs to, writes the value
 * directly or through the panel component, and then copies the record into the model, so the model
 * follows the record. Style and orientation edits also change the panel's state, flagging it as
 * modified on a real change. addBaseSurfaceRules takes its pressure limits from the abutment's
 * computeTissuePressureLimits or from fixed values. The component reaches its data through its
 * parent; without an abutment there an edit does nothing.
 */
#include "components/abutments/BaseSurfaceComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/Preference.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"
#include "design/constraints/abutment/base/BaseEPSCurvatureValidator.h"
#include "design/constraints/abutment/base/BaseSurfaceFollowSulcusValidator.h"
#include "design/constraints/abutment/core/CounterboreBaseValidator.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/models/BaseSurface.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// The value truncated toward zero; NaN and values out of range give 0.
int truncated(double value)
{
    // The comparison is negated so that NaN, which fails every ordering test, also ends in 0. The
    // bound keeps the cast defined; 2.9 gives 2 and -2.9 gives -2.
    if (!(std::fabs(value) < 2147483647.0))
        return 0;
    return static_cast<int>(value);
}

// Side flags of the panel for one orientation side: facial, lingual, mesial, distal, left, right.
struct PanelFlags
{
    bool facial, lingual, mesial, distal, left, right;
};

// Writes the six flags as one set, so selecting one side clears the others. The panel is marked
// modified only when a flag really changes; repeating the same selection leaves it unmarked.
void writeFlags(EpsUiParameters& panel, const PanelFlags& flags)
{
    // The order of the pointers must match the order of the values in the next array, because the
    // loop pairs them by index.
    bool* fields[6] = {&panel.facialSelected, &panel.lingualSelected, &panel.mesialShown,
                       &panel.distalShown,    &panel.leftSelected,    &panel.rightSelected};
    const bool values[6] = {flags.facial, flags.lingual, flags.mesial, flags.distal, flags.left, flags.right};
    for (int k = 0; k < 6; ++k)
        if (*fields[k] != values[k])
        {
            *fields[k] = values[k];
            panel.setModified(true);
        }
}

// Same rule as writeFlags for a single field: an equal value neither writes nor marks the panel. T
// is deduced from both field and value, so the two must have exactly the same type.
template <class T> void setPanelValue(EpsUiParameters& panel, T& field, T value)
{
    if (field != value)
    {
        field = value;
        panel.setModified(true);
    }
}

} // namespace

BaseSurfaceComp::BaseSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth)
{
}

BaseSurfaceComp::~BaseSurfaceComp() = default;

int BaseSurfaceComp::getTypeId() const
{
    return TypeIds::BaseSurfaceComp;
}

bool BaseSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::BaseSurfaceComp || ToothPartComp::isA(typeId);
}

int BaseSurfaceComp::getId() const
{
    return getToothNumber();
}

// Chooses the target first, then dispatches on the key, then brings panel and model into line with
// the record. An unknown key changes no parameter but still passes through the copy into the model
// at the end.
void BaseSurfaceComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    auto* abutment = dynamic_cast<AbutmentComp*>(getParent());
    if (!abutment)
        return;
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment->getParent());
    DetermineMaterial material(getCaseIdNumber(), abutment->getNumber());
    ToothRootSurfaceComp* root = nullptr;
    if (unit && material.isDovrenCrown())
        root = unit->getToothRootSurface();
    // Record and model are chosen as a pair, so the copy at the end reaches the model that belongs
    // to the edited record. If the unit has no tooth-root surface, the abutment's own pair is used
    // whatever the crown material.
    AbutmentParameters& record = root ? root->getRootAbutmentParameters() : abutment->getParams();
    BaseSurface* model = root ? &root->getBaseSurfaceModel() : abutment->getBaseSurface();
    EpsUiComp* eps = unit ? unit->getEpsUi() : nullptr;
    const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
    // Switch keys count as on for any value that truncates to 1: 1.7 is on, while 0.9 and 2 are
    // off.
    const bool on = truncated(value) == 1;

    using Set = void (AbutmentParameters::*)(const double&);
    auto plain = [&](Set set) { (record.*set)(value); };
    // With a panel the edit goes through its operation, otherwise straight into the record by the
    // fallback setter. A null fallback means the edit is dropped without a panel, as for the taper
    // angle.
    auto edit = [&](int (EpsUiComp::*operation)(AbutmentParameters&, double), Set fallback)
    {
        if (eps)
            (eps->*operation)(record, value);
        else if (fallback)
            (record.*fallback)(value);
    };
    // Sides 0 and 1 are facial and lingual. Mesial is side 2 in the first and third quadrants and
    // side 3 elsewhere, with distal taking the other number, so the callers below swap the two by
    // quadrant.
    auto select = [&](int side, bool mesial, bool from3D)
    {
        if (eps)
            eps->selectSide(record, on, side, mesial, from3D);
    };

    // Keys written by plain go past the panel and clear this flag, so the panel is not refreshed
    // for them.
    bool refresh = true;
    if (key == "emerg_radius_face")
        plain(&AbutmentParameters::setEmergRadiusFace), refresh = false;
    else if (key == "emerg_radius_ling")
        plain(&AbutmentParameters::setEmergRadiusLing), refresh = false;
    else if (key == "emerg_radius_left")
        plain(&AbutmentParameters::setEmergRadiusLeft), refresh = false;
    else if (key == "emerg_radius_right")
        plain(&AbutmentParameters::setEmergRadiusRight), refresh = false;
    else if (key == "eps_start_dia")
        edit(&EpsUiComp::setStartDiameter, &AbutmentParameters::setEmergStartDiameter);
    else if (key == "eps_start_height")
        edit(&EpsUiComp::setStartHeight, &AbutmentParameters::setEmergStartHeight);
    else if (key == "eps_fillet_radius")
        edit(&EpsUiComp::setFilletRadius, &AbutmentParameters::setEmergFilletRadius);
    else if (key == "eps_taper_angle")
        edit(&EpsUiComp::setTaperAngle, nullptr);
    else if (key == "eps_style")
        applyStyle(*abutment, eps, record, model, material, truncated(value));
    else if (key == "eps_orient")
        applyOrientation(eps, firstOrThird, truncated(value));
    else if (key == "eps_adj_all")
    {
        if (eps)
            eps->setAdjustAll(record, on);
    }
    else if (key == "eps_facial" || key == "eps_facial_3d")
        select(0, true, key == "eps_facial_3d");
    else if (key == "eps_lingual" || key == "eps_lingual_3d")
        select(1, true, key == "eps_lingual_3d");
    else if (key == "eps_mesial" || key == "eps_mesial_3d")
        select(firstOrThird ? 2 : 3, firstOrThird, key == "eps_mesial_3d");
    else if (key == "eps_distal" || key == "eps_distal_3d")
        select(firstOrThird ? 3 : 2, firstOrThird, key == "eps_distal_3d");
    else if (key == "eps_trans_dia")
        edit(&EpsUiComp::setTransitionDiameter, &AbutmentParameters::setEmergTransitDiameter);
    else if (key == "eps_trans_ht")
        edit(&EpsUiComp::setTransitionHeight, &AbutmentParameters::setEmergTransitHeight);
    else if (key == "eps_swing_ang")
        edit(&EpsUiComp::setAxialAngle, &AbutmentParameters::setEmergAxialAngle);
    else if (key == "eps_rotate_ang")
        edit(&EpsUiComp::setOrientAngle, &AbutmentParameters::setEmergOrientAngle);
    else if (key == "eps_arc_rad")
        edit(&EpsUiComp::setTransitionCurveRadius, &AbutmentParameters::setEmergTransCurveRadius);
    else if (key == "eps_snapToKO")
    {
        if (eps)
            eps->setSnapToKeepOut(record, on);
    }
    else if (key == "margin.emergence_height_facial")
        plain(&AbutmentParameters::setEmergHeightFace), refresh = false;
    else if (key == "margin.emergence_height_lingual")
        plain(&AbutmentParameters::setEmergHeightLing), refresh = false;
    else if (key == "margin.emergence_height_left")
        plain(&AbutmentParameters::setEmergHeightLeft), refresh = false;
    else if (key == "margin.emergence_height_right")
        plain(&AbutmentParameters::setEmergHeightRight), refresh = false;
    else if (key == "vurn_config")
        abutment->setVurnConfig(value == 1.0), refresh = false;
    else
        refresh = false;

    if (refresh && eps)
        eps->refresh();
    if (model)
        model->abutmentParameters.assign(record);
    // The tooth-root surface recomputes last, once its model holds the edited record.
    if (root)
        root->recomputeModels();
}

// Styles 1 to 3 enable the panel and hand over to the matching panel operation, style 4 runs the
// optimiser, and anything else, 0 included, switches the panel off. Without a panel component the
// style is ignored.
void BaseSurfaceComp::applyStyle(AbutmentComp& abutment, EpsUiComp* eps, AbutmentParameters& record,
                                 BaseSurface* model, DetermineMaterial& material, int style)
{
    if (!eps)
        return;
    EpsUiParameters& panel = eps->getPanelParameters();
    if (style == 3)
    {
        setPanelValue(panel, panel.enabled, true);
        setPanelValue(panel, panel.style, 3);
        eps->markDirty();
    }
    else if (style == 2)
    {
        setPanelValue(panel, panel.enabled, true);
        setPanelValue(panel, panel.style, 2);
        eps->applyTaperStyle(&abutment);
    }
    else if (style == 1)
    {
        setPanelValue(panel, panel.enabled, true);
        setPanelValue(panel, panel.style, 1);
        eps->applyInterfaceStyle(&abutment);
    }
    else if (style == 4)
    {
        SetupOptions options;
        // When neither test holds, the material keeps the default of SetupOptions.
        if (material.isNonZirconia())
            options.material = 0;
        else if (material.isZirconia())
            options.material = 1;
        // With shape name 0 nothing is optimised and the panel keeps its style; it is only
        // reloaded from the record.
        if (abutment.getEpsShapeName() != 0)
        {
            // This test has to come before enabled is set to true, or a panel that was off would
            // never get the interface style as its starting point.
            if (!panel.enabled)
                eps->applyInterfaceStyle(&abutment);
            setPanelValue(panel, panel.enabled, true);
            record.setEpsAuxFlag(false);
            // The model receives the record before the optimisation, so that it starts with the
            // auxiliary flag already cleared.
            if (model)
                model->setAbutmentParameters(record);
            abutment.optimizeBaseSurface(&options, false);
            // Style 4 is entered only after the optimisation has returned; an exception from it
            // leaves this line unreached.
            setPanelValue(panel, panel.style, 4);
        }
        // Reads the record back into the panel, so the panel shows what the record holds after the
        // optimisation.
        eps->loadFromParameters(record);
        eps->refresh();
    }
    else
    {
        setPanelValue(panel, panel.enabled, false);
        setPanelValue(panel, panel.style, 0);
        eps->applyNoEpsStyle(&abutment);
    }
    eps->refresh();
}

// Sets the selection flags and the orientation number together. Sides 2 and 3 are mesial and
// distal, and the quadrant decides which of left and right each one means.
void BaseSurfaceComp::applyOrientation(EpsUiComp* eps, bool firstOrThird, int side)
{
    if (!eps)
        return;
    EpsUiParameters& panel = eps->getPanelParameters();
    int orientation = -1;
    switch (side)
    {
    case 0:
        writeFlags(panel, {true, false, false, false, false, false});
        orientation = 0;
        break;
    case 1:
        writeFlags(panel, {false, true, false, false, false, false});
        orientation = 1;
        break;
    case 2:
        // In the first or third quadrant mesial selects left and orientation 2; in the others it
        // selects right and orientation 3.
        writeFlags(panel, {false, false, true, false, firstOrThird, !firstOrThird});
        orientation = firstOrThird ? 2 : 3;
        break;
    case 3:
        writeFlags(panel, {false, false, false, true, !firstOrThird, firstOrThird});
        orientation = firstOrThird ? 3 : 2;
        break;
    // An unknown side leaves the flags alone and passes -1 on as the orientation.
    default:
        break;
    }
    eps->setOrientSide(orientation);
    eps->markDirty();
}

void BaseSurfaceComp::afterSolve()
{
    recomputeModels();
}

void BaseSurfaceComp::recomputeModels()
{
    if (auto* abutment = dynamic_cast<AbutmentComp*>(getParent()))
        if (BaseSurface* model = abutment->getBaseSurface())
            model->update();
}

void BaseSurfaceComp::configureOptimization(CSolver* solver, int, const SetupOptions&)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getParent());
    if (solver && abutment)
        addBaseSurfaceRules(*solver, *abutment);
}

// Works on the abutment passed in and uses no component state, which is why it can be static and
// serve other surfaces.
void BaseSurfaceComp::addBaseSurfaceRules(CSolver& solver, AbutmentComp& abutment)
{
    Preference preference;
    abutment.getPreference(preference);
    const int tooth = abutment.getNumber();
    // Inside a case, a tooth without gingival data gets no rules, and this return comes before the
    // limits are asked for, so it cannot end in the exception below. An abutment outside a case
    // skips the check and gets the rules.
    if (QuorvaneCaseComp* root = findQuorvaneCaseComp(&abutment))
    {
        Dfd2OutputComp* output = root->getDfd2Output(tooth);
        if (!output || !output->hasGingivalData(tooth))
            return;
    }
    const int option = preference.getMarginWidthOption();
    double blanching = 0.0, gap = 0.0, ideal = 0.0;
    if (option == 1 || option == 2 || option == 3)
    {
        bool ezqr = false;
        // Thrown before the first add, so the solver has received none of these rules.
        if (!abutment.computeTissuePressureLimits(&blanching, &gap, &ideal, &ezqr))
            throw std::runtime_error("Blanching and/or gap limits are not defined.");
    }
    else if (option == 4)
    {
        blanching = Config::getDouble("Constants", "support_tissue.MaxBlanching");
        gap = 0.05;
        ideal = -0.1;
    }
    else
    {
        blanching = 1.0;
        gap = 0.05;
        ideal = -0.5;
    }
    // The || binds tighter than the ?:, so either condition gives 1.0: option 1 with shape name 3
    // has weight 1.0, option 1 with another shape has 0.1.
    const double sulcusWeight = option == 3 || abutment.getEpsShapeName() == 3 ? 1.0 : 0.1;
    auto add = [&](std::unique_ptr<Constraint> rule)
    { solver.add(&abutment, nullptr, std::move(rule), true); };
    {
        // Option 4 uses its own weight of 8.0 and its own rule, so neither sulcusWeight nor the
        // limits above affect it.
        const OptWeightConfig weights = option == 4 ? OptWeightConfig("BaseSurface.Default", 8.0)
                                                    : OptWeightConfig("BaseSurface.Default", sulcusWeight);
        if (option == 4)
            add(std::make_unique<AnatomicalSupportTissueValidator>(1, &weights));
        else
            add(std::make_unique<BaseSurfaceFollowSulcusValidator>(1, &weights, -blanching, gap));
    }
    {
        const OptWeightConfig weights("BaseSurface.Default", 5.0);
        add(std::make_unique<CrownBaseSurfaceValidator>(1, &weights, true));
    }
    {
        const OptWeightConfig weights("BaseSurface.Default", 5.0);
        add(std::make_unique<BaseEPSCurvatureValidator>(1, &weights));
    }
    {
        // The largest weight used here, four times that of the two rules before it.
        const OptWeightConfig weights("BaseSurface.Default", 20.0);
        add(std::make_unique<CounterboreBaseValidator>(1, &weights));
    }
    {
        const OptWeightConfig weights("Margin.Default", 1.0);
        add(std::make_unique<MarginWidthLimitValidator>(1, &weights));
    }
}

TransformParameters* BaseSurfaceComp::getTransformParameters()
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getParent());
    return abutment ? abutment->getTransformParameters() : nullptr;
}

Point3& BaseSurfaceComp::toLocalPoint(Point3& out, const Point3&, bool)
{
    out = Point3(0.0, 0.0, 0.0);
    return out;
}

void BaseSurfaceComp::setTransformParameters(const TransformParameters& parameters)
{
    if (auto* abutment = dynamic_cast<AbutmentComp*>(getParent()))
        abutment->setTransformParameters(parameters);
}

void BaseSurfaceComp::dbinsertParameters() {}

void BaseSurfaceComp::dbselectParameters(Command&) {}

void BaseSurfaceComp::dbupdateParameters() {}

bool BaseSurfaceComp::parametersModifiedSinceLoading()
{
    return false;
}

void BaseSurfaceComp::rememberLoadedParameters() {}

void BaseSurfaceComp::dumpModifiedParameters() {}

// The abutment's validation list holds the base-surface rules; the part adds none of its own.
void BaseSurfaceComp::addDesignConstraints() {}

void BaseSurfaceComp::addFrozenConstraints() {}

} // namespace KTV
