/*
 * Keeps the upper and the lower arch of a case below one common frame. recomputeFrame derives that
 * frame from both arches and stores each arch's placement relative to it; syncArchXForms goes the
 * other way and writes the full placements back before a database write. Parameter edits go to
 * both arch records, while the getters read the upper one. Commands, loading and setArchTransforms
 * change the arches first and then call recomputeFrame. While m_ready is false, as after
 * construction with a mode other than 0, the frame, the write-back and the crown updates are
 * skipped.
 */
#include "editor/case/CombinedArchComponent.h"

#include "components/commands/update/UpdateExpressionArchCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/arch/Arch.h"
#include "design/constraints/ArchDetermineNotify.h"
#include "design/constraints/CSolver.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/RecordCommands.h"
#include "editor/case/UpdateCrownThread.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <boost/thread/mutex.hpp>

#include <vtkPolyData.h>

#include <string>

namespace brandel
{

CombinedArchComponent::CombinedArchComponent(Component* parent, const CaseId& caseId, int mode)
    : ZPRComponent{"Arch", caseId, 0, parent}, m_ready{mode == 0}, m_lock{std::make_unique<boost::mutex>()}
{
    m_upperArch = new ArchComponent(this, 107, caseId, mode);
    m_lowerArch = new ArchComponent(this, 108, caseId, mode);
}

CombinedArchComponent::~CombinedArchComponent()
{
    delete m_upperArch;
    delete m_lowerArch;
}

int CombinedArchComponent::getId() const
{
    return 110;
}

void CombinedArchComponent::handleEvent(KTV::Command& command)
{
    // Record commands are tried first; one that is handled there does not reach the arch code.
    if (handleRecordCommand(command, *this, m_isNew))
        return;
    if (const auto* archCommand = dynamic_cast<const KTV::UpdateExpressionArchCmd*>(&command))
        applyArchCommand(*archCommand);
}

void CombinedArchComponent::handleUndoEvent(KTV::Command& command)
{
    // Undo takes the same path as the forward event, so what gets set is whatever the command
    // returns at this moment.
    if (const auto* archCommand = dynamic_cast<const KTV::UpdateExpressionArchCmd*>(&command))
        applyArchCommand(*archCommand);
}

vtkSmartPointer<vtkPolyData> CombinedArchComponent::getOutput()
{
    // The combined arch has no surface of its own, so callers have to accept null.
    return nullptr;
}

void CombinedArchComponent::dbinsert()
{
    // Has to come before the arches write themselves, so that their full placements match the
    // current transforms.
    syncArchXForms();
    m_upperArch->dbinsert();
    m_lowerArch->dbinsert();
}

void CombinedArchComponent::dbupdate()
{
    syncArchXForms();
    m_upperArch->dbupdate();
    m_lowerArch->dbupdate();
}

void CombinedArchComponent::revalidate()
{
    notifySolver();
}

bool CombinedArchComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CombinedArchComponent;
}

int CombinedArchComponent::getTypeId() const
{
    return KTV::TypeIds::CombinedArchComponent;
}

void CombinedArchComponent::dbselect()
{
    // The order matters: the frame is built from the loaded arches, and the reference then takes
    // the upper placement that results from it.
    m_upperArch->dbselect();
    m_lowerArch->dbselect();
    recomputeFrame();
    replaceReference(m_upperArch->getArchModel()->getParameters(), getUpperArchTransform());
}

bool CombinedArchComponent::replaceReference(const KTV::ArchParameters& parameters,
                                             const KTV::XForm& upperTransform)
{
    // Sizes are compared first so that the loops index both matrices within range; the loops stop
    // at the first difference. The comparison is exact, so 1.0 against 1.0000001 is a change. The
    // new values become the reference either way.
    bool changed = parameters != m_referenceParameters ||
                   m_referenceTransform.rows() != upperTransform.rows() ||
                   m_referenceTransform.cols() != upperTransform.cols();
    for (unsigned r = 0; !changed && r < upperTransform.rows(); ++r)
        for (unsigned c = 0; !changed && c < upperTransform.cols(); ++c)
            changed = m_referenceTransform(r, c) != upperTransform(r, c);
    m_referenceParameters = parameters;
    m_referenceTransform = upperTransform;
    return changed;
}

void CombinedArchComponent::notifySolver()
{
    // The pointer is loaded once, so the solver tested is the solver used. Without one the notice
    // is dropped.
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->add(this, nullptr, std::make_unique<KTV::ArchDetermineNotify>());
}

KTV::XForm CombinedArchComponent::getUpperArchTransform()
{
    return getTransform() * m_upperArch->getTransform();
}

KTV::XForm CombinedArchComponent::getLowerArchTransform()
{
    return getTransform() * m_lowerArch->getTransform();
}

