#pragma once
// Key-value parameter file of an abutment.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Writes every line into the stream the product writer opened; always true.
class ZirconiaExportTextView : public ExportTextView
{
public:
    ZirconiaExportTextView(const std::string& name, brandel::Component* component);
    ~ZirconiaExportTextView() override;

    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
