/*
 * Adds to the cemented crown view only a typed pointer to its component, null when that is of
 * another type.
 */
#include "editor/scene/crown/TempCrownComponentView.h"

#include "components/crowns/TempCrownComp.h"

namespace brandel
{

TempCrownComponentView::TempCrownComponentView(Component* component, const std::string& name)
    : CementedCrownComponentView(component, name), m_tempCrown(dynamic_cast<KTV::TempCrownComp*>(component))
{
}

TempCrownComponentView::~TempCrownComponentView() = default;

} // namespace brandel
