#include "plugin/ScaledImageView.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pelko
{
namespace
{

// The width that keeps the pixmap's aspect ratio at the given height; no limit for an empty pixmap
// (a file that failed to load), which would divide by zero.
int scaledWidth(const QPixmap& pixmap, int height)
{
    if (pixmap.height() <= 0)
        return QWIDGETSIZE_MAX;
    return height * pixmap.width() / pixmap.height();
}

} // namespace

ScaledImageView::ScaledImageView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QWidget(this));
    m_label = new QLabel(this);
    layout->addWidget(m_label);
    layout->addWidget(new QWidget(this));
}

void ScaledImageView::showImage(QString filename)
{
    m_pixmap = QPixmap(filename);
    m_label->setPixmap(m_pixmap);
    m_label->setMaximumWidth(scaledWidth(m_pixmap, m_label->height()));
    m_label->setScaledContents(true);
}

void ScaledImageView::clearImage()
{
    m_label->setPixmap(QPixmap());
}

void ScaledImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_label->setMaximumWidth(scaledWidth(m_pixmap, m_label->height()));
    updateGeometry();
}

} // namespace pelko
