/*
 * Fills the scene of a case with views: first the case-wide ones, then those of each restoration
 * and its tooth units, and last the handle widgets, the scale and the interactor style. Views are
 * made into unique pointers, null where their component is missing, and then handed to the scene
 * in a fixed order together with a pick class. Later steps find earlier views by name, so views
 * have to be in the scene before the handles that need them. Single tooth units and restoration
 * views can also be added to a scene that is already built.
 */
#include "editor/scene/QuorvaneMainSceneBuilder.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/BrandelInteractorStyleQuorvane.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/AbutmentBaseBoundsComponentView.h"
#include "editor/scene/abutment/AbutmentBaseWireframeComponentView.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/AbutmentCoreBoundsComponentView.h"
#include "editor/scene/abutment/AbutmentCrosshairComponentView.h"
#include "editor/scene/abutment/AbutmentWireframeComponentView.h"
#include "editor/scene/abutment/ConusCapComponentView.h"
#include "editor/scene/abutment/ConusCapNonretentiveComponentView.h"
#include "editor/scene/abutment/ConusCapSocketComponentView.h"
#include "editor/scene/abutment/ConusStructureComponentView.h"
#include "editor/scene/abutment/CoreOffsetComponentView.h"
#include "editor/scene/abutment/DovrenEPSWireframeComponentView.h"
#include "editor/scene/abutment/ImplantConnectorCompView.h"
#include "editor/scene/abutment/ImplantCylinderView.h"
#include "editor/scene/abutment/ImplantToolComponentView.h"
#include "editor/scene/abutment/KeepOutZoneComponentView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/abutment/ScrewHeadComponentView.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/case/ConstraintMessageComponentView.h"
#include "editor/scene/case/LowerBoneComponentView.h"
#include "editor/scene/case/LowerCastComponentView.h"
#include "editor/scene/case/LowerRestorationComponentView.h"
#include "editor/scene/case/MirroredCastComponentView.h"
#include "editor/scene/case/RestorationComponentView.h"
#include "editor/scene/case/ToothUnitComponentView.h"
#include "editor/scene/case/UpperBoneComponentView.h"
#include "editor/scene/case/UpperCastComponentView.h"
#include "editor/scene/case/UpperRestorationComponentView.h"
#include "editor/scene/crown/BlankComponentView.h"
#include "editor/scene/crown/CementedCrownComponentView.h"
#include "editor/scene/crown/CrownBlankComponentView.h"
#include "editor/scene/crown/CrownBoundsComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/crown/CrownCrosshairComponentView.h"
#include "editor/scene/crown/CrownCutbackProfileComponentView.h"
#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"
#include "editor/scene/crown/CrownWarpRangeComponentView.h"
#include "editor/scene/crown/FacialMarkComponentView.h"
#include "editor/scene/crown/MarginHeightComponentView.h"
#include "editor/scene/crown/OcclusalOffsetToolComponentView.h"
#include "editor/scene/crown/POIComponentView.h"
#include "editor/scene/crown/TempCrownComponentView.h"
#include "editor/scene/crown/VAEnvelopeComponentView.h"
#include "editor/scene/crown/VAFrameComponentView.h"
#include "editor/scene/views/AxisComponentView.h"
#include "editor/scene/views/SphereComponentView.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <list>
#include <memory>

namespace brandel
{

namespace
{

// The pick classes of the builders' tables.
enum class Pick
{
    // Priority and Plain are both pickable and differ in the second argument applyPick passes to
    // setPickable.
    Priority, // P
    Plain,    // p
    Never,    // n
    Keep,     // -: the view keeps its own state
};

// Translates a pick class into the two flags of setPickable: Priority gives (true, true), Plain
// gives (true, false) and Never gives (false, false).
void applyPick(ComponentView* view, Pick pick)
{
    // Pick state belongs to actor views; for any other kind of view, or for null, the cast gives
    // null and the class is ignored.
    auto* actorView = dynamic_cast<ActorComponentView*>(view);
    if (!actorView || pick == Pick::Keep)
        return;
    actorView->setPickable(pick != Pick::Never, pick == Pick::Priority);
}

// Adds a made view; nothing for a view that was not made.
template <class View>
View* addView(SceneManager* scene, std::unique_ptr<View>& view, ComponentView* parent, Pick pick)
{
    // This lets callers make views conditionally and still list all their add calls
    // unconditionally.
    if (!view)
        return nullptr;
    // Ownership leaves the unique pointer here and the caller's variable becomes null. The
    // returned pointer is for use as a parent or for further setup, not for deleting.
    View* added = view.release();
    scene->addComponentView(added, parent);
    applyPick(added, pick);
    return added;
}

// As addView, but a view whose parent is missing is dropped.
template <class View>
View* addUnderExisting(SceneManager* scene, std::unique_ptr<View>& view, ComponentView* parent, Pick pick)
{
    // The view is destroyed at once rather than added without a parent, which is what addView does
    // when its parent is null.
    if (!parent)
    {
        view.reset();
        return nullptr;
    }
    return addView(scene, view, parent, pick);
}

// Tells whether a part can be shown or given handles: null fails, and so does a tooth part of type
// NullAbutmentComp. A component that is not a tooth part passes as long as it exists.
bool isUsable(const Component* part)
{
    auto* tooth = dynamic_cast<const KTV::ToothPartComp*>(part);
    return part && !(tooth && tooth->getTypeId() == KTV::TypeIds::NullAbutmentComp);
}

// A cast-like component whose file is an existing regular file.
bool hasCastFile(const CastComponent* cast)
{
    // The null test comes first, so a failed cast at the call site can be passed straight in.
    return cast && KTV::DataPath::isFile(cast->getFileName());
}

} // namespace

// The handle switch acts in build; addToothUnit makes its handles whatever its value.
QuorvaneMainSceneBuilder::QuorvaneMainSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager,
                                                   bool withHandles)
    : SceneBuilder(caseEditor, sceneManager), m_withHandles(withHandles)
{
}

QuorvaneMainSceneBuilder::~QuorvaneMainSceneBuilder() = default;

