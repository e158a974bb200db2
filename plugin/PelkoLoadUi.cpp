#include "plugin/PelkoLoadUi.h"

#include "services/Pending.h"

namespace pelko
{

PelkoLoadUi::PelkoLoadUi(QWidget* parent) : QWidget(parent)
{
    KTV_PENDING();
}

PelkoLoadUi::~PelkoLoadUi()
{
    KTV_PENDING();
}

void PelkoLoadUi::setProgress(uint)
{
    KTV_PENDING();
}

void PelkoLoadUi::setError(std::string)
{
    KTV_PENDING();
}

void PelkoLoadUi::getProxyAuth()
{
    KTV_PENDING();
}

void PelkoLoadUi::proxyAuthOk()
{
    KTV_PENDING();
}

void PelkoLoadUi::proxyAuthCancel()
{
    KTV_PENDING();
}

} // namespace pelko
