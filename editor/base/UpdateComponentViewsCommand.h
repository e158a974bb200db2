/*
 * Brings one view name to one or several scene managers in a single timed handler call. The
 * constructors differ only in how they fill the name vector: a single name becomes a vector of one
 * element.
 */
#pragma once
// Updates one view (empty name: all views) of the named scene managers. Timed.

#include "editor/base/ScopedTiming.h"
#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace brandel
{

class UpdateComponentViewsCommand : public BrandelCommand
{
public:
    using Handler =
        boost::function<void(const std::vector<std::string>& sceneManagerNames, const std::string& viewName)>;

    UpdateComponentViewsCommand(const std::string& sceneManagerName, const std::string& viewName)
        : sceneManagerNames{sceneManagerName}, viewName(viewName)
    {
    }
    UpdateComponentViewsCommand(const std::vector<std::string>& sceneManagerNames,
                                const std::string& viewName)
        : sceneManagerNames(sceneManagerNames), viewName(viewName)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        // The timer covers the handler call alone and is stopped by the destructor, also when the
        // handler throws.
        detail::ScopedTiming timing("UpdateComponentViewsCommand::execute");
        function(sceneManagerNames, viewName);
    }

    std::vector<std::string> sceneManagerNames;
    // An empty name is passed on as it is; execute does not expand it into a list of views.
    std::string viewName;
};

} // namespace brandel
