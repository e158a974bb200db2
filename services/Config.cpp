#include "services/Config.h"

#include "services/Logger.h"
#include "services/Session.h"
#include "services/Style.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>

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
    thread_local std::string key;
    key.clear();
    key.reserve(section.size() + 1 + name.size());
    key.append(section).push_back('*');
    key.append(name);
    return key;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number at the start of text (leading white space and one sign allowed, "." as decimal
// point whatever the locale); parsed tells whether any number was read.
double leadingDouble(const std::string& text, bool& parsed)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && isSpace(*begin))
        ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    parsed = result.ptr != begin;
    if (!parsed)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value unset: too small a magnitude reads as 0, too large as infinity.
        const std::string number(begin, result.ptr);
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

int leadingInt(const std::string& text, bool& parsed)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
    parsed = i > digits;
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::vector<std::string> splitKeepingBlanks(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::string rest = text;
    while (!rest.empty()) {
        const std::size_t at = separator.empty() ? std::string::npos : rest.find(separator);
        if (at == std::string::npos) {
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

int getInt(const std::string& section, const std::string& name)
{
    const Style* style = Session::instance()->style();
    const std::string& key = composeKey(section, name);
    const std::string* value = style->find(key);
    if (!value)
        throw ConfigItemNotFound(section + ":" + name);
    bool parsed = false;
    const int result = leadingInt(*value, parsed);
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
    const double result = leadingDouble(*value, parsed);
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
    if (name.compare(0, 10, "WBXComment") == 0)
        return std::string();
    throw ConfigItemNotFound(key);
}

std::vector<double> getDoubleList(const std::string& section, const std::string& name, const std::string& separator)
{
    std::vector<double> numbers;
    for (const std::string& piece : splitKeepingBlanks(getString(section, name), separator)) {
        bool parsed = false;
        numbers.push_back(leadingDouble(piece, parsed));
    }
    return numbers;
}

std::vector<int> getIntList(const std::string& section, const std::string& name, const std::string& separator)
{
    std::vector<int> numbers;
    for (const std::string& piece : splitKeepingBlanks(getString(section, name), separator)) {
        bool parsed = false;
        numbers.push_back(leadingInt(Style::trim(piece), parsed));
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

brandel::Color getColor(const std::string& section, const std::string& name, const std::string& separator)
{
    const std::vector<double> numbers = getDoubleList(section, name, separator);
    const auto component = [&numbers](std::size_t index, double missing) {
        return index < numbers.size() ? numbers[index] : missing;
    };
    return brandel::Color(component(0, 0.0) / 255.0, component(1, 0.0) / 255.0, component(2, 0.0) / 255.0,
                          component(3, 1.0), "Color");
}

int overrideItem(const std::string& section, const std::string& name, const std::string& value)
{
    Style* style = Session::instance()->style();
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
