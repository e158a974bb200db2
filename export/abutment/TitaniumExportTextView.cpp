/*
 * Sets up a text view on ExportTextView with a logger of its own, and returns the result of
 * KTV_PENDING() from body and both type calls.
 */
#include "export/abutment/TitaniumExportTextView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

// Each instance creates a separate Logger, held through a shared pointer.
TitaniumExportTextView::TitaniumExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.titaniumexporttextview"))
{
}

TitaniumExportTextView::~TitaniumExportTextView() = default;

bool TitaniumExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TitaniumExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool TitaniumExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
