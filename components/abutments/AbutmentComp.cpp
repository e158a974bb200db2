#include "components/abutments/AbutmentComp.h"

#include "components/abutments/EpsUiComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/LeadIn.h"
#include "design/constraints/AbutmentFollowCrown.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/AbutmentModelValidator.h"
#include "design/constraints/abutment/BlankValidator.h"
#include "design/constraints/abutment/InspectionValidator.h"
#include "design/constraints/abutment/base/EmergenceAngle.h"
#include "design/constraints/abutment/base/EpsStartHeightValidator.h"
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/CoreCompletion.h"
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"
#include "design/constraints/abutment/core/CounterboreBaseValidator.h"
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"
#include "design/constraints/abutment/core/Cusp.h"
#include "design/constraints/abutment/core/CuspCut.h"
#include "design/constraints/abutment/core/HardMaximum.h"
#include "design/constraints/abutment/core/KeepOutCoreValidator.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/core/OcclusalUndercut.h"
#include "design/constraints/abutment/core/OverallHeight.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/constraints/abutment/core/ScrewExposureCHA.h"
#include "design/constraints/abutment/core/Shoulder.h"
#include "design/constraints/abutment/margin/FlatMargin.h"
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/constraints/crown/BlankWidth.h"
#include "design/constraints/crown/BlankWidthValidator.h"
#include "design/constraints/crown/Counterbore.h"
#include "design/constraints/crown/CounterboreValidator.h"
#include "design/constraints/crown/margin/EmergenceProfileShape.h"
#include "design/constraints/crown/margin/MarginHeight.h"
#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/OcclusalProfile.h"
#include "design/optim/CuspAngle.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "editor/TypeIds.h"
#include "services/Config.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

// One logger for every abutment component.
LoggerPtr abutmentLogger()
{
    static const LoggerPtr logger = std::make_shared<Logger>("morvane.zpr.components.abutmentcomp");
    return logger;
}

struct ToothClass
{
    const char* name;
    bool posterior;
};

// Universal numbering: 1-3, 14-19, 30-32 molars; 4, 5, 12, 13, 20, 21, 28, 29 bicuspids; 6, 11,
// 22, 27 canines; the rest anterior.
ToothClass toothClassOf(int tooth)
{
    const int n = tooth > 16 ? 33 - tooth : tooth; // mirror the lower arch onto the upper
    if (n <= 3 || n >= 14)
        return {"molar", true};
    if (n <= 5 || n >= 12)
        return {"bicuspid", true};
    if (n == 6 || n == 11)
        return {"canine", false};
    return {"anterior", false};
}

// The tooth, checked before the component base is built.
int checkedTooth(int tooth)
{
    if (tooth < 1 || tooth > 32)
        throw std::out_of_range("AbutmentComp::setNumber-- tooth number not in range [1-32].");
    return tooth;
}

} // namespace

AbutmentComp::AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing)
    : ToothPartComp(name, caseId, checkedTooth(tooth)), m_healing(healing), m_logger(abutmentLogger())
{
    setNumber(tooth);
    for (Transformer& matrix : m_exportMatrices)
        for (int i = 0; i < 4; ++i)
            matrix.m[5 * i] = 1.0;
    const ToothClass toothClass = toothClassOf(tooth);
    m_toothClass = toothClass.name;
    const bool posterior = toothClass.posterior;
    try
    {
        m_core = new AbutmentCore(posterior ? 1 : 0);
        m_occlusion = new AbutmentOcclusion(posterior ? 1 : 0);
        m_occlusalProfile = new OcclusalProfile(posterior);
        m_baseSurface = new BaseSurface();
        m_counterBore = new CounterBore();
        m_counterBore->radius = 1.0;
        m_counterBore->height = 1.0;
        m_counterBore->minimumWallThickness = 0.0;
        m_solid = new AbutmentSolid(posterior);
        m_asa = new ASA();
        if (m_healing)
        {
            m_healingModel = new HealingAbutment(posterior);
            m_healingModel->addBaseSurface = true;
            m_healingModelMade = true;
        }
        else
        {
            m_solid->addBaseSurface = false;
        }
        m_solid->makePolyData = true;

        const OptWeightConfig weights("Abutment", 1.0);
        m_anteriorFacialCompletionWeight =
            weights.getParam("CoreCompletion", "AnteriorFacialCompletionWeight", 1.0);
        m_anteriorLingualCompletionWeight =
            weights.getParam("CoreCompletion", "AnteriorLingualCompletionWeight", 0.5);

        m_fitToCrownFlag = true;
        m_willeminDiameterOffset = Config::getDouble("Export", "WilleminDiameterOffset");
        m_willeminStartOffset = Config::getDouble("Export", "WilleminStartOffset");
        m_willeminOffsetFromTop = Config::getDouble("Export", "WilleminOffsetFromTop");
    }
    catch (...)
    {
        // A constructor that throws runs no destructor: free what was made.
        deleteModels();
        throw;
    }
}

