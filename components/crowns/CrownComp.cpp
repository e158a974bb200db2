#include "components/crowns/CrownComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnatomicalCrown.h"
#include "design/models/Margin.h"
#include "design/setup/DfdConvert.h"
#include "editor/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "net/commands/update/SelectRecCmd.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/names/PropertyNames.h"

#include <vtkPolyData.h>

#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

ToothUnitComp* unitOf(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

XForm inverseOf(const XForm& m)
{
    return XForm(!static_cast<const Matrix<double>&>(m));
}

} // namespace

std::atomic<double> CrownComp::contactThreshold{0.0};

CrownComp::CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth), m_ownMargin(new Margin(100)),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.crowncomp"))
{
    setNumber(tooth + 200);
    contactThreshold = Config::getDouble("Crown", "ContactThreshold");
}

CrownComp::~CrownComp()
{
    // The statistical crown owns its parametric companion: deleting it deletes both.
    if (m_model && m_model->partner && !isAnatomical())
        delete m_model->partner;
    else
        delete m_model;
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
    m_model->update();
    setOutput(m_model->polyData);
    return m_model->polyData;
}

void CrownComp::updateGeometry() {}

bool CrownComp::isA(int typeId) const
{
    return typeId == TypeIds::CrownComp || ToothPartComp::isA(typeId);
}

void CrownComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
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
    if (m_model)
        m_model->update();
}

void CrownComp::configureOptimization(CSolver*, int, const SetupOptions&)
{
    KTV_PENDING();
}

TransformParameters* CrownComp::getTransformParameters()
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? &unit->getCrownTransformParameters() : nullptr;
}

Point3& CrownComp::toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame)
{
    XForm toCrown;
    getWorldToCrown(toCrown, usePoiFrame);
    out = toCrown.transformPoint(world);
    return out;
}

void CrownComp::setFrozen(bool frozen)
{
    ToothPartComp::setFrozen(frozen);
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (abutment && !abutment->isA(TypeIds::NullAbutmentComp))
        abutment->setFrozen(frozen);
}

void CrownComp::dbinsertParameters()
{
    std::unique_ptr<CrownParametersDAO> dao(CrownParametersDAOFactory::getDAO(""));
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
        CrownParameters record;
        if (SelectRecCmd::matches(command))
            record = dao->read(caseId, number);
        else if (const std::optional<int> row = SelectRecCmd::selectedCrownRow(command, tooth))
            record = dao->read(caseId, number, *row);
        else
            return;
        m_parameters.assign(record);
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
            initializeFromArch(nullptr, margin.getCaseToothId() == -1);
        }
        stampRecord(m_parameters);
        if (TransformParameters* transform = getTransformParameters())
        {
            const TransformParameters current = *transform;
            Transformer frame;
            makePoiTransformRotated(current.getCenterFl(), current.getCenterMd(), current.getAngleFl(),
                                    current.getAngleMd(), current.getHexRotation(), frame);
            setXForm(XForm(frame));
            setTransformParameters(current);
        }
        if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
        {
            if (statistical->modelMethod == 2 && !m_parameters.getAcmCoef().empty() &&
                m_parameters.getPcaCoef().empty() &&
                Config::getBool("AnatomicalCrownModel", "EnableAutoMethodSwitch"))
                derivePcaFromAcm();
            statistical->setModelMode(m_parameters.getModelMode());
            statistical->setCoefficients(statistical->modelMethod == 1 ? m_parameters.getAcmCoef()
                                                                       : m_parameters.getPcaCoef());
            statistical->setWarpLists(m_parameters.getAcmWarpPoints(),
                                      m_parameters.getAcmWarpIndexedPoints());
            statistical->setTextureData(m_parameters.getTextureMap());
            statistical->setShapeWeightA(m_parameters.getSharpness());
            statistical->setShapeWeightB(m_parameters.getIncisaledge());
            statistical->setShapeWeightC(m_parameters.getLineangle());
        }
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
    return m_parameters != m_loadedParameters || (transform && m_loadedTransform != *transform);
}

void CrownComp::rememberLoadedParameters()
{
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
    KTV_PENDING();
}

Vector3 CrownComp::worldToCrownVector(const Vector3& world, bool unitOnly)
{
    XForm toCrown;
    getWorldToCrown(toCrown, unitOnly);
    return toCrown.rotate(world);
}

