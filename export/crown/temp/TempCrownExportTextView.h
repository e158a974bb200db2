#pragma once
// Key-value parameter file of a temporary crown.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Writes the whole file into the product writer's stream; false, writing nothing, for a component
// of another class.
class TempCrownExportTextView : public ExportTextView
{
public:
    TempCrownExportTextView(const std::string& name, brandel::Component* component);
    ~TempCrownExportTextView() override;

    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
