#include "components/crowns/SRCrownComp.h"

#include "components/ExportTiltAxis.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownShape.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/CrownToSRCrownConvert.h"
#include "design/constraints/abutment/SRCBlankValidator.h"
#include "design/constraints/abutment/SRCModelValdator.h"
#include "design/constraints/abutment/base/EpsStartHeightValidator.h"
#include "design/constraints/abutment/core/CounterboreBaseValidator.h"
#include "design/constraints/abutment/core/CounterboreShoulderValidator.h"
#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnatomicalCrown.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "editor/bus/TypeIds.h"
#include "export/crown/sr/SRCrownExport.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/names/PropertyNames.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{

std::shared_ptr<Logger> srCrownLogger()
{
    static const std::shared_ptr<Logger> logger =
        std::make_shared<Logger>("morvane.zpr.components.srcrowncomp");
    return logger;
}

Transformer poiOf(const TransformParameters& t, bool rotated)
{
    Transformer out;
    if (rotated)
        makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                                t.getHexRotation(), out);
    else
        makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), out);
    return out;
}

Point3 mapPoint(const Transformer& t, const Point3& p)
{
    return XForm(t).transformPoint(p);
}

// The tooth of a crown number: 7xx and above from 700, else from 200.
// The command that asks a component to register its constraints.
constexpr int kConstraintsCommand = 9098;

int toothOfNumber(int number)
{
    return number >= 700 ? number - 700 : number - 200;
}

// The statistical crown of a cemented crown's solid, whose bottom a suprastructure bridge stores;
// null for any other crown.
LSMCrown* bridgeBottomModel(SRCrownComp& crown)
{
    auto* cemented = dynamic_cast<CementedCrownComp*>(&crown);
    CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
    return solid ? solid->crown : nullptr;
}

} // namespace

SRCrownComp::SRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    m_logger = srCrownLogger();
    setNumber(tooth + 700);
    m_solid = new SRCAbutmentSolid();
    if (isAnterior())
        setModel(new AnteriorCrown());
    else
        setModel(new PosteriorCrown());
    m_solid->makePolyData = true;
    m_solid->includeBase = true;
    m_exportName = "stl";
}

SRCrownComp::~SRCrownComp()
{
    delete m_solid;
}

void SRCrownComp::handleEvent(Command& command)
{
    if (command.isA(TypeIds::ExportCmd))
    {
        if (auto* exportCommand = dynamic_cast<ExportCmd*>(&command))
        {
            SRCrownExport writer(this, &exportCommand->getExportData());
            std::unique_ptr<std::vector<ExportView*>> views(writer.makeViews());
            if (views)
            {
                writer.exportViews(*views);
                writer.deleteViews(*views);
            }
        }
        return;
    }
    if (command.isA(kConstraintsCommand))
    {
        revalidate();
        return;
    }
    CrownComp::handleEvent(command);
}

vtkSmartPointer<vtkPolyData> SRCrownComp::getOutput()
{
    vtkSmartPointer<vtkPolyData> output = m_solid->getPolyData();
    setOutput(output);
    return output;
}

bool SRCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::SRCrownComp || CrownComp::isA(typeId);
}

void SRCrownComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    getParameterEntry(command, key, value);
    using O = CrownOffsetParameters;
    using Setter = void (O::*)(const double&);
    struct Row
    {
        const char* key;
        Setter firstOrThird; // quadrant 1 or 3
        Setter secondOrFourth;
    };
    static const Row rows[] = {
        {"srcrown.facial_shoulder", &O::setShoulderFacial, &O::setShoulderFacial},
        {"srcrown.lingual_shoulder", &O::setShoulderLingual, &O::setShoulderLingual},
        {"srcrown.left_shoulder", &O::setShoulderLeft, &O::setShoulderLeft},
        {"srcrown.right_shoulder", &O::setShoulderRight, &O::setShoulderRight},
        {"srcrown.mesial_shoulder", &O::setShoulderLeft, &O::setShoulderRight},
        {"srcrown.distal_shoulder", &O::setShoulderRight, &O::setShoulderLeft},
        {"srcrown.facial_offset", &O::setOffsetFacial, &O::setOffsetFacial},
        {"srcrown.lingual_offset", &O::setOffsetLingual, &O::setOffsetLingual},
        {"srcrown.mesial_offset", &O::setOffsetLeft, &O::setOffsetRight},
        {"srcrown.distal_offset", &O::setOffsetRight, &O::setOffsetLeft},
        {"srcrown.left_offset", &O::setOffsetLeft, &O::setOffsetLeft},
        {"srcrown.right_offset", &O::setOffsetRight, &O::setOffsetRight},
        {"srcrown.occlusal_offset", &O::setOffsetOcclusal, &O::setOffsetOcclusal},
    };
    const auto row =
        std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return key == r.key; });
    if (row != std::end(rows))
        (m_crownOffsetParameters.*
         (isFirstOrThirdQuadrant() ? row->firstOrThird : row->secondOrFourth))(value);
    else if (key == "srcrown.exportresolution")
    {
        if (std::fabs(value - 1.0) < 1e-6)
            useExportResolution();
        else
            useMeshResolution();
    }
    updateParametersFromCrown();
}

void SRCrownComp::setNumber(int number)
{
    setNumberInRange(
        number, 701, 732,
        "SRCrownComp::setNumber--                          SRCrown number not in range [701-732].");
}

int SRCrownComp::getTypeId() const
{
    return TypeIds::SRCrownComp;
}

void SRCrownComp::afterSolve()
{
    if (m_model)
    {
        m_model->setCrownParameters(m_srCrownParameters);
        m_model->setTransformParameters(&m_transformParameters);
    }
    m_solid->crownParameters.assign(m_srCrownParameters);
    m_solid->offsets.assign(m_crownOffsetParameters);
    m_solid->abutmentParameters.assign(m_abutmentParameters);
    if (m_marginParameters)
        m_solid->marginParameters.assign(*m_marginParameters);
    m_solid->setTransformParameters(&m_transformParameters);
}

void SRCrownComp::prepareExportPlacement()
{
    updateExportTransforms();
}

void SRCrownComp::setMode(int mode)
{
    if (mode == getMode())
        return;
    ToothPartComp::setMode(mode);
    if (mode == 1)
        useExportResolution();
    else if (mode == 2)
        useViewResolution();
    else
        useMeshResolution();
}

void SRCrownComp::configureOptimization(CSolver*, int, const SetupOptions&) {}

TransformParameters* SRCrownComp::getTransformParameters()
{
    return &m_transformParameters;
}

