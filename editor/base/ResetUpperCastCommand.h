#pragma once
// Drops the clipping of a product scene's upper cast views.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class ResetUpperCastCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    ResetUpperCastCommand() = default;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
