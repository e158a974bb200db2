#pragma once
// Drops the clipping of a product scene's lower cast views.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class ResetLowerCastCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    ResetLowerCastCommand() = default;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
