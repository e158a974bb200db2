/*
 * Extends the base scene manager with three view lists (selection, context selection and focus)
 * and eight lists of handle names sorted by kind. Adding a view files its name once the base has
 * accepted it; removing one takes its name and its pointers out before the base deletes it.
 * Property calls for the three lists are answered here and other keys pass to the base. The list
 * objects are handed in through setters and may be unset, so their uses test for null. The reset
 * commands arrive over the command bus under this manager's name.
 */
#include "editor/scene/QuorvaneSceneManager.h"

#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "editor/3DWidgets/BaseHandleWidget.h"
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "editor/3DWidgets/MarginHandleWidget.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/base/ResetDiagnosticsCommand.h"
#include "editor/base/ResetLowerCastCommand.h"
#include "editor/base/ResetUpperCastCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "editor/scene/QuorvaneSelection.h"
#include "editor/scene/views/ClipComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <list>
#include <stdexcept>

namespace brandel
{

namespace
{

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

void dropClipping(ComponentView* view)
{
    // The cast gives null for a null view as well as for one that cannot be clipped, so callers
    // may pass either.
    if (auto* clip = dynamic_cast<ClipComponentView*>(view))
        clip->setClipping(false, KTV::Point3(0, 0, 0), KTV::Vector3(0, 0, 0));
}

std::string baseNameOf(const std::string& viewName)
{
    // A name without '#' comes back whole, since find then returns npos. "UpperCastView#0" gives
    // "UpperCastView".
    return viewName.substr(0, viewName.find('#'));
}

} // namespace

QuorvaneSceneManager::QuorvaneSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget,
                                           vtkRenderer* renderer)
    : SceneManager(name, widget, renderer)
{
    // The handlers capture this, so the destructor has to take them off the bus again. Without a
    // current bus nothing is registered.
    if (CommandManager* bus = CommandManager::current())
    {
        bus->registerHandler<ResetUpperCastCommand>(name, [this] { resetCasts(true, false); });
        bus->registerHandler<ResetLowerCastCommand>(name, [this] { resetCasts(false, true); });
        bus->registerHandler<ResetDiagnosticsCommand>(name, [this] { resetDiagnostics(); });
    }
}

QuorvaneSceneManager::~QuorvaneSceneManager()
{
    if (CommandManager* bus = CommandManager::current())
    {
        bus->unregisterHandler<ResetUpperCastCommand>(getName());
        bus->unregisterHandler<ResetLowerCastCommand>(getName());
        bus->unregisterHandler<ResetDiagnosticsCommand>(getName());
    }
}

// Sorts by widget type first, then by name, handle ids or component. The view must still be alive,
// since the casts and its name are read here.
std::vector<std::string>* QuorvaneSceneManager::handleGroupOf(ComponentView* view, bool leaving)
{
    const std::string& name = view->getName();
    if (dynamic_cast<MarginHandleWidget*>(view))
    {
        // An emergence height handle counts as a margin handle only in a suprastructure bridge
        // case; otherwise it joins the base handles.
        if (has(name, "EmergenceHeight"))
        {
            Component* component = view->getComponent();
            // A view without a component is looked up with case id -1.
            const int caseId = component ? component->getCaseId().id : -1;
            if (!KTV::DetermineMaterial(caseId, -1).isQuorvaneSuprastructureBridge())
                return &m_emergenceAndBaseHandles;
        }
        return &m_marginHandles;
    }
    if (dynamic_cast<BaseHandleWidget*>(view))
        return &m_emergenceAndBaseHandles;
    if (auto* abutment = dynamic_cast<AbutmentHandleWidget*>(view))
    {
        // The ids count in pairs: 49 with 51, or 50 with 52. A widget holding only 49 and 50 goes
        // on to the test below.
        if ((abutment->hasHandleId(49) && abutment->hasHandleId(51)) ||
            (abutment->hasHandleId(50) && abutment->hasHandleId(52)))
            return &m_abutmentHandles;
        // Ids 55, 58 and 59 each suffice on their own, while 56 and 57 count only together.
        const bool healing = leaving ? abutment->hasHandleId(59) || abutment->hasHandleId(55) ||
                                           (abutment->hasHandleId(56) && abutment->hasHandleId(57)) ||
                                           abutment->hasHandleId(58)
                                     : has(name, "Healing");
        return healing ? &m_healingAbutmentHandles : &m_otherAbutmentHandles;
    }
    if (dynamic_cast<CrownHandleWidget*>(view))
        return &m_crownHandles;
    // A view without a component fails the inner cast and lands in m_srHandles.
    if (dynamic_cast<SRCAbutmentHandleWidget*>(view))
        return dynamic_cast<KTV::TempCrownComp*>(view->getComponent()) ? &m_temporarySRHandles : &m_srHandles;
    return nullptr;
}

void QuorvaneSceneManager::leaveHandleGroup(ComponentView* view)
{
    // A view that is no handle has no group and is skipped. A name that is absent from its group
    // leaves the group unchanged.
    if (std::vector<std::string>* group = handleGroupOf(view, true))
        group->erase(std::remove(group->begin(), group->end(), view->getName()), group->end());
}

void QuorvaneSceneManager::reset()
{
    // The base deletes its views directly and not through removeComponentView, so their names
    // would stay in the groups without the loop below.
    SceneManager::reset();
    for (std::vector<std::string>* group :
         {&m_emergenceAndBaseHandles, &m_marginHandles, &m_abutmentHandles, &m_healingAbutmentHandles,
          &m_otherAbutmentHandles, &m_crownHandles, &m_temporarySRHandles, &m_srHandles})
        group->clear();
}

