#pragma once
// Writes a property of the component (name, tooth number); the handler receives a copy of the value.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class SetComponentPropertyCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& componentName, int toothNumber,
                                         const std::string& key, boost::any value)>;

    SetComponentPropertyCommand(const std::string& componentName, int toothNumber, const std::string& key,
                                const boost::any& value)
        : componentName(componentName), toothNumber(toothNumber), key(key), value(value)
    {
    }

    void execute(boost::any handler) override
    {
        handlerOf<Handler>(handler)(componentName, toothNumber, key, value);
    }

    std::string componentName;
    int toothNumber;
    std::string key;
    boost::any value;
};

} // namespace brandel
