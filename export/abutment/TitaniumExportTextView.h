#pragma once
// Key-value parameter file of an abutment.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Writes every line into the stream the product writer opened; always true.
class TitaniumExportTextView : public ExportTextView
{
public:
    TitaniumExportTextView(const std::string& name, brandel::Component* component);
    ~TitaniumExportTextView() override;

    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
