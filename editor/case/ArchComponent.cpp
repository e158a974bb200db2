/*
 * Builds the component subtree of one dental arch around an arch model it owns, and stores the
 * arch's parameters and placement. Each crown and connector of the model gets a child component,
 * and the lookups find these children again by type. Two transforms live side by side: the base's
 * transform, which updateChildren() hands to the children, and m_archXForm, which is stored with
 * the arch and places the control points for the central point and the arch frame. The record
 * methods all run inside guarded().
 */
#include "editor/case/ArchComponent.h"

#include "data/access/DAOSysException.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/arch/Arch.h"
#include "design/arch/CrownConnector.h"
#include "design/constraints/ArchDetermineNotify.h"
#include "design/constraints/CSolver.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/CrownConnectorComponent.h"
#include "editor/case/RecordCommands.h"
#include "editor/case/StoredTransform.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <memory>

namespace brandel
{

namespace
{

constexpr int kLowerArch = 108;
const char* const kOperation = "ZPR6 Operation";
const char* const kRecordVersion = "12.7.3-1";

// The frame teeth of an arch: the two central incisors, then the two first molars.
struct FrameTeeth
{
    int incisorA, incisorB, molarA, molarB;
};

// Arch 108 gives teeth 25, 24, 19 and 30; every other id gets the set 8, 9, 14 and 3. The order
// matters, because computeArchFrame() reads a different control point for the A and the B tooth of
// each pair.
FrameTeeth frameTeeth(int archId)
{
    if (archId == kLowerArch)
        return {25, 24, 19, 30};
    return {8, 9, 14, 3};
}

std::unique_ptr<KTV::ArchParametersDAO> archDao()
{
    std::unique_ptr<KTV::ArchParametersDAO> dao(KTV::ArchParametersDAOFactory::getDAO(""));
    // A missing DAO becomes the exception type that guarded() catches, so it is logged like a
    // failed read or write.
    if (!dao)
        throw KTV::ArchParametersDAOSysException("Can't access database.");
    return dao;
}

} // namespace

ArchComponent::ArchComponent(Component* parent, int archId, const CaseId& caseId, int mode)
    : ZPRComponent{archId == kLowerArch ? "LowerArch" : "UpperArch", caseId, 0, parent},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.archcomponent")}
{
    KTV::NeighborLoader loader;
    loader.load(caseId.id, false);
    m_archModel = new KTV::Arch(archId, &loader, mode != 0);

    const std::string side = archId == kLowerArch ? "Lower" : "Upper";
    // Kept in the order of the model's crowns, because the connectors below find their two crowns
    // by position.
    std::vector<ACMComponent*> crowns;
    for (KTV::LSMCrown* crown : m_archModel->crowns)
        crowns.push_back(
            new ACMComponent(this, "ACMComp" + side + std::to_string(crown->toothNumber), crown));
    for (std::size_t i = 0; i < m_archModel->connectors.size(); ++i)
    {
        auto* connector = new CrownConnectorComponent(this, "CrownConnectorComp" + side + std::to_string(i),
                                                      m_archModel->connectors[i]);
        // Connector i joins crowns i and i + 1. With three crowns, connector 0 joins 0 and 1,
        // connector 1 joins 1 and 2, and a connector 2 would be left without crowns, as there is
        // no index 3.
        if (i + 1 < crowns.size())
            connector->setCrowns(crowns[i], crowns[i + 1]);
    }
}

// The loop ends only because deleting a child also takes it out of getChildren(). A child that
// stayed in the list would be deleted twice.
ArchComponent::~ArchComponent()
{
    // The children hold the crown models and connectors of the arch model: they go first.
    while (!getChildren().empty())
        delete getChildren().back();
    delete m_archModel;
}

int ArchComponent::getId() const
{
    return m_archModel->archId;
}

void ArchComponent::handleEvent(KTV::Command& command)
{
    handleRecordCommand(command, *this, m_isNew);
}

vtkSmartPointer<vtkPolyData> ArchComponent::getOutput()
{
    return nullptr;
}

// Raises the caught exception itself again, so its type and contents survive. Only
// ArchParametersDAOSysException is handled, which is why the record methods also request the
// transformer DAO with that type.
template <class Step> void ArchComponent::guarded(const char* operation, Step&& step)
{
    try
    {
        step();
    }
    catch (const KTV::ArchParametersDAOSysException& e)
    {
        m_logger->error(std::string(" (ArchComponent::") + operation +
                        ") ArchParametersDAO exception caught:");
        m_logger->error(e.what());
        throw;
    }
}

// Has to run before the record is created or updated, since the DAO is handed these same
// parameters.
void ArchComponent::stampParameters()
{
    KTV::ArchParameters& parameters = m_archModel->getParameters();
    parameters.setVersion(kRecordVersion);
    parameters.setOperation(kOperation);
    parameters.setSite(KTV::getComputerName());
}

// Call it after the store, when the parameters hold the stored record. For case 12, arch 108,
// sequence 5 and case tooth id 77, an insert logs "12-108 (5) : inserted arch parameters, id is 5
// 77".
void ArchComponent::logStored(const char* what)
{
    const KTV::ArchParameters& parameters = m_archModel->getParameters();
    const std::string seq = std::to_string(parameters.getSeq());
    m_logger->info(std::to_string(getCaseId().id) + "-" + std::to_string(getId()) + " (" + seq +
                   ") : " + what + " arch parameters, id is " + seq + " " +
                   std::to_string(parameters.getCaseToothId()));
}

void ArchComponent::dbselect()
{
    guarded("dbselect",
            [this]
            {
                // The parameters are replaced before the transform is read, so a failure in the
                // second read leaves new parameters beside the old placement.
                m_archModel->setParameters(archDao()->read(getCaseId().id, getId(), nullptr));
                const KTV::Transformer stored =
                    requireTransformerDao<KTV::ArchParametersDAOSysException>()->read(getCaseId().id, getId(),
                                                                                      nullptr, nullptr);
                // Unlike a crown, which keeps its transform, the arch goes back to a default XForm
                // when the stored one is all zero.
                m_archXForm = isAllZero(stored) ? KTV::XForm() : KTV::XForm(stored);
            });
}

void ArchComponent::dbinsert()
{
    guarded("dbinsert",
            [this]
            {
                stampParameters();
                // The record returned by create() replaces the parameters in the model, so the log
                // line below reports the values of the stored row.
                m_archModel->getParameters() =
                    archDao()->create(getCaseId().id, getId(), m_archModel->getParameters());
                logStored("inserted");
                requireTransformerDao<KTV::ArchParametersDAOSysException>()->create(
                    getCaseId().id, getId(), toTransformer(m_archXForm), kOperation);
            });
}

void ArchComponent::dbupdate()
{
    guarded("dbupdate",
            [this]
            {
                stampParameters();
                std::unique_ptr<KTV::ArchParametersDAO> dao = archDao();
                // A false result means nothing was updated, and the record is created instead.
                if (dao->update(m_archModel->getParameters()))
                    logStored("updated");
                else
                {
                    m_archModel->getParameters() =
                        dao->create(getCaseId().id, getId(), m_archModel->getParameters());
                    logStored("inserted");
                }
                std::unique_ptr<KTV::TransformerDAO> transformers =
                    requireTransformerDao<KTV::ArchParametersDAOSysException>();
                const KTV::Transformer transform = toTransformer(m_archXForm);
                // The transform has its own fallback, independent of the parameters: either record
                // can be updated while the other is created.
                if (!transformers->update(getCaseId().id, getId(), transform, false))
                    transformers->create(getCaseId().id, getId(), transform, kOperation);
            });
}

bool ArchComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::ArchComponent;
}

