// The order-server request commands: each builds its request in the constructor and sends it once.

#include "ostrel/OstrelClient.h"
#include "ostrel/OstrelClientCommentCmd.h"
#include "ostrel/OstrelClientDesignApprovalCmd.h"
#include "ostrel/OstrelClientDesignUploadCmd.h"
#include "ostrel/OstrelClientGetConusStructureCmd.h"
#include "ostrel/OstrelClientGetDatafileCmd.h"
#include "ostrel/OstrelClientGetDesignCmd.h"
#include "ostrel/OstrelClientGetDfd2Cmd.h"
#include "ostrel/OstrelClientGetFileCmd.h"
#include "ostrel/OstrelClientGrellanOrderCmd.h"
#include "ostrel/OstrelClientRevertDesignCmd.h"
#include "ostrel/OstrelClientUploadCmd.h"

#include "data/files/XmlText.h"
#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"
#include "services/UrlEncoding.h"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace
{

OstrelClient& client()
{
    return *OstrelClient::getInstance();
}

std::string serverUrl(const std::string& path)
{
    return client().getServerUrl() + path;
}

// The path with the authorisation key, form-encoded, when one is set.
std::string withKey(std::string url)
{
    const std::string& key = client().getAuthKey();
    if (!key.empty())
        url += (url.find('?') == std::string::npos ? "?auth_token=" : "&auth_token=") + urlFormEncode(key);
    return url;
}

// Inside the editor a failed answer comes back as an empty envelope: uploads must not pass it as done.
void requireSuccess()
{
    const int status = client().getLastStatus();
    if (status != 200 && status != 202)
        throw OstrelHttpStatusError(unsigned(status));
}

} // namespace

OstrelClientGrellanOrderCmd::OstrelClientGrellanOrderCmd(unsigned ord, const std::string& outputFile)
    : m_request(
          std::make_unique<HttpGetRequest>(withKey(serverUrl("/api/grellan_order/" + std::to_string(ord))))),
      m_outputFile(outputFile)
{
    client().setOutputFile(m_outputFile);
}
OstrelClientGrellanOrderCmd::~OstrelClientGrellanOrderCmd() = default;
DOMDocument* OstrelClientGrellanOrderCmd::execute()
{
    return client().makeRequest(*m_request, false);
}

OstrelClientGetDatafileCmd::OstrelClientGetDatafileCmd(int ord, int fileId, const std::string& folder)
    : m_request(std::make_unique<HttpGetRequest>(
          withKey(serverUrl("/api/datafile/" + std::to_string(ord) + "?file=" + std::to_string(fileId))))),
      m_outputFile(folder + "/" + std::to_string(fileId))
{
    client().setOutputFile(m_outputFile);
}
OstrelClientGetDatafileCmd::~OstrelClientGetDatafileCmd() = default;
DOMDocument* OstrelClientGetDatafileCmd::execute()
{
    return client().makeRequest(*m_request, true);
}

OstrelClientGetDesignCmd::OstrelClientGetDesignCmd(int ord, int caseNumber, const std::string& folder,
                                                   bool firstVersion)
{
    writeConsoleLine("Getting design, storing at " + folder);
    const std::string path = firstVersion ? "/api/orig_design_xml/" : "/api/design_xml/";
    m_request = std::make_unique<HttpGetRequest>(withKey(serverUrl(path + std::to_string(ord))));
    m_outputFile = folder + "/" + std::to_string(caseNumber) + "-user.qmf";
    client().setOutputFile(m_outputFile);
}
OstrelClientGetDesignCmd::~OstrelClientGetDesignCmd() = default;
DOMDocument* OstrelClientGetDesignCmd::execute()
{
    return client().makeRequest(*m_request, false);
}

OstrelClientGetFileCmd::OstrelClientGetFileCmd(const std::string& serverPath, const std::string& outputFile)
    : m_request(std::make_unique<HttpGetRequest>(serverUrl(serverPath))), m_outputFile(outputFile)
{
}
OstrelClientGetFileCmd::~OstrelClientGetFileCmd() = default;
DOMDocument* OstrelClientGetFileCmd::execute()
{
    client().setOutputFile(m_outputFile);
    return client().makeRequest(*m_request, true);
}

OstrelClientDesignUploadCmd::OstrelClientDesignUploadCmd(unsigned ord, unsigned caseNumber,
                                                         const std::string& folder)
    : m_request(std::make_unique<HttpPostRequest>(serverUrl("/api/save_user_design/" + std::to_string(ord))))
{
    const std::string path = folder + "/" + std::to_string(caseNumber) + ".qmf";
    if (!std::filesystem::is_regular_file(path))
    {
        writeConsoleLine("Design file missing: " + path);
        return;
    }
    m_request->addFile("file0[file]", "application/x-qmf", path);
    if (m_request->readFailed())
    {
        writeConsoleLine("Couldn't read " + path);
        m_request->removeFile("file0[file]");
        return;
    }
    m_request->setFormField("file0[direction]", "Incoming");
    m_hasDesign = true;
    writeConsoleLine("**************Adding file " + path);
}
OstrelClientDesignUploadCmd::~OstrelClientDesignUploadCmd() = default;

DOMDocument* OstrelClientDesignUploadCmd::execute()
{
    writeConsoleLine("************* execute");
    if (!m_hasDesign)
        return client().emptyEnvelope();
    DOMDocument* document = client().makeRequest(*m_request, false);
    requireSuccess();
    return document;
}

