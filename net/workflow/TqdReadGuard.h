#pragma once
// The failure handling of the workflow-server back ends' reads. Used inside net/workflow only.

#include "services/Logger.h"
#include "tqd/TqdClientException.h"

#include <exception>
#include <string>

namespace KTV
{

// Runs read. A client failure is logged at ERROR as "<className>::read::TqdClientException: " and
// its text and thrown as SysException "TqdException: " and the text; any other failure is logged
// ("...::stdException: " and its text, or "...::unknownException") and ends the read, whose caller
// answers with what it has filled so far.
template <class SysException, class Read>
void guardedRead(const Logger& logger, const std::string& className, Read read)
{
    try
    {
        read();
    }
    catch (const TqdClientException& e)
    {
        logger.error(className + "::read::TqdClientException: " + e.what());
        throw SysException(std::string("TqdException: ") + e.what());
    }
    catch (const std::exception& e)
    {
        logger.error(className + "::read::stdException: " + e.what());
    }
    catch (...)
    {
        logger.error(className + "::read::unknownException");
    }
}

} // namespace KTV
