/*
 * Collects messages as text through one helper, which compares the report's level with the highest
 * level that still keeps that kind of message. At level 2, for example, warn and error add a line
 * while debug and info add nothing.
 */
#include "design/optim/OptimizerReport.h"

namespace KTV
{
namespace
{

void append(std::string& text, int level, int highest, const char* prefix, const std::string& message)
{
    if (level <= highest)
        text.append(prefix).append(message).append("\n");
}

} // namespace

OptimizerReport::OptimizerReport() = default;

void OptimizerReport::debug(const std::string& message)
{
    append(m_text, m_level, 0, "DEBUG: ", message);
}

void OptimizerReport::info(const std::string& message)
{
    append(m_text, m_level, 1, "INFO: ", message);
}

void OptimizerReport::warn(const std::string& message)
{
    append(m_text, m_level, 2, "WARN: ", message);
}

void OptimizerReport::error(const std::string& message)
{
    append(m_text, m_level, 3, "ERROR: ", message);
}

} // namespace KTV
