/*
 * Runs one tooth's crown: its record, its parametric or statistical shape model, and the tools
 * that edit, fit, store and measure it. Edit commands enter at setParameter and are routed by the
 * kind of the current model; parametric edits change the component's record and are pushed to the
 * model, while anatomical edits mostly change the model and are copied back. The placement lives
 * in the parent tooth unit, so without a unit placement edits are dropped. Solver rules are chosen
 * in configureOptimization and addDesignConstraints, whereas the fitting tools run short-lived
 * solvers of their own.
 */
#include "components/crowns/CrownComp.h"
#include "components/crowns/CementedCrownComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/TextureTargetComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/AbutmentFitToCrown.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/CrownDistanceMap.h"
#include "design/constraints/CrownFitToAbutment.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/crown/AnatomicalCrownModelValidator.h"
#include "design/constraints/crown/BlankWidth.h"
#include "design/constraints/crown/BlankWidthValidator.h"
#include "design/constraints/crown/Counterbore.h"
#include "design/constraints/crown/CounterboreValidator.h"
#include "design/constraints/crown/CrownAngleValidator.h"
#include "design/constraints/crown/CrownProportionalWidthValidator.h"
#include "design/constraints/crown/CrownRestoration.h"
#include "design/constraints/crown/CrownRestorationValidator.h"
#include "design/constraints/crown/CrownShapeValidator.h"
#include "design/constraints/crown/CrownSize.h"
#include "design/constraints/crown/FLAngle.h"
#include "design/constraints/crown/HexRotationValidator.h"
#include "design/constraints/crown/MDAngle.h"
#include "design/constraints/crown/contacts/BindContralateralPair.h"
#include "design/constraints/crown/contacts/ContactPoint.h"
#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "design/constraints/crown/contacts/ContactSurfaceValidator.h"
#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"
#include "design/constraints/crown/contacts/OcclusionOpposingTeeth.h"
#include "design/constraints/crown/contacts/OcclusionOpposingTeethValidator.h"
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/constraints/crown/margin/CrownEmergenceAngles.h"
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"
#include "design/constraints/crown/margin/CrownMarginValidator.h"
#include "design/constraints/crown/margin/EmergenceProfileShape.h"
#include "design/constraints/crown/margin/MarginHeight.h"
#include "design/constraints/crown/margin/MarginProfile.h"
#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnatomicalCrown.h"
#include "design/models/Margin.h"
#include "design/occlusion/ToothEnvelope.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VirtArticulator.h"
#include "design/optim/CuspAngle.h"
#include "design/optim/OptParameters.h"
#include "design/setup/DfdConvert.h"
#include "design/setup/SetupOptions.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CastComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "net/automation/CastScan.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/TimingManager.h"
#include "services/names/ComponentNames.h"
#include "services/names/PropertyNames.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace KTV
{

namespace
{

// Null when the part has no parent or its parent is not a tooth unit, so callers test the result.
// The type identifier is checked before the static cast, which does no check itself.
ToothUnitComp* unitOf(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

constexpr double kPi = 3.14159265358979323846;

constexpr const char* kCrownDefault = "Crown.Default";
constexpr const char* kCrownOverlap = "Crown.Overlap";
constexpr const char* kCrownRestoration = "Crown.Restoration";

// A rule in the weighted optimisation mode with the weight of set and default weight (the rule reads
// the weight at construction and keeps no reference to the set).
template <class Rule, class... Args>
std::unique_ptr<Constraint> weighted(const char* set, double defaultWeight, Args&&... args)
{
    const OptWeightConfig weights(set, defaultWeight);
    return std::make_unique<Rule>(1, &weights, std::forward<Args>(args)...);
}

// What the crown's optimisation lists read of the set-up record.
struct CrownOptimizationOptions
{
    explicit CrownOptimizationOptions(const SetupOptions& setup)
        : fitOpposing(setup.opposingTeeth), fitContactSurfaces(setup.surfacesPresent),
          useHexRotation(setup.singleUnitRotationAdjusted), initialHexRotation(setup.singleUnitRotation),
          mdAngleOption(setup.archUsedSingleUnitRotation), mdAngleTarget(setup.archAngleMD),
          anatomical(setup.fitACM), restorationTarget(setup.sizedRestoration)
    {
    }
    bool fitOpposing;
    bool fitContactSurfaces;
    bool useHexRotation;
    double initialHexRotation;
    bool mdAngleOption;
    double mdAngleTarget;
    // The set-up record carries no switch for fitting the restoration's occlusion: the lists take
    // the opposing-teeth branch.
    bool fitRestorationOcclusion = false;
    bool anatomical;
    bool restorationTarget;
};

// Clears a process-wide request flag when the tool's scope ends, also by an exception.
struct FlagReset
{
    std::atomic<bool>& flag;
    ~FlagReset() { flag = false; }
};

XForm inverseOf(const XForm& m)
{
    return XForm(!static_cast<const Matrix<double>&>(m));
}

// The anatomical one of a model and its partner; null when neither is.
AnatomicalCrown* anatomicalOf(Crown* model)
{
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(model))
        return anatomical;
    return model ? dynamic_cast<AnatomicalCrown*>(model->partner) : nullptr;
}

// For callers that hand out a reference and so have no empty value to return; a crown with neither
// an anatomical model nor an anatomical partner throws std::logic_error.
AnatomicalCrown& requireAnatomical(Crown* model)
{
    AnatomicalCrown* anatomical = anatomicalOf(model);
    if (!anatomical)
        throw std::logic_error("CrownComp: the crown has no anatomical model");
    return *anatomical;
}

// The source coefficient list re-expressed in the current crown's method: the current crown fits
// itself to a temporary crown of the source method; the six placement values are kept. Nothing
// when the list holds no coefficient or the temporary crown cannot be made.
std::optional<std::vector<double>> refitCoefficients(LSMCrown& current, int tooth, const char* sourceMethod,
                                                     std::vector<double> source, Logger& logger)
{
    // The list starts with six placement values, so seven is the shortest that still holds a
    // coefficient.
    if (source.size() < 7)
        return std::nullopt;
    std::unique_ptr<LSMCrown> temporary(createLSMCrown(tooth, sourceMethod));
    if (!temporary)
    {
        logger.error(std::string("CrownComp: no ") + sourceMethod + " crown model for tooth " +
                     std::to_string(tooth));
        return std::nullopt;
    }
    // The temporary crown borrows the current crown's margin and placement record, so that the fit
    // compares two shapes in the same place and the difference left is that of the coefficients.
    temporary->setMargin(current.margin);
    temporary->setTransformParameters(current.getTransformSource());
    // The source placement is set aside and replaced by factors of 1 and offsets of 0, so the
    // temporary crown shows the bare shape. Without this the fit would work the placement into the
    // new coefficients.
    const std::vector<double> placement(source.begin(), source.begin() + 6);
    const double neutral[6] = {1.0, 1.0, 1.0, 0.0, 0.0, 0.0};
    std::copy(neutral, neutral + 6, source.begin());
    temporary->setPlacementAndCoefficients(source);
    // The fit changes the current crown itself, and the result is read back from it. A caller that
    // still needs the crown's earlier coefficients must take them before this call.
    current.fitToCrown(temporary.get());
    std::vector<double> target;
    current.getModelCoefficients(target);
    // The fitted list also starts with six placement values; they are overwritten with the ones
    // set aside, so only the coefficients behind them come from the fit.
    std::copy(placement.begin(), placement.end(), target.begin());
    return target;
}

// The statistical crown's octree, built when stale; the caller holds the component's octree lock.
Octree& currentOctree(LSMCrown& crown)
{
    // A design crown's current octree carries no placement: nothing to touch.
    CObj3D& mesh = crown.getMesh(false);
    // The mesh's octree is handed out as it is when its valid flag is set and the crown's mode is
    // not 1. Otherwise getOctree is asked for one, which is the slower path.
    if (crown.mode != 1 && mesh.octreeValid)
        return mesh.octree;
    return crown.getOctree();
}

} // namespace

std::atomic<double> CrownComp::contactThreshold{0.0};

CrownComp::CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth), m_ownMargin(new Margin(100)),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.crowncomp"))
{
    // Within this constructor the call reaches this class's own setNumber, even for a derived
    // crown, so the tooth must be 1 to 32 here: tooth 14 gives 214. Derived classes can set their
    // own number afterwards.
    setNumber(tooth + 200);
    // The threshold is shared by the whole process and read again whenever a crown is made, so a
    // changed setting reaches existing crowns too, as far as they have not measured their contact
    // yet.
    contactThreshold = Config::getDouble("Crown", "ContactThreshold");
}

CrownComp::~CrownComp()
{
    // The component owns its model; a statistical crown owns its parametric companion, which never owns
    // its partner, so a linked pair goes with its statistical crown.
    Crown* owner = m_model;
    if (m_model && !dynamic_cast<LSMCrown*>(m_model) && dynamic_cast<LSMCrown*>(m_model->partner))
        owner = m_model->partner;
    delete owner;
    delete m_ownMargin;
    delete m_octree;
}

int CrownComp::getId() const
{
    return getToothNumber() + 200;
}

vtkSmartPointer<vtkPolyData> CrownComp::getOutput()
{
    if (!m_model)
        return ZPRComponent::getOutput();
    // The model is brought up to date before its surface is stored as the component's output, so a
    // caller does not get the surface from before the last edit.
    m_model->update();
    setOutput(m_model->polyData);
    return m_model->polyData;
}

// Nothing to do at this point: the model rebuilds its surface in getOutput and afterSolve.
void CrownComp::updateGeometry() {}

bool CrownComp::isA(int typeId) const
{
    return typeId == TypeIds::CrownComp || ToothPartComp::isA(typeId);
}

void CrownComp::setParameter(UpdateExpressionCmd& command)
{
    // A crown without a model counts as not anatomical, so its edits still reach the component's
    // record through the parametric path.
    if (isAnatomical())
        setAnatomicalParameter(command);
    else
        setParametricParameter(command);
    // The same command is offered to the bridge bottom as well. Its keys have names of their own,
    // and a key it does not know is ignored there.
    if (DetermineMaterial(getCaseIdNumber(), getNumber() % 100).isQuorvaneSuprastructureBridge())
        setBridgeBottomParameter(command);
}

void CrownComp::setNumber(int number)
{
    setNumberInRange(number, 201, 232, "CrownComp::setNumber-- crown number not in range [201-232].");
}

int CrownComp::getTypeId() const
{
    return TypeIds::CrownComp;
}

void CrownComp::afterSolve()
{
    // A solve changes the model's parameters; the update rebuilds the surface from them so that
    // later readers see the solved shape.
    if (m_model)
        m_model->update();
}

