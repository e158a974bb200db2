/*
 * Collects process-level helpers for the front end: data folders, redirection of standard output
 * to a log, a lock held per process, opening addresses in a browser, configuration reads, the
 * proxy password and a check of host texts. Redirect and restore work as a pair through one saved
 * descriptor, and the two password functions share one key scheme. The descriptor, the lock and
 * the browser hook are process-wide and have no synchronisation.
 */
#include "plugin/WindowSetup_p.h"

#include "credentials/CredentialStore.h"

#include "services/Config.h"
#include "services/Environment.h"
#include "services/PrivateUserFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHostAddress>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pelko
{
namespace detail
{
namespace
{

// The descriptor standard output had before it was pointed at the log; -1 while not redirected.
int savedStandardOutput = -1;

// Creation errors are dropped and the path is returned anyway, so a caller learns of a missing
// folder only when it uses it.
std::string ensured(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace

std::string publicFolder()
{
    return ensured(KTV::privateUserFolder(KTV::UserFolderKind::Data) + "/CorvelTech");
}

std::string userDataFolder()
{
    // The data manager's folder: the case files, tables and cast features it downloads are read here.
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    location.replace('\\', '/');
    // Ends in a slash, unlike publicFolder, so callers can append a file name directly.
    return ensured((location + "/Corvel Tech").toStdString()) + "/";
}

std::string standardOutputLog()
{
    return publicFolder() + "/3D Arever/logs/stdout3D.log";
}

bool redirectStandardOutput()
{
    if (KTV::getEnv("3DAREVER_DEBUG") == "no")
        return false;
    const std::string log = standardOutputLog();
    std::error_code error;
    // For a missing log this sets the error, and the truncation is skipped.
    const std::uintmax_t size = std::filesystem::file_size(log, error);
    if (!error && size > kStandardOutputLimit)
        std::filesystem::resize_file(log, 0, error);
    // The folder is not made here: without it standard output stays where it was.
    const int file = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    // Text still buffered belongs to the old destination; without the flush it would land in the
    // log.
    std::fflush(stdout);
    // Saved on the first redirect only; a second call would otherwise save the log itself as the
    // original output.
    if (savedStandardOutput < 0)
        savedStandardOutput = ::dup(STDOUT_FILENO);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    return true;
}

void restoreStandardOutput()
{
    if (savedStandardOutput < 0)
        return;
    // Pushes buffered text into the log before the descriptor is switched back.
    std::fflush(stdout);
    ::dup2(savedStandardOutput, STDOUT_FILENO);
    ::close(savedStandardOutput);
    savedStandardOutput = -1;
}

bool takeProcessLock()
{
    // Static, so the lock is held until the process ends. Later calls report the first attempt's
    // result and do not try again.
    static std::unique_ptr<QLockFile> lock;
    if (lock)
        return lock->isLocked();
    const std::string folder = KTV::privateUserFolder(KTV::UserFolderKind::Runtime);
    lock = std::make_unique<QLockFile>(QString::fromStdString(folder + "/pelko.lock"));
    // With zero, a lock never counts as stale because of its age, so a long-running process keeps
    // it.
    lock->setStaleLockTime(0);
    return lock->tryLock(0);
}

namespace
{
// Replaces the desktop's opener while set; null restores the default.
void (*browserOpener)(const QUrl&) = nullptr;
}

void openInBrowser(const QUrl& address)
{
    if (browserOpener)
        browserOpener(address);
    else
        QDesktopServices::openUrl(address);
}

void setBrowserOpener(void (*opener)(const QUrl& address))
{
    browserOpener = opener;
}

std::string configuredText(const std::string& section, const std::string& name)
{
    try
    {
        return KTV::Config::getString(section, name);
    }
    catch (...)
    {
        // Whatever is thrown becomes an empty text, so callers cannot tell an empty setting from a
        // failed read.
        return std::string();
    }
}

std::string installedRoot()
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    return folder.absolutePath().toStdString();
}

namespace
{

const char* const kCredentialService = "Quorvane 3D Arever";
// A legacy settings password: every UTF-16 code unit raised by this amount.
constexpr ushort kLegacyShift = 1;

// Reading and storing must build the same key: "user1" gives "proxy:user1".
std::string credentialKey(const QString& user)
{
    return "proxy:" + user.toStdString();
}

} // namespace

QString storedProxyPassword(QSettings& settings, const QString& user)
{
    // A legacy password in the settings moves into the protected store once and leaves the settings.
    if (settings.contains("proxyPassword"))
    {
        QString legacy = settings.value("proxyPassword").toString();
        // Undoes the shift in place: a stored "bcd" becomes "abc".
        for (QChar& c : legacy)
            c = QChar(ushort(c.unicode() - kLegacyShift));
        settings.remove("proxyPassword");
        credentials::store(kCredentialService, credentialKey(user), legacy.toStdString());
    }
    std::string secret;
    // A missing entry and a failed read both give a null string.
    if (credentials::read(kCredentialService, credentialKey(user), secret) != credentials::Status::Ok)
        return QString();
    return QString::fromStdString(secret);
}

void storeProxyPassword(QSettings& settings, const QString& user, const QString& password)
{
    settings.remove("proxyPassword");
    credentials::store(kCredentialService, credentialKey(user), password.toStdString());
}

// Accepts a host name or a bracketed IPv6 address, each with an optional port. "[::1]:8080" splits
// into "::1" and "8080"; a bare "::1" matches neither pattern.
bool isHostAttribute(const std::string& host)
{
    const QString text = QString::fromStdString(host);
    if (text.isEmpty() || text.size() > 261)
        return false;
    // "[v6]" or "[v6]:port".
    static const QRegularExpression bracketed("^\\[([0-9A-Fa-f:.]+)\\](?::([0-9]{1,5}))?$");
    static const QRegularExpression named("^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?"
                                          ":[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
                                          "(?::([0-9]{1,5}))?$");
    QRegularExpressionMatch match = bracketed.match(text);
    QString port;
    if (match.hasMatch())
    {
        if (QHostAddress(match.captured(1)).protocol() != QAbstractSocket::IPv6Protocol)
            return false;
        port = match.captured(2);
    }
    else
    {
        match = named.match(text);
        if (!match.hasMatch())
            return false;
        port = match.captured(2);
    }
    if (!port.isEmpty())
    {
        // Five digits at most cannot overflow an int, but 0 and 70000 still need the range check.
        const int number = port.toInt();
        if (number < 1 || number > 65535)
            return false;
    }
    return true;
}

} // namespace detail
} // namespace pelko
