/*
 * Sends requests to the workflow service and turns each answer into a DOM document or a
 * TqdClientException. One client exists at a time; instance() makes it on first use, and its
 * constructor sets up a parser that is reused for later answers. submit() and submitCommand() both
 * pass the body to parseResponse(), which keeps the latest document and hands out a pointer to it.
 * That pointer is valid only until the next answer replaces the document or the client is
 * destroyed. Inside a KeepAlive scope, submit() reuses one connection per service URL.
 */
#include "tqd/TqdClient.h"

#include "data/files/ServiceAnswer.h"
#include "data/files/XmlPlatform.h"
#include "data/files/XmlText.h"
#include "http/HttpConnection.h"
#include "http/HttpRequest.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <atomic>
#include <map>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace
{

TqdClient* g_instance = nullptr;
// Keeps the plain HTTP warning to one for the process until resetTqdClient() clears it.
std::atomic<bool> g_plainHttpWarned{false};

// Counts the errors the parser goes on after and keeps the text of the first fatal one.
class ParseErrors : public DOMErrorHandler
{
public:
    bool handleError(const DOMError& error) override
    {
        // Warnings are neither counted nor kept, so they do not make an answer fail.
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (error.getSeverity() == DOMError::DOM_SEVERITY_FATAL_ERROR)
        {
            if (fatal.empty())
                fatal = detail::fromXmlText(error.getMessage());
            // Returning false stops the parser; the true below lets it go on, and the count then
            // rejects the document.
            return false;
        }
        ++count;
        return true;
    }
    void clear()
    {
        count = 0;
        fatal.clear();
    }
    int count = 0;
    std::string fatal;
};

// A missing setting becomes an empty URL, which the constructor reports as "Unknown Tqd URL".
std::string defaultUrl()
{
    try
    {
        return Config::getString("TqdClient", "ServiceURL");
    }
    catch (const ConfigItemNotFound&)
    {
        return std::string();
    }
}

bool isPlainHttp(const std::string& url)
{
    if (url.size() < 7)
        return false;
    std::string scheme = url.substr(0, 7);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http://";
}

} // namespace

struct TqdClient::Impl
{
    DOMLSParser* parser = nullptr;
    SecurityManager security;
    ParseErrors errors;
    DOMDocument* document = nullptr;
    // Open KeepAlive scopes, and the connection of each service URL while there is one.
    int keepAliveScopes = 0;
    // Keyed by URL, so that a changed service URL gets its own connection.
    std::map<std::string, HttpConnection> connections;

    void replaceDocument(DOMDocument* next)
    {
        if (document)
            document->release();
        document = next;
    }
    ~Impl()
    {
        // The document and the parser are released here, before the members are destroyed, because
        // the parser still points to the error handler held in this struct.
        replaceDocument(nullptr);
        if (parser)
            parser->release();
    }
};

TqdClient* TqdClient::instance()
{
    if (!g_instance)
    {
        // The constructor registers the client only once it is complete.
        std::unique_ptr<TqdClient> client(new TqdClient(false));
        // The constructor has already stored the pointer in g_instance; without the release the
        // local owner would delete the registered client.
        client.release();
    }
    return g_instance;
}

TqdClient::TqdClient(bool asynchronous) : m_logger(std::make_shared<Logger>("morvane.tqdclient.tqdclient"))
{
    if (g_instance)
        throw TqdClientException("Can't have more than one Tqd session");
    // Xerces has to be started before the DOM calls below.
    startXmlPlatform();
    if (asynchronous)
        throw TqdClientException("FIXME: implement asynchronous TqdClient");
    m_impl = std::make_unique<Impl>();
    auto* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    m_impl->parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    DOMConfiguration* config = m_impl->parser->getDomConfig();
    config->setParameter(XMLUni::fgDOMNamespaces, false);
    config->setParameter(XMLUni::fgXercesSchema, false);
    configureSafeXmlParser(*config, m_impl->security);
    // Documents then belong to the client and not to the parser, which is why replaceDocument()
    // releases them.
    config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&m_impl->errors));
    setUrl(defaultUrl());
    if (m_url.empty())
        throw TqdClientException("Unknown Tqd URL");
    // Comes last, so a constructor that throws leaves no client registered and instance() can try
    // again.
    g_instance = this;
}

TqdClient::~TqdClient()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void TqdClient::setUrl(const std::string& url)
{
    // The URL is tested first, so an https URL does not use up the single warning.
    if (isPlainHttp(url) && !g_plainHttpWarned.exchange(true))
        m_logger->warn("The workflow service URL " + url +
                       " is plain HTTP: operator names travel unencrypted; use an https URL");
    m_url = url;
}

std::string TqdClient::getUrl() const
{
    return m_url;
}

