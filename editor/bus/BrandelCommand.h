#pragma once
// Base of every command that travels on the command bus.

#include <boost/any.hpp>

namespace brandel
{

// A command carries the arguments of one request (and references to where answers go). The bus
// hands execute the handler a receiver registered for the command's exact class; execute
// extracts the boost::function of the class's signature (boost::bad_any_cast when the stored
// type differs) and calls it. Commands are built on the sender's stack and used once.
class BrandelCommand
{
public:
    virtual ~BrandelCommand() = default;
    virtual void execute(boost::any handler) = 0;

protected:
    // The handler function stored in the value, by exact type; throws boost::bad_any_cast.
    template <class Function> static Function& handlerOf(boost::any& handler)
    {
        return boost::any_cast<Function&>(handler);
    }
};

} // namespace brandel
