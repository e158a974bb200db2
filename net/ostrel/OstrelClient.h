#pragma once
// The process's one client of the order server: base URL, proxy, session cookie and authorisation
// key. It sends the requests the order-server commands build, follows redirects when asked, stores
// a download in the file a command armed, and reads every other answer as an "ostrel" envelope whose
// warnings are printed and whose errors become OstrelClientException. Progress goes to standard
// output. Created on the order-server worker thread; one request at a time, no lock.

#include "ostrel/OstrelClientException.h"

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpRequest;

// A non-200 answer outside the editor application, and for the upload commands everywhere:
// "OstrelClient::handleResponse: HTTP code N was not 200/OK".
class OstrelHttpStatusError : public std::runtime_error
{
public:
    explicit OstrelHttpStatusError(unsigned status);
};

class OstrelClient
{
public:
    struct Session
    {
        int userId = 0;
        OstrelClient* client = nullptr;
        std::string serverVersion;
        std::string sessionId;
    };

    // The one client, created on first use.
    static OstrelClient* getInstance();
    // Held by every user of the one client for a request and the reading of its answer, whichever
    // thread it runs on: the client keeps the last answer's document, which the next request replaces.
    static std::recursive_mutex& sessionMutex();

    // Reads "Ostrel"/"ServerURL" and "Ostrel"/"Proxy" ("NULL" is none). Throws OstrelClientException
    // "Can't have more than one Ostrel session" when a client exists, "FIXME: implement asynchronous
    // OstrelClient" for asynchronous, "Unknown Ostrel URL" without a server URL; a failed
    // construction registers nothing.
    explicit OstrelClient(bool asynchronous = false);
    ~OstrelClient();
    OstrelClient(const OstrelClient&) = delete;
    OstrelClient& operator=(const OstrelClient&) = delete;

    void setServerUrl(const std::string& url);
    const std::string& getServerUrl() const;
    // The key travels form-encoded in the query; CR, LF or NUL throws std::invalid_argument.
    void setAuthKey(const std::string& key);
    const std::string& getAuthKey() const;
    // Arms the file for the next answer; every answer disarms it, only a 200 answer is written.
    void setOutputFile(const std::string& path);
    const std::string& getOutputFile() const;
    void setProxy(const std::string& proxy);

    void setSession(const std::string& sessionId, const std::string& serverVersion);
    const Session* getSession() const;

    // GET serverUrl + "/api" without cookie; the root's "version" attribute, empty when none.
    std::string getVersion();

    // Sends request with the session cookie and handles the answer. With followRedirect, a 302 with
    // a Location (any letter case) is followed with a GET, relative locations resolved; the cookie
    // goes only to the server's own scheme, host and port; the sixth redirect fails with "Too many
    // redirects". The document belongs to the client and lives until the next answer.
    XERCES_CPP_NAMESPACE::DOMDocument* makeRequest(HttpRequest& request, bool followRedirect);

    // Parses an answer text and checks the envelope; the caller owns the document.
    XERCES_CPP_NAMESPACE::DOMDocument* parseResponse(const std::string& text);

    // The direct text and character-data children of an element.
    std::string getTextContents(const XERCES_CPP_NAMESPACE::DOMNode* node) const;

    // Replaces the last document by an empty envelope and returns it (client-owned).
    XERCES_CPP_NAMESPACE::DOMDocument* emptyEnvelope();
    // The document as XML text, for logs.
    std::string serialize(const XERCES_CPP_NAMESPACE::DOMDocument* document) const;

    int getLastStatus() const { return m_lastStatus; }
    const std::string& getLastBody() const { return m_lastBody; }

private:
    struct Impl;
    void handleResponse();
    void replaceDocument(XERCES_CPP_NAMESPACE::DOMDocument* document);

    std::unique_ptr<Impl> m_impl;
    std::string m_serverUrl;
    std::unique_ptr<Session> m_session;
    std::string m_authKey;
    std::string m_lastBody;
    XERCES_CPP_NAMESPACE::DOMDocument* m_lastDocument = nullptr;
    std::string m_outputFile;
    // Beside the armed file: where the exchange streams a 200 body (empty when it is kept in memory).
    std::string m_streamedFile;
    std::string m_proxy;
    int m_lastStatus = 0;
};

namespace detail
{
// Deletes the one client so tests can construct it again.
void resetOstrelClient();
} // namespace detail

} // namespace KTV