void CrownComp::configureOptimization(CSolver* solver, int mode, const SetupOptions& setup)
{
    if (!solver)
        return;
    // The set-up record is reduced to the switches used here. The rest of the method adds
    // validators by mode, by kind of crown and by tooth class; the weights set how strongly the
    // rules pull against each other.
    const CrownOptimizationOptions options(setup);
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    // The tooth class is the abutment's; a unit without one answers through the crown (same tooth).
    const ToothPartComp& tooth = abutment ? static_cast<const ToothPartComp&>(*abutment) : *this;
    // Stays false without an abutment, so such a crown gets no emergence angle validator at the
    // end of the parametric list.
    bool emergenceCheck = false;
    if (abutment)
    {
        Preference preference;
        abutment->getPreference(preference);
        emergenceCheck = preference.getMarginWidthOption() == 0 || preference.getMarginWidthOption() == 4;
    }
    // Two ranges of modes are told apart: 1 and 2 pass the restoration flag to the contact point
    // rule, while 12 and 13 share the restoration weights but not that flag.
    const bool restorationMode = mode == 1 || mode == 2;
    const bool restorationFit = restorationMode || mode == 12 || mode == 13;
    auto add = [this, solver](std::unique_ptr<Constraint> rule)
    { solver->add(this, nullptr, std::move(rule), true); };
    auto restorationValidator = [&](double weight)
    {
        if (mode == 12 || mode == 13)
        {
            // In modes 12 and 13 the target is the mirrored cast from the other side of the arch.
            // When there is no such cast the target is null and the validator is still added.
            brandel::Component* mirrored = getTextureSource(true);
            ITargetComp* target = mirrored ? new TextureTargetComp(mirrored) : nullptr;
            const OptWeightConfig weights(kCrownDefault, weight);
            add(std::make_unique<CrownRestorationValidator>(target, 1, &weights));
        }
        else
        {
            add(weighted<CrownRestorationValidator>(kCrownDefault, weight));
        }
    };

    // Mode 8 asks for shape and occlusion alone. It is settled before the kind of crown is looked
    // at, so parametric and anatomical crowns get the same two rules.
    if (mode == 8)
    {
        add(weighted<CrownShapeValidator>(kCrownDefault, 1.0));
        add(weighted<CrownOcclusionValidator>(kCrownDefault, 1.0, false));
        return;
    }
    if (mode == 7)
    {
        // Mode 7 concerns anatomical crowns; a parametric crown leaves here with no rule added.
        if (options.anatomical)
        {
            add(weighted<ContactPointValidator>(kCrownDefault, 0.5, restorationMode));
            add(weighted<CuspAngle>(kCrownDefault, 1.0));
        }
        return;
    }
    if (options.anatomical)
    {
        // Starting weights, which the branches below adjust before the shared rules at the end of
        // this block use them. The contact point counts 4 in a restoration fit and 16 otherwise,
        // so a restoration may pull the crown further from its neighbours.
        double cusp = 8.0;
        double facialLingual = 4.0;
        double margin = 2.0;
        double contactSurface = 2.0;
        double contactPoint = restorationFit ? 4.0 : 16.0;
        if (options.restorationTarget)
        {
            // With a restoration as target, a cast scan of the arch that is found sets the margin
            // and contact surface weights to 0; without one they are 10 and 1. Upper teeth look
            // for scan 103 and lower teeth for 104.
            const bool castFound = findCastScan(getCaseIdNumber(), getToothNumber() <= 16 ? 103 : 104);
            margin = castFound ? 0.0 : 10.0;
            contactSurface = castFound ? 0.0 : 1.0;
        }
        else
        {
            // Holds the shape close to the statistical model with a heavy weight of 100. It is
            // left out when a restoration is the target, as the crown must then be free to follow
            // that shape.
            add(weighted<AnatomicalCrownModelValidator>(kCrownDefault, 100.0));
        }
        auto restorationOcclusion = [&]
        {
            if (options.fitRestorationOcclusion)
            {
                add(weighted<OcclusionOpposingTeethValidator>(kCrownRestoration, 10.0, true));
                return;
            }
            if (options.fitOpposing)
                add(weighted<OcclusionOpposingTeethValidator>(kCrownDefault, 4.0, false));
            if (options.fitContactSurfaces)
                add(weighted<ContactSurfaceValidator>(kCrownDefault, 2.0));
        };
        if (mode == 0 || mode == 3)
        {
            if (options.fitOpposing)
                add(weighted<OcclusionOpposingTeethValidator>(kCrownDefault, 2.0, false));
            if (options.fitContactSurfaces)
                add(weighted<ContactSurfaceValidator>(kCrownDefault, contactSurface));
            // Ties the rotation to the value it had at set-up. The value is logged because it
            // steers the result but cannot be seen in the solved crown.
            if (options.useHexRotation)
            {
                std::ostringstream line;
                line << "Initial hex rotation used for regularization: " << options.initialHexRotation;
                m_logger->info(line.str());
                add(weighted<HexRotationValidator>(kCrownDefault, 1.0, true, options.initialHexRotation));
            }
        }
        else if (restorationFit)
        {
            restorationValidator(8.0);
            restorationOcclusion();
        }
        else if (mode == 4 && tooth.isAnterior())
        {
            if (options.fitOpposing)
                add(weighted<OcclusionOpposingTeethValidator>(kCrownDefault, 10.0, false));
            if (options.fitContactSurfaces)
                add(weighted<ContactSurfaceValidator>(kCrownDefault, 0.5));
            // Front teeth in mode 4 get their own balance: for a lateral the facial-lingual angle
            // weighs 6, for a canine 1, while cusp, margin and contact weights drop to 4, 1 and 4.
            // These replace the margin weight chosen for a restoration target as well.
            facialLingual = tooth.isCanine() ? 1.0 : 6.0;
            cusp = 4.0;
            margin = 1.0;
            contactPoint = 4.0;
            add(weighted<HexRotationValidator>(kCrownOverlap, 2.0, false, 0.0));
        }
        // In a restoration fit the width comes from the restoration, so the proportions to the
        // neighbouring crowns are not enforced.
        if (!restorationFit)
            addProportionalWidth(*solver);
        // The rules that any anatomical crown gets when it reaches this point, with the weights
        // settled above. The return keeps the parametric rules below from being added on top of
        // them.
        add(weighted<FLAngle>(kCrownDefault, facialLingual));
        add(weighted<MDAngle>(kCrownDefault, 4.0, options.mdAngleOption, options.mdAngleTarget));
        add(weighted<CuspAngle>(kCrownDefault, cusp));
        add(weighted<CrownMarginValidator>(kCrownDefault, margin, isDovrenCrown()));
        add(weighted<ContactPointValidator>(kCrownDefault, contactPoint, restorationMode));
        return;
    }
    // A parametric front tooth in mode 4 gets just these three rules, from the overlap weight set;
    // shape, cusp and contact rules are left out.
    if (mode == 4 && tooth.isAnterior())
    {
        add(weighted<OcclusionOpposingTeethValidator>(kCrownOverlap, 10.0, false));
        add(weighted<FLAngle>(kCrownOverlap, tooth.isCanine() ? 1.0 : 10.0));
        add(weighted<HexRotationValidator>(kCrownOverlap, 2.0, false, 0.0));
        return;
    }
    // The emergence angles are computed by a rule without a weight, ahead of the validators. The
    // shape validator follows with weight 6 for the remaining modes.
    add(std::make_unique<CrownEmergenceAngles>());
    add(weighted<CrownShapeValidator>(kCrownDefault, 6.0));
    auto opposing = [&]
    {
        if (options.fitOpposing)
            add(weighted<OcclusionOpposingTeethValidator>(kCrownDefault, 2.0, false));
        if (options.fitContactSurfaces)
            add(weighted<ContactSurfaceValidator>(kCrownDefault, 8.0));
        // Only mode 0 ties the rotation. The target is the placement's rotation at this moment, or
        // 0 without a unit, and not the set-up's stored value that the anatomical list uses.
        if (mode == 0 && options.useHexRotation)
        {
            const TransformParameters* transform = getTransformParameters();
            add(weighted<HexRotationValidator>(kCrownDefault, 0.5, true,
                                               transform ? transform->getHexRotation() : 0.0));
        }
    };
    if (mode == 0)
    {
        // Mode 0 adds the contact point rule on top of the opposing-teeth group, whereas mode 3
        // takes that group alone. A mode that matches no branch here, such as 4 for a back tooth,
        // gets just the common rules.
        add(weighted<ContactPointValidator>(kCrownDefault, 8.0, restorationMode));
        opposing();
    }
    else if (restorationFit)
    {
        add(weighted<ContactPointValidator>(kCrownRestoration, 8.0, restorationMode));
        double restorationWeight = 6.0;
        if (options.fitRestorationOcclusion)
        {
            add(weighted<OcclusionOpposingTeethValidator>(kCrownRestoration, 100.0, true));
        }
        else if (options.fitContactSurfaces && tooth.isAnterior())
        {
            add(weighted<ContactSurfaceValidator>(kCrownRestoration, 1.0));
            // The restoration weight drops from 6 to 2 for a canine and 4 for another front tooth
            // when contact surfaces are fitted too, which leaves those surfaces more influence.
            restorationWeight = tooth.isCanine() ? 2.0 : 4.0;
        }
        restorationValidator(restorationWeight);
    }
    else if (mode == 3)
    {
        opposing();
    }
    // Front teeth get no facial-lingual angle rule in this list; for back teeth it weighs 2.
    if (tooth.isPosterior())
        add(weighted<FLAngle>(kCrownDefault, 2.0));
    add(weighted<CuspAngle>(kCrownDefault, 8.0));
    add(weighted<CrownAngleValidator>(kCrownDefault, 1.0));
    add(weighted<CrownOcclusionValidator>(kCrownDefault, 8.0, mode == 3));
    // With a weight of 0.01 this hardly competes with the other rules and mainly decides between
    // crowns that are otherwise about equal.
    if (emergenceCheck)
        add(weighted<CrownEmergenceAnglesValidator>(kCrownDefault, 0.01));
}

void CrownComp::addProportionalWidth(CSolver& solver)
{
    const int tooth = getToothNumber();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // Accepts a neighbour only when it is a crown component whose current model is the statistical
    // one. A parametric neighbour counts as absent.
    auto statisticalCrown = [root](int number) -> CrownComp*
    {
        brandel::ZPRComponent* found = root ? root->findByNumber(number) : nullptr;
        auto* crown = found && found->isA(TypeIds::CrownComp) ? static_cast<CrownComp*>(found) : nullptr;
        return crown && dynamic_cast<LSMCrown*>(crown->getModel()) ? crown : nullptr;
    };
    // The crowns numbered one above and one below, never across the arches.
    CrownComp* above = tooth == 16 || tooth == 32 ? nullptr : statisticalCrown(getNumber() + 1);
    CrownComp* below = tooth == 17 || tooth == 1 ? nullptr : statisticalCrown(getNumber() - 1);
    if (!above && !below)
        return;
    // A ratio of 0 stands for a missing neighbour. The ratios are taken once, here, and handed to
    // the validator, so they are the proportions from before the solve.
    const double left = above ? CrownProportionalWidthValidator::widthRatio(this, above) : 0.0;
    const double right = below ? CrownProportionalWidthValidator::widthRatio(this, below) : 0.0;
    std::ostringstream line;
    line << "Left crown ratio: " << left << ", right crown ratio: " << right;
    m_logger->info(line.str());
    const OptWeightConfig weights(kCrownDefault, 100.0);
    solver.add(this, nullptr, std::make_unique<CrownProportionalWidthValidator>(1, &weights, left, right),
               true);
}

TransformParameters* CrownComp::getTransformParameters()
{
    // The placement belongs to the tooth unit, so the pointer leads to the unit's own record and
    // is null without a unit. Writing through it changes the unit directly, without telling the
    // model.
    ToothUnitComp* unit = unitOf(*this);
    return unit ? &unit->getCrownTransformParameters() : nullptr;
}

Point3& CrownComp::toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame)
{
    // With the flag set, only the inverse of the unit matrix is applied, whereas the flag of
    // localToWorldPoint applies only the crown frame. The two methods undo each other when both
    // flags are false.
    XForm toCrown;
    getWorldToCrown(toCrown, usePoiFrame);
    out = toCrown.transformPoint(world);
    return out;
}

