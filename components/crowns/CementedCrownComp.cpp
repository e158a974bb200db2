#include "components/crowns/CementedCrownComp.h"

#include "components/ProductExportRun.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/catalogues/ScrewData.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/material/ConfigureParameters.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItemHelper.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/CrownDistanceMap.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/ASAValidator.h"
#include "design/constraints/crown/CementedCrownBlankValidator.h"
#include "design/constraints/crown/CementedCrownValidator.h"
#include "design/constraints/crown/CrownToCementedCrownConvert.h"
#include "design/lsmcrown/CrownOffsetConversion.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/models/RotationAboutY.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/TypeIds.h"
#include "editor/tools/CrownBlankComponent.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/ZrExport.h"
#include "export/crown/cr/CRCrownExport.h"
#include "geometry/curves/Circle.h"
#include "geometry/mesh/SolidBooleans.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "geometry/vocabulary/SmallestEnclosingBall.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/names/PropertyNames.h"

#include <vtkCleanPolyData.h>
#include <vtkFeatureEdges.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <vector>

namespace KTV
{

namespace
{

ToothUnitComp* unitOf(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

Transformer product(const Transformer& a, const Transformer& b)
{
    Transformer out;
    out.multiply(a, b);
    return out;
}

Transformer inverseOf(Transformer t)
{
    t.invert();
    return t;
}

Transformer translation(const Point3& shift)
{
    Transformer t;
    XForm().toTransformer(t);
    t.m[3] = shift.x;
    t.m[7] = shift.y;
    t.m[11] = shift.z;
    return t;
}

// The POI frame of the record without the hex rotation.
Transformer poiFrame(const TransformParameters& t)
{
    Transformer out;
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), out);
    return out;
}

Transformer partTransform(CementedCrownSolid& solid)
{
    Transformer out;
    solid.computePartTransform(out);
    return out;
}

Vector3 rotateVector(const Transformer& t, const Vector3& v)
{
    return Vector3(t.m[0] * v.x + t.m[1] * v.y + t.m[2] * v.z, t.m[4] * v.x + t.m[5] * v.y + t.m[6] * v.z,
                   t.m[8] * v.x + t.m[9] * v.y + t.m[10] * v.z);
}

// Channel direction of the lingual and vertical angles (radians): (-sin a sin b, cos b, -cos a sin b).
Vector3 channelDirection(double lingual, double vertical)
{
    return Vector3(-std::sin(lingual) * std::sin(vertical), std::cos(vertical),
                   -std::cos(lingual) * std::sin(vertical));
}

Transformer identity()
{
    Transformer t;
    XForm().toTransformer(t);
    return t;
}

// The export rotation of the record (three quarter turns about x).
Transformer exportRotation(const TransformParameters& t)
{
    Vector3 axis;
    Transformer rotation;
    computeExportOrientation(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                             t.getHexRotation(), axis, rotation);
    return rotation;
}

// Non-empty, closed and manifold: the boolean filter fails (or crashes) on anything else.
bool isClosedManifold(vtkPolyData* mesh)
{
    return mesh && mesh->GetNumberOfPolys() > 0 && detail::openEdgeCount(mesh) == 0;
}

// Points merged, so that edges shared by neighbouring triangles count as shared.
vtkSmartPointer<vtkPolyData> merged(vtkPolyData* mesh)
{
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputData(mesh);
    clean->PointMergingOn();
    clean->Update();
    vtkSmartPointer<vtkPolyData> out = vtkSmartPointer<vtkPolyData>::New();
    out->DeepCopy(clean->GetOutput());
    return out;
}

bool isTempNumber(int number)
{
    return number >= 901 && number <= 932;
}

} // namespace

CementedCrownComp::CementedCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                     Crown* model)
    : SRCrownComp(name, caseId, tooth)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.cementedcrowncomp");
    m_blankCenter = Point3(0.0, 0.0, 0.0);
    setNumber(800 + tooth);
    m_asaEnabled = false;
    m_asaModels[0] = new ASA();
    m_asaModels[1] = new ASA();
    m_asaScrewDriverSinkage = 0.9;
    m_asaTopClearance = 1.25;
    m_asaScrewDriverDiameter = 2.0;
    m_solid = new CementedCrownSolid(tooth, model);
    m_solid->innerSolid->setAbutmentParameters(AbutmentParameters());
    m_crownMargin = nullptr;
    m_crownMarginParameters = nullptr;
    m_margin = new Margin(100);
    m_solid->innerMargin = m_margin;
    m_solid->innerSolid->setMargin(m_margin);
    m_marginParameters = &m_margin->parameters;
    m_blankDiameter = Config::getDouble("CementedCrown", "BlankDiameter");
    m_blankHeight = Config::getDouble("CementedCrown", "BlankHeight");
    m_lateralCementGapWidth = 0.05;
    m_occlusalCementGapWidth = 0.05;
    m_counterBore = new CounterBore();
    m_counterBore->radius = 1.0;
    m_counterBore->height = 1.0;
    m_counterBore->minimumWallThickness = 0.0;
    m_colorMapShoulderWallThickness = false;
    m_validatorStatus = true;
}

CementedCrownComp::~CementedCrownComp()
{
    delete m_solid;
    m_solid = nullptr;
    delete m_margin;
    m_margin = nullptr;
    m_marginParameters = nullptr;
    delete m_counterBore;
    m_counterBore = nullptr;
    for (ASA*& asa : m_asaModels)
    {
        delete asa;
        asa = nullptr;
    }
}

int CementedCrownComp::getId() const
{
    return getToothNumber() + 800;
}

