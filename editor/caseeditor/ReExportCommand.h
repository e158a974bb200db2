#pragma once
// Exports chosen teeth of a case again through the export manager and answers with a status.

#include "editor/bus/QuorvaneCommand.h"

#include <boost/function.hpp>

#include <vector>

namespace brandel
{

class ReExportCommand : public QuorvaneCommand
{
public:
    using Handler = boost::function<StatusPair(int caseNumber, const std::vector<int>& teeth, bool flag)>;

    ReExportCommand(int caseNumber, const std::vector<int>& teeth, bool flag)
        : caseNumber(caseNumber), teeth(teeth), flag(flag)
    {
    }

    void execute(boost::any handler) override
    {
        Handler& function = handlerOf<Handler>(handler);
        runProtected([&] { return function(caseNumber, teeth, flag); });
    }

    int caseNumber;
    std::vector<int> teeth;
    bool flag;
};

} // namespace brandel
