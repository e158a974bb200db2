#pragma once
// Fills the main scene: case-wide views, then the views of every restoration and tooth unit.

#include "editor/scene/SceneBuilder.h"

#include <vector>

namespace KTV
{
class AbutmentComp;
class QuorvaneCaseComp;
class RestorationComp;
class SRCrownComp;
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

class AbutmentCrosshairComponentView;
class ActorComponentView;
class BlankComponentView;
class ComponentView;
class ConstraintMessageComponentView;
class CrownCrosshairComponentView;
class ImplantToolComponentView;
class KeepOutZoneComponentView;
class POIComponentView;
class ScrewHeadComponentView;

class QuorvaneMainSceneBuilder : public SceneBuilder
{
public:
    QuorvaneMainSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager, bool withHandles);
    ~QuorvaneMainSceneBuilder() override;

    void build() override;
    // Views of the tooth units of one restoration.
    virtual void buildRestoration(KTV::RestorationComp* restoration, bool includePontics);
    // Adds one tooth unit to a built scene.
    virtual void addToothUnit(KTV::ToothUnitComp* unit);
    // The restoration view unless one of that name exists.
    virtual void addRestorationView(KTV::RestorationComp* restoration);
    // Views of a pontic outside a suprastructure bridge.
    virtual void buildPonticViews(KTV::ToothUnitComp* unit);
    // Asks the case editor for the handle widgets of every tooth and of the arch.
    virtual void createHandleWidgets(KTV::QuorvaneCaseComp* caseRoot);

    void buildCaseViews();
    void buildToothUnitViews(KTV::ToothUnitComp* unit, ComponentView* unitView);
    // Four views, not added: SRC core, SRC base, abutment wireframe, abutment base wireframe (null
    // when its component is missing).
    std::vector<ActorComponentView*> buildSRCrownAbutmentViews(KTV::SRCrownComp* srCrown,
                                                               KTV::AbutmentComp* abutment, int tooth);
    void buildSuprastructurePonticViews(KTV::ToothUnitComp* unit);

private:
    // The optional tool views of a tooth; null without their component.
    ImplantToolComponentView* createImplantToolView(int tooth);
    POIComponentView* createPoiView(int tooth);
    KeepOutZoneComponentView* createKeepOutZoneView(int tooth);
    BlankComponentView* createBlankView(int tooth);
    ScrewHeadComponentView* createScrewHeadView(int tooth);
    AbutmentCrosshairComponentView* createAbutmentCrosshairView(int tooth);
    CrownCrosshairComponentView* createCrownCrosshairView(int tooth);
    ConstraintMessageComponentView* createConstraintMessageView(int tooth);

    bool m_withHandles;
};

} // namespace brandel