void CementedCrownComp::handleEvent(Command& command)
{
    if (!detail::runProductExport<CRCrownExport>(this, command))
    {
        SRCrownComp::handleEvent(command);
        return;
    }
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return;
    // The abutment's run starts its tooth's result afresh: a failed crown must not read as exported.
    ExportData& data = static_cast<ExportCmd&>(command).getExportData();
    const int crownResult = data.getExportResult(getToothNumber());
    if (abutment->isZirconia())
    {
        if (auto* zirconia = dynamic_cast<ZirconiaAbutmentComp*>(abutment))
            detail::runProductExport<ZrExport>(zirconia, command);
    }
    else if (auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(abutment))
        detail::runProductExport<TiExport>(titanium, command);
    if (crownResult != 0 && data.getExportResult(getToothNumber()) == 0)
        data.setExportResult(getToothNumber(), crownResult);
}

vtkSmartPointer<vtkPolyData> CementedCrownComp::getOutput()
{
    if (!m_solid)
        return vtkSmartPointer<vtkPolyData>::New();
    if (ToothUnitComp* unit = unitOf(*this))
        if (CrownComp* crown = unit->getCrown())
            if (Crown* model = crown->getModel())
                model->update();
    return m_solid->getPolyData();
}

bool CementedCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::CementedCrownComp || SRCrownComp::isA(typeId);
}

void CementedCrownComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    command.get(key, value);
    CrownOffsetParameters& offsets = m_crownOffsetParameters;
    if (key == "cementedcrown.sharpness")
        applySharpness(command, value);
    else if (key == "cementedcrown.incisaledge")
        toUnitCrown(command, "crown.incisaledge", value);
    else if (key == "cementedcrown.lineangle")
        toUnitCrown(command, "crown.lineangle", value);
    else if (key.find("crown.partial_cutback_height_left") != std::string::npos)
        editCutbackPoint(key, value, 0, 1);
    else if (key.find("crown.partial_cutback_height_right") != std::string::npos)
        editCutbackPoint(key, value, 1, 1);
    else if (key.find("crown.partial_cutback_width_left") != std::string::npos)
        editCutbackPoint(key, value, 0, 2);
    else if (key.find("crown.partial_cutback_width_right") != std::string::npos)
        editCutbackPoint(key, value, 1, 2);
    else if (key == "asa_point_x" || key == "asa_point_y" || key == "asa_point_z")
        setAsaPoint(key.back() - 'x', value);
    else if (key == "cementedcrown.lingualASAangle")
    {
        offsets.setLingualAsaAngle(value);
        syncAsaAngles();
    }
    else if (key == "cementedcrown.verticalASAangle")
    {
        offsets.setVerticalAsaAngle(value);
        syncAsaAngles();
    }
    SRCrownComp::setParameter(command);
}

void CementedCrownComp::toUnitCrown(UpdateExpressionCmd& command, const char* crownKey, double crownValue)
{
    command.set(crownKey, crownValue);
    if (ToothUnitComp* unit = unitOf(*this))
        if (CrownComp* crown = unit->getCrown())
            crown->setParameter(command);
}

void CementedCrownComp::applySharpness(UpdateExpressionCmd& command, double value)
{
    const double occlusal = m_crownOffsetParameters.getOffsetOcclusal();
    const double crownValue = convertCrownOffset(value, occlusal, true);
    const double ownValue = convertCrownOffset(crownValue, occlusal, false);
    m_crownOffsetParameters.setSharpness(ownValue);
    if (m_solid && m_solid->crown)
        m_solid->crown->setShapeWeightA(ownValue);
    toUnitCrown(command, "crown.sharpness", crownValue);
}

void CementedCrownComp::editCutbackPoint(const std::string& key, double value, int firstList, int coordinate)
{
    std::vector<Point3> first = m_crownOffsetParameters.getControlPoints(firstList);
    const char digit = key.empty() ? ' ' : key.back();
    const int index = digit >= '0' && digit <= '9' ? digit - '0' : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= first.size())
    {
        m_logger->warn("CementedCrownComp::setParameter: no control point for key " + key);
        return;
    }
    const bool last = static_cast<std::size_t>(index) + 1 == first.size();
    auto place = [&](Point3& p, bool& changed)
    {
        double& target = coordinate == 1 ? p.y : p.z;
        changed = changed || target != value;
        target = value;
    };
    bool changed = false;
    place(first[static_cast<std::size_t>(index)], changed);
    m_crownOffsetParameters.setControlPoints(firstList, first);
    if (last)
    {
        const int otherList = 1 - firstList;
        std::vector<Point3> other = m_crownOffsetParameters.getControlPoints(otherList);
        if (!other.empty())
        {
            place(other.back(), changed);
            m_crownOffsetParameters.setControlPoints(otherList, other);
        }
    }
    if (changed)
        m_crownOffsetParameters.setModified(true);
}

void CementedCrownComp::setNumber(int number)
{
    setNumberInRange(number, 801, 832,
                     "CementedCrownComp::setNumber cemented crown number not in range [801-832].");
}

int CementedCrownComp::getTypeId() const
{
    return TypeIds::CementedCrownComp;
}

void CementedCrownComp::afterSolve()
{
    SRCrownComp::afterSolve();
    if (m_crownMargin && m_solid)
    {
        const CrownParameters crownParameters = getCrownParameters();
        if (m_solid->crown && m_solid->crown->parameters != crownParameters)
        {
            m_solid->crown->setCrownParameters(crownParameters);
            m_solid->crownParametersChanged = true;
        }
        m_solid->setTransforms(&m_transformParameters, &conversionTransforms[0], &conversionTransforms[1]);
        if (m_marginParameters)
            m_solid->innerSolid->setMarginParameters(*m_marginParameters);
        if (m_crownMarginParameters)
            m_solid->setCrownMarginParameters(*m_crownMarginParameters);
        m_solid->innerSolid->setAbutmentParameters(getAbutmentParameters());
    }
    if (m_margin && m_marginParameters && m_marginParameters != &m_margin->parameters)
        m_margin->parameters = *m_marginParameters;
    if (m_solid && m_abutment && m_abutment->getSolid())
    {
        const double* poi = m_abutment->getSolid()->poiDirection;
        m_solid->setPoi(poi[0], poi[1], poi[2]);
    }
    applyTransformParameters();
}