ComponentView* QuorvaneSceneManager::addComponentView(ComponentView* view, ComponentView* parent)
{
    // Tested before anything changes, so a refused view is in neither the scene nor a group.
    if (getComponentView(view->getName()))
        throw std::invalid_argument("ERROR: QuorvaneSceneManager::addComponentView pComponentView name " +
                                    view->getName() + " is not unique.");
    // The name is filed only after this call, which may throw. The result is the parent actually
    // used, which the base may have found itself.
    ComponentView* used = SceneManager::addComponentView(view, parent);
    if (std::vector<std::string>* group = handleGroupOf(view, false))
        group->push_back(view->getName());
    return used;
}

void QuorvaneSceneManager::removeComponentView(ComponentView* view)
{
    if (!view)
        return;
    // A copy of the child list, because the loop deletes the children it walks over.
    const ComponentView::NodeList children = view->getChildren();
    for (ComponentView* child : children)
    {
        leaveHandleGroup(child);
        removeComponentView(child);
    }
    // The selections hold plain pointers: a removed view leaves every one of them.
    for (QuorvaneSelection* selection : {m_selection, m_contextSelection, m_focus})
        if (selection)
            selection->remove(view);
    // Has to come before the base call, which deletes the view whose type and name are needed
    // here.
    leaveHandleGroup(view);
    SceneManager::removeComponentView(view);
}

StatusPair QuorvaneSceneManager::getProperty(const std::string& key, boost::any& value)
{
    // Names follow the order of addition, and a view added twice is listed twice.
    auto names = [](const QuorvaneSelection& selection)
    {
        std::list<std::string> result;
        for (const ComponentView* view : selection.getViews())
            result.push_back(view->getName());
        return result;
    };
    if (key == "Selection" || key == "ContextSelection")
    {
        // With no list set, value keeps what the caller passed in, yet the status is still Normal.
        if (QuorvaneSelection* selection = key == "Selection" ? m_selection : m_contextSelection)
            value = names(*selection);
        return {true, {"Normal", ""}};
    }
    if (key == "Focus")
    {
        // An empty focus yields an empty string, while an unset one leaves value alone. Only the
        // first view of the focus is reported.
        if (m_focus)
            value = m_focus->isEmpty() ? std::string() : m_focus->getViews().front()->getName();
        return {true, {"Normal", ""}};
    }
    return SceneManager::getProperty(key, value);
}

void QuorvaneSceneManager::setProperty(const std::string& key, boost::any value)
{
    if (key == "Selection" || key == "ContextSelection")
    {
        QuorvaneSelection* selection = key == "Selection" ? m_selection : m_contextSelection;
        // The pointer form of any_cast returns null on another type instead of throwing, which
        // lets the same key also take a list of names.
        if (const auto* views = boost::any_cast<std::list<ComponentView*>>(&value))
        {
            if (!selection)
                return;
            selection->clear();
            for (ComponentView* view : *views)
                selection->add(view);
            return;
        }
        // Any other type throws boost::bad_any_cast here, before the old selection is cleared.
        const auto& names = boost::any_cast<const std::list<std::string>&>(value);
        if (!selection)
            return;
        selection->clear();
        // Names without a view in the scene are passed over by add, so the selection can end up
        // shorter than the list.
        for (const std::string& name : names)
            selection->add(name);
        return;
    }
    if (key == "Focus")
    {
        // A value of the wrong type throws before the focus is touched. An empty name just clears
        // the focus.
        const std::string name = boost::any_cast<std::string>(value);
        if (!m_focus)
            return;
        m_focus->clear();
        if (!name.empty())
            m_focus->add(name);
        return;
    }
    SceneManager::setProperty(key, std::move(value));
}

void QuorvaneSceneManager::getComponentViewProperty(const std::string& viewName, const std::string& key,
                                                    boost::any& value)
{
    // Null can mean a foreign key or a list that is not set, so the key is tested again below to
    // tell the two apart.
    QuorvaneSelection* selection = key == "InSelection"          ? m_selection
                                   : key == "InContextSelection" ? m_contextSelection
                                   : key == "InFocus"            ? m_focus
                                                                 : nullptr;
    if (key == "InSelection" || key == "InContextSelection" || key == "InFocus")
    {
        ComponentView* view = getComponentView(viewName);
        // An unknown view or an unset list answers false, not an empty value.
        value = selection && view && selection->contains(view);
        return;
    }
    SceneManager::getComponentViewProperty(viewName, key, value);
}

void QuorvaneSceneManager::setComponentViewProperty(const std::string& viewName, const std::string& key,
                                                    boost::any value)
{
    SceneManager::setComponentViewProperty(viewName, key, value);
}

void QuorvaneSceneManager::resetCasts(bool upper, bool lower)
{
    // The pattern also matches longer names such as "LowerCastViewExtra#0"; the comparison of base
    // names below keeps those out.
    for (ComponentView* view : findComponentViews("LowerCastView.*|UpperCastView.*"))
    {
        const std::string base = baseNameOf(view->getName());
        if ((base == "LowerCastView" && lower) || (base == "UpperCastView" && upper))
            dropClipping(view);
    }
}

void QuorvaneSceneManager::resetDiagnostics()
{
    for (ComponentView* view : findComponentViews("LowerRestorationView.*|UpperRestorationView.*"))
    {
        const std::string base = baseNameOf(view->getName());
        // As in resetCasts, the exact base name is required, because the pattern accepts any
        // ending.
        if (base == "LowerRestorationView" || base == "UpperRestorationView")
            dropClipping(view);
    }
}

} // namespace brandel
