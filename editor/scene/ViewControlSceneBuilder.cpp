/*
 * Fills the view-control scene: an axis, the available casts, then for each tooth with a present
 * abutment and a tooth unit its unit view, abutment views and, given a mesh, six direction arrows.
 * Casts and abutments are made unpickable, arrows pickable. ViewControlSceneManager finds the
 * casts, units and abutments again by name, so the base names must agree on both sides. Everything
 * ends hidden; the manager's update later shows the active tooth's abutment and cast.
 */
#include "editor/scene/ViewControlSceneBuilder.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/BrandelInteractorStyleViewControl.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/case/LowerCastComponentView.h"
#include "editor/scene/case/ToothUnitComponentView.h"
#include "editor/scene/case/UpperCastComponentView.h"
#include "editor/scene/views/ArrowComponentView.h"
#include "editor/scene/views/AxisComponentView.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <memory>
#include <vector>

namespace brandel
{

namespace
{

// An absent part can be a null pointer or an object of type NullAbutmentComp, so both are tested.
bool isPresentPart(const KTV::ToothPartComp* part)
{
    return part && part->getTypeId() != KTV::TypeIds::NullAbutmentComp;
}

// The cast's view when its file is an existing regular file, coloured from the settings with
// opacity 0.2.
template <class View>
std::unique_ptr<View> castView(CaseEditor* editor, const char* component, const char* prefix,
                               const char* colorKey)
{
    // Casts are looked up under number 0. A missing component or file gives null, and build() then
    // leaves out that jaw's cast.
    auto* cast = dynamic_cast<CastComponent*>(editor->getCaseModel()->findComponent(component, 0));
    if (!cast || !KTV::DataPath::isFile(cast->getFileName()))
        return nullptr;
    auto view = std::make_unique<View>(cast, editor->getViewName(prefix, *cast));
    Color color = KTV::Config::getColor("QuintorUi", colorKey, ",");
    color.setAlpha(0.2);
    view->setColor(color);
    return view;
}

// The scene takes ownership of the view as a top-level one; both pick flags are then cleared.
void addNeverPicked(SceneManager* scene, ActorComponentView* view)
{
    scene->addComponentView(view, nullptr);
    view->setPickable(false, false);
}

} // namespace

ViewControlSceneBuilder::ViewControlSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager)
    : SceneBuilder(caseEditor, sceneManager)
{
}

ViewControlSceneBuilder::~ViewControlSceneBuilder() = default;

void ViewControlSceneBuilder::build()
{
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    // Forgetting the current tooth makes the next update show its abutment even when the number is
    // unchanged, since the views built here start hidden.
    if (auto* viewControl = dynamic_cast<ViewControlSceneManager*>(scene))
        viewControl->resetCurrentTooth();
    // Smart pointers hold the axis and casts until all are constructed, so an exception on the way
    // frees them.
    auto axis = std::make_unique<AxisComponentView>(editor->getRootNode(), "Axis");
    std::unique_ptr<UpperCastComponentView> upper =
        castView<UpperCastComponentView>(editor, "UpperCast", "UpperCastView", "Color.Cast.Upper");
    std::unique_ptr<LowerCastComponentView> lower =
        castView<LowerCastComponentView>(editor, "LowerCast", "LowerCastView", "Color.Cast.Lower");
    scene->addComponentView(axis.release(), nullptr);
    if (upper)
        addNeverPicked(scene, upper.release());
    if (lower)
        addNeverPicked(scene, lower.release());

    KTV::QuorvaneCaseComp* caseRoot = editor->getQuorvaneCaseComp();
    static const char* const kDirections[] = {"FacialView", "LingualView",  "MesialView",
                                              "DistalView", "OcclusalView", "ApicalView"};
    // A null case root ends the loop before the first tooth, leaving the axis and casts.
    for (int tooth = 1; caseRoot && tooth <= 32; ++tooth)
    {
        auto* abutment = dynamic_cast<KTV::AbutmentComp*>(caseRoot->findByNumber(tooth));
        if (!isPresentPart(abutment))
            continue;
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(abutment->getParent());
        if (!unit)
            continue;
        scene->addComponentView(new ToothUnitComponentView(unit, editor->getViewName("ToothUnitView", *unit)),
                                nullptr);
        KTV::SRCrownComp* srCrown = unit->getSRCrown();
        // A present SR crown takes precedence: the tooth gets that single view, and only otherwise
        // a base and a core view of its own abutment.
        if (isPresentPart(srCrown))
        {
            addNeverPicked(scene, new SRCAbutmentComponentView(
                                      srCrown, makeViewName("SRCAbutmentView", abutment->getToothNumber())));
        }
        else if (KTV::AbutmentComp* own = unit->getAbutment(); isPresentPart(own))
        {
            addNeverPicked(scene,
                           new AbutmentComponentBaseView(own, editor->getViewName("AbutmentBaseView", *own)));
            addNeverPicked(scene,
                           new AbutmentComponentCoreView(own, editor->getViewName("AbutmentCoreView", *own)));
        }
        Component* mesh = editor->getCaseModel()->findComponent("ViewArrow", unit->getNumber());
        // Without an arrow mesh the tooth still keeps the views added so far.
        if (!mesh)
            continue;
        std::vector<ArrowComponentView*> arrows;
        // For tooth 8 the names run from FacialView#8 to ApicalView#8.
        for (const char* direction : kDirections)
            arrows.push_back(
                new ArrowComponentView(mesh, makeViewName(direction, unit->getNumber()), direction));
        for (ArrowComponentView* arrow : arrows)
            scene->addComponentView(arrow, nullptr);
        for (ArrowComponentView* arrow : arrows)
            arrow->setPickable(true, true);
    }
    scene->setPerspective(true);
    scene->setScale(1.0);
    BrandelInteractorStyleViewControl* style = BrandelInteractorStyleViewControl::New(scene);
    style->setCameraInteraction(false);
    scene->setInteractorStyle(style);
    // Gives up the reference that came with New().
    style->Delete();
    // Comes last so that it reaches every view added above.
    scene->setAllViewsVisible(false);
}

} // namespace brandel