void SRCrownComp::dbinsertParameters()
{
    std::unique_ptr<CrownOffsetParametersDAO> dao(CrownOffsetParametersDAOFactory::getDAO(""));
    m_crownOffsetParameters.setVersion(kRecordVersion);
    m_crownOffsetParameters.setOperation(std::string(brandel::kZPR6Operation));
    m_crownOffsetParameters.setSite(getComputerName());
    // Without a store nothing was saved: say so instead of the saved line.
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    try
    {
        m_crownOffsetParameters.assign(dao->create(getCaseIdNumber(), getNumber(), m_crownOffsetParameters));
    }
    catch (const CrownOffsetParametersDAOSysException& e)
    {
        m_logger->error(" (SRCrownComp::dbinsert) SRCrownParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) +
                   ": saved Crown offset parameters, id is " +
                   std::to_string(m_crownOffsetParameters.getCaseToothId()) + " " +
                   std::to_string(m_crownOffsetParameters.getSeq()));
    // A suprastructure bridge stores the bottom of each cemented crown beside its offsets.
    if (!DetermineMaterial(getCaseIdNumber(), -1).isQuorvaneSuprastructureBridge())
        return;
    LSMCrown* model = bridgeBottomModel(*this);
    if (!model)
        return;
    std::unique_ptr<CrownBottomParametersDAO> bottomDao(CrownBottomParametersDAOFactory::getDAO(""));
    if (!bottomDao)
        return;
    CrownBottomParameters bottom = model->getBottomParameters();
    bottom.assign(bottomDao->create(getCaseIdNumber(), getToothNumber(), bottom));
    bottom.setSite(getComputerName());
    bottom.setVersion(kRecordVersion);
    bottom.setOperation(std::string(brandel::kZPR6Operation));
    model->setBottomParameters(bottom);
}

void SRCrownComp::dbselectParameters(Command& command)
{
    std::shared_ptr<CrownOffsetParametersDAO> dao(CrownOffsetParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    const int caseId = getCaseIdNumber();
    int number = getNumber();
    // The stored row of number, or nothing when the command selects rows of other teeth only.
    const auto readRow = [&](int n) -> std::optional<CrownOffsetParameters>
    {
        if (SelectRecCmd::matches(command))
            return dao->read(caseId, n, nullptr);
        if (const std::optional<int> row = SelectRecCmd::selectedCrownOffsetRow(command, getToothNumber()))
            return dao->read(caseId, n, *row);
        return std::nullopt;
    };
    try
    {
        std::optional<CrownOffsetParameters> record = readRow(number);
        if (!record)
            return;
        m_crownOffsetParameters.assign(*record);
        if (m_crownOffsetParameters.getCaseToothId() == -1)
        {
            m_logger->warn("No model info for SRCrown component: " + std::to_string(caseId) + " " +
                           std::to_string(number) + " Converting number to 200 range and trying again!");
            number -= 500;
            record = readRow(number);
            if (!record)
                return;
            m_crownOffsetParameters.assign(*record);
        }
        if (m_crownOffsetParameters.getCaseToothId() == -1)
        {
            m_logger->info("No model info: " + std::to_string(caseId) + " " + std::to_string(number));
            m_logger->info("Using default SRCrown parameters.");
            m_crownOffsetParameters.resetToDefaults();
        }
        m_crownOffsetParameters.setVersion(kRecordVersion);
        m_crownOffsetParameters.setOperation(std::string(brandel::kZPR6Operation));
        m_crownOffsetParameters.setSite(getComputerName());
    }
    catch (const CrownOffsetParametersDAOSysException& e)
    {
        m_logger->error(std::string(" (SRCrownComp::dbselect) CrownOffsetParametersDAO exception caught:") +
                        e.what());
        throw;
    }
    dao.reset();
    CrownComp::dbselectParameters(command);
    setUpSolid();
    applyTransformParameters();
    m_zirconiaShade = DetermineMaterial(caseId, toothOfNumber(getNumber())).getZirconiaShade();
}

void SRCrownComp::dbupdateParameters()
{
    std::unique_ptr<CrownOffsetParametersDAO> dao(CrownOffsetParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("(SRCrownComp::dbupdate) Error: can't access database.");
        return;
    }
    m_crownOffsetParameters.setVersion(kRecordVersion);
    m_crownOffsetParameters.setOperatorType(std::string(brandel::kZPR6Operation));
    m_crownOffsetParameters.setSite(getComputerName());
    bool inserted = false;
    try
    {
        if (!dao->update(m_crownOffsetParameters))
        {
            m_crownOffsetParameters.assign(
                dao->create(getCaseIdNumber(), getNumber(), m_crownOffsetParameters));
            inserted = true;
        }
    }
    catch (const CrownOffsetParametersDAOSysException& e)
    {
        m_logger->error(std::string(" (SRCrownComp::dbupdate) CrownOffsetParametersDAO exception caught:") +
                        e.what());
        throw;
    }
    const std::string id = std::to_string(m_crownOffsetParameters.getCaseToothId());
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) + " (" + id +
                   ") : " + (inserted ? "inserted" : "updated") + " crown offset parameters, id is " + id +
                   " " + std::to_string(m_crownOffsetParameters.getSeq()));
    if (!DetermineMaterial(getCaseIdNumber(), -1).isQuorvaneSuprastructureBridge())
        return;
    std::shared_ptr<CrownBottomParametersDAO> bottomDao(CrownBottomParametersDAOFactory::getDAO(""));
    if (!bottomDao)
    {
        m_logger->error("Can't access database");
        return;
    }
    if (LSMCrown* model = bridgeBottomModel(*this))
    {
        CrownBottomParameters bottom;
        bottom.assign(model->getBottomParameters());
        bottomDao->update(bottom);
    }
}

