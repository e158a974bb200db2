#pragma once
// Key-value parameter file of an abutment.

#include "export/abutment/AbutmentKeyValueTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Writes every line into the stream the product writer opened; always true.
class ConusExportTextView : public AbutmentKeyValueTextViewBase
{
public:
    static constexpr int kTypeId = 9158;

    ConusExportTextView(const std::string& name, brandel::Component* component)
        : AbutmentKeyValueTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
