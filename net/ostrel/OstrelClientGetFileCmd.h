#pragma once
// Order-server request: GET of a server path below the base URL, redirects followed; execute arms outputFile,
// so several such commands may be built before they run.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGetFileCmd
{
public:
    OstrelClientGetFileCmd(const std::string& serverPath, const std::string& outputFile);
    ~OstrelClientGetFileCmd();
    OstrelClientGetFileCmd(const OstrelClientGetFileCmd&) = delete;
    OstrelClientGetFileCmd& operator=(const OstrelClientGetFileCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