AbutmentComp::~AbutmentComp()
{
    deleteModels();
}

void AbutmentComp::deleteModels() noexcept
{
    delete m_core;
    m_core = nullptr;
    delete m_occlusion;
    m_occlusion = nullptr;
    delete m_occlusalProfile;
    m_occlusalProfile = nullptr;
    delete m_baseSurface;
    m_baseSurface = nullptr;
    delete m_counterBore;
    m_counterBore = nullptr;
    delete m_solid;
    m_solid = nullptr;
    delete m_asa;
    m_asa = nullptr;
    if (m_healing)
        delete m_healingModel;
    m_healingModel = nullptr;
}

int AbutmentComp::getTypeId() const
{
    return TypeIds::AbutmentComp;
}

bool AbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::AbutmentComp || ToothPartComp::isA(typeId);
}

vtkSmartPointer<vtkPolyData> AbutmentComp::getOutput()
{
    vtkSmartPointer<vtkPolyData> output =
        m_healing && m_healingModel ? m_healingModel->getPolyData() : m_solid->getPolyData();
    setOutput(output);
    return output;
}

void AbutmentComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    applyParameter(key, value);
    updateFromParameters();
}

void AbutmentComp::applyParameter(const std::string& key, double value)
{
    using P = AbutmentParameters;
    using Setter = void (P::*)(const double&);
    // Keys that only pass the value to one field setter.
    static const struct
    {
        const char* key;
        Setter set;
    } plainKeys[] = {
        {"poi_draft", &P::setPoiDraft},
        {"cusp_angle", &P::setCuspAngle},
        {"cusp_loc_facial", &P::setCuspLocFacial},
        {"cusp_loc_lingual", &P::setCuspLocLingual},
        {"bevel_facial", &P::setBevelFacial},
        {"bevel_lingual", &P::setBevelLingual},
        {"cusp_height_facial", &P::setCuspHeightFacial},
        {"cusp_height_lingual", &P::setCuspHeightLingual},
        {"fossa_height", &P::setFossaHeight},
        {"cusp_round_height", &P::setCuspRoundHeight},
        {"cusp_round_width", &P::setCuspRoundWidth},
        {"cusp_radius", &P::setCuspRadius},
        {"cingulum_radius", &P::setCingulumRadius},
        {"emerg_angle_face", &P::setEmergAngleFace},
        {"emerg_angle_ling", &P::setEmergAngleLing},
        {"emerg_angle_left", &P::setEmergAngleLeft},
        {"emerg_angle_right", &P::setEmergAngleRight},
        {"margin.emergence_height_facial", &P::setEmergHeightFace},
        {"margin.emergence_height_lingual", &P::setEmergHeightLing},
        {"margin.emergence_height_left", &P::setEmergHeightLeft},
        {"margin.emergence_height_right", &P::setEmergHeightRight},
    };
    // Healing core heights, clamped into [0, 4].
    static const struct
    {
        const char* key;
        Setter set;
    } healingKeys[] = {
        {"healing_coreHeight_facial", &P::setHealingHeightFacial},
        {"healing_coreHeight_lingual", &P::setHealingHeightLingual},
        {"healing_coreHeight_left", &P::setHealingHeightLeft},
        {"healing_coreHeight_right", &P::setHealingHeightRight},
        {"healing_coreHeight_center", &P::setHealingHeightBore},
    };

    if (key == "smooth_abutment")
        m_params.setSmoothAbutment(!m_params.getSmoothAbutment());
    else if (key == "default_paramaters")
        resetParametersToDefaults();
    else if (key == "fit_to_crown" || key == "abutment.fit_occlusal")
        fitToCrownFromKey();
    else if (key == "Abutment.ExportResolution")
        applyResolution(std::fabs(value - 1.0) <= 1e-6   ? m_exportResolution
                        : std::fabs(value - 2.0) <= 1e-6 ? m_viewResolution
                                                         : m_meshResolution);
    else if (key == "hex_rotation")
        setHexRotation(value);
    else if (key == "abutment.fl_angle" || key == "abutment.md_angle" || key == "center_fl" ||
             key == "center_md")
        setUnitTransformValue(key, value);
    else if (key == "shoulder_facial")
        setShoulderFacial(value);
    else if (key == "shoulder_lingual")
        setShoulderLingual(value);
    else if (key == "shoulder_left")
        setShoulderLeft(value);
    else if (key == "shoulder_right")
        setShoulderRight(value);
    else if (key == "occlusal_heights")
    {
        m_params.setCuspHeightFacial(m_params.getCuspHeightFacial() + value);
        m_params.setCuspHeightLingual(m_params.getCuspHeightLingual() + value);
        m_params.setFossaHeight(m_params.getFossaHeight() + value);
        m_params.setBevelFacial(m_params.getBevelFacial() + value);
        m_params.setBevelLingual(m_params.getBevelLingual() + value);
    }
    else if (key == "override_machining_height_limit")
        m_overrideMachiningHeightLimit = value != 0.0;
    else if (key == "gingival_bevel")
    {
        // Truncation of a value outside the int range is undefined.
        if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0)
            m_logger->warn("AbutmentComp::setParameter: gingival_bevel ignores " + toText(value));
        else
            m_params.setGingivalBevel(static_cast<int>(value));
    }
    else if (key == "fit_to_soft_tissue")
        fitToSoftTissue();
    else if (key == "poi_fl")
        setPoiFlAngle(value, true);
    else if (key == "poi_md")
        setPoiMdAngle(value, true);
    else if (key == "poi_follows_core_axis")
        setPoiFollowsCoreAxis(value);
    else if (key == "margin.facial_width_delta" || key == "margin.lingual_width_delta" ||
             key == "margin.md_width_left_delta" || key == "margin.md_width_right_delta")
    {
        if (!m_marginWidthDeltaEnabled)
            return;
        if (key == "margin.facial_width_delta")
        {
            setShoulderFacial(m_params.getShoulderFacial() + value);
            m_params.setCuspLocFacial(m_params.getCuspLocFacial() + value);
            m_params.setCuspLocLingual(m_params.getCuspLocLingual() + value);
            m_params.setFossaLocation(m_params.getFossaLocation() + value);
        }
        else if (key == "margin.lingual_width_delta")
            setShoulderLingual(m_params.getShoulderLingual() + value);
        else if (key == "margin.md_width_left_delta")
            setShoulderLeft(m_params.getShoulderLeft() + value);
        else
            setShoulderRight(m_params.getShoulderRight() + value);
    }
    else
    {
        for (const auto& entry : plainKeys)
            if (key == entry.key)
            {
                (m_params.*entry.set)(value);
                return;
            }
        for (const auto& entry : healingKeys)
            if (key == entry.key)
            {
                // The clamp would let a NaN through.
                if (!std::isfinite(value))
                {
                    m_logger->warn("AbutmentComp::setParameter: " + key + " ignores " + toText(value));
                    return;
                }
                (m_params.*entry.set)(std::min(4.0, std::max(0.0, value)));
                return;
            }
    }
}

