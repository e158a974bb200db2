#pragma once
// Reads a property of the component (name, tooth number) into the sender's value; the name and key
// are the sender's and must outlive the call.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class GetComponentPropertyCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(const std::string& componentName, int toothNumber,
                                         const std::string& key, boost::any& out)>;

    GetComponentPropertyCommand(const std::string& componentName, int toothNumber, const std::string& key,
                                boost::any& out)
        : componentName(componentName), toothNumber(toothNumber), key(key), out(out)
    {
    }
    // The command keeps references: a temporary name or key would dangle before the send.
    GetComponentPropertyCommand(std::string&&, int, const std::string&, boost::any&) = delete;
    GetComponentPropertyCommand(const std::string&, int, std::string&&, boost::any&) = delete;

    void execute(boost::any handler) override
    {
        handlerOf<Handler>(handler)(componentName, toothNumber, key, out);
    }

    const std::string& componentName;
    int toothNumber;
    const std::string& key;
    boost::any& out;
};

} // namespace brandel
