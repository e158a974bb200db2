#pragma once
// Reads an editor-wide property into the sender's value and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

#include <string>
#include <utility>

namespace brandel
{

// The command keeps its own copy of the key; the out value is the sender's and must outlive the
// call. Without a receiver the command keeps succeeded true, no messages and out untouched.
class GetPropertyCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair(const std::string& key, boost::any& out)>;

    GetPropertyCommand(std::string key, boost::any& out) : key(std::move(key)), out(out) {}

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(key, out); });
    }

    const std::string key;
    boost::any& out;
};

} // namespace brandel
