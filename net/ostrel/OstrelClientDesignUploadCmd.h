#pragma once
// Order-server request: POST /api/save_user_design/<ord> with folder/<case>.qmf as "file0[file]". A missing
// or unreadable design file is reported and nothing is sent; an answer other than 200 or 202 throws
// OstrelHttpStatusError.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpPostRequest;

class OstrelClientDesignUploadCmd
{
public:
    OstrelClientDesignUploadCmd(unsigned ord, unsigned caseNumber, const std::string& folder);
    ~OstrelClientDesignUploadCmd();
    OstrelClientDesignUploadCmd(const OstrelClientDesignUploadCmd&) = delete;
    OstrelClientDesignUploadCmd& operator=(const OstrelClientDesignUploadCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpPostRequest> m_request;
    bool m_hasDesign = false;
};

} // namespace KTV
