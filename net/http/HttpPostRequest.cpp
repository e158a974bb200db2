/*
 * Builds the body of a POST request, either as URL-encoded fields or as multipart pieces that need
 * not be joined before sending. isMultipart picks the form, and the header checks and body
 * builders branch on it. For multipart, chooseBoundary draws text until the values and contents do
 * not hold it, then multipartPieces lays out the parts as views. Those views point into the
 * caller's storage and into this object's maps, so the request must not change until they have
 * been written.
 */
#include "http/HttpPostRequest.h"

#include "http/HttpDetail.h"
#include "services/UrlEncoding.h"

#include <codecvt>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <mutex>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{
namespace
{

std::mutex g_boundaryMutex;
// Callers hold g_boundaryMutex, as the engine itself is not thread-safe. It is seeded from the
// random device on first use, even when that use is a reseed.
std::mt19937& boundaryGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

namespace detail
{

void seedBoundaryGenerator(std::uint32_t seed)
{
    std::lock_guard<std::mutex> lock(g_boundaryMutex);
    boundaryGenerator().seed(seed);
}

std::string drawBoundaryCharacters(std::size_t count)
{
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Both bounds are included: 10 digits and 26 + 26 letters give indexes 0 to 61, which leaves
    // out the literal's closing NUL at 62.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string text(count, '0');
    std::lock_guard<std::mutex> lock(g_boundaryMutex);
    for (char& c : text)
        c = alphabet[pick(boundaryGenerator())];
    return text;
}

} // namespace detail

HttpPostRequest::HttpPostRequest(const std::string& url) : HttpRequest(url) {}

HttpPostRequest::~HttpPostRequest() = default;

// These texts go unescaped into part headers, where a line break would end the line early and
// start another. The URL-encoded form has no part headers, so only the base checks apply to it.
void HttpPostRequest::checkHeaderTexts() const
{
    HttpRequest::checkHeaderTexts();
    if (isMultipart() != 1)
        return;
    for (const auto& field : m_formFields)
        checkHeaderText(field.first, "form field name");
    for (const auto& [partName, file] : m_files)
    {
        checkHeaderText(partName, "file part name");
        checkHeaderText(file.fileName, "file name");
        checkHeaderText(file.contentType, "file content type");
    }
}

std::string HttpPostRequest::getBody(std::string& contentType)
{
    const int multipart = isMultipart();
    if (multipart == 0)
    {
        std::string body;
        for (const auto& [name, value] : m_formFields)
        {
            if (!body.empty())
                body += '&';
            body += urlFormEncode(name) + "=" + urlFormEncode(value);
        }
        contentType = "application/x-www-form-urlencoded";
        return body;
    }
    if (multipart == 1)
    {
        // The local storage may die on return because each piece has been copied into body by
        // then.
        std::deque<std::string> storage;
        std::string body;
        for (const std::string_view piece : getBodyPieces(storage, contentType))
            body.append(piece);
        return body;
    }
    // A forced flag other than 0 or 1 gives an empty body and leaves contentType untouched.
    return std::string();
}

std::string HttpPostRequest::writeMultipartBody(std::ostream& out)
{
    const std::string boundary = chooseBoundary();
    std::deque<std::string> storage;
    for (const std::string_view piece : multipartPieces(boundary, storage))
        out.write(piece.data(), std::streamsize(piece.size()));
    return boundary;
}

std::vector<std::string_view> HttpPostRequest::getBodyPieces(std::deque<std::string>& storage,
                                                             std::string& contentType)
{
    if (isMultipart() != 1)
        return HttpRequest::getBodyPieces(storage, contentType);
    // Header and body must carry the same boundary and each call of chooseBoundary draws a new
    // one, so it is called once here.
    const std::string boundary = chooseBoundary();
    contentType = "multipart/form-data; boundary=" + boundary;
    return multipartPieces(boundary, storage);
}

std::string HttpPostRequest::chooseBoundary() const
{
    const auto holds = [](std::string_view text, const std::string& boundary)
    { return ::memmem(text.data(), text.size(), boundary.data(), boundary.size()) != nullptr; };
    const auto isInContent = [&](const std::string& boundary)
    {
        for (const auto& field : m_formFields)
            if (holds(field.second, boundary))
                return true;
        for (const auto& file : m_files)
            if (holds(file.second.bytes(), boundary))
                return true;
        return false;
    };
    std::string boundary;
    do
    {
        // size counts the dashes and again the drawn characters, so the boundary is twice as long.
        // The first pass gives 4 + 4 = 8; a clash turns 8 into 16 + 16 = 32, then 64 + 64 = 128.
        // From there size is no longer doubled, yet the total still is: 256, 512 and so on.
        std::size_t size = boundary.size();
        if (size < 4)
            size = 4;
        else if (size < 128)
            size *= 2;
        boundary = std::string(size, '-') + detail::drawBoundaryCharacters(size);
    } while (isInContent(boundary));
    return boundary;
}

std::vector<std::string_view> HttpPostRequest::multipartPieces(const std::string& boundary,
                                                               std::deque<std::string>& storage) const
{
    std::vector<std::string_view> pieces;
    const auto text = [&](std::string piece)
    {
        // A deque keeps its elements in place when it grows at the end, so earlier views stay
        // valid. A vector would move short strings on reallocation and leave their views dangling.
        storage.push_back(std::move(piece));
        pieces.emplace_back(storage.back());
    };
    // The leading line break belongs to the delimiter, so a value or file content needs no line
    // end of its own.
    const std::string delimiter = "\r\n--" + boundary + "\r\n";
    for (const auto& [name, value] : m_formFields)
    {
        text(delimiter + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n");
        pieces.emplace_back(value);
    }
    for (const auto& [partName, file] : m_files)
    {
        text(delimiter + "Content-Disposition: form-data; name=\"" + partName + "\"; filename=\"" +
             file.fileName + "\"\r\nContent-Type: " + file.contentType + "\r\n\r\n");
        pieces.emplace_back(file.bytes());
    }
    if (!m_json.empty())
        text(delimiter +
             "Content-Type: application/json; charset=utf-8\r\nContent-Disposition: form-data\r\n\r\n" +
             m_json + "\r\n");
    text("\r\n--" + boundary + "--\r\n");
    return pieces;
}

int HttpPostRequest::isMultipart() const
{
    return m_files.empty() ? m_forceMultipart : 1;
}
void HttpPostRequest::setMultipart(int flag)
{
    m_forceMultipart = flag;
}
void HttpPostRequest::setFormFields(const std::map<std::string, std::string>& fields)
{
    m_formFields = fields;
}

void HttpPostRequest::setFormField(const std::string& name, const std::string& value)
{
    m_formFields[name] = value;
}

void HttpPostRequest::removeFormField(const std::string& name)
{
    m_formFields.erase(name);
}

void HttpPostRequest::addFile(const std::string& partName, const std::string& contentType,
                              const std::string& fileName, const std::string& content)
{
    m_files[partName] = File{contentType, fileName, content};
}

void HttpPostRequest::addFile(const std::string& partName, const std::string& contentType,
                              const std::wstring& path)
{
    std::wstring_convert<std::codecvt_utf8<wchar_t>> toUtf8;
    addFile(partName, contentType, toUtf8.to_bytes(path));
}

void HttpPostRequest::addFile(const std::string& partName, const std::string& contentType,
                              const std::string& path)
{
    File file{contentType, std::filesystem::path(path).filename().string(), std::string()};
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    // Only a non-empty regular file is mapped, since a mapping of length 0 fails. Other files and
    // failed calls fall through to the stream below.
    if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address != MAP_FAILED)
        {
            ::madvise(address, size, MADV_SEQUENTIAL);
            // The mapping outlives the closed descriptor. The last File copy to go unmaps it, with
            // the length captured here.
            file.mapping = std::shared_ptr<const void>(address, [size](const void* at)
                                                       { ::munmap(const_cast<void*>(at), size); });
            file.mapped = std::string_view(static_cast<const char*>(address), size);
        }
    }
    if (descriptor >= 0)
        ::close(descriptor);
    m_readFailed = false;
    if (!file.mapping)
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        m_readFailed = !in;
        if (in)
        {
            const std::streamoff size = in.tellg();
            in.seekg(0);
            if (size > 0)
            {
                file.content.resize(std::size_t(size));
                in.read(&file.content[0], size);
                // Cuts the zero filling if fewer bytes arrived than the size promised.
                file.content.resize(std::size_t(in.gcount()));
            }
            m_readFailed = in.bad();
        }
    }
    m_files[partName] = std::move(file);
}

void HttpPostRequest::removeFile(const std::string& partName)
{
    // Once the last file is gone, the flag of setMultipart decides the form again.
    m_files.erase(partName);
}
void HttpPostRequest::setJson(const std::string& json)
{
    // An empty text means no JSON part: multipartPieces leaves it out.
    m_json = json;
}
std::string HttpPostRequest::getJson() const
{
    return m_json;
}

} // namespace KTV
