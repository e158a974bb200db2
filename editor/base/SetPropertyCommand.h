#pragma once
// Writes an editor-wide property; the handler receives a copy of the value.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class SetPropertyCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& key, boost::any value)>;

    SetPropertyCommand(const std::string& key, const boost::any& value) : key(key), value(value) {}

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(key, value); }

    std::string key;
    boost::any value;
};

} // namespace brandel
