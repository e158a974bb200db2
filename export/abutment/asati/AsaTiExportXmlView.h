#pragma once
// Abutment case XML of the angulated screw access titanium abutment product.

#include "export/abutment/AbutmentCaseXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class ConusAbutmentComp;
class TitaniumAbutmentComp;
class ZirconiaAbutmentComp;

// Writes its own file in definition (always true); the writer per abutment kind is chosen from the
// component.
class AsaTiExportXmlView : public AbutmentCaseXmlViewBase
{
public:
    static constexpr int kTypeId = 9127;

    AsaTiExportXmlView(const std::string& name, brandel::Component* component)
        : AbutmentCaseXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
