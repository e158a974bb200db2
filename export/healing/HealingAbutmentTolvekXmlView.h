#pragma once
// Part element of a healing abutment for the Tolvek design package.

#include "export/machining/AbutmentTolvekXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class HealingAbutmentTolvekXmlView : public AbutmentTolvekXmlViewBase
{
public:
    static constexpr int kTypeId = 9413;

    HealingAbutmentTolvekXmlView(const std::string& name, brandel::Component* component)
        : AbutmentTolvekXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