std::string AbutmentComp::toText(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

void AbutmentComp::resetParametersToDefaults()
{
    m_params.resetToDefaults();
    applyLeadInMinimums(m_params);
    Preference preference;
    getPreference(preference);
    const int option = preference.getMarginWidthOption();
    const double width = option == 2 || option == 3 ? 0.2 : 0.5;
    setShoulderFacial(width);
    setShoulderLingual(width);
    setShoulderLeft(width);
    setShoulderRight(width);
}

void AbutmentComp::fitToCrownFromKey()
{
    SetupOptions options;
    options.absoluteShoulders = true;
    options.bevels = true;
    options.pathOfInsertion = false;
    options.pathOfInsertionUpright = isPoiFollowingCoreAxis();
    fitToCrown(&options, 1000, true, false);
}

void AbutmentComp::setHexRotation(double degrees)
{
    // Every finite angle normalises; the record's loop would not end on an infinite one.
    if (!std::isfinite(degrees))
    {
        m_logger->warn("AbutmentComp::setParameter: hex_rotation ignores " + toText(degrees));
        return;
    }
    if (TransformParameters* transform = getTransformParameters())
        transform->setHexRotation(degrees);
    if (!m_curvedInterface)
        return;
    const double orientation = mirrorAngle(degrees);
    if (EpsUiComp* eps = getEpsUiComp())
        eps->setOrientAngle(m_params, orientation);
    else
        m_params.setEmergOrientAngle(orientation);
}

void AbutmentComp::setUnitTransformValue(const std::string& key, double value)
{
    TransformParameters* transform = getTransformParameters();
    if (!transform)
        return;
    if (key == "abutment.fl_angle")
        transform->setAngleFl(value);
    else if (key == "abutment.md_angle")
        transform->setAngleMd(value);
    else if (key == "center_fl")
        transform->setCenterFl(value);
    else
        transform->setCenterMd(value);
    if (key == "abutment.fl_angle" || key == "abutment.md_angle")
        refreshPoi();
}

void AbutmentComp::setPoiFollowsCoreAxis(double value)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    if (restoration && restoration->countAbutments() == 1 && std::fabs(value - 1.0) <= 1e-6)
    {
        setPoiFlAngle(90.0, true);
        setPoiMdAngle(90.0, true);
        m_poiMode = 2;
        return;
    }
    m_poiMode = 1;
}

