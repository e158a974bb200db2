#pragma once
// Saves the open case and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class SaveCaseCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair()>;

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(); });
    }
};

} // namespace brandel
