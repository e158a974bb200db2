#pragma once
// Exports the design of the open case with the export panel's options.

#include "editor/bus/BrandelCommand.h"
#include "editor/bus/ExportUiProp.h"

#include <boost/function.hpp>

namespace brandel
{

class ExportCaseCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(ExportUiProp options)>;

    explicit ExportCaseCommand(const ExportUiProp& options) : options(options) {}

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(options); }

    ExportUiProp options;
};

} // namespace brandel