void CrownComp::setFrozen(bool frozen)
{
    ToothPartComp::setFrozen(frozen);
    ToothUnitComp* unit = unitOf(*this);
    // The abutment is frozen and released together with its crown, so that a frozen crown does not
    // lose its fit to a moving abutment. A null abutment component stands for no abutment and is
    // skipped.
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (abutment && !abutment->isA(TypeIds::NullAbutmentComp))
        abutment->setFrozen(frozen);
}

void CrownComp::dbinsertParameters()
{
    std::unique_ptr<CrownParametersDAO> dao(CrownParametersDAOFactory::getDAO(""));
    // The record is stamped and filled from the statistical model before it is written, because
    // the model holds the current coefficients and the record may lag behind.
    stampRecord(m_parameters);
    if (isAnatomical())
        syncFromStatisticalModel();
    // Without a store nothing is written: the save must report it rather than claim success.
    if (!dao)
    {
        m_logger->error("Can't access database");
        throw std::runtime_error("Can't access database");
    }
    try
    {
        // The record that comes back from the store replaces the component's own, so the
        // identifiers it was stored under are kept here and given to the model. The log line below
        // prints them.
        m_parameters.assign(dao->create(getCaseIdNumber(), getNumber(), m_parameters));
        if (m_model)
            m_model->setCrownParameters(m_parameters);
    }
    catch (const CrownParametersDAOSysException& e)
    {
        m_logger->error(" (CrownComp::dbinsert) CrownParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) +
                   ": saved crown parameters, id is " + std::to_string(m_parameters.getCaseToothId()) + " " +
                   std::to_string(m_parameters.getSeq()));
}

void CrownComp::dbselectParameters(Command& command)
{
    std::unique_ptr<CrownParametersDAO> dao(CrownParametersDAOFactory::getDAO(""));
    // Unlike an insert, a load without a store only logs and leaves the crown as it is.
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    const int tooth = getNumber() % 100;
    const int number = tooth + 200;
    const int caseId = getCaseIdNumber();
    try
    {
        // A select-record command reads by case and number; another command must name a crown row
        // for the tooth. When it names none, the method returns before anything in the crown has
        // changed.
        CrownParameters record;
        if (SelectRecCmd::matches(command))
            record = dao->read(caseId, number);
        else if (const std::optional<int> row = SelectRecCmd::selectedCrownRow(command, tooth))
            record = dao->read(caseId, number, *row);
        else
            return;
        m_parameters.assign(record);
        // An identifier of -1 marks a record that was not found. The crown is then set up from the
        // ideal arch, and the margin is read first to learn whether it is missing too.
        if (m_parameters.getCaseToothId() == -1)
        {
            m_logger->info("No model info: " + std::to_string(caseId) + " " + std::to_string(number));
            m_logger->info("Using default crown parameters.");
            std::unique_ptr<MarginParametersDAO> marginDao(MarginParametersDAOFactory::getDAO(""));
            if (!marginDao)
            {
                m_logger->error("Can't access database");
                return;
            }
            MarginParameters margin;
            if (SelectRecCmd::matches(command))
                margin = marginDao->read(caseId, tooth + 400);
            else if (const std::optional<int> row = SelectRecCmd::selectedMarginRow(command, tooth))
                margin = marginDao->read(caseId, tooth + 400, *row);
            else
                return;
            // The abutment and margin are set up from the arch only when the margin has no stored
            // record either, so a stored margin is not overwritten by template values.
            initializeFromArch(nullptr, margin.getCaseToothId() == -1);
        }
        stampRecord(m_parameters);
        if (TransformParameters* transform = getTransformParameters())
        {
            // A copy is needed because setTransformParameters writes to the very record this
            // pointer leads to. The component's matrix is rebuilt from the placement, and then the
            // model receives the same placement.
            const TransformParameters current = *transform;
            Transformer frame;
            makePoiTransformRotated(current.getCenterFl(), current.getCenterMd(), current.getAngleFl(),
                                    current.getAngleMd(), current.getHexRotation(), frame);
            setXForm(XForm(frame));
            setTransformParameters(current);
        }
        if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
        {
            // A crown in method 2 whose record has just the first kind of coefficients gets the
            // second kind by a fit, if the setting allows it. This runs before the coefficients
            // are loaded below, since the fit itself changes the crown.
            if (statistical->modelMethod == 2 && !m_parameters.getAcmCoef().empty() &&
                m_parameters.getPcaCoef().empty() &&
                Config::getBool("AnatomicalCrownModel", "EnableAutoMethodSwitch"))
                derivePcaFromAcm();
            statistical->setModelMode(m_parameters.getModelMode());
            // Method 1 reads the one coefficient list and other methods the other. A list given to
            // the wrong method would be read against a different set of base shapes.
            statistical->setPlacementAndCoefficients(
                statistical->modelMethod == 1 ? m_parameters.getAcmCoef() : m_parameters.getPcaCoef());
            statistical->setWarpLists(m_parameters.getAcmWarpPoints(),
                                      m_parameters.getAcmWarpIndexedPoints());
            statistical->setTextureData(m_parameters.getTextureMap());
            statistical->setShapeWeightA(m_parameters.getSharpness());
            statistical->setShapeWeightB(m_parameters.getIncisaledge());
            statistical->setShapeWeightC(m_parameters.getLineangle());
        }
        // The whole record goes to the model after the statistical data, so a parametric model,
        // which skips the block above, is loaded by this call alone.
        if (m_model)
            m_model->setCrownParameters(m_parameters);
        updateTransform();
    }
    catch (const CrownParametersDAOSysException& e)
    {
        m_logger->error(" (CrownComp::dbselect) CrownParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
}

void CrownComp::dbupdateParameters()
{
    std::unique_ptr<CrownParametersDAO> dao(CrownParametersDAOFactory::getDAO(""));
    // No store is logged and ignored here, in contrast to dbinsertParameters, which throws. A
    // caller cannot tell from the return that nothing was written.
    if (!dao)
    {
        m_logger->error("(CrownComp::dbupdate) Error: can't access database.");
        return;
    }
    stampRecord(m_parameters);
    if (isAnatomical())
        syncFromStatisticalModel();
    bool inserted = false;
    try
    {
        // An update that finds no stored row is turned into an insert, and the created record
        // replaces the component's own so that its new identifiers are known for the next save.
        if (!dao->update(m_parameters))
        {
            m_parameters.assign(dao->create(getCaseIdNumber(), getNumber(), m_parameters));
            inserted = true;
        }
    }
    catch (const CrownParametersDAOSysException& e)
    {
        m_logger->error(" (CrownComp::dbupdate) CrownParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    const std::string id = std::to_string(m_parameters.getCaseToothId());
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) + " (" + id +
                   ") : " + (inserted ? "inserted" : "updated") + " crown parameters, id is " + id + " " +
                   std::to_string(m_parameters.getSeq()));
}

bool CrownComp::parametersModifiedSinceLoading()
{
    const TransformParameters* transform = getTransformParameters();
    // Compares the crown record and the placement with the copies that rememberLoadedParameters
    // took. Without a unit there is no placement, and the crown record decides alone.
    return m_parameters != m_loadedParameters || (transform && m_loadedTransform != *transform);
}

void CrownComp::rememberLoadedParameters()
{
    // Must be called once a load is complete; otherwise parametersModifiedSinceLoading compares
    // with an older state and reports changes the user never made.
    m_loadedParameters = m_parameters;
    if (const TransformParameters* transform = getTransformParameters())
        m_loadedTransform = *transform;
}

void CrownComp::dumpModifiedParameters()
{
    std::ostringstream text;
    text << "=== CrownComp: parameters modified since loading ===\n"
         << "_paramsLoaded: " << m_loadedParameters << "\n"
         << "_params: " << m_parameters << "\n"
         << "--------------------\n"
         << "_tparamsLoaded: " << m_loadedTransform << "\n";
    if (const TransformParameters* transform = getTransformParameters())
        text << "*getTransformParameters(): " << *transform << "\n";
    text << "====================";
    m_logger->warn(text.str());
}

void CrownComp::addDesignConstraints()
{
    CSolver* solver = globalSolver.load();
    // The rules go to the solver that is shared by the process. Before it exists there is nowhere
    // to add them, and the call does nothing.
    if (!solver)
        return;
    DetermineMaterial tooth(getCaseIdNumber(), getNumber() % 100);
    // Tooth -1 asks about the case as a whole. The bridge question is put that way here, while
    // overdenture and digital crown are asked for this tooth.
    DetermineMaterial wholeCase(getCaseIdNumber(), -1);
    const bool bridge = wholeCase.isQuorvaneSuprastructureBridge();
    auto add = [this, solver](std::unique_ptr<Constraint> rule)
    { solver->add(this, nullptr, std::move(rule), true); };
    // The two clean-up rules are added ahead of the design rules, so that messages and flags of an
    // earlier pass do not mix with those of the new one.
    add(std::make_unique<RemoveConstraintMessageComps>());
    add(std::make_unique<ClearFlags>());
    add(std::make_unique<MarginProfile>());
    add(std::make_unique<MarginSoftTissue>());
    add(std::make_unique<OcclusionOpposingTeeth>());
    add(std::make_unique<CrownRestoration>(false));
    if (!tooth.isConusOverdenture() && !bridge)
        add(std::make_unique<MarginHeight>());
    // On a suprastructure bridge the crown size, counterbore, blank width and emergence shape
    // rules are left out, as are the abutment fit and the matching validators below.
    if (!bridge)
    {
        add(std::make_unique<CrownSize>());
        add(std::make_unique<Counterbore>());
        add(std::make_unique<BlankWidth>());
        add(std::make_unique<EmergenceProfileShape>());
    }
    add(std::make_unique<ContactPoint>(1));
    add(std::make_unique<CrownShapeValidator>());
    if (!bridge)
    {
        add(std::make_unique<CrownBaseSurfaceValidator>());
        add(std::make_unique<CounterboreValidator>());
    }
    // The blank width is checked just for crowns that are not digital and not part of a bridge,
    // although the rule that sets the width is added for digital crowns too.
    if (!tooth.isDigitalCrown() && !tooth.isDigitalDovren() && !bridge)
        add(std::make_unique<BlankWidthValidator>());
    add(std::make_unique<CrownDistanceMap>(0));
    if (!bridge)
        add(std::make_unique<AbutmentFitToCrown>());
    add(std::make_unique<BindContralateralPair>());
}

Vector3 CrownComp::worldToCrownVector(const Vector3& world, bool unitOnly)
{
    XForm toCrown;
    getWorldToCrown(toCrown, unitOnly);
    return toCrown.rotate(world);
}

void CrownComp::getWorldToCrown(XForm& out, bool unitOnly)
{
    // The full form undoes the crown frame and the unit matrix together; with unitOnly the point
    // stays in the unit's frame, before the crown's own placement is taken off.
    out = inverseOf(unitOnly ? unitMatrix() : XForm(unitMatrix(), crownFrame()));
}

void CrownComp::setTransformParameters(const TransformParameters& parameters)
{
    TransformParameters* own = getTransformParameters();
    if (!own)
        return;
    *own = parameters;
    // The model receives the unit's record and not the caller's argument, so component and model
    // refer to the same placement. Without a unit the new placement is dropped.
    if (m_model)
        m_model->setTransformParameters(own);
}

bool CrownComp::contactWithinLimits(double first, double second)
{
    // A crown type without a settings section keeps these huge limits, which accept ordinary
    // contact distances of any size.
    double overlap = std::numeric_limits<float>::max();
    double gap = std::numeric_limits<float>::max();
    // The temporary crown is asked for first, so a crown that answers to both type identifiers
    // reads the temporary crown's limits.
    const char* section = isA(TypeIds::TempCrownComp)       ? "TempCrownUi"
                          : isA(TypeIds::CementedCrownComp) ? "CementedCrownUi"
                                                            : nullptr;
    if (section)
    {
        overlap = Config::getDouble(section, "maxContactOverlap");
        gap = Config::getDouble(section, "maxContactGap");
    }
    // Overlap counts as negative and a gap as positive. With limits of 0.05 and 0.02 a contact of
    // -0.04 passes and one of 0.03 does not; both contacts must pass.
    auto within = [&](double v) { return v >= -overlap && v <= gap; };
    return within(first) && within(second);
}

bool CrownComp::hasSolidModel()
{
    // This class has no solid. A derived crown that has one answers true, which lets
    // computeDistanceMap run even when the current model is not anatomical.
    return false;
}

std::vector<double>& CrownComp::getDistanceMap()
{
    // The reference leads into the model, so filling it changes the model's map directly. The
    // partner's map is used when the current model is parametric.
    return requireAnatomical(m_model).distanceMap;
}

std::vector<Point3>& CrownComp::getSurfacePoints()
{
    AnatomicalCrown& anatomical = requireAnatomical(m_model);
    // The update must come before the vertices are read, or the list would show the shape from
    // before the last edit.
    anatomical.update();
    return anatomical.getCurrentVertices();
}

void CrownComp::setModel(Crown* model)
{
    // The component takes ownership of the new model and deletes the one it replaces. Passing the
    // current model again is allowed and only hands it the record once more; null leaves the crown
    // without a shape.
    if (model != m_model)
        delete m_model;
    m_model = model;
    if (m_model)
        m_model->setCrownParameters(m_parameters);
}

bool CrownComp::isAnatomical()
{
    return dynamic_cast<AnatomicalCrown*>(m_model) != nullptr;
}

CrownParameters& CrownComp::getAnatomicalCrownParameters()
{
    // Despite the name this is the record to edit for either kind of crown: the model's own for an
    // anatomical one, the component's otherwise. An anatomical model recomputes from its own
    // record, so edits to the component's copy would not reach it.
    return isAnatomical() ? m_model->parameters : m_parameters;
}

void CrownComp::applyParametersToModel(const CrownParameters& parameters)
{
    m_parameters = parameters;
    if (!m_model)
        return;
    if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
    {
        // A statistical crown takes its shape from coefficients, warp lists and texture and
        // returns early. Its model mode and shape weights stay as they are, unlike in
        // dbselectParameters, which sets them too.
        statistical->setPlacementAndCoefficients(statistical->modelMethod == 1 ? parameters.getAcmCoef()
                                                                               : parameters.getPcaCoef());
        statistical->setWarpLists(parameters.getAcmWarpPoints(), parameters.getAcmWarpIndexedPoints());
        statistical->setTextureData(parameters.getTextureMap());
        return;
    }
    m_model->setCrownParameters(m_parameters);
}

void CrownComp::switchToAnatomical()
{
    if (!m_model || isAnatomical() || !m_model->partner)
        return;
    // The two partners stay linked and alive, and only the pointer moves from one to the other.
    // That is why the destructor has to look for the owner of the pair.
    m_model = m_model->partner;
    m_model->parameters.setModified(true);
    copyRecordsToUnit(false);
    // The widths at the moment of the switch become the reference, so width changes made later are
    // judged against the shape the user switched to.
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(m_model))
        anatomical->rememberReferenceWidths();
}

void CrownComp::switchToParametric()
{
    if (!m_model || !isAnatomical() || !m_model->partner)
        return;
    // The mirror image of switchToAnatomical, with one difference: the placement is offered to the
    // unit as well, and there are no reference widths to remember.
    m_model = m_model->partner;
    m_model->parameters.setModified(true);
    copyRecordsToUnit(true);
}

void CrownComp::copyRecordsToUnit(bool withTransform)
{
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return;
    // The address tests avoid copying a record onto itself, and the value tests keep the modified
    // mark off when the unit already holds the same data.
    const CrownParameters& record = getAnatomicalCrownParameters();
    CrownParameters* unitCopy = getCrownParameters();
    if (unitCopy && unitCopy != &record && *unitCopy != record)
    {
        *unitCopy = record;
        unitCopy->setModified(true);
    }
    if (!withTransform)
        return;
    const TransformParameters* transform = getTransformParameters();
    TransformParameters& unitTransform = unit->getCrownTransformParameters();
    if (transform && transform != &unitTransform && *transform != unitTransform)
    {
        unitTransform = *transform;
        unitTransform.setModified(true);
    }
}

void CrownComp::refreshAnatomicalModel()
{
    // Takes the present widths as the new reference, as the switch to the anatomical model does; a
    // parametric crown has none, and nothing happens.
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(m_model))
        anatomical->rememberReferenceWidths();
}

void CrownComp::resetParametersToDefaults()
{
    // The defaults go into the record that getAnatomicalCrownParameters picks, so an anatomical
    // crown's model is reset directly and the component's copy is not touched.
    if (isAnterior())
        getAnatomicalCrownParameters().initializeAnterior();
    else
        getAnatomicalCrownParameters().initializePosterior();
}

Point3 CrownComp::localToWorldPoint(const Point3& local, bool poiOnly)
{
    // With poiOnly the point stops in the unit's frame. Otherwise the crown frame is applied first
    // and the unit matrix second, which reverses getWorldToCrown without its flag.
    return (poiOnly ? crownFrame() : XForm(unitMatrix(), crownFrame())).transformPoint(local);
}

Vector3 CrownComp::localToWorldVector(const Vector3& local, bool poiOnly)
{
    // Directions are rotated and not shifted, so the origin of the frames plays no part in the
    // result.
    return (poiOnly ? crownFrame() : XForm(unitMatrix(), crownFrame())).rotate(local);
}

OrientedPoint3 CrownComp::localToWorldOrientedPoint(const OrientedPoint3& local)
{
    // One matrix serves both halves: the position takes the shift and the rotation, the direction
    // just the rotation.
    const XForm toWorld(unitMatrix(), crownFrame());
    return OrientedPoint3(toWorld.transformPoint(local), toWorld.rotate(local.direction));
}

XForm CrownComp::getCrownToWorldTransform()
{
    return XForm(unitMatrix(), crownFrame());
}

CrownComp* CrownComp::getPairedCrown()
{
    const int tooth = getToothNumber();
    if (tooth < 1 || tooth > 32)
        return nullptr;
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // Mirrors the tooth across the midline and adds the crown offset of 200. Upper tooth 3 gives
    // 217 - 3 = 214, the crown of tooth 14; lower tooth 19 gives 249 - 19 = 230, the crown of
    // tooth 30.
    brandel::ZPRComponent* found =
        root ? root->findByNumber(tooth <= 16 ? 217 - tooth : 249 - tooth) : nullptr;
    return found && found->isA(TypeIds::CrownComp) ? static_cast<CrownComp*>(found) : nullptr;
}

void CrownComp::setPairedFlag(bool paired)
{
    m_pairedFlag = paired;
    // The other crown's flag is written directly. Calling its setPairedFlag would come back to
    // this crown and never end.
    if (CrownComp* other = getPairedCrown())
        other->m_pairedFlag = paired;
}

Octree* CrownComp::getCrownOctree()
{
    std::lock_guard<std::mutex> lock(m_octreeMutex);
    // A statistical crown keeps the octree in its mesh, and the component's own cached one stays
    // unused. The mutex is already held, so the helper is called and not getStatisticalOctree,
    // which would lock it again.
    if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
        return &currentOctree(*statistical);
    // Drops the cached octree when a record it was built from has changed, so the test below means
    // either stale or never built.
    refreshSurfaceCache();
    if (!m_octree)
        buildOctree();
    return m_octree;
}

Octree& CrownComp::getStatisticalOctree(LSMCrown& crown)
{
    std::lock_guard<std::mutex> lock(m_octreeMutex);
    return currentOctree(crown);
}

void CrownComp::buildOctree()
{
    // Runs with the octree lock held by getCrownOctree. Without a model the octree is built empty,
    // so the caller still gets a valid pointer.
    delete m_octree;
    m_octree = new Octree();
    if (m_model)
    {
        m_model->update();
        m_octree->appendPolyData(m_model->polyData);
    }
    m_octree->build(10, 6);
}

void CrownComp::refreshSurfaceCache()
{
    // The crown surface depends on four records: margin, margin placement, crown and crown
    // placement. Comparing them with saved copies finds an edit wherever it was made, without a
    // signal from the editing code. A record that is absent does not count as a change.
    const MarginParameters* margin = getMarginParameters();
    const Margin* marginModel = getMarginModel();
    const TransformParameters* marginTransform = marginModel ? marginModel->getTransformSource() : nullptr;
    const CrownParameters* crown = getCrownParameters();
    if (!crown)
        crown = &m_parameters;
    const TransformParameters* crownTransform = getTransformParameters();
    const bool changed = (margin && *margin != m_marginSnapshot) ||
                         (marginTransform && *marginTransform != m_marginTransformSnapshot) ||
                         *crown != m_crownSnapshot ||
                         (crownTransform && *crownTransform != m_crownTransformSnapshot);
    if (!changed)
        return;
    // The component owns the octree, so a pointer that getCrownOctree returned earlier ends here.
    // Callers should ask again after an edit and not keep it.
    delete m_octree;
    m_octree = nullptr;
    m_surfaceCache.reset();
    // The copies are renewed together with the drop; otherwise the next call would see the same
    // difference and rebuild once more.
    if (margin)
        m_marginSnapshot = *margin;
    if (marginTransform)
        m_marginTransformSnapshot = *marginTransform;
    m_crownSnapshot = *crown;
    if (crownTransform)
        m_crownTransformSnapshot = *crownTransform;
}

void CrownComp::computeDistanceMap(Octree* const targets[3])
{
    // Needs a place to keep the map: the anatomical model, or the solid of a derived crown. A
    // parametric crown without a solid is left alone.
    if (!isAnatomical() && !hasSolidModel())
        return;
    std::vector<double>& distances = getDistanceMap();
    distances.clear();
    // The directions are built by taking the origin and a unit step along an axis to the world and
    // subtracting, which leaves the rotation and removes the shift.
    const Point3 origin = localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    // The target's index selects its ray: target 0 is searched along -x, target 1 along +x and
    // target 2 along -y of the crown's own frame. The caller must pass the octrees in that order.
    const Point3 ends[3] = {Point3(-1.0, 0.0, 0.0), Point3(1.0, 0.0, 0.0), Point3(0.0, -1.0, 0.0)};
    Vector3 directions[3];
    for (int i = 0; i < 3; ++i)
    {
        const Point3 end = localToWorldPoint(ends[i], false);
        directions[i] = Vector3(end.x - origin.x, end.y - origin.y, end.z - origin.z);
    }
    const std::vector<Point3>& points = getSurfacePoints();
    distances.reserve(points.size());
    for (const Point3& local : points)
    {
        const Point3 point = localToWorldPoint(local, false);
        // A point whose rays hit nothing keeps this large value, so the map still has one entry
        // per surface point, in the order of the points.
        double nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i)
        {
            if (!targets[i])
                continue;
            Point3 hit;
            double distance = 0.0;
            int triangle = -1;
            bool behind = false;
            // A hit behind the point means that the crown already passes through the target, and
            // it counts as negative. The smallest value wins, so with a hit 0.4 ahead on one side
            // and 0.1 behind on another the entry is -0.1.
            if (targets[i]->intersectRay(point, directions[i], hit, distance, triangle, true, behind, false,
                                         std::numeric_limits<double>::max()))
                nearest = std::min(nearest, behind ? -distance : distance);
        }
        distances.push_back(nearest);
    }
}