OstrelClientCommentCmd::OstrelClientCommentCmd(int ord, bool multipart)
    : m_request(std::make_unique<HttpPostRequest>(serverUrl("/api/comment/" + std::to_string(ord))))
{
    m_request->setMultipart(multipart ? 1 : 0);
}
OstrelClientCommentCmd::~OstrelClientCommentCmd() = default;

void OstrelClientCommentCmd::setComment(const std::string& subject, const std::string& body,
                                        const std::string& email, bool holdCase)
{
    m_request->setFormField("comment_subject", subject);
    m_request->setFormField("comment_body", body);
    m_request->setFormField("email", email);
    m_request->setFormField("hold_case", holdCase ? "true" : "false");
}

DOMDocument* OstrelClientCommentCmd::execute()
{
    DOMDocument* document = client().makeRequest(*m_request, false);
    requireSuccess();
    return document;
}

OstrelClientUploadCmd::OstrelClientUploadCmd(int ord)
    : m_request(std::make_unique<HttpPostRequest>(serverUrl("/api/upload/" + std::to_string(ord)))),
      m_logger(std::make_shared<Logger>("morvane.ostrelclient.ostrelclientuploadcmd"))
{
}
OstrelClientUploadCmd::~OstrelClientUploadCmd() = default;

void OstrelClientUploadCmd::addFile(const std::string& path, const std::string& contentType, bool outgoing)
{
    const std::string part = "file" + std::to_string(m_fileCount);
    m_request->addFile(part + "[file]", contentType, path);
    m_request->setFormField(part + "[direction]", outgoing ? "Outgoing" : "Incoming");
    ++m_fileCount;
}

void OstrelClientUploadCmd::execute()
{
    DOMDocument* document = client().makeRequest(*m_request, false);
    requireSuccess();
    m_logger->debug(client().serialize(document));
}

OstrelClientRevertDesignCmd::OstrelClientRevertDesignCmd(unsigned ord)
    : m_request(std::make_unique<HttpGetRequest>(serverUrl("/api/revert_design/" + std::to_string(ord))))
{
}
OstrelClientRevertDesignCmd::~OstrelClientRevertDesignCmd() = default;
DOMDocument* OstrelClientRevertDesignCmd::execute()
{
    return client().makeRequest(*m_request, false);
}

OstrelClientGetDfd2Cmd::OstrelClientGetDfd2Cmd(int ord, int caseNumber, const std::string& folder)
{
    writeConsoleLine("Getting DFD2 xml, storing at " + folder);
    m_request = std::make_unique<HttpGetRequest>(withKey(serverUrl("/api/dfd2_xml/" + std::to_string(ord))));
    m_outputFile = folder + "/" + std::to_string(caseNumber) + "-dfd2.xml";
    client().setOutputFile(m_outputFile);
}
OstrelClientGetDfd2Cmd::~OstrelClientGetDfd2Cmd() = default;
DOMDocument* OstrelClientGetDfd2Cmd::execute()
{
    return client().makeRequest(*m_request, false);
}

OstrelClientGetConusStructureCmd::OstrelClientGetConusStructureCmd(int ord, int caseNumber,
                                                                   const std::string& folder)
{
    writeConsoleLine("Getting Conus Structure stl, storing at " + folder);
    m_request = std::make_unique<HttpGetRequest>(
        withKey(serverUrl("/api/conus_structure_stl/" + std::to_string(ord))));
    m_outputFile = folder + "/" + std::to_string(caseNumber) + "-ConusStructure.stl";
    client().setOutputFile(m_outputFile);
}
OstrelClientGetConusStructureCmd::~OstrelClientGetConusStructureCmd() = default;
DOMDocument* OstrelClientGetConusStructureCmd::execute()
{
    return client().makeRequest(*m_request, false);
}

OstrelClientDesignApprovalCmd::OstrelClientDesignApprovalCmd(int ord)
    : m_request(std::make_unique<HttpPostRequest>(serverUrl("/api/design_approval/" + std::to_string(ord)))),
      m_logger(std::make_shared<Logger>("morvane.ostrelclient.OstrelClientDesignApprovalCmd"))
{
}
OstrelClientDesignApprovalCmd::~OstrelClientDesignApprovalCmd() = default;

std::string OstrelClientDesignApprovalCmd::execute()
{
    std::string result;
    try
    {
        DOMDocument* document = client().makeRequest(*m_request, false);
        requireSuccess();
        m_logger->debug(client().serialize(document));
        for (const DOMElement* child = document->getDocumentElement()->getFirstElementChild(); child;
             child = child->getNextElementSibling())
        {
            if (detail::fromXmlText(child->getTagName()) != "location")
                continue;
            const std::string url = detail::fromXmlText(child->getAttribute(u"url"));
            if (!url.empty())
                result = url;
        }
    }
    catch (const OstrelClientException& e)
    {
        writeConsoleLine(std::string("OstrelClientDesignApprovalCmd::execute failed: ") + e.what());
        result = e.what();
    }
    catch (const OstrelHttpStatusError& e)
    {
        result = e.what();
    }
    catch (...)
    {
        result = "Failed to approve design.";
    }
    return result;
}

} // namespace KTV
