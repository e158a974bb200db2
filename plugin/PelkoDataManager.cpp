/*
 * Keeps local copies of server files current and clears out old ones. updateCaches hands the
 * worker one request per file, each aimed at a temporary name beside the real one. Each gotFile
 * report first passes through takeDownload, which puts a usable file in place, and then lowers the
 * shared pending count in baseXmlLoaded. The report that brings the count to zero emits
 * cachesUpdated. cleanCaches works by file name, size and a stored version, independently of that
 * count.
 */
#include "plugin/PelkoDataManager.h"

#include "plugin/DataFileCheck_p.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "services/ConsoleLine.h"
#include "services/PrivateUserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <functional>

namespace pelko
{
namespace
{

// Compared with the stored "lastVersion"; a new value here makes cleanCaches purge the folders
// once on each user's account.
const char* const currentVersion = "77938";
// Each entry names both the server path and the local file, so "blanks" is fetched from
// "/basexml/blanks.qmf". The pending count follows this list by itself.
const char* const baseTables[] = {"blanks",
                                  "flos",
                                  "inspectioncriteria",
                                  "interfaceparameters",
                                  "interfacescrewxref",
                                  "interface-xref",
                                  "margintemplates",
                                  "screws",
                                  "settings",
                                  "toothdata"};

void managerLine(const QString& text)
{
    KTV::writeConsoleLine(text.toStdString());
}

const char* const downloadSuffix = ".download";

// A download lands beside its file and replaces it only when it arrived and, for a table, the data
// layer reads it: a failed or unreadable download leaves the earlier copy.
void takeDownload(const QString& outFile)
{
    // Reports for paths without the suffix are not cache downloads and are left alone.
    if (!outFile.endsWith(downloadSuffix))
        return;
    // Cuts off the nine characters of the suffix: "blanks.qmf.download" becomes "blanks.qmf".
    const QString target = outFile.left(outFile.size() - int(std::strlen(downloadSuffix)));
    if (!QFileInfo(outFile).isFile())
        return;
    if (target.endsWith(".qmf") && !detail::dataLayerReads(outFile.toStdString()))
    {
        managerLine("PelkoDataManager: " + QFileInfo(target).fileName() +
                    " from the server cannot be read, kept " + target);
        QFile::remove(outFile);
        return;
    }
    // On POSIX systems rename replaces an existing target in one step, so a reader finds either
    // the old file or the new one. Both names lie in the same folder, so no data is copied.
    if (std::rename(outFile.toLocal8Bit().constData(), target.toLocal8Bit().constData()) != 0)
    {
        managerLine("PelkoDataManager: couldn't write to " + target);
        QFile::remove(outFile);
    }
}

QString genericDataFolder()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    location.replace('\\', '/');
    return location + "/Corvel Tech/";
}

// The worker's download folder (the program's private cache folder); empty when it cannot be made.
QString workerDownloadFolder()
{
    // A failure to get the folder is only logged; the empty result makes removeFiles skip it.
    try
    {
        return QString::fromStdString(KTV::privateUserFolder(KTV::UserFolderKind::Cache));
    }
    catch (const std::exception& e)
    {
        managerLine(QString("PelkoDataManager: no download folder: ") + e.what());
        return QString();
    }
}

// Deletes the direct file entries of folder that doomed picks; a missing folder is skipped.
void removeFiles(const QString& folder, const std::function<bool(const QFileInfo&)>& doomed)
{
    // An empty path would make QDir mean the current working directory, and files there would be
    // deleted.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // The list is complete before the first deletion, so removing files does not disturb the loop.
    // Subfolders are not entered.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (doomed(entry))
            QFile::remove(entry.absoluteFilePath());
}

bool isSmallTable(const QFileInfo& entry)
{
    // A table of 511 bytes or less counts as broken; one of 512 bytes stays.
    return entry.suffix() == "qmf" && entry.size() <= 511;
}

bool isTableOrMesh(const QFileInfo& entry)
{
    return entry.suffix() == "qmf" || entry.suffix() == "vtk";
}

bool isDatafileName(const QFileInfo& entry)
{
    // Accepts names made of digits alone: "48213" passes, "48213.vtk" does not.
    const QString name = entry.fileName();
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

PelkoDataManager::PelkoDataManager(PelkoNetworkController* networkController)
    : QObject(nullptr), m_networkController(networkController), m_dataFolder(genericDataFolder()),
      m_castFolder(qEnvironmentVariable("3DAREVER_CASTPATH"))
{
    managerLine("PelkoDataManager::dataPath:" + m_dataFolder);
    QDir().mkpath(m_dataFolder);
    // The variable may be unset; the cast folder is then empty, and nothing is created or cleaned
    // for it.
    if (!m_castFolder.isEmpty())
        QDir().mkpath(m_castFolder);
    m_pendingFiles = 0;
    // With this as context object, a signal emitted on another thread is queued to this object's
    // thread, so the pending count needs no lock.
    connect(m_networkController->workerThread(), &PelkoOstrelClientThread::gotFile, this,
            [this](QString outFile)
            {
                // The file is put in place before it is counted, so cachesUpdated comes after the
                // last replacement. A rejected download is counted too, which lets the update
                // finish.
                takeDownload(outFile);
                baseXmlLoaded();
            });
}

PelkoDataManager::~PelkoDataManager() = default;

QString PelkoDataManager::dataFolder() const
{
    return m_dataFolder;
}

QString PelkoDataManager::castFolder() const
{
    return m_castFolder;
}

void PelkoDataManager::cleanCaches()
{
    managerLine("Updating caches");
    const QString downloads = workerDownloadFolder();
    // Broken tables go on every call; the rest of the cleaning runs only when the version differs.
    removeFiles(m_dataFolder, isSmallTable);
    removeFiles(downloads, isSmallTable);

    QSettings settings("CorvelTech", "Quorvane 3D Arever");
    if (settings.value("lastVersion").toString() == currentVersion)
        return;
    settings.setValue("lastVersion", QString(currentVersion));
    settings.sync();
    // Files named by digits alone are removed only from the download folder. The data and cast
    // folders lose tables and meshes, so "i18n.xml" stays.
    removeFiles(downloads,
                [](const QFileInfo& entry) { return isTableOrMesh(entry) || isDatafileName(entry); });
    m_dataFolder = genericDataFolder();
    removeFiles(m_dataFolder, isTableOrMesh);
    removeFiles(m_castFolder, isTableOrMesh);
}

void PelkoDataManager::updateCaches()
{
    // The count of a running update would mix with a second one.
    if (m_pendingFiles > 0)
    {
        managerLine("PelkoDataManager: cache update already running, " + QString::number(m_pendingFiles) +
                    " files remaining");
        return;
    }
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    // A download left from an earlier run must not pass for this one's.
    QFile::remove(m_dataFolder + "i18n.xml" + downloadSuffix);
    for (const char* table : baseTables)
        QFile::remove(m_dataFolder + table + ".qmf" + downloadSuffix);
    // Starts at one for "i18n.xml", and the loop adds one per table: 1 + 10 = 11 pending files.
    m_pendingFiles = 1;
    worker->getFile("/api/grellan_i18n", m_dataFolder + "i18n.xml" + downloadSuffix);
    for (const char* table : baseTables)
    {
        ++m_pendingFiles;
        worker->getFile(QString("/basexml/") + table + ".qmf",
                        m_dataFolder + table + ".qmf" + downloadSuffix);
    }
}

void PelkoDataManager::i18nLoaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QByteArray data = reply->readAll();
    // The reply is still emitting the signal that called this slot, so it is deleted later from
    // the event loop.
    reply->deleteLater();
    QFile file(m_dataFolder + "i18n.xml");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
    {
        managerLine("Couldn't write to " + m_dataFolder + "i18n.xml");
        return;
    }
    file.close();
    baseXmlLoaded();
}

void PelkoDataManager::baseXmlLoaded()
{
    // Ignores reports that come while no update is running, so the count never drops below zero
    // and cachesUpdated is not emitted again.
    if (m_pendingFiles <= 0)
        return;
    --m_pendingFiles;
    managerLine(QString::number(m_pendingFiles) + " files remaining");
    if (m_pendingFiles == 0)
    {
        managerLine("Caches updated");
        emit cachesUpdated();
    }
}

void PelkoDataManager::loadFailed(QNetworkReply::NetworkError)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // The name is whatever the requester stored in the User attribute; without it, or without a
    // reply, the failure is recorded under an empty name.
    const QString name = reply ? reply->request().attribute(QNetworkRequest::User).toString() : QString();
    managerLine("Load failed for " + name);
    m_failedDownloads[name.toStdString()] = true;
    emit cacheUpdateFailed();
}

void PelkoDataManager::sslError(QList<QSslError>) {}

} // namespace pelko
