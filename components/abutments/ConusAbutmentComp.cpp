/*
 * Builds and stores an abutment whose core is a cone around a tilted axis. A small record of top
 * diameter, core height and taper goes with the axis direction into conusCone, which works out the
 * margin's widths, heights and centre; computeConusGeometry turns these into margin, abutment and
 * transform parameters. Loading runs in a fixed order: conus record, inherited records,
 * preferences, settings, models, geometry. The dimple methods measure against a cone rebuilt from
 * the same parameters, so they rely on that geometry having been computed. The conus record is
 * saved and compared beside the records inherited from AbutmentComp.
 */
#include "components/abutments/ConusAbutmentComp.h"

#include "components/ProductExportRun.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/AbutmentModelValidator.h"
#include "design/constraints/abutment/BlankValidator.h"
#include "design/constraints/abutment/ConusAbutmentCompute.h"
#include "design/constraints/abutment/ConusPOIValidator.h"
#include "design/constraints/abutment/InspectionValidator.h"
#include "design/constraints/abutment/base/EmergenceAngle.h"
#include "design/constraints/abutment/core/CoreAngle.h"
#include "design/constraints/abutment/core/CoreCompletion.h"
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"
#include "design/constraints/abutment/core/HardMaximum.h"
#include "design/constraints/abutment/core/KeepOutCoreValidator.h"
#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"
#include "design/constraints/abutment/margin/ConusMinMarginHeightValidator.h"
#include "design/constraints/abutment/margin/FlatMargin.h"
#include "design/constraints/abutment/margin/MarginHeightValidator.h"
#include "design/constraints/crown/BlankWidth.h"
#include "design/constraints/crown/BlankWidthValidator.h"
#include "design/constraints/crown/CounterboreValidator.h"
#include "design/constraints/crown/margin/EmergenceProfileShape.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "export/abutment/conus/ConusExport.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/names/PropertyNames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = kPi / 180.0;
const char* const kTiltError =
    "POI angle is greater than 90 degrees or less than -90 degrees. This is incorrect "
    "and would cause crash.";

// Marks the record with version, operation and computer name. It runs before each insert or
// update, so a stored row carries the stamp of the machine that wrote it, and once more after
// loading.
void stampConus(ConusAbutmentParameters& record)
{
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

// The distance of q from the vertical line through (cx, *, cz).
double distanceFromVertical(const Point3& q, double cx, double cz)
{
    return std::hypot(q.x - cx, q.z - cz);
}

} // namespace

namespace detail
{

// Derives the margin from the cone. With R the cone's radius at depth H below the top, the widths
// reduce to 2R when the axis is upright. Example: top diameter 4, core height 5, buffer 0, taper
// 12 give L = tan 6° = 0.105 and R = 2 + 0.526, so both widths are about 5.05, the heights equal
// marginHeight and the top lies 5 above it.
ConusCone conusCone(double topDiameter, double coreHeight, double taperDegrees, double buffer,
                    double marginHeight, double px, double py, double pz)
{
    // The taper's tangent is a divisor below, so a zero taper cannot be computed. The negated
    // comparison refuses NaN as well.
    if (!(taperDegrees > 1e-6))
        throw std::runtime_error("ConusAbutmentComp: the POI taper angle (" + std::to_string(taperDegrees) +
                                 " degrees) must be above 1e-6 degrees");
    ConusCone c;
    const double H = coreHeight + buffer;
    const double r = topDiameter / 2.0;
    const double alpha = taperDegrees / 2.0 * kDegrees;
    const Vector3 p = Vector3(px, py, pz).getNormalized();
    Vector3 horizontal(0.0, 0.0, 0.0);
    // An axis that is upright within 1e-12 has no azimuth. horizontal then stays zero, which makes
    // both centre offsets 0.
    if (std::fabs(p.x) > 1e-12 || std::fabs(p.z) > 1e-12)
    {
        c.tilted = true;
        // The angle is unsigned and in degrees, so the sign is taken from p.x: an axis leaning
        // toward +x gives 90, toward -x gives -90. Azimuth and tilt are stored in radians, angleFl
        // and angleMd in degrees.
        double azimuth = Vector3(0.0, 0.0, -1.0).angle(Vector3(p.x, 0.0, p.z));
        if (p.x < 0.0)
            azimuth = -azimuth;
        c.azimuth = azimuth * kDegrees;
        // Both angles are 90 for an upright axis. A lean of 20 degrees toward +z gives angleFl 70
        // and leaves angleMd at 90.
        c.angleFl = Vector3(0.0, p.y, p.z).angle(Vector3(0.0, 0.0, 1.0));
        c.angleMd = Vector3(p.x, p.y, 0.0).angle(Vector3(-1.0, 0.0, 0.0));
        c.tilt = p.angle(Vector3(0.0, 1.0, 0.0)) * kDegrees;
        horizontal = Vector3(p.x, 0.0, p.z).getNormalized();
    }
    const double t = std::tan(c.tilt / 2.0);
    const double L = std::tan(alpha);
    const double M = L * t;
    c.ratio = M;
    // At a ratio of 1 or more the divisors below reach zero or the root turns negative. The cone
    // is returned without its sizes, so a caller has to test ratio before using them, as
    // computeConusGeometry does.
    if (M * M >= 1.0)
        return c;
    // Same cone with a tilt of 20 degrees and marginHeight 1: t = 0.176, M = 0.0185, N = 24.47 and
    // e = 0.454. The facial height becomes 0.538, the lingual 1.445, and widthFl grows from 5.05
    // to 5.15.
    const double N = r / L + H + (L * H + r) * t;
    const double e = N * M;
    const double s = e * L / (1.0 - M * M);
    // The first term follows the tilted axis over the margin height, the second adds the offset of
    // the margin's centre. In the example above this is 0.364 + 0.048 = 0.412.
    const double shift = std::tan(c.tilt) * marginHeight + s;
    c.centerFl = shift * horizontal.z;
    c.centerMd = shift * horizontal.x;
    c.widthFl = 2.0 * N * L / (1.0 - M * M);
    c.widthMd = 2.0 * N * L / std::sqrt(1.0 - M * M);
    c.heightFacial = marginHeight - e / (1.0 - M);
    c.heightLingual = marginHeight + e / (1.0 + M);
    c.heightSide = (c.heightFacial + c.heightLingual) / 2.0;
    // The core height counts from the higher of the two margin sides, 1.445 + 5 = 6.445 in the
    // example.
    c.top = std::max(c.heightFacial, c.heightLingual) + H;
    return c;
}

} // namespace detail

