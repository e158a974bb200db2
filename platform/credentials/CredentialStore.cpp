/*
 * Each operation sets up a QtKeychain job on its own stack and passes it to one helper, which
 * turns the asynchronous job into a blocking call and its error into a Status.
 */
#include "credentials/CredentialStore.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QString>

namespace credentials
{
namespace
{

// Runs the job to its end and maps its error.
Status run(QKeychain::Job& job)
{
    // The job is a local of the calling function, so it must not delete itself on finishing; read
    // also takes the text from it afterwards.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    // Connected before the start so that the end of the job cannot be missed. While the loop
    // waits, other events of this thread are still handled.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    switch (job.error())
    {
    case QKeychain::NoError:
        return Status::Ok;
    case QKeychain::EntryNotFound:
        return Status::NotFound;
    default:
        return Status::Unavailable;
    }
}

} // namespace

Status store(const std::string& service, const std::string& key, const std::string& secret)
{
    QKeychain::WritePasswordJob job(QString::fromStdString(service));
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(secret));
    return run(job);
}

Status read(const std::string& service, const std::string& key, std::string& secret)
{
    // Emptied first, so a failed read cannot leave the caller's earlier value looking like a
    // stored secret.
    secret.clear();
    QKeychain::ReadPasswordJob job(QString::fromStdString(service));
    job.setKey(QString::fromStdString(key));
    const Status status = run(job);
    if (status == Status::Ok)
        secret = job.textData().toStdString();
    return status;
}

Status remove(const std::string& service, const std::string& key)
{
    QKeychain::DeletePasswordJob job(QString::fromStdString(service));
    job.setKey(QString::fromStdString(key));
    return run(job);
}

} // namespace credentials
