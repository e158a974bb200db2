/*
 * Keeps one abutment's parameter record, m_params, in step with the geometric models built from
 * it. A load reads the record, resolves interface, screw and blank, and then wires and configures
 * the models; edits arrive as key and value pairs, change the record and are copied to the models
 * by updateFromParameters. Geometry is rebuilt separately by updateModels, after a solve or on
 * request. The component owns the models, which point at one another, while the transform record
 * belongs to the parent tooth unit and may be absent. Storing is refused until a load has
 * completed.
 */
#include "components/abutments/AbutmentComp.h"

#include "components/ModelValuesConversion.h"
#include "components/abutments/ChildLookup_p.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/AutomationCPPDAOFactory.h"
#include "data/design/ModelValuesDAOFactory.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionResult.h"
#include "data/material/ConfigureParameters.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionHelper.h"
#include "data/records/LeadIn.h"
#include "data/records/ModelValues.h"
#include "data/settings/PreferenceDAOFactory.h"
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
#include "design/notes/CaseWorld.h"
#include "design/optim/CuspAngle.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "editor/bus/TypeIds.h"
#include "net/automation/Finalizing.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/names/PropertyNames.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace KTV
{

namespace
{

// One logger for every abutment component.
LoggerPtr abutmentLogger()
{
    // Built on the first call, and C++ makes that initialisation thread-safe. The shared pointers
    // handed out all refer to the same logger object.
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
    // Tooth 20 becomes 33 - 20 = 13 and is classed as a bicuspid, tooth 27 becomes 6, a canine,
    // and tooth 17 becomes 16, a molar. After the mirroring n lies in 1 to 16 for a valid tooth,
    // so the tests below need just the upper-arch limits and must stay in this order, from the
    // outer teeth inwards.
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
    // Called from the constructor's initialiser list, so a bad number throws before the base or
    // any model exists and nothing has to be freed. 1 and 32 pass; 0 and 33 are refused.
    if (tooth < 1 || tooth > 32)
        throw std::out_of_range("AbutmentComp::setNumber-- tooth number not in range [1-32].");
    return tooth;
}

const char* const kCopingRadiusMissing = "AbutmentComp::setAbutmentModels: Unable to get coping radius.";

// The fixed values of one resolution set, before its section is read.
struct ResolutionDefaults
{
    // Name of the configuration section whose entries override the numbers below.
    const char* section;
    int numMarginPoints;
    int numCoreProfilePoints;
    int numBaseProfilePoints;
    double occlusalTriangleSize;
    // When set, the occlusal blend radius is lifted to the coping minimum, provided the export
    // settings enable that minimum.
    bool raiseToCopingRadius;
    bool counterboreFairing;
    double angleViolationBuffer;
};

const ResolutionDefaults kMeshSet{"AbutmentMesh", 40, 40, 12, 0.25, true, false, 0.0001};
const ResolutionDefaults kExportSet{"AbutmentExportSTL", 120, 100, 16, 0.15, true, true, 0.00001};
const ResolutionDefaults kViewSet{"AbutmentViewSTL", 60, 40, 14, 0.2, false, false, 0.00001};

// An int or double setting when present, else the fallback.
template <class T> T settingOr(const std::string& section, const std::string& name, T fallback)
{
    // Only a missing setting turns into the fallback; other exceptions from the configuration pass
    // on to the caller.
    try
    {
        // The choice is made at compile time from the type of the fallback, so an integer setting
        // needs an int literal as its default: 40 reads an int, 40.0 would read a double.
        if constexpr (std::is_same_v<T, int>)
            return Config::getInt(section, name);
        else
            return Config::getDouble(section, name);
    }
    catch (const ConfigItemNotFound&)
    {
        return fallback;
    }
}

// Builds one resolution set by reading its section over the fixed defaults. Counts and sizes fall
// back when a setting is missing, whereas the four cut and blend switches are read without a
// fallback here. The cut radius comes from the caller, since it depends on the material and not on
// the section.
AbutmentSolidResolutionParameters makeResolutionSet(const ResolutionDefaults& d, double cutRadius)
{
    AbutmentSolidResolutionParameters r;
    const std::string section = d.section;
    r.cutEnabled = true;
    r.toolRadius = cutRadius;
    r.NumMarginPoints = settingOr(section, "NumMarginPoints", d.numMarginPoints);
    r.NumCoreProfilePoints = settingOr(section, "NumCoreProfilePoints", d.numCoreProfilePoints);
    r.NumBaseProfilePoints = settingOr(section, "NumBaseProfilePoints", d.numBaseProfilePoints);
    r.OcclusalTraingleSize = settingOr(section, "OcclusalTraingleSize", d.occlusalTriangleSize);
    r.TopCutWidth = settingOr(section, "TopCutWidth", 0.32);
    r.TopCutHeight = settingOr(section, "TopCutHeight", 0.5);
    r.ToolCut = Config::getBool(section, "ToolCut");
    r.TopCut = Config::getBool(section, "TopCut");
    r.CombineCuts = Config::getBool(section, "CombineCuts");
    r.OcclusalBlend = Config::getBool(section, "OcclusalBlend");
    r.OcclusalBlendRadius = 0.2;
    // Both radii share one try block: when OcclusalBlendRadius is missing, 0.2 stays and
    // OcclusalSmoothBlendRadius is not read at all, so it keeps the value the set was constructed
    // with.
    try
    {
        r.OcclusalBlendRadius = Config::getDouble(section, "OcclusalBlendRadius");
        r.OcclusalSmoothBlendRadius =
            settingOr(section, "OcclusalSmoothBlendRadius", r.OcclusalSmoothBlendRadius);
    }
    catch (const ConfigItemNotFound&)
    {
    }
    // The minimum can raise the radius but not lower it: a radius of 0.2 with a coping minimum of
    // 0.5 becomes 0.5, while 0.6 stays 0.6. If CopingMinRadius is missing, the radius is compared
    // with itself and does not change.
    if (d.raiseToCopingRadius && Config::getBool("Export", "EnableCfoMinRad"))
        r.OcclusalBlendRadius =
            std::max(r.OcclusalBlendRadius, settingOr("Export", "CopingMinRadius", r.OcclusalBlendRadius));
    r.counterboreFairing = d.counterboreFairing;
    r.topEdgeInsertion = true;
    r.AngleViolationBuffer = settingOr(section, "AngleViolationBuffer", d.angleViolationBuffer);
    return r;
}

// Version, operation and site of every record loaded or stored.
void stamp(AbutmentParameters& record)
{
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

// Whether the comma-separated list of interface identifiers names the identifier.
bool listsInterface(const std::string& list, int interfaceId)
{
    // Walks the list from comma to comma. At the last item comma equals the list's size, so start
    // becomes size + 1 and the loop ends. Blank items are skipped before toInt sees them: in
    // "12,,178" the middle item is passed over and 178 is still found. An empty list gives false.
    std::size_t start = 0;
    while (start <= list.size())
    {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        if (item.find_first_not_of(" \t") != std::string::npos && toInt(item) == interfaceId)
            return true;
        start = comma + 1;
    }
    return false;
}

// The emergence profile the record shares with the tooth-root surface of a Dovren crown.
void copyEmergenceFields(const AbutmentParameters& from, AbutmentParameters& to)
{
    // The field table decides what is copied, so a field joins or leaves the shared profile
    // through its emergenceProfile flag and this loop needs no change.
    for (const AbutmentParameters::DoubleField& field : AbutmentParameters::doubleFields())
        if (field.emergenceProfile)
            (to.*field.set)((from.*field.get)());
}

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

template <class T> void store(T& member, T value, bool& changed)
{
    // Raises changed on a difference but does not clear it, so one flag can gather the result of
    // many calls. The comparison is exact; even a tiny numeric difference counts as a change.
    if (member != value)
    {
        member = value;
        changed = true;
    }
}

} // namespace

// Creates the models and links those that depend on one another, but leaves the case values to a
// later load. The tooth class chosen here decides the posterior or anterior form of the models,
// which is why the number has to be known at construction.
AbutmentComp::AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing)
    : ToothPartComp(name, caseId, checkedTooth(tooth)), m_healing(healing), m_logger(abutmentLogger())
{
    setNumber(tooth);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix stored as 16 numbers.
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
        // These links are plain pointers between models that this component owns; the models are
        // released together in deleteModels, so the links must not be used after that.
        m_occlusalProfile = new OcclusalProfile(posterior);
        // The occlusion is laid on the core, the occlusal profile on the occlusion.
        m_occlusion->core = m_core;
        m_occlusalProfile->occlusionModel = m_occlusion;
        m_baseSurface = new BaseSurface();
        m_counterBore = new CounterBore();
        // Placeholder sizes until setAbutmentModels takes the real counterbore from the resolved
        // interface and the wall thickness from the settings.
        m_counterBore->radius = 1.0;
        m_counterBore->height = 1.0;
        m_counterBore->minimumWallThickness = 0.0;
        m_solid = new AbutmentSolid(posterior);
        m_asa = new ASA();
        if (m_healing)
        {
            // A healing abutment has a second solid of its own beside m_solid. Its base surface
            // and counterbore are attached later, in setAbutmentModels, so code that runs before
            // then has to test its baseSurface for null.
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
        // The last argument is the value used for a weight that is not configured, so by default
        // lingual completion counts half as much as facial completion.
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

// Serves both the destructor and the constructor's failure path. Deleting a null pointer does
// nothing and each pointer is nulled after its delete, so a partly built set and a repeated call
// are both handled.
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
    // Hands out the mesh as it stands and does not call updateModels; after a parameter change the
    // models have to be recomputed first to see the new shape. A healing abutment shows its
    // healing model instead of the regular solid.
    vtkSmartPointer<vtkPolyData> output =
        m_healing && m_healingModel ? m_healingModel->getPolyData() : m_solid->getPolyData();
    setOutput(output);
    return output;
}

void AbutmentComp::setParameter(UpdateExpressionCmd& command)
{
    // One edit runs in three steps: read key and value from the command, change the record, copy
    // the record to the models. The copy also runs when the key was ignored or its value refused,
    // and it must come last because the models hold their own copies of the parameters.
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    applyParameter(key, value);
    updateFromParameters();
}

// Maps a key to its effect. Keys that need more than a plain assignment are tested first; the
// remainder are looked up in the table, and a key found in neither place is ignored without a
// message. Keys are matched exactly, so their spelling has to agree with the sender's. Values are
// taken as new absolute values except for the delta keys, occlusal_heights and the action keys.
void AbutmentComp::applyParameter(const std::string& key, double value)
{
    using P = AbutmentParameters;
    using Setter = void (P::*)(const double&);
    // Keys that pass the value to one field setter; the healing core heights clamped into [0, 4].
    static const struct
    {
        const char* key;
        Setter set;
        bool clamped;
    } fieldKeys[] = {
        {"poi_draft", &P::setPoiDraft, false},
        {"cusp_angle", &P::setCuspAngle, false},
        {"cusp_loc_facial", &P::setCuspLocFacial, false},
        {"cusp_loc_lingual", &P::setCuspLocLingual, false},
        {"bevel_facial", &P::setBevelFacial, false},
        {"bevel_lingual", &P::setBevelLingual, false},
        {"cusp_height_facial", &P::setCuspHeightFacial, false},
        {"cusp_height_lingual", &P::setCuspHeightLingual, false},
        {"fossa_height", &P::setFossaHeight, false},
        {"cusp_round_height", &P::setCuspRoundHeight, false},
        {"cusp_round_width", &P::setCuspRoundWidth, false},
        {"cusp_radius", &P::setCuspRadius, false},
        {"cingulum_radius", &P::setCingulumRadius, false},
        {"emerg_angle_face", &P::setEmergAngleFace, false},
        {"emerg_angle_ling", &P::setEmergAngleLing, false},
        {"emerg_angle_left", &P::setEmergAngleLeft, false},
        {"emerg_angle_right", &P::setEmergAngleRight, false},
        {"margin.emergence_height_facial", &P::setEmergHeightFace, false},
        {"margin.emergence_height_lingual", &P::setEmergHeightLing, false},
        {"margin.emergence_height_left", &P::setEmergHeightLeft, false},
        {"margin.emergence_height_right", &P::setEmergHeightRight, false},
        {"healing_coreHeight_facial", &P::setHealingHeightFacial, true},
        {"healing_coreHeight_lingual", &P::setHealingHeightLingual, true},
        {"healing_coreHeight_left", &P::setHealingHeightLeft, true},
        {"healing_coreHeight_right", &P::setHealingHeightRight, true},
        {"healing_coreHeight_center", &P::setHealingHeightBore, true},
    };

    // Acts as a toggle: the value sent with the key is not looked at.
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
        // The value is an offset added to five heights at once, so their differences are kept:
        // with 0.2, a facial cusp of 5.0 and a fossa of 4.0 become 5.2 and 4.2.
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
        // While the switch is off, delta keys are dropped without a message.
        if (!m_marginWidthDeltaEnabled)
            return;
        if (key == "margin.facial_width_delta")
        {
            // Widening the facial shoulder carries both cusps and the fossa along by the same
            // amount, so the occlusal shape keeps its position relative to the facial edge. With
            // 0.1, a shoulder of 0.5 becomes 0.6 and each of the three locations grows by 0.1. The
            // other three sides move their shoulder alone.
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
        // Keys are unique in the table, so the search can stop at the first match.
        for (const auto& entry : fieldKeys)
        {
            if (key != entry.key)
                continue;
            if (!entry.clamped)
                (m_params.*entry.set)(value);
            // The clamp would let a NaN through.
            else if (!std::isfinite(value))
                m_logger->warn("AbutmentComp::setParameter: " + key + " ignores " + toText(value));
            else
                (m_params.*entry.set)(std::min(4.0, std::max(0.0, value)));
            return;
        }
    }
}

std::string AbutmentComp::toText(double value)
{
    // The stream's default format shows six significant digits, which suits log messages but not
    // storing a value.
    std::ostringstream out;
    out << value;
    return out.str();
}

void AbutmentComp::resetParametersToDefaults()
{
    // The order matters: the reset comes first, then the interface's lead-in minimums lift what
    // the defaults left too small, and the shoulder widths chosen by the preference are set last
    // so that the reset cannot overwrite them.
    m_params.resetToDefaults();
    applyLeadInMinimums(m_params);
    Preference preference;
    getPreference(preference);
    const int option = preference.getMarginWidthOption();
    // Margin width options 2 and 3 start with narrow shoulders of 0.2; other options get 0.5.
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
    // isPoiFollowingCoreAxis may update the stored path mode as it answers, so reading this option
    // is not free of side effects.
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
    // The rotation belongs to the parent unit's transform record. Without a unit this part is
    // skipped, but the orientation of a curved interface below is still updated.
    if (TransformParameters* transform = getTransformParameters())
        transform->setHexRotation(degrees);
    if (!m_curvedInterface)
        return;
    // A curved interface has to turn with the hex, so the mirrored angle is stored as emergence
    // orientation. When an EpsUiComp child exists the change goes through it together with the
    // record; otherwise it is written to the record directly.
    const double orientation = mirrorAngle(degrees);
    if (EpsUiComp* eps = getEpsUiComp())
        eps->setOrientAngle(m_params, orientation);
    else
        m_params.setEmergOrientAngle(orientation);
}

// Expects one of four keys, as applyParameter ensures; a key not matched by the first three tests
// is taken as center_md. Nothing happens without a parent unit.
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
    // Tilting the abutment changes how the path of insertion looks from the model's own frame, so
    // the models must receive it again. Moving the centre leaves directions unchanged and needs no
    // refresh.
    if (key == "abutment.fl_angle" || key == "abutment.md_angle")
        refreshPoi();
}

void AbutmentComp::setPoiFollowsCoreAxis(double value)
{
    // Following the core axis is granted only when the unit belongs to a restoration with exactly
    // one abutment and the value is 1 within 1e-6. Both angles are then set to 90 degrees and the
    // mode to 2. In other cases, including a missing parent, the mode becomes 1 and the present
    // angles are kept.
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
    recomputeModels();
}

void AbutmentComp::setNumber(int number)
{
    setNumberInRange(number, 1, 32, "AbutmentComp::setNumber-- tooth number not in range [1-32].");
}

void AbutmentComp::recomputeModels()
{
    updateModels(true);
}

void AbutmentComp::setMode(int mode)
{
    setResolutionMode(mode);
}

// Changes the mode number and the resolution together. 1 is export, 2 is view, and another number
// is stored as 0 with the mesh set. A request for the current mode returns early, so it cannot be
// used to apply a resolution set whose contents have changed.
void AbutmentComp::setResolutionMode(int mode)
{
    if (mode == getMode())
        return;
    if (mode == 1)
    {
        // The base version is named explicitly. An unqualified setMode would come back through
        // AbutmentComp::setMode to this method while getMode still holds the old mode, and the
        // calls would not end.
        ToothPartComp::setMode(1);
        applyResolution(m_exportResolution);
    }
    else if (mode == 2)
    {
        ToothPartComp::setMode(2);
        applyResolution(m_viewResolution);
    }
    else
    {
        ToothPartComp::setMode(0);
        applyResolution(m_meshResolution);
    }
}

TransformParameters* AbutmentComp::getTransformParameters()
{
    // The result points into the unit, not into this component. It is null when the parent is not
    // a ToothUnitComp, so callers have to test it, and it must not be kept beyond the unit's life.
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    return unit ? &unit->getAbutmentTransformParameters() : nullptr;
}

void AbutmentComp::dbinsertParameters()
{
    storeParameters(false);
}

void AbutmentComp::dbupdateParameters()
{
    storeParameters(true);
}

// Common path of insert and update. It stamps the record, stores a copy, takes over the identity
// given by the database and marks the row as this component's own. A missing data access object is
// logged and ends the call without an exception, whereas a failed write is logged and thrown, so a
// normal return alone does not prove that a row was written.
void AbutmentComp::storeParameters(bool update)
{
    const char* const context = update ? " (AbutmentComp::dbupdate)" : "(AbutmentComp::dbinsert)";
    // A half-loaded abutment would be stored as a new version over the design.
    if (m_loadFailed)
    {
        m_logger->error(std::string(context) + " parameters were not loaded completely; nothing is stored.");
        throw AbutmentParametersDAOSysException("AbutmentComp: parameters were not loaded completely; "
                                                "nothing is stored.");
    }
    stamp(m_params);
    std::unique_ptr<AbutmentParametersDAO> dao(AbutmentParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error(update ? " (AbutmentComp::dbupdate) Can't access database."
                               : "(AbutmentComp::dbinsert: Can't access database.");
        return;
    }
    const int caseItem = getCaseItemId();
    const int tooth = getNumber();
    try
    {
        // For a Dovren crown the emergence profile is edited on the tooth-root surface, so its
        // values replace those in the copy being stored. m_params itself keeps its own profile.
        AbutmentParameters copy = m_params;
        auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
        if (unit && DetermineMaterial(getCaseIdNumber(), tooth).isDovrenCrown())
            if (ToothRootSurfaceComp* root = unit->getToothRootSurface())
                copyEmergenceFields(root->getRootAbutmentParameters(), copy);
        std::string verb = "saved";
        // The identity a load leaves (0, 0) can be a real row of the file back ends: only a row
        // this component stored since its load is updated.
        if (update && m_rowStored && dao->update(copy))
            verb = "updated";
        else
        {
            // Reached for an insert, for the first update after a load, and when the update call
            // answers false. The new identity is written back to m_params, so that the next update
            // addresses this row.
            const AbutmentParameters stored = dao->create(caseItem, tooth, copy);
            // The back ends answer a record without identity when nothing was written.
            if (stored.getCaseToothId() == -1)
                throw AbutmentParametersDAOSysException("abutment parameters of " + std::to_string(caseItem) +
                                                        "-" + std::to_string(tooth) + " were not stored");
            m_params.setCaseToothId(stored.getCaseToothId());
            m_params.setSeq(stored.getSeq());
            verb = update ? "inserted" : "saved";
        }
        // Set only after a successful write; from here on a later update may overwrite the row in
        // place.
        m_rowStored = true;
        const std::string id =
            std::to_string(m_params.getCaseToothId()) + " " + std::to_string(m_params.getSeq());
        const std::string head = std::to_string(caseItem) + "-" + std::to_string(tooth);
        if (update)
            m_logger->info(head + " (" + std::to_string(m_params.getCaseToothId()) + ") : " + verb +
                           " abutment parameters, id is " + id);
        else
            m_logger->info(head + ": saved abutment parameters, id is " + id);
    }
    catch (const AbutmentParametersDAOSysException& e)
    {
        if (update)
            m_logger->error(
                std::string(" (AbutmentComp::dbupdate) AbutmentParametersDAOSysException caught:") +
                e.what());
        else
        {
            m_logger->error("(AbutmentComp::dbinsert) ");
            m_logger->error(e.what());
        }
        throw;
    }
}

void AbutmentComp::dbselectParameters(Command& command)
{
    // The flags are set to the failed state before anything is read, so an early return or
    // exception inside loadParameters leaves them that way. The three data access exceptions are
    // logged and swallowed here; callers must therefore check the flags and not take a normal
    // return as success. Other exceptions, such as a missing implant, pass on.
    m_parametersLoaded = false;
    m_loadFailed = true;
    try
    {
        loadParameters(command);
    }
    catch (const PreferenceDAOSysException& e)
    {
        logLoadFailure(e.what());
    }
    catch (const CoOptionDAOSysException& e)
    {
        logLoadFailure(e.what());
    }
    catch (const AbutmentParametersDAOSysException& e)
    {
        logLoadFailure(e.what());
    }
}

void AbutmentComp::logLoadFailure(const std::string& text)
{
    m_logger->error("(AbutmentComp::dbselect) ");
    m_logger->error(text);
}

// Loads in dependent stages: preferences and order options, the parameter row, conversion of older
// records, the interface with its screw and blank, then the models. Later stages rely on earlier
// ones, for instance the curved-interface test needs both the stored implant and the one just
// resolved. Leaving early at any stage before the flags near the end are set keeps the abutment
// marked as not loaded, which blocks storing.
void AbutmentComp::loadParameters(Command& command)
{
    const char* const noDatabase = "(AbutmentComp::dbselect) Can't access database.";
    const int caseItem = getCaseItemId();
    const int tooth = getNumber();
    m_inspectionCriteria = InspectionCriteria::instance();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    DetermineMaterial material(getCaseIdNumber(), tooth);

    if (m_healing)
    {
        std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
        if (!preferences)
        {
            m_logger->error(noDatabase);
            return;
        }
        m_preference = preferences->read(caseItem, tooth);
        m_params.setHealingHeightFacial(m_preference.getHealingHeightFacial());
        m_params.setHealingHeightLingual(m_preference.getHealingHeightLingual());
        m_params.setHealingHeightLeft(m_preference.getHealingHeightLeft());
        m_params.setHealingHeightRight(m_preference.getHealingHeightRight());
    }

    // Cleared first because the component may be loaded more than once, and an option from an
    // earlier load must not linger.
    m_gingivalBevelOrdered = false;
    for (const CoOptionPtr& option : CoOptionHelper().read(caseItem, tooth))
    {
        if (!option)
            continue;
        if (option->isHealingAbutmentDiameter())
            m_healingDiameter = toDouble(option->getOptValue());
        else if (option->isGingivalBevel())
            m_gingivalBevelOrdered = true;
    }

    std::shared_ptr<AbutmentParametersDAO> dao(AbutmentParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error(noDatabase);
        return;
    }
    // A plain select reads by case item and tooth; a command that names a row for this tooth reads
    // that sequence number. A command that does neither ends the load, which then counts as
    // failed.
    if (SelectRecCmd::matches(command))
        m_params.assign(dao->read(caseItem, tooth));
    else if (const std::optional<int> seq = SelectRecCmd::selectedAbutmentRow(command, tooth))
        m_params.assign(dao->read(caseItem, tooth, *seq));
    else
        return;

    migrateEpsSideValues();

    if (root && !root->getOrderByNum().empty())
        loadAutomationItems(caseItem, tooth);

    // A row that exists but has no version, or one starting with "5.2", is read again in the older
    // form, which also carries margin and transform values. Those go to the unit's own records.
    // With "5.2.1" the first three characters match, so that row takes this path.
    const std::string version = m_params.getVersion();
    if (m_params.getCaseToothId() != -1 && (version.empty() || version.compare(0, 3, "5.2") == 0))
    {
        MarginParameters margin;
        TransformParameters transform;
        const AbutmentParameters legacy = dao->read(caseItem, tooth, margin, transform);
        if (legacy.getCaseToothId() == -1)
        {
            m_logger->info("No AbutmentParameters found, using defaults.");
            m_params.resetToDefaults();
        }
        else
        {
            m_params.assign(legacy);
            handOverLegacyRecords(unit, margin, transform);
        }
    }
    else if (m_params.getCaseToothId() == -1)
    {
        // Without a parameter row the older model values are tried next and converted into
        // abutment, margin and transform records. If they are missing too, the defaults are used,
        // which is a normal start for a new tooth and not an error.
        std::unique_ptr<ModelValuesDAO> values(ModelValuesDAOFactory::getDAO(""));
        if (!values)
        {
            m_logger->error(noDatabase);
            return;
        }
        const ModelValues stored = values->read(caseItem, tooth);
        if (stored.caseToothId == -1)
        {
            m_logger->info("No AbutmentParameters or ModelValues found, using defaults.");
            m_params.resetToDefaults();
        }
        else
        {
            m_logger->info("Converting from model values to abutment parameters");
            MarginParameters margin;
            TransformParameters transform;
            convertModelValues(stored, margin, m_params, transform);
            handOverLegacyRecords(unit, margin, transform);
        }
    }

    // Smooth abutment from the settings unless the note or the finished job says otherwise.
    const bool smooth = Config::getBool("Abutment", "OcclusalSmoothBlend");
    CaseWorld notes;
    const DesignNoteInfo note = notes.interpret(fetchCaseNote(caseItem), caseItem);
    // The setting replaces the stored smoothing in two cases: a later order whose note has design
    // content, or a first order whose job is not finalized. Otherwise the value from the record
    // stands, so a finished design keeps the surface it was made with.
    if ((note.laterOrder && note.designContent) || (!note.laterOrder && !isFinalized(getCaseIdNumber())))
        m_params.setSmoothAbutment(smooth);

    // Sequence -1 marks a record that came from no stored row, so the ordered bevel is a starting
    // value and does not override a saved design. This test has to run before the sequence is set
    // to 0 below.
    if (m_params.getSeq() == -1 && m_gingivalBevelOrdered)
        m_params.setGingivalBevel(1);

    // The loaded identity is dropped and m_rowStored cleared, so the next store creates a new row
    // and leaves the loaded one untouched.
    m_params.setCaseToothId(0);
    m_params.setSeq(0);
    m_rowStored = false;
    stamp(m_params);

    // Resolves the actual interface, screw and blank for the tooth. An identifier of -1 in one of
    // them means nothing was found, and the load is abandoned with an exception, because the
    // models cannot be sized without these values.
    ConfigureParameters(caseItem, tooth, "").compute(m_interface, m_screw, m_blank, &m_configureCode);
    if (m_interface.interfaceId == -1)
        throw std::runtime_error("--AbutmentComp::dbselect() no values found for implant.");

    m_curvedInterface = false;
    bool storedCurved = false;
    try
    {
        // When the setting is missing, both flags stay false and the interface is treated as
        // straight.
        const std::string curved = Config::getString("Model", "CurvedInterfaces");
        m_curvedInterface = listsInterface(curved, m_interface.interfaceId);
        storedCurved = listsInterface(curved, m_params.getImplantId());
    }
    catch (const ConfigItemNotFound&)
    {
    }
    // Both tests compare the implant stored in the record with the one just resolved, so they must
    // run before setImplantId overwrites the stored one. They detect a design that moved from a
    // curved interface to a straight one and still carries curved emergence values.
    const bool leftCurved178 =
        m_params.getImplantId() == 178 && m_interface.interfaceId != 178 && !m_curvedInterface;
    const bool leftCurved = !m_curvedInterface && storedCurved;
    for (bool reset : {leftCurved178, leftCurved})
        if (reset)
            resetCurvedEmergence();

    m_params.setImplantId(m_interface.interfaceId);
    // A curved interface supplies its own transition values. The two calls after it run for both
    // kinds of interface, and the EPS tolerance comes last so that it works on the final
    // transition.
    if (m_curvedInterface)
        setEmergenceTransitionFromInterface();
    resetStraightTransition();
    applyEpsTolerance(&m_params);

    if (m_screw.screwId == -1)
        throw std::runtime_error("--AbutmentComp::dbselect() no values found for screw.");
    m_params.setScrewId(m_screw.screwId);
    if (m_blank.blankId == -1)
        throw std::runtime_error("--AbutmentComp::dbselect() no values found for blank.");

    // 0.0 stands for not given. The diameter ordered as an option comes first, then the one in the
    // preference, and last the diameter of the interface.
    if (m_healingDiameter == 0.0)
        m_healingDiameter = m_preference.getHealingDiameter() != 0.0 ? m_preference.getHealingDiameter()
                                                                     : m_interface.interfaceDia;

    updateFromParameters();

    std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
    if (!preferences)
    {
        m_logger->error(noDatabase);
        return;
    }
    // Read for regular and healing abutments alike; the earlier read served only the healing
    // heights. The design note is applied after it and before the check, and a preference without
    // a key ends the load as failed.
    m_preference = preferences->read(caseItem, tooth);
    applyDesignNote(nullptr, tooth);
    if (m_preference.getPrefKey().empty())
        throw std::runtime_error("--AbutmentComp::dbselect() no values found for co preference.");

    m_tissueConeLength = Config::getDouble("Constants", "TissueConeLg");
    m_interfaceCapped = listsInterface(Config::getString("Export", "InterfaceCap"), m_params.getImplantId());

    // Supplies four equal heights when the record has none, so a saved profile is not overwritten.
    // 1.8 applies if the setting is missing.
    if (!m_params.hasEmergenceHeights() && material.isForceVurn())
    {
        double h = 1.8;
        try
        {
            h = Config::getDouble("Model", "VurnEmergenceHeight");
        }
        catch (const ConfigItemNotFound&)
        {
        }
        m_params.setEmergHeightFace(h);
        m_params.setEmergHeightLeft(h);
        m_params.setEmergHeightLing(h);
        m_params.setEmergHeightRight(h);
    }

    // The record is complete at this point, so storing is allowed again. Each earlier way out of
    // this method leaves m_loadFailed set, and storeParameters then refuses.
    m_parametersLoaded = true;
    m_loadFailed = false;
    setAbutmentModels();

    // Comes after the models are set up, since the root surface takes a copy of the finished
    // record and is configured from the same interface.
    if (unit && material.isDovrenCrown())
        setUpDovrenRoot(*unit);
    updateTransform();
}

void AbutmentComp::loadAutomationItems(int caseItem, int tooth)
{
    std::unique_ptr<AutomationCPPDAO> automation(AutomationCPPDAOFactory::getDAO(""));
    if (automation)
        m_automationItems = automation->read(caseItem, tooth);
    std::ostringstream dump;
    dump << m_automationItems;
    m_logger->debug("EZQR items loaded: " + dump.str());
    const AutomationCPP secondary =
        getAutomationValue("Secondary plane of occlusion, move FL angle facially (relative to crown)");
    const std::string value = secondary.getValue();
    // A negative identifier or an empty value means the item is not present, which switches the
    // secondary plane off. An unknown text is logged and leaves the flag as it was.
    if (secondary.getId() < 0 || value.empty())
    {
        m_secondaryOcclusalPlane = false;
        return;
    }
    if (value == "no")
        m_secondaryOcclusalPlane = false;
    else if (value == "yes")
    {
        m_secondaryOcclusalPlane = true;
        // The angle is taken only when its item exists; otherwise the previous angle stays
        // although the plane is switched on.
        const AutomationCPP angle = getAutomationValue("Secondary plane of occlusion");
        if (angle.getId() >= 0)
            m_secondaryOcclusalPlaneAngle = toDouble(angle.getValue());
    }
    else
        m_logger->error("EZQR: incorrect secondaryPlaneValue " + value);
}

void AbutmentComp::handOverLegacyRecords(ToothUnitComp* unit, const MarginParameters& margin,
                                         const TransformParameters& transform)
{
    if (!unit)
        return;
    // The margin component is optional, but the unit's transform record is part of the unit and
    // can be assigned directly.
    if (MarginComp* marginComp = unit->getMarginComp())
        marginComp->setMarginParameters(margin);
    unit->getAbutmentTransformParameters().assign(transform);
}

void AbutmentComp::resetCurvedEmergence()
{
    m_params.setEmergTransitHeight(0.0);
    m_params.setEmergTransitDiameter(m_interface.leadinDia2nd);
    m_params.setEmergAxialAngle(0.0);
    m_params.setEmergOrientAngle(0.0);
    m_params.setEmergTransCurveRadius(0.0);
    const double half = m_params.getEmergTransitDiameter() / 2.0;
    bool raised = false;
    using P = AbutmentParameters;
    for (auto [get, set] : {std::pair{&P::getEpsFacialWidth, &P::setEpsFacialWidth},
                            std::pair{&P::getEpsLingualWidth, &P::setEpsLingualWidth},
                            std::pair{&P::getEpsLeftWidth, &P::setEpsLeftWidth},
                            std::pair{&P::getEpsRightWidth, &P::setEpsRightWidth}})
        if ((m_params.*get)() < half)
        {
            (m_params.*set)(half);
            raised = true;
        }
    if (raised)
    {
        // The start diameter is twice the mean of four radii, hence the sum over 2: widths 2.0,
        // 2.0, 2.2 and 2.2 give 8.4 / 2 = 4.2. The start height is a plain mean, hence the sum
        // over 4. Both are touched only if a width was raised.
        m_params.setEmergStartDiameter((m_params.getEpsFacialWidth() + m_params.getEpsLingualWidth() +
                                        m_params.getEpsLeftWidth() + m_params.getEpsRightWidth()) /
                                       2.0);
        m_params.setEmergStartHeight((m_params.getEpsFacialHeight() + m_params.getEpsLingualHeight() +
                                      m_params.getEpsLeftHeight() + m_params.getEpsRightHeight()) /
                                     4.0);
    }
    // Keeps the start of the emergence at least as wide as the transition below it, also when no
    // width had to be raised.
    if (m_params.getEmergStartDiameter() < m_params.getEmergTransitDiameter())
        m_params.setEmergStartDiameter(m_params.getEmergTransitDiameter());
    adjustEmergenceWidths();
}

void AbutmentComp::setUpDovrenRoot(ToothUnitComp& unit)
{
    if (MarginComp* marginComp = unit.getMarginComp())
    {
        // Works on a copy of the margin record, so values other than the four heights are
        // preserved when it is set back.
        MarginParameters margin = marginComp->getParams();
        margin.setHeightFacial(m_params.getHeightFacial());
        margin.setHeightLingual(m_params.getHeightLingual());
        margin.setHeightLeft(m_params.getHeightLeft());
        margin.setHeightRight(m_params.getHeightRight());
        marginComp->setMarginParameters(margin);
    }
    ToothRootSurfaceComp* root = unit.getToothRootSurface();
    if (!root)
        return;
    // The root surface gets the same interface-based set-up as the abutment's own base surface,
    // together with a copy of the record. Both must be in place before recomputeModels builds the
    // geometry below.
    setupBaseSurface(&root->getBaseSurfaceModel());
    root->getRootAbutmentParameters() = m_params;
    if (m_asaEnabled)
    {
        try
        {
            m_asaScrewDriverSinkage = Config::getDouble("Abutment", "ASAScrewDriverSinkage");
            m_asaScrewDriverDiameter = Config::getDouble("Abutment", "ASAScrewDriverDiameter");
        }
        catch (const ConfigItemNotFound&)
        {
        }
    }
    root->recomputeModels();
}

bool AbutmentComp::parametersModifiedSinceLoading()
{
    // Compares with the snapshot taken by rememberLoadedParameters, so that method has to run
    // after a load for the answer to mean anything. Without a parent unit there is no transform to
    // compare, and the record alone decides.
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

// Registers the rules the solver applies to this abutment, in the order listed. The message and
// flag clean-up goes in first and the closing checks go in last, so a new rule belongs between
// them. Without a global solver nothing is registered. Some rules depend on settings or on the
// healing type.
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
    // A dimension that is zero or nearly so counts as not configured, and the validator keeps its
    // own default. Both values are filled in by setAbutmentModels, which must therefore have run
    // before.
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
        // weights ends with this block, so the pointer is valid just while the constraint is being
        // built and added.
        const OptWeightConfig weights;
        add(std::make_unique<CuspAngle>(1, &weights));
    }
    add(std::make_unique<InspectionValidator>());
    addUnchecked(std::make_unique<SolvedCompletely>());
    addUnchecked(std::make_unique<KeepValidity>());
    addUnchecked(std::make_unique<DetermineNotify>());
}

