#pragma once
// Drops the clipping of a product scene's restoration views.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class ResetDiagnosticsCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    ResetDiagnosticsCommand() = default;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
