#include "plugin/UiText.h"

#include "services/Pending.h"

namespace pelko
{

QString uiText(const QString&)
{
    return KTV_PENDING();
}

void resetTexts()
{
    KTV_PENDING();
}

void loadTexts()
{
    KTV_PENDING();
}

void fillDefaultTexts()
{
    KTV_PENDING();
}

} // namespace pelko
