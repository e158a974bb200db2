#pragma once
// Order-server request: GET /api/datafile/<ord>?file=<id> with the key, redirects followed; the answer lands
// in folder/<id>.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGetDatafileCmd
{
public:
    OstrelClientGetDatafileCmd(int ord, int fileId, const std::string& folder);
    ~OstrelClientGetDatafileCmd();
    OstrelClientGetDatafileCmd(const OstrelClientGetDatafileCmd&) = delete;
    OstrelClientGetDatafileCmd& operator=(const OstrelClientGetDatafileCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
