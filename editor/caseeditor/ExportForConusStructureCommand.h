#pragma once
// Writes the open case's conus structure files for the structure design.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class ExportForConusStructureCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
