/*
 * Moves one XML document between disk and memory: LoadFile reads the bytes, deciphers them when
 * the proxy is enciphered and parses them with a parser kept for the proxy's life, and writeFile
 * goes the opposite way through serializeDocument and replaceFile. Both directions meet in
 * m_document and m_output, and a save needs the two of them. Replacing or dropping the document
 * raises the generation through documentChanged, which marks the lookups' element pointers as
 * stale. Loading and writing turn exceptions into a logged false, while those of the constructors
 * reach the caller.
 */
#include "data/files/XmlFileProxy.h"

#include "data/access/ReplaceFile.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/Crypto.h"
#include "data/files/XmlPlatform.h"
#include "data/files/XmlText.h"
#include "services/AtomicFiles.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <filesystem>
#include <mutex>
#include <stdexcept>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{

namespace
{
// Keeps the first error of a parse or a serialization; fatal errors stop the work.
class ErrorCollector : public DOMErrorHandler
{
public:
    // The return value steers the library: true goes on, false stops. With m_recordErrors off, as
    // for a parse, an ordinary error is passed over and only a fatal one counts as failure; with
    // it on, as for a serialization, an ordinary error is also kept as a failure, although the
    // work goes on.
    bool handleError(const DOMError& error) override
    {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (error.getSeverity() == DOMError::DOM_SEVERITY_FATAL_ERROR || m_recordErrors)
        {
            if (!m_failed)
                m_message = detail::fromXmlText(error.getMessage());
            m_failed = true;
        }
        return error.getSeverity() != DOMError::DOM_SEVERITY_FATAL_ERROR;
    }

    void reset(bool recordErrors)
    {
        m_failed = false;
        m_recordErrors = recordErrors;
        m_message.clear();
    }
    bool failed() const { return m_failed; }
    const std::string& message() const { return m_message; }

private:
    bool m_failed = false;
    bool m_recordErrors = false;
    std::string m_message;
};

// DOM objects are given back with release(), not delete, so a unique_ptr needs this deleter to
// free them on an early return or exception.
template <class T> struct Releaser
{
    void operator()(T* object) const
    {
        if (object)
            object->release();
    }
};
} // namespace

struct XmlFileProxy::Impl
{
    DOMImplementation* implementation = nullptr;
    DOMLSParser* parser = nullptr;
    ErrorCollector parseErrors;
    SecurityManager security;

    // The parser holds plain pointers to parseErrors and security, so it is released here, while
    // both members still exist.
    ~Impl()
    {
        if (parser)
            parser->release();
    }
};

XmlFileProxy::XmlFileProxy(bool enciphered, const char* path) : m_enciphered(enciphered)
{
    m_logger = std::make_shared<Logger>("morvane.lib.xml.xmldao");
    if (enciphered)
    {
        m_keyText = getCipherKeyText();
        m_ivText = getCipherIvText();
    }
    if (path)
        m_path = path;
    construct();
}

XmlFileProxy::XmlFileProxy(bool enciphered, const char* path, const std::string& keyText,
                           const std::string& ivText)
    : m_enciphered(enciphered)
{
    m_logger = std::make_shared<Logger>("morvane.lib.xml.xmldao");
    if (enciphered)
    {
        m_keyText = keyText;
        m_ivText = ivText;
    }
    if (path)
        m_path = path;
    construct();
}

void XmlFileProxy::construct()
{
    startXmlPlatform();
    m_impl = std::make_unique<Impl>();
    m_impl->implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    if (!m_impl->implementation)
        throw std::runtime_error("XmlFileProxy: the XML library offers no Load-and-Save implementation");
    m_impl->parser = m_impl->implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    DOMConfiguration* config = m_impl->parser->getDomConfig();
    // setParameter throws on a setting the library does not support, so these two are asked about
    // first and left out if refused.
    for (const XMLCh* name : {XMLUni::fgDOMNamespaces, XMLUni::fgDOMDatatypeNormalization})
        if (config->canSetParameter(name, true))
            config->setParameter(name, true);
    // The files carry no grammar: nothing outside the file is loaded (no external DTD or entity)
    // and entity expansion is bounded.
    configureSafeXmlParser(*config, m_impl->security);
    // Hands each parsed document to the caller. Without it the parser would own the document and
    // free it too, and the proxy's own release would be a second one.
    config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&m_impl->parseErrors));
}

