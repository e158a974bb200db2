#include "services/Style.h"

#include "services/LeadingNumber.h"
#include "services/Logger.h"
#include "services/SettingsRecordSource.h"

#include <fstream>
#include <iterator>
#include <mutex>

namespace KTV
{

namespace
{

std::mutex& sourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

SettingsRecordSource& registeredSource()
{
    static SettingsRecordSource source;
    return source;
}

} // namespace

void setSettingsRecordSource(SettingsRecordSource source)
{
    std::lock_guard<std::mutex> lock(sourceMutex());
    registeredSource() = std::move(source);
}

SettingsRecordSource settingsRecordSource()
{
    std::lock_guard<std::mutex> lock(sourceMutex());
    return registeredSource();
}

Style::Style() = default;

Style::~Style() = default;

const Logger& Style::logger() const
{
    static const Logger logger("morvane.views.style");
    return logger;
}

void Style::loadSettingsRecords()
{
    const SettingsRecordSource source = settingsRecordSource();
    if (!source)
        return;
    try
    {
        std::vector<SettingsRecordText> records;
        if (!source(records))
            return;
        for (const SettingsRecordText& record : records)
            parseLine(record.type + "*" + record.name + ": " + record.value);
    }
    catch (const std::exception& e)
    {
        logger().error(std::string("exception: ") + e.what());
    }
}

void Style::loadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string lines;
    lines.reserve(text.size() + 1);
    for (char c : text)
    {
        if (c == '\r')
            c = '\n';
        if (c == '\n' && !lines.empty() && lines.back() == '\n')
            continue;
        lines.push_back(c);
    }
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == ' '))
        lines.pop_back();
    if (lines.empty())
        return;
    lines.push_back('\n');
    parseText(lines);
}

void Style::parseText(const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\n' || (i > 0 && text[i - 1] == '\\'))
            continue;
        if (i > start)
            parseLine(text.substr(start, i - start));
        start = i + 1;
    }
}

void Style::parseLine(const std::string& line)
{
    const std::string trimmed = trim(line);
    if (trimmed.empty() || trimmed[0] == '!')
        return;
    const std::size_t colon = trimmed.find(':');
    if (colon == std::string::npos)
        return;
    const std::string key = trim(trimmed.substr(0, colon));
    const std::string value = trim(trimmed.substr(colon + 1));
    if (key.empty() || value.empty())
        return;
    set(key, value);
}

bool Style::getInt(const std::string& key, int& value) const
{
    const std::string* stored = find(key);
    bool parsed = false;
    bool fits = true;
    value = stored ? detail::leadingInt(*stored, parsed, fits) : 0;
    return stored != nullptr;
}

bool Style::getString(const std::string& key, std::string& value) const
{
    const std::string* stored = find(key);
    if (!stored)
        return false;
    value = *stored;
    return true;
}

void Style::set(const std::string& key, const std::string& value)
{
    const std::string stored = !key.empty() && key[0] == '*' ? key.substr(1) : key;
    const auto found = m_index.find(stored);
    if (found != m_index.end())
    {
        m_entries[found->second].value = value;
        return;
    }
    m_index.emplace(stored, m_entries.size());
    m_entries.push_back(StyleEntry{stored, value});
}

bool Style::getBool(const std::string& key) const
{
    const std::string* stored = find(key);
    if (!stored)
        return false;
    std::string upper = *stored;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper == "YES" || upper == "TRUE" || upper == "ON" || upper == "1";
}

const std::string* Style::find(const std::string& key) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].value;
}

std::string Style::trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace KTV
