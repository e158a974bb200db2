/*
 * Builds the virtual articulator from the case's two casts, draws its frame as lines and moves
 * casts and tooth units through excursion steps. buildGeometry() has to succeed first: it sets
 * m_articulator and records the start placements, and until then the moves return early. moveUL()
 * and moveCondyle() change the articulator and redraw through rebuildLines(), while moveCast()
 * changes component transforms and leaves the lines alone. The articulator's current excursion and
 * viewFlag, read but not set here, choose the step table and the mode.
 */
#include "editor/case/VAFrameComponent.h"

#include "automation/ArchFitCheck.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "design/occlusion/VirtArticulator.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"

#include <vtkAppendPolyData.h>
#include <vtkPolyData.h>

#include <filesystem>
#include <vector>

namespace brandel
{

namespace
{

KTV::ToothUnitComp* toothUnitOf(KTV::QuorvaneCaseComp* root, int tooth)
{
    // The cast yields null when the number belongs to a component of another type, so callers
    // treat that like a missing unit.
    return root ? dynamic_cast<KTV::ToothUnitComp*>(root->findByNumber(tooth)) : nullptr;
}

// The articulator's data when it was built with data, else null.
KTV::VADATA* dataOf(KTV::VirtArticulator* articulator)
{
    return articulator && articulator->valid ? articulator->data() : nullptr;
}

} // namespace

// Nothing is built here: the outputs start empty and m_articulator stays null until
// buildGeometry() succeeds.
VAFrameComponent::VAFrameComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                   void* articulatorContext, Component* parent,
                                   KTV::QuorvaneCaseComp* caseComponent, Component* upperCast,
                                   Component* lowerCast)
    : ZPRComponent(name, caseId, toothNumber, parent), m_output(vtkSmartPointer<vtkPolyData>::New()),
      m_upperFrameLines(vtkSmartPointer<vtkPolyData>::New()),
      m_lowerFrameLines(vtkSmartPointer<vtkPolyData>::New()), m_upperCast(upperCast), m_lowerCast(lowerCast),
      m_caseComponent(caseComponent), m_articulatorContext(articulatorContext),
      m_appender(vtkSmartPointer<vtkAppendPolyData>::New())
{
}

VAFrameComponent::~VAFrameComponent() = default;

int VAFrameComponent::getId() const
{
    return -1;
}

void VAFrameComponent::handleEvent(KTV::Command&)
{
    buildGeometry();
}

vtkSmartPointer<vtkPolyData> VAFrameComponent::getOutput()
{
    return m_output;
}

void VAFrameComponent::buildGeometry()
{
    if (!m_upperCast || !m_lowerCast || !m_caseComponent)
        return;
    const int caseItem = m_caseComponent->getCaseItemId();
    const std::string number = std::to_string(caseItem);
    // Case item 10003206, for example, needs 10003206/10003206-va.txt below the models folder.
    const std::filesystem::path closePoints =
        std::filesystem::path(KTV::DataPaths::models("")) / number / (number + "-va.txt");
    if (!std::filesystem::exists(closePoints))
    {
        KTV::writeConsoleLine("Cannot init articulator. Please run dfd2");
        return;
    }
    if (!KTV::Config::getBool("VirtualArticulator", "Enable"))
    {
        // An empty articulator is requested, but m_articulator is not assigned on this path, so a
        // frame that was never built keeps ignoring moves.
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false);
        KTV::writeConsoleLine("create empty VA");
        return;
    }
    if (!KTV::ArchFitCheck(caseItem, 500.0, 2))
    {
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false);
        KTV::writeConsoleLine("No VALID FAM. create empty VA");
        return;
    }
    KTV::writeConsoleLine("create VA.............waiting");
    // The case's casts are plain components (CastComponent), not ZPR components.
    const KTV::XForm upperTransform = m_upperCast->getTransform();
    KTV::VirtArticulator* articulator = KTV::VirtArticulator::instance(
        m_caseComponent, m_articulatorContext, m_upperCast->getOutput(), m_lowerCast->getOutput(),
        &upperTransform, m_lowerCast->getTransform(), true);
    KTV::VADATA* data = dataOf(articulator);
    if (!data)
        return;
    // Assigned before rebuildLines(), which reads the articulator through this member and would
    // otherwise draw nothing on the first build.
    m_articulator = articulator;
    data->computeExcursion(articulator->currentExcursion);
    KTV::writeConsoleLine("done");
    rebuildLines();
    // These start placements are what moveCast() returns to outside slider mode, so they are taken
    // again with each successful build.
    m_upperCastStart = m_upperCast->getTransform();
    m_lowerCastStart = m_lowerCast->getTransform();
    // The 33 entries are indexed by tooth number directly; a number without a unit gets a default
    // transform that is not used unless a unit appears later.
    for (int tooth = 0; tooth <= 32; ++tooth)
    {
        KTV::ToothUnitComp* unit = toothUnitOf(m_caseComponent, tooth);
        m_toothStart[static_cast<std::size_t>(tooth)] = unit ? unit->getTransform() : KTV::XForm();
    }
}