XmlFileProxy::~XmlFileProxy()
{
    // SaveFile may have left this proxy waiting in a save scope, so it is withdrawn before its
    // document and output go.
    CaseFileSaveScope::forget(*this);
    if (m_output)
        m_output->release();
    if (m_document)
        m_document->release();
}

bool XmlFileProxy::createDocument()
{
    std::u16string elementName = detail::toXmlText(getDocumentElementName());
    DOMDocumentType* type = m_impl->implementation->createDocumentType(
        detail::toXmlText(getDocumentTypeName()).c_str(), nullptr, nullptr);
    m_document = m_impl->implementation->createDocument(elementName.c_str(), elementName.c_str(), type);
    if (!m_document)
    {
        m_logger->error("XmlFileProxy::LoadFile Couldn't create document!");
        return false;
    }
    m_output = m_impl->implementation->createLSOutput();
    if (!m_output)
    {
        m_logger->error("XmlFileProxy::LoadFile Couldn't create output!");
        m_document->release();
        m_document = nullptr;
        return false;
    }
    m_output->setEncoding(u"UTF-8");
    m_document->setXmlStandalone(true);
    m_document->setXmlVersion(u"1.0");
    documentChanged();
    return true;
}

bool XmlFileProxy::LoadFile()
{
    if (m_document)
        return true;
    if (m_output)
    {
        m_output->release();
        m_output = nullptr;
    }
    try
    {
        bool exists = false;
        if (!m_path.empty())
        {
            removeStaleTemporaries(m_path);
            std::error_code error;
            std::filesystem::file_status status = std::filesystem::status(m_path, error);
            // A missing file may set error as well, so not_found is tested apart and counts as an
            // answer. Other errors, such as a folder without access, throw; otherwise a file that
            // exists but cannot be queried would be taken for a new, empty one.
            if (status.type() != std::filesystem::file_type::not_found && error)
                throw std::filesystem::filesystem_error("cannot query the file", m_path, error);
            exists = status.type() != std::filesystem::file_type::not_found;
            // No document is made here, so m_document stays null and SaveFile returns false. The
            // text may stand anywhere in the path: "a/settings.qmf" and "a/settings.qmf.old" both
            // match.
            if (!exists && m_path.find("settings.qmf") != std::string::npos)
                return false;
        }
        if (!exists)
        {
            // The answer is false although a document now exists; hasDocument tells a new file
            // from a failed load.
            createDocument();
            return false;
        }
    }
    catch (const XMLException& e)
    {
        m_logger->error("XmlDAL::LoadFile exception message is: " + detail::fromXmlText(e.getMessage()));
        return false;
    }
    catch (const DOMException& e)
    {
        m_logger->error("XmlDAL::LoadFile exception message is: " + detail::fromXmlText(e.getMessage()));
        return false;
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("XmlFileProxy::LoadFile caught exception: ") + e.what());
        return false;
    }
    return parseFile();
}

// Keeps the parsed document in a local owner and sets m_document only after parsing has succeeded,
// so a failure leaves it null and a later LoadFile tries again.
bool XmlFileProxy::parseFile()
{
    try
    {
        std::string bytes = DataPath::readFileToString(m_path);
        std::string text;
        if (m_enciphered)
            Crypto(m_keyText, m_ivText).decrypt(bytes, text);
        else
            text.swap(bytes);
        // The parser reads up to the first zero byte: data files hold an 8-bit encoding.
        size_t length = text.find('\0');
        // For "<a/>" followed by a zero byte and more data the length is 4; without a zero byte it
        // is the whole text.
        if (length == std::string::npos)
            length = text.size();
        // Neither source copies or adopts what it is given (both flags are false), so text and
        // source must stay alive until parse returns.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), length, "dummy", false);
        Wrapper4InputSource input(&source, false);
        m_impl->parseErrors.reset(false);
        std::unique_ptr<DOMDocument, Releaser<DOMDocument>> document(m_impl->parser->parse(&input));
        if (m_impl->parseErrors.failed() || !document)
        {
            m_logger->error(
                "XmlFileProxy::LoadFile exception message is: " +
                (m_impl->parseErrors.failed() ? m_impl->parseErrors.message() : std::string("no document")));
            return false;
        }
        m_output = document->getImplementation()->createLSOutput();
        m_document = document.release();
        documentChanged();
        return true;
    }
    catch (const XMLException& e)
    {
        m_logger->error("XmlFileProxy::LoadFile exception message is: " +
                        detail::fromXmlText(e.getMessage()));
    }
    catch (const DOMException& e)
    {
        m_logger->error("XmlFileProxy::LoadFile exception message is: " +
                        detail::fromXmlText(e.getMessage()));
    }
    catch (...)
    {
        m_logger->error("XmlFileProxy::LoadFile: Unexpected Exception");
    }
    return false;
}

