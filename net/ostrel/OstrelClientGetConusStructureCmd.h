#pragma once
// Order-server request: GET /api/conus_structure_stl/<ord> with the key; the answer lands in
// folder/<case>-ConusStructure.stl.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientGetConusStructureCmd
{
public:
    OstrelClientGetConusStructureCmd(int ord, int caseNumber, const std::string& folder);
    ~OstrelClientGetConusStructureCmd();
    OstrelClientGetConusStructureCmd(const OstrelClientGetConusStructureCmd&) = delete;
    OstrelClientGetConusStructureCmd& operator=(const OstrelClientGetConusStructureCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
    std::string m_outputFile;
};

} // namespace KTV
