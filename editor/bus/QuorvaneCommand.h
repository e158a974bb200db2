#pragma once
// Base of the commands that answer with a status.

#include "editor/bus/BrandelCommand.h"

#include <string>
#include <utility>
#include <vector>

namespace brandel
{

// (success, (level, text)); the level is "Normal" or "Error".
using StatusPair = std::pair<bool, std::pair<std::string, std::string>>;

// Holds the status a handler returned: succeeded (true until a handler says otherwise) and the
// (level, text) messages. runProtected turns the handler's exceptions into an ("Error", text)
// message: the standard exceptions bad_alloc, bad_cast, bad_exception, bad_typeid,
// invalid_argument, length_error, out_of_range, overflow_error, range_error and underflow_error
// give their own text, anything else "unknown exception". Nothing is rethrown.
class QuorvaneCommand : public BrandelCommand
{
public:
    bool succeeded = true;
    std::vector<std::pair<std::string, std::string>> messages;

    void addMessage(const std::string& first, const std::string& second)
    {
        messages.emplace_back(first, second);
    }

protected:
    template <class Call> void runProtected(Call&& call)
    {
        try
        {
            StatusPair result = call();
            succeeded = result.first;
            messages.push_back(result.second);
        }
        catch (...)
        {
            fail();
        }
    }

private:
    // Called inside the catch block: records the current exception.
    void fail();
};

} // namespace brandel
