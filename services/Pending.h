#pragma once
// The marker of a declared member whose body is not built yet. A pending body is one line: the
// marker macro as a statement in a void member, "return" followed by the marker for a member that
// returns by value (0, false, empty text or list, null, a default record), and "return" followed by
// the marker's ref<Type>() for a member that returns a reference (a default object kept for the
// process). The first call of each member logs one WARN naming its class and member
// ("morvane.pending"); later calls log nothing. Every call is counted, per member and in all, for
// runs that report which members they reached. The census test counts these markers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KTV
{
namespace detail
{

// Counts the call and logs the pending member once per process; i_function is the compiler's pretty
// function name, i_file the source file (relative to the tree, as the build maps it).
void reportPending(std::string_view i_function, std::string_view i_file = {}) noexcept;

// A pending member called in this process.
struct PendingMember
{
    std::string folder;    // the folder of its source file, "editor/tools"
    std::string className; // "KTV::Crown"; empty for a free function
    std::string member;    // "fit"
    std::uint64_t calls = 0;
};

// The pending members called so far, in the order of their first calls.
std::vector<PendingMember> reportedPendingMembers();
// Calls of pending members so far, all members together.
std::uint64_t pendingCallCount() noexcept;

// "KTV::Crown::fit" of "bool KTV::Crown::fit(int) const": the qualified name without return type,
// parameters or qualifiers.
std::string_view pendingMemberName(std::string_view i_function) noexcept;

// A neutral value of any default-constructible type the stub returns.
class PendingValue
{
public:
    template <class T> operator T() const { return T(); }

    // One default object per type for the process, for members that return a reference.
    template <class T> T& ref() const
    {
        static T value{};
        return value;
    }
};

inline PendingValue pending(std::string_view i_function, std::string_view i_file) noexcept
{
    reportPending(i_function, i_file);
    return PendingValue();
}

} // namespace detail
} // namespace KTV

#define KTV_PENDING() ::KTV::detail::pending(__PRETTY_FUNCTION__, __FILE__)