void VAFrameComponent::rebuildLines()
{
    KTV::VADATA* data = dataOf(m_articulator);
    if (!data)
        return;
    const KTV::JawKinematics& kinematics = *data->kinematics();
    // Articulator frame (millimetres) into case coordinates.
    const KTV::XForm placement = KTV::detail::inverseXForm(data->caseToWork()) *
                                 KTV::detail::inverseXForm(kinematics.workToArticulator());
    const double* size = kinematics.upperSize();
    const double w = size[0], h = size[1], d = size[2];
    // The upper member moves with the frame offset of the current step; the tracks stay.
    const KTV::Vector3 offset = m_articulator->frameOffset();
    auto corner = [&](double x, double y, double z)
    { return placement.transformPoint(KTV::Point3(KTV::Point3(x, y, z) + offset)); };
    // One continuous line: the left track backwards, the frame outline, then the right track
    // forwards.
    std::vector<KTV::Point3> upperLine;
    const std::vector<KTV::Point3>& left = kinematics.leftTrack();
    // The decrement happens inside the test, so with four points the loop visits 3, 2 and 1 and
    // leaves out point 0; an empty track is skipped.
    for (std::size_t i = left.size(); i-- > 1;)
        upperLine.push_back(placement.transformPoint(left[i]));
    // The middle of the front edge is visited twice, (0, -h/2, -d/2) before and after (0, h/2,
    // -d/2), so the upright is drawn without breaking the polyline.
    for (const KTV::Point3& c :
         {corner(w / 2, -h / 2, d / 2), corner(w / 2, -h / 2, -d / 2), corner(0, -h / 2, -d / 2),
          corner(0, h / 2, -d / 2), corner(0, -h / 2, -d / 2), corner(-w / 2, -h / 2, -d / 2),
          corner(-w / 2, -h / 2, d / 2)})
        upperLine.push_back(c);
    for (const KTV::Point3& p : kinematics.rightTrack())
        upperLine.push_back(placement.transformPoint(p));
    m_upperFrameLines->Initialize();
    KTV::appendPolylineToPolyData(upperLine, m_upperFrameLines);

    // The lower member (Bonwill) triangle: the condyles' midpoint, the condyle axis and the
    // direction towards the incisal point.
    const KTV::Point3 q = kinematics.referenceFrame().origin;
    // The base runs 55 to either side of the origin along x and the apex lies 110 along y; the
    // apex is repeated at the end to close the outline.
    const KTV::Vector3 u(1, 0, 0), v(0, 1, 0);
    const std::vector<KTV::Point3> triangle{placement.transformPoint(KTV::Point3(q + v * 110.0)),
                                            placement.transformPoint(KTV::Point3(q + u * 55.0)),
                                            placement.transformPoint(KTV::Point3(q - u * 55.0)),
                                            placement.transformPoint(KTV::Point3(q + v * 110.0))};
    m_lowerFrameLines->Initialize();
    KTV::appendPolylineToPolyData(triangle, m_lowerFrameLines);

    // Without this, each rebuild would append two more inputs to those of the previous one.
    m_appender->RemoveAllInputs();
    m_appender->AddInputData(m_upperFrameLines);
    m_appender->AddInputData(m_lowerFrameLines);
    m_appender->Update();
    // A deep copy refills the same output object, so a pointer obtained from getOutput() earlier
    // shows the new lines.
    m_output->DeepCopy(m_appender->GetOutput());
}