void AbutmentComp::afterSolve()
{
    KTV_PENDING();
}

void AbutmentComp::setNumber(int number)
{
    setNumberInRange(number, 1, 32, "AbutmentComp::setNumber-- tooth number not in range [1-32].");
}

void AbutmentComp::recomputeModels()
{
    updateModels(true);
}

void AbutmentComp::computeExportFrame()
{
    KTV_PENDING();
}

void AbutmentComp::setMode(int)
{
    KTV_PENDING();
}

void AbutmentComp::setResolutionMode(int)
{
    KTV_PENDING();
}

void AbutmentComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* AbutmentComp::getTransformParameters()
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    return unit ? &unit->getAbutmentTransformParameters() : nullptr;
}

void AbutmentComp::dbinsertParameters()
{
    KTV_PENDING();
}

void AbutmentComp::dbselectParameters(Command&)
{
    KTV_PENDING();
}

void AbutmentComp::dbupdateParameters()
{
    KTV_PENDING();
}

bool AbutmentComp::parametersModifiedSinceLoading()
{
    if (m_params != m_paramsLoaded)
        return true;
    const TransformParameters* transform = getTransformParameters();
    return transform && *transform != m_tparamsLoaded;
}

void AbutmentComp::rememberLoadedParameters()
{
    m_paramsLoaded = m_params;
    if (const TransformParameters* transform = getTransformParameters())
        m_tparamsLoaded.assign(*transform);
}

void AbutmentComp::dumpModifiedParameters()
{
    std::ostringstream out;
    out << "=== AbutmentComp: parameters modified since loading ===\n";
    // The records' text forms end with their own line break.
    out << "_paramsLoaded: " << m_paramsLoaded;
    out << "_params: " << m_params;
    out << std::string(20, '-') << "\n";
    out << "_tparamsLoaded: " << m_tparamsLoaded;
    out << "*getTransformParameters(): ";
    if (const TransformParameters* transform = getTransformParameters())
        out << *transform;
    else
        out << "\n";
    out << std::string(20, '=') << "\n";
    m_logger->warn(out.str());
}

