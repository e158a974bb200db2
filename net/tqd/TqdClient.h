#pragma once
// The process's one client of the workflow server's web service. Queries (TqdClientQuery) and
// commands point it at their service URL and submit their requests through it; every answer is
// parsed into a DOM document and tested for the service's warnings (printed) and errors (thrown as
// TqdClientException). One request at a time, no lock.

#include "tqd/TqdClientException.h"

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpRequest;
class Logger;

class TqdClient
{
public:
    // While one lives, the queries (submit) to each service URL go over one connection kept open
    // for that URL (HttpConnection); commands never do. The connections close when the last one
    // ends. Made on the stack around the requests of one order read; the constructor throws as
    // instance does.
    class KeepAlive
    {
    public:
        KeepAlive();
        ~KeepAlive();
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;

    private:
        TqdClient* m_client;
    };

    // The one client, created (synchronous) on first use.
    static TqdClient* instance();

    // Throws "Can't have more than one Tqd session" when a client exists, "FIXME: implement
    // asynchronous TqdClient" for asynchronous and "Unknown Tqd URL" when the setting
    // "TqdClient"/"ServiceURL" is empty; a failed construction registers nothing.
    explicit TqdClient(bool asynchronous = false);
    virtual ~TqdClient();
    TqdClient(const TqdClient&) = delete;
    TqdClient& operator=(const TqdClient&) = delete;

    // A plain "http" URL logs one warning per process: the service identifies its operators by name.
    void setUrl(const std::string& url);
    std::string getUrl() const;

    // Sends the request and runs the answer test on the body, whatever the status. The document
    // belongs to the client and lives until the next answer.
    XERCES_CPP_NAMESPACE::DOMDocument* submit(HttpRequest& request);
    // As submit, and then a status outside 200-299 throws "Tqd command failed with HTTP status N".
    XERCES_CPP_NAMESPACE::DOMDocument* submitCommand(HttpRequest& request);

    // The answer test. A text that is no well-formed XML, or that the safe parser refuses (external
    // entities, too many entity expansions), throws "Tqd XML parse error: " and the parser's text.
    XERCES_CPP_NAMESPACE::DOMDocument* parseResponse(const std::string& text);

    // The direct text and character-data children of an element.
    static std::string getTextContents(const XERCES_CPP_NAMESPACE::DOMNode* node);

private:
    struct Impl;

    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<Logger> m_logger;
    std::string m_url;
};

namespace detail
{
// Deletes the one client so tests can construct it again; the plain-HTTP warning is given again.
void resetTqdClient();
} // namespace detail

} // namespace KTV
