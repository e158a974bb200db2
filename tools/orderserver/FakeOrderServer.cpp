/*
 * Turns each request into an answer in answer(), which runs on the loopback server's thread;
 * files, scripted answers and uploads are therefore shared with the calling thread under one
 * mutex. A scripted answer wins, then comes the version at "/api", then a POST is stored as an
 * upload, and what remains needs credentials. The parsers for form and multipart bodies are static
 * and keep no state, so they can be used without a server.
 */
#include "orderserver/FakeOrderServer.h"

#include <sstream>

namespace KTV
{
namespace orderserver
{
namespace
{

// A percent sign is decoded only when two more characters follow. In "a%26" it stands at 1, and 1
// + 2 < 4 gives "&"; the cut-off "a%2" is copied as it is.
std::string decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size())
        {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// The inner text is put in without escaping, so it has to be ready-made XML.
std::string envelope(const std::string& inner)
{
    return "<?xml version=\"1.0\"?>\n<ostrel>" + inner + "</ostrel>";
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // compare cuts the range at the end of the text, so a text shorter than the prefix simply
    // differs.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

FakeOrderServer::FakeOrderServer(std::string sessionId, std::string authKey, std::string version,
                                 std::optional<TlsIdentity> tls)
    : m_sessionId(std::move(sessionId)), m_authKey(std::move(authKey)), m_version(std::move(version))
{
    // Made last, because its thread may call answer() at once and that uses the other members. For
    // the same reason m_server is declared last: it is destroyed first and joins its thread while
    // the mutex and maps still exist.
    m_server = std::make_unique<LoopbackServer>(
        [this](const RecordedRequest& request) { return answer(request); }, std::move(tls));
}

void FakeOrderServer::putFile(const std::string& path, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second call for the same path replaces the bytes.
    m_files[path] = bytes;
}

void FakeOrderServer::setAnswer(const std::string& path, const Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[path] = answer;
}

std::vector<FakeOrderServer::Upload> FakeOrderServer::uploads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so later uploads do not change what the caller holds.
    return m_uploads;
}

std::map<std::string, std::string> FakeOrderServer::parseForm(const std::string& body)
{
    std::map<std::string, std::string> fields;
    std::istringstream pairs(body);
    std::string pair;
    // Splits before decoding, so an encoded "&" or "=" stays part of its value. Of a repeated name
    // the last value is kept.
    while (std::getline(pairs, pair, '&'))
    {
        if (pair.empty())
            continue;
        // Only the first "=" separates: "a=1=2" gives a the value "1=2", and a pair without one
        // gets an empty value.
        const std::size_t equals = pair.find('=');
        fields[decode(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
    }
    return fields;
}

FakeOrderServer::Upload FakeOrderServer::parseMultipart(const std::string& contentType,
                                                        const std::string& body)
{
    Upload upload;
    upload.contentType = contentType;
    const std::size_t at = contentType.find("boundary=");
    // Without a boundary only the content type is filled in.
    if (at == std::string::npos)
        return upload;
    // The line break before the dashes belongs to the delimiter and so not to the part's content.
    // Everything after "boundary=" is taken, so it must be the last parameter and stand without
    // quotes.
    const std::string delimiter = "\r\n--" + contentType.substr(at + 9);
    std::size_t position = body.find(delimiter);
    while (position != std::string::npos)
    {
        const std::size_t start = position + delimiter.size();
        // Two dashes right after the delimiter mark the end of the body.
        if (body.compare(start, 2, "--") == 0)
            break;
        // The part lies between this delimiter and the next; the 2 in the sums below is the line
        // break that ends the delimiter line.
        const std::size_t next = body.find(delimiter, start);
        const std::string part =
            body.substr(start + 2, next == std::string::npos ? std::string::npos : next - start - 2);
        const std::size_t headEnd = part.find("\r\n\r\n");
        const std::string head = part.substr(0, headEnd);
        const std::string content = headEnd == std::string::npos ? "" : part.substr(headEnd + 4);
        const auto quoted = [&head](const std::string& key) -> std::string
        {
            // Takes the first match, and name=" is also the tail of filename=", so name has to
            // stand before filename in the head.
            const std::size_t from = head.find(key + "=\"");
            if (from == std::string::npos)
                return std::string();
            const std::size_t valueStart = from + key.size() + 2;
            return head.substr(valueStart, head.find('"', valueStart) - valueStart);
        };
        const std::size_t typeAt = head.find("Content-Type: ");
        const std::string type = typeAt == std::string::npos
                                     ? ""
                                     : head.substr(typeAt + 14, head.find("\r\n", typeAt) - typeAt - 14);
        // filename is tested first because its text also contains name=". A part with neither is
        // taken as the JSON and loses its last two bytes.
        if (head.find("filename=\"") != std::string::npos)
            upload.files.push_back({quoted("name"), quoted("filename"), type, content});
        else if (head.find("name=\"") != std::string::npos)
            upload.fields[quoted("name")] = content;
        else
            upload.json = content.size() >= 2 ? content.substr(0, content.size() - 2) : content;
        position = next;
    }
    return upload;
}

Answer FakeOrderServer::answer(const RecordedRequest& request)
{
    const std::size_t question = request.target.find('?');
    const std::string path = request.target.substr(0, question);
    std::string query = question == std::string::npos ? "" : request.target.substr(question + 1);
    // Held to the end, since the maps and the upload list are used all the way down; the answer is
    // returned by value.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto scripted = m_answers.find(path);
    if (scripted != m_answers.end())
        return scripted->second;
    if (path == "/api")
        return Answer::http("200 OK", {"Content-Type: application/xml"},
                            "<?xml version=\"1.0\"?>\n<ostrel version=\"" + m_version + "\"/>");

    // Uploads are stored whether or not they carry a session or key.
    if (request.method == "POST")
    {
        Upload upload;
        const std::string contentType = request.header("Content-Type");
        if (startsWith(contentType, "multipart/form-data"))
            upload = parseMultipart(contentType, request.body);
        else
        {
            upload.contentType = contentType;
            upload.fields = parseForm(request.body);
        }
        upload.path = path;
        m_uploads.push_back(upload);
        // 21 is the length of this prefix, so what follows it ends the returned location.
        if (startsWith(path, "/api/design_approval/"))
            return Answer::http(
                "200 OK", {},
                envelope("<location url=\"https://orders.example/approved/" + path.substr(21) + "\"/>"));
        return Answer::http("200 OK", {}, envelope("<saved/>"));
    }

    // Downloads: the session cookie or the key (the key is taken out of the query).
    std::string key;
    std::string rest;
    // The pairs come back decoded and sorted by name, so putFile needs its path in that form:
    // "b=2&a=1" is looked up as "a=1&b=2".
    for (const auto& [name, value] : parseForm(query))
    {
        if (name == "auth_token")
            key = value;
        else
            rest += (rest.empty() ? "" : "&") + name + "=" + value;
    }
    // An empty key would otherwise equal the missing key of a plain request, hence the test for
    // empty here and for the session below.
    const bool byKey = !m_authKey.empty() && key == m_authKey;
    const bool byCookie = !m_sessionId.empty() &&
                          request.header("Cookie").find("_session_id=" + m_sessionId) != std::string::npos;
    // Comes before the lookup, so without credentials an unknown path gives 403, not 404.
    if (!byKey && !byCookie)
        return Answer::http("403 Forbidden", {}, envelope("<error type=\"usage\">Not logged in</error>"));
    if (startsWith(path, "/api/revert_design/"))
        return Answer::http("200 OK", {}, envelope("<reverted/>"));
    const auto file = m_files.find(rest.empty() ? path : path + "?" + rest);
    if (file == m_files.end())
        return Answer::http("404 Not Found", {"Content-Type: text/html"},
                            "<html><body>Not found</body></html>");
    return Answer::http("200 OK", {"Content-Type: application/octet-stream"}, file->second);
}

} // namespace orderserver
} // namespace KTV
