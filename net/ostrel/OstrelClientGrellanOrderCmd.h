#pragma once
// Order-server request: GET /api/grellan_order/<ord> with the key; the answer lands in outputFile.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGrellanOrderCmd
{
public:
    OstrelClientGrellanOrderCmd(unsigned ord, const std::string& outputFile);
    ~OstrelClientGrellanOrderCmd();
    OstrelClientGrellanOrderCmd(const OstrelClientGrellanOrderCmd&) = delete;
    OstrelClientGrellanOrderCmd& operator=(const OstrelClientGrellanOrderCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
