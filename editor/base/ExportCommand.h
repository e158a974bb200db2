#pragma once
// Asks the export manager to export the listed items and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

#include <string>
#include <utility>
#include <vector>

namespace brandel
{

// The items are the sender's and must outlive the call; the handler may change them.
class ExportCommand : public QuorvaneCommand
{
public:
    using Items = std::vector<std::pair<std::string, int>>;
    using Handler = boost::function<StatusPair(Items& items, boost::any value)>;

    ExportCommand(Items& items, const boost::any& value) : items(items), value(value) {}

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(items, value); });
    }

    Items& items;
    boost::any value;
};

} // namespace brandel