bool SRCrownComp::parametersModifiedSinceLoading()
{
    return m_parameters != m_loadedParameters || m_crownOffsetParameters != m_crownOffsetParametersLoaded ||
           m_transformParameters != m_transformParametersLoaded;
}

void SRCrownComp::rememberLoadedParameters()
{
    m_loadedParameters = m_parameters;
    m_crownOffsetParametersLoaded = m_crownOffsetParameters;
    m_transformParametersLoaded.assign(m_transformParameters);
}

void SRCrownComp::dumpModifiedParameters()
{
    std::ostringstream text;
    text << "=== SRCrownComp: parameters modified since loading ===\n"
         << "_paramsLoaded: " << m_loadedParameters << "\n"
         << "_params: " << m_parameters << "\n"
         << "--------------------\n"
         << "_crownOffsetParametersLoaded: " << m_crownOffsetParametersLoaded << "\n"
         << "_crownOffsetParameters: " << m_crownOffsetParameters << "\n"
         << "--------------------\n"
         << "_transformParametersLoaded: " << m_transformParametersLoaded << "\n"
         << "_transformParameters: " << m_transformParameters << "\n"
         << "====================\n";
    m_logger->warn(text.str());
}

void SRCrownComp::addDesignConstraints()
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    brandel::Component* crown = unit ? unit->getCrown() : nullptr;
    solver->addUnchecked(this, nullptr, std::make_unique<RemoveConstraintMessageComps>());
    solver->addUnchecked(this, crown, std::make_unique<ClearFlags>());
    solver->add(this, crown, std::make_unique<CrownToSRCrownConvert>());
    solver->add(this, crown, std::make_unique<SRCModelValdator>());
    solver->add(this, nullptr, std::make_unique<EpsStartHeightValidator>());
    solver->add(this, crown, std::make_unique<SRCBlankValidator>());
    solver->add(this, nullptr, std::make_unique<CounterboreBaseValidator>());
    solver->add(this, nullptr, std::make_unique<CounterboreShoulderValidator>());
    solver->add(this, nullptr, std::make_unique<MarginWidthLimitValidator>());
    solver->addUnchecked(this, nullptr, std::make_unique<SolvedCompletely>());
    solver->addUnchecked(this, nullptr, std::make_unique<KeepValidity>());
    solver->add(this, crown, std::make_unique<DetermineNotify>(), false);
}

void SRCrownComp::setTransformParameters(const TransformParameters& parameters)
{
    m_transformParameters.assign(parameters);
    afterSolve();
}

void SRCrownComp::updateExportTransforms()
{
    m_localFrame = CoordinateFrame();
    const TransformParameters& t = m_transformParameters;
    Vector3 axis;
    Transformer rotation;
    computeExportOrientation(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                             t.getHexRotation(), axis, rotation);
    m_implantTransform = poiOf(t, true);
    m_exportTransform.multiply(rotation, m_implantTransform);
}