void AbutmentComp::addDesignConstraints()
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    const auto add = [this, solver](std::unique_ptr<Constraint> rule)
    { solver->add(this, nullptr, std::move(rule), true); };
    const auto addUnchecked = [this, solver](std::unique_ptr<Constraint> rule)
    { solver->addUnchecked(this, nullptr, std::move(rule)); };

    addUnchecked(std::make_unique<RemoveConstraintMessageComps>());
    addUnchecked(std::make_unique<ClearFlags>());
    add(std::make_unique<AbutmentFollowCrown>());
    add(std::make_unique<MarginSoftTissue>());
    add(std::make_unique<CoreAngle>());
    add(std::make_unique<FlatMargin>());
    add(std::make_unique<MarginHeight>());
    add(std::make_unique<EpsStartHeightValidator>());
    add(std::make_unique<OverallHeight>());
    add(std::make_unique<EmergenceAngle>());
    add(std::make_unique<EmergenceProfileShape>());
    add(std::make_unique<Counterbore>());
    add(std::make_unique<BlankWidth>());
    add(std::make_unique<HardMaximum>());
    add(std::make_unique<Shoulder>());
    add(std::make_unique<CuspCut>());
    add(std::make_unique<Cusp>());
    add(std::make_unique<AbutmentModelValidator>());
    auto shank = std::make_unique<CoreShankInterferenceValidator>();
    if (m_shankDiameter > 1e-6)
        shank->shankDiameter = m_shankDiameter;
    if (m_shankHeight > 1e-6)
        shank->shankHeight = m_shankHeight;
    shank->maxHeightFromSeating = m_maxHeightFromSeating;
    add(std::move(shank));
    add(std::make_unique<CementedCrownMachiningHeightValidator>());
    add(std::make_unique<PapillaUndercut>());
    add(std::make_unique<OcclusalUndercut>());
    add(std::make_unique<KeepOutCoreValidator>());
    add(std::make_unique<CounterboreValidator>());
    add(std::make_unique<CounterboreCoreValidator>());
    add(std::make_unique<CounterboreBaseValidator>());
    add(std::make_unique<CoreCompletion>());
    if (Config::getBool("Model", "FullMarginHeightValidation"))
        add(std::make_unique<MarginHeightValidator>());
    add(std::make_unique<BlankWidthValidator>());
    add(std::make_unique<BlankValidator>());
    add(std::make_unique<MarginWidthLimitValidator>());
    add(std::make_unique<MarginOcclusalValidator>());
    if (Config::getBool("Occlusal", "ApplyMachiningHeightLimit"))
        add(std::make_unique<MachiningHeightLimitValidator>());
    if (m_healing)
        add(std::make_unique<ScrewExposureCHA>());
    add(std::make_unique<ScrewExposure>());
    add(std::make_unique<MarginExposureValidator>());
    {
        const OptWeightConfig weights;
        add(std::make_unique<CuspAngle>(1, &weights));
    }
    add(std::make_unique<InspectionValidator>());
    addUnchecked(std::make_unique<SolvedCompletely>());
    addUnchecked(std::make_unique<KeepValidity>());
    addUnchecked(std::make_unique<DetermineNotify>());
}

void AbutmentComp::addFrozenConstraints()
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    solver->add(this, nullptr, std::make_unique<Cusp>(), true);
    solver->add(this, nullptr, std::make_unique<InspectionValidator>(), true);
}

void AbutmentComp::prepareExportPlacement()
{
    KTV_PENDING();
}

void AbutmentComp::setAbutmentModels()
{
    KTV_PENDING();
}

void AbutmentComp::updateModels(bool withSolid)
{
    m_core->update();
    m_occlusion->update();
    m_occlusalProfile->update();
    m_baseSurface->update();
    if (!withSolid)
        return;
    m_solid->update();
    if (m_healing && m_healingModel)
        m_healingModel->update();
}

void AbutmentComp::setTransformParameters(const TransformParameters& parameters)
{
    if (TransformParameters* transform = getTransformParameters())
        transform->assign(parameters);
}

EpsUiComp* AbutmentComp::getEpsUiComp() const
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = dynamic_cast<brandel::ZPRComponent*>(child);
        if (part && part->isA(TypeIds::EpsUiComp))
            return dynamic_cast<EpsUiComp*>(part);
    }
    return nullptr;
}

void AbutmentComp::appendMeasures(const std::vector<double>& values, const std::vector<std::string>& names)
{
    const std::size_t count = std::min(values.size(), names.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        m_measureValues.push_back(values[i]);
        m_measureNames.push_back(names[i]);
    }
}