const KTV::Excursion* VAFrameComponent::currentExcursion() const
{
    KTV::VADATA* data = dataOf(m_articulator);
    // Indices outside 0 to 4 give null, which the moves treat the same way as a missing
    // articulator.
    if (!data || m_articulator->currentExcursion < 0 || m_articulator->currentExcursion > 4)
        return nullptr;
    return &data->excursions()[static_cast<std::size_t>(m_articulator->currentExcursion)];
}

void VAFrameComponent::moveCast(int step, bool invert)
{
    const KTV::Excursion* excursion = currentExcursion();
    if (!excursion)
        return;
    if (step < 0 || static_cast<std::size_t>(step) >= excursion->stepTransforms.size())
    {
        KTV::writeConsoleLine("illegal istep in VAFrameComponent::moveCast()");
        return;
    }
    const KTV::XForm& m = excursion->stepTransforms[static_cast<std::size_t>(step)];
    // For the upper cast, invert selects m itself and its absence the inverse. For the lower cast
    // the choice is swapped, since the relative motion is the opposite one: invert then gives the
    // inverse of m.
    KTV::XForm t = invert ? m : KTV::detail::inverseXForm(m);
    if (!m_moveUpper)
        t = KTV::detail::inverseXForm(t);
    const bool sliderMode = m_articulator->viewFlag;
    Component* cast = m_moveUpper ? m_upperCast : m_lowerCast;
    const KTV::XForm& castStart = m_moveUpper ? m_upperCastStart : m_lowerCastStart;
    cast->setTransform(sliderMode ? KTV::XForm(t * cast->getTransform()) : castStart);
    // Numbers 0 to 16 go with the upper cast and 17 to 32 with the lower, together covering the
    // m_toothStart array.
    const int first = m_moveUpper ? 0 : 17;
    const int last = m_moveUpper ? 16 : 32;
    for (int tooth = first; tooth <= last; ++tooth)
    {
        KTV::ToothUnitComp* unit = toothUnitOf(m_caseComponent, tooth);
        if (!unit)
            continue;
        // Step 0 outside slider mode restores the recorded start instead of multiplying, so
        // rounding from earlier moves is dropped.
        unit->setTransform(step != 0 || sliderMode ? KTV::XForm(t * unit->getTransform())
                                                   : m_toothStart[static_cast<std::size_t>(tooth)]);
    }
}

void VAFrameComponent::moveCasts(int fromStep, int toStep)
{
    // The old step is taken back before the new one is applied. In slider mode, going from 2 to 5
    // with the upper cast gives M5 * inverse(M2) * placement.
    moveCast(fromStep, false);
    moveCast(toStep, true);
}

void VAFrameComponent::moveUL(int step)
{
    const KTV::Excursion* excursion = currentExcursion();
    if (!excursion)
        return;
    // The bound is the steps list here, whereas moveCast() checks stepTransforms, the list it
    // indexes.
    if (step < 0 || static_cast<std::size_t>(step) >= excursion->steps.size())
    {
        KTV::writeConsoleLine("illegal istep in VAFrameComponent::moveUL()");
        return;
    }
    // The step has to be set first because rebuildLines() takes the frame offset from the
    // articulator.
    m_articulator->setStep(step);
    rebuildLines();
}

void VAFrameComponent::moveULs(int firstStep, int secondStep)
{
    // The frame ends at secondStep, or stays at firstStep when the second is out of range.
    moveUL(firstStep);
    moveUL(secondStep);
}

void VAFrameComponent::moveCondyle(double first, double second)
{
    KTV::VADATA* data = dataOf(m_articulator);
    if (!data)
        return;
    data->kinematics()->setCondyleAngles(first, second);
    rebuildLines();
}

int VAFrameComponent::getCurrentStep() const
{
    return m_articulator ? m_articulator->sliderStep : 0;
}

} // namespace brandel