double SRCrownComp::getFossaHeight()
{
    if (m_baseSurface)
        m_baseSurface->updateAndGetMaxEmergenceDirection();
    if (!isPosterior())
        return 0.0;
    Point3 a(0.0, 0.0, 0.0);
    Point3 b(0.0, 0.0, 0.0);
    Crown* crown = m_solid->crown;
    if (auto* anatomical = dynamic_cast<AnatomicalCrown*>(crown))
        a = b = anatomical->getFossaPoint();
    else if (auto* posterior = dynamic_cast<PosteriorCrown*>(crown))
    {
        a = posterior->getLeftOcclusalPoint();
        b = posterior->getRightOcclusalPoint();
    }
    const Transformer m = poiOf(m_transformParameters, false);
    return std::min(-mapPoint(m, a).y, -mapPoint(m, b).y);
}

MarginParameters* SRCrownComp::setMargin(Margin* margin)
{
    m_margin = margin;
    m_marginParameters = margin ? &margin->parameters : nullptr;
    return m_marginParameters;
}

void SRCrownComp::setUpSolid()
{
    m_solid->crown = m_model;
    m_solid->margin = m_margin;
    if (m_model)
        m_model->setMargin(m_margin);
    m_solid->base = m_baseSurface;
    m_solid->counterbore = m_counterBore;

    // The shoulder profile: the first missing key ends the reading, the rest keep their defaults.
    double shoulder[4] = {0.07, 0.1, 0.4, 0.0};
    const char* const shoulderKeys[4] = {"ShoulderTransitionHeight", "ShoulderWidth", "ShoulderHeight",
                                         "ShoulderArea"};
    try
    {
        for (int i = 0; i < 4; ++i)
            shoulder[i] = Config::getDouble("SRCrownMesh", shoulderKeys[i]);
    }
    catch (const ConfigItemNotFound&)
    {
    }
    if (Crown* crown = m_solid->crown)
    {
        crown->shoulderEnabled = true;
        crown->shoulderTransitionHeight = shoulder[0];
        crown->shoulderWidth = shoulder[1];
        crown->shoulderHeight = shoulder[2];
        crown->shoulderArea = shoulder[3];
    }

    DetermineMaterial material(getCaseIdNumber(), toothOfNumber(getNumber()));
    const std::string prefix = material.isNonZirconia() ? "Titanium."
                               : material.isZirconia()  ? "Zirconia."
                                                        : "";
    afterSolve();
    const double wall = Config::getDouble("Constants", prefix + "MinimumWallThickness");
    const double toolRadius = Config::getDouble("Constants", prefix + "ToolRadius");

    if (m_counterBore)
    {
        if (m_screwData)
        {
            m_counterBore->height = m_screwData->cboreHeight;
            m_counterBore->radius = m_screwData->cboreDia * 0.5;
        }
        m_counterBore->minimumWallThickness = wall;
    }
    m_solid->counterbore = m_counterBore;

    struct Fallback
    {
        const char* section;
        int marginPoints, coreProfilePoints, baseProfilePoints;
        double triangleSize;
        bool exportCut;
    };
    const bool coping = material.isGenCopingFile();
    const auto record = [&](const Fallback& f, bool copingRadius)
    {
        AbutmentSolidResolutionParameters r;
        r.toolRadius = wall * 0.5 + toolRadius;
        r.NumMarginPoints = f.marginPoints;
        r.NumCoreProfilePoints = f.coreProfilePoints;
        r.NumBaseProfilePoints = f.baseProfilePoints;
        r.OcclusalTraingleSize = f.triangleSize;
        r.TopCutWidth = 0.32;
        r.TopCutHeight = 0.5;
        r.OcclusalBlendRadius = 0.2;
        r.counterboreFairing = f.exportCut;
        const auto readInt = [&](const char* key, int& out)
        {
            try
            {
                out = Config::getInt(f.section, key);
            }
            catch (const ConfigItemNotFound&)
            {
            }
        };
        const auto readDouble = [&](const char* key, double& out)
        {
            try
            {
                out = Config::getDouble(f.section, key);
            }
            catch (const ConfigItemNotFound&)
            {
            }
        };
        readInt("NumMarginPoints", r.NumMarginPoints);
        readInt("NumCoreProfilePoints", r.NumCoreProfilePoints);
        readInt("NumBaseProfilePoints", r.NumBaseProfilePoints);
        readDouble("OcclusalTraingleSize", r.OcclusalTraingleSize);
        readDouble("TopCutWidth", r.TopCutWidth);
        readDouble("TopCutHeight", r.TopCutHeight);
        readDouble("OcclusalBlendRadius", r.OcclusalBlendRadius);
        r.ToolCut = Config::getBool(f.section, "ToolCut");
        r.TopCut = Config::getBool(f.section, "TopCut");
        r.CombineCuts = Config::getBool(f.section, "CombineCuts");
        r.OcclusalBlend = Config::getBool(f.section, "OcclusalBlend");
        if (copingRadius && coping)
        {
            try
            {
                const double minimum = Config::getDouble("Export", "CopingMinRadius");
                if (minimum > r.OcclusalBlendRadius)
                    r.OcclusalBlendRadius = minimum;
            }
            catch (const ConfigItemNotFound&)
            {
            }
        }
        return r;
    };
    const AbutmentSolidResolutionParameters mesh = record({"SRCrownMesh", 80, 40, 12, 0.25, false}, true);
    const AbutmentSolidResolutionParameters exportSet =
        record({"SRCrownExportSTL", 120, 100, 16, 0.15, true}, true);
    const AbutmentSolidResolutionParameters view = record({"SRCrownViewSTL", 60, 40, 14, 0.2, false}, false);

    m_solid->setToolCut(true, wall * 0.5 + toolRadius);
    m_solid->setTopCut(false, 0.0);
    m_meshResolution = mesh;
    m_exportResolution = exportSet;
    m_viewResolution = view;
    useMeshResolution();
}