void CrownComp::getWorldToCrown(XForm& out, bool unitOnly)
{
    out = inverseOf(unitOnly ? unitMatrix() : XForm(unitMatrix(), crownFrame()));
}

void CrownComp::setTransformParameters(const TransformParameters& parameters)
{
    TransformParameters* own = getTransformParameters();
    if (!own)
        return;
    *own = parameters;
    if (m_model)
        m_model->setTransformParameters(own);
}

bool CrownComp::contactWithinLimits(double first, double second)
{
    double overlap = std::numeric_limits<float>::max();
    double gap = std::numeric_limits<float>::max();
    const char* section = isA(TypeIds::TempCrownComp)       ? "TempCrownUi"
                          : isA(TypeIds::CementedCrownComp) ? "CementedCrownUi"
                                                            : nullptr;
    if (section)
    {
        overlap = Config::getDouble(section, "maxContactOverlap");
        gap = Config::getDouble(section, "maxContactGap");
    }
    auto within = [&](double v) { return v >= -overlap && v <= gap; };
    return within(first) && within(second);
}

bool CrownComp::hasSolidModel()
{
    return false;
}

std::vector<double>& CrownComp::getDistanceMap()
{
    return KTV_PENDING().ref<std::vector<double>>();
}

std::vector<Point3>& CrownComp::getSurfacePoints()
{
    return KTV_PENDING().ref<std::vector<Point3>>();
}

void CrownComp::setModel(Crown* model)
{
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
    return isAnatomical() ? m_model->parameters : m_parameters;
}

void CrownComp::applyParametersToModel(const CrownParameters& parameters)
{
    m_parameters = parameters;
    if (!m_model)
        return;
    if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
    {
        statistical->setCoefficients(statistical->modelMethod == 1 ? parameters.getAcmCoef()
                                                                   : parameters.getPcaCoef());
        statistical->setWarpLists(parameters.getAcmWarpPoints(), parameters.getAcmWarpIndexedPoints());
        statistical->setTextureData(parameters.getTextureMap());
        return;
    }
    m_model->setCrownParameters(m_parameters);
}

void CrownComp::switchToAnatomical()
{
    KTV_PENDING();
}

void CrownComp::switchToParametric()
{
    KTV_PENDING();
}

void CrownComp::refreshAnatomicalModel()
{
    KTV_PENDING();
}

void CrownComp::resetParametersToDefaults()
{
    if (isAnterior())
        getAnatomicalCrownParameters().initializeAnterior();
    else
        getAnatomicalCrownParameters().initializePosterior();
}

Point3 CrownComp::localToWorldPoint(const Point3& local, bool poiOnly)
{
    return (poiOnly ? crownFrame() : XForm(unitMatrix(), crownFrame())).transformPoint(local);
}

Vector3 CrownComp::localToWorldVector(const Vector3& local, bool poiOnly)
{
    return (poiOnly ? crownFrame() : XForm(unitMatrix(), crownFrame())).rotate(local);
}

OrientedPoint3 CrownComp::localToWorldOrientedPoint(const OrientedPoint3& local)
{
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
    brandel::ZPRComponent* found =
        root ? root->findByNumber(tooth <= 16 ? 217 - tooth : 249 - tooth) : nullptr;
    return found && found->isA(TypeIds::CrownComp) ? static_cast<CrownComp*>(found) : nullptr;
}

void CrownComp::setPairedFlag(bool paired)
{
    m_pairedFlag = paired;
    if (CrownComp* other = getPairedCrown())
        other->m_pairedFlag = paired;
}

Octree* CrownComp::getCrownOctree()
{
    if (auto* statistical = dynamic_cast<LSMCrown*>(m_model))
        return &statistical->getOctree();
    refreshSurfaceCache();
    if (!m_octree)
        buildOctree();
    return m_octree;
}

void CrownComp::buildOctree()
{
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
    delete m_octree;
    m_octree = nullptr;
    m_surfaceCache.reset();
    if (margin)
        m_marginSnapshot = *margin;
    if (marginTransform)
        m_marginTransformSnapshot = *marginTransform;
    m_crownSnapshot = *crown;
    if (crownTransform)
        m_crownTransformSnapshot = *crownTransform;
}

