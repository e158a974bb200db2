#pragma once
// Writes a property of a component view; the handler receives a copy of the value.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class SetComponentViewPropertyCommand : public BrandelCommand
{
public:
    using Handler =
        boost::function<void(const std::string& viewName, const std::string& key, boost::any value)>;

    SetComponentViewPropertyCommand(const std::string& viewName, const std::string& key,
                                    const boost::any& value)
        : viewName(viewName), key(key), value(value)
    {
    }

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(viewName, key, value); }

    std::string viewName;
    std::string key;
    boost::any value;
};

} // namespace brandel
