#pragma once
// A fake order server on loopback: the "/api" version envelope, downloads that check the session
// cookie or the authorisation key, uploads parsed into fields and file parts, design approvals.
// Any path can be given a scripted answer instead.

#include "orderserver/LoopbackServer.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace KTV
{
namespace orderserver
{

class FakeOrderServer
{
public:
    struct FilePart
    {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Upload
    {
        std::string path; // target without query
        std::string contentType;
        std::map<std::string, std::string> fields;
        std::vector<FilePart> files;
        std::string json;
    };

    // Downloads need the cookie "_session_id" equal to sessionId or the query auth_token equal to
    // authKey (neither counts when empty). With tls the server speaks HTTPS with that identity.
    FakeOrderServer(std::string sessionId, std::string authKey, std::string version = "2.1",
                    std::optional<TlsIdentity> tls = std::nullopt);

    // Served with 200 to a GET of path (the query without auth_token is part of it:
    // "/api/datafile/12?file=3").
    void putFile(const std::string& path, const std::string& bytes);
    // Every request of that path (without query) gets answer.
    void setAnswer(const std::string& path, const Answer& answer);

    std::string baseUrl() const { return m_server->url(); }
    const LoopbackServer& server() const { return *m_server; }
    std::vector<Upload> uploads() const;

    // Splits a multipart body at its boundary into fields, files and the JSON part.
    static Upload parseMultipart(const std::string& contentType, const std::string& body);
    // "a=1&b=x+y" into its decoded pairs.
    static std::map<std::string, std::string> parseForm(const std::string& body);

private:
    Answer answer(const RecordedRequest& request);

    std::string m_sessionId;
    std::string m_authKey;
    std::string m_version;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, Answer> m_answers;
    std::vector<Upload> m_uploads;
    std::unique_ptr<LoopbackServer> m_server;
};

} // namespace orderserver
} // namespace KTV
