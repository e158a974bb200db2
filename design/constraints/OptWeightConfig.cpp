/*
 * Looks up optimisation weights and parameters by composing a dotted key from the caller's names
 * and the set name. Both lookups end in read, which logs the outcome and falls back to the given
 * default when the item is missing.
 */
#include "design/constraints/OptWeightConfig.h"

#include "services/Config.h"
#include "services/Logger.h"

#include <sstream>

namespace KTV
{

namespace
{
const char* const kSection = "OptimizationWeights";

// Used for log text only: the stream's default of six significant digits turns 0.12345678 into
// 0.123457, while callers get the unrounded value.
std::string format(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

OptWeightConfig::OptWeightConfig() : OptWeightConfig("Default", 1.0) {}

OptWeightConfig::OptWeightConfig(const std::string& setName, double defaultWeight)
    : m_logger(std::make_shared<Logger>("morvane.zpr.constraints.optweightconfig")), m_setName(setName),
      m_defaultWeight(defaultWeight)
{
}

OptWeightConfig::~OptWeightConfig() = default;

double OptWeightConfig::getWeight(const std::string& ruleName) const
{
    // With set "Default", rule "Contact" reads "Contact.Default" and an empty rule name reads
    // "Default".
    return read(ruleName.empty() ? m_setName : ruleName + "." + m_setName, m_defaultWeight);
}

double OptWeightConfig::getParam(const std::string& prefix, const std::string& item,
                                 double defaultValue) const
{
    return read(prefix + "." + m_setName + "." + item, defaultValue);
}

double OptWeightConfig::read(const std::string& key, double defaultValue) const
{
    try
    {
        const double value = Config::getDouble(kSection, key);
        m_logger->info(std::string("Found configuration item for optimization weight: ") + kSection + "*" +
                       key + ", value = " + format(value));
        return value;
    }
    catch (const ConfigItemNotFound& e)
    {
        // A null or empty text is replaced, since appending a null pointer to a string is
        // undefined.
        const char* text = e.what();
        m_logger->debug(std::string("Configuration item for optimization weight not found: ") +
                        (text && *text ? text : "Unknown exception") +
                        ", using default weight: " + format(defaultValue));
        return defaultValue;
    }
}

} // namespace KTV