std::vector<double> CrownComp::getDistanceMapCopy()
{
    // Unlike getDistanceMap this gives an empty list when there is no anatomical model, and the
    // caller may keep the result, since it is a copy.
    AnatomicalCrown* anatomical = anatomicalOf(m_model);
    return anatomical ? anatomical->distanceMap : std::vector<double>();
}

void CrownComp::setDistanceMap(const std::vector<double>& distances)
{
    if (AnatomicalCrown* anatomical = anatomicalOf(m_model))
        anatomical->distanceMap = distances;
}

std::vector<double> CrownComp::getColorMapBaseColor()
{
    AnatomicalCrown* anatomical = anatomicalOf(m_model);
    return anatomical ? anatomical->colorMapBaseColor : std::vector<double>();
}

void CrownComp::setColorMapBaseColor(const std::vector<double>& color)
{
    if (AnatomicalCrown* anatomical = anatomicalOf(m_model))
        anatomical->colorMapBaseColor = color;
}

void CrownComp::setColorMapParameter(double value)
{
    if (AnatomicalCrown* anatomical = anatomicalOf(m_model))
        anatomical->colorMapParameter = value;
}

CObj3D* CrownComp::getRenderObject()
{
    // The statistical crown is found through the partner link too, so it can be drawn while the
    // parametric crown is the current one. It is updated first because it may not have been used
    // since the last edit.
    auto* statistical = dynamic_cast<LSMCrown*>(anatomicalOf(m_model));
    if (!statistical)
        return nullptr;
    statistical->update();
    return &statistical->getMesh(false);
}

