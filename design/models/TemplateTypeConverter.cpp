#include "design/models/TemplateTypeConverter.h"

#include "services/Pending.h"

namespace KTV
{

TemplateTypeConverter::TemplateTypeConverter()
{
    KTV_PENDING();
}

TemplateTypeConverter::~TemplateTypeConverter() = default;

int TemplateTypeConverter::toToothNumber(int /*templateType*/, int /*toothNumber*/)
{
    return KTV_PENDING();
}

bool isSecondMolar(int /*toothNumber*/)
{
    return KTV_PENDING();
}

bool isThirdMolar(int /*toothNumber*/)
{
    return KTV_PENDING();
}

} // namespace KTV