std::string XmlFileProxy::serializeDocument() const
{
    std::unique_ptr<DOMLSSerializer, Releaser<DOMLSSerializer>> serializer(
        m_impl->implementation->createLSSerializer());
    DOMConfiguration* config = serializer->getDomConfig();
    for (const XMLCh* name : {XMLUni::fgDOMWRTDiscardDefaultContent, XMLUni::fgDOMWRTFormatPrettyPrint})
        if (config->canSetParameter(name, true))
            config->setParameter(name, true);
    ErrorCollector errors;
    errors.reset(true);
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&errors));

    MemBufFormatTarget target;
    // The enciphered form always holds UTF-8.
    std::unique_ptr<DOMLSOutput, Releaser<DOMLSOutput>> utf8Output;
    // The output of a parsed document has no encoding set, so the serializer falls back on the
    // encoding the document was read with; one from createDocument has UTF-8 set.
    DOMLSOutput* output = m_output;
    if (m_enciphered)
    {
        utf8Output.reset(m_impl->implementation->createLSOutput());
        utf8Output->setEncoding(u"UTF-8");
        output = utf8Output.get();
    }
    output->setByteStream(&target);
    bool written = serializer->write(m_document, output);
    // m_output outlives this call but target does not, so the pointer to it is taken back.
    output->setByteStream(nullptr);
    if (!written || errors.failed())
        throw std::runtime_error("the document could not be serialized: " +
                                 (errors.failed() ? errors.message() : std::string("writer failed")));
    std::string bytes(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    if (!m_enciphered)
        return bytes;
    std::string cipher;
    Crypto(m_keyText, m_ivText).encrypt(bytes, cipher);
    return cipher;
}

bool XmlFileProxy::SaveFile()
{
    if (!m_document || !m_output)
        return false;
    if (CaseFileSaveScope::defer(*this))
        return true;
    return writeFile();
}

// Changes not yet saved are lost, and element pointers handed out earlier become invalid.
void XmlFileProxy::discardDocument()
{
    if (m_output)
        m_output->release();
    m_output = nullptr;
    if (m_document)
        m_document->release();
    m_document = nullptr;
    documentChanged();
}

bool XmlFileProxy::writeFile()
{
    if (!m_document || !m_output)
        return false;
    try
    {
        // A bare name such as "0.xml" has an empty parent path, and then there is no folder to
        // make.
        std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
        if (!folder.empty())
        {
            if (!std::filesystem::exists(folder))
                std::filesystem::create_directories(folder);
            // exists is also true for a plain file: with a file named "data" and the path
            // "data/0.xml" nothing is created above, and this check stops the save.
            if (!std::filesystem::is_directory(folder))
                throw std::runtime_error(
                    "XmlFileProxy::SaveFile: blocking file found.  Could not create directory: " +
                    folder.string());
        }
        // The bytes are complete in memory, enciphered if need be, before replaceFile is called,
        // so a failure here leaves the old file untouched.
        std::string bytes = serializeDocument();
        std::string error;
        if (!replaceFile(m_path, bytes, error))
            throw std::runtime_error(error);
        return true;
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("XmlFileProxy::SaveFile serializeNode exception: ") + e.what());
    }
    catch (const XMLException& e)
    {
        m_logger->error("XmlFileProxy::SaveFile serializeNode exception: " +
                        detail::fromXmlText(e.getMessage()));
    }
    catch (const DOMException& e)
    {
        m_logger->error("XmlFileProxy::SaveFile serializeNode exception: " +
                        detail::fromXmlText(e.getMessage()));
    }
    catch (...)
    {
        m_logger->error("XmlFileProxy::SaveFile caught unknown exception.");
    }
    return false;
}

} // namespace KTV
