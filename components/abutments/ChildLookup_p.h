#pragma once
// The child lookups of the abutment components. Included only by the abutment components.

#include "editor/model/ZPRComponent.h"

namespace KTV
{
namespace detail
{

// The first child that answers typeId, as Child; null when no child answers it.
template <class Child> Child* firstChildAnswering(const brandel::Component& parent, int typeId)
{
    for (brandel::Component* child : parent.getChildren())
    {
        auto* component = dynamic_cast<brandel::ZPRComponent*>(child);
        if (component && component->isA(typeId))
            return dynamic_cast<Child*>(component);
    }
    return nullptr;
}

} // namespace detail
} // namespace KTV