void SRCrownComp::applyTransformParameters()
{
    TransformParameters* transform = getTransformParameters();
    if (m_model)
        m_model->setTransformParameters(transform);
    m_solid->setTransformParameters(transform);
}

void SRCrownComp::getCoreAxis(double& x, double& y, double& z)
{
    const TransformParameters& t = m_transformParameters;
    Vector3 axis;
    Transformer rotation;
    computeExportOrientation(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                             t.getHexRotation(), axis, rotation);
    x = axis.x;
    y = axis.y;
    z = axis.z;
}

void SRCrownComp::getTiltAxis(double& x, double& y, double& z)
{
    exportTiltAxis(m_baseSurface, poiOf(m_transformParameters, false), m_exportTransform, x, y, z);
}

void SRCrownComp::updateParametersFromCrown()
{
    ToothUnitComp* unit = dynamic_cast<ToothUnitComp*>(getParent());
    CrownComp* crown = unit ? unit->getCrown() : nullptr;
    if (!crown)
    {
        m_logger->warn("SRCrownComp: no unit crown to follow (tooth #" + std::to_string(getToothNumber()) +
                       ")");
        return;
    }
    SRCrownShapeInput input;
    const int k = crown->getNumber();
    input.anterior = (k >= 206 && k <= 211) || (k >= 222 && k <= 227);
    if (m_margin)
    {
        input.marginFacial = m_margin->getFacialPoint();
        input.marginLingual = m_margin->getLingualPoint();
        input.marginLeft = m_margin->getLeftPoint();
        input.marginRight = m_margin->getRightPoint();
    }
    if (auto* anterior = dynamic_cast<AnteriorCrown*>(crown->getModel()))
    {
        IncisalProfile profile;
        profile.facial = {anterior->getFacialSectionPoint4(), anterior->getFacialSectionPoint3(),
                          anterior->getFacialSectionPoint2(), anterior->getFacialSectionPoint1(),
                          anterior->getFacialSectionPoint0()};
        profile.lingual = {anterior->getLingualSectionPoint4(), anterior->getLingualSectionPoint3(),
                           anterior->getLingualSectionPoint2(), anterior->getLingualSectionPoint1(),
                           anterior->getLingualSectionPoint0()};
        input.profile = profile;
    }
    const SRCrownShape shape = deriveSRCrownShape(crown->getAnatomicalCrownParameters(),
                                                  m_crownOffsetParameters, input, m_srCrownParameters);
    for (const std::string& warning : shape.warnings)
        m_logger->warn(warning);
    m_srCrownParameters.assign(shape.parameters);
    m_flShift = shape.flShift;
    m_mdShift = shape.mdShift;

    TransformParameters t;
    if (const TransformParameters* source = crown->getTransformParameters())
        t.assign(*source);
    t.setCenterFl(t.getCenterFl() - m_flShift);
    t.setCenterMd(t.getCenterMd() + m_mdShift);
    setTransformParameters(t);
}

