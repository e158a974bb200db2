/*
 * Shows modal message and save dialogs through Qt unless another implementation has been
 * installed. Callers go through current(), which picks the installed object or a built-in one on
 * each call. Button roles are turned into Qt's standard buttons where one exists, and the answer
 * goes back as an index into the caller's own list.
 */
#include "plugin/PelkoDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstddef>

namespace pelko
{
namespace
{

QMessageBox::StandardButton standardButton(PelkoDialogs::Role role)
{
    switch (role)
    {
    case PelkoDialogs::Role::Yes:
        return QMessageBox::Yes;
    case PelkoDialogs::Role::No:
        return QMessageBox::No;
    case PelkoDialogs::Role::Cancel:
        return QMessageBox::Cancel;
    case PelkoDialogs::Role::Ok:
        return QMessageBox::Ok;
    case PelkoDialogs::Role::Action:
        break;
    }
    return QMessageBox::NoButton;
}

class QtDialogs : public PelkoDialogs
{
public:
    int message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                const QString& informativeText, const std::vector<Button>& buttons,
                int defaultButton) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        if (!informativeText.isEmpty())
            box.setInformativeText(informativeText);
        box.setIcon(icon == Icon::Question      ? QMessageBox::Question
                    : icon == Icon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
        std::vector<QAbstractButton*> made;
        for (const Button& button : buttons)
        {
            QAbstractButton* added = nullptr;
            if (button.role == Role::Action)
            {
                added = box.addButton(button.text, QMessageBox::ActionRole);
            }
            else
            {
                // The standard button keeps its Qt meaning, such as Cancel for the Escape key,
                // while the caller's text replaces its caption.
                added = box.addButton(standardButton(button.role));
                added->setText(button.text);
            }
            // Added in the caller's order, so an index in made is also the index in buttons.
            made.push_back(added);
        }
        if (defaultButton >= 0 && std::size_t(defaultButton) < made.size())
            box.setDefaultButton(qobject_cast<QPushButton*>(made[std::size_t(defaultButton)]));
        box.exec();
        // Escape counts as a click on the box's escape button if Qt finds one, so a Cancel
        // button's index is returned then, not -1.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (box.clickedButton() == made[i])
                return int(i);
        return -1;
    }

    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                            const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    }
};

PelkoDialogs* installedDialogs = nullptr;

} // namespace

PelkoDialogs& PelkoDialogs::current()
{
    static QtDialogs standard;
    return installedDialogs ? *installedDialogs : standard;
}

void PelkoDialogs::install(PelkoDialogs* dialogs)
{
    // Takes effect from the next current() call. The object must stay alive until another one or
    // null is installed.
    installedDialogs = dialogs;
}

} // namespace pelko
