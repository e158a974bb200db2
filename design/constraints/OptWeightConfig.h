#pragma once
// A named set of optimisation weights read from the settings section "OptimizationWeights".

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Built on the stack by a component setting up an optimisation and handed to each rule's weighted
// constructor. Missing settings items are normal: the default is returned and logged at DEBUG.
class OptWeightConfig
{
public:
    // Set "Default", default weight 1.0.
    OptWeightConfig();
    OptWeightConfig(const std::string& setName, double defaultWeight);
    virtual ~OptWeightConfig();

    // Item "<ruleName>.<set>" (the set alone for an empty rule name), else the default weight.
    double getWeight(const std::string& ruleName) const;
    // Item "<prefix>.<set>.<item>", else defaultValue.
    double getParam(const std::string& prefix, const std::string& item, double defaultValue) const;

    const std::string& getSetName() const { return m_setName; }
    double getDefaultWeight() const { return m_defaultWeight; }

private:
    // Only KTV::ConfigItemNotFound is caught; other errors of the store reach the caller.
    double read(const std::string& key, double defaultValue) const;

    std::shared_ptr<Logger> m_logger;
    std::string m_setName;
    double m_defaultWeight;
};

} // namespace KTV