bool CrownComp::isDovrenCrown()
{
    return DetermineMaterial(getCaseIdNumber(), getToothNumber()).isDovrenCrown();
}

Vector3& CrownComp::getLocalPoi(Vector3& out)
{
    out = ToothPartComp::getLocalPoi();
    return out;
}

bool CrownComp::hasRestorationFeature()
{
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    Dfd2OutputComp* output = root ? root->getDfd2Output(getToothNumber()) : nullptr;
    return output && output->hasRestoration();
}

void CrownComp::stampRecord(CrownParameters& record)
{
    // Marks the record with its format version, the operation and the computer, so that a stored
    // row tells where it was written.
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

XForm CrownComp::unitMatrix()
{
    // The unit is tested first because the frame exists only inside one; a crown on its own uses
    // the identity and so sits in the world frame.
    return unitOf(*this) ? getUnitFrame() : XForm();
}

XForm CrownComp::crownFrame()
{
    const TransformParameters* t = getTransformParameters();
    if (!t)
        return XForm();
    Transformer poi;
    // The same five placement values build the matrix in dbselectParameters; both must use this
    // function, or the component's matrix and its coordinate conversions would drift apart.
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    return XForm(poi);
}

bool CrownComp::isKeepContact()
{
    // State 0 means not measured yet, 1 no and 2 yes. The contact is measured at the first
    // question and the answer is kept: with a threshold of 0.1 a measure of 0.04 gives 2. Moving
    // the crown later does not change it, but the keep_contact key does.
    if (m_contactState == 0)
        m_contactState = contactThreshold.load() > ContactPoint::measure(this) ? 2 : 1;
    return m_contactState == 2;
}

void CrownComp::syncFromStatisticalModel()
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    // When the setting is on, the list of the method not in use is derived as well, so that the
    // saved record can be opened with either method.
    const bool sync = Config::getBool("AnatomicalCrownModel", "SyncACMParameters");
    if (statistical->hasModelData())
    {
        // Coefficients and warp lists are taken before a derive call below, because the fit inside
        // it works on this same crown and would change what is read.
        std::vector<double> coefficients;
        statistical->getModelCoefficients(coefficients);
        std::vector<double> warpPoints;
        std::vector<double> warpIndexedPoints;
        statistical->getWarpLists(warpPoints, warpIndexedPoints);
        if (statistical->modelMethod == 1)
        {
            m_parameters.setAcmCoef(coefficients);
            if (sync)
                derivePcaFromAcm();
        }
        else
        {
            m_parameters.setPcaCoef(coefficients);
            if (sync)
                deriveAcmFromPca();
        }
        m_parameters.setAcmWarpPoints(warpPoints);
        m_parameters.setAcmWarpIndexedPoints(warpIndexedPoints);
        const std::vector<double> texture = statistical->getTextureData();
        // The texture is compared first, so the record is marked as modified only when the texture
        // really differs.
        if (texture != m_parameters.getTextureMap())
        {
            m_parameters.setTextureMap(texture);
            m_parameters.setModified(true);
        }
    }
    // Shape weights and bump values are copied even when the crown has no model data, since they
    // live in the model's record and not in the coefficients.
    m_parameters.setSharpness(statistical->parameters.getSharpness());
    m_parameters.setIncisaledge(statistical->parameters.getIncisaledge());
    m_parameters.setLineangle(statistical->parameters.getLineangle());
    m_parameters.setBumpMap(statistical->parameters.getBumpMap());
    m_parameters.setBumpScale(statistical->parameters.getBumpScale());
}

void CrownComp::deriveAcmFromPca()
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    // The source list belongs to the PCA method, so the temporary crown is made with that method.
    // If the fit cannot be made, the old list stays in the record.
    if (std::optional<std::vector<double>> list =
            refitCoefficients(*statistical, getNumber() % 100, "PCA", m_parameters.getPcaCoef(), *m_logger))
        m_parameters.setAcmCoef(*list);
}

void CrownComp::derivePcaFromAcm()
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    // The reverse direction: the source list belongs to the k-means method and the result goes to
    // the PCA list. The current crown is taken to be in the PCA method, as it is the one that
    // produces the fitted coefficients.
    if (std::optional<std::vector<double>> list = refitCoefficients(
            *statistical, getNumber() % 100, "k-means", m_parameters.getAcmCoef(), *m_logger))
        m_parameters.setPcaCoef(*list);
}

void CrownComp::initializeFromArch(const bool* runPhases, bool setUpAbutment)
{
    // The automatic set-up's share of the open, timed apart.
    struct SetUpTimer
    {
        // Started by the constructor and stopped by the destructor, so the time is closed even
        // when the set-up throws.
        SetUpTimer() { TimingManager::instance().start(kSetUpTimer); }
        ~SetUpTimer() { TimingManager::instance().stop(kSetUpTimer); }
    } timer;
    const bool lingualCutback =
        DetermineMaterial(getCaseIdNumber(), getNumber() % 100).isLingualCutbackCrown();
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    // The set-up starts from the neutral shape, so remains of an earlier design do not influence
    // the result.
    if (statistical)
        statistical->resetShape();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    ToothUnitComp* unit = unitOf(*this);
    bool initialised = false;
    // Lingual cutback crowns are not set up from the arch, and neither is a crown outside a case
    // or a unit. They go straight to the defaults below.
    if (root && unit && !lingualCutback)
    {
        int flags[33] = {};
        // A null runPhases counts as false. Only this crown's unit is added, so the other teeth of
        // the case are not set up along with it.
        DfdConvert setUp(getCaseIdNumber(), root->getCrownArch(), flags, false, runPhases && *runPhases,
                         false, false, false, false, 0);
        setUp.addToothUnit(unit);
        initialised = setUp.convert(setUpAbutment, false, "ARCH");
    }
    if (initialised)
        m_logger->info("Crown parameters are initialized using the ideal crown arch.");
    else
    {
        m_logger->warn("Crown parameters (Tooth " + std::to_string(getNumber() % 100) +
                       ") are reset to their defaults: the ideal crown arch gave none.");
        resetParametersToDefaults();
    }
    if (statistical)
    {
        // The shape is reset a second time, so the coefficients saved in the record are those of
        // the neutral crown and not what the set-up may have left in the model.
        statistical->resetShape();
        std::vector<double> coefficients;
        statistical->getModelCoefficients(coefficients);
        m_parameters.setAcmCoef(coefficients);
    }
}

void CrownComp::fitOcclusionToOpposing()
{
    // The flag is cleared on every path: a rule that throws must not leave later passes fitting.
    fitOcclusionRequested = true;
    const FlagReset reset{fitOcclusionRequested};
    // A solver of its own with this single rule: the fit runs at once and leaves the rules of the
    // shared solver alone.
    CSolver solver(false);
    solver.add(this, nullptr, std::make_unique<OcclusionOpposingTeeth>());
    solver.solve(false);
    m_logger->info("Crown: " + std::to_string(getNumber()) + ", fitted occlusion to opposing teeth.");
}

void CrownComp::fitToAbutment()
{
    // The rule fits an anatomical shape; for a parametric crown the command is ignored.
    if (!isAnatomical())
        return;
    CSolver solver(false);
    solver.add(this, nullptr, std::make_unique<CrownFitToAbutment>());
    solver.solve(false);
}

void CrownComp::makeContact(bool autoFit)
{
    CSolver solver(false);
    auto rule = std::make_unique<ContactPoint>(0);
    // The solver takes ownership of the rule, so this plain pointer is kept to read the rule's
    // results. It is valid for as long as the solver below lives.
    ContactPoint* contacts = rule.get();
    solver.add(this, nullptr, std::move(rule));
    solver.solve(false);
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    // The first solve found where the neighbours touch. The automatic fit then shapes each contact
    // from those points and solves again. The test for an empty list makes sure that the rule
    // behind the plain pointer is still held.
    if (statistical && autoFit && !solver.getConstraints().empty())
    {
        using C = CrownParameters;
        // Pairs the contact data of one side with the setters of the same side, so the loop below
        // can treat left and right alike.
        struct Side
        {
            const Point3& contact;
            const PointVector& region;
            void (C::*setIndex)(const int&);
            void (C::*setSize)(const double&);
            void (C::*setShape)(const double&);
            void (C::*setHorizontal)(const double&);
            void (C::*setVertical)(const double&);
        };
        const Side sides[] = {
            {contacts->leftContact, contacts->leftNearPoints, &C::setContactIndexLeft, &C::setContactSizeLeft,
             &C::setContactShapeLeft, &C::setContactAngleHorzLeft, &C::setContactAngleVertLeft},
            {contacts->rightContact, contacts->rightNearPoints, &C::setContactIndexRight,
             &C::setContactSizeRight, &C::setContactShapeRight, &C::setContactAngleHorzRight,
             &C::setContactAngleVertRight},
        };
        CrownParameters& record = getAnatomicalCrownParameters();
        for (const Side& side : sides)
        {
            ContactRegionShape shape;
            // A side with fewer than two near points has no region to measure; it keeps the
            // contact values it had.
            if (!measureContactRegion(side.region, shape))
                continue;
            (record.*side.setIndex)(statistical->findNearestControlPoint(side.contact, false));
            (record.*side.setSize)(shape.size);
            (record.*side.setShape)(shape.shape);
            (record.*side.setHorizontal)(shape.horizontalAngle);
            (record.*side.setVertical)(shape.verticalAngle);
        }
        // The new contact values must be worked into the shape and copied to the component before
        // the second solve, which moves the reshaped crown into contact again.
        m_model->update();
        m_parameters = record;
        solver.solve(false);
    }
    m_logger->info("Crown: " + std::to_string(getNumber()) +
                   " was made contact to neighboring teeth or crowns.");
}