bool AbutmentComp::applyLeadInMinimums(AbutmentParameters& parameters)
{
    if (m_interface.interfaceId <= 0)
        return false;
    DetermineMaterial material(getCaseIdNumber(), getNumber());
    if (material.isConusOverdenture() || material.isCurvedInterface())
        return false;
    const LeadIn leadIn(m_interface.interfaceDia / 2.0, m_interface.leadinDia / 2.0, m_interface.leadinHeight,
                        m_interface.leadinDia2nd / 2.0, m_interface.leadinHeight2nd);
    const double r = leadIn.leadInRadius2;
    bool changed = false;
    const auto raise = [&](double (AbutmentParameters::*get)() const,
                           void (AbutmentParameters::*set)(const double&), double minimum)
    {
        if ((parameters.*get)() < minimum)
        {
            (parameters.*set)(minimum);
            changed = true;
        }
    };
    raise(&AbutmentParameters::getEpsFacialWidth, &AbutmentParameters::setEpsFacialWidth, r);
    raise(&AbutmentParameters::getEpsLingualWidth, &AbutmentParameters::setEpsLingualWidth, r);
    raise(&AbutmentParameters::getEpsLeftWidth, &AbutmentParameters::setEpsLeftWidth, r);
    raise(&AbutmentParameters::getEpsRightWidth, &AbutmentParameters::setEpsRightWidth, r);
    raise(&AbutmentParameters::getEpsFacialHeight, &AbutmentParameters::setEpsFacialHeight, 0.0);
    raise(&AbutmentParameters::getEpsLingualHeight, &AbutmentParameters::setEpsLingualHeight, 0.0);
    raise(&AbutmentParameters::getEpsLeftHeight, &AbutmentParameters::setEpsLeftHeight, 0.0);
    raise(&AbutmentParameters::getEpsRightHeight, &AbutmentParameters::setEpsRightHeight, 0.0);
    raise(&AbutmentParameters::getEpsFacialRadius, &AbutmentParameters::setEpsFacialRadius, 0.0);
    raise(&AbutmentParameters::getEpsLingualRadius, &AbutmentParameters::setEpsLingualRadius, 0.0);
    raise(&AbutmentParameters::getEpsLeftRadius, &AbutmentParameters::setEpsLeftRadius, 0.0);
    raise(&AbutmentParameters::getEpsRightRadius, &AbutmentParameters::setEpsRightRadius, 0.0);
    raise(&AbutmentParameters::getEmergTransitDiameter, &AbutmentParameters::setEmergTransitDiameter,
          2.0 * r);
    if (parameters.getEmergStartDiameter() < 2.0 * r)
    {
        parameters.setEmergStartDiameter(2.0 * r);
        changed = true;
        m_logger->info("Found start radius less than lead-in radius. Reset value to lead-in radius.");
    }
    if (!changed)
        return false;
    parameters.setEmergStartHeight((parameters.getEpsFacialHeight() + parameters.getEpsLingualHeight() +
                                    parameters.getEpsLeftHeight() + parameters.getEpsRightHeight()) /
                                   4.0);
    return true;
}

std::string AbutmentComp::getAutomationValueText(const AutomationCPP& item) const
{
    return item.getValue();
}

InterfaceParameters AbutmentComp::getInterfaceParameters() const
{
    return m_interface;
}

void AbutmentComp::updateRestorationPoi(const Vector3& poi)
{
    setPoi(Point3(poi.x, poi.y, poi.z));
}

bool AbutmentComp::isPoiFollowingCoreAxis()
{
    if (m_poiMode == 1)
        return false;
    m_poiMode = isPoiVertical() ? 2 : 1;
    return m_poiMode == 2;
}

bool AbutmentComp::computeTissuePressureLimits(double*, double*, double*, bool*)
{
    return KTV_PENDING();
}

AutomationCPP AbutmentComp::getAutomationValue(const std::string&) const
{
    return KTV_PENDING();
}

void AbutmentComp::fitToCrown(SetupOptions*, int, bool, bool)
{
    KTV_PENDING();
}

void AbutmentComp::migrateEpsSideValues()
{
    KTV_PENDING();
}

void AbutmentComp::resetStraightTransition()
{
    KTV_PENDING();
}

bool AbutmentComp::applyEpsTolerance(AbutmentParameters*)
{
    return KTV_PENDING();
}

void AbutmentComp::setVurnConfig(bool)
{
    KTV_PENDING();
}

int AbutmentComp::getEpsShapeName()
{
    return KTV_PENDING();
}

