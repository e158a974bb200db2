/*
 * Sends requests to one Ostrel server and turns its XML answers into DOM documents. The process
 * has a single client, made by getInstance from the settings and deleted by resetOstrelClient,
 * both under the session mutex. A session or an authorisation key must be set before makeRequest,
 * which sends, follows redirects and keeps status and body. handleResponse then either saves the
 * body to the armed output file or passes it to parseResponse. The resulting document is held in
 * m_lastDocument and belongs to the client, so a caller's pointer lasts only until the next answer
 * replaces it.
 */
#include "ostrel/OstrelClient.h"

#include "data/files/ServiceAnswer.h"
#include "data/files/XmlPlatform.h"
#include "data/files/XmlText.h"
#include "http/HttpGetRequest.h"
#include "http/Url.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/Environment.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace
{

// Set as the last act of a successful construction and cleared by the destructor, so it does not
// point to a half-built client.
OstrelClient* g_instance = nullptr;

// While QUORVANE_APP holds this text, a failed HTTP status gives an empty envelope instead of an
// exception; see handleResponse.
const char* const editorApplication = "3D Arever";
// Five redirects are followed; a sixth one in a row raises an exception, so a redirect loop ends
// after six requests.
const int redirectLimit = 5;

// Xerces documents are freed with release(), not delete, hence the custom deleter.
struct DocumentRelease
{
    void operator()(DOMDocument* document) const
    {
        if (document)
            document->release();
    }
};
using DocumentPtr = std::unique_ptr<DOMDocument, DocumentRelease>;

// Counts errors and fatal errors, and returns false to ask the parser to stop. Warnings are not
// counted and parsing goes on. parseResponse reads the count to tell malformed XML from other
// failures.
class CountingErrorHandler : public DOMErrorHandler
{
public:
    bool handleError(const DOMError& error) override
    {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        ++count;
        return false;
    }
    int count = 0;
};

// Only a missing item becomes an empty text; any other exception from the settings goes on to the
// caller.
std::string settingOrEmpty(const char* name)
{
    try
    {
        return Config::getString("Ostrel", name);
    }
    catch (const ConfigItemNotFound&)
    {
        return std::string();
    }
}

// DOM returns an empty string for a missing attribute, so the result does not tell a missing one
// from an empty one.
std::string attribute(const DOMElement* element, const char16_t* name)
{
    return detail::fromXmlText(element->getAttribute(name));
}

// Scheme, host and port (the default one when absent), for comparing origins.
std::string originOf(const Url& url)
{
    const std::string scheme = boost::algorithm::to_lower_copy(url.getScheme());
    const unsigned port = url.hasPort() ? url.getPort() : (scheme == "https" ? 443 : 80);
    return scheme + "://" + boost::algorithm::to_lower_copy(url.hasHost() ? url.getHost() : std::string()) +
           ":" + std::to_string(port);
}

// A Location value made absolute against the URL that answered with it.
std::string resolveLocation(const Url& base, const std::string& location)
{
    if (location.find("://") != std::string::npos)
        return location;
    // A location such as "//other/x" names its own host and takes only the scheme from the base.
    if (location.compare(0, 2, "//") == 0)
        return base.getScheme() + ":" + location;
    std::string authority = base.getScheme() + "://" + base.getHost();
    if (base.hasPort())
        authority += ":" + std::to_string(base.getPort());
    if (!location.empty() && location.front() == '/')
        return authority + location;
    const std::string& path = base.getPath();
    return authority + path.substr(0, path.rfind('/') + 1) + location;
}

} // namespace

// Derives from std::runtime_error, so makeRequest's handler for OstrelClientException does not
// catch it and callers can tell an HTTP failure from a bad answer.
OstrelHttpStatusError::OstrelHttpStatusError(unsigned status)
    : std::runtime_error("OstrelClient::handleResponse: HTTP code " + std::to_string(status) +
                         " was not 200/OK")
{
}

struct OstrelClient::Impl
{
    DOMImplementationLS* implementation = nullptr;
    DOMLSParser* parser = nullptr;
    SecurityManager security;
    CountingErrorHandler errors;

    // The destructor body runs before the members are destroyed, so the parser is gone before the
    // error handler its configuration points to.
    ~Impl()
    {
        if (parser)
            parser->release();
    }
};

OstrelClient* OstrelClient::getInstance()
{
    const std::lock_guard<std::recursive_mutex> turn(sessionMutex());
    // The constructor stores the new object in g_instance itself. If it throws, g_instance stays
    // null and the next call tries again.
    if (!g_instance)
        new OstrelClient(false);
    return g_instance;
}

