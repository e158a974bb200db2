#pragma once
// Key-value parameter file of a temporary crown.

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
class TempCrownExportTextView : public CrownKeyValueTextViewBase
{
public:
    static constexpr int kTypeId = 9356;

    TempCrownExportTextView(const std::string& name, brandel::Component* component)
        : CrownKeyValueTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