void CementedCrownComp::updateExportTransforms()
{
    const TransformParameters& t = m_transformParameters;
    Transformer p;
    makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                            t.getHexRotation(), p);
    const Transformer e = exportRotation(t);
    const Transformer b = translation(-m_blankCenter);
    const Transformer s = m_solid ? inverseOf(partTransform(*m_solid)) : identity();
    Transformer a = identity();
    if (m_abutment && m_abutment->getSolid())
        m_abutment->getSolid()->getTransform().toTransformer(a);
    m_localFrame = CoordinateFrame();
    m_exportTransform = product(product(e, b), s);
    m_blankExportTransform = product(e, b);
    m_crownPoiFrame = product(e, p);
    m_implantTransform = product(a, s);
}

void CementedCrownComp::setMode(int mode)
{
    ToothPartComp::setMode(mode);
}

void CementedCrownComp::configureOptimization(CSolver* solver, int, const SetupOptions&)
{
    if (!solver)
        return;
    DetermineMaterial tooth(getCaseIdNumber(), getNumber() % 100);
    brandel::Component* context = unitCrown();
    const OptWeightConfig weights("CementedCrown.Default", 40.0);
    const OptWeightConfig blankWeights("CementedCrown.Default", 30.0);
    solver->add(this, context, makeConversion());
    solver->add(this, context, std::make_unique<CementedCrownValidator>(1, &weights));
    if (!tooth.isDigitalCementedCrown() && !tooth.isDigitalDovren())
        solver->add(this, context, std::make_unique<CementedCrownBlankValidator>(1, &blankWeights));
}

void CementedCrownComp::dbselectParameters(Command& command)
{
    const bool temp = isTempNumber(getNumber());
    m_shoulderButtHeight = temp ? 0.0 : Config::getDouble("CementedCrown", "ShoulderButtHeight");
    m_blankDiameter = Config::getDouble("CementedCrown", "BlankDiameter");
    m_lateralCementGapWidth = Config::getDouble("CementedCrown", "LateralCementGapWidth");
    m_occlusalCementGapWidth = Config::getDouble("CementedCrown", "OcclusalCementGapWidth");
    const int caseId = getCaseIdNumber();
    const int tooth = getNumber() % 100;
    DetermineMaterial material(caseId, tooth);
    try
    {
        std::unique_ptr<CrownOffsetParametersDAO> dao(CrownOffsetParametersDAOFactory::getDAO(""));
        if (!dao)
        {
            m_logger->error("Can't access database");
            return;
        }
        if (SelectRecCmd::matches(command))
            m_crownOffsetParameters.assign(dao->read(caseId, getNumber(), nullptr));
        else if (const std::optional<int> row = SelectRecCmd::selectedCrownOffsetRow(command, tooth))
            m_crownOffsetParameters.assign(dao->read(caseId, getNumber(), *row));
        else
            return;
        if (!loadBridgeBottom(command))
            return;
        selectCutbackStyle(material);
        if (m_crownOffsetParameters.getCaseToothId() == -1)
        {
            if (!isBridgeCrown())
                loadDefaultParameters();
            else
            {
                const CaseItem item = CaseItemHelper().read(caseId, tooth);
                m_crownOffsetParameters.setOffsetFacial(item.getValue1());
                m_crownOffsetParameters.setOffsetLingual(item.getValue1());
                m_crownOffsetParameters.setOffsetLeft(item.getValue2());
                m_crownOffsetParameters.setOffsetRight(item.getValue2());
                m_crownOffsetParameters.setOffsetOcclusal(item.getValue3());
            }
        }
        if (m_solid)
            m_solid->innerSolid->abutmentParameters.setOcclusalSmoothBlend(
                Config::getBool("Abutment", "OcclusalSmoothBlend"));
        m_crownOffsetParameters.setVersion(kRecordVersion);
        m_crownOffsetParameters.setOperation(std::string(brandel::kZPR6Operation));
        m_crownOffsetParameters.setSite(getComputerName());
    }
    catch (const CrownOffsetParametersDAOSysException& e)
    {
        m_logger->error(
            std::string(" (CementedCrownComp::dbselect) CrownOffsetParametersDAO exception caught:") +
            e.what());
        throw;
    }
    CrownComp::dbselectParameters(command);
    setUpSolid();
    applyTransformParameters();
    m_zirconiaShade = temp ? material.getTempCrownShade() : material.getCementedCrownShade();
    if (material.isDovrenCrown())
    {
        setAsaEnabled(material.isAngulatedScrewAccess());
        if (m_asaEnabled)
            setUpScrewAccess();
    }
}

bool CementedCrownComp::loadBridgeBottom(Command& command)
{
    if (!isBridgeCrown() || !m_solid || !m_solid->crown || Config::getBool("QuintorUi", "EnableRootInit"))
        return true;
    std::unique_ptr<CrownBottomParametersDAO> dao(CrownBottomParametersDAOFactory::getDAO(""));
    // The enciphered case files keep no crown bottoms: the rest of the load goes on without one.
    if (!dao)
    {
        m_logger->error("Can't access database");
        return true;
    }
    const int tooth = getNumber() % 100;
    CrownBottomParameters bottom;
    if (SelectRecCmd::matches(command))
        bottom = dao->read(getCaseIdNumber(), tooth, nullptr);
    else if (const std::optional<int> row = SelectRecCmd::selectedCrownBottomRow(command, tooth))
        bottom = dao->read(getCaseIdNumber(), tooth, *row);
    else
        return false;
    bottom.setSite(getComputerName());
    m_solid->crown->setBottomParameters(bottom);
    return true;
}

