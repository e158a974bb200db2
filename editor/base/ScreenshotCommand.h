/*
 * Packs one image request into copies of its arguments, so the sender's strings and vector need
 * not outlive construction. execute passes them on in constructor order and returns no status.
 */
#pragma once
// Writes an image of the views matching the name patterns of one scene manager.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace brandel
{

class ScreenshotCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& sceneManagerName, const std::string& fileName,
                                         const std::vector<std::string>& viewNames, int width, int height)>;

    ScreenshotCommand(const std::string& sceneManagerName, const std::string& fileName,
                      const std::vector<std::string>& viewNames, int width, int height)
        : sceneManagerName(sceneManagerName), fileName(fileName), viewNames(viewNames), width(width),
          height(height)
    {
    }

    void execute(boost::any handler) override
    {
        handlerOf<Handler>(handler)(sceneManagerName, fileName, viewNames, width, height);
    }

    std::string sceneManagerName;
    std::string fileName;
    // Patterns rather than exact names: SceneManagerBase::screenshot follows each with ".*", so
    // "Lower" acts as "Lower.*".
    std::vector<std::string> viewNames;
    // Width and height go to the handler without a range check.
    int width;
    int height;
};

} // namespace brandel