bool CrownComp::measureContactRegion(const PointVector& points, ContactRegionShape& out)
{
    if (points.size() < 2)
        return false;
    // The box starts at the first point and not at zero, or a region away from the origin would be
    // measured too large.
    double low[3] = {points.getPoint(0).x, points.getPoint(0).y, points.getPoint(0).z};
    double high[3] = {low[0], low[1], low[2]};
    for (int i = 1; i < points.size(); ++i)
        for (int c = 0; c < 3; ++c)
        {
            low[c] = std::min(low[c], points.getPoint(i)[c]);
            high[c] = std::max(high[c], points.getPoint(i)[c]);
        }
    const double dy = high[1] - low[1], dz = high[2] - low[2];
    // The size is 0.3 of height plus depth, held between 0.5 and 4. A region 2 high and 3 deep
    // gives 1.5; one of 0.5 by 0.5 would give 0.3 and is raised to 0.5.
    out.size = std::min(4.0, std::max(0.5, (dy + dz) * 0.3));
    // A region without height counts as the widest shape (or a round one when it has no depth either).
    const double ratio = dy > 0.0 ? dz / dy : (dz > 0.0 ? 2.0 : 1.0);
    // Maps the ratio of depth to height onto -1 to 1: equal sides give 0, 3 by 2 gives 0.5, and
    // twice as deep as high or more gives 1.
    out.shape = std::min(ratio, 2.0) - 1.0;
    const Plane4 plane(points);
    // The plane through the region gives its facing direction. The horizontal angle uses a ratio
    // of two components, so it comes out the same whichever way the normal points.
    const Vector3 n = Vector3(plane[0], plane[1], plane[2]).getNormalized();
    auto clamp30 = [](double degrees) { return std::min(30.0, std::max(-30.0, degrees)); };
    // A vertical normal has no horizontal direction: atan(0/0) would be NaN, the angle is 0 then.
    const double horizontal = n.x == 0.0 && n.z == 0.0 ? 0.0 : std::atan(n.z / n.x) * 180.0 / kPi;
    out.horizontalAngle = clamp30(horizontal);
    // Rounding can push a unit component slightly past 1, for which asin gives NaN; the inner
    // limits prevent that. The outer limit then keeps the angle within 30 degrees.
    out.verticalAngle = clamp30(std::asin(std::max(-1.0, std::min(1.0, n.y))) * 180.0 / kPi);
    return true;
}

void CrownComp::cutOverlap()
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    const std::string tooth = std::to_string(getToothNumber());
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    Dfd2OutputComp* output = root ? root->getDfd2Output(getToothNumber()) : nullptr;
    if (!output)
    {
        m_logger->warn("Cut Overlap Tool: Dfd2OutputComp not found (tooth #" + tooth + ")");
        return;
    }
    OpposingTeethComp* opposing = output->getOpposingTeeth();
    if (!opposing)
    {
        m_logger->warn("Cut Overlap Tool: OpposingTeethComp not found (tooth #" + tooth + ")");
        return;
    }
    // The opposing grid is in world coordinates and the cut happens in the crown's frame, so the
    // full inverse placement is needed.
    XForm toCrown;
    getWorldToCrown(toCrown, false);
    cutWithGrid(*statistical, opposing->getGrid(), toCrown,
                "Cut Overlap Tool: Opposing teeth data empty (tooth #" + tooth + ")");
}

void CrownComp::cutToExcursion()
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    const std::string tooth = std::to_string(getToothNumber());
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // The existing articulator of the case; none is made here.
    VirtArticulator* articulator =
        root && VirtArticulator::exists()
            ? VirtArticulator::instance(root, nullptr, nullptr, nullptr, nullptr, XForm(), false)
            : nullptr;
    VADATA* data = articulator && articulator->valid ? articulator->data() : nullptr;
    if (!data)
    {
        m_logger->warn("Cut to Excursion Tool: Virtual Articulator data not found (tooth #" + tooth + ")");
        return;
    }
    const auto& envelopes = data->toothEnvelopes();
    // The envelope list is indexed by the tooth number itself. A list that is too short and an
    // empty entry are treated alike, as no envelope.
    const std::size_t index = static_cast<std::size_t>(getToothNumber());
    const ToothEnvelope* envelope = index < envelopes.size() ? envelopes[index].get() : nullptr;
    if (!envelope)
    {
        m_logger->warn("Cut to Excursion Tool: Keep-out envelope not found (tooth #" + tooth + ")");
        return;
    }
    XForm toCrown;
    getWorldToCrown(toCrown, false);
    // The envelope is in the articulator's working frame. It goes back to the case first and then
    // into the crown's frame, which is why the inverse of caseToWork stands on the right.
    cutWithGrid(*statistical, envelope->surface(), XForm(toCrown, inverseOf(data->caseToWork())),
                "Cut to Excursion Tool: Keep-out envelope empty (tooth #" + tooth + ")");
}

void CrownComp::cutWithGrid(LSMCrown& crown, const PointMatrix& grid, const XForm& toCrown,
                            const std::string& emptyWarning)
{
    if (grid.rows() == 0)
    {
        m_logger->warn(emptyWarning);
        return;
    }
    // The points are moved in a copy, because the grid belongs to the opposing teeth or the
    // articulator and is used by other crowns too.
    PointMatrix local(grid);
    for (unsigned i = 0; i < local.rows(); ++i)
        for (unsigned j = 0; j < local.cols(); ++j)
            local.getPoint(i, j) = toCrown.transformPoint(grid.getPoint(i, j));
    Octree octree(local);
    crown.cutOverlap(octree);
}

void CrownComp::fitToCast(bool contralateral)
{
    if (!dynamic_cast<LSMCrown*>(m_model))
        return;
    // The source is looked up only to warn early when it is missing; the restoration rule gets
    // just the flag that says which side to use.
    if (getTextureSource(contralateral))
        runCrownRestoration(contralateral ? 1 : 0);
    else
        m_logger->warn("Map Texture Tool: Contralateral cast or diagnostic not found (tooth #" +
                       std::to_string(getToothNumber()) + ")");
}

void CrownComp::runCrownRestoration(int option)
{
    // The flag tells the rule that a fit is wanted in this solve. The guard clears it afterwards,
    // so a request left by the fit_to_restoration key is used up here as well.
    restorationFitRequested = true;
    const FlagReset reset{restorationFitRequested};
    CSolver solver(false);
    solver.add(this, nullptr, std::make_unique<CrownRestoration>(option != 0));
    solver.solve(false);
}

void CrownComp::mapTexture(bool contralateral)
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    brandel::Component* source = getTextureSource(contralateral);
    vtkSmartPointer<vtkPolyData> surface = source ? source->getOutput() : nullptr;
    // A source without a surface is as missing as no source: the crown keeps its texture.
    if (!surface || surface->GetNumberOfPoints() == 0)
    {
        m_logger->warn("Map Texture Tool: Contralateral cast or diagnostic not found (tooth #" +
                       std::to_string(getToothNumber()) + ")");
        return;
    }
    CObj3D object;
    polyDataToCObj3D(surface, object);
    // Brings the source surface from its own frame to the world and then into the crown's frame,
    // so both surfaces can be compared point by point. The octree is built after the move, as it
    // would not follow the points.
    object.transform(XForm(inverseOf(getWorldTransform()), source->getWorldTransform()));
    object.ensureOctree();
    // The old texture is taken off and the crown updated before the new one is computed, so the
    // texture is measured against the bare shape and does not build on the previous one.
    statistical->removeTexture();
    statistical->update();
    statistical->setTextureData(statistical->computeTexture(object));
}

brandel::CastComponent* CrownComp::findCastComponent(const std::string& name)
{
    // The case model's top-level components are the children of the tree's root node.
    const brandel::Component* top = this;
    // Climbs to the root from wherever this crown hangs in the tree, so the search does not depend
    // on how deep the tooth units are nested.
    while (top->getParent())
        top = top->getParent();
    for (brandel::Component* child : top->getChildren())
        if (child->getName() == name)
            if (auto* cast = dynamic_cast<brandel::CastComponent*>(child))
                return cast;
    return nullptr;
}

brandel::Component* CrownComp::getTextureSource(bool contralateral)
{
    // The arch decides which cast is used. The other side comes from the same arch's cast,
    // mirrored, and the near side from the restoration scan.
    const bool upper = isUpper();
    if (!contralateral)
        return findCastComponent(
            std::string(upper ? brandel::kUpperRestoration : brandel::kLowerRestoration));
    brandel::CastComponent* cast =
        findCastComponent(std::string(upper ? brandel::kUpperCast : brandel::kLowerCast));
    return cast ? cast->getMirroredCast(nullptr) : nullptr;
}

void CrownComp::alignFacialLingual()
{
    CSolver solver(false);
    solver.add(this, nullptr, std::make_unique<FLAngle>());
    solver.solve(false);
    ToothUnitComp* unit = unitOf(*this);
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    // Read after the solve, so it holds the new angles; the margin is then recomputed to suit the
    // turned crown.
    const TransformParameters* current = getTransformParameters();
    if (!margin || !current)
        return;
    MarginParameters marginParameters;
    TransformParameters transform;
    // Both results are outputs: margin values and the placement that goes with them. The placement
    // is written to the crown's or the abutment's record, whichever the margin is tied to. Storing
    // the margin values without it would shift the margin.
    margin->computeFromParameters(current->getAngleFl(), current->getAngleMd(), marginParameters, transform);
    (marginComp->getTransformSet() == 1 ? unit->getCrownTransformParameters()
                                        : unit->getAbutmentTransformParameters()) = transform;
    marginComp->setMarginParameters(marginParameters);
    margin->update();
}

void CrownComp::initCoefficientBounds(OptParameters& optParameters, bool kmeans, int count)
{
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (!statistical)
        return;
    // A count of 0 or less asks for the full set of coefficients the crown has.
    if (count <= 0)
        count = static_cast<int>(statistical->coefficients.rows());
    // The start list has the six placement values in front: three factors of 1 and three offsets
    // of 0. With 20 coefficients it holds 26 entries, while the bounds below have 20, because the
    // placement is not bounded here.
    std::vector<double> start(static_cast<std::size_t>(count) + 6, 0.0);
    std::fill(start.begin(), start.begin() + 3, 1.0);
    (kmeans ? optParameters.acmCoefficients : optParameters.pcaCoefficients) = start;
    std::vector<double> lower;
    std::vector<double> upper;
    for (int j = 0; j < count; ++j)
    {
        if (kmeans)
        {
            // The k-means coefficients share one fixed range from -0.2 to 1.8, whatever the crown.
            lower.push_back(-0.2);
            upper.push_back(1.8);
            continue;
        }
        const std::vector<double>& eigenvalues = statistical->eigenvalueList;
        // A missing eigenvalue counts as 0, and so does a slightly negative one, whose root would
        // be NaN. Both bounds are then 0, which fixes that coefficient.
        const double eigenvalue =
            static_cast<std::size_t>(j) < eigenvalues.size() ? std::max(0.0, eigenvalues[j]) : 0.0;
        // The square root of an eigenvalue is the spread of its shape direction, so the range is
        // one and a half spreads to either side: an eigenvalue of 4 allows -3 to 3.
        lower.push_back(-1.5 * std::sqrt(eigenvalue));
        upper.push_back(1.5 * std::sqrt(eigenvalue));
    }
    optParameters.coefficientLowerBounds = lower;
    optParameters.coefficientUpperBounds = upper;
    statistical->setShapeWeightA(0.0);
}

