#include "editor/scene/case/ConstraintMessageComponentView.h"

#include "services/Pending.h"

namespace brandel
{

ConstraintMessageComponentView::ConstraintMessageComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

ConstraintMessageComponentView::~ConstraintMessageComponentView()
{
    KTV_PENDING();
}

void ConstraintMessageComponentView::update()
{
    KTV_PENDING();
}

void ConstraintMessageComponentView::createPipeline()
{
    KTV_PENDING();
}

void ConstraintMessageComponentView::reposition()
{
    KTV_PENDING();
}

} // namespace brandel
