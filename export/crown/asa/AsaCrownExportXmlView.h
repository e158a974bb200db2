#pragma once
// Case XML of an angulated screw access crown.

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
class AsaCrownExportXmlView : public CrownCaseXmlViewBase
{
public:
    static constexpr int kTypeId = 9114;

    AsaCrownExportXmlView(const std::string& name, brandel::Component* component)
        : CrownCaseXmlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
