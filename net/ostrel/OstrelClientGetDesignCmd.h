#pragma once
// Order-server request: GET /api/design_xml/<ord> (/api/orig_design_xml/<ord> for the first version) with the
// key; the answer lands in folder/<case>-user.qmf.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGetDesignCmd
{
public:
    OstrelClientGetDesignCmd(int ord, int caseNumber, const std::string& folder, bool firstVersion);
    ~OstrelClientGetDesignCmd();
    OstrelClientGetDesignCmd(const OstrelClientGetDesignCmd&) = delete;
    OstrelClientGetDesignCmd& operator=(const OstrelClientGetDesignCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
