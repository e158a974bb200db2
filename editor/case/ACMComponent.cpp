/*
 * Wraps one crown model as a component and keeps its placement in the transformer records. The
 * constructor and getOutput() copy the model's placement into the component, while dbselect() sets
 * it from the stored record. The three record methods run inside guarded(), which logs a DAO
 * failure before passing it on.
 */
#include "editor/case/ACMComponent.h"

#include "data/access/DAOSysException.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/RecordCommands.h"
#include "editor/case/StoredTransform.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <memory>

namespace brandel
{

namespace
{

// Added to the tooth number to form the record number, so tooth 8 is stored as 208. That keeps
// crowns apart from the arch, which stores its own transform under its arch id, such as 108.
constexpr int kCrownRecordBase = 200;
const char* const kOperation = "ZPR6 Operation";

} // namespace

// The crown model must not be null, since its tooth number is read for the base class. A null
// parent is accepted and gives a default case id.
ACMComponent::ACMComponent(Component* parent, const std::string& name, KTV::LSMCrown* crownModel)
    : Component{parent, name, parent ? parent->getCaseId() : CaseId{}, crownModel->toothNumber},
      m_crownModel{crownModel}, m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.acmcomponent")}
{
    setTransform(m_crownModel->getXForm());
    m_crownModel->setDisplayFlag(false);
    m_crownModel->setAllOffsets(0.0);
    m_crownModel->update();
}

ACMComponent::~ACMComponent() = default;

int ACMComponent::getId() const
{
    return 0;
}

void ACMComponent::handleEvent(KTV::Command& command)
{
    handleRecordCommand(command, *this, m_notStored);
}

vtkSmartPointer<vtkPolyData> ACMComponent::getOutput()
{
    // Replaces whatever transform the component was given since the last call.
    setTransform(m_crownModel->getXForm());
    m_crownModel->update();
    return m_crownModel->polyData;
}

// Raises a new exception that carries only the message. Other exception types pass through without
// a log line.
template <class Step> void ACMComponent::guarded(const char* operation, Step&& step)
{
    try
    {
        step();
    }
    catch (const KTV::TransformerDAOSysException& e)
    {
        m_logger->error(std::string(" (ACMComponent::") + operation + ") TransformerDAO exception caught:");
        m_logger->error(e.what());
        throw KTV::TransformerDAOSysException(e.what());
    }
}

void ACMComponent::dbselect()
{
    guarded("dbselect",
            [this]
            {
                const KTV::Transformer stored =
                    requireTransformerDao<KTV::TransformerDAOSysException>()->read(
                        getCaseId().id, kCrownRecordBase + getToothNumber());
                // An all-zero record leaves the current transform as it is.
                if (!isAllZero(stored))
                    setTransform(KTV::XForm(stored));
            });
}

void ACMComponent::dbinsert()
{
    guarded("dbinsert",
            [this]
            {
                requireTransformerDao<KTV::TransformerDAOSysException>()->create(
                    getCaseId().id, kCrownRecordBase + getToothNumber(), transformToStore(), kOperation, "");
            });
}

void ACMComponent::dbupdate()
{
    guarded("dbupdate",
            [this]
            {
                std::unique_ptr<KTV::TransformerDAO> dao =
                    requireTransformerDao<KTV::TransformerDAOSysException>();
                const int number = kCrownRecordBase + getToothNumber();
                const KTV::Transformer transform = transformToStore();
                // A false result from update() leads to a create under the same number.
                if (!dao->update(getCaseId().id, number, transform, false))
                    dao->create(getCaseId().id, number, transform, kOperation, "");
            });
}

KTV::Transformer ACMComponent::transformToStore()
{
    Component* parent = getParent();
    const KTV::XForm local = getTransform();
    return toTransformer(parent ? parent->getTransform() * local : local);
}

} // namespace brandel
