#pragma once
// Abutment case XML of the abutment product.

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
class ExportAbutmentXmlView : public AbutmentCaseXmlViewBase
{
public:
    static constexpr int kTypeId = 9212;

    ExportAbutmentXmlView(const std::string& name, brandel::Component* component)
        : AbutmentCaseXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