void CementedCrownComp::selectCutbackStyle(DetermineMaterial& material)
{
    if (!m_solid)
        return;
    const std::string forced = Config::getString("Crown", "CutbackType");
    const int forcedStyle = forced == "LingualCollar"             ? 2
                            : forced == "LingualProximalOcclusal" ? 4
                            : forced == "LingualProximal"         ? 3
                                                                  : -1;
    const auto initCutback = [this]
    {
        m_solid->initCutbackControlPoints(m_solid->cutbackCrown, m_solid->crown);
        m_solid->deriveCutbackOffsets(m_solid->partialCutbackBlendRadius);
    };
    if (forcedStyle > 0 && !material.isFullContourCrown())
    {
        m_solid->crownOffsets = &m_crownOffsetParameters;
        m_solid->crownStyle = forcedStyle;
        initCutback();
        return;
    }
    const int style = m_solid->crownStyle;
    if (style < 2 || style > 4)
        return;
    const std::size_t count = m_crownOffsetParameters.getControlPoints(3).size();
    const std::size_t expected = style == 2 ? 3 : style == 3 ? 6 : 4;
    if (count != expected && !(style == 4 && count == expected + 1))
        initCutback();
}

void CementedCrownComp::addDesignConstraints()
{
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    DetermineMaterial tooth(getCaseIdNumber(), abutmentTooth());
    DetermineMaterial wholeCase(getCaseIdNumber(), -1);
    const bool bridge = wholeCase.isQuorvaneSuprastructureBridge();
    brandel::Component* context = unitCrown();
    solver->addUnchecked(this, nullptr, std::make_unique<RemoveConstraintMessageComps>());
    solver->addUnchecked(this, context, std::make_unique<ClearFlags>());
    solver->add(this, context, makeConversion(), true);
    if (tooth.isAngulatedScrewAccess())
        solver->add(this, context, std::make_unique<ASAValidator>(), true);
    if (!bridge && !tooth.isCoreFileDovren())
        solver->add(this, context, std::make_unique<CementedCrownValidator>(), true);
    if (!tooth.isDigitalCementedCrown() && !tooth.isDigitalDovren() && !tooth.isCoreFileDovren() && !bridge)
        solver->add(this, context, std::make_unique<CementedCrownBlankValidator>(), true);
    solver->add(this, context, std::make_unique<CrownDistanceMap>(1), true);
    solver->addUnchecked(this, nullptr, std::make_unique<SolvedCompletely>());
    solver->addUnchecked(this, nullptr, std::make_unique<KeepValidity>());
    solver->add(this, context, std::make_unique<DetermineNotify>(), false);
}

void CementedCrownComp::addFrozenConstraints()
{
    if (CSolver* solver = globalSolver.load())
        solver->add(this, unitCrown(), makeConversion(), true);
}

brandel::Component* CementedCrownComp::unitCrown()
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? unit->getCrown() : nullptr;
}

int CementedCrownComp::abutmentTooth()
{
    return (m_abutment ? m_abutment->getNumber() : getNumber()) % 100;
}

std::unique_ptr<Constraint> CementedCrownComp::makeConversion()
{
    auto conversion = std::make_unique<CrownToCementedCrownConvert>();
    conversion->lateralCementGap = m_lateralCementGapWidth;
    conversion->occlusalCementGap = m_occlusalCementGapWidth;
    return conversion;
}

bool CementedCrownComp::hasSolidModel()
{
    return m_solid && m_solid->crown;
}

bool CementedCrownComp::answersFromSolid()
{
    return m_solid && m_solid->crownBorrowed &&
           DetermineMaterial(getCaseIdNumber(), getNumber() % 100).isDovrenCrown();
}

CrownComp* CementedCrownComp::contextCrown()
{
    ToothUnitComp* unit = unitOf(*this);
    CrownComp* crown = unit ? unit->getCrown() : nullptr;
    return crown != this ? crown : nullptr;
}

std::vector<double>& CementedCrownComp::getDistanceMap()
{
    if (answersFromSolid())
        return m_solid->thickness;
    CrownComp* crown = contextCrown();
    return crown ? crown->getDistanceMap() : CrownComp::getDistanceMap();
}

std::vector<Point3>& CementedCrownComp::getSurfacePoints()
{
    if (answersFromSolid())
    {
        m_solid->getOuterSurfacePoints();
        return m_solid->outerSurfacePoints;
    }
    CrownComp* crown = contextCrown();
    return crown ? crown->getSurfacePoints() : CrownComp::getSurfacePoints();
}

double CementedCrownComp::getFossaHeight()
{
    double height = 1000000.0;
    if (!m_solid || !m_solid->crown)
        return height;
    const Transformer m = poiFrame(m_transformParameters);
    LSMCrown* crown = m_solid->crown;
    for (const Point3& p : {crown->getFossaPoint(), crown->getLandmark3(), crown->getLandmark4()})
        height = std::min(height, -transformPoint(m.m, p).y);
    return height;
}