void SRCrownComp::setMarginParameters(MarginParameters* parameters)
{
    m_marginParameters = parameters;
    afterSolve();
}

void SRCrownComp::setAbutmentParameters(const AbutmentParameters& parameters)
{
    m_abutmentParameters.assign(parameters);
    afterSolve();
}

void SRCrownComp::setCrownOffsetParameters(const CrownOffsetParameters& parameters)
{
    m_crownOffsetParameters.assign(parameters);
    afterSolve();
}

void SRCrownComp::setCrownParameters(const CrownParameters& parameters)
{
    m_srCrownParameters.assign(parameters);
    afterSolve();
}

AbutmentParameters SRCrownComp::getAbutmentParameters()
{
    return m_abutmentParameters;
}

CrownParameters SRCrownComp::getCrownParameters()
{
    return m_srCrownParameters;
}

bool SRCrownComp::isTitanium()
{
    return DetermineMaterial(getCaseIdNumber(), getToothNumber()).isNonZirconia();
}

bool SRCrownComp::isAnatomicalSRCrown()
{
    return DetermineMaterial(getCaseIdNumber(), getToothNumber()).isAnatomicalSRCrown();
}

std::string SRCrownComp::getExportName()
{
    return m_exportName;
}

Blank SRCrownComp::getBlank()
{
    return m_blank;
}

namespace
{

// The solid's record and the base surface's profile counts (each change forces the base's update).
void applyResolution(SRCAbutmentSolid& solid, BaseSurface* base, const AbutmentSolidResolutionParameters& r)
{
    solid.setResolution(r);
    if (!base)
        return;
    if (base->profileSampleCount != r.NumBaseProfilePoints)
    {
        base->profileSampleCount = r.NumBaseProfilePoints;
        base->forceUpdate = true;
    }
    if (base->profileCount != r.NumMarginPoints)
    {
        base->profileCount = r.NumMarginPoints;
        base->forceUpdate = true;
    }
}

} // namespace

void SRCrownComp::useExportResolution()
{
    ToothPartComp::setMode(1);
    applyResolution(*m_solid, m_baseSurface, m_exportResolution);
}

void SRCrownComp::useMeshResolution()
{
    ToothPartComp::setMode(0);
    applyResolution(*m_solid, m_baseSurface, m_meshResolution);
}

void SRCrownComp::useViewResolution()
{
    ToothPartComp::setMode(2);
    applyResolution(*m_solid, m_baseSurface, m_viewResolution);
}

