#pragma once
// An absolute URL split into scheme, authority (user information, host, port), path, query and
// fragment, and written back as text. The HTTP requests hold their target and proxy as one.

#include <cstdint>
#include <memory>
#include <string>

namespace KTV
{

class Host;

class Url
{
public:
    Url();
    // Parses text (see assign).
    explicit Url(const std::string& text);
    Url(const Url& other);
    Url& operator=(const Url& other);
    ~Url();

    // Replaces every part by those of text: scheme up to the first ':'; "//" starts the authority,
    // which runs to the next '/'; the path is never empty ("/" when none); '?' starts the query and
    // '#' the fragment, a '?' after the '#' belonging to the fragment. Throws std::invalid_argument
    // for a text without ':' or a port that is no number, std::out_of_range for a port above 65535,
    // and what Host::parse throws.
    void assign(const std::string& text);

    std::string toString() const;

    const std::string& getScheme() const;
    const std::string& getPath() const;
    // The optional parts may only be asked for when present.
    bool hasQuery() const;
    const std::string& getQuery() const;
    void setQuery(const std::string& query);
    bool hasFragment() const;
    const std::string& getFragment() const;
    // The path, then '?' and the query when present.
    std::string getPathAndQuery() const;

    bool hasHost() const;
    std::string getHost() const;
    const Host& host() const;
    bool hasPort() const;
    std::uint16_t getPort() const;

    bool hasUserInfo() const;
    const std::string& getUser() const;
    bool hasPassword() const;
    const std::string& getPassword() const;
    // The user name, then ':' and the password when there is one.
    std::string getUserInfo() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace KTV