int ArchComponent::getTypeId() const
{
    return KTV::TypeIds::ArchComponent;
}

void ArchComponent::notifySolver()
{
    // The pointer is loaded once, so the null test and the call use the same solver. Without a
    // solver no notification is queued.
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->add(this, nullptr, std::make_unique<KTV::ArchDetermineNotify>());
}

ACMComponent* ArchComponent::getCrownComponent(int toothNumber)
{
    m_archModel->update();
    // Crowns and connectors share one child list, so the cast is what skips the connectors.
    for (Component* child : getChildren())
        if (auto* crown = dynamic_cast<ACMComponent*>(child); crown && crown->getToothNumber() == toothNumber)
            return crown;
    return nullptr;
}

std::vector<ACMComponent*> ArchComponent::getCrownComponents()
{
    std::vector<ACMComponent*> crowns;
    for (Component* child : getChildren())
        if (auto* crown = dynamic_cast<ACMComponent*>(child))
            crowns.push_back(crown);
    return crowns;
}

CrownConnectorComponent* ArchComponent::getConnectorComponent(const KTV::CrownConnector* connector)
{
    for (Component* child : getChildren())
        if (auto* component = dynamic_cast<CrownConnectorComponent*>(child);
            component && component->getConnectorModel() == connector)
            return component;
    return nullptr;
}

