#pragma once
// Insertion-guide XML of the lab files.

#include "export/abutment/AbutmentXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// False when the folder or the file cannot be made.
class ExportAigXmlView : public AbutmentXmlViewBase
{
public:
    static constexpr int kTypeId = 9198;

    ExportAigXmlView(const std::string& name, brandel::Component* component)
        : AbutmentXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
