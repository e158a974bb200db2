#pragma once
// Tolvek part element of an abutment.

#include "export/machining/AbutmentTolvekXmlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// definition opens the file and runs body; body is false when the component is no abutment.
class AbutmentTolvekXmlView : public AbutmentTolvekXmlViewBase
{
public:
    static constexpr int kTypeId = 9411;

    AbutmentTolvekXmlView(const std::string& name, brandel::Component* component)
        : AbutmentTolvekXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
