#pragma once
// Base of the key-value text and XML export views.

#include "export/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Concrete text views give body a body; shade code and product tag come from the material rules
// of the view's component and the "Export" settings.
class ExportTextView : public ExportView
{
public:
    ExportTextView(const std::string& name, brandel::Component* component);

    bool body(std::ostream& out) override = 0;
    // 9205.
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // 0.0 when tolerance > |value|, else value.
    static double zeroIfSmall(double value, double tolerance);
    // The product's shade code; empty without a cement-retained crown.
    std::string getShadeCode(const std::string& shade) const;
    // The product tag; empty without a cement-retained crown.
    std::string getProductTag() const;
};

} // namespace KTV
