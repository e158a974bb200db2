#include "services/Pending.h"

#include "services/Logger.h"

#include <mutex>
#include <set>
#include <string>

namespace KTV
{
namespace detail
{

std::string_view pendingMemberName(std::string_view function) noexcept
{
    // Clang names an unnamed namespace "(anonymous namespace)" inside the qualified name: its
    // parenthesis and blank belong to the name.
    constexpr std::string_view anonymous = "(anonymous namespace)";
    // Cut the parameter list at the '(' that closes the name (the first one outside template
    // arguments), then the return type before the last blank outside template arguments.
    int depth = 0;
    std::size_t open = function.size();
    for (std::size_t i = 0; i < function.size(); ++i)
    {
        const char c = function[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && function.substr(i, anonymous.size()) == anonymous)
            i += anonymous.size() - 1;
        else if (c == '(' && depth == 0)
        {
            // "operator()" keeps its own pair.
            if (i >= 8 && function.substr(i - 8, 8) == "operator" && i + 1 < function.size() &&
                function[i + 1] == ')')
            {
                ++i;
                continue;
            }
            open = i;
            break;
        }
    }
    std::string_view head = function.substr(0, open);
    depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < head.size(); ++i)
    {
        const char c = head[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && head.substr(i, anonymous.size()) == anonymous)
            i += anonymous.size() - 1;
        else if (c == ' ' && depth == 0 && !(i >= 8 && head.substr(i - 8, 8) == "operator"))
            start = i + 1;
    }
    return head.substr(start);
}

void reportPending(std::string_view function) noexcept
{
    try
    {
        static std::mutex mutex;
        static std::set<std::string, std::less<>> reported;
        const std::string_view member = pendingMemberName(function);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!reported.emplace(member).second)
                return;
        }
        static const Logger logger("morvane.pending");
        logger.warn("Not built yet: " + std::string(member));
    }
    catch (...)
    {
        // Reporting never disturbs the caller.
    }
}

} // namespace detail
} // namespace KTV
