/*
 * Takes one switch request to its handler: the constructor copies the name and the flag, and
 * execute passes both on unchanged.
 */
#pragma once
// Switches a scene manager's zoom-selection interaction on or off.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class EnableZoomSelectionCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& sceneManagerName, bool enable)>;

    EnableZoomSelectionCommand(const std::string& sceneManagerName, bool enable)
        : sceneManagerName(sceneManagerName), enable(enable)
    {
    }

    // Nothing is caught here, so an exception from the handler leaves execute.
    void execute(boost::any handler) override { handlerOf<Handler>(handler)(sceneManagerName, enable); }

    std::string sceneManagerName;
    bool enable;
};

} // namespace brandel