// Views come before handles because createHandleWidgets looks up the crown and arch views by name
// and skips those it does not find. Without a case root the case-wide views, the scale and the
// style are still set up.
void QuorvaneMainSceneBuilder::build()
{
    // The handles of every tooth are made shown; those of the other teeth hide at the views' first
    // update. Until then they stay off the interactor.
    if (m_withHandles)
        getSceneManager()->deferHandlesToFirstUpdate();
    buildCaseViews();
    KTV::QuorvaneCaseComp* caseRoot = getCaseEditor()->getQuorvaneCaseComp();
    const bool includePontics = KTV::Config::getBool("QuintorUi", "IncludePontics");
    if (caseRoot)
    {
        // Iterating over a copy keeps the loop valid even if building views changes the child
        // list.
        const std::list<Component*> children(caseRoot->getChildren().begin(), caseRoot->getChildren().end());
        for (Component* child : children)
            if (auto* restoration = dynamic_cast<KTV::RestorationComp*>(child))
            {
                auto view = std::make_unique<RestorationComponentView>(
                    restoration, getCaseEditor()->getViewName("RestorationView", *restoration));
                addView(getSceneManager(), view, nullptr, Pick::Keep);
                // The restoration view is not handed on: the unit views are added without a
                // parent, not beneath it.
                buildRestoration(restoration, includePontics);
            }
    }
    if (m_withHandles)
        createHandleWidgets(caseRoot);
    getSceneManager()->setScale(1.5);
    // The style needs the derived type; with any other kind of scene manager the cast gives null,
    // and the style is created with that.
    auto* quorvaneScene = dynamic_cast<QuorvaneSceneManager*>(getSceneManager());
    BrandelInteractorStyleQuorvane* style = BrandelInteractorStyleQuorvane::New(quorvaneScene);
    getSceneManager()->setInteractorStyle(style);
    // Gives up the reference obtained from New. The style lives on through the reference the scene
    // side holds, so this has to come after setInteractorStyle.
    style->Delete();
}

// Adds a view for each tooth unit and then picks one of three builders for its contents. A unit
// that is not a pontic gets the full set, even in a bridge case; a pontic gets the suprastructure
// set in a bridge case and the plain pontic set otherwise.
void QuorvaneMainSceneBuilder::buildRestoration(KTV::RestorationComp* restoration, bool includePontics)
{
    if (!restoration)
        return;
    // Asked once with tooth -1, so the answer holds for the whole restoration and not for one
    // unit.
    const bool bridge =
        KTV::DetermineMaterial(restoration->getCaseId().id, -1).isQuorvaneSuprastructureBridge();
    // A copy again, for the same reason as in build.
    const std::list<Component*> children(restoration->getChildren().begin(),
                                         restoration->getChildren().end());
    for (Component* child : children)
    {
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(child);
        // Children of other kinds are passed over without a view.
        if (!unit)
            continue;
        // Pontics are recognised by their type id, not by what the unit contains.
        const bool pontic = unit->isA(KTV::TypeIds::PseudoToothUnitComp);
        // A skipped pontic has no crown view either, and createHandleWidgets relies on that
        // absence to leave out its crown handles.
        if (pontic && !includePontics)
            continue;
        auto unitView = std::make_unique<ToothUnitComponentView>(
            unit, getCaseEditor()->getViewName("ToothUnitView", *unit));
        // Added before the contents because buildToothUnitViews uses it as the parent of the screw
        // head view.
        ComponentView* added = addView(getSceneManager(), unitView, nullptr, Pick::Keep);
        if (!pontic)
            buildToothUnitViews(unit, added);
        else if (bridge)
            buildSuprastructurePonticViews(unit);
        else
            buildPonticViews(unit);
    }
}

// Adds one unit to a scene that is already built, together with its handles. The unit is treated
// as a pontic without asking its type or the IncludePontics setting, so it never gets the full set
// of buildToothUnitViews.
void QuorvaneMainSceneBuilder::addToothUnit(KTV::ToothUnitComp* unit)
{
    if (!unit)
        return;
    auto unitView =
        std::make_unique<ToothUnitComponentView>(unit, getCaseEditor()->getViewName("ToothUnitView", *unit));
    addView(getSceneManager(), unitView, nullptr, Pick::Keep);
    // The same bridge question as in buildRestoration, asked here through the unit's own case id.
    if (KTV::DetermineMaterial(unit->getCaseId().id, -1).isQuorvaneSuprastructureBridge())
        buildSuprastructurePonticViews(unit);
    else
        buildPonticViews(unit);
    // Handles follow the views, since the crown handles depend on the crown view that
    // buildPonticViews has just added.
    CaseEditor* editor = getCaseEditor();
    if (KTV::AbutmentComp* abutment = unit->getAbutment())
        editor->createMarginHandles(getSceneManager(), abutment);
    KTV::CrownComp* crown = unit->getCrown();
    if (crown && getSceneManager()->getComponentView(editor->getViewName("CrownView", *crown)))
        editor->createCrownHandles(getSceneManager(), crown);
    if (KTV::CementedCrownComp* cemented = unit->getCementedCrown())
        editor->createSRCAbutmentHandles(getSceneManager(), cemented);
}

// Can be called repeatedly: a restoration whose view name is already in the scene is left alone.
// The tooth units are not built here.
void QuorvaneMainSceneBuilder::addRestorationView(KTV::RestorationComp* restoration)
{
    if (!restoration)
        return;
    const std::string name = getCaseEditor()->getViewName("RestorationView", *restoration);
    if (getSceneManager()->getComponentView(name))
        return;
    auto view = std::make_unique<RestorationComponentView>(restoration, name);
    addView(getSceneManager(), view, nullptr, Pick::Keep);
}

