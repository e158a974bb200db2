#pragma once
// The POST request: form fields, files and an optional JSON text, sent URL-encoded or as multipart
// form data. Never retried: a short read returns the partial response. A multipart field name, part
// name, file name or content type holding CR, LF or NUL makes send throw std::invalid_argument.

#include "http/HttpRequest.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace KTV
{

class HttpPostRequest : public HttpRequest
{
public:
    explicit HttpPostRequest(const std::string& url);
    ~HttpPostRequest() override;

    std::string getMethod() const override { return "POST"; }
    // Always true: Content-Length is sent, also for an empty body.
    bool hasBody() const override { return true; }
    // Not multipart: the form-encoded fields in name order, "application/x-www-form-urlencoded".
    // Multipart: fields, files (each in name order) and the JSON text, "multipart/form-data;
    // boundary=" and the boundary drawn by writeMultipartBody.
    std::string getBody(std::string& contentType) override;

    // 1 when a file is set, else the forced flag.
    virtual int isMultipart() const;
    virtual void setMultipart(int flag);
    virtual void setFormFields(const std::map<std::string, std::string>& fields);
    virtual void setFormField(const std::string& name, const std::string& value);
    virtual void removeFormField(const std::string& name);
    virtual void addFile(const std::string& partName, const std::string& contentType,
                         const std::string& fileName, const std::string& content);
    // Maps the file (a file that cannot be mapped is read whole); the name sent is the last path
    // component (a wide path as UTF-8). A file that cannot be read is added with empty content;
    // readFailed tells which happened. The file must keep its size until the request is sent.
    virtual void addFile(const std::string& partName, const std::string& contentType,
                         const std::wstring& path);
    virtual void addFile(const std::string& partName, const std::string& contentType,
                         const std::string& path);
    virtual void removeFile(const std::string& partName);
    virtual void setJson(const std::string& json);
    virtual std::string getJson() const;

    // Writes the multipart body and returns its boundary: 4 dashes and 4 characters from [0-9a-zA-Z],
    // growing to 32, 128, 256, 512 ... while a field value or file content holds it.
    std::string writeMultipartBody(std::ostream& out);

    // True when the last addFile from a path could not read its file.
    bool readFailed() const { return m_readFailed; }

protected:
    void checkHeaderTexts() const override;
    std::vector<std::string_view> getBodyPieces(std::deque<std::string>& storage,
                                                std::string& contentType) override;

private:
    // The shortest boundary of the growing series that no field value or file content holds.
    std::string chooseBoundary() const;
    // The multipart body in pieces: texts kept in storage, values and contents referenced.
    std::vector<std::string_view> multipartPieces(const std::string& boundary,
                                                  std::deque<std::string>& storage) const;

    struct File
    {
        std::string contentType;
        std::string fileName;
        std::string content;
        // A file added from a path: its bytes mapped read-only instead of copied into content, so a
        // large upload is read from the disk as it is sent. Shared by copies of the request's files.
        std::shared_ptr<const void> mapping = {};
        std::string_view mapped = {};

        std::string_view bytes() const { return mapping ? mapped : std::string_view(content); }
    };

    int m_forceMultipart = 0;
    std::map<std::string, std::string> m_formFields;
    std::string m_json;
    std::map<std::string, File> m_files;
    bool m_readFailed = false;
};

} // namespace KTV