double CrownComp::getHeightAboveMargin()
{
    // A record handed to a statistical crown (at a load or a save) holds the stored heights until
    // the crown recomputes and measures its shape again.
    if (isAnatomical())
        m_model->update();
    const CrownParameters& crown = getAnatomicalCrownParameters();
    const MarginParameters* margin = getMarginParameters();
    if (!margin)
        margin = &m_ownMargin->parameters;
    // The larger of the facial and lingual heights counts. Cusps at 8.0 and 7.2 over margins at
    // 1.5 and 0.5 give 6.5 and 6.7, so the result is 6.7.
    return std::max(crown.getCuspHeightFacial() - margin->getHeightFacial(),
                    crown.getCuspHeightLingual() - margin->getHeightLingual());
}

void CrownComp::setParametricParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    // The key changes the component's record first, and then the whole record goes to the model.
    // An unknown key changes nothing but still refreshes the model.
    applyParametricKey(key, value);
    if (m_model)
        m_model->setCrownParameters(m_parameters);
}

void CrownComp::applyParametricKey(const std::string& key, double value)
{
    using C = CrownParameters;
    using Field = std::pair<double (C::*)() const, void (C::*)(const double&)>;
    // Keys that store their value unchanged in one field. A new key of this kind needs just a row
    // here; the getters are present because the scaling table shares the same pair type.
    static const std::map<std::string, Field> direct = {
        {"crown.contact_height_facial", {&C::getContactHeightFacial, &C::setContactHeightFacial}},
        {"crown.contact_height_lingual", {&C::getContactHeightLingual, &C::setContactHeightLingual}},
        {"crown.contact_height_left", {&C::getContactHeightLeft, &C::setContactHeightLeft}},
        {"crown.contact_height_right", {&C::getContactHeightRight, &C::setContactHeightRight}},
        {"crown.contact_area_facial", {&C::getFacialContactArea, &C::setFacialContactArea}},
        {"crown.contact_area_lingual", {&C::getLingualContactArea, &C::setLingualContactArea}},
        {"crown.contact_area_left", {&C::getLeftContactArea, &C::setLeftContactArea}},
        {"crown.contact_area_right", {&C::getRightContactArea, &C::setRightContactArea}},
        {"left_contact_depth", {&C::getContactDepthLeft, &C::setContactDepthLeft}},
        {"right_contact_depth", {&C::getContactDepthRight, &C::setContactDepthRight}},
        {"lingual_slope_depth", {&C::getLingualSlopeDepth, &C::setLingualSlopeDepth}},
        {"cusp_width_fl", {&C::getCuspWidthFl, &C::setCuspWidthFl}},
        {"cusp_width_md", {&C::getCuspWidthMd, &C::setCuspWidthMd}},
        {"crown.cusp_angle", {&C::getCuspAngle, &C::setCuspAngle}},
        {"crown.cusp_height_facial", {&C::getCuspHeightFacial, &C::setCuspHeightFacial}},
        {"crown.cusp_height_lingual", {&C::getCuspHeightLingual, &C::setCuspHeightLingual}},
        {"crown.cusp_loc_facial", {&C::getCuspLocFacial, &C::setCuspLocFacial}},
        {"crown.cusp_loc_lingual", {&C::getCuspLocLingual, &C::setCuspLocLingual}},
        {"crown.fossa_loc", {&C::getFossaLocation, &C::setFossaLocation}},
        {"fossa_width", {&C::getFossaWidth, &C::setFossaWidth}},
        {"crown.fossa_height", {&C::getFossaHeight, &C::setFossaHeight}},
    };
    // These keys state sharpness where the record states roundness, so the value is stored as 1
    // minus itself: 0.3 becomes 0.7.
    static const std::map<std::string, Field> rounding = {
        {"facial_left_round", {&C::getFacialLeftRound, &C::setFacialLeftRound}},
        {"facial_right_round", {&C::getFacialRightRound, &C::setFacialRightRound}},
        {"lingual_left_round", {&C::getLingualLeftRound, &C::setLingualLeftRound}},
        {"lingual_right_round", {&C::getLingualRightRound, &C::setLingualRightRound}},
    };
    // Groups of fields that are multiplied together, so that a crown keeps its proportions when
    // its height or one of its widths is scaled.
    static const std::map<std::string, std::vector<Field>> scaled = {
        {"scale_height",
         {{&C::getCejDeltaHeight, &C::setCejDeltaHeight},
          {&C::getContactHeightFacial, &C::setContactHeightFacial},
          {&C::getContactHeightLingual, &C::setContactHeightLingual},
          {&C::getContactHeightLeft, &C::setContactHeightLeft},
          {&C::getContactHeightRight, &C::setContactHeightRight},
          {&C::getFacialContactArea, &C::setFacialContactArea},
          {&C::getLingualContactArea, &C::setLingualContactArea},
          {&C::getLeftContactArea, &C::setLeftContactArea},
          {&C::getRightContactArea, &C::setRightContactArea},
          {&C::getCuspHeightFacial, &C::setCuspHeightFacial},
          {&C::getCuspHeightLingual, &C::setCuspHeightLingual},
          {&C::getFossaHeight, &C::setFossaHeight}}},
        {"scale_width_md",
         {{&C::getContactWidthMd, &C::setContactWidthMd}, {&C::getCuspWidthMd, &C::setCuspWidthMd}}},
        {"scale_width_fl",
         {{&C::getContactDepthLeft, &C::setContactDepthLeft},
          {&C::getContactDepthRight, &C::setContactDepthRight},
          {&C::getFacialExtent, &C::setFacialExtent},
          {&C::getLingualExtent, &C::setLingualExtent},
          {&C::getContactWidthFl, &C::setContactWidthFl},
          {&C::getCuspWidthFl, &C::setCuspWidthFl},
          {&C::getCuspLocFacial, &C::setCuspLocFacial},
          {&C::getCuspLocLingual, &C::setCuspLocLingual},
          {&C::getFossaWidth, &C::setFossaWidth},
          {&C::getFossaLocation, &C::setFossaLocation}}},
    };
    // The unit's crown transform edited through a copy, then stored with setTransformParameters.
    auto editTransform = [this](const std::function<void(TransformParameters&)>& edit)
    {
        // Works on a copy so that the change passes through setTransformParameters, which also
        // informs the model. Without a unit there is no record and the edit is dropped.
        if (const TransformParameters* current = getTransformParameters())
        {
            TransformParameters t = *current;
            edit(t);
            setTransformParameters(t);
        }
    };
    C& p = m_parameters;
    if (key == "default_paramaters")
    {
        // The set-up can replace the record, so its two identifiers are saved and put back at the
        // end; the crown then stays tied to the row it was loaded from.
        const int seq = p.getSeq();
        const int caseToothId = p.getCaseToothId();
        const bool dovren = isDovrenCrown();
        // A Dovren crown gets no abutment set-up, and for the same reason its margin is not raised
        // below.
        initializeFromArch(nullptr, !dovren);
        ToothUnitComp* unit = unitOf(*this);
        if (MarginComp* margin = unit && !dovren ? unit->getMarginComp() : nullptr)
        {
            // The set-up gives margin heights without the interface's height. The offset is added
            // to a copy, which is then stored through the component so that its own handling of a
            // new margin runs.
            MarginParameters raised = margin->getParams();
            margin->addInterfaceHeightOffset(raised);
            margin->setMarginParameters(raised);
        }
        p.setSeq(seq);
        p.setCaseToothId(caseToothId);
    }
    else if (key == "crown.abutment_axis_shared")
        m_abutmentAxisShared = std::fabs(value) > 1e-6;
    else if (key == "crown.fl_angle")
        editTransform([value](TransformParameters& t) { t.setAngleFl(value); });
    else if (key == "crown.md_angle")
        editTransform([value](TransformParameters& t) { t.setAngleMd(value); });
    else if (key == "crown.rotation")
    {
        // Into [0, 360] as repeated adding or subtracting of 360 would bring it, in constant time.
        if (std::isfinite(value))
            editTransform([value](TransformParameters& t) { t.setHexRotation(wrapRotation(value)); });
    }
    else if (auto d = direct.find(key); d != direct.end())
        (p.*d->second.second)(value);
    else if (key == "crown.left_extent" || key == "crown.right_extent")
    {
        const bool left = key == "crown.left_extent";
        editTransform(
            [&p, value, left](TransformParameters& t)
            {
                // Moves one side and holds the other. With width 8 and centre 0.5 the left extent
                // is 3.5; asking for 4 gives a difference of 0.5, width 8.5 and centre 0.25. The
                // left side is then 4, and the right stays at 4.5.
                const double width = p.getContactWidthMd(), center = t.getCenterMd();
                const double o = value - (left ? width / 2.0 - center : width / 2.0 + center);
                p.setContactWidthMd(width + o);
                t.setCenterMd(left ? center - o / 2.0 : center + o / 2.0);
            });
    }
    else if (auto r = rounding.find(key); r != rounding.end())
        (p.*r->second.second)(1.0 - value);
    else if (auto g = scaled.find(key); g != scaled.end())
    {
        // Each field is scaled from its present value, so repeated commands multiply up; sending
        // 1.1 and then 1 / 1.1 brings the group back.
        for (const Field& f : g->second)
            (p.*f.second)((p.*f.first)() * value);
    }
    else if (key == "crown.center_md")
        editTransform([value](TransformParameters& t) { t.setCenterMd(value); });
    else if (key == "crown.center_fl")
        editTransform([value](TransformParameters& t) { t.setCenterFl(value); });
    else if (key == "fit_occlusal")
        fitOcclusionToOpposing();
    else if (key == "keep_contact")
        m_contactState = value == 0.0 ? 1 : 2;
    else if (key == "fit_to_restoration")
        restorationFitRequested = true;
    else if (key == "fit_all_crowns")
        fitAllCrowns = value != 0.0;
    else if (key == "crown.poi_fl")
        setPoiFlAngle(value, true);
    else if (key == "crown.poi_md")
        setPoiMdAngle(value, true);
}

double CrownComp::wrapRotation(double degrees)
{
    if (degrees > 360.0)
    {
        // An exact multiple of a full turn stays at 360 and does not fall to 0: 720 gives 360 and
        // 370 gives 10.
        const double r = std::fmod(degrees, 360.0);
        return r == 0.0 ? 360.0 : r;
    }
    if (degrees < 0.0)
    {
        // fmod keeps the sign of its first argument, so -90 stays -90 and becomes 270, while -360
        // leaves no remainder and gives 0.
        const double r = std::fmod(degrees, 360.0);
        return r < 0.0 ? r + 360.0 : 0.0;
    }
    return degrees;
}