// Adds the reduced set for a pontic: crown, crown bounds, crosshair and the two abutment views.
// Parts the unit lacks are left out, and buildSuprastructurePonticViews starts from this same set.
void QuorvaneMainSceneBuilder::buildPonticViews(KTV::ToothUnitComp* unit)
{
    if (!unit)
        return;
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    const int tooth = unit->getNumber();
    std::unique_ptr<CrownComponentView> crownView;
    std::unique_ptr<CrownBoundsComponentView> crownBounds;
    if (KTV::CrownComp* crown = unit->getCrown())
    {
        crownView = std::make_unique<CrownComponentView>(crown, editor->getViewName("CrownView", *crown));
        crownView->setCaseEditor(editor);
        // The bounds view receives a plain pointer to the crown view. It stays valid when addView
        // moves ownership to the scene, because the object itself does not move.
        crownBounds = std::make_unique<CrownBoundsComponentView>(
            crown, editor->getViewName("CrownBoundsView", *crown), crownView.get());
    }
    std::unique_ptr<AbutmentComponentCoreView> coreView;
    std::unique_ptr<AbutmentComponentBaseView> baseView;
    if (KTV::AbutmentComp* abutment = unit->getAbutment())
    {
        coreView = std::make_unique<AbutmentComponentCoreView>(
            abutment, editor->getViewName("AbutmentCoreView", *abutment));
        baseView = std::make_unique<AbutmentComponentBaseView>(
            abutment, editor->getViewName("AbutmentBaseView", *abutment));
    }
    // Null when the tooth has no crosshair component; addView then ignores it.
    std::unique_ptr<CrownCrosshairComponentView> crosshair(createCrownCrosshairView(tooth));
    // The crown is the one pickable view of this set. Its pointer is kept as the parent of the
    // crosshair.
    CrownComponentView* addedCrown = addView(scene, crownView, nullptr, Pick::Priority);
    addView(scene, crownBounds, nullptr, Pick::Never);
    // Without a crown the crosshair is still added, but with no parent.
    addView(scene, crosshair, addedCrown, Pick::Never);
    // The abutment views of a pontic cannot be picked, whereas buildToothUnitViews gives the same
    // two view types priority.
    addView(scene, coreView, nullptr, Pick::Never);
    addView(scene, baseView, nullptr, Pick::Never);
}

// Creates the handles for the whole case by walking tooth numbers rather than the component tree.
// Each kind of part sits at a fixed offset from its tooth: for tooth 8 the abutment is 8, the
// crown 208, the screw-retained SRCrownComp 708, the cemented crown 808 and the temporary crown
// 908.
void QuorvaneMainSceneBuilder::createHandleWidgets(KTV::QuorvaneCaseComp* caseRoot)
{
    if (!caseRoot)
        return;
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    // Tooth 0 asks about the case as a whole; the per-tooth questions inside the loop build their
    // own object.
    KTV::DetermineMaterial caseMaterial(caseRoot->getCaseItemId(), 0);
    const bool bridge = caseMaterial.isQuorvaneSuprastructureBridge();
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        // The casts double as type checks: a number held by a part of another class gives null,
        // like a number not in use.
        auto* abutment = dynamic_cast<KTV::AbutmentComp*>(caseRoot->findByNumber(tooth));
        auto* srCrown = dynamic_cast<KTV::SRCrownComp*>(caseRoot->findByNumber(tooth + 700));
        auto* crown = dynamic_cast<KTV::CrownComp*>(caseRoot->findByNumber(tooth + 200));
        auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(caseRoot->findByNumber(tooth + 800));
        auto* temp = dynamic_cast<KTV::TempCrownComp*>(caseRoot->findByNumber(tooth + 900));
        if (crown)
        {
            // A crown can exist without a view, for example on a pontic that buildRestoration
            // skipped, and then gets no crown handles.
            if (scene->getComponentView(editor->getViewName("CrownView", *crown)))
                editor->createCrownHandles(scene, crown);
            if (bridge && abutment)
                editor->createMarginHandles(scene, abutment);
        }
        // The tooth is recovered from the part number by remainder: 808 % 100 is 8. Full contour
        // crowns get no abutment handles.
        if (isUsable(cemented) &&
            !KTV::DetermineMaterial(cemented->getCaseIdNumber(), cemented->getNumber() % 100)
                 .isFullContourCrown())
            editor->createSRCAbutmentHandles(scene, cemented);
        // Here the tooth comes from subtracting the offset: 908 - 900 is 8. Temporary crowns of
        // the in-occlusion kind are left out.
        if (isUsable(temp) && !KTV::DetermineMaterial(temp->getCaseIdNumber(), temp->getNumber() - 900)
                                   .isInOcclusionTempCrown())
            editor->createSRCAbutmentHandles(scene, temp);
        // Independent of the material tests above, so a full contour crown with this option on
        // still gets screw access handles.
        if (isUsable(cemented) && cemented->isAsaEnabled())
            editor->createScrewAccessHandles(scene, cemented);
        if (isUsable(temp) && temp->isAsaEnabled())
            editor->createScrewAccessHandles(scene, temp);
        // An SRCrownComp takes the place of the abutment: the main handles are made for the crown,
        // and the abutment behind it contributes just margin and base handles. The abutment's own
        // handles belong to the other branch.
        if (isUsable(srCrown))
        {
            editor->createSRCAbutmentHandles(scene, srCrown);
            if (abutment)
            {
                editor->createMarginHandles(scene, abutment);
                editor->createBaseHandles(scene, abutment);
            }
        }
        else if (isUsable(abutment))
        {
            editor->createAbutmentHandles(scene, abutment);
            // Healing abutments get these in addition to the ordinary abutment handles, not in
            // their place.
            if (KTV::DetermineMaterial(abutment->getCaseIdNumber(), tooth).isHealingAbutment())
                editor->createHealingAbutmentHandles(scene, abutment);
            editor->createMarginHandles(scene, abutment);
            editor->createBaseHandles(scene, abutment);
        }
    }
    // Arch handles need three things: the setting, an arch in the editor and its view in the
    // scene. The view is made in buildCaseViews without an explicit name, so this literal has to
    // match the name it gives itself.
    if (KTV::Config::getBool("ArchUi", "Enable"))
        if (CombinedArchComponent* arch = editor->getArch())
            if (auto* archView =
                    dynamic_cast<CombinedArchComponentView*>(scene->getComponentView("ArchView")))
                editor->createArchHandles(scene, archView, arch);
}

