/*
 * Copies the view name and key but only refers to the sender's value, into which the handler
 * writes its answer.
 */
#pragma once
// Reads a property of a component view into the sender's value.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class GetComponentViewPropertyCommand : public BrandelCommand
{
public:
    using Handler =
        boost::function<void(const std::string& viewName, const std::string& key, boost::any& out)>;

    GetComponentViewPropertyCommand(const std::string& viewName, const std::string& key, boost::any& out)
        : viewName(viewName), key(key), out(out)
    {
    }

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(viewName, key, out); }

    std::string viewName;
    std::string key;
    // Must outlive the execute call; if no handler runs, the sender's value stays as it was.
    boost::any& out;
};

} // namespace brandel