void CementedCrownComp::setUpSolid()
{
    if (!m_solid)
        return;
    DetermineMaterial material(getCaseIdNumber(), getNumber() % 100);
    const double minimumWall = Config::getDouble("Constants", "Zirconia.MinimumWallThickness");
    const bool dovren = material.isDovrenCrown();
    const double radiusIncrease = dovren ? Config::getDouble("Dovren", "CrownCboreRadiusIncrease") : 0.0;
    if (m_abutment)
    {
        m_abutmentInterface = m_abutment->getInterfaceParameters();
        m_screwData = &m_abutmentInterface;
    }
    if (m_screwData)
    {
        m_counterBore->radius = m_screwData->cboreDia * 0.5 + radiusIncrease;
        m_counterBore->height = m_screwData->cboreHeight;
    }
    m_counterBore->minimumWallThickness = minimumWall;
    m_solid->counterBore = m_counterBore;
    // A Dovren crown's statistical crown ends on the root: its second margin is the root margin.
    if (dovren && m_solid->crown)
        if (ToothUnitComp* unit = unitOf(*this))
            if (ToothRootSurfaceComp* root = unit->getToothRootSurface())
                m_solid->crown->secondMargin = &root->getRootMargin();
    const bool screwAccess = material.isAngulatedScrewAccess();
    const bool enable = dovren || Config::getBool("CementedCrown", "EnableCBore");
    m_solid->counterboreEnabled = enable && !screwAccess;
    m_solid->crownOffsets = &m_crownOffsetParameters;
    int& style = m_solid->crownStyle;
    if (isTempNumber(getNumber()))
    {
        if (material.isInOcclusionTempCrown())
            style = 0;
        else if (material.isOutOfOcclusionTempCrown())
            style = 1;
    }
    else if (style < 2 || style > 4)
    {
        if (material.isFullContourCrown())
            style = 0;
        else if (material.isCutbackCrownFull())
            style = 1;
        else if (material.isCutbackCrownLingualCollar())
            style = 2;
        else if (material.isCutbackCrownLingualProximal())
            style = 3;
        else if (material.isCutbackCrownLingualProximalOcclusal())
            style = 4;
    }
}

void CementedCrownComp::setUpScrewAccess()
{
    for (auto [key, value] :
         {std::pair<const char*, double*>{"ASAScrewDriverSinkage", &m_asaScrewDriverSinkage},
          {"ASAScrewDriverDiameter", &m_asaScrewDriverDiameter}})
        try
        {
            *value = Config::getDouble("Abutment", key);
        }
        catch (const std::exception&)
        {
        }
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    InterfaceParameters interface;
    ScrewData screw;
    Blank blank;
    if (abutment)
        ConfigureParameters(abutment->getCaseItemId(), abutment->getNumber(), "")
            .compute(interface, screw, blank);
    const double base = screw.headHeight + interface.cboreHeight;
    const double top = m_asaTopClearance + base + m_asaScrewDriverDiameter * 0.5;
    const double bottom = base - m_asaScrewDriverSinkage;
    const double radius = m_asaScrewDriverDiameter * 0.5;
    for (int i = 0; i < 2; ++i)
    {
        m_asaModels[i]->counterBore = m_counterBore;
        m_asaModels[i]->setActive(true);
        m_asaModels[i]->setChannel(top, bottom, radius, 0.2, i == 0);
    }
    m_solid->setAsaEnabled(m_asaEnabled);
    m_solid->innerChannel = m_asaModels[0];
    m_solid->outerChannel = m_asaModels[1];
}

void CementedCrownComp::applyTransformParameters()
{
    if (m_solid)
        m_solid->setTransforms(&m_transformParameters, &conversionTransforms[0], &conversionTransforms[1]);
    if (Crown* model = getModel())
        model->setTransformParameters(&m_transformParameters);
}

void CementedCrownComp::getCoreAxis(double& x, double& y, double& z)
{
    x = 0.0;
    y = 0.0;
    z = 1.0;
}

void CementedCrownComp::updateParametersFromCrown()
{
    if (!m_solid || !m_solid->crown)
        return;
    m_solid->crown->setCrownOffsetParameters(m_crownOffsetParameters);
    ToothUnitComp* unit = unitOf(*this);
    CrownComp* crown = unit ? unit->getCrown() : nullptr;
    auto* statistical = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    if (statistical && statistical != m_solid->crown)
        m_solid->crown->copyPlacementFrom(statistical);
}

void CementedCrownComp::getBlankTiltAndOffset(double& tiltX, double& tiltY, double& tiltZ, double& offsetX,
                                              double& offsetY, double& offsetZ, Transformer* frame)
{
    Transformer q;
    if (unitOf(*this) && m_abutment && m_abutment->getTransformParameters())
    {
        const TransformParameters& a = *m_abutment->getTransformParameters();
        makePoiTransformRotated(a.getCenterFl(), a.getCenterMd(), a.getAngleFl(), a.getAngleMd(),
                                a.getHexRotation(), q);
        q.invert();
    }
    const Transformer e = exportRotation(m_transformParameters);
    const Transformer o = product(product(product(e, translation(-m_blankCenter)), q), inverseOf(e));
    const Vector3 tilt = rotateVector(o, Vector3(0.0, 0.0, 1.0));
    const Point3 offset = transformPoint(o.m, Point3(0.0, 0.0, 0.0));
    tiltX = std::fabs(tilt.x);
    tiltY = std::fabs(tilt.y);
    tiltZ = std::fabs(tilt.z);
    offsetX = std::fabs(offset.x);
    offsetY = std::fabs(offset.y);
    offsetZ = std::fabs(offset.z);
    if (frame)
        *frame = o;
}

bool CementedCrownComp::isOutOfOcclusion()
{
    return false;
}

void CementedCrownComp::loadDefaultParameters()
{
    std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    const Preference preference = dao->read(getCaseIdNumber(), getNumber());
    CrownOffsetParameters& o = m_crownOffsetParameters;
    if (isFullContourCrown())
        setOffsets(0.0, 0.0, 0.0, 0.0, 0.0);
    else if (!preference.getType().empty())
    {
        o.setCaseToothId(getNumber());
        const bool firstOrThird = isFirstOrThirdQuadrant();
        const double first = preference.getDistalOffset();
        const double second = preference.getMesialOffset();
        setOffsets(preference.getFacialOffset(), preference.getLingualOffset(), firstOrThird ? second : first,
                   firstOrThird ? first : second, preference.getOcclusalOffset());
    }
    else
    {
        m_logger->info("No model info: " + std::to_string(getCaseIdNumber()) + " " +
                       std::to_string(getNumber()));
        m_logger->info("Using default Cemented Crown parameters.");
        setOffsets(0.5, 0.3, 0.3, 0.3, 0.5);
    }
    resetShouldersAndShape();
}