// Makes the views that belong to the case and not to one tooth, then adds them in a second block.
// Keeping the two apart means the order in the scene is set by the add calls alone.
void QuorvaneMainSceneBuilder::buildCaseViews()
{
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    auto viewName = [&](const char* prefix, const Component& component)
    { return editor->getViewName(prefix, component); };

    // The axis hangs on the editor's root node, so unlike the other views here it does not depend
    // on finding a component or an arch.
    auto axis = std::make_unique<AxisComponentView>(editor->getRootNode(), "Axis");
    std::unique_ptr<VAFrameComponentView> frame;
    // Case-wide components are looked up under number 0, where the tooth builders pass a tooth
    // number.
    if (Component* component = editor->getCaseModel()->findComponent("VAFrame", 0))
        frame = std::make_unique<VAFrameComponentView>(component, "VAFrame");
    std::unique_ptr<VAEnvelopeComponentView> envelope;
    if (Component* component = editor->getCaseModel()->findComponent("VAEnvelope", 0))
        envelope = std::make_unique<VAEnvelopeComponentView>(component, "VAEnvelope");
    std::unique_ptr<UpperCastComponentView> upperCast;
    std::unique_ptr<MirroredCastComponentView> upperMirrored;
    auto* upper = dynamic_cast<CastComponent*>(editor->getCaseModel()->findComponent("UpperCast", 0));
    // Without a file on disk there is no cast view, and the mirrored cast is not looked for
    // either.
    if (hasCastFile(upper))
    {
        upperCast = std::make_unique<UpperCastComponentView>(upper, viewName("UpperCastView", *upper));
        if (MirroredCastComponent* mirrored = upper->findMirroredCast())
            upperMirrored = std::make_unique<MirroredCastComponentView>(mirrored, "UpperMirroredCastView");
    }
    std::unique_ptr<LowerCastComponentView> lowerCast;
    std::unique_ptr<MirroredCastComponentView> lowerMirrored;
    auto* lower = dynamic_cast<CastComponent*>(editor->getCaseModel()->findComponent("LowerCast", 0));
    if (hasCastFile(lower))
    {
        lowerCast = std::make_unique<LowerCastComponentView>(lower, viewName("LowerCastView", *lower));
        if (MirroredCastComponent* mirrored = lower->findMirroredCast())
            lowerMirrored = std::make_unique<MirroredCastComponentView>(mirrored, "LowerMirroredCastView");
    }
    // Finds a case-wide cast by name and gives null when it is missing, of another class or
    // without a file, so each use below needs a single test.
    auto castOf = [&](const char* name)
    {
        auto* cast = dynamic_cast<CastComponent*>(editor->getCaseModel()->findComponent(name, 0));
        return hasCastFile(cast) ? cast : nullptr;
    };
    std::unique_ptr<ConusStructureComponentView> conus;
    if (CastComponent* cast = castOf("ConusStructure"))
        conus = std::make_unique<ConusStructureComponentView>(cast, viewName("ConusStructureView", *cast));
    std::unique_ptr<CombinedArchComponentView> arch;
    // The arch comes from the editor, not from the case model, and is not subject to the file
    // test.
    if (CombinedArchComponent* combined = editor->getArch())
        arch = std::make_unique<CombinedArchComponentView>(combined);
    std::unique_ptr<UpperRestorationComponentView> upperRestoration;
    if (CastComponent* cast = castOf("UpperRestoration"))
        upperRestoration =
            std::make_unique<UpperRestorationComponentView>(cast, viewName("UpperRestorationView", *cast));
    std::unique_ptr<LowerRestorationComponentView> lowerRestoration;
    if (CastComponent* cast = castOf("LowerRestoration"))
        lowerRestoration =
            std::make_unique<LowerRestorationComponentView>(cast, viewName("LowerRestorationView", *cast));
    std::unique_ptr<UpperBoneComponentView> upperBone;
    if (CastComponent* cast = castOf("UpperBone"))
        upperBone = std::make_unique<UpperBoneComponentView>(cast, viewName("UpperBoneView", *cast));
    std::unique_ptr<LowerBoneComponentView> lowerBone;
    if (CastComponent* cast = castOf("LowerBone"))
        lowerBone = std::make_unique<LowerBoneComponentView>(cast, viewName("LowerBoneView", *cast));

    // Everything made above is added from here on, and views that were not made are skipped.
    addView(scene, axis, nullptr, Pick::Keep);
    addView(scene, frame, nullptr, Pick::Never);
    addView(scene, envelope, nullptr, Pick::Never);
    // The two casts are pickable without priority; the frame, envelope, restorations, mirrored
    // casts and bones cannot be picked.
    addView(scene, upperCast, nullptr, Pick::Plain);
    addView(scene, lowerCast, nullptr, Pick::Plain);
    addView(scene, conus, nullptr, Pick::Never);
    if (CombinedArchComponentView* added = addView(scene, arch, nullptr, Pick::Keep))
    {
        // Setup that takes the scene runs once the view has been added, and the crown views are
        // created after that.
        added->addToScene(scene);
        added->createCrownViews();
        added->setOpacity(1.0);
        // The arch starts fully opaque but hidden, so showing it later needs no opacity change.
        added->setVisible(false);
    }
    addView(scene, upperRestoration, nullptr, Pick::Never);
    addView(scene, lowerRestoration, nullptr, Pick::Never);
    // The mirror plane widget is created after the view has entered the scene, and not at all when
    // there is no mirrored cast.
    if (MirroredCastComponentView* added = addView(scene, upperMirrored, nullptr, Pick::Never))
        added->createMirrorPlaneWidget();
    if (MirroredCastComponentView* added = addView(scene, lowerMirrored, nullptr, Pick::Never))
        added->createMirrorPlaneWidget();
    addView(scene, upperBone, nullptr, Pick::Never);
    addView(scene, lowerBone, nullptr, Pick::Never);
}