namespace
{

enum class MeasureSet
{
    CuspCentre,
    TopHeight,
    FossaDepth
};

// The crown points a measure reads (crown frame); empty for a model of another kind than the tooth
// implies.
std::vector<Point3> measurePoints(Crown* crown, bool posterior, MeasureSet set)
{
    std::vector<Point3> out;
    if (!crown)
        return out;
    auto* anatomical = dynamic_cast<AnatomicalCrown*>(crown);
    auto* parametricPosterior = dynamic_cast<PosteriorCrown*>(crown);
    auto* parametricAnterior = dynamic_cast<AnteriorCrown*>(crown);
    if (!anatomical && !(posterior ? parametricPosterior != nullptr : parametricAnterior != nullptr))
        return out;
    // Landmark n of the measures is the crown's landmark n + 2.
    const auto landmark = [&](int n)
    {
        using L = Point3 (Crown::*)();
        static const L landmarks[] = {&Crown::getLandmark3,  &Crown::getLandmark4,  &Crown::getLandmark5,
                                      &Crown::getLandmark6,  &Crown::getLandmark7,  &Crown::getLandmark8,
                                      &Crown::getLandmark9,  &Crown::getLandmark10, &Crown::getLandmark11,
                                      &Crown::getLandmark12, &Crown::getLandmark13, &Crown::getLandmark14};
        return (crown->*landmarks[n - 1])();
    };
    const auto left = [&] { return anatomical ? landmark(1) : parametricPosterior->getLeftOcclusalPoint(); };
    const auto right = [&]
    { return anatomical ? landmark(2) : parametricPosterior->getRightOcclusalPoint(); };
    switch (set)
    {
    case MeasureSet::CuspCentre:
        if (posterior)
            out = {crown->getSurfacePoint2(), right(), crown->getSurfacePoint4(),
                   crown->getSurfacePoint3(), left(),  crown->getSurfacePoint1()};
        else
            out = {crown->getSurfacePoint2(), crown->getSurfacePoint4(), crown->getSurfacePoint3(),
                   crown->getSurfacePoint1()};
        break;
    case MeasureSet::TopHeight:
        if (posterior)
            out = {crown->getSurfacePoint2(), crown->getSurfacePoint4(), crown->getSurfacePoint3(),
                   crown->getSurfacePoint1()};
        else
            out = {crown->getSurfacePoint2(), crown->getSurfacePoint1()};
        break;
    case MeasureSet::FossaDepth:
        if (!posterior)
            break;
        if (anatomical)
            out = {anatomical->getFossaPoint()};
        else
            out = {parametricPosterior->getLeftOcclusalPoint(), parametricPosterior->getRightOcclusalPoint()};
        for (Point3 p : {crown->getSurfacePoint1(), crown->getSurfacePoint2(), crown->getSurfacePoint3(),
                         crown->getSurfacePoint4()})
            out.push_back(p);
        for (int n : {1, 2, 9, 10, 11, 12})
            out.push_back(landmark(n));
        break;
    }
    return out;
}

} // namespace

void SRCrownComp::getCuspCenter(double& cuspX, double& cuspY, double& maxRadius)
{
    cuspX = cuspY = maxRadius = 0.0;
    const std::vector<Point3> points = measurePoints(m_solid->crown, isPosterior(), MeasureSet::CuspCentre);
    if (points.empty())
        return;
    const Transformer mr = poiOf(m_transformParameters, true);
    std::vector<Point3> mapped;
    for (const Point3& p : points)
        mapped.push_back(mapPoint(mr, p));
    const Point3 centre = getCenterXZ(mapped);
    cuspX = centre.x;
    cuspY = centre.z;
    maxRadius = getMaxRadiusXZ(mapped);
}

double SRCrownComp::getCrownTopHeight()
{
    double height = 0.0;
    for (const Point3& p : measurePoints(m_solid->crown, isPosterior(), MeasureSet::TopHeight))
        height = std::max(height, std::fabs(p.y));
    return height;
}

double SRCrownComp::getOverallHeight()
{
    const QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    return (root ? root->getFormToolHeightOffset() : 0.0) + getCrownTopHeight();
}

double SRCrownComp::getFossaDepth()
{
    if (!isPosterior())
        return 0.0;
    const Transformer m = poiOf(m_transformParameters, false);
    double depth = 10000.0;
    for (const Point3& p : measurePoints(m_solid->crown, true, MeasureSet::FossaDepth))
        depth = std::min(depth, -mapPoint(m, p).y);
    return depth;
}

} // namespace KTV
