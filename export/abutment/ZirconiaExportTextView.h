#pragma once
// Key-value parameter file of an abutment.

#include "export/abutment/AbutmentKeyValueTextViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Writes every line into the stream the product writer opened; always true.
class ZirconiaExportTextView : public AbutmentKeyValueTextViewBase
{
public:
    static constexpr int kTypeId = 9400;

    ZirconiaExportTextView(const std::string& name, brandel::Component* component)
        : AbutmentKeyValueTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