void CementedCrownComp::setOffsets(double facial, double lingual, double left, double right, double occlusal)
{
    CrownOffsetParameters& o = m_crownOffsetParameters;
    o.setOffsetFacial(facial);
    o.setOffsetLingual(lingual);
    o.setOffsetLeft(left);
    o.setOffsetRight(right);
    o.setOffsetOcclusal(occlusal);
}

void CementedCrownComp::resetShouldersAndShape()
{
    CrownOffsetParameters& o = m_crownOffsetParameters;
    o.setShoulderFacial(0.0);
    o.setShoulderLingual(0.0);
    o.setShoulderLeft(0.0);
    o.setShoulderRight(0.0);
    o.setAuxValue1(0.2);
    o.setAuxValue2(0.2);
    o.setAuxValue3(0.2);
    o.setAuxValue4(0.2);
}

void CementedCrownComp::computeExportMeasures(double& cuspX, double& cuspY, double& maxRadius)
{
    cuspX = 0.0;
    cuspY = 0.0;
    maxRadius = 0.0;
    if (!m_solid || !m_solid->crown)
        return;
    LSMCrown* crown = m_solid->crown;
    std::vector<Point3> points;
    if (isPosterior())
        points = {crown->getSurfacePoint2(), crown->getLandmark4(), crown->getSurfacePoint4(),
                  crown->getSurfacePoint3(), crown->getLandmark3()};
    else
        points = {crown->getSurfacePoint2(), crown->getSurfacePoint4(), crown->getSurfacePoint3()};
    points.push_back(crown->getSurfacePoint1());
    const Transformer m = product(translation(-m_blankCenter), inverseOf(partTransform(*m_solid)));
    for (Point3& p : points)
        p = transformPoint(m.m, p);
    const Point3 centre = getCenterXZ(points);
    cuspX = centre.x;
    cuspY = centre.z;
    maxRadius = getMaxRadiusXZ(points);
}

double CementedCrownComp::getTopHeight()
{
    const QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    return (root ? root->getFormToolHeightOffset() : 0.0) + getCrownHeight();
}

double CementedCrownComp::getCrownHeight()
{
    if (!m_solid || !m_solid->crown)
        return 0.0;
    LSMCrown* crown = m_solid->crown;
    std::vector<Point3> points;
    if (isPosterior())
        points = {crown->getSurfacePoint2(), crown->getSurfacePoint4(), crown->getSurfacePoint3()};
    else
        points = {crown->getSurfacePoint2()};
    points.push_back(crown->getSurfacePoint1());
    double height = 0.0;
    for (const Point3& p : points)
        height = std::max(height, std::fabs(p.y));
    return height;
}

bool CementedCrownComp::isBridgeCrown()
{
    return !isTempNumber(getNumber()) &&
           DetermineMaterial(getCaseIdNumber(), -1).isQuorvaneSuprastructureBridge();
}

bool CementedCrownComp::isFullContourCrown()
{
    return DetermineMaterial(getCaseIdNumber(), getNumber() % 100).isFullContourCrown();
}

Point3 CementedCrownComp::getBlankCenter()
{
    return m_blankCenter;
}

void CementedCrownComp::fitBlank()
{
    if (!m_solid)
        return;
    const Transformer s = inverseOf(partTransform(*m_solid));
    vtkSmartPointer<vtkPolyData> surface;
    if (isOutOfOcclusion())
    {
        if (ToothUnitComp* unit = unitOf(*this))
            if (CrownComp* crown = unit->getCrown())
                surface = crown->getOutput();
    }
    else
    {
        m_solid->updateOuterSurface();
        surface = m_solid->outerSurface;
    }
    std::vector<Point3> points;
    if (surface)
        for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); i += 4)
        {
            double x[3];
            surface->GetPoint(i, x);
            points.push_back(transformPoint(s.m, Point3(x[0], x[1], x[2])));
        }
    Circle circle(Point3(0.0, 0.0, 0.0), 0.0);
    computeEnclosingCircle(points, 0, 2, circle);
    if (m_marginParameters)
    {
        const MarginParameters& m = *m_marginParameters;
        m_blankBottom = std::min(std::min(m.getHeightFacial(), m.getHeightLingual()),
                                 std::min(m.getHeightLeft(), m.getHeightRight()));
    }
    m_blankTop = m_blankHeight + m_blankBottom;
    m_blankCenter = circle.getCenter();
    m_blankCenter.y = -m_blankBottom;
    m_blankFitRadius = circle.getRadius();
    updateBlankComponent();
}

void CementedCrownComp::updateBlankComponent()
{
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return;
    for (brandel::Component* child : abutment->getChildren())
        if (auto* blank = dynamic_cast<brandel::CrownBlankComponent*>(child))
        {
            blank->setPosition(m_blankCenter);
            blank->setRadius(m_blankDiameter * 0.5);
            blank->setHeight(m_blankHeight);
            return;
        }
}

void CementedCrownComp::setSourceMargin(Margin* margin)
{
    m_crownMargin = margin;
    m_crownMarginParameters = margin ? &margin->parameters : nullptr;
    if (m_solid)
    {
        m_solid->crownMargin = margin;
        if (margin)
            m_solid->setCrownMarginParameters(margin->parameters);
        if (m_solid->crown)
            m_solid->crown->setMargin(margin);
    }
    if (Crown* model = getModel())
        model->setMargin(margin);
}