// Builds the full set for a unit that is not a pontic. All views are made first and held in unique
// pointers, then added in one block, because many of them need a parent that has to be in the
// scene before them. The unit view serves as parent of the screw head alone.
void QuorvaneMainSceneBuilder::buildToothUnitViews(KTV::ToothUnitComp* unit, ComponentView* unitView)
{
    if (!unit)
        return;
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    CaseModel* model = editor->getCaseModel();
    const int tooth = unit->getNumber();
    // Both helpers fix the tooth number, so the component lookups and view names below cannot
    // drift apart by tooth.
    auto find = [&](const char* name) { return model->findComponent(name, tooth); };
    auto named = [&](const char* prefix) { return makeViewName(prefix, tooth); };

    // These eight come from the tool helpers at the end and are null when the tooth lacks the
    // component.
    std::unique_ptr<ImplantToolComponentView> implantTool(createImplantToolView(tooth));
    std::unique_ptr<POIComponentView> poi(createPoiView(tooth));
    std::unique_ptr<KeepOutZoneComponentView> keepOut(createKeepOutZoneView(tooth));
    std::unique_ptr<BlankComponentView> blank(createBlankView(tooth));
    std::unique_ptr<ScrewHeadComponentView> screwHead(createScrewHeadView(tooth));
    std::unique_ptr<AbutmentCrosshairComponentView> abutmentCrosshair(createAbutmentCrosshairView(tooth));
    std::unique_ptr<CrownCrosshairComponentView> crownCrosshair(createCrownCrosshairView(tooth));
    std::unique_ptr<ConstraintMessageComponentView> message(createConstraintMessageView(tooth));

    KTV::CrownComp* crown = unit->getCrown();
    std::unique_ptr<CrownWarpRangeComponentView> warpRange;
    std::unique_ptr<CrownGhostMorphPointComponentView> ghost;
    // Warp range and ghost point exist for anatomical crowns only, which also guarantees that
    // their parent crown view is made further down.
    if (crown && crown->isAnatomical())
    {
        if (Component* component = find("CrownWarpRange"))
            warpRange = std::make_unique<CrownWarpRangeComponentView>(component, named("CrownWarpRangeView"));
        // The ghost point needs the setting as well as the component; the warp range does not.
        if (KTV::Config::getBool("AnatomicalCrownModel", "EnableCustomMorphing"))
            if (Component* component = find("CrownGhostMorphPoint"))
                ghost = std::make_unique<CrownGhostMorphPointComponentView>(
                    component, named("CrownGhostMorphPointView"));
        if (ghost)
            ghost->setCaseEditor(editor);
    }

    KTV::AbutmentComp* abutment = unit->getAbutment();
    // The material is taken from the abutment when there is one and from the unit otherwise, so
    // the question can be asked for a unit without an abutment.
    const int materialCase = abutment ? abutment->getCaseIdNumber() : unit->getCaseIdNumber();
    const int materialTooth = abutment ? abutment->getNumber() : tooth;
    KTV::DetermineMaterial material(materialCase, materialTooth);

    // Declared by the base type because two different classes can fill them, depending on the
    // branch taken below.
    std::unique_ptr<ActorComponentView> srcCore, srcBase;
    std::unique_ptr<ActorComponentView> abutmentWireframe, abutmentBaseWireframe;
    std::unique_ptr<AbutmentComponentCoreView> abutmentCore;
    std::unique_ptr<AbutmentComponentBaseView> abutmentBase;
    std::unique_ptr<AbutmentCoreBoundsComponentView> coreBounds;
    std::unique_ptr<AbutmentBaseBoundsComponentView> baseBounds;
    std::unique_ptr<DovrenEPSWireframeComponentView> dovrenWireframe;
    std::unique_ptr<CoreOffsetComponentView> coreOffset;
    std::unique_ptr<FacialMarkComponentView> facialMark;
    std::unique_ptr<OcclusalOffsetToolComponentView> offsetMin, offsetMax, offsetNom;
    KTV::SRCrownComp* srCrown = unit->getSRCrown();
    // A usable SRCrownComp replaces the abutment's own views. The two branches exclude each other,
    // so at most one core view and one base view exist for a tooth.
    if (isUsable(srCrown))
    {
        // The result has exactly four entries in the order core, base, wireframe and base
        // wireframe. They are owning plain pointers, so each is put into a unique pointer straight
        // away.
        std::vector<ActorComponentView*> views = buildSRCrownAbutmentViews(srCrown, abutment, tooth);
        srcCore.reset(views[0]);
        srcBase.reset(views[1]);
        abutmentWireframe.reset(views[2]);
        abutmentBaseWireframe.reset(views[3]);
    }
    else if (isUsable(abutment))
    {
        const bool smooth = KTV::Config::getBool("Abutment", "SmoothSurfaceDisplay");
        (void)smooth; // the abutment views choose their display surface through the abutment's own switch
        abutmentCore = std::make_unique<AbutmentComponentCoreView>(
            abutment, editor->getViewName("AbutmentCoreView", *abutment));
        abutmentBase = std::make_unique<AbutmentComponentBaseView>(
            abutment, editor->getViewName("AbutmentBaseView", *abutment));
        // The bounds views keep pointing at the core and base views after these pass to the scene,
        // since only ownership moves.
        coreBounds = std::make_unique<AbutmentCoreBoundsComponentView>(
            abutment, editor->getViewName("AbutmentCoreBoundsView", *abutment), abutmentCore.get());
        baseBounds = std::make_unique<AbutmentBaseBoundsComponentView>(
            abutment, editor->getViewName("AbutmentBaseBoundsView", *abutment), abutmentBase.get());
        if (Component* component = find("AbutmentWireframe"))
            abutmentWireframe =
                std::make_unique<AbutmentWireframeComponentView>(component, named("AbutmentWireframeView"));
        if (Component* component = find("AbutmentBaseWireframe"))
            abutmentBaseWireframe = std::make_unique<AbutmentBaseWireframeComponentView>(
                component, named("AbutmentBaseWireframeView"));
        // The one view of this branch that depends on the material; the others depend just on
        // their component being there.
        if (material.isDovrenCrown())
            if (Component* component = find("DovrenEPSWireframe"))
                dovrenWireframe = std::make_unique<DovrenEPSWireframeComponentView>(
                    component, named("DovrenEPSWireframeView"));
        if (Component* component = find("CoreOffset"))
            coreOffset = std::make_unique<CoreOffsetComponentView>(component, named("CoreOffsetView"));
        if (Component* component = find("FacialMark"))
            facialMark = std::make_unique<FacialMarkComponentView>(component, named("FacialMarkView"));
        if (Component* component = find("OcclusalOffsetMinTool"))
            offsetMin =
                std::make_unique<OcclusalOffsetToolComponentView>(component, named("OcclusalOffsetMinView"));
        if (Component* component = find("OcclusalOffsetMaxTool"))
            offsetMax =
                std::make_unique<OcclusalOffsetToolComponentView>(component, named("OcclusalOffsetMaxView"));
        if (Component* component = find("OcclusalOffsetNomTool"))
            offsetNom =
                std::make_unique<OcclusalOffsetToolComponentView>(component, named("OcclusalOffsetNomView"));
    }

    std::unique_ptr<MarginHeightComponentView> marginHeight;
    std::vector<std::unique_ptr<SphereComponentView>> marginSpheres;
    // Tested apart from the branches above, so a tooth with an SRCrownComp and a usable abutment
    // gets the margin height views too.
    if (isUsable(abutment))
        if (Component* component = find("MarginHeight"))
        {
            marginHeight = std::make_unique<MarginHeightComponentView>(component, named("MarginHeightView"));
            // The margin height view and its spheres start hidden and are shown by whoever needs
            // them.
            marginHeight->setVisible(false);
            int index = 0;
            for (Component* sphere : component->getChildren())
            {
                // The running index keeps the names distinct: the first sphere's name ends in #0,
                // the second in #1.
                marginSpheres.push_back(std::make_unique<SphereComponentView>(
                    sphere, named("MarginHeightView") + "#" + std::to_string(index++)));
                marginSpheres.back()->setVisible(false);
            }
        }

    std::unique_ptr<CrownComponentView> crownView;
    std::unique_ptr<CrownBoundsComponentView> crownBounds;
    // The crown view needs no more than a crown; the anatomical test above concerns the extra
    // views.
    if (crown)
    {
        crownView = std::make_unique<CrownComponentView>(crown, editor->getViewName("CrownView", *crown));
        // The crown view needs the editor set separately, as its constructor receives just the
        // component and the name.
        crownView->setCaseEditor(editor);
        crownBounds = std::make_unique<CrownBoundsComponentView>(
            crown, editor->getViewName("CrownBoundsView", *crown), crownView.get());
    }

    std::unique_ptr<CrownBlankComponentView> crownBlank;
    // The blanks and the cutback profile follow their own components, whether or not a crown view
    // is made.
    if (Component* component = find("CrownBlank"))
        crownBlank = std::make_unique<CrownBlankComponentView>(component, named("CrownBlankView"));
    std::unique_ptr<CrownCutbackProfileComponentView> cutback;
    if (Component* component = find("CrownCutbackProfile"))
        cutback =
            std::make_unique<CrownCutbackProfileComponentView>(component, named("CrownCutbackProfileView"));
    std::unique_ptr<CementedCrownComponentView> cementedView;
    std::unique_ptr<ConstraintMessageComponentView> cementedMessage;
    KTV::CementedCrownComp* cemented = unit->getCementedCrown();
    KTV::TempCrownComp* temp = unit->getTempCrown();
    // The unit can return the same object from both getters. Without this test it would get a
    // cemented view and a temporary view at once. When both are null the assignment changes
    // nothing.
    if (cemented == temp)
        cemented = nullptr; // a temporary crown is also a cemented one
    if (isUsable(cemented))
    {
        cementedView = std::make_unique<CementedCrownComponentView>(
            cemented, editor->getViewName("CementedCrownView", *cemented));
        // Made inside the branch, so a message view exists only together with the crown view it
        // will hang under.
        if (Component* component = find("ConstraintMessageCrown"))
            cementedMessage = std::make_unique<ConstraintMessageComponentView>(
                component, named("ConstraintMessageCrownView"));
    }
    std::unique_ptr<CrownBlankComponentView> tempBlank;
    if (Component* component = find("TempCrownBlank"))
        tempBlank = std::make_unique<CrownBlankComponentView>(component, named("TempCrownBlankView"));
    std::unique_ptr<TempCrownComponentView> tempView;
    std::unique_ptr<ConstraintMessageComponentView> tempMessage;
    if (isUsable(temp))
    {
        tempView =
            std::make_unique<TempCrownComponentView>(temp, editor->getViewName("TempCrownView", *temp));
        if (Component* component = find("ConstraintMessageTempCrown"))
            tempMessage = std::make_unique<ConstraintMessageComponentView>(
                component, named("ConstraintMessageTempCrownView"));
    }

    std::vector<std::unique_ptr<ActorComponentView>> conusViews;
    // The cast is also the null test: a missing abutment or one of another class yields no conus
    // views.
    if (dynamic_cast<KTV::ConusAbutmentComp*>(abutment))
    {
        if (Component* component = find("ConusCap"))
            conusViews.push_back(
                std::make_unique<ConusCapComponentView>(component, named("ConusCapView"), 1.0));
        // The same view class as the cap itself, but with an opacity from the settings in place of
        // 1.0.
        if (Component* component = find("ConusCapRange"))
            conusViews.push_back(std::make_unique<ConusCapComponentView>(
                component, named("ConusCapRangeView"),
                KTV::Config::getDouble("ConusCap", "CapRangeComponentOpacity")));
        // Tooth 0 asks about the case as a whole: the socket and nonretentive views belong to
        // conus structure cases.
        if (KTV::DetermineMaterial(unit->getCaseIdNumber(), 0).isConusStructure())
        {
            if (Component* component = find("ConusCapSocket"))
                conusViews.push_back(std::make_unique<ConusCapSocketComponentView>(
                    component, named("ConusCapSocketView"), 1.0));
            if (Component* component = find("ConusCapNonretentive"))
                conusViews.push_back(std::make_unique<ConusCapNonretentiveComponentView>(
                    component, named("ConusCapNonretentiveView"), 1.0));
        }
    }

    // Adding order.
    ComponentView* addedAbutmentCore = addView(scene, abutmentCore, nullptr, Pick::Priority);
    // The bounds view of the core follows the core directly, while those of the base and crown
    // come further down.
    addView(scene, coreBounds, nullptr, Pick::Never);
    ComponentView* addedAbutmentBase = addView(scene, abutmentBase, nullptr, Pick::Priority);
    ComponentView* addedSrcCore = addView(scene, srcCore, nullptr, Pick::Priority);
    ComponentView* addedSrcBase = addView(scene, srcBase, nullptr, Pick::Priority);
    // Whichever core was made becomes the common parent of the views below. It is null when the
    // tooth has neither, and addUnderExisting then drops those views.
    ComponentView* coreView = addedAbutmentCore ? addedAbutmentCore : addedSrcCore;
    ComponentView* baseView = addedAbutmentBase ? addedAbutmentBase : addedSrcBase;
    ComponentView* addedCrown = addView(scene, crownView, nullptr, Pick::Priority);
    ComponentView* addedCemented = addView(scene, cementedView, nullptr, Pick::Priority);
    ComponentView* addedTemp = addView(scene, tempView, nullptr, Pick::Priority);
    addView(scene, crownBlank, nullptr, Pick::Never);
    addView(scene, tempBlank, nullptr, Pick::Never);
    addView(scene, cutback, nullptr, Pick::Never);
    addView(scene, implantTool, nullptr, Pick::Never);
    addView(scene, keepOut, nullptr, Pick::Never);
    addView(scene, blank, nullptr, Pick::Never);
    // Attached to the unit view, so it is kept even for a tooth without abutment views.
    addView(scene, screwHead, unitView, Pick::Never);
    addUnderExisting(scene, abutmentCrosshair, coreView, Pick::Never);
    // Added without a parent here, whereas buildPonticViews puts the same crosshair under the
    // crown.
    addView(scene, crownCrosshair, nullptr, Pick::Never);
    addView(scene, baseBounds, nullptr, Pick::Never);
    // From here on most views make no sense without their parent, so they are added through
    // addUnderExisting and destroyed if it is missing.
    addUnderExisting(scene, abutmentWireframe, coreView, Pick::Never);
    addUnderExisting(scene, abutmentBaseWireframe, baseView, Pick::Never);
    // Uses the abutment's own base directly, since this wireframe is made in the same branch as
    // that base.
    addUnderExisting(scene, dovrenWireframe, addedAbutmentBase, Pick::Never);
    addUnderExisting(scene, coreOffset, coreView, Pick::Never);
    addUnderExisting(scene, offsetMin, coreView, Pick::Never);
    addUnderExisting(scene, offsetMax, coreView, Pick::Never);
    addUnderExisting(scene, offsetNom, coreView, Pick::Never);
    addUnderExisting(scene, facialMark, coreView, Pick::Never);
    addUnderExisting(scene, poi, coreView, Pick::Never);
    addUnderExisting(scene, message, coreView, Pick::Never);
    addUnderExisting(scene, cementedMessage, addedCemented, Pick::Never);
    addUnderExisting(scene, tempMessage, addedTemp, Pick::Never);
    // These two keep the pick state they set themselves; nearly everything else below the crowns
    // is made unpickable.
    addView(scene, warpRange, addedCrown, Pick::Keep);
    addView(scene, ghost, addedCrown, Pick::Keep);
    // The spheres follow the margin height view: if it was dropped or never made, they are not
    // added and end with the vector. They go in without a parent, so hiding or moving them is a
    // separate matter.
    if (addUnderExisting(scene, marginHeight, coreView, Pick::Never))
        for (std::unique_ptr<SphereComponentView>& sphere : marginSpheres)
            addView(scene, sphere, nullptr, Pick::Never);
    // The parent is the abutment's own core view, not the shared one. When an SRCrownComp has
    // replaced that core, the conus views are added without a parent.
    for (std::unique_ptr<ActorComponentView>& conusView : conusViews)
        addView(scene, conusView, addedAbutmentCore, Pick::Never);
    addView(scene, crownBounds, nullptr, Pick::Never);
}

