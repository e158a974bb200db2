#pragma once
// The process set-up of the plug-in window on this platform: the folders that stand in for the
// public and per-user folders of the original installation, the standard output log with its size
// rule, the window's process lock and the check of the page's host attribute. Private to the
// plug-in; GUI thread only.

#include <QSettings>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <string>

namespace pelko
{
namespace detail
{

// The folder that stands in for the public folder ("QUORVANE_PUBLIC"): "CorvelTech" in the private
// per-user data folder, created when missing.
std::string publicFolder();
// The user's data folder ("QUORVANE_DATA_DIR"): "Corvel Tech/" in the generic per-user data location,
// the data manager's cache folder; created when missing; ends with "/".
std::string userDataFolder();
// "<public folder>/3D Arever/logs/stdout3D.log".
std::string standardOutputLog();

// A log above this size is emptied before standard output is appended to it.
constexpr std::uintmax_t kStandardOutputLimit = 25000000;

// Unless "3DAREVER_DEBUG" is exactly "no": empties the log when it is above the limit and points
// standard output at it (append). True when standard output now goes to the log.
bool redirectStandardOutput();
// Points standard output back where it went before redirectStandardOutput, which closes the log.
void restoreStandardOutput();

// Takes the process lock "pelko" (a lock file in the private runtime folder) once per process;
// kept until the process ends. False when another process holds it (the window goes on anyway).
bool takeProcessLock();

// A host name or address with an optional port: no scheme, user part, path, query, fragment or
// blank.
bool isHostAttribute(const std::string& host);

// Opens the address in the user's web browser; tests replace the opener.
void openInBrowser(const QUrl& address);
void setBrowserOpener(void (*opener)(const QUrl& address));

// A setting's text, empty when the store has no such item.
std::string configuredText(const std::string& section, const std::string& name);
// The installed tree: the folder above the program's own folder.
std::string installedRoot();

// The proxy password of the user from the protected credential store (never the settings); empty
// when the store has none or there is no store (the user is asked again). A legacy "proxyPassword"
// of the settings (code units raised by one) is moved into the store once and removed.
QString storedProxyPassword(QSettings& settings, const QString& user);
// The password into the protected store, replacing an earlier one; nothing kept without a store.
void storeProxyPassword(QSettings& settings, const QString& user, const QString& password);

} // namespace detail
} // namespace pelko