void CementedCrownComp::setAsaEnabled(bool enabled)
{
    m_asaEnabled = enabled;
    if (m_solid)
        m_solid->setChannelEnabled(enabled);
}

void CementedCrownComp::configureASA(double lingualAngle, double verticalAngle, Point3& exitPoint)
{
    if (!m_solid || !m_solid->crown)
        return;
    const Transformer r = inverseOf(poiFrame(m_transformParameters));
    const Point3 origin = transformPoint(r.m, m_asaModels[1]->getBottomPoint());
    const Vector3 direction = rotateVector(r, channelDirection(lingualAngle, verticalAngle));
    Point3 hit;
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    if (getStatisticalOctree(*m_solid->crown)
            .intersectRay(origin, direction, hit, distance, triangle, true, behind, false,
                          3.4028234663852886e38))
        exitPoint = hit;
    else
        writeConsoleLine("CementedCrownComp::configureASA() cannot find crown intersection point/n",
                         ConsoleStream::Error);
}

void CementedCrownComp::computeAsaAngles(const Point3& exitPoint, double& lingualAngle, double& verticalAngle,
                                         double& topAngle)
{
    const Point3 q = transformPoint(poiFrame(m_transformParameters).m, exitPoint);
    Vector3 v = Vector3(m_asaModels[1]->getBottomPoint() - q).getNormalized();
    verticalAngle = std::acos(std::max(-1.0, std::min(1.0, v.y)));
    v.y = 0.0;
    const double length = v.length();
    lingualAngle = length > 1e-6 ? -std::asin(std::max(-1.0, std::min(1.0, v.x / length))) : 0.0;
    if (v.z > 1e-6)
    {
        verticalAngle = -verticalAngle;
        lingualAngle = -lingualAngle;
    }
    const Vector3 w = Vector3(m_asaModels[1]->getTopPoint() - q).getNormalized();
    topAngle = std::acos(std::max(-1.0, std::min(1.0, w.y)));
    if (w.z > 1e-6)
        topAngle = -topAngle;
}

void CementedCrownComp::applyAsaAngles()
{
    const double toRadians = 3.141592653589793 / 180.0;
    const double lingual = m_crownOffsetParameters.getLingualAsaAngle() * toRadians;
    const double vertical = m_crownOffsetParameters.getVerticalAsaAngle() * toRadians;
    if (m_solid && m_solid->crown)
        m_solid->crown->update();
    Point3 exit(0.0, 0.0, 0.0);
    configureASA(lingual, vertical, exit);
    double a = 0.0;
    double b = 0.0;
    double top = 0.0;
    computeAsaAngles(exit, a, b, top);
    for (ASA* asa : m_asaModels)
        asa->setAngles(a, b, top);
    if (m_abutment)
        m_abutment->setAsaAngles(a, b);
    m_asaModels[1]->exitPoint = transformPoint(poiFrame(m_transformParameters).m, exit);
}

void CementedCrownComp::syncAsaAngles()
{
    ToothUnitComp* unit = unitOf(*this);
    CementedCrownComp* cemented = unit ? unit->getCementedCrown() : nullptr;
    TempCrownComp* temp = unit ? unit->getTempCrown() : nullptr;
    if (cemented && temp && temp->getSyncAsa())
    {
        CementedCrownComp* other = this == temp ? cemented : static_cast<CementedCrownComp*>(temp);
        other->m_crownOffsetParameters.setLingualAsaAngle(m_crownOffsetParameters.getLingualAsaAngle());
        other->m_crownOffsetParameters.setVerticalAsaAngle(m_crownOffsetParameters.getVerticalAsaAngle());
        cemented->applyAsaAngles();
        temp->applyAsaAngles();
        return;
    }
    applyAsaAngles();
}

void CementedCrownComp::setAsaPoint(int axis, double value)
{
    const double toRadians = 3.141592653589793 / 180.0;
    Point3 exit(0.0, 0.0, 0.0);
    configureASA(m_crownOffsetParameters.getLingualAsaAngle() * toRadians,
                 m_crownOffsetParameters.getVerticalAsaAngle() * toRadians, exit);
    if (axis < 0 || axis > 2)
        return;
    exit[axis] = value;
    double lingual = 0.0;
    double vertical = 0.0;
    double top = 0.0;
    computeAsaAngles(exit, lingual, vertical, top);
    m_crownOffsetParameters.setVerticalAsaAngle(vertical / toRadians);
    m_crownOffsetParameters.setLingualAsaAngle(lingual / toRadians);
    syncAsaAngles();
}

void CementedCrownComp::getAsaExportGeometry(Point3& topPoint, Point3& bottomPoint, Vector3& topDirection,
                                             Vector3& bottomDirection, Point3& checkPoint)
{
    Transformer solidFrame = identity();
    if (m_solid)
        m_solid->getTransform().toTransformer(solidFrame);
    Transformer hex;
    rotationAboutY(m_transformParameters.getHexRotation(), hex);
    const Transformer f = product(product(m_exportTransform, inverseOf(solidFrame)), hex);
    const ASA& asa = *m_asaModels[1];
    topPoint = transformPoint(f.m, asa.getTopPoint());
    bottomPoint = transformPoint(f.m, asa.getBottomPoint());
    topDirection = rotateVector(f, asa.getTopDirection());
    bottomDirection = rotateVector(f, asa.getBottomDirection());
    checkPoint = transformPoint(f.m, asa.getCheckPoint());
}

double CementedCrownComp::getAsaSlotRadius()
{
    return m_asaModels[1]->radius;
}

