#pragma once
// Second page of the window's view stack: the screenshot, a comment for the abutment design
// technician, and Save As, Send and Cancel. Made with the window and kept; GUI thread only.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace pelko
{

class ScaledImageView;

class PelkoScreenshotView : public QWidget
{
    Q_OBJECT

public:
    explicit PelkoScreenshotView(QWidget* parent);

    // Disables the send button and the comment field.
    void disableSending();

signals:
    void sendClicked(QString comment);
    void cancelClicked();

public slots:
    void setScreenshot(QString filename);
    void clear();

protected slots:
    // Asks for a file and copies the screenshot there; a location that cannot be written fails
    // silently.
    void saveImage();
    // Emits the signal sendClicked with the comment.
    void sendClicked();

private:
    QString m_filename;
    ScaledImageView* m_imageView = nullptr;
    QTextEdit* m_commentEdit = nullptr;
    QPushButton* m_sendButton = nullptr;
};

} // namespace pelko
