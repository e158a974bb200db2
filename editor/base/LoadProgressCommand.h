#pragma once
// Load progress of the front end (broadcast), a fraction 0 to 1.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class LoadProgressCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(float)>;

    explicit LoadProgressCommand(float progress) : progress(progress) {}

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(progress); }

    float progress;
};

} // namespace brandel
