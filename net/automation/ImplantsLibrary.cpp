#include "net/automation/ImplantsLibrary.h"

#include "services/Pending.h"

ImplantsLibrary::ImplantsLibrary(const std::wstring&)
{
    KTV_PENDING();
}

ImplantsLibrary::~ImplantsLibrary() = default;

void ImplantsLibrary::load(const std::wstring&)
{
    KTV_PENDING();
}

std::shared_ptr<ImplantsLibrary::Mesh> ImplantsLibrary::getImplantSurface(const std::wstring&)
{
    return KTV_PENDING();
}

std::shared_ptr<ImplantsLibrary::Mesh> ImplantsLibrary::getImplantCutter(const std::wstring&)
{
    return KTV_PENDING();
}
