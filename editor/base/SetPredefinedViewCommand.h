/*
 * Carries a scene manager's name and a view number to the handler and times that call.
 */
#pragma once
// Turns a scene manager's camera to a predefined view. Timed.

#include "editor/base/ScopedTiming.h"
#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class SetPredefinedViewCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& sceneManagerName, int view)>;

    SetPredefinedViewCommand(const std::string& sceneManagerName, int view)
        : sceneManagerName(sceneManagerName), view(view)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        // Follows the extraction, so a handler of the wrong type throws before any timer starts.
        detail::ScopedTiming timing("SetPredefinedViewCommand::execute");
        function(sceneManagerName, view);
    }

    std::string sceneManagerName;
    // Passed on unchecked; the handler has to deal with unknown numbers.
    int view;
};

} // namespace brandel