// Makes, but does not add, the views that stand in for an abutment under an SRCrownComp. The
// caller owns the returned pointers and reads them by position, so the vector keeps four entries
// even where nothing was made.
std::vector<ActorComponentView*>
QuorvaneMainSceneBuilder::buildSRCrownAbutmentViews(KTV::SRCrownComp* srCrown, KTV::AbutmentComp* abutment,
                                                    int tooth)
{
    std::vector<ActorComponentView*> views(4, nullptr);
    if (!srCrown)
        return views;
    // The core and base views are named by the abutment's tooth when there is one, and by the
    // given tooth otherwise; the wireframes use the given tooth in both cases.
    const int abutmentTooth = abutment ? abutment->getToothNumber() : tooth;
    // Both views show the same component and differ in name. The prefixes are those used for a
    // plain abutment's core and base.
    views[0] = new SRCAbutmentComponentView(srCrown, makeViewName("AbutmentCoreView", abutmentTooth));
    views[1] = new SRCAbutmentComponentView(srCrown, makeViewName("AbutmentBaseView", abutmentTooth));
    CaseModel* model = getCaseEditor()->getCaseModel();
    // Slots 2 and 3 stay null when the tooth has no such component, and resetting a unique pointer
    // with null is harmless.
    if (Component* component = model->findComponent("AbutmentWireframe", tooth))
        views[2] =
            new AbutmentWireframeComponentView(component, makeViewName("AbutmentWireframeView", tooth));
    if (Component* component = model->findComponent("AbutmentBaseWireframe", tooth))
        views[3] = new AbutmentBaseWireframeComponentView(component,
                                                          makeViewName("AbutmentBaseWireframeView", tooth));
    return views;
}

