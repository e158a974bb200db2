// The case editor's morph-point handles of statistical crowns.

#include "editor/caseeditor/CaseEditor.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/scene/SceneManager.h"
#include "services/Constants.h"
#include "services/Conversions.h"

#include <algorithm>
#include <regex>

namespace brandel
{

// With add set, the point goes into the model first, and a crown whose model is not an LSMCrown,
// or a model that refuses the point, gets no handle. Without add the model is not touched, which
// suits points it already holds.
void CaseEditor::createMorphPointHandle(SceneManager* sceneManager, KTV::CrownComp* crown, int vertexId,
                                        bool add)
{
    if (!sceneManager || !crown)
        return;
    if (add)
    {
        auto* model = dynamic_cast<KTV::LSMCrown*>(crown->getModel());
        if (!model || !model->addMorphPoint(vertexId, false))
            return;
    }
    const Color normal(0.2, 0.2, 0.9, 1.0, "Color");
    const Color selected(0.2, 0.8, 0.2, 1.0, "Color");
    HandleSettings settings = readHandleSettings("SphereRadius", 0.2, false, std::string(),
                                                 KTV::morphPointPrefix(), normal, selected);
    settings.size *= 0.5;
    auto* widget = new MorphPointWidget(crown, morphPointHandleName(sceneManager, crown, vertexId));
    widget->setMorphPointId(vertexId);
    widget->setCaseEditor(this);
    placeHandle(sceneManager, widget, nullptr, Sphere, nullptr, settings);
    widget->addHandle({-1, 0, 1});
    widget->addHandle({-1, 1, 1});
    widget->addHandle({-1, 2, 1});
}

// The vertex id directly follows the prefix, which the search pattern in syncMorphPointHandles
// relies on. A null crown yields the bare prefix and id.
std::string CaseEditor::morphPointHandleName(SceneManager*, KTV::CrownComp* crown, int vertexId)
{
    const std::string base = KTV::morphPointPrefix() + std::to_string(vertexId);
    return crown ? makeViewName(base, *crown) : base;
}

// Works in two passes: handles whose point is gone are removed, then missing ones are created, so
// handles that still match stay in place. Only points from index 23 on count; with 25 points,
// those at 23 and 24 get handles.
void CaseEditor::syncMorphPointHandles(SceneManager* sceneManager, KTV::CrownComp* crown)
{
    auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
    if (!sceneManager || !model)
        return;
    const std::vector<KTV::MorphPoint>& points = model->morphPoints;
    // The size test must come first, because begin() + 23 is invalid on a shorter vector.
    auto isCustomPoint = [&points](int vertexId)
    {
        return points.size() > 23 &&
               std::any_of(points.begin() + 23, points.end(),
                           [vertexId](const KTV::MorphPoint& p) { return p.vertexId == vertexId; });
    };
    // The pattern also matches handles of other crowns, hence the component check in the loop.
    const std::string expression = KTV::regexEscape(KTV::morphPointPrefix()) + "\\d+.*";
    for (ComponentView* view : sceneManager->findComponentViews(expression))
    {
        auto* widget = dynamic_cast<MorphPointWidget*>(view);
        if (!widget || widget->getComponent() != crown || isCustomPoint(widget->getMorphPointId()))
            continue;
        sceneManager->removeComponentView(widget);
    }
    for (std::size_t i = 23; i < model->morphPoints.size(); ++i)
    {
        const int vertexId = model->morphPoints[i].vertexId;
        if (!sceneManager->getComponentView(morphPointHandleName(sceneManager, crown, vertexId)))
            createMorphPointHandle(sceneManager, crown, vertexId, false);
    }
    // Cleared only once handles and points agree; the early return leaves the flag untouched.
    model->morphPointsEdited = false;
}

} // namespace brandel