// A frozen abutment gets two rules only, the cusp rule and the inspection check, in place of the
// full list.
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
    computeExportFrame();
}

// Configures and connects the models from the record, the resolved interface, the case component
// and the settings. It runs once the parameters have been loaded, and it can run again: core
// values are written through store, so unchanged values alone do not mark the core dirty. The
// geometry is not recomputed here; that is left to updateModels.
void AbutmentComp::setAbutmentModels()
{
    const InterfaceParameters interface = m_interface;
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    DetermineMaterial material(getCaseIdNumber(), getNumber());
    // Chooses the material's variant of a setting, for example "Zirconia.ToolRadius" or
    // "Titanium.ToolRadius".
    const std::string prefix = material.isZirconia() ? "Zirconia." : "Titanium.";

    const bool copingMinimum = Config::getBool("Export", "EnableCfoMinRad");
    double copingRadius = 0.5;
    if (copingMinimum)
    {
        // If the minimum is enabled but its value is missing, the error is logged and 0.5 is used.
        // The radii of the case component and of this record are raised to the minimum but not
        // reduced, so a cusp radius of 0.3 becomes 0.5 and one of 0.7 stays.
        try
        {
            copingRadius = Config::getDouble("Export", "CopingMinRadius");
        }
        catch (const ConfigItemNotFound&)
        {
            m_logger->error(kCopingRadiusMissing);
        }
        if (root)
        {
            root->setFossaRadius(std::max(root->getFossaRadius(), copingRadius));
            root->setCuspRadius(std::max(root->getCuspRadius(), copingRadius));
        }
        if (m_params.getCuspRadius() < copingRadius)
            m_params.setCuspRadius(copingRadius);
    }

    // Must follow the change of the cusp radius above, since the models work on copies of the
    // record.
    updateFromParameters();
    setModelTransformParameters();

    // Core from the interface and the case constants.
    bool coreChanged = false;
    m_core->abutmentParameters = m_params;
    // The interface gives diameters and the core wants radii. Three radii are separated by two
    // heights: interface, first and second keep-out, so a diameter of 4.1 goes in as 2.05.
    store(m_core->interfaceRadii[0], interface.interfaceDia / 2.0, coreChanged);
    store(m_core->interfaceHeights[0], interface.koHeight, coreChanged);
    store(m_core->interfaceRadii[1], interface.koDia / 2.0, coreChanged);
    store(m_core->interfaceHeights[1], interface.koHeight2nd, coreChanged);
    store(m_core->interfaceRadii[2], interface.koDia2nd / 2.0, coreChanged);
    if (root)
    {
        store(m_core->auxSampleCount, root->getNumCoreProfiles(), coreChanged);
        store(m_core->profileSampleCount, root->getNumCoreProfilePoints(), coreChanged);
        store(m_core->gingivalBevelWidth, root->getGingivalBevelHeight(), coreChanged);
        store(m_core->gingivalBevelAngle, root->getGingivalBevelAngle() * kDegreesToRadians, coreChanged);
    }

    // Margin rounding; the first missing setting leaves the core's values.
    try
    {
        // The settings are read before the first store, so a missing one leaves the three margin
        // values unchanged as a group and not half updated. Without a chamfer the radius depends
        // on the material and the bevel is on.
        const bool chamfer = m_preference.getChamfer();
        double radius = chamfer ? Config::getDouble("Core", "ChamferRadius")
                                : Config::getDouble("Core", prefix + "Radius");
        const bool bevel = chamfer ? Config::getBool("Core", "MarginChamferBevel") : true;
        if (copingMinimum)
            radius = std::max(radius, copingRadius);
        store(m_core->chamferMargin, chamfer, coreChanged);
        store(m_core->blendRadius, radius, coreChanged);
        store(m_core->chamferBevel, bevel, coreChanged);
    }
    catch (const ConfigItemNotFound&)
    {
    }
    store(m_core->minShoulderInclineAngle,
          settingOr("Core", prefix + "MinShoulderInclineAngle", m_core->minShoulderInclineAngle),
          coreChanged);
    try
    {
        // Cemented crowns have their own chamfer height, while the angle and rounding come from
        // the common core section. As above, reading first and storing afterwards keeps the four
        // values consistent.
        const double height = material.isCementedCrown()
                                  ? Config::getDouble("CementedCrown", prefix + "MarginChamferHeight")
                                  : Config::getDouble("Core", prefix + "MarginChamferHeight");
        const double angle = Config::getDouble("Core", prefix + "MarginChamferAngle") * kDegreesToRadians;
        const double percent = Config::getDouble("Core", prefix + "MarginChamferRoundHeightPercent");
        const int segments = Config::getInt("Core", prefix + "MarginChamferRoundNumSegments");
        store(m_core->chamferHeight, height, coreChanged);
        store(m_core->chamferAngle, angle, coreChanged);
        store(m_core->chamferRoundHeightPercent, percent, coreChanged);
        store(m_core->chamferRoundSegments, segments, coreChanged);
    }
    catch (const ConfigItemNotFound&)
    {
    }
    // Marks the core for a rebuild only if one of the stored values really differs.
    if (coreChanged)
        m_core->dirty = true;

    // Occlusal profile.
    m_occlusalProfile->abutmentParameters = m_params;
    if (root)
    {
        m_occlusalProfile->setFossaRadius(root->getFossaRadius());
        m_occlusalProfile->setSampleCount(root->getNumOcclusalPoints());
    }

    setupBaseSurface(m_baseSurface);

    const double wall = Config::getDouble("Constants", prefix + "MinimumWallThickness");
    const double tool = Config::getDouble("Constants", prefix + "ToolRadius");
    // These three are kept as members for addDesignConstraints, which passes them to the shank
    // interference check.
    m_shankDiameter = Config::getDouble("Constants", prefix + "ShankDiameter");
    m_shankHeight = Config::getDouble("Constants", prefix + "ShankHeight");
    m_maxHeightFromSeating = Config::getDouble("Constants", prefix + "MaxHeightFromSeating");

    m_counterBore->radius = interface.cboreDia / 2.0;
    m_counterBore->height = interface.cboreHeight;
    m_counterBore->minimumWallThickness = wall;

    if (m_healing && m_healingModel)
    {
        m_healingModel->dimpleSize = Config::getDouble("HealingAbutment", "DimpleSize");
        m_healingModel->dimpleRadius = Config::getDouble("HealingAbutment", "DimpleRadius");
    }

    // Angulated screw access channel.
    m_asaEnabled = material.isAngulatedScrewAccess();
    // On a change of the channel switch, the attached channel is marked modified before the solid
    // takes the new value. When the solid already agrees nothing happens.
    const auto takeAsaFlag = [this]
    {
        if (m_asaEnabled != m_solid->channelEnabled)
        {
            if (m_solid->channel)
                m_solid->channel->setModified(true);
            m_solid->channelEnabled = m_asaEnabled;
        }
    };
    takeAsaFlag();
    m_asa->counterBore = m_counterBore;
    m_asa->setActive(true);
    m_asa->setModified(true);
    const double channelRadius = m_asaScrewDriverDiameter / 2.0;
    // The channel is measured from screw head plus counterbore. With head 2.0, counterbore 1.5,
    // offset 0.5, driver diameter 2.4 and sinkage 0.3, h is 3.5 and the radius 1.2, so the first
    // two arguments are 3.5 + 0.5 + 1.2 = 5.2 and 3.5 - 0.3 = 3.2.
    const double h = m_screw.headHeight + interface.cboreHeight;
    m_asa->setChannelParameters(h + m_asaUpperOffset + channelRadius, h - m_asaScrewDriverSinkage,
                                channelRadius, 0.2, m_asa->flatStartPlane);
    takeAsaFlag();
    m_solid->channel = m_asa;

    // Half the minimum wall plus the tool radius: a wall of 0.4 and a tool of 0.5 give 0.7.
    const double cutRadius = wall / 2.0 + tool;
    // The three sets are completed in locals first, so an exception while reading one of them
    // leaves the member sets as they were.
    const AbutmentSolidResolutionParameters mesh = makeResolutionSet(kMeshSet, cutRadius);
    const AbutmentSolidResolutionParameters exported = makeResolutionSet(kExportSet, cutRadius);
    const AbutmentSolidResolutionParameters view = makeResolutionSet(kViewSet, cutRadius);

    m_solid->core = m_core;
    m_solid->occlusion = m_occlusion;
    m_solid->baseSurface = m_baseSurface;
    m_solid->counterBore = m_counterBore;
    m_solid->setMargin(getMarginModel());
    m_solid->occlusalProfile = m_occlusalProfile;

    m_meshResolution = mesh;
    m_exportResolution = exported;
    m_viewResolution = view;
    // Goes straight to the base and applyResolution. setResolutionMode(0) would return early when
    // the mode is already 0, and the new mesh set would not reach the models.
    ToothPartComp::setMode(0);
    applyResolution(m_meshResolution);
    m_core->setResolution(m_meshResolution.NumMarginPoints);

    m_checkSolidModel = Config::getBool("AbutmentViewSTL", "CheckSolidModel");

    if (m_healing && m_healingModel)
    {
        // The healing model shares the base surface and counterbore with the regular solid; this
        // component remains their owner.
        m_healingModel->baseSurface = m_baseSurface;
        m_healingModel->counterBore = m_counterBore;
        m_healingModel->setMargin(getMarginModel());
        m_healingModel->setToolCut(true, cutRadius);
    }
}

