#include "services/Pending.h"

#include "services/Logger.h"

#include <atomic>
#include <filesystem>
#include <map>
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

namespace
{

std::atomic<std::uint64_t> callCount{0};

struct Registry
{
    std::mutex mutex;
    std::map<std::string, std::size_t, std::less<>> index; // qualified name -> entry
    std::vector<PendingMember> members;
};

Registry& registry()
{
    static Registry* instance = new Registry(); // reached from static destructors too
    return *instance;
}

// Namespaces of the tree: a qualifier ending in one of them holds free functions.
bool isNamespace(std::string_view name)
{
    static const std::set<std::string_view> names = {"KTV",  "brandel",  "kvt",         "pelko",  "detail",
                                                     "test", "fixtures", "bench",       "fuzz",   "tqd",
                                                     "odbc", "octree",   "orderserver", "mainjob"};
    return names.count(name) != 0 || name.find("anonymous") != std::string_view::npos;
}

// Splits "KTV::Crown::fit" at its last "::" outside template arguments.
PendingMember describe(std::string_view qualified, std::string_view file)
{
    PendingMember entry;
    int depth = 0;
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i)
    {
        const char c = qualified[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == ':' && qualified[i + 1] == ':' && depth == 0)
            cut = i;
    }
    entry.member = std::string(cut == std::string_view::npos ? qualified : qualified.substr(cut + 2));
    if (cut != std::string_view::npos)
    {
        const std::string_view qualifier = qualified.substr(0, cut);
        const std::size_t last = qualifier.rfind("::");
        const std::string_view tail = last == std::string_view::npos ? qualifier : qualifier.substr(last + 2);
        if (!isNamespace(tail))
            entry.className = std::string(qualifier);
    }
    // Sources a target names from another folder come as "editor/core/../../components/..." or,
    // relative to the build folder, "../components/...": the folder is the tree's.
    std::filesystem::path folder = std::filesystem::path(std::string(file)).lexically_normal().parent_path();
    std::filesystem::path inTree;
    bool leading = true;
    for (const std::filesystem::path& part : folder)
    {
        if (leading && (part == ".." || part == "."))
            continue;
        leading = false;
        inTree /= part;
    }
    entry.folder = inTree.generic_string();
    return entry;
}

} // namespace

void reportPending(std::string_view function, std::string_view file) noexcept
{
    try
    {
        callCount.fetch_add(1, std::memory_order_relaxed);
        const std::string_view member = pendingMemberName(function);
        Registry& r = registry();
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            const auto found = r.index.find(member);
            if (found != r.index.end())
            {
                ++r.members[found->second].calls;
                return;
            }
            r.index.emplace(std::string(member), r.members.size());
            r.members.push_back(describe(member, file));
            r.members.back().calls = 1;
        }
        static const Logger logger("morvane.pending");
        logger.warn("Not built yet: " + std::string(member));
    }
    catch (...)
    {
        // Reporting never disturbs the caller.
    }
}

std::vector<PendingMember> reportedPendingMembers()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.members;
}

std::uint64_t pendingCallCount() noexcept
{
    return callCount.load(std::memory_order_relaxed);
}

} // namespace detail
} // namespace KTV
