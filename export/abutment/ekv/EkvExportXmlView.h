/*
 * Binds type number 9108 to the shared abutment XML view; the constructor forwards name, component
 * and number and adds no behaviour.
 */
#pragma once
// Case XML of a healing abutment.

#include "export/abutment/AbutmentXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class EkvExportXmlView : public AbutmentXmlViewBase
{
public:
    static constexpr int kTypeId = 9108;

    EkvExportXmlView(const std::string& name, brandel::Component* component)
        : AbutmentXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
