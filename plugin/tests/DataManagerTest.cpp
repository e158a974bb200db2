#include "plugin/PelkoDataManager.h"

#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "plugin/tests/SessionTestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSettings>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

namespace fs = std::filesystem;

const char* const tableNames[] = {"blanks",
                                  "flos",
                                  "inspectioncriteria",
                                  "interfaceparameters",
                                  "interfacescrewxref",
                                  "interface-xref",
                                  "margintemplates",
                                  "screws",
                                  "settings",
                                  "toothdata"};

class DataCache : public test::SessionFixture
{
protected:
    static void setLastVersion(const QString& version)
    {
        QSettings settings("CorvelTech", "Quorvane 3D Arever");
        if (version.isEmpty())
            settings.remove("lastVersion");
        else
            settings.setValue("lastVersion", version);
        settings.sync();
    }
};

TEST_F(DataCache, NetworkControllerCarriesTheWorkerAndTheSession)
{
    EXPECT_EQ(controller->url(), server->baseUrl());
    ASSERT_NE(controller->workerThread(), nullptr);
    EXPECT_TRUE(controller->workerThread()->isRunning());
    controller->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    testing::internal::CaptureStdout();
    controller->proxyAuth(QNetworkProxy(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Proxy auth\n");
    // The session reaches the worker: a download by cookie alone then passes.
    server->putFile("/api/grellan_order/42", "<ostrel/>");
    QString xml;
    QObject::connect(controller->workerThread(), &PelkoOstrelClientThread::receivedOrderXml, listener.get(),
                     [&xml](uint, QString text) { xml = text; });
    controller->setSession(sessionId);
    controller->workerThread()->requestOrderXml(42);
    ASSERT_TRUE(test::waitUntil([&xml] { return !xml.isEmpty(); }));
    EXPECT_EQ(xml, "<ostrel/>");
}

TEST_F(DataCache, FoldersAreMadeAtConstruction)
{
    EXPECT_EQ(manager->dataFolder().toStdString(), dataFolder());
    EXPECT_EQ(manager->castFolder().toStdString() + "/", castFolder());
    EXPECT_TRUE(fs::is_directory(dataFolder()));
    EXPECT_TRUE(fs::is_directory(castFolder()));
}

struct CacheFile
{
    std::string folder; // "data", "downloads" or "casts"
    std::string name;
    std::size_t size;
    bool keptOnSameVersion;
    bool keptAfterVersionChange;
};

TEST_F(DataCache, CleaningRemovesBrokenAndOutdatedFiles)
{
    const std::vector<CacheFile> files = {
        {"data", "screws.qmf", 511, false, false}, {"data", "blanks.qmf", 512, true, false},
        {"data", "arch.vtk", 10, true, false},     {"data", "i18n.xml", 10, true, true},
        {"data", "UPPER.QMF", 10, true, true},     {"downloads", "x.qmf", 100, false, false},
        {"downloads", "y.qmf", 5000, true, false}, {"downloads", "y.vtk", 10, true, false},
        {"downloads", "123", 10, true, false},     {"downloads", "123a", 10, true, true},
        {"downloads", "case.xml", 10, true, true}, {"casts", "upper.vtk", 10, true, false},
        {"casts", "small.qmf", 10, true, false},   {"casts", "upper.stl", 10, true, true},
    };
    const auto folderOf = [this](const std::string& kind) {
        return kind == "data" ? dataFolder() : kind == "casts" ? castFolder() : downloadFolder() + "/";
    };
    fs::create_directories(downloadFolder());
    for (const bool sameVersion : {true, false})
    {
        setLastVersion(sameVersion ? "77938" : "");
        for (const CacheFile& file : files)
            test::writeWhole(folderOf(file.folder) + file.name, std::string(file.size, 'q'));
        manager->cleanCaches();
        for (const CacheFile& file : files)
            EXPECT_EQ(fs::exists(folderOf(file.folder) + file.name),
                      sameVersion ? file.keptOnSameVersion : file.keptAfterVersionChange)
                << file.folder << "/" << file.name << (sameVersion ? " same version" : " new version");
        EXPECT_EQ(QSettings("CorvelTech", "Quorvane 3D Arever").value("lastVersion").toString(), "77938");
    }
}

TEST_F(DataCache, UpdateFetchesElevenFilesAndReportsOnce)
{
    controller->setSession(sessionId);
    server->putFile("/api/grellan_i18n", "<ostrel><translation/></ostrel>");
    std::map<std::string, std::string> tables;
    for (const char* table : tableNames)
        tables[table] = encipheredDesign(16 * (100 + tables.size()));
    for (const auto& [name, bytes] : tables)
        if (name != "screws" && name != "flos")
            server->putFile("/basexml/" + name + ".qmf", bytes);
    // The server lacks one table and sends another the data layer cannot read: both copies stay.
    test::writeWhole(dataFolder() + "screws.qmf", "earlier screws");
    test::writeWhole(dataFolder() + "flos.qmf", "earlier flos");
    server->putFile("/basexml/flos.qmf", "no table");
    // A download left over from an earlier run is not taken.
    test::writeWhole(dataFolder() + "screws.qmf.download", "stale");
    int updated = 0;
    QObject::connect(manager.get(), &PelkoDataManager::cachesUpdated, listener.get(),
                     [&updated] { ++updated; });

    manager->updateCaches();
    // Refused while the first one counts.
    manager->updateCaches();
    ASSERT_TRUE(test::waitUntil([&updated] { return updated > 0; }));
    drain(controller->workerThread());
    EXPECT_EQ(updated, 1);

    std::size_t fetched = 0;
    for (const auto& request : server->server().requests())
        fetched += request.target.rfind("/basexml/", 0) == 0 || request.target == "/api/grellan_i18n";
    EXPECT_EQ(fetched, 11u);
    EXPECT_EQ(test::readWhole(dataFolder() + "i18n.xml"), "<ostrel><translation/></ostrel>");
    EXPECT_EQ(test::readWhole(dataFolder() + "toothdata.qmf"), tables["toothdata"]);
    EXPECT_EQ(test::readWhole(dataFolder() + "interface-xref.qmf"), tables["interface-xref"]);
    EXPECT_EQ(test::readWhole(dataFolder() + "screws.qmf"), "earlier screws");
    EXPECT_EQ(test::readWhole(dataFolder() + "flos.qmf"), "earlier flos");
    for (const char* table : tableNames)
        EXPECT_FALSE(fs::exists(dataFolder() + table + ".qmf.download")) << table;

    // A later update runs again.
    manager->updateCaches();
    ASSERT_TRUE(test::waitUntil([&updated] { return updated > 1; }));
    drain(controller->workerThread());
    EXPECT_EQ(updated, 2);
}

TEST_F(DataCache, RepliesOfTheAccessManagerAreStoredOrReported)
{
    server->putFile("/api/grellan_i18n", "texts");
    controller->setSession(sessionId);
    drain(controller->workerThread());
    QNetworkAccessManager access;
    const QString base = QString::fromStdString(server->baseUrl());

    QNetworkRequest good(QUrl(base + "/api"));
    QNetworkReply* reply = access.get(good);
    QObject::connect(reply, SIGNAL(finished()), manager.get(), SLOT(i18nLoaded()));
    bool done = false;
    QObject::connect(reply, &QNetworkReply::destroyed, listener.get(), [&done] { done = true; });
    ASSERT_TRUE(test::waitUntil([&done] { return done; }));
    EXPECT_NE(test::readWhole(dataFolder() + "i18n.xml").find("version=\"2.1\""), std::string::npos);

    int failures = 0;
    QObject::connect(manager.get(), &PelkoDataManager::cacheUpdateFailed, listener.get(),
                     [&failures] { ++failures; });
    QNetworkRequest missing(QUrl(base + "/nothing/here"));
    missing.setAttribute(QNetworkRequest::User, QString("flos.qmf"));
    QNetworkReply* failed = access.get(missing);
    QObject::connect(failed, SIGNAL(errorOccurred(QNetworkReply::NetworkError)), manager.get(),
                     SLOT(loadFailed(QNetworkReply::NetworkError)));
    ASSERT_TRUE(test::waitUntil([&failures] { return failures > 0; }));
    EXPECT_EQ(failures, 1);
    failed->deleteLater();
}

} // namespace
} // namespace pelko
