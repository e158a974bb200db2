/*
 * Builds the page for one screenshot and turns its buttons into signals for the owner.
 * setScreenshot() shows a file and keeps its name; saveImage() later copies that file, not the
 * displayed picture, so the file must still exist then. Sending and cancelling only emit signals:
 * the page neither transmits the comment nor closes itself.
 */
#include "plugin/PelkoScreenshotView.h"

#include "plugin/PelkoDialogs.h"
#include "plugin/ScaledImageView.h"
#include "plugin/UiText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelko
{

PelkoScreenshotView::PelkoScreenshotView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_imageView = new ScaledImageView(this);
    layout->addWidget(m_imageView);
    layout->addWidget(new QLabel(uiText("grellan_adt_comments"), this));
    m_commentEdit = new QTextEdit(this);
    m_commentEdit->setMinimumHeight(90);
    m_commentEdit->setMaximumHeight(90);
    layout->addWidget(m_commentEdit);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(new QWidget(this));
    auto* saveButton = new QPushButton(uiText("grellan_save_as"), this);
    saveButton->setObjectName("screenshotSave");
    buttons->addWidget(saveButton);
    m_sendButton = new QPushButton(uiText("grellan_send_comment"), this);
    m_sendButton->setObjectName("screenshotSend");
    buttons->addWidget(m_sendButton);
    auto* cancelButton = new QPushButton(uiText("grellan_cancel"), this);
    cancelButton->setObjectName("screenshotCancel");
    buttons->addWidget(cancelButton);
    buttons->addWidget(new QWidget(this));
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, &PelkoScreenshotView::saveImage);
    // sendClicked names both a slot without arguments and a signal that carries the comment;
    // qOverload<>() picks the slot, which reads the field and emits the signal.
    connect(m_sendButton, &QPushButton::clicked, this, qOverload<>(&PelkoScreenshotView::sendClicked));
    connect(cancelButton, &QPushButton::clicked, this, &PelkoScreenshotView::cancelClicked);
}

void PelkoScreenshotView::disableSending()
{
    // Nothing in this class enables these two again; Save As and Cancel stay enabled.
    m_sendButton->setEnabled(false);
    m_commentEdit->setEnabled(false);
}

void PelkoScreenshotView::setScreenshot(QString filename)
{
    m_filename = filename;
    // The parent's present height becomes its limit before the picture is shown, so a tall picture
    // cannot stretch it.
    if (QWidget* parent = parentWidget())
        parent->setMaximumHeight(parent->height());
    m_imageView->showImage(filename);
}

void PelkoScreenshotView::clear()
{
    m_imageView->clearImage();
    m_commentEdit->setPlainText(QString());
}

void PelkoScreenshotView::saveImage()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    pictures.replace('\\', '/');
    const QString target = PelkoDialogs::current().getSaveFileName(
        this, tr("Save File"), pictures + "/screenshot.png", tr("Images (*.png)"));
    if (target.isEmpty())
        return;
    // QFile::copy() does not overwrite, so without this removal saving over an existing file would
    // leave the old one.
    if (QFile::exists(target))
        QFile::remove(target);
    QFile::copy(m_filename, target);
}

void PelkoScreenshotView::sendClicked()
{
    emit sendClicked(m_commentEdit->toPlainText());
}

} // namespace pelko
