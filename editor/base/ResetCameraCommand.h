/*
 * Copies a set of scene manager names and a list of view names, then hands both to the handler in
 * one timed call. The handler gets whole lists, so going through the managers is its job.
 */
#pragma once
// Resets the cameras of the named scene managers to the listed views (all when empty). Timed.

#include "editor/base/ScopedTiming.h"
#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <list>
#include <string>
#include <vector>

namespace brandel
{

class ResetCameraCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::vector<std::string>& sceneManagerNames,
                                         const std::list<std::string>& viewNames)>;

    ResetCameraCommand(const std::vector<std::string>& sceneManagerNames,
                       const std::list<std::string>& viewNames)
        : sceneManagerNames(sceneManagerNames), viewNames(viewNames)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        // Declared after the extraction, so only the handler call is timed, and leaving the scope
        // stops the timer on an exception too.
        detail::ScopedTiming timing("ResetCameraCommand::execute");
        function(sceneManagerNames, viewNames);
    }

    std::vector<std::string> sceneManagerNames;
    std::list<std::string> viewNames;
};

} // namespace brandel
