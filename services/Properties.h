#pragma once
// Key/value store read from property files such as the connection files.

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Ordered map of key to value with an optional owned chain of defaults consulted for
// missing keys. File lines: empty lines and lines starting with "#" or "!" are skipped; the
// key is the text before the first "=" (or, without "=", before the first ":"), the value
// is the rest of the line, untrimmed. Lines without separator or starting with it are
// ignored. Lines may be of any length. Not thread-safe.
class Properties
{
public:
    explicit Properties(std::unique_ptr<Properties> defaults = nullptr);
    ~Properties();

    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // Reads lines until the stream fails; a later value of a key replaces an earlier one.
    // A stream that is not good reads nothing. A line's trailing carriage return is dropped.
    void load(std::istream& in);

    // Stores the value; returns the key's previous value (empty when there was none).
    std::string setProperty(const std::string& key, const std::string& value);

    // The stored value, else defaultValue. When the answer still equals defaultValue and
    // there is a defaults store, that store is asked with the answer as its default.
    std::string getProperty(const std::string& key, const std::string& defaultValue = std::string()) const;

    // This store's keys in ascending order, then the keys of the defaults chain that this
    // store does not hold.
    std::vector<std::string> propertyNames() const;

private:
    std::map<std::string, std::string> m_entries;
    std::unique_ptr<Properties> m_defaults;
};

} // namespace KTV
