#include "plugin/ScaledImageView.h"

#include "services/Pending.h"

namespace pelko
{

ScaledImageView::ScaledImageView(QWidget* parent) : QWidget(parent)
{
    KTV_PENDING();
}

void ScaledImageView::showImage(QString)
{
    KTV_PENDING();
}

void ScaledImageView::clearImage()
{
    KTV_PENDING();
}

void ScaledImageView::resizeEvent(QResizeEvent*)
{
    KTV_PENDING();
}

} // namespace pelko
