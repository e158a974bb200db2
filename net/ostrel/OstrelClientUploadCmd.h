#pragma once
// Order-server request: POST /api/upload/<ord> with the added files as "file<N>[file]" and their direction.
// An answer other than 200 or 202 throws OstrelHttpStatusError.

#include <memory>
#include <string>

namespace KTV
{

class HttpPostRequest;
class Logger;

class OstrelClientUploadCmd
{
public:
    explicit OstrelClientUploadCmd(int ord);
    // Adds the file at path as part "file<N>[file]" and "file<N>[direction]" ("Outgoing" or "Incoming").
    void addFile(const std::string& path, const std::string& contentType, bool outgoing);
    ~OstrelClientUploadCmd();
    OstrelClientUploadCmd(const OstrelClientUploadCmd&) = delete;
    OstrelClientUploadCmd& operator=(const OstrelClientUploadCmd&) = delete;

    virtual void execute();

private:
    std::unique_ptr<HttpPostRequest> m_request;
    int m_fileCount = 0;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