ConusAbutmentComp::ConusAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : TitaniumAbutmentComp(name, caseId, tooth, false)
{
    // Created on first use and then shared by all conus abutments.
    static const LoggerPtr logger = std::make_shared<Logger>("morvane.zpr.components.conusabutmentcomp");
    m_logger = logger;
}

ConusAbutmentComp::~ConusAbutmentComp() = default;

// The unit's frame turned about its y axis by the hex rotation, which the record keeps in degrees.
// Without unit transform parameters there is no rotation to apply and the plain unit frame is
// returned.
XForm ConusAbutmentComp::getConusFrame()
{
    TransformParameters transform;
    if (!getUnitTransformParameters(transform))
        return getUnitFrame();
    const double angle = transform.getHexRotation() * 3.14159265358979323846 / 180.0;
    return getUnitFrame() * XForm(0.0, angle, 0.0, Triplet(0.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
}

// The direction is expressed in the hex-rotated frame, the one in which computeConusGeometry hands
// it to conusCone.
Vector3 ConusAbutmentComp::getLocalPoi()
{
    return restorationPoiIn(getConusFrame());
}

// An event the export does not take goes directly to ToothPartComp, past any handling in the
// abutment classes between.
void ConusAbutmentComp::handleEvent(Command& command)
{
    if (!detail::runProductExport<ConusExport>(this, command))
        ToothPartComp::handleEvent(command);
}

// A change to height, width or taper is tried out on the geometry at once and undone if the cone
// is refused. Only then does the key go on to AbutmentComp, which also receives the conus keys.
void ConusAbutmentComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    const bool conusKey =
        key == "Conus.Core.Height" || key == "Conus.Core.Width" || key == "Conus.Core.Taper";
    if (conusKey)
    {
        // The flag is read before a setter can change it, and is put back by hand after the record
        // is restored.
        const bool wasModified = m_conusAbutmentParameters.isModified();
        const ConusAbutmentParameters before = m_conusAbutmentParameters;
        if (key == "Conus.Core.Height")
            m_conusAbutmentParameters.setCoreHeight(value);
        else if (key == "Conus.Core.Width")
            m_conusAbutmentParameters.setTopDiameter(value);
        else
            m_conusAbutmentParameters.setPoiTaperAngle(value);
        // A taper of 0, for instance, makes conusCone throw: the old taper returns and the
        // exception goes on to the caller, so AbutmentComp never sees the command.
        try
        {
            computeConusGeometry();
        }
        catch (...)
        {
            // A refused cone leaves the conus record as it was.
            m_conusAbutmentParameters = before;
            m_conusAbutmentParameters.setModified(wasModified);
            throw;
        }
    }
    AbutmentComp::setParameter(command);
    // The dimples are aligned across the whole restoration, so a changed axis direction on one
    // abutment concerns the others too. This has to follow the base call, which handles the new
    // angle.
    if (key == "poi_fl" || key == "poi_md")
    {
        auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
        if (auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr)
            restoration->alignConusDimples();
    }
}

// Only mode 9 adds anything. The geometry computation is added ahead of the direction rule, as in
// addDesignConstraints.
void ConusAbutmentComp::configureOptimization(CSolver* solver, int mode, const SetupOptions&)
{
    if (!solver || mode != 9)
        return;
    solver->add(this, nullptr, std::make_unique<ConusAbutmentCompute>(1), true);
    const OptWeightConfig weights("Abutment.ConusPOIValidator", 10.0);
    solver->add(this, nullptr, std::make_unique<ConusPOIValidator>(1, &weights), true);
}

// The conus row is written before the inherited records. If it fails, the exception is logged and
// passed on, and the inherited records are not inserted.
void ConusAbutmentComp::dbinsertParameters()
{
    const int caseItem = getCaseItemId();
    const int tooth = getNumber();
    try
    {
        std::unique_ptr<ConusAbutmentParametersDAO> dao(ConusAbutmentParametersDAOFactory::getDAO(""));
        stampConus(m_conusAbutmentParameters);
        if (dao)
        {
            const ConusAbutmentParameters stored = dao->create(caseItem, tooth, m_conusAbutmentParameters);
            // The back ends answer the default record when nothing was written: keep the values.
            if (stored.getCaseToothId() == -1)
                throw ConusAbutmentParametersDAOSysException("conus abutment parameters of " +
                                                             std::to_string(caseItem) + "-" +
                                                             std::to_string(tooth) + " were not stored");
            // The stored copy replaces the record, so the identifiers logged below are those of
            // the new row.
            m_conusAbutmentParameters = stored;
        }
    }
    catch (const ConusAbutmentParametersDAOSysException& e)
    {
        m_logger->error(" (ConusAbutmentComp::dbinsert) ConusAbutmentParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    m_logger->info(std::to_string(caseItem) + "-" + std::to_string(tooth) +
                   ": saved ConusAbutment parameters, id is " +
                   std::to_string(m_conusAbutmentParameters.getCaseToothId()) + " " +
                   std::to_string(m_conusAbutmentParameters.getSeq()));
    AbutmentComp::dbinsertParameters();
}

// Loads the conus record and the inherited records, then rebuilds everything derived from them. A
// command that selects no conus row for this tooth returns early and leaves the inherited records
// unread as well.
void ConusAbutmentComp::dbselectParameters(Command& command)
{
    const int caseItem = getCaseItemId();
    const int tooth = getNumber();
    try
    {
        std::unique_ptr<ConusAbutmentParametersDAO> dao(ConusAbutmentParametersDAOFactory::getDAO(""));
        if (!dao)
        {
            m_logger->error("Can't access database");
            return;
        }
        if (SelectRecCmd::matches(command))
            m_conusAbutmentParameters = dao->read(caseItem, tooth, nullptr);
        else if (const std::optional<int> seq = SelectRecCmd::selectedConusAbutmentRow(command, tooth))
            m_conusAbutmentParameters = dao->read(caseItem, tooth, *seq);
        else
            return;
    }
    catch (const ConusAbutmentParametersDAOSysException& e)
    {
        m_logger->error(" (ConusAbutmentComp::dbselect) ConusAbutmentParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    // An id of -1 is the mark of a tooth without a stored row.
    if (m_conusAbutmentParameters.getCaseToothId() == -1)
    {
        m_logger->info("No model info: " + std::to_string(caseItem) + " " + std::to_string(tooth));
        m_logger->info("Using default ConusAbutment parameters.");
        m_conusAbutmentParameters.reset();
    }
    stampConus(m_conusAbutmentParameters);

    AbutmentComp::dbselectParameters(command);

    // A conus abutment is not kept smooth. The two changed flags are raised only when the setting
    // really was on, so other records are not flagged here.
    if (m_params.getSmoothAbutment())
    {
        m_params.setSmoothAbutment(false);
        m_params.setCoreChanged(true);
        m_params.setOcclusalChanged(true);
    }
    // Preferences fill in only a record without a stored row; stored values are not overridden.
    if (m_conusAbutmentParameters.getCaseToothId() == -1)
    {
        m_logger->info("Setting conus parameters from preference...");
        Preference preference;
        getPreference(preference);
        // A preference without conus values (0) keeps the record's: a cone of zero taper, diameter
        // or height cannot be built.
        if (preference.getConusTopDiameter() > 0.0)
            m_conusAbutmentParameters.setTopDiameter(preference.getConusTopDiameter());
        if (preference.getConusCoreHeight() > 0.0)
            m_conusAbutmentParameters.setCoreHeight(preference.getConusCoreHeight());
        if (preference.getConusTaperAngle() > 0.0)
            m_conusAbutmentParameters.setPoiTaperAngle(preference.getConusTaperAngle());
    }

    // Has to precede computeConusGeometry, which adds the height buffer read here to the core
    // height.
    readConusSettings();
    switchModelsToConus();
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    if (MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr)
        marginComp->getParams().setFlatMargin(1);
    m_baseSurface->profileFlag = false;

    // Optional setting: if the lookup throws, 0.3 applies and loading goes on.
    double emergence = 0.3;
    try
    {
        emergence = Config::getDouble("Model", "ConusEmergenceHeight");
    }
    catch (const std::exception&)
    {
        emergence = 0.3;
    }
    m_params.setEmergHeightFace(emergence);
    m_params.setEmergHeightLeft(emergence);
    m_params.setEmergHeightLing(emergence);
    m_params.setEmergHeightRight(emergence);
    // computeConusGeometry below writes 0.001 over these four once it reaches the shoulders. It
    // does not get there without a margin component or transform record.
    m_params.setShoulderFacial(0.002);
    m_params.setShoulderLingual(0.002);
    m_params.setShoulderLeft(0.002);
    m_params.setShoulderRight(0.002);

    computeConusGeometry();
    // Runs last, so that the models are updated from the parameters the geometry has just set.
    updateFromParameters();
}

// Nothing is caught here, so a lookup that throws ends the loading, unlike the emergence height.
// Indexing sizes and the dimple radius are copied into the solid as well and must stay equal to
// the members; the remaining dimple values serve the candidate search.
void ConusAbutmentComp::readConusSettings()
{
    m_conusCoreHeightBuffer = Config::getDouble("Model", "ConusCoreHeightBuffer");
    m_indexingDistance = Config::getDouble("ConusAbutment", "IndexingDistance");
    m_indexingRadius = Config::getDouble("ConusAbutment", "IndexingRadius");
    m_indexingCylinderHeight = Config::getDouble("ConusAbutment", "IndexingCylinderHeight");
    m_solid->indexingDistance = m_indexingDistance;
    m_solid->indexingRadius = m_indexingRadius;
    m_solid->indexingCylinderHeight = m_indexingCylinderHeight;
    m_dimpleDistance1 = Config::getDouble("ConusAbutment", "DimpleDistance1");
    m_dimpleDistance2 = Config::getDouble("ConusAbutment", "DimpleDistance2");
    m_dimpleRadius = Config::getDouble("ConusAbutment", "DimpleRadius");
    m_dimpleHeight1 = Config::getDouble("ConusAbutment", "DimpleHeight1");
    m_dimpleHeight2 = Config::getDouble("ConusAbutment", "DimpleHeight2");
    m_solid->dimpleRadius = m_dimpleRadius;
    m_dimpleAngleFacial = Config::getDouble("ConusAbutment", "DimpleAngleFacial");
    m_dimpleMaxSize = Config::getDouble("ConusAbutment", "DimpleMaxSize");
}

// Puts margin, core and occlusal profile into their conus form. It runs on every geometry
// computation, so margin and core are marked as changed only where a value really differs;
// otherwise each pass would make them look edited.
void ConusAbutmentComp::switchModelsToConus()
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    if (Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr)
    {
        // The flag has to be tested before elliptic is set, or the first switch would go
        // unnoticed.
        if (!margin->elliptic)
            margin->parameters.setModified(true);
        margin->elliptic = true;
    }
    m_core->smoothTopDisabled = true;
    m_core->chamferMargin = false;
    m_core->chamferBevel = false;
    m_core->blendRadius = 0.0001;
    // Bevel and chamfer are removed, and the core is marked dirty only if one of them was there.
    for (double* height : {&m_core->gingivalBevelWidth, &m_core->chamferHeight})
        if (*height != 0.0)
        {
            *height = 0.0;
            m_core->dirty = true;
        }
    m_occlusalProfile->flat = true;
}

// Updates the row, or inserts one when there is nothing to update. Without database access it
// returns before the inherited records too, so neither part is written.
void ConusAbutmentComp::dbupdateParameters()
{
    const int caseItem = getCaseItemId();
    const int tooth = getNumber();
    try
    {
        std::unique_ptr<ConusAbutmentParametersDAO> dao(ConusAbutmentParametersDAOFactory::getDAO(""));
        if (!dao)
        {
            m_logger->error("(ConusAbutmentComp::dbupdate) Error: can't access database.");
            return;
        }
        stampConus(m_conusAbutmentParameters);
        std::string verb = ") : updated conus abutment parameters, id is ";
        // A false answer leads to an insert, with the same test on -1 as in dbinsertParameters.
        if (!dao->update(m_conusAbutmentParameters))
        {
            const ConusAbutmentParameters stored = dao->create(caseItem, tooth, m_conusAbutmentParameters);
            if (stored.getCaseToothId() == -1)
                throw ConusAbutmentParametersDAOSysException("conus abutment parameters of " +
                                                             std::to_string(caseItem) + "-" +
                                                             std::to_string(tooth) + " were not stored");
            m_conusAbutmentParameters = stored;
            verb = ") : inserted conus abutment parameters, id is ";
        }
        const std::string id = std::to_string(m_conusAbutmentParameters.getCaseToothId());
        m_logger->info(std::to_string(caseItem) + "-" + std::to_string(tooth) + " (" + id + verb + id + " " +
                       std::to_string(m_conusAbutmentParameters.getSeq()));
    }
    catch (const ConusAbutmentParametersDAOSysException& e)
    {
        m_logger->error(" (ConusAbutmentComp::dbupdate) ConusAbutmentParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    AbutmentComp::dbupdateParameters();
}

// Compares the abutment, conus and transform records with the copies taken by
// rememberLoadedParameters. Both methods must cover the same records: one that is compared but not
// remembered would look modified forever.
bool ConusAbutmentComp::parametersModifiedSinceLoading()
{
    if (m_params != m_paramsLoaded || m_conusAbutmentParametersLoaded != m_conusAbutmentParameters)
        return true;
    // Without a transform record, the first two comparisons decide alone.
    const TransformParameters* transform = getTransformParameters();
    return transform && m_tparamsLoaded != *transform;
}

void ConusAbutmentComp::rememberLoadedParameters()
{
    m_paramsLoaded = m_params;
    m_conusAbutmentParametersLoaded = m_conusAbutmentParameters;
    if (const TransformParameters* transform = getTransformParameters())
        m_tparamsLoaded.assign(*transform);
}

void ConusAbutmentComp::dumpModifiedParameters()
{
    std::ostringstream out;
    out << "=== ConusAbutmentComp: parameters modified since loading ===\n";
    // The records' text forms end with their own line break.
    out << "_paramsLoaded: " << m_paramsLoaded;
    out << "_params: " << m_params;
    out << std::string(20, '-') << "\n";
    out << "_conusAbutmentParametersLoaded: " << m_conusAbutmentParametersLoaded;
    out << "_conusAbutmentParameters: " << m_conusAbutmentParameters;
    out << std::string(20, '-') << "\n";
    out << "_tparamsLoaded: " << m_tparamsLoaded;
    out << "*getTransformParameters(): ";
    if (const TransformParameters* transform = getTransformParameters())
        out << *transform;
    else
        out << "\n";
    out << std::string(20, '=') << "\n";
    // The whole dump goes out as one warning, so its lines stay together in the log.
    m_logger->warn(out.str());
}

// Fills the global solver with the conus rules and does nothing when there is none. The clearing
// steps are added first, then the geometry computation, then the rules that judge its result, and
// the closing steps last, so a new rule belongs between the two unchecked groups.
void ConusAbutmentComp::addDesignConstraints()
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
    add(std::make_unique<ConusAbutmentCompute>(0));
    add(std::make_unique<CoreAngle>());
    add(std::make_unique<FlatMargin>());
    // The setting chooses between two forms of one rule, so it is present either way. The full
    // margin height and machining height rules further down are left out altogether when switched
    // off.
    if (Config::getBool("Model", "ConusMarginHeightAutoFix"))
        add(std::make_unique<ConusMinMarginHeightValidator>(true));
    else
        add(std::make_unique<ConusMinMarginHeightValidator>());
    add(std::make_unique<EmergenceAngle>());
    add(std::make_unique<EmergenceProfileShape>());
    add(std::make_unique<BlankWidth>());
    add(std::make_unique<HardMaximum>());
    add(std::make_unique<AbutmentModelValidator>());
    add(std::make_unique<KeepOutCoreValidator>());
    add(std::make_unique<CounterboreValidator>());
    add(std::make_unique<CounterboreCoreValidator>());
    add(std::make_unique<CoreCompletion>());
    if (Config::getBool("Model", "FullMarginHeightValidation"))
        add(std::make_unique<MarginHeightValidator>());
    add(std::make_unique<BlankWidthValidator>());
    add(std::make_unique<BlankValidator>());
    if (Config::getBool("Occlusal", "ApplyMachiningHeightLimit"))
        add(std::make_unique<MachiningHeightLimitValidator>());
    add(std::make_unique<ConusMarginHeightValidator>());
    add(std::make_unique<ConusPOIValidator>());
    add(std::make_unique<InspectionValidator>());
    addUnchecked(std::make_unique<SolvedCompletely>());
    addUnchecked(std::make_unique<KeepValidity>());
    addUnchecked(std::make_unique<DetermineNotify>());
}

void ConusAbutmentComp::computeConusGeometry()
{
    computeConusGeometry(m_conusCoreHeightBuffer, true);
}

// Turns the conus record and axis direction into parameters. It works on copies and writes them
// back only after the cone has been accepted, so a refused cone leaves the margin, abutment and
// transform records as they were. Without a margin component or a transform record it returns
// silently.
void ConusAbutmentComp::computeConusGeometry(double coreHeightBuffer, bool refreshPoi)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    TransformParameters* transformRecord = getTransformParameters();
    if (!marginComp || !transformRecord)
        return;
    Margin* marginModel = marginComp->getMarginModel();

    // The change flags are cleared on the copies, so that what is flagged at the end comes from
    // the setters called here and not from earlier edits.
    AbutmentParameters abutment = m_params;
    abutment.setOcclusalChanged(false);
    abutment.setCoreChanged(false);
    abutment.setBaseChanged(false);
    abutment.setModified(false);
    MarginParameters margin = marginComp->getParams();
    margin.setModified(false);
    margin.getLeftPapilla().setModified(false);
    margin.getRightPapilla().setModified(false);
    TransformParameters transform;
    transform.assign(*transformRecord);
    transform.setModified(false);

    const ConusAbutmentParameters& conus = m_conusAbutmentParameters;
    const Vector3 poi = getLocalPoi();
    const detail::ConusCone cone =
        detail::conusCone(conus.getTopDiameter(), conus.getCoreHeight(), conus.getPoiTaperAngle(),
                          coreHeightBuffer, margin.getMarginHeight(), poi.x, poi.y, poi.z);

    // The draft is per side and therefore half the taper: a taper of 12 gives 6.
    abutment.setPoiDraft(conus.getPoiTaperAngle() / 2.0);
    // An upright axis leaves the recorded angles as they are.
    if (cone.tilted)
    {
        transform.setAngleFl(cone.angleFl);
        transform.setAngleMd(cone.angleMd);
    }
    if (marginModel)
    {
        // Differences up to 1e-6 radians do not count as a change, so rounding alone does not mark
        // the margin as modified.
        if (std::fabs(marginModel->ellipseRotation - cone.azimuth) > 1e-6)
            marginModel->parameters.setModified(true);
        marginModel->ellipseRotation = cone.azimuth;
    }
    // The sizes in cone are not filled in for such a ratio, so the test must stand ahead of their
    // first use.
    if (cone.ratio * cone.ratio >= 1.0)
    {
        m_logger->error(std::string(kTiltError) + " Exiting.");
        throw std::runtime_error(kTiltError);
    }
    transform.setCenterFl(cone.centerFl);
    transform.setCenterMd(cone.centerMd);

    switchModelsToConus();
    margin.setFlatMargin(0);
    margin.setWidthFl(cone.widthFl);
    margin.setWidthMd(cone.widthMd);
    margin.setLocFacial(0.0);
    margin.setHeightFacial(cone.heightFacial);
    margin.setHeightLingual(cone.heightLingual);
    // Both sides take the mean of the facial and lingual heights, 0.992 for 0.538 and 1.445.
    margin.setHeightRight(cone.heightSide);
    margin.setHeightLeft(cone.heightSide);
    const double minimumWidth = margin.getMinMarginWidth();
    // A width of exactly 0.01 is left alone. Any other becomes the larger of 0.01 and the minimum
    // width: a minimum of 0.3 gives 0.3, a minimum of 0 gives 0.01. The lingual width follows the
    // same pattern with 0.
    if (margin.getWidthFacial() != 0.01)
        margin.setWidthFacial(std::max(minimumWidth, 0.01));
    if (margin.getWidthLingual() != 0.0)
        margin.setWidthLingual(std::max(minimumWidth, 0.0));
    // Left and right papilla get identical neutral values, a width of 0 and equal weights. Each
    // update call follows its own setters, so it works on the finished values.
    for (PapillaParameters* papilla : {&margin.getLeftPapilla(), &margin.getRightPapilla()})
    {
        papilla->setLoc(0.5);
        papilla->setWidth(0.0);
        papilla->setWeightFace(1.0);
        papilla->setWeightFacePap(1.0);
        papilla->setWeightLing(1.0);
        papilla->setWeightLingPap(1.0);
        if (papilla == &margin.getLeftPapilla())
            margin.updateLeftPapilla();
        else
            margin.updateRightPapilla();
    }

    abutment.setCuspAngle(0.0);
    abutment.setShoulderFacial(0.001);
    abutment.setShoulderLingual(0.001);
    abutment.setShoulderLeft(0.001);
    abutment.setShoulderRight(0.001);
    // Cusps, fossa and bevels share one height, which makes the top flat. conePoint later reads
    // this facial cusp height back as the top of the cone.
    abutment.setCuspHeightFacial(cone.top);
    abutment.setCuspHeightLingual(cone.top);
    abutment.setFossaHeight(cone.top);
    // The positions scale with the facial-lingual width: a width of 5 gives 1.5 and 3.
    abutment.setCuspLocFacial(0.3 * cone.widthFl);
    abutment.setCuspLocLingual(0.6 * cone.widthFl);
    abutment.setBevelFacial(cone.top);
    abutment.setBevelLingual(cone.top);
    abutment.setCuspRoundHeight(1.0);
    abutment.setCuspRoundWidth(1.0);

    setAbutmentParameters(abutment);
    marginComp->setMarginParameters(margin);
    transformRecord->assign(transform);
    // Follows the transform's write-back, because the two angles are meant to apply to the new
    // placement; 90 is the upright value.
    setPoiFlAngle(90.0, refreshPoi);
    setPoiMdAngle(90.0, refreshPoi);

    if (marginModel && marginModel->valid)
        m_baseSurface->forceUpdate = true;
}

// Appends every dimple position that keeps clear of counterbore and indexing to the four lists,
// which stay parallel: one index describes one candidate. Angles are in radians, and candidates
// keep the order of the rows. At least one entry is added on each call.
void ConusAbutmentComp::findDimpleCandidates(std::vector<double>& azimuths, std::vector<double>& distances,
                                             std::vector<double>& heights, std::vector<double>& deviations)
{
    TransformParameters transform;
    if (const TransformParameters* record = getTransformParameters())
        transform.assign(*record);
    Transformer poi;
    makePoiTransform(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                     transform.getAngleMd(), poi);

    // The inverse expresses the vertical in the cone's frame. The horizontal part of the
    // difference u shows the direction of the tilt.
    Transformer inverse = poi;
    inverse.invert();
    const Vector3 down(0.0, -1.0, 0.0);
    const Vector3 v = transformVector(inverse, down);
    Vector3 u(down.x - v.x, 0.0, down.z - v.z);
    // An untilted cone has no such direction. Taking +z gives a tilt azimuth of 180 degrees.
    if (u.length() == 0.0)
        u = Vector3(0.0, 0.0, 1.0);
    u.normalize();
    double tiltAzimuth = Vector3(0.0, 0.0, -1.0).signedAngle(u, down) * kDegrees;
    // Brings the angle into 0 to 2 pi, so -90 degrees becomes 270.
    if (tiltAzimuth < 0.0)
        tiltAzimuth += 2.0 * kPi;

    const double limit = m_indexingCylinderHeight + m_indexingRadius;
    const double s = m_dimpleMaxSize / 2.0;
    const double delta = m_dimpleAngleFacial * kDegrees;
    const double d1 = m_dimpleDistance1, d2 = m_dimpleDistance2, h1 = m_dimpleHeight1, h2 = m_dimpleHeight2;
    const struct
    {
        // Three azimuths around 0 and three around pi, each tried at both heights. With a facial
        // angle of 30 degrees these are 0, 330 and 30, then 180, 150 and 210.
        double azimuth, distance, height;
    } rows[] = {{0.0, d1, h1}, {2.0 * kPi - delta, d1, h1}, {delta, d1, h1},
                {0.0, d2, h2}, {2.0 * kPi - delta, d2, h2}, {delta, d2, h2},
                {kPi, d1, h1}, {kPi - delta, d1, h1},       {kPi + delta, d1, h1},
                {kPi, d2, h2}, {kPi - delta, d2, h2},       {kPi + delta, d2, h2}};
    // The lists may already hold entries from the caller, so success is judged by growth and not
    // by whether they are empty.
    const std::size_t before = deviations.size();
    for (const auto& row : rows)
    {
        const Point3 centre = conePoint(row.azimuth, row.height);
        // The side points lie about s along the cone's circle to either side of the centre.
        const double radius = std::hypot(centre.x, centre.z);
        // A half size of 0.5 at radius 2.5 gives 0.197 radians, about 11.3 degrees to each side.
        const double beta = std::atan2(s, radius);
        const Point3 tested[] = {
            conePoint(row.azimuth, row.height - s), conePoint(row.azimuth, row.height + s),
            conePoint(row.azimuth - beta, row.height), conePoint(row.azimuth + beta, row.height)};
        // The points below, above, left and right of the centre must all pass both tests; a single
        // failure drops the position.
        const bool clear = std::all_of(std::begin(tested), std::end(tested),
                                       [&](const Point3& q) {
                                           return isClearOfCounterbore(poi, q) &&
                                                  isClearOfIndexing(poi, q, tiltAzimuth, limit);
                                       });
        if (!clear)
            continue;
        azimuths.push_back(row.azimuth);
        distances.push_back(row.distance);
        heights.push_back(row.height);
        // A plain difference that is not brought back into a range: a tilt azimuth of 30 degrees
        // and a row at 180 give -150.
        deviations.push_back(tiltAzimuth - row.azimuth);
    }
    // When no row passed, the first one is returned all the same, so that the caller has a
    // position to work with. It has failed the clearance tests above.
    if (deviations.size() == before)
    {
        azimuths.push_back(0.0);
        distances.push_back(m_dimpleDistance1);
        heights.push_back(m_dimpleHeight1);
        deviations.push_back(tiltAzimuth);
    }
}

// Gives the centre on the cone's surface, half the dimple's size and the horizontal direction
// pointing outward there. Azimuth 0 points to -z, as in conePoint. Without a solid, angle and
// height count as 0.
void ConusAbutmentComp::getDimple(Point3& centre, double& halfSize, Vector3& direction)
{
    const double a = m_solid ? m_solid->dimpleAngle : 0.0;
    const double h = m_solid ? m_solid->dimpleHeight : 0.0;
    centre = conePoint(a, h);
    halfSize = m_dimpleMaxSize / 2.0;
    direction = Vector3(std::sin(a), 0.0, -std::cos(a));
}

// The solid is updated first, so that its crossing points match the current parameters. They are
// then placed with the hex rotation included, and the extreme nearer to the zero plane is the
// answer.
double ConusAbutmentComp::getMinConusTopHeight()
{
    m_solid->update();
    std::vector<Point3> points = m_solid->getCrossingPoints();
    // A solid without crossings has no top to measure.
    if (points.empty())
        return 0.0;
    TransformParameters transform;
    if (const TransformParameters* record = getTransformParameters())
        transform.assign(*record);
    Transformer placement;
    makePoiTransformRotated(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                            transform.getAngleMd(), transform.getHexRotation(), placement);
    transformPoints(placement, points);
    double low = points.front().y, high = points.front().y;
    for (const Point3& p : points)
    {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // Absolute values make the side of the plane irrelevant: heights from 6.8 to 7.3 and from -7.3
    // to -6.8 both give 6.8.
    return std::min(std::fabs(low), std::fabs(high));
}

// A point on the cone's surface in a frame whose origin is the centre of the top, so heights below
// the top have negative y. With taper 12, top diameter 4 and the top at 6, height 1 gives radius
// 0.105 * 5 + 2 = 2.53 and y = -5.
Point3 ConusAbutmentComp::conePoint(double azimuth, double height)
{
    const double T = m_params.getCuspHeightFacial();
    const double radius =
        std::tan(m_conusAbutmentParameters.getPoiTaperAngle() / 2.0 * kDegrees) * (T - height) +
        m_conusAbutmentParameters.getTopDiameter() / 2.0;
    return Point3(std::sin(azimuth) * radius, height - T, -std::cos(azimuth) * radius);
}

// After the transform the counterbore's axis is the vertical through the origin. The distance must
// cover its radius, the minimum wall and a further 0.4: radius 1.2 and wall 0.5 ask for 2.1.
bool ConusAbutmentComp::isClearOfCounterbore(const Transformer& poiTransform, const Point3& point)
{
    const Point3 q = transformPoint(poiTransform.m, point);
    return distanceFromVertical(q, 0.0, 0.0) >=
           m_counterBore->radius + m_counterBore->minimumWallThickness + 0.4;
}

bool ConusAbutmentComp::isClearOfIndexing(const Transformer& poiTransform, const Point3& point,
                                          double tiltAzimuth, double limitHeight)
{
    // Point heights count from the top, so the limit is shifted by the top's height. With a limit
    // of 2 and a top at 6, a point at height 3 has y = -3, above -4, and passes untested; one at
    // height 1 is measured.
    if (!(point.y < limitHeight - m_params.getCuspHeightFacial()))
        return true;
    const Point3 q = transformPoint(poiTransform.m, point);
    // The indexing axis stands at its configured distance in the direction of the tilt, using the
    // same azimuth convention as conePoint; 0.1 is the margin beyond its radius.
    return distanceFromVertical(q, m_indexingDistance * std::sin(tiltAzimuth),
                                -m_indexingDistance * std::cos(tiltAzimuth)) >= m_indexingRadius + 0.1;
}
} // namespace KTV
