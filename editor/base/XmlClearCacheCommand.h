#pragma once
// Empties the cache of case XML files.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class XmlClearCacheCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void()>;

    XmlClearCacheCommand() = default;

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(); }
};

} // namespace brandel
