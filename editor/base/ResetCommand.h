/*
 * Carries no data: the command's type is the whole request, and execute calls a handler without
 * arguments.
 */
#pragma once
// Resets a scene manager.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class ResetCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    ResetCommand() = default;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
