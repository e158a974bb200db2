#include "editor/scene/BrandelInteractorStyleQuorvane.h"

#include "services/Pending.h"

namespace brandel
{

BrandelInteractorStyleQuorvane* BrandelInteractorStyleQuorvane::New(QuorvaneSceneManager* sceneManager)
{
    return new BrandelInteractorStyleQuorvane(sceneManager);
}

BrandelInteractorStyleQuorvane::BrandelInteractorStyleQuorvane(QuorvaneSceneManager* sceneManager)
    : m_sceneManager(sceneManager)
{
    KTV_PENDING();
}

BrandelInteractorStyleQuorvane::~BrandelInteractorStyleQuorvane()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnMouseMove()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnLeftButtonDown()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnLeftButtonUp()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnMiddleButtonDown()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnMiddleButtonUp()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnRightButtonDown()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnRightButtonUp()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnMouseWheelForward()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnMouseWheelBackward()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::OnKeyDown()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::onSingleLeftClick()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::onSingleRightClick()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::dispatchButtonPress()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::endInteraction()
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::setBindingPreset(int)
{
    KTV_PENDING();
}

void BrandelInteractorStyleQuorvane::addButtonCode(std::vector<ButtonCode>&, bool, bool, bool, bool, bool)
{
    KTV_PENDING();
}

} // namespace brandel
