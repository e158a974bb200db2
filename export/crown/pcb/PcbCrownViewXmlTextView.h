#pragma once
// Viewer XML of a partial cut-back crown.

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
class PcbCrownViewXmlTextView : public ViewerXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9285;

    PcbCrownViewXmlTextView(const std::string& name, brandel::Component* component)
        : ViewerXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
