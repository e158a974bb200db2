#pragma once
// The modal dialogs of the plug-in window behind one interface: the production form opens Qt's
// standard dialogs; tests install a scripted one. GUI thread only.

#include <QString>

#include <vector>

class QWidget;

namespace pelko
{

class PelkoDialogs
{
public:
    enum class Icon
    {
        None,
        Information,
        Question
    };
    // The role of a button: the standard buttons Yes, No, Cancel and OK, or an action button.
    enum class Role
    {
        Yes,
        No,
        Cancel,
        Ok,
        Action
    };
    struct Button
    {
        Role role;
        QString text;
    };

    virtual ~PelkoDialogs() = default;

    // A modal message box; the index of the button clicked, -1 when it was closed another way.
    // defaultButton is an index, -1 for none.
    virtual int message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                        const QString& informativeText, const std::vector<Button>& buttons,
                        int defaultButton) = 0;

    // The chosen file, or empty when the user cancelled.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                    const QString& filter) = 0;

    // The installed dialogs, the standard Qt ones when none is installed.
    static PelkoDialogs& current();
    // Installs dialogs (not owned); null goes back to the standard ones.
    static void install(PelkoDialogs* dialogs);
};

} // namespace pelko
