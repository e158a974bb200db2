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

// definition answers true once the component is the view's crown, whatever writing reports.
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
