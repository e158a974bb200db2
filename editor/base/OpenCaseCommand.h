/*
 * Holds its own copy of the case number and hands it to the handler unchecked; an exception from
 * the handler passes through execute.
 */
#pragma once
// Opens the case of the number.

#include "editor/bus/BrandelCommand.h"

#include <boost/function.hpp>

#include <string>

namespace brandel
{

class OpenCaseCommand : public BrandelCommand
{
public:
    using Handler = boost::function<void(int caseNumber)>;

    explicit OpenCaseCommand(int caseNumber) : caseNumber(caseNumber) {}

    void execute(boost::any handler) override { handlerOf<Handler>(handler)(caseNumber); }

    int caseNumber;
};

} // namespace brandel
