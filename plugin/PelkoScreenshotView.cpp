#include "plugin/PelkoScreenshotView.h"

#include "services/Pending.h"

namespace pelko
{

PelkoScreenshotView::PelkoScreenshotView(QWidget* parent) : QWidget(parent)
{
    KTV_PENDING();
}

void PelkoScreenshotView::disableSending()
{
    KTV_PENDING();
}

void PelkoScreenshotView::setScreenshot(QString)
{
    KTV_PENDING();
}

void PelkoScreenshotView::clear()
{
    KTV_PENDING();
}

void PelkoScreenshotView::saveImage()
{
    KTV_PENDING();
}

void PelkoScreenshotView::sendClicked()
{
    KTV_PENDING();
}

} // namespace pelko