void CrownComp::setAnatomicalParameter(UpdateExpressionCmd& command)
{
    // The tools below need the statistical crown; another anatomical model ignores the command.
    auto* s = dynamic_cast<LSMCrown*>(m_model);
    if (!s)
        return;
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    // Placement and default keys mean the same for both kinds of crown. They are handled by the
    // parametric path, which also passes the record to the model.
    if (key == "crown.rotation" || key == "crown.fl_angle" || key == "crown.md_angle" ||
        key == "default_paramaters")
    {
        setParametricParameter(command);
        return;
    }
    using C = CrownParameters;
    using Setter = void (C::*)(const double&);
    static const std::map<std::string, Setter> contactFields = {
        {"crown.contact_size_left", &C::setContactSizeLeft},
        {"crown.contact_shape_left", &C::setContactShapeLeft},
        {"crown.contact_angle_horz_left", &C::setContactAngleHorzLeft},
        {"crown.contact_angle_vert_left", &C::setContactAngleVertLeft},
        {"crown.contact_size_right", &C::setContactSizeRight},
        {"crown.contact_shape_right", &C::setContactShapeRight},
        {"crown.contact_angle_horz_right", &C::setContactAngleHorzRight},
        {"crown.contact_angle_vert_right", &C::setContactAngleVertRight},
    };
    static const std::map<std::string, void (LSMCrown::*)(double)> extents = {
        {"crown.height", &LSMCrown::setHeight},
        {"crown.facial_extent", &LSMCrown::setFacialExtent},
        {"crown.lingual_extent", &LSMCrown::setLingualExtent},
        {"crown.left_extent", &LSMCrown::setLeftExtent},
        {"crown.right_extent", &LSMCrown::setRightExtent},
    };
    // A reference to the model's own record, so the contact setters below reach the shape at the
    // next update without a copy.
    CrownParameters& r = s->parameters;
    if (key == "default_crown_paramaters")
        fitToAbutment();
    else if (key == "make_crown_contact" || key == "auto_fit_contact")
        makeContact(key == "auto_fit_contact");
    else if (key == "keep_contact")
        m_contactState = value == 0.0 ? 1 : 2;
    else if (key == "fit_crown_to_opposing")
        fitOcclusionToOpposing();
    else if (key == "cut_overlap")
        cutOverlap();
    else if (key == "cut_to_excursion")
        cutToExcursion();
    else if (key == "fit_crown_to_contralateral" || key == "fit_crown_to_diagnostic")
        fitToCast(key == "fit_crown_to_contralateral");
    else if (key == "map_texture_to_contralateral" || key == "map_texture_to_diagnostic")
        mapTexture(key == "map_texture_to_contralateral");
    else if (key == "remove_texture")
        s->removeTexture();
    else if (key == "bind_contralateral_pair" || key == "unbind_contralateral_pair")
        setPairedFlag(key == "bind_contralateral_pair");
    else if (key == "crown.sharpness")
        s->setShapeWeightA(value);
    else if (key == "crown.incisaledge")
        s->setShapeWeightB(value);
    else if (key == "crown.lineangle")
        s->setShapeWeightC(value);
    else if (key == "reset_morphing_offsets")
        s->setAllOffsets(0.0);
    else if (auto e = extents.find(key); e != extents.end())
        (s->*e->second)(value);
    else if (auto f = contactFields.find(key); f != contactFields.end())
        (r.*f->second)(value);
    else
    {
        // Keys that carry a pointer movement are handled apart, and the return skips the update
        // below, as the drag method does its own updating.
        applyDragKey(command, key, *s);
        return;
    }
    // The order matters: the update measures the changed shape into the model's record, and only
    // then is the record copied to the component.
    s->update();
    m_parameters = r;
}

void CrownComp::applyDragKey(UpdateExpressionCmd& command, const std::string& key, LSMCrown& s)
{
    // Drags carry their two points; a plain command changes nothing.
    auto* drag = dynamic_cast<UpdateExpressionCmdEx*>(&command);
    if (!drag)
        return;
    // The movement from the first to the second point of the drag; the branches below use the part
    // of it that their key allows.
    const Vector3 d(drag->getPoint1(), drag->getPoint2());
    if (key.rfind("crown.move", 0) == 0)
    {
        // Keeps the movement to one axis per key: mesial-distal along x, up-down along y and
        // facial-lingual along z. A sideways slip of the pointer therefore has no effect.
        const double dx = key == "crown.move_mesial_distal" ? d.x : 0.0;
        const double dy = key == "crown.move_up_down" ? d.y : 0.0;
        const double dz = key == "crown.move_facial_lingual" ? d.z : 0.0;
        s.translate(dx, dy, dz);
        s.update();
        return;
    }
    // The control key forces the move and the shift key turns on contact handling; some keys below
    // switch these on by themselves.
    bool force = drag->isControl();
    bool contactMode = drag->isShift();
    bool option = false;
    std::vector<Point3> sources, targets;
    if (key == "crown.anatomical_shape" || key == "crown.contact_width" || key == "crown.contact_flat_pos")
    {
        sources = {drag->getPoint1()};
        targets = {drag->getPoint2()};
        option = key == "crown.contact_width";
        contactMode = contactMode || key == "crown.contact_flat_pos";
    }
    else if (key == "crown.cusp_angle_left" || key == "crown.cusp_angle_right")
    {
        // The two points of a pair move against each other by half the drag, which tilts the cusps
        // around their middle: a drag of 0.4 moves one by 0.2 and the other by -0.2. The left and
        // right handles have opposite signs, so both open the angle when pulled outward.
        const double f = key == "crown.cusp_angle_left" ? 0.5 : -0.5;
        std::vector<std::pair<Point3, Point3>> pairs = {{s.getSurfacePoint1(), s.getSurfacePoint2()},
                                                        {s.getLandmark3(), s.getLandmark4()}};
        // Back teeth have a further pair of points that must tilt along with the others.
        if (isPosterior())
            pairs.emplace_back(s.getSurfacePoint3(), s.getSurfacePoint4());
        for (const auto& [first, second] : pairs)
        {
            sources.insert(sources.end(), {first, second});
            targets.insert(targets.end(), {Point3(first + d * f), Point3(second - d * f)});
        }
        force = true;
    }
    else if (key == "crown.occlusal_heights")
    {
        // Cusp tips, fossa and four surface points move by the same amount, so the whole chewing
        // surface is shifted and keeps its form.
        sources = {s.getFacialCuspTip(), s.getFossaPoint(),    s.getLingualCuspTip(), s.getSurfacePoint1(),
                   s.getSurfacePoint2(), s.getSurfacePoint3(), s.getSurfacePoint4()};
        for (const Point3& p : sources)
            targets.emplace_back(p + d);
        option = true;
    }
    else
        return;
    // Sources and targets are matched by position, so the two lists must have equal length. The
    // record is copied afterwards to keep the component in step with the changed shape.
    s.moveControlPoints(sources, targets, force, contactMode, option);
    m_parameters = s.parameters;
}

namespace
{

enum class BottomList
{
    Facial,
    Lingual,
    Left,
    Right
};

// A bottom key that edits one coordinate of one control point.
struct BottomPointKey
{
    const char* key;
    BottomList list;
    bool last; // the last point, else the second-to-last
    int axis;  // 0 x, 1 y, 2 z
    bool relativeForm;
};

// The pointer leads into a static table and stays valid; null means that the key does not address
// a bottom point. The last column says whether a drag with the shift key may move all four sides.
const BottomPointKey* findBottomPointKey(const std::string& key)
{
    static const BottomPointKey keys[] = {
        {"crown.bottom_height_facial", BottomList::Facial, false, 1, true},
        {"crown.bottom_height_lingual", BottomList::Lingual, false, 1, true},
        {"crown.bottom_height_left", BottomList::Left, false, 1, true},
        {"crown.bottom_height_right", BottomList::Right, false, 1, true},
        {"crown.bottom_height_center_facial", BottomList::Facial, true, 1, true},
        {"crown.bottom_height_center_lingual", BottomList::Lingual, true, 1, true},
        {"crown.bottom_width_facial", BottomList::Facial, false, 2, true},
        {"crown.bottom_width_lingual", BottomList::Lingual, false, 2, true},
        {"crown.bottom_width_left", BottomList::Left, false, 0, true},
        {"crown.bottom_width_right", BottomList::Right, false, 0, true},
        {"crown.bottom_width_center_facial", BottomList::Facial, true, 2, true},
        {"crown.bottom_width_center_lingual", BottomList::Lingual, true, 2, true},
        {"crown.bottom_depth_left", BottomList::Left, false, 2, false},
        {"crown.bottom_depth_right", BottomList::Right, false, 2, false},
    };
    for (const BottomPointKey& k : keys)
        if (key == k.key)
            return &k;
    return nullptr;
}

// The result is a copy, so an edit has no effect until it is written back with setBottomPoints for
// the same list.
std::vector<Point3> bottomPoints(const CrownBottomParameters& bottom, BottomList list)
{
    switch (list)
    {
    case BottomList::Facial:
        return bottom.getFacialControlPoints();
    case BottomList::Lingual:
        return bottom.getLingualControlPoints();
    case BottomList::Left:
        return bottom.getLeftControlPoints();
    default:
        return bottom.getRightControlPoints();
    }
}

void setBottomPoints(CrownBottomParameters& bottom, BottomList list, const std::vector<Point3>& points)
{
    switch (list)
    {
    case BottomList::Facial:
        bottom.setFacialControlPoints(points);
        break;
    case BottomList::Lingual:
        bottom.setLingualControlPoints(points);
        break;
    case BottomList::Left:
        bottom.setLeftControlPoints(points);
        break;
    default:
        bottom.setRightControlPoints(points);
        break;
    }
}

} // namespace

void CrownComp::setBridgeBottomParameter(UpdateExpressionCmd& command)
{
    ToothUnitComp* unit = unitOf(*this);
    CementedCrownComp* cemented = unit ? unit->getCementedCrown() : nullptr;
    CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
    // The bottom of a bridge tooth belongs to the crown inside the cemented crown's solid and not
    // to this component's model. If a link of that chain is missing, the command is dropped.
    LSMCrown* crown = solid ? solid->crown : nullptr;
    if (!crown)
        return;
    CrownBottomParameters& bottom = crown->bottomParameters;
    const std::string key = command.getExpression();
    const double value = command.getValue();

    if (key == "crown.bottom_extent_facial" || key == "crown.bottom_extent_lingual")
    {
        const bool facial = key == "crown.bottom_extent_facial";
        const double current =
            facial ? bottom.getBridgeToothBottomExtentFacial() : bottom.getBridgeToothBottomExtentLingual();
        // An unchanged extent returns before the mark below, which spares the crown a needless
        // rebuild.
        if (current == value)
            return;
        if (facial)
            bottom.setBridgeToothBottomExtentFacial(value);
        else
            bottom.setBridgeToothBottomExtentLingual(value);
        crown->markBottomChanged();
        return;
    }

    const BottomPointKey* edit = findBottomPointKey(key);
    if (!edit)
        return;
    std::vector<Point3> points = bottomPoints(bottom, edit->list);
    // A list too short for the addressed point is left alone.
    if (points.size() < 2)
        return;
    // Counted from the end of the list, so the edit does not depend on how many points come
    // before: in a list of five it is index 4 for the last point and 3 for the one before it.
    Point3& target = points[points.size() - (edit->last ? 1 : 2)];
    auto* drag = dynamic_cast<UpdateExpressionCmdEx*>(&command);
    if (edit->relativeForm && drag && drag->isShift())
    {
        // With the shift key the typed value becomes a difference, and that difference is applied
        // to the other sides too. A height of 1.2 set to 1.5 raises the last two points of every
        // list by 0.3.
        const double delta = value - target[edit->axis];
        for (BottomList list : {BottomList::Facial, BottomList::Lingual, BottomList::Left, BottomList::Right})
        {
            std::vector<Point3> moved = bottomPoints(bottom, list);
            // Starts at the second-to-last point; a list with fewer than two points starts at 0,
            // since the unsigned subtraction would wrap around.
            for (std::size_t i = moved.size() < 2 ? 0 : moved.size() - 2; i < moved.size(); ++i)
                moved[i][edit->axis] += delta;
            setBottomPoints(bottom, list, moved);
        }
    }
    else
    {
        // The plain form sets just the addressed point and writes back the one list it came from.
        target[edit->axis] = value;
        setBottomPoints(bottom, edit->list, points);
    }
    // Tells the crown that its bottom is out of date. The parameters were written through a
    // reference, so it could not notice the change by itself.
    crown->markBottomChanged();
}

} // namespace KTV