void ArchComponent::updateChildren()
{
    m_archModel->update();
    // Taken once after the model update and given to crowns and connectors alike; m_archXForm
    // plays no part here.
    const KTV::XForm local = getTransform();
    for (Component* child : getChildren())
        child->setTransform(local);
}

// The crown must exist, as the lookup result is used without a test. Both callers check their
// teeth first.
KTV::Point3 ArchComponent::placedControlPoint(int toothNumber, int index)
{
    KTV::LSMCrown* crown = m_archModel->findCrown(toothNumber);
    KTV::Point3 point;
    crown->getControlPointPosition(point, index, true);
    // The crown's own placement applies first, then that of the arch. Swapping the factors would
    // move the point elsewhere.
    return (m_archXForm * crown->getXForm()).transformPoint(point);
}

bool ArchComponent::hasFrameTeeth()
{
    const FrameTeeth teeth = frameTeeth(getId());
    // Stops at the first missing tooth, so one call logs at most one warning.
    for (int tooth : {teeth.incisorA, teeth.incisorB, teeth.molarA, teeth.molarB})
        if (!m_archModel->findCrown(tooth))
        {
            m_logger->warn("ArchComponent: no crown of tooth " + std::to_string(tooth) + " in arch " +
                           std::to_string(getId()) + "; the arch frame is left as it was");
            return false;
        }
    return true;
}

KTV::Point3 ArchComponent::getCentralPoint()
{
    const FrameTeeth teeth = frameTeeth(getId());
    // Needs the incisors only, so an arch without its first molars still has a central point.
    // Without either incisor the result is (0, 0, 0), with no warning.
    if (!m_archModel->findCrown(teeth.incisorA) || !m_archModel->findCrown(teeth.incisorB))
        return KTV::Point3(0, 0, 0);
    const KTV::Point3 a = placedControlPoint(teeth.incisorA, 9);
    const KTV::Point3 b = placedControlPoint(teeth.incisorB, 10);
    return KTV::Point3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

void ArchComponent::computeArchFrame(KTV::Vector3& x, KTV::Vector3& y, KTV::Vector3& z, KTV::Point3& origin,
                                     bool normalise)
{
    // Callers must initialise the outputs themselves, because this return leaves them untouched.
    if (!hasFrameTeeth())
        return;
    const FrameTeeth teeth = frameTeeth(getId());
    const KTV::Point3 a1 = placedControlPoint(teeth.incisorA, 1);
    const KTV::Point3 a2 = placedControlPoint(teeth.incisorB, 2);
    const KTV::Point3 anterior((a1.x + a2.x) / 2, (a1.y + a2.y) / 2, (a1.z + a2.z) / 2);
    const KTV::Point3 p1 = placedControlPoint(teeth.molarA, 1);
    const KTV::Point3 p2 = placedControlPoint(teeth.molarB, 2);
    origin = KTV::Point3((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
    // With molar points (-20, 0, 30) and (20, 0, 30) and the incisor midpoint at (0, 0, 0), origin
    // is (0, 0, 30), x is (40, 0, 0) and z is (0, 0, 30).
    x = KTV::Vector3(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
    z = KTV::Vector3(origin.x - anterior.x, origin.y - anterior.y, origin.z - anterior.z);
    // Perpendicular to both other axes; reversing the operands would flip its sign. In the example
    // above it is (0, -1200, 0). Nothing forces x and z themselves to be at right angles.
    y = x.cross(z);
    // Without this step x keeps the distance between the molar points as its length, and z the
    // distance from the incisor midpoint to origin.
    if (normalise)
    {
        x.normalize();
        y.normalize();
        z.normalize();
    }
}

} // namespace brandel
