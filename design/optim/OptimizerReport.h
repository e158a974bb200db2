#pragma once
// Text collector an optimiser writes its messages to instead of its logger when one is attached.

#include <string>

namespace KTV
{

// A plain record: each message appends its level's prefix, the message and a line break when the
// level allows it (debug at 0, info up to 1, warn up to 2, error up to 3).
class OptimizerReport
{
public:
    OptimizerReport();

    // "DEBUG: ".
    void debug(const std::string& message);
    // "INFO: ".
    void info(const std::string& message);
    // "WARN: ".
    void warn(const std::string& message);
    // "ERROR: ".
    void error(const std::string& message);

    const std::string& getText() const { return m_text; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }

private:
    std::string m_text;
    int m_level = 0;
};

} // namespace KTV
