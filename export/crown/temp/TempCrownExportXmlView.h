#pragma once
// Case XML of a temporary crown.

#include "export/crown/CrownCaseXmlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownComp;
class Logger;

// definition answers false for another component or a file that could not be written.
class TempCrownExportXmlView : public CrownCaseXmlViewBase
{
public:
    static constexpr int kTypeId = 9357;

    TempCrownExportXmlView(const std::string& name, brandel::Component* component)
        : CrownCaseXmlViewBase(name, component, {kTypeId})
    {
    }

    // 0 when the file was written and closed, -1 when opening or closing fails.
    int writeCaseXml(TempCrownComp* crown, const std::string& path);
};

} // namespace KTV
