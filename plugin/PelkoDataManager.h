#pragma once
// The local cache: the per-user data folder ("<GenericDataLocation>/Corvel Tech/": interface texts,
// the enciphered base tables, the design and cast-feature files) and the cast folder. Cleans broken
// or outdated files at start-up and refreshes the eleven server files before each case is opened.
// Made by the main window on its first show; GUI thread only, downloads run on the worker.

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSslError>
#include <QString>

#include <map>
#include <string>

namespace pelko
{

class PelkoNetworkController;

class PelkoDataManager : public QObject
{
    Q_OBJECT

public:
    // Connects the worker's gotFile to baseXmlLoaded, after the download has replaced its file (a
    // table only when the data layer reads it).
    explicit PelkoDataManager(PelkoNetworkController* networkController);
    ~PelkoDataManager() override;

    // Ends with "/"; file names are appended directly.
    QString dataFolder() const;
    // The value of "3DAREVER_CASTPATH".
    QString castFolder() const;

signals:
    void cachesUpdated();
    void cacheUpdateFailed();

public slots:
    // Removes broken files and, after a version change ("lastVersion"), every downloaded file.
    void cleanCaches();
    // Downloads "i18n.xml" and the ten tables afresh; cachesUpdated once all are handled.
    void updateCaches();

protected slots:
    void i18nLoaded();
    void baseXmlLoaded();
    void loadFailed(QNetworkReply::NetworkError error);
    void sslError(QList<QSslError> errors);

private:
    PelkoNetworkController* m_networkController = nullptr;
    QString m_dataFolder;
    QString m_castFolder;
    int m_pendingFiles = 0;
    std::map<std::string, bool> m_failedDownloads;
};

} // namespace pelko
