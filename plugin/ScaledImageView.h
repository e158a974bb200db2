#pragma once
// An image scaled to the available height, aspect ratio kept, centred between two spacers.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QResizeEvent;

namespace pelko
{

class ScaledImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ScaledImageView(QWidget* parent);

public slots:
    void showImage(QString filename);
    void clearImage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_pixmap;
    QLabel* m_label = nullptr;
};

} // namespace pelko
