/*
 * Holds its own copy of the case number; no status comes back, and whatever the handler throws
 * passes through execute to its caller.
 */
#pragma once
// Closes the case of the number.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class CloseCaseCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(int caseNumber)>;

    explicit CloseCaseCommand(int caseNumber) : caseNumber(caseNumber) {}

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(caseNumber); }

    int caseNumber;
};

} // namespace brandel
