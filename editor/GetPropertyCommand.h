#pragma once
// Reads an editor-wide property into the sender's value and answers with a status.

#include "editor/QuorvaneCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

// The key and the out value are the sender's and must outlive the call. Without a receiver the
// command keeps succeeded true, no messages and out untouched.
class GetPropertyCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair(const std::string& key, boost::any& out)>;

    GetPropertyCommand(const std::string& key, boost::any& out) : key(key), out(out) {}

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(key, out); });
    }

    const std::string& key;
    boost::any& out;
};

} // namespace brandel