void AbutmentComp::updateModels(bool withSolid)
{
    // The order follows the dependencies: the occlusion lies on the core, the occlusal profile on
    // the occlusion, and the solids are built from these and the base surface. Updating a solid
    // earlier would combine it with old parts. Passing false stops before the solids, for callers
    // that need just the surfaces.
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
    return detail::firstChildAnswering<EpsUiComp>(*this, TypeIds::EpsUiComp);
}

void AbutmentComp::appendMeasures(const std::vector<double>& values, const std::vector<std::string>& names)
{
    // Surplus entries in the longer list are dropped, so values and names stay paired by index:
    // three values with two names add two measures.
    const std::size_t count = std::min(values.size(), names.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        m_measureValues.push_back(values[i]);
        m_measureNames.push_back(names[i]);
    }
}

// Raises a record to what the interface's lead-in allows and tells whether anything changed. It
// edits the record passed in and does not inform the models, so a caller working on m_params has
// to run updateFromParameters afterwards. Nothing is done before an interface is resolved, or for
// conus overdentures and curved interfaces.
bool AbutmentComp::applyLeadInMinimums(AbutmentParameters& parameters)
{
    if (m_interface.interfaceId <= 0)
        return false;
    DetermineMaterial material(getCaseIdNumber(), getNumber());
    if (material.isConusOverdenture() || material.isCurvedInterface())
        return false;
    const LeadIn leadIn(m_interface.interfaceDia / 2.0, m_interface.leadinDia / 2.0, m_interface.leadinHeight,
                        m_interface.leadinDia2nd / 2.0, m_interface.leadinHeight2nd);
    // Widths are compared with this radius and diameters with twice its value: with r = 1.9, a
    // width of 1.7 becomes 1.9 and a start diameter of 3.5 becomes 3.8. Heights and radii have a
    // minimum of 0, so negative ones become 0.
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
    // After a correction the start height is set to the mean of the four side heights, so it
    // agrees with them again; an untouched record keeps its own start height.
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
    // Mode 1 is final for this method: it answers false without looking at the angles until
    // setPoiFollowsCoreAxis, for instance, sets the mode to 2. In other modes the angles are
    // tested on each call and the result is stored, so once the path is found not vertical the
    // mode stays at 1.
    if (m_poiMode == 1)
        return false;
    m_poiMode = isPoiVertical() ? 2 : 1;
    return m_poiMode == 2;
}

