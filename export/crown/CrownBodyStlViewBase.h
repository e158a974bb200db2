#pragma once
// Crown body STL views: the milled crown body in the crown's production frame.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class CrownBodyStlViewBase : public ExportStlView
{
protected:
    CrownBodyStlViewBase(const std::string& name, brandel::Component* component,
                         const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
