#pragma once
// Case XML of the abutment of a screw-retained crown.

#include "export/abutment/AbutmentXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// False without writing when the component is no screw-retained crown.
class ExportACAbutmentXmlView : public AbutmentXmlViewBase
{
public:
    static constexpr int kTypeId = 9213;

    ExportACAbutmentXmlView(const std::string& name, brandel::Component* component)
        : AbutmentXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
