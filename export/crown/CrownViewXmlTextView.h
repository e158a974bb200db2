#pragma once
// Viewer XML of a cement-retained crown.

#include "export/views/ViewerXmlTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

// Writes into the case viewer folder, which the viewer model view made earlier in the same list.
class CrownViewXmlTextView : public ViewerXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9171;

    CrownViewXmlTextView(const std::string& name, brandel::Component* component)
        : ViewerXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
