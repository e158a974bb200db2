#pragma once
// An event broadcast; the handler receives the stored payload itself (may be empty).

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class NotifyEventCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& eventName, const boost::any& payload)>;

    NotifyEventCommand(const std::string& eventName, const boost::any& payload = boost::any())
        : eventName(eventName), payload(payload)
    {
    }

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(eventName, payload); }

    std::string eventName;
    boost::any payload;
};

} // namespace brandel