void CementedCrownComp::buildAsaFixture(vtkPolyData* out)
{
    if (!out)
        return;
    out->Initialize();
    if (!m_solid || !m_solid->crown)
        return;
    const bool useFull = Config::getBool("Model", "UseFullCrownForPcbFixture");
    const double fixtureToCrown = Config::getDouble("CementedCrown", "ASAFixtureToCrownHeight");
    const double marginToFixture = Config::getDouble("CementedCrown", "ASAMarginToFixtureHeight");
    const int segments = Config::getInt("CementedCrown", "ASAFixtureNumberOfSegments");
    Config::getDouble("CementedCrown", "ASAFixtureHeight");
    // Every segment is there before anything is built: a fixture without one is not written.
    std::vector<std::string> files;
    for (int i = 1; i <= segments; ++i)
    {
        const std::filesystem::path file =
            std::filesystem::path(DataPaths::asa()) / ("ASAFixture_" + std::to_string(i) + ".stl");
        if (!std::filesystem::is_regular_file(file))
        {
            m_logger->error("CementedCrownComp::buildAsaFixture: missing fixture segment " + file.string());
            return;
        }
        files.push_back(file.string());
    }

    std::vector<vtkSmartPointer<vtkPolyData>> segmentMeshes;
    for (const std::string& file : files)
    {
        vtkNew<vtkSTLReader> reader;
        reader->SetFileName(file.c_str());
        reader->Update();
        vtkSmartPointer<vtkPolyData> segment = merged(reader->GetOutput());
        if (!isClosedManifold(segment))
        {
            m_logger->error(
                "CementedCrownComp::buildAsaFixture: fixture segment is empty, open or not manifold " + file);
            return;
        }
        segmentMeshes.push_back(segment);
    }

    const Transformer s = inverseOf(partTransform(*m_solid));
    LSMCrown* crown = m_solid->crown;
    crown->update();
    double minMargin = 1000.0;
    if (crown->margin)
    {
        std::vector<Point3> margin;
        crown->margin->getMarginPoints(margin, crown->getMarginFrame());
        for (const Point3& p : margin)
            minMargin = std::min(minMargin, transformPoint(s.m, p).y);
    }
    vtkSmartPointer<vtkPolyData> surface = vtkSmartPointer<vtkPolyData>::New();
    if (m_solid->crownStyle != 0 && m_solid->crownStyle != 1 && useFull)
    {
        if (crown->polyData)
            surface->DeepCopy(crown->polyData);
    }
    else
    {
        m_solid->updateOuterSurface();
        if (m_solid->outerSurface)
            surface->DeepCopy(m_solid->outerSurface);
    }
    double minCrown = 1000.0;
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
    {
        double x[3];
        surface->GetPoint(i, x);
        minCrown = std::min(minCrown, transformPoint(s.m, Point3(x[0], x[1], x[2])).y);
    }
    const double shift = detail::asaFixtureShift(minMargin, minCrown, marginToFixture, fixtureToCrown);
    const Transformer m = product(translation(Point3(-m_blankCenter.x, shift, -m_blankCenter.z)), s);

    vtkNew<vtkMatrix4x4> matrix;
    transformerToVtkMatrix(m, matrix);
    vtkNew<vtkTransform> transform;
    transform->SetMatrix(matrix);
    vtkNew<vtkTransformPolyDataFilter> place;
    place->SetInputData(surface);
    place->SetTransform(transform);
    place->Update();
    vtkSmartPointer<vtkPolyData> placed = vtkSmartPointer<vtkPolyData>::New();
    placed->DeepCopy(place->GetOutput());
    placed->SetVerts(nullptr);
    placed = merged(placed);
    if (!isClosedManifold(placed))
    {
        m_logger->error("CementedCrownComp::buildAsaFixture: crown surface is empty, open or not manifold");
        return;
    }

    // Each segment less the crown, cut at y = 0.1 keeping the part below, both as solids: the cut is
    // closed by its cap. A boolean that fails leaves no fixture.
    TriangleMesh crownMesh;
    polyDataToTriangleMesh(placed, crownMesh);
    TriangleMesh holder;
    for (std::size_t i = 0; i < segmentMeshes.size(); ++i)
    {
        TriangleMesh segment;
        polyDataToTriangleMesh(segmentMeshes[i], segment);
        TriangleMesh cut;
        TriangleMesh piece;
        std::string why;
        // A segment wholly inside the crown leaves nothing to cut.
        if (!subtractSolid(segment, crownMesh, cut, &why) ||
            (cut.getNumberOfTriangles() > 0 &&
             !clipSolid(cut, Point3(0.0, 0.1, 0.0), Vector3(0.0, -1.0, 0.0), piece, &why)))
        {
            m_logger->error("CementedCrownComp::buildAsaFixture: no fixture from segment " + files[i] + ": " +
                            why);
            return;
        }
        holder.append(piece);
    }
    vtkNew<vtkPolyData> appended;
    triangleMeshToPolyData(holder, appended);
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputData(appended);
    clean->PointMergingOn();
    clean->Update();
    out->DeepCopy(clean->GetOutput());
}

namespace detail
{

long long openEdgeCount(vtkPolyData* mesh)
{
    vtkNew<vtkFeatureEdges> edges;
    edges->SetInputData(mesh);
    edges->BoundaryEdgesOn();
    edges->NonManifoldEdgesOn();
    edges->FeatureEdgesOff();
    edges->ManifoldEdgesOff();
    edges->Update();
    return static_cast<long long>(edges->GetOutput()->GetNumberOfCells());
}

double asaFixtureShift(double minMargin, double minCrown, double marginToFixture, double fixtureToCrown)
{
    double shift = marginToFixture - minMargin;
    if (shift + fixtureToCrown <= -minCrown)
        shift = -minCrown - fixtureToCrown;
    return shift;
}

} // namespace detail

} // namespace KTV
