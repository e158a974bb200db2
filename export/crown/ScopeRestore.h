#pragma once
// Runs a restoring step when the scope ends, on every return path of an export view.

#include <utility>

namespace KTV
{

template <class Restore> class ScopeRestore
{
public:
    explicit ScopeRestore(Restore restore) : m_restore(std::move(restore)) {}
    ScopeRestore(const ScopeRestore&) = delete;
    ScopeRestore& operator=(const ScopeRestore&) = delete;
    ~ScopeRestore() { m_restore(); }

private:
    Restore m_restore;
};

} // namespace KTV
