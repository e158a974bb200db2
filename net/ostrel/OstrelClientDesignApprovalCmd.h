#pragma once
// Order-server request: POST /api/design_approval/<ord>. execute answers the last "location" url of the
// answer, empty when none, or the failure text: the client's error, the status error, or "Failed to approve
// design.".

#include <memory>
#include <string>

namespace KTV
{

class HttpPostRequest;
class Logger;

class OstrelClientDesignApprovalCmd
{
public:
    explicit OstrelClientDesignApprovalCmd(int ord);
    ~OstrelClientDesignApprovalCmd();
    OstrelClientDesignApprovalCmd(const OstrelClientDesignApprovalCmd&) = delete;
    OstrelClientDesignApprovalCmd& operator=(const OstrelClientDesignApprovalCmd&) = delete;

    virtual std::string execute();

private:
    std::unique_ptr<HttpPostRequest> m_request;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