ArchComponent* CombinedArchComponent::archOf(int toothNumber) const
{
    // Tooth 16 still belongs to the upper arch, 17 is the first of the lower one.
    return toothNumber > 16 ? m_lowerArch : m_upperArch;
}

ACMComponent* CombinedArchComponent::getCrownComponent(int toothNumber)
{
    return archOf(toothNumber)->getCrownComponent(toothNumber);
}

void CombinedArchComponent::getCrownPoint(KTV::Point3& point, int toothNumber, int index)
{
    ArchComponent* arch = archOf(toothNumber);
    KTV::LSMCrown* crown = arch->getArchModel()->findCrown(toothNumber);
    // point keeps its old value when the arch has no such crown, so the caller should set it
    // beforehand.
    if (!crown)
        return;
    KTV::Point3 local;
    crown->getControlPointPosition(local, index, true);
    // This component's own transform is left out, so the point is in the frame of the combined
    // arch, unlike the results of getUpperArchTransform and getLowerArchTransform.
    point = (arch->getTransform() * crown->getXForm()).transformPoint(local);
}

void CombinedArchComponent::setArchTransforms(const KTV::XForm& upper, const KTV::XForm& lower)
{
    // Both full placements have to be set before recomputeFrame, which derives the relative ones
    // from them.
    m_upperArch->setArchXForm(upper);
    m_lowerArch->setArchXForm(lower);
    recomputeFrame();
}

void CombinedArchComponent::updateArches()
{
    m_upperArch->updateChildren();
    m_lowerArch->updateChildren();
}

void CombinedArchComponent::forEachCrown(const std::function<void(KTV::LSMCrown&)>& apply)
{
    for (ArchComponent* arch : {m_upperArch, m_lowerArch})
        for (KTV::LSMCrown* crown : arch->getArchModel()->crowns)
            apply(*crown);
}

void CombinedArchComponent::setCrownOptionA(char option)
{
    if (option == m_crownOptionA)
        return;
    forEachCrown([option](KTV::LSMCrown& crown) { crown.setDisplayFlag(option != 0); });
    updateCrowns();
    // Stored last: if the update throws, the old value stays and setting the same option again is
    // not skipped by the check above.
    m_crownOptionA = option;
}

void CombinedArchComponent::setCrownOptionB(int option)
{
    if (option == m_crownOptionB)
        return;
    forEachCrown([option](KTV::LSMCrown& crown) { crown.setDisplayMode(option); });
    updateCrowns();
    m_crownOptionB = option;
}

void CombinedArchComponent::recomputeFrame()
{
    if (!m_ready)
        return;
    // boost::mutex is not recursive, so nothing called from here on may come back into
    // recomputeFrame on the same thread.
    boost::mutex::scoped_lock guard(*m_lock);
    if (!m_upperArch->hasFrameTeeth() || !m_lowerArch->hasFrameTeeth())
        return;
    KTV::Vector3 xUpper, yUpper, zUpper, xLower, yLower, zLower;
    KTV::Point3 originUpper, originLower;
    m_upperArch->computeArchFrame(xUpper, yUpper, zUpper, originUpper, false);
    m_lowerArch->computeArchFrame(xLower, yLower, zLower, originLower, false);
    // Summing the axes gives their mean direction; the length does not matter, as they are
    // normalized below. The arches' own y axes are not used: y is built as x cross z, so x =
    // (1,0,0) and z = (0,0,1) give (0,-1,0), and swapping the operands would flip it.
    KTV::Vector3 x(xUpper.x + xLower.x, xUpper.y + xLower.y, xUpper.z + xLower.z);
    KTV::Vector3 z(zUpper.x + zLower.x, zUpper.y + zLower.y, zUpper.z + zLower.z);
    KTV::Vector3 y = x.cross(z);
    // Crowns without their arch model's placement (no dual model) sit on one point: no frame.
    if (!(y.length() > 1e-12 * x.length() * z.length()) || x.length() == 0.0 || z.length() == 0.0)
    {
        static const KTV::Logger logger("morvane.zpr.components.combinedarchcomponent");
        logger.warn("CombinedArchComponent: the arch frame of case " + std::to_string(getCaseId().id) +
                    " is degenerate; the arch frame is left as it was");
        return;
    }
    x.normalize();
    y.normalize();
    z.normalize();
    // Midpoint of the two arch origins: heights of 4 and 10 give 7.
    const KTV::Point3 origin((originUpper.x + originLower.x) / 2, (originUpper.y + originLower.y) / 2,
                             (originUpper.z + originLower.z) / 2);
    const KTV::XForm frame(x, y, z, origin, KTV::Triplet(1, 1, 1));
    const KTV::XForm inverse(!frame);
    // Computed from the stored full placement, not from the arch's current transform, so repeated
    // calls do not add up. With a frame shifted by 7 and an arch at 4 the arch gets -3, and frame
    // times arch gives 4 again.
    m_upperArch->setTransform(inverse * m_upperArch->getArchXForm());
    m_lowerArch->setTransform(inverse * m_lowerArch->getArchXForm());
    setTransform(frame);
}

