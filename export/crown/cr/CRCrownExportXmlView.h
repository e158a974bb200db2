#pragma once
// Case XML of a cement-retained crown.

#include "export/crown/CrownCaseXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CementedCrownComp;
class Logger;

// definition answers false for another component or a file that could not be written.
class CRCrownExportXmlView : public CrownCaseXmlViewBase
{
public:
    static constexpr int kTypeId = 9165;

    CRCrownExportXmlView(const std::string& name, brandel::Component* component)
        : CrownCaseXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