double AbutmentComp::cornerArcRadius(double, double, double, double, double)
{
    return KTV_PENDING();
}

void AbutmentComp::fitToSoftTissue()
{
    KTV_PENDING();
}

void AbutmentComp::optimizeBaseSurface(SetupOptions*, bool)
{
    KTV_PENDING();
}

double AbutmentComp::computeCoreCompletion(std::vector<double>&, double&)
{
    return KTV_PENDING();
}

void AbutmentComp::setAbutmentParameters(const AbutmentParameters& parameters)
{
    m_params.assign(parameters);
    updateFromParameters();
}

void AbutmentComp::updateFromParameters()
{
    m_core->abutmentParameters = m_params;
    m_occlusion->abutmentParameters = m_params;
    m_occlusalProfile->abutmentParameters = m_params;
    m_baseSurface->setAbutmentParameters(m_params);
    m_solid->setAbutmentParameters(m_params);
    if (m_healing && m_healingModel)
    {
        m_healingModel->abutmentParameters = m_params;
        if (m_healingModel->baseSurface)
            m_healingModel->baseSurface->setAbutmentParameters(m_params);
    }
}

void AbutmentComp::setShoulder(int side, double width)
{
    using P = AbutmentParameters;
    static const struct
    {
        double (P::*get)() const;
        void (P::*set)(const double&);
        double (CrownOffsetParameters::*getCrown)() const;
        void (CrownOffsetParameters::*setCrown)(const double&);
    } sides[] = {
        {&P::getShoulderFacial, &P::setShoulderFacial, &CrownOffsetParameters::getShoulderFacial,
         &CrownOffsetParameters::setShoulderFacial},
        {&P::getShoulderLingual, &P::setShoulderLingual, &CrownOffsetParameters::getShoulderLingual,
         &CrownOffsetParameters::setShoulderLingual},
        {&P::getShoulderLeft, &P::setShoulderLeft, &CrownOffsetParameters::getShoulderLeft,
         &CrownOffsetParameters::setShoulderLeft},
        {&P::getShoulderRight, &P::setShoulderRight, &CrownOffsetParameters::getShoulderRight,
         &CrownOffsetParameters::setShoulderRight},
    };
    const auto& s = sides[side];
    if ((m_params.*s.get)() == width)
        return;
    (m_params.*s.set)(width);
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    CementedCrownComp* crown = unit ? unit->getCementedCrown() : nullptr;
    if (crown)
        (crown->crownOffsetParameters().*s.setCrown)(std::min(width, 0.6));
}

void AbutmentComp::setShoulderFacial(double width)
{
    setShoulder(0, width);
}

void AbutmentComp::setShoulderLingual(double width)
{
    setShoulder(1, width);
}

void AbutmentComp::setShoulderLeft(double width)
{
    setShoulder(2, width);
}

void AbutmentComp::setShoulderRight(double width)
{
    setShoulder(3, width);
}

void AbutmentComp::setPoi(const Point3& direction)
{
    if (!dynamic_cast<ToothUnitComp*>(getParent()) || !getTransformParameters())
        return;
    Transformer frame;
    getModelFrame().toTransformer(frame);
    frame.invert();
    const Vector3 local = XForm(frame).rotate(Vector3(direction.x, direction.y, direction.z));
    m_core->setPoiDirection(local.x, local.y, local.z);
    const double poi[3] = {local.x, local.y, local.z};
    m_occlusion->setPoiDirection(poi);
    m_occlusalProfile->setPoiDirection(local.x, local.y, local.z);
    m_solid->setPoi(local.x, local.y, local.z);
    if (m_healing && m_healingModel)
        m_healingModel->setPoi(local.x, local.y, local.z);
}

void AbutmentComp::refreshPoi()
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    if (restoration)
        restoration->setPoi(restoration->getPoi(), true);
}

void AbutmentComp::applyResolution(const AbutmentSolidResolutionParameters&)
{
    KTV_PENDING();
}

void AbutmentComp::setModelTransformParameters()
{
    KTV_PENDING();
}

void AbutmentComp::setupBaseSurface(BaseSurface*)
{
    KTV_PENDING();
}

bool AbutmentComp::isPoiVerticalCached()
{
    return KTV_PENDING();
}
} // namespace KTV
