#pragma once
// The strip below the 3D view: progress while the case downloads and opens, the error text when a
// step failed, and a one-line proxy login form. Follows the editor's load progress on the command bus
// (receiver "PelkoLoadUi") and hides itself at 100 percent. Made by the main window; GUI thread only.

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedLayout;

namespace pelko
{

class PelkoLoadUi : public QWidget
{
    Q_OBJECT

public:
    // Builds the three pages (error, progress, login), shows the progress page and registers the
    // load-progress handler.
    explicit PelkoLoadUi(QWidget* parent);
    // Unregisters the load-progress handler.
    ~PelkoLoadUi() override;

signals:
    void enableControls(bool enabled);
    void proxyAuth(QString username, QString password);
    void proxyAuthCanceled();

public slots:
    // Percent 0 to 100.
    void setProgress(uint progress);
    void setError(std::string error);
    // Opens the login form, remembering the page shown before.
    void getProxyAuth();

protected slots:
    void proxyAuthOk();
    void proxyAuthCancel();

private:
    QStackedLayout* m_pages = nullptr;
    QLabel* m_errorLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    int m_previousPage = 0;
};

} // namespace pelko