void AbutmentComp::setAbutmentParameters(const AbutmentParameters& parameters)
{
    m_params.assign(parameters);
    updateFromParameters();
}

// Copies the record to the models, which keep their own copies. Code that writes m_params must
// call this before the models are updated, or they would go on working with the old values. The
// healing model's base surface is tested because it is attached only in setAbutmentModels.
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

// One routine for four sides through a table of member functions; side must be 0 facial, 1
// lingual, 2 left or 3 right, and is not checked. The parameter record and the cemented crown's
// offsets are changed together so that crown and abutment agree at the margin.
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
    // An unchanged width stops here, so the crown's offset is not touched either.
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
    // The direction arrives in world coordinates, and the models work in their own frame. The
    // inverse of the model frame is therefore applied, as a rotation alone, because a direction
    // has no position and must not be shifted.
    Transformer frame;
    getModelFrame().toTransformer(frame);
    frame.invert();
    const Vector3 local = XForm(frame).rotate(Vector3(direction.x, direction.y, direction.z));
    // The models receive the same local direction in one go; a model left out would be shaped for
    // a different path of insertion than its neighbours.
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
    // The restoration sends out its present direction again. The direction itself is unchanged,
    // but its local form has to be worked out anew after the abutment was tilted.
    if (restoration)
        restoration->setPoi(restoration->getPoi(), true);
}