std::recursive_mutex& OstrelClient::sessionMutex()
{
    // A function-local static is built on first use, whichever caller comes first. Being
    // recursive, the mutex lets a thread that already holds it call getInstance.
    static std::recursive_mutex mutex;
    return mutex;
}

// Reads server URL and proxy from the settings and prepares one parser that serves all later
// answers. It throws if a client already exists, if asynchronous work is asked for, or if no
// server URL is configured.
OstrelClient::OstrelClient(bool asynchronous)
{
    if (g_instance)
        throw OstrelClientException("Can't have more than one Ostrel session");
    if (asynchronous)
        throw OstrelClientException("FIXME: implement asynchronous OstrelClient");
    // Xerces must be initialised before its first use, so this comes ahead of Impl and the
    // registry lookup.
    startXmlPlatform();
    m_impl = std::make_unique<Impl>();
    m_impl->implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    m_impl->parser = m_impl->implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    DOMConfiguration* config = m_impl->parser->getDomConfig();
    config->setParameter(XMLUni::fgDOMNamespaces, false);
    config->setParameter(XMLUni::fgXercesSchema, false);
    configureSafeXmlParser(*config, m_impl->security);
    // Parsed documents then belong to the caller instead of the parser, which is why
    // replaceDocument and DocumentPtr release them.
    config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&m_impl->errors));

    setServerUrl(settingOrEmpty("ServerURL"));
    m_proxy = settingOrEmpty("Proxy");
    // In the settings the text "NULL" stands for no proxy, the same as a missing item.
    if (m_proxy == "NULL")
        m_proxy.clear();
    if (m_serverUrl.empty())
        throw OstrelClientException("Unknown Ostrel URL");
    // Registered only after every check has passed; nothing above may rely on g_instance.
    g_instance = this;
    writeConsoleLine("Internal OstrelClient");
}

