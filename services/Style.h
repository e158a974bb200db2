#pragma once
// The settings store: text items addressed by key ("Section*Name"), filled once per session
// from the built-in defaults, extra defaults, the stored settings records and "defaults.txt".

#include "services/Resource.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace KTV
{

class Logger;

// One item of the store, and the row type of an extra-defaults table (a table ends with the
// first row whose key is empty).
struct StyleEntry
{
    std::string key;
    std::string value;
};

// Owned by KTV::Session; everybody else reads it through KTV::Config. Items keep their
// insertion order; keys are unique and compared byte for byte. Lookups may run on many
// threads at once while nobody writes; set() must not overlap any lookup.
class Style : public Resource
{
public:
    Style();
    ~Style() override;

    // Reads the records of the registered settings record source (see
    // SettingsRecordSource.h) and applies each as the line type + "*" + name + ": " + value.
    // A std::exception from the source is logged at error level; nothing is applied then.
    virtual void loadSettingsRecords();

    // Applies the items of a settings text file; a missing or unreadable file is ignored.
    // Carriage returns count as line feeds, blank lines vanish, a backslash before a line
    // feed continues the line (both stay in the value) and a last line ending in a
    // backslash is not applied.
    virtual void loadFile(const std::string& path);

    // Passes each line of text that ends in a line feed not preceded by a backslash to
    // parseLine(); empty lines are skipped and a last fragment without line feed is dropped.
    virtual void parseText(const std::string& text);

    // "key: value" with blanks trimmed around both; the value may hold further colons.
    // Comment lines ("!" first), lines without ":" and lines with an empty key or value
    // are ignored.
    virtual void parseLine(const std::string& line);

    // Decimal integer at the start of the value (0 when none); false when the key is missing.
    virtual bool getInt(const std::string& key, int& value) const;

    // Copies the value and returns true; false and value unchanged when the key is missing.
    // The key is used exactly as given (a leading star is not removed).
    virtual bool getString(const std::string& key, std::string& value) const;

    // Sets the value of key, adding the item at the end when it is new. One leading "*"
    // of key is removed first.
    void set(const std::string& key, const std::string& value);

    // True exactly for "YES", "TRUE", "ON" or "1" in any letter case; false for any other
    // value and for a missing key.
    bool getBool(const std::string& key) const;

    // Pointer to the stored value, or null when the key is missing. Valid until the next
    // set() of that key or the store's destruction.
    const std::string* find(const std::string& key) const;

    // Items in insertion order.
    const std::vector<StyleEntry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

    // Removes blanks (" " only) from both ends.
    static std::string trim(const std::string& text);

    const Logger& logger() const;

private:
    std::vector<StyleEntry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace KTV