void AbutmentComp::applyResolution(const AbutmentSolidResolutionParameters& resolution)
{
    m_core->setResolution(resolution.NumMarginPoints);
    m_solid->setResolution(resolution);
    // A new sample count changes the layout of the base surface, so a rebuild is forced, but only
    // on a real difference. NumMarginPoints also sets the core's resolution, which keeps the
    // points of base and core matched around the margin.
    if (m_baseSurface->profileSampleCount != resolution.NumBaseProfilePoints ||
        m_baseSurface->profileCount != resolution.NumMarginPoints)
    {
        m_baseSurface->profileSampleCount = resolution.NumBaseProfilePoints;
        m_baseSurface->profileCount = resolution.NumMarginPoints;
        m_baseSurface->forceUpdate = true;
    }
    m_baseSurface->angleTolerance = resolution.AngleViolationBuffer;
}

void AbutmentComp::setModelTransformParameters()
{
    // The models are given the unit's transform record by pointer, and that pointer is null when
    // there is no parent unit.
    TransformParameters* transform = getTransformParameters();
    m_core->setTransformParameters(transform);
    m_occlusion->setTransformParameters(transform);
    m_occlusalProfile->setTransformParameters(transform);
    m_baseSurface->setTransformParameters(transform);
    m_solid->setTransformParameters(transform);
    if (m_healing && m_healingModel)
        m_healingModel->setTransformParameters(transform);
}

