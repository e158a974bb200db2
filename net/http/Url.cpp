/*
 * Splits URL text into its parts and joins them again. All state sits in one Parts object, created
 * by the constructors; assign and operator= build a complete replacement first and then move it
 * in, so a failed parse or copy leaves the old URL intact, while setQuery edits in place. Parsing
 * runs from assign through parseAuthority to Host::parse, and no percent-decoding happens here.
 * References returned by the getters point into the current Parts and dangle after the next assign
 * or assignment.
 */
#include "http/Url.h"

#include "http/Host.h"

#include <optional>
#include <stdexcept>

namespace KTV
{

namespace
{

struct UserInfo
{
    std::string user;
    // An empty password differs from none: "u:@h" sets it to no characters and "u@h" leaves it
    // unset, so getUserInfo writes the ':' only for the first.
    std::optional<std::string> password;
};

struct Authority
{
    std::optional<UserInfo> userInfo;
    std::unique_ptr<Host> host;
    // Set only when the text names a port; no default is filled in from the scheme.
    std::optional<std::uint16_t> port;
};

} // namespace

struct Url::Parts
{
    std::string scheme;
    std::optional<Authority> authority;
    std::string path = "/";
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

namespace
{

Authority parseAuthority(const std::string& text)
{
    Authority authority;
    // User information is skipped before the port is looked for, because its own ':' would be
    // mistaken for the port's: in "u:p@h:80" the host starts at 4 and the port's ':' is at 5.
    const std::size_t at = text.find('@');
    std::size_t hostStart = at == std::string::npos ? 0 : at + 1;
    std::size_t hostEnd;
    if (hostStart < text.size() && text[hostStart] == '[')
    {
        // The colons inside a bracketed address are no port separator, so the host runs through
        // the ']': "[::1]:8080" gives hostEnd 5 and port 8080. Without a ']' the whole rest goes
        // to Host::parse.
        hostEnd = text.find(']', hostStart);
        hostEnd = hostEnd == std::string::npos ? text.size() : hostEnd + 1;
    }
    else
    {
        hostEnd = text.find(':', hostStart);
        if (hostEnd == std::string::npos)
            hostEnd = text.size();
    }
    authority.host = Host::parse(text.substr(hostStart, hostEnd - hostStart));
    if (hostEnd < text.size() && text[hostEnd] == ':')
    {
        const std::string portText = text.substr(hostEnd + 1);
        const unsigned long port = std::stoul(portText);
        // Checked before the cast, which would turn 65536 into port 0. An empty port, as in "h:",
        // has already made stoul throw std::invalid_argument.
        if (port > 65535)
            throw std::out_of_range("Port out of range: " + portText);
        authority.port = static_cast<std::uint16_t>(port);
    }
    if (at != std::string::npos)
    {
        UserInfo info;
        const std::size_t colon = text.find(':');
        // A first ':' behind the '@' belongs to the port, as in "u@h:80". Only the first one
        // separates, so "u:a:b@h" has the password "a:b".
        if (colon < at)
        {
            info.user = text.substr(0, colon);
            info.password = text.substr(colon + 1, at - colon - 1);
        }
        else
            info.user = text.substr(0, at);
        authority.userInfo = std::move(info);
    }
    return authority;
}

} // namespace

Url::Url() : m_parts(std::make_unique<Parts>()) {}

Url::Url(const std::string& text) : Url()
{
    assign(text);
}

Url::Url(const Url& other) : Url()
{
    *this = other;
}

Url& Url::operator=(const Url& other)
{
    if (this != &other)
    {
        auto parts = std::make_unique<Parts>();
        parts->scheme = other.m_parts->scheme;
        if (other.m_parts->authority)
        {
            const Authority& from = *other.m_parts->authority;
            parts->authority.emplace();
            parts->authority->userInfo = from.userInfo;
            // The Host is held by unique_ptr and cannot be shared, so the copy gets its own by
            // parsing the other's text.
            parts->authority->host = Host::parse(from.host->toString());
            parts->authority->port = from.port;
        }
        parts->path = other.m_parts->path;
        parts->query = other.m_parts->query;
        parts->fragment = other.m_parts->fragment;
        m_parts = std::move(parts);
    }
    return *this;
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
Url::~Url() = default;

void Url::assign(const std::string& text)
{
    auto parts = std::make_unique<Parts>();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("Not a URL (no scheme): " + text);
    parts->scheme = text.substr(0, colon);
    std::size_t pathStart = colon + 1;
    // Without "//" there is no authority: "a:b" gets the path "b" and hasHost is false.
    if (text.compare(colon + 1, 2, "//") == 0)
    {
        const std::size_t authorityStart = colon + 3;
        std::size_t slash = text.find('/', authorityStart);
        if (slash == std::string::npos)
            slash = text.size();
        parts->authority = parseAuthority(text.substr(authorityStart, slash - authorityStart));
        pathStart = slash;
    }
    const std::size_t hash = text.find('#', pathStart);
    const std::size_t question = text.find('?', pathStart);
    const std::size_t pathEnd = std::min(hash, question);
    parts->path =
        text.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
    if (parts->path.empty())
        parts->path = "/";
    if (hash != std::string::npos)
        parts->fragment = text.substr(hash + 1);
    if (question != std::string::npos && question < hash)
        parts->query =
            text.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
    m_parts = std::move(parts);
}

std::string Url::toString() const
{
    std::string text = m_parts->scheme + ":";
    if (hasHost())
    {
        const Authority& authority = *m_parts->authority;
        text += "//";
        if (authority.userInfo)
            text += getUserInfo() + "@";
        text += authority.host->toString();
        if (authority.port)
            text += ":" + std::to_string(*authority.port);
    }
    text += m_parts->path;
    if (m_parts->query)
        text += "?" + *m_parts->query;
    if (m_parts->fragment)
        text += "#" + *m_parts->fragment;
    return text;
}

const std::string& Url::getScheme() const
{
    return m_parts->scheme;
}
const std::string& Url::getPath() const
{
    return m_parts->path;
}
bool Url::hasQuery() const
{
    return m_parts->query.has_value();
}
// Throws std::bad_optional_access when there is no query; the other getters of optional parts do
// the same, except host and getHost, which throw std::logic_error.
const std::string& Url::getQuery() const
{
    return m_parts->query.value();
}
void Url::setQuery(const std::string& query)
{
    m_parts->query = query;
}
bool Url::hasFragment() const
{
    return m_parts->fragment.has_value();
}
const std::string& Url::getFragment() const
{
    return m_parts->fragment.value();
}

std::string Url::getPathAndQuery() const
{
    // The fragment is left out, since it is not part of what an HTTP request sends to the server.
    return m_parts->query ? m_parts->path + "?" + *m_parts->query : m_parts->path;
}

bool Url::hasHost() const
{
    return m_parts->authority && m_parts->authority->host;
}

std::string Url::getHost() const
{
    return host().toString();
}

const Host& Url::host() const
{
    if (!hasHost())
        throw std::logic_error("Url has no host: " + toString());
    return *m_parts->authority->host;
}

bool Url::hasPort() const
{
    return m_parts->authority && m_parts->authority->port;
}
std::uint16_t Url::getPort() const
{
    return m_parts->authority.value().port.value();
}
bool Url::hasUserInfo() const
{
    return m_parts->authority && m_parts->authority->userInfo;
}
const std::string& Url::getUser() const
{
    return m_parts->authority.value().userInfo.value().user;
}

bool Url::hasPassword() const
{
    return hasUserInfo() && m_parts->authority->userInfo->password.has_value();
}

const std::string& Url::getPassword() const
{
    return m_parts->authority.value().userInfo.value().password.value();
}

std::string Url::getUserInfo() const
{
    return hasPassword() ? getUser() + ":" + getPassword() : getUser();
}

} // namespace KTV