// Extends the plain pontic set for bridge cases with the cemented crown, the connector parts where
// the material calls for them and the base wireframe.
void QuorvaneMainSceneBuilder::buildSuprastructurePonticViews(KTV::ToothUnitComp* unit)
{
    if (!unit)
        return;
    // Has to come first: the crown view it adds is fetched by name below as a parent.
    buildPonticViews(unit);
    CaseEditor* editor = getCaseEditor();
    SceneManager* scene = getSceneManager();
    CaseModel* model = editor->getCaseModel();
    const int tooth = unit->getNumber();
    if (KTV::CementedCrownComp* cemented = unit->getCementedCrown())
    {
        auto view = std::make_unique<CementedCrownComponentView>(
            cemented, editor->getViewName("CementedCrownView", *cemented));
        addView(scene, view, nullptr, Pick::Priority);
    }
    KTV::AbutmentComp* abutment = unit->getAbutment();
    // The case id comes from the abutment when there is one, but the tooth is the unit's in both
    // cases.
    KTV::DetermineMaterial material(abutment ? abutment->getCaseIdNumber() : unit->getCaseIdNumber(), tooth);
    // Either kind of connector brings in the whole group below: implant tool, connector, cylinder
    // and the anatomical crown's extras.
    if (material.isQuorvaneSuprastructureImplantConnector() ||
        material.isQuorvaneSuprastructureAbutmentConnector())
    {
        std::unique_ptr<ImplantToolComponentView> implantTool(createImplantToolView(tooth));
        std::unique_ptr<ImplantConnectorCompView> connector;
        if (Component* component = model->findComponent("ImplantConnector", tooth))
            connector = std::make_unique<ImplantConnectorCompView>(
                component, makeViewName("ImplantConnectorView", tooth));
        std::unique_ptr<ImplantCylinderView> cylinder;
        if (Component* component = model->findComponent("ImplantCylinder", tooth))
            cylinder =
                std::make_unique<ImplantCylinderView>(component, makeViewName("ImplantCylinderView", tooth));
        std::unique_ptr<CrownWarpRangeComponentView> warpRange;
        std::unique_ptr<CrownGhostMorphPointComponentView> ghost;
        KTV::CrownComp* crown = unit->getCrown();
        if (crown && crown->isAnatomical())
        {
            if (Component* component = model->findComponent("CrownWarpRange", tooth))
                warpRange = std::make_unique<CrownWarpRangeComponentView>(
                    component, makeViewName("CrownWarpRangeView", tooth));
            // For a pontic the component alone decides; the custom morphing setting is not
            // consulted here.
            if (Component* component = model->findComponent("CrownGhostMorphPoint", tooth))
                ghost = std::make_unique<CrownGhostMorphPointComponentView>(
                    component, makeViewName("CrownGhostMorphPointView", tooth));
            if (ghost)
                ghost->setCaseEditor(editor);
        }
        // This group keeps its own pick state, where buildToothUnitViews makes the implant tool
        // unpickable.
        addView(scene, implantTool, nullptr, Pick::Keep);
        addView(scene, cylinder, nullptr, Pick::Keep);
        addView(scene, connector, nullptr, Pick::Keep);
        // buildPonticViews returns nothing, so its crown view is looked up in the scene under the
        // same name it was given there.
        ComponentView* crownView =
            crown ? scene->getComponentView(editor->getViewName("CrownView", *crown)) : nullptr;
        addView(scene, warpRange, crownView, Pick::Keep);
        addView(scene, ghost, crownView, Pick::Keep);
    }
    // Outside the connector test, so any suprastructure pontic with this component gets the view.
    // It has no parent, unlike in buildToothUnitViews.
    if (Component* component = model->findComponent("AbutmentBaseWireframe", tooth))
    {
        auto view = std::make_unique<AbutmentBaseWireframeComponentView>(
            component, makeViewName("AbutmentBaseWireframeView", tooth));
        addView(scene, view, nullptr, Pick::Keep);
    }
}