TqdClient::KeepAlive::KeepAlive() : m_client(TqdClient::instance())
{
    // Scopes may nest; the connections are dropped only when the last one ends.
    ++m_client->m_impl->keepAliveScopes;
}

TqdClient::KeepAlive::~KeepAlive()
{
    // A client made again meanwhile (tests) knows nothing of this scope.
    if (g_instance == m_client && --m_client->m_impl->keepAliveScopes == 0)
        m_client->m_impl->connections.clear();
}

DOMDocument* TqdClient::submit(HttpRequest& request)
{
    // The map makes an entry on the first request to a URL, and later requests in the scope reuse
    // it.
    const std::unique_ptr<HttpResponse> response =
        m_impl->keepAliveScopes > 0 ? request.send(m_impl->connections[m_url]) : request.send();
    return parseResponse(response->body);
}

DOMDocument* TqdClient::submitCommand(HttpRequest& request)
{
    const std::unique_ptr<HttpResponse> response = request.send();
    // Parsing comes before the status check, so an error described in the body is reported in
    // preference to the bare status.
    DOMDocument* document = parseResponse(response->body);
    if (response->status < 200 || response->status > 299)
    {
        const std::string message = "Tqd command failed with HTTP status " + std::to_string(response->status);
        m_logger->error(message);
        throw TqdClientException(message);
    }
    return document;
}

DOMDocument* TqdClient::parseResponse(const std::string& text)
{
    try
    {
        std::string copy = text;
        if (copy.compare(0, 15, "HTTP/1.1 200 OK") == 0)
            copy = copy.substr(copy.find("<?xml"));
        m_impl->errors.clear();
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(copy.data()), copy.size(), "tqdResponse");
        // The false keeps the wrapper from deleting source, which lives on the stack.
        Wrapper4InputSource input(&source, false);
        DOMDocument* parsed = nullptr;
        try
        {
            parsed = m_impl->parser->parse(&input);
        }
        catch (const DOMLSException& e)
        {
            // Used only if the error handler recorded nothing, so the first fatal message is not
            // overwritten.
            if (m_impl->errors.fatal.empty())
                m_impl->errors.fatal = detail::fromXmlText(e.getMessage());
        }
        // Fails before the stored document is replaced, so the previous answer stays valid;
        // whatever was parsed of this one is released here.
        if (!m_impl->errors.fatal.empty())
        {
            if (parsed)
                parsed->release();
            // A text that is no XML (an error page): a failure of the request, not a lost exception.
            const std::string message = m_impl->errors.fatal;
            m_logger->error("XML exception during parsing: " + message);
            throw TqdClientException("Tqd XML parse error: " + message);
        }
        // From here on the client owns the new document, so the exceptions below do not leak it.
        // Pointers to the previous document become invalid, even if this answer is then rejected.
        m_impl->replaceDocument(parsed);
        try
        {
            if (m_impl->errors.count > 0)
                throw TqdClientException("Tqd XML parse error: Parser found " +
                                         std::to_string(m_impl->errors.count) + " error(s)");
            const DOMElement* root = parsed ? parsed->getDocumentElement() : nullptr;
            if (!root)
                throw TqdClientException("Empty response");
            const std::string error = serviceAnswerError(*root, "Tqd");
            if (!error.empty())
                throw TqdClientException(error);
        }
        catch (const TqdClientException& e)
        {
            m_logger->error(std::string("TqdClientException during parsing: ") + e.what());
            throw TqdClientException(std::string("TqdClient parsing error: ") + e.what());
        }
        return parsed;
    }
    catch (const TqdClientException&)
    {
        // These are already logged and worded, so they pass unchanged instead of reaching the
        // handlers below.
        throw;
    }
    catch (const XMLException& e)
    {
        const std::string message = detail::fromXmlText(e.getMessage());
        m_logger->error("XML exception during parsing: " + message);
        throw TqdClientException("Tqd XML parse error: " + message);
    }
    catch (const DOMException& e)
    {
        const std::string message = detail::fromXmlText(e.getMessage());
        m_logger->error("XML exception during parsing: " + message);
        throw TqdClientException("Tqd XML parse error: " + message);
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("Unknown exception during parsing: ") + e.what());
        throw;
    }
}

std::string TqdClient::getTextContents(const DOMNode* node)
{
    // Null is refused with the same message as a node of another type.
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE)
        throw TqdClientException("TqdClient::getTextContents: not a DOM element node");
    return directTextOf(*static_cast<const DOMElement*>(node));
}

namespace detail
{
void resetTqdClient()
{
    // The destructor sets g_instance back to null, so the next instance() call makes a new client.
    // Without a client the delete does nothing.
    delete g_instance;
    g_plainHttpWarned = false;
}
} // namespace detail

} // namespace KTV