void CrownComp::computeDistanceMap(Octree* const[3])
{
    KTV_PENDING();
}

std::vector<double> CrownComp::getDistanceMapCopy()
{
    return KTV_PENDING();
}

void CrownComp::setDistanceMap(const std::vector<double>&)
{
    KTV_PENDING();
}

std::vector<double> CrownComp::getColorMapBaseColor()
{
    return KTV_PENDING();
}

void CrownComp::setColorMapBaseColor(const std::vector<double>&)
{
    KTV_PENDING();
}

void CrownComp::setColorMapParameter(double)
{
    KTV_PENDING();
}

CObj3D* CrownComp::getRenderObject()
{
    return KTV_PENDING();
}

bool CrownComp::isDovrenCrown()
{
    return DetermineMaterial(getCaseIdNumber(), getToothNumber()).isDovrenCrown();
}

Vector3& CrownComp::getLocalPoi(Vector3&)
{
    return KTV_PENDING().ref<Vector3>();
}

bool CrownComp::hasRestorationFeature()
{
    return KTV_PENDING();
}

void CrownComp::stampRecord(CrownParameters& record)
{
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

XForm CrownComp::unitMatrix()
{
    return unitOf(*this) ? getUnitFrame() : XForm();
}

XForm CrownComp::crownFrame()
{
    const TransformParameters* t = getTransformParameters();
    if (!t)
        return XForm();
    Transformer poi;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    return XForm(poi);
}

bool CrownComp::isKeepContact()
{
    return KTV_PENDING();
}

void CrownComp::syncFromStatisticalModel()
{
    KTV_PENDING();
}

void CrownComp::deriveAcmFromPca()
{
    KTV_PENDING();
}

void CrownComp::derivePcaFromAcm()
{
    KTV_PENDING();
}

void CrownComp::initializeFromArch(const bool* runPhases, bool setUpAbutment)
{
    const bool lingualCutback =
        DetermineMaterial(getCaseIdNumber(), getNumber() % 100).isLingualCutbackCrown();
    auto* statistical = dynamic_cast<LSMCrown*>(m_model);
    if (statistical)
        statistical->resetShape();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    ToothUnitComp* unit = unitOf(*this);
    bool initialised = false;
    if (root && unit && !lingualCutback)
    {
        int flags[33] = {};
        DfdConvert setUp(getCaseIdNumber(), root->getCrownArch(), flags, false, runPhases && *runPhases,
                         false, false, false, false, 0);
        setUp.addToothUnit(unit);
        initialised = setUp.convert(setUpAbutment, false, "ARCH");
    }
    if (initialised)
        m_logger->info("Crown parameters are initialized using the ideal crown arch.");
    else
        resetParametersToDefaults();
    if (statistical)
    {
        statistical->resetShape();
        std::vector<double> coefficients;
        statistical->getModelCoefficients(coefficients);
        m_parameters.setAcmCoef(coefficients);
    }
}

void CrownComp::fitOcclusionToOpposing()
{
    KTV_PENDING();
}

void CrownComp::fitToAbutment()
{
    KTV_PENDING();
}

void CrownComp::makeContact(bool)
{
    KTV_PENDING();
}

void CrownComp::cutOverlap()
{
    KTV_PENDING();
}

void CrownComp::cutToExcursion()
{
    KTV_PENDING();
}

void CrownComp::fitToCast(bool)
{
    KTV_PENDING();
}

void CrownComp::runCrownRestoration(int)
{
    KTV_PENDING();
}

void CrownComp::mapTexture(bool)
{
    KTV_PENDING();
}

brandel::CastComponent* CrownComp::findCastComponent(const std::string&)
{
    return KTV_PENDING();
}

brandel::Component* CrownComp::getTextureSource(bool)
{
    return KTV_PENDING();
}

void CrownComp::alignFacialLingual()
{
    KTV_PENDING();
}

void CrownComp::initCoefficientBounds(OptParameters&, bool, int)
{
    KTV_PENDING();
}

double CrownComp::getHeightAboveMargin()
{
    return KTV_PENDING();
}

void CrownComp::setParametricParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::setAnatomicalParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

void CrownComp::setBridgeBottomParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

} // namespace KTV
