/*
 * Holds one revert request, built for a single order number and sent through execute().
 */
#pragma once
// Order-server request: GET /api/revert_design/<ord>.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpGetRequest;

class OstrelClientRevertDesignCmd
{
public:
    explicit OstrelClientRevertDesignCmd(unsigned ord);
    // Has to be defined where HttpGetRequest is complete, because unique_ptr cannot delete a type
    // that is only forward-declared.
    ~OstrelClientRevertDesignCmd();
    OstrelClientRevertDesignCmd(const OstrelClientRevertDesignCmd&) = delete;
    OstrelClientRevertDesignCmd& operator=(const OstrelClientRevertDesignCmd&) = delete;

    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

private:
    std::unique_ptr<HttpGetRequest> m_request;
};

} // namespace KTV
