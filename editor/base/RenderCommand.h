/*
 * Sends one render request for one or several scene managers, with the handler call timed. Both
 * constructors fill the same vector, so handlers need a single signature.
 */
#pragma once
// Renders the named scene managers, repainting their widgets when asked. Timed.

#include "editor/base/ScopedTiming.h"
#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace brandel
{

class RenderCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::vector<std::string>& sceneManagerNames, bool repaint)>;

    RenderCommand(const std::string& sceneManagerName, bool repaint)
        : repaint(repaint), sceneManagerNames{sceneManagerName}
    {
    }
    RenderCommand(const std::vector<std::string>& sceneManagerNames, bool repaint)
        : repaint(repaint), sceneManagerNames(sceneManagerNames)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        // Started after the handler is extracted, so a type mismatch starts no timer; the
        // destructor stops it even when the handler throws.
        detail::ScopedTiming timing("RenderCommand::execute");
        function(sceneManagerNames, repaint);
    }

    bool repaint;
    std::vector<std::string> sceneManagerNames;
};

} // namespace brandel
