#include "editor/scene/QuorvaneMainSceneBuilder.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneMainSceneBuilder::QuorvaneMainSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager,
                                                   bool withHandles)
    : SceneBuilder(caseEditor, sceneManager), m_withHandles(withHandles)
{
}

QuorvaneMainSceneBuilder::~QuorvaneMainSceneBuilder() = default;

void QuorvaneMainSceneBuilder::build()
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::buildRestoration(KTV::RestorationComp*, bool)
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::addToothUnit(KTV::ToothUnitComp*)
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::addRestorationView(KTV::RestorationComp*)
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::buildPonticViews(KTV::ToothUnitComp*)
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::createHandleWidgets(KTV::QuorvaneCaseComp*)
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::buildCaseViews()
{
    KTV_PENDING();
}

void QuorvaneMainSceneBuilder::buildToothUnitViews(KTV::ToothUnitComp*, ComponentView*)
{
    KTV_PENDING();
}

std::vector<ActorComponentView*> QuorvaneMainSceneBuilder::buildSRCrownAbutmentViews(KTV::SRCrownComp*,
                                                                                     KTV::AbutmentComp*, int)
{
    return KTV_PENDING();
}

void QuorvaneMainSceneBuilder::buildSuprastructurePonticViews(KTV::ToothUnitComp*)
{
    KTV_PENDING();
}

ImplantToolComponentView* QuorvaneMainSceneBuilder::createImplantToolView(int)
{
    return KTV_PENDING();
}

POIComponentView* QuorvaneMainSceneBuilder::createPoiView(int)
{
    return KTV_PENDING();
}

KeepOutZoneComponentView* QuorvaneMainSceneBuilder::createKeepOutZoneView(int)
{
    return KTV_PENDING();
}

BlankComponentView* QuorvaneMainSceneBuilder::createBlankView(int)
{
    return KTV_PENDING();
}

ScrewHeadComponentView* QuorvaneMainSceneBuilder::createScrewHeadView(int)
{
    return KTV_PENDING();
}

AbutmentCrosshairComponentView* QuorvaneMainSceneBuilder::createAbutmentCrosshairView(int)
{
    return KTV_PENDING();
}

CrownCrosshairComponentView* QuorvaneMainSceneBuilder::createCrownCrosshairView(int)
{
    return KTV_PENDING();
}

ConstraintMessageComponentView* QuorvaneMainSceneBuilder::createConstraintMessageView(int)
{
    return KTV_PENDING();
}

} // namespace brandel