namespace
{

// Shared body of the helpers below: finds the tooth's component and makes its view, or gives null
// if there is none. The view is not added to the scene; the caller owns it and has to wrap or
// delete it.
template <class View>
View* makeToolView(CaseEditor* editor, const char* component, const char* prefix, int tooth)
{
    Component* found = editor->getCaseModel()->findComponent(component, tooth);
    return found ? new View(found, makeViewName(prefix, tooth)) : nullptr;
}

} // namespace

// Used for full tooth units and for connector pontics, which add the view with different pick
// classes.
ImplantToolComponentView* QuorvaneMainSceneBuilder::createImplantToolView(int tooth)
{
    return makeToolView<ImplantToolComponentView>(getCaseEditor(), "ImplantTool", "ImplantToolView", tooth);
}

// The component is spelled POITool and the view PoiView, so neither name can be derived from the
// other.
POIComponentView* QuorvaneMainSceneBuilder::createPoiView(int tooth)
{
    return makeToolView<POIComponentView>(getCaseEditor(), "POITool", "PoiView", tooth);
}

KeepOutZoneComponentView* QuorvaneMainSceneBuilder::createKeepOutZoneView(int tooth)
{
    return makeToolView<KeepOutZoneComponentView>(getCaseEditor(), "KeepOutZone", "KeepOutZoneView", tooth);
}

BlankComponentView* QuorvaneMainSceneBuilder::createBlankView(int tooth)
{
    return makeToolView<BlankComponentView>(getCaseEditor(), "Blank", "BlankView", tooth);
}

ScrewHeadComponentView* QuorvaneMainSceneBuilder::createScrewHeadView(int tooth)
{
    return makeToolView<ScrewHeadComponentView>(getCaseEditor(), "ScrewHead", "ScrewHeadView", tooth);
}

AbutmentCrosshairComponentView* QuorvaneMainSceneBuilder::createAbutmentCrosshairView(int tooth)
{
    return makeToolView<AbutmentCrosshairComponentView>(getCaseEditor(), "Abutment.Crosshair",
                                                        "Abutment.CrosshairView", tooth);
}

// Serves full units and pontics alike; they differ in the parent they give the view.
CrownCrosshairComponentView* QuorvaneMainSceneBuilder::createCrownCrosshairView(int tooth)
{
    return makeToolView<CrownCrosshairComponentView>(getCaseEditor(), "Crown.Crosshair",
                                                     "Crown.CrosshairView", tooth);
}

// Covers the tooth's general message. Those of the cemented and temporary crowns have their own
// components and are made in buildToothUnitViews.
ConstraintMessageComponentView* QuorvaneMainSceneBuilder::createConstraintMessageView(int tooth)
{
    return makeToolView<ConstraintMessageComponentView>(getCaseEditor(), "ConstraintMessage",
                                                        "ConstraintMessageView", tooth);
}

} // namespace brandel
