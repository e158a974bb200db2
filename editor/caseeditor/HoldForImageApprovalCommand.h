#pragma once
// Puts a case on hold for image approval in the production workflow and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

namespace brandel
{

class HoldForImageApprovalCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair(const int& caseNumber)>;

    explicit HoldForImageApprovalCommand(int caseNumber) : caseNumber(caseNumber) {}

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(caseNumber); });
    }

    int caseNumber;
};

} // namespace brandel
