#pragma once
// Releases a case, or some of its teeth, to machining and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

#include <vector>

namespace brandel
{

class ClockThroughToMachiningCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair(const int& caseNumber, const std::vector<int>& teeth)>;

    ClockThroughToMachiningCommand(int caseNumber, const std::vector<int>& teeth)
        : caseNumber(caseNumber), teeth(teeth)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(caseNumber, teeth); });
    }

    int caseNumber;
    // Empty: the whole case.
    std::vector<int> teeth;
};

} // namespace brandel