void CombinedArchComponent::syncArchXForms()
{
    if (!m_ready)
        return;
    // The reverse of recomputeFrame: frame times relative placement becomes the stored full
    // placement. The frame itself is left alone.
    m_upperArch->setArchXForm(getUpperArchTransform());
    m_lowerArch->setArchXForm(getLowerArchTransform());
}

void CombinedArchComponent::updateCrowns()
{
    if (!m_ready)
        return;
    KTV::ThreadPool pool;
    // One task per crown of both arches. The tasks are given plain pointers, so the crowns must
    // not be removed while the pool works.
    forEachCrown([&pool](KTV::LSMCrown& crown)
                 { pool.add(std::make_shared<KTV::UpdateCrownThread>(&crown)); });
    pool.run();
}

void CombinedArchComponent::applyArchCommand(const KTV::UpdateExpressionArchCmd& command)
{
    const KTV::ArchParameters parameters = command.getArchParameters();
    // Both arches take the same parameters and the same transform; what tells them apart
    // afterwards is their own data.
    m_upperArch->getArchModel()->setParameters(parameters);
    m_lowerArch->getArchModel()->setParameters(parameters);
    m_upperArch->setArchXForm(command.getArchTransform());
    m_lowerArch->setArchXForm(command.getArchTransform());
    recomputeFrame();
    auto* caseRoot = dynamic_cast<KTV::QuorvaneCaseComp*>(getParent());
    if (!caseRoot)
        return;
    for (const auto& [toothNumber, unitParameters] : command.getUnitParameters())
    {
        // Crowns are looked up under the tooth number plus 200, so tooth 8 is found as 208, and
        // the unit is the parent of that component. Teeth without such a component, or whose
        // parent is no tooth unit, are skipped.
        brandel::ZPRComponent* crown = caseRoot->findByNumber(toothNumber + 200);
        if (auto* unit = crown ? dynamic_cast<KTV::ToothUnitComp*>(crown->getParent()) : nullptr)
            unit->setToothUnitParameters(unitParameters);
    }
}

double CombinedArchComponent::getCoefficient(std::size_t index) const
{
    const std::vector<double>& coefficients = m_upperArch->getArchModel()->getParameters().getCoefficients();
    // index counts from 1: with three coefficients, 3 reads the last one and 4 gives 0.0. For 0
    // the unsigned subtraction wraps to the largest value, which fails the test and gives 0.0 too.
    return index - 1 < coefficients.size() ? coefficients[index - 1] : 0.0;
}

void CombinedArchComponent::setCoefficient(std::size_t index, double value)
{
    editBothRecords(
        [index, value](KTV::ArchParameters& parameters)
        {
            // Works on a copy that is then set as a whole. index must be at least 1; a short list
            // is filled with zeros, so setting 4 in a list of two leaves the third at 0.0.
            std::vector<double> coefficients = parameters.getCoefficients();
            if (coefficients.size() < index)
                coefficients.resize(index, 0.0);
            coefficients[index - 1] = value;
            parameters.setCoefficients(coefficients);
        });
}

double CombinedArchComponent::getTeethFlAngle() const
{
    // Reading the upper record is enough as long as changes go through editBothRecords or
    // applyArchCommand, which give both arches the same value.
    return m_upperArch->getArchModel()->getParameters().getTeethFlAngle();
}

double CombinedArchComponent::getTeethHeight() const
{
    return m_upperArch->getArchModel()->getParameters().getTeethHeight();
}

double CombinedArchComponent::getTeethSharpness() const
{
    return m_upperArch->getArchModel()->getParameters().getTeethSharpness();
}

void CombinedArchComponent::setTeethFlAngle(double value)
{
    editBothRecords([value](KTV::ArchParameters& parameters) { parameters.setTeethFlAngle(value); });
}

void CombinedArchComponent::setTeethHeight(double value)
{
    editBothRecords([value](KTV::ArchParameters& parameters) { parameters.setTeethHeight(value); });
}

void CombinedArchComponent::setTeethSharpness(double value)
{
    editBothRecords([value](KTV::ArchParameters& parameters) { parameters.setTeethSharpness(value); });
}

void CombinedArchComponent::editBothRecords(const std::function<void(KTV::ArchParameters&)>& edit)
{
    // Edits the records in place. This call itself starts no frame, crown or solver update; that
    // is left to the caller.
    for (ArchComponent* arch : {m_upperArch, m_lowerArch})
        edit(arch->getArchModel()->getParameters());
}

void CombinedArchComponent::setBridgeOffset(double value)
{
    // Unlike the crown options, an unchanged value is not filtered out, so each call runs the
    // crown update.
    m_bridgeOffset = value;
    updateCrowns();
}

} // namespace brandel
