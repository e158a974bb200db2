#pragma once
// Asks the case editor to create a scene manager on a widget of the front end.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

class QVTKOpenGLNativeWidget;

namespace brandel
{

// The widget belongs to the front end and outlives the scene manager made on it.
class CreateSceneManagerCommand : public BrandelCommand
{
public:
    using Handler =
        boost::function<void(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget)>;

    CreateSceneManagerCommand(const std::string& sceneManagerName, QVTKOpenGLNativeWidget* widget)
        : sceneManagerName(sceneManagerName), widget(widget)
    {
    }

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(sceneManagerName, *widget); }

    std::string sceneManagerName;
    QVTKOpenGLNativeWidget* widget;
};

} // namespace brandel
