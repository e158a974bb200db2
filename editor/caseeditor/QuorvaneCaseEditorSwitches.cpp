/*
 * Handles the editor's switches: undo and redo, the export manager, pair binding, texture and heat
 * map modes, and the display of mirrored and articulated casts. Some switches set global flags in
 * KTV, others keep their state in m_displayState and push it to components and scene views. Where
 * a solve follows, the flag is set or the session step is taken first, so the solver works on the
 * new state.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/commands/update/UpdateToothUnit.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/SessionData.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/case/MirroredCastComponentView.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/names/ComponentNames.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

namespace brandel
{

namespace
{

void broadcastSolverEnd()
{
    // Without a bus nobody is told, and the undo or redo itself still stands.
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand event{std::string(kSolverEnd)};
        bus->broadcast(event);
    }
}

void solveGlobal()
{
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->solve(true);
}

// Texture editing: the heat map follows the switch, shape morphing stops, and the mode is set while
// the switch is on.
void setTextureEditing(bool on, int mode)
{
    KTV::crownHeatMapShown = on;
    KTV::morphCrownShape = false;
    // The off mode is -1, whichever of the three switches is turned off, as they share this one
    // flag.
    KTV::textureEditMode = on ? mode : -1;
}

} // namespace

void QuorvaneCaseEditor::undo()
{
    SessionData::getInstance().undo();
    // Solves before the event goes out, so listeners hear of the end only after the solver has
    // returned.
    solveGlobal();
    broadcastSolverEnd();
}

void QuorvaneCaseEditor::redo()
{
    SessionData::getInstance().redo();
    broadcastSolverEnd();
}

void QuorvaneCaseEditor::createExportManager()
{
    if (m_exportManager)
        deleteExportManager();
    // Both managers register under one name: the old one goes before the new one is made.
    m_exportManager.reset();
    // Assignment to a unique_ptr destroys the old object only after the new one is built, so the
    // reset above can't be folded into this line.
    m_exportManager = std::make_unique<QuorvaneExportManager>(std::string(kQuorvaneExportManager), this);
    CommandManager* bus = CommandManager::current();
    if (!bus)
        return;
    // The list is addressed to the manager by name, so the manager has to exist by now; without a
    // bus the list isn't sent.
    SetPropertyCommand command(std::string(kExportList), collectExportViews());
    bus->send(command, m_exportManager->getName());
}

void QuorvaneCaseEditor::setMirroredCastTransparency(double value, int)
{
    m_displayState->mirroredCastTransparency = value;
    applyMirroredCastDisplay();
}

void QuorvaneCaseEditor::setBindContralateralPair(bool bind)
{
    const int toothNumber = getActiveToothNumber();
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (!unit)
        return;
    refreshToothUnit(toothNumber);
    KTV::UpdateToothUnit update(unit, bind ? "bind_contralateral_pair" : "unbind_contralateral_pair", 0.0);
    update.compute(true, true);
}

void QuorvaneCaseEditor::setCrownHeatMap(bool shown)
{
    KTV::crownHeatMapShown = shown;
    solveGlobal();
}

void QuorvaneCaseEditor::setIncreaseTextureHeight(bool on)
{
    setTextureEditing(on, 1);
}

void QuorvaneCaseEditor::setLowerTextureHeight(bool on)
{
    setTextureEditing(on, 2);
}

void QuorvaneCaseEditor::setSmoothTextureHeight(bool on)
{
    setTextureEditing(on, 0);
}

void QuorvaneCaseEditor::applyMirroredCastDisplay()
{
    // No case (-1) counts as the upper arch.
    const bool upper = getActiveToothNumber() <= 16;
    // Both switches must be on. Then tooth 8 shows the upper mirrored cast and hides the lower,
    // tooth 20 the reverse; with either switch off both are hidden.
    const bool show = m_displayState->cdToolsEnabled && m_displayState->mirroredCastEnabled;
    if (UpperCastComponent* cast = getUpperCast())
        if (MirroredCastComponent* mirrored = cast->findMirroredCast())
            mirrored->setShown(show && upper);
    if (LowerCastComponent* cast = getLowerCast())
        if (MirroredCastComponent* mirrored = cast->findMirroredCast())
            mirrored->setShown(show && !upper);
    // The components are already switched by now, so a missing scene costs just the opacity.
    SceneManager* manager = getSceneManager(mainSceneManagerName());
    if (!manager)
        return;
    for (std::string_view name : {kUpperMirroredCastView, kLowerMirroredCastView})
        if (auto* view =
                dynamic_cast<MirroredCastComponentView*>(manager->getComponentView(std::string(name))))
            view->setOpacity(m_displayState->mirroredCastTransparency);
}

void QuorvaneCaseEditor::setCastsVirtualArticulator(bool on)
{
    SceneManager* manager = getSceneManager(mainSceneManagerName());
    if (!manager)
        return;
    for (std::string_view name : {kUpperCastView, kLowerCastView})
        if (auto* view = dynamic_cast<CastComponentView*>(
                manager->getComponentView(makeViewName(std::string(name), 0))))
        {
            // The colour map is updated after the switch, so it's made for the new setting.
            view->setVirtualArticulatorShown(on);
            view->updateColorMap();
        }
}

} // namespace brandel
