#pragma once
// Typed reads of the process-wide settings store, addressed by section and name.

#include "services/Color.h"

#include <exception>
#include <string>
#include <vector>

namespace KTV
{

// Raised by the typed reads when the store holds no item for the section and name.
class ConfigItemNotFound : public std::exception
{
public:
    explicit ConfigItemNotFound(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Every read composes the key section + "*" + name and looks it up in the store of
// KTV::Session::instance(), which the first read in the process builds. Sections and names
// are case-sensitive. Reads may run on any number of threads while nobody writes;
// overrideItem writes and must not overlap reads on other threads.
namespace Config
{

// True exactly for "yes", "true", "on" or "1" in any letter case; false for anything else
// and for a missing item. Never throws.
bool getBool(const std::string& section, const std::string& name);

// Decimal integer at the start of the value (blanks and one sign allowed), 0 when the value
// starts with no number (logged as a warning). Missing item: throws ConfigItemNotFound with
// the text section + ":" + name.
int getInt(const std::string& section, const std::string& name);

// Decimal number at the start of the value ("." as decimal point, whatever the locale),
// 0.0 when the value starts with no number (logged as a warning). Missing item: throws
// ConfigItemNotFound with the key section + "*" + name.
double getDouble(const std::string& section, const std::string& name);

// The value as stored. Missing item: the empty string when the name begins with
// "WBXComment", else throws ConfigItemNotFound with the key.
std::string getString(const std::string& section, const std::string& name);

// Value "red, green, blue, alpha" with red, green and blue from 0 to 255 and alpha from 0 to
// 1; the result (named "Color") holds red, green and blue divided by 255. Missing numbers give
// 0 for a colour component and 1 for alpha. Missing item: as getString.
brandel::Color getColor(const std::string& section, const std::string& name, const std::string& separator);

// Value split at separator, each piece read as a number (an empty or unreadable piece gives
// 0); a separator at the end adds no piece. Missing item: as getString.
std::vector<double> getDoubleList(const std::string& section, const std::string& name,
                                  const std::string& separator);
std::vector<int> getIntList(const std::string& section, const std::string& name,
                            const std::string& separator);

// Value split at separator, pieces trimmed of blanks. Missing item: as getString.
std::vector<std::string> getStringList(const std::string& section, const std::string& name,
                                       const std::string& separator);

// Replaces the value of an existing item until the store is next reset. Returns 0 when the
// item exists (changed or already equal), -1 when it does not (nothing is added).
int overrideItem(const std::string& section, const std::string& name, const std::string& value);

} // namespace Config
} // namespace KTV
