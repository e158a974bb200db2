#pragma once
// Key-value parameter file of a cement-retained crown.

#include "export/crown/CrownKeyValueTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Writes the whole file into the product writer's stream; false, writing nothing, for a component
// of another class.
class CRCrownExportTextView : public CrownKeyValueTextViewBase
{
public:
    static constexpr int kTypeId = 9164;

    CRCrownExportTextView(const std::string& name, brandel::Component* component)
        : CrownKeyValueTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
