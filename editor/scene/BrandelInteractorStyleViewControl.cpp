#include "editor/scene/BrandelInteractorStyleViewControl.h"

#include "services/Pending.h"

namespace brandel
{

BrandelInteractorStyleViewControl* BrandelInteractorStyleViewControl::New(SceneManager* sceneManager)
{
    return new BrandelInteractorStyleViewControl(sceneManager);
}

BrandelInteractorStyleViewControl::BrandelInteractorStyleViewControl(SceneManager* sceneManager)
    : m_sceneManager(sceneManager)
{
}

BrandelInteractorStyleViewControl::~BrandelInteractorStyleViewControl() = default;

void BrandelInteractorStyleViewControl::OnMouseMove()
{
    KTV_PENDING();
}

void BrandelInteractorStyleViewControl::OnLeftButtonDown()
{
    KTV_PENDING();
}

} // namespace brandel
