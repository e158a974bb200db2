#pragma once
// Order-server request: POST /api/comment/<ord> with the comment fields, form-encoded or multipart. An answer
// other than 200 or 202 throws OstrelHttpStatusError.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpPostRequest;

class OstrelClientCommentCmd
{
public:
    OstrelClientCommentCmd(int ord, bool multipart);
    // Sets "comment_subject", "comment_body", "email" and "hold_case" ("true" or "false").
    void setComment(const std::string& subject, const std::string& body, const std::string& email,
                    bool holdCase);
    ~OstrelClientCommentCmd();
    OstrelClientCommentCmd(const OstrelClientCommentCmd&) = delete;
    OstrelClientCommentCmd& operator=(const OstrelClientCommentCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpPostRequest> m_request;
};

} // namespace KTV
