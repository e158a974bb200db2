#pragma once
// Order-server request: GET /api/dfd2_xml/<ord> with the key; the answer lands in folder/<case>-dfd2.xml.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGetDfd2Cmd
{
public:
    OstrelClientGetDfd2Cmd(int ord, int caseNumber, const std::string& folder);
    ~OstrelClientGetDfd2Cmd();
    OstrelClientGetDfd2Cmd(const OstrelClientGetDfd2Cmd&) = delete;
    OstrelClientGetDfd2Cmd& operator=(const OstrelClientGetDfd2Cmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