// Fills a base surface from the interface, material and settings. It takes the model as an
// argument because it serves both the abutment's own surface and the tooth-root surface of a
// Dovren crown. Null is accepted and ignored.
void AbutmentComp::setupBaseSurface(BaseSurface* model)
{
    if (!model)
        return;
    model->setAbutmentParameters(m_params);
    const QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // Without a case component the model's own minimum height is used as tolerance and so remains
    // unchanged.
    const double tolerance = root ? root->getBaseSurfaceTolerance() : model->minEmergenceHeight;
    // The cone, shoulder and tissue-cone constants have no member on the model.
    model->minEmergenceHeight = tolerance;

    const InterfaceParameters& f = m_interface;
    model->keepOutRadius = f.koDia / 2.0;
    model->keepOutHeight = f.koHeight;
    // A height of zero or less means the interface has no keep-out zone, whatever its diameter
    // says.
    model->keepOutEnabled = f.koHeight > 0.0;
    model->keepOutHeight2 = f.koHeight2nd;
    model->keepOutRadius2 = f.koDia2nd / 2.0;
    model->interfaceRadius = f.interfaceDia / 2.0;
    model->leadIn = LeadIn(f.interfaceDia / 2.0, f.leadinDia / 2.0, f.leadinHeight, f.leadinDia2nd / 2.0,
                           f.leadinHeight2nd);
    // The lead-in must be built from the interface before this call, which works on that object
    // with the tolerance.
    model->leadIn.setMissingLeadIn(tolerance);
    model->leadInHeight2 = f.leadinHeight2nd;
    model->firstTransitionRadius = f.transDia1st / 2.0;

    DetermineMaterial material(getCaseIdNumber(), getNumber());
    model->minFilletRadius = material.isZirconia() ? Config::getDouble("Model", "EpsMinFilletZirconiaRad")
                                                   : Config::getDouble("Model", "EpsMinFilletTitaniumRad");
    model->startHeightRatio = material.isConusOverdenture() ? Config::getDouble("Constants", "ConusEpsLambda")
                                                            : Config::getDouble("Constants", "EpsLambda");
    int meshProfiles = 20;
    int profileStep = 1;
    try
    {
        // At least three mesh profiles are used, so a setting of 2 becomes 3. If either setting is
        // missing, both go back to 20 and 1, even when the first was read successfully.
        meshProfiles = std::max(3, Config::getInt("Constants", "BaseSurface.NumMeshProfiles"));
        profileStep = Config::getInt("Constants", "BaseSurface.ConstraintProfileStep");
    }
    catch (const ConfigItemNotFound&)
    {
        meshProfiles = 20;
        profileStep = 1;
    }
    model->meshProfileCount = meshProfiles;
    // Only a changed step forces a rebuild, so repeated set-up with the same settings stays cheap.
    if (model->constraintProfileStep != profileStep)
    {
        model->constraintProfileStep = profileStep;
        model->forceUpdate = true;
    }
}

bool AbutmentComp::isPoiVerticalCached()
{
    // The vertical-path state is the path-of-insertion mode.
    return isPoiFollowingCoreAxis();
}
} // namespace KTV