OstrelClient::~OstrelClient()
{
    replaceDocument(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

void OstrelClient::setServerUrl(const std::string& url)
{
    // Request paths begin with '/': the base keeps none at its end.
    m_serverUrl = url;
    while (!m_serverUrl.empty() && m_serverUrl.back() == '/')
        m_serverUrl.pop_back();
}
const std::string& OstrelClient::getServerUrl() const
{
    return m_serverUrl;
}

void OstrelClient::setAuthKey(const std::string& key)
{
    // Checked before it is stored, so a key the check rejects with an exception leaves the former
    // one in place.
    checkHeaderText(key, "authorisation key");
    m_authKey = key;
}

const std::string& OstrelClient::getAuthKey() const
{
    return m_authKey;
}
// Arms the file for the next makeRequest only. That call clears the path on every way out, so it
// must be set again for each download.
void OstrelClient::setOutputFile(const std::string& path)
{
    m_outputFile = path;
}
const std::string& OstrelClient::getOutputFile() const
{
    return m_outputFile;
}
void OstrelClient::setProxy(const std::string& proxy)
{
    m_proxy = proxy;
}

// Replaces the session as a whole. A pointer obtained earlier from getSession must not be used
// after this call.
void OstrelClient::setSession(const std::string& sessionId, const std::string& serverVersion)
{
    auto session = std::make_unique<Session>();
    session->client = this;
    session->serverVersion = serverVersion;
    session->sessionId = sessionId;
    m_session = std::move(session);
    writeConsoleLine("Started Ostrel session as user ID " + std::to_string(m_session->userId));
}

// Null while no session has been set; the client keeps ownership.
const OstrelClient::Session* OstrelClient::getSession() const
{
    return m_session.get();
}

// Takes ownership of the given document and releases the former one. Passing the document already
// held would free it and keep a dangling pointer.
void OstrelClient::replaceDocument(DOMDocument* document)
{
    if (m_lastDocument)
        m_lastDocument->release();
    m_lastDocument = document;
}

// Needs neither session nor key, unlike makeRequest. The answer is parsed before the old document
// is replaced, so a parse failure leaves the old one in place.
std::string OstrelClient::getVersion()
{
    HttpGetRequest request(m_serverUrl + "/api");
    if (!m_proxy.empty())
        request.setProxy(m_proxy);
    const auto response = request.send();
    replaceDocument(parseResponse(response->body));
    return attribute(m_lastDocument->getDocumentElement(), u"version");
}

// Returns the client's own document, which the caller must not release. After a redirect the
// request is a plain GET, whatever kind the first one was.
DOMDocument* OstrelClient::makeRequest(HttpRequest& first, bool followRedirect)
{
    // Whatever happens, the armed file serves this one request only, and no partial download stays.
    struct Disarm
    {
        std::string& file;
        std::string& streamed;
        // Works on the members by reference, on normal return and on exceptions alike. After a
        // successful save the partial file has been renamed, so the removal finds nothing.
        ~Disarm()
        {
            file.clear();
            if (!streamed.empty())
                std::remove(streamed.c_str());
            streamed.clear();
        }
    } disarm{m_outputFile, m_streamedFile};
    m_streamedFile.clear();
    try
    {
        if (!m_proxy.empty())
            first.setProxy(m_proxy);
        // Either one is enough: a session with a non-empty ID, or an authorisation key.
        if ((!m_session || m_session->sessionId.empty()) && m_authKey.empty())
            throw OstrelClientException("makeRequest: no valid session");
        // A 200 body for the armed file goes beside it as it arrives, when its folder can be made.
        if (!m_outputFile.empty())
        {
            const std::filesystem::path folder = std::filesystem::path(m_outputFile).parent_path();
            std::error_code error;
            if (!folder.empty())
                std::filesystem::create_directories(folder, error);
            // For "d/x.bin" the body goes to "d/x.bin.part", the same name handleResponse later
            // renames. If the path has no folder or the folder can't be made, this stays empty and
            // the body is kept in memory.
            if (!folder.empty() && !error)
                m_streamedFile = m_outputFile + ".part";
        }
        const std::string serverOrigin = originOf(Url(m_serverUrl));
        HttpRequest* request = &first;
        std::unique_ptr<HttpGetRequest> redirected;
        std::unique_ptr<HttpResponse> response;
        for (int redirects = 0;; ++redirects)
        {
            // Checked again for every hop: the session cookie goes only to the server's own
            // origin, so a redirect to another host does not receive the session ID.
            if (m_session && originOf(Url(request->getUrl())) == serverOrigin)
                request->setCookie("_session_id", m_session->sessionId);
            if (!m_streamedFile.empty())
                request->setBodyFile(m_streamedFile);
            response = request->send();
            if (!followRedirect || response->status != 302)
                break;
            const auto location = std::find_if(
                response->headers.begin(), response->headers.end(),
                [](const auto& header) { return boost::algorithm::iequals(header.first, "Location"); });
            // A 302 without a Location can't be followed and goes to handleResponse like any other
            // status.
            if (location == response->headers.end())
                break;
            if (redirects >= redirectLimit)
                throw OstrelClientException("Too many redirects");
            // Resolved against the URL just requested, not the first one, and before the
            // assignment below destroys the request that URL is read from.
            const std::string target =
                resolveLocation(Url(request->getUrl()), boost::algorithm::trim_copy(location->second));
            redirected = std::make_unique<HttpGetRequest>(target);
            if (!m_proxy.empty())
                redirected->setProxy(m_proxy);
            request = redirected.get();
        }
        m_lastStatus = int(response->status);
        m_lastBody = std::move(response->body);
        handleResponse();
        return m_lastDocument;
    }
    catch (const OstrelClientException& e)
    {
        // Only the message is carried over into the new exception. Other types, such as
        // OstrelHttpStatusError, pass by this handler unchanged.
        writeConsoleLine(std::string("OstrelClientException: ") + e.what());
        throw OstrelClientException(e.what());
    }
}

void OstrelClient::handleResponse()
{
    // The old document goes first, so after a failure m_lastDocument is null and does not show an
    // earlier answer.
    replaceDocument(nullptr);
    const std::string outputFile = m_outputFile;
    m_outputFile.clear();
    // The armed file is used for status 200 only; a 202 answer is parsed as XML even when a file
    // was set.
    if (m_lastStatus == 200 && !outputFile.empty())
    {
        writeConsoleLine("Saving result to " + outputFile);
        const std::filesystem::path path(outputFile);
        const std::filesystem::path folder = path.parent_path();
        if (folder.empty())
            throw OstrelClientException("Failure to create folder " + folder.string());
        if (!std::filesystem::exists(folder))
            std::filesystem::create_directories(folder);
        // Written beside the target and renamed, so a failed write never leaves half a file.
        const std::string partial = outputFile + ".part";
        // A streamed body already lies in the partial file. Otherwise the body is in memory and is
        // written here, and the inner scope closes the stream before the rename.
        if (m_streamedFile.empty())
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (out)
                out.write(m_lastBody.data(), std::streamsize(m_lastBody.size()));
            // The flush brings out write errors that buffering would hide until the stream is
            // closed, when nobody checks them.
            if (!out || !out.flush())
            {
                out.close();
                std::remove(partial.c_str());
                throw OstrelClientException("Couldn't write to " + outputFile);
            }
        }
        std::error_code error;
        // Replaces an existing target file. The error code form is used so that the partial file
        // can be removed before the exception is thrown.
        std::filesystem::rename(partial, path, error);
        if (error)
        {
            std::remove(partial.c_str());
            throw OstrelClientException("Couldn't write to " + outputFile);
        }
        // The saved body is not parsed, but callers of makeRequest still get a valid document with
        // an empty root.
        emptyEnvelope();
        return;
    }
    if (m_lastStatus == 200 || m_lastStatus == 202)
    {
        replaceDocument(parseResponse(m_lastBody));
        return;
    }
    if (getEnv("QUORVANE_APP") == editorApplication)
    {
        writeConsoleLine("handleResponse: HTTP code " + std::to_string(m_lastStatus));
        emptyEnvelope();
        return;
    }
    throw OstrelHttpStatusError(unsigned(m_lastStatus));
}

DOMDocument* OstrelClient::emptyEnvelope()
{
    replaceDocument(parseResponse("<ostrel/>"));
    return m_lastDocument;
}

// Returns a document the caller must take over, in practice through replaceDocument. It throws
// unless the text is well-formed XML with the root "ostrel" and no error reported by the service.
// Xerces exceptions become OstrelClientException, since they don't derive from std::exception.
DOMDocument* OstrelClient::parseResponse(const std::string& text)
{
    writeConsoleLine("Parsing response: \n" + text);
    try
    {
        // The handler outlives each parse; without the reset, one bad answer would make all later
        // ones fail.
        m_impl->errors.count = 0;
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                 "ostrelResponse");
        // false means the wrapper does not adopt the source, which lives on the stack and must not
        // be deleted by it.
        Wrapper4InputSource input(&source, false);
        DocumentPtr document;
        try
        {
            document.reset(m_impl->parser->parse(&input));
        }
        catch (const DOMLSException&)
        {
            // When the handler has counted an error, the check below reports it with one uniform
            // message. Otherwise the exception goes on to the DOMException handler, as
            // DOMLSException derives from it.
            if (m_impl->errors.count == 0)
                throw;
        }
        if (m_impl->errors.count > 0)
            throw OstrelClientException("Ostrel XML parse error: Parse error");
        const DOMElement* root = document ? document->getDocumentElement() : nullptr;
        if (!root)
            throw OstrelClientException("Empty response");
        if (detail::fromXmlText(root->getTagName()) != "ostrel")
            throw OstrelClientException("Not an Ostrel response");
        const std::string error = serviceAnswerError(*root, "Ostrel");
        if (!error.empty())
            throw OstrelClientException(error);
        // Gives up ownership only after all checks; on any earlier exception DocumentPtr frees the
        // document.
        return document.release();
    }
    catch (const XMLException& e)
    {
        const std::string message = detail::fromXmlText(e.getMessage());
        writeConsoleLine("XML exception during parsing: " + message);
        throw OstrelClientException("Ostrel XML parse error: " + message);
    }
    catch (const DOMException& e)
    {
        const std::string message = detail::fromXmlText(e.getMessage());
        writeConsoleLine("XML exception during parsing: " + message);
        throw OstrelClientException("Ostrel XML parse error: " + message);
    }
    catch (const OstrelClientException& e)
    {
        writeConsoleLine(std::string("OstrelClientException during parsing: ") + e.what());
        throw OstrelClientException(e);
    }
    catch (const std::exception& e)
    {
        writeConsoleLine(std::string("Unknown exception during parsing: ") + e.what());
        throw;
    }
}

std::string OstrelClient::getTextContents(const DOMNode* node) const
{
    // This check also makes the static_cast below valid, because only element nodes get past it.
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE)
        throw OstrelClientException("OstrelClient::getTextContents: not a DOM element node");
    return directTextOf(*static_cast<const DOMElement*>(node));
}

std::string OstrelClient::serialize(const DOMDocument* document) const
{
    if (!document)
        return std::string();
    DOMLSSerializer* serializer = m_impl->implementation->createLSSerializer();
    // The caller owns this buffer and must free it with XMLString::release, after the text has
    // been copied out.
    XMLCh* text = serializer->writeToString(document);
    std::string result = detail::fromXmlText(text);
    XMLString::release(&text);
    serializer->release();
    return result;
}

namespace detail
{
void resetOstrelClient()
{
    const std::lock_guard<std::recursive_mutex> turn(OstrelClient::sessionMutex());
    // The destructor resets g_instance, so the next getInstance builds a new client from the
    // current settings. Pointers to the old client are invalid from here on; with no client this
    // does nothing.
    delete g_instance;
}
} // namespace detail

} // namespace KTV
