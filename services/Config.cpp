/*
 * Typed reads of configuration items held in the session's Style, addressed by section and name.
 * Each access fetches the store, builds the key in a shared per-thread buffer, then looks the text
 * up and parses it. The list readers go through getString and a common splitter, and the colour
 * reader builds on the list of doubles, so they share its handling of missing items. overrideItem
 * is the one function here that writes to the store.
 */
#include "services/Config.h"

#include "services/LeadingNumber.h"
#include "services/Logger.h"
#include "services/Session.h"
#include "services/Style.h"
#include "services/names/DisplaySettingsNames.h"

namespace KTV
{

namespace
{

const Logger& logger()
{
    static const Logger logger("morvane.views.style");
    return logger;
}

// section + "*" + name in a per-thread buffer, so a lookup allocates nothing once warm.
// Take the store first: building it may run settings reads that reuse the buffer.
const std::string& composeKey(const std::string& section, const std::string& name)
{
    // The returned reference is valid only until the next call on the same thread; a caller that
    // needs the key for longer must copy it.
    thread_local std::string key;
    key.clear();
    key.reserve(section.size() + 1 + name.size());
    key.append(section).push_back('*');
    key.append(name);
    return key;
}

// Blanks between separators are kept but a trailing one is not: "1,,2" gives "1", "" and "2",
// while "1,2," gives "1" and "2". Empty text gives no pieces, and an empty separator gives the
// whole text as one piece.
std::vector<std::string> splitKeepingBlanks(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::string rest = text;
    while (!rest.empty())
    {
        const std::size_t at = separator.empty() ? std::string::npos : rest.find(separator);
        if (at == std::string::npos)
        {
            pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, at));
        rest.erase(0, at + separator.size());
    }
    return pieces;
}

} // namespace

namespace Config
{

bool getBool(const std::string& section, const std::string& name)
{
    const Style* style = Session::instance()->style();
    return style->getBool(composeKey(section, name));
}

// A missing item throws, whereas text that does not parse as a number only logs a warning and
// still returns the parser's result.
int getInt(const std::string& section, const std::string& name)
{
    const Style* style = Session::instance()->style();
    const std::string& key = composeKey(section, name);
    const std::string* value = style->find(key);
    if (!value)
        throw ConfigItemNotFound(section + ":" + name);
    bool parsed = false;
    bool fits = true;
    const int result = detail::leadingInt(*value, parsed, fits);
    if (!parsed)
        logger().warn("Configuration item " + key + " is not a number, using 0");
    return result;
}

double getDouble(const std::string& section, const std::string& name)
{
    const Style* style = Session::instance()->style();
    const std::string& key = composeKey(section, name);
    const std::string* value = style->find(key);
    if (!value)
        throw ConfigItemNotFound(key);
    bool parsed = false;
    const double result = detail::leadingDouble(*value, parsed);
    if (!parsed)
        logger().warn("Configuration item " + key + " is not a number, using 0");
    return result;
}

std::string getString(const std::string& section, const std::string& name)
{
    const Style* style = Session::instance()->style();
    const std::string& key = composeKey(section, name);
    const std::string* value = style->find(key);
    if (value)
        return *value;
    // Names that begin with these ten characters are optional: when missing they read as empty
    // text instead of throwing.
    if (name.compare(0, 10, "WBXComment") == 0)
        return std::string();
    throw ConfigItemNotFound(key);
}

std::vector<double> getDoubleList(const std::string& section, const std::string& name,
                                  const std::string& separator)
{
    std::vector<double> numbers;
    for (const std::string& piece : splitKeepingBlanks(getString(section, name), separator))
    {
        bool parsed = false;
        // A piece that does not parse still adds an entry, without a warning, so later numbers
        // keep their positions; getColor depends on this.
        numbers.push_back(detail::leadingDouble(piece, parsed));
    }
    return numbers;
}

std::vector<int> getIntList(const std::string& section, const std::string& name, const std::string& separator)
{
    std::vector<int> numbers;
    for (const std::string& piece : splitKeepingBlanks(getString(section, name), separator))
    {
        bool parsed = false;
        bool fits = true;
        const int number = detail::leadingInt(Style::trim(piece), parsed, fits);
        // A number outside the range of int becomes 0 and keeps its place in the list.
        numbers.push_back(fits ? number : 0);
    }
    return numbers;
}

std::vector<std::string> getStringList(const std::string& section, const std::string& name,
                                       const std::string& separator)
{
    std::vector<std::string> pieces = splitKeepingBlanks(getString(section, name), separator);
    for (std::string& piece : pieces)
        piece = Style::trim(piece);
    return pieces;
}

// Red, green and blue are stored as 0 to 255 and scaled down, but alpha is taken as it is:
// "255,0,51" with separator "," gives 1, 0, 0.2 and alpha 1. Missing colour parts count as 0, and
// entries after the fourth are ignored. A missing item throws from getString.
brandel::Color getColor(const std::string& section, const std::string& name, const std::string& separator)
{
    const std::vector<double> numbers = getDoubleList(section, name, separator);
    const auto component = [&numbers](std::size_t index, double missing)
    { return index < numbers.size() ? numbers[index] : missing; };
    return brandel::Color(component(0, 0.0) / 255.0, component(1, 0.0) / 255.0, component(2, 0.0) / 255.0,
                          component(3, 1.0), std::string(brandel::kColor));
}

// Changes existing items only: an unknown key gives -1 and is not added. The result is 0 whether
// the value changed or was already equal, and in the equal case the store is not touched.
int overrideItem(const std::string& section, const std::string& name, const std::string& value)
{
    Style* style = Session::instance()->style();
    // A copy rather than a reference, so the key stays intact even if a lookup on this thread
    // reuses the buffer during set.
    const std::string key = composeKey(section, name);
    const std::string* current = style->find(key);
    if (!current)
        return -1;
    if (*current != value)
        style->set(key, value);
    return 0;
}

} // namespace Config
} // namespace KTV
