#pragma once
// Saves and restores a statistical crown's morphing option and update suspension around work by
// other parts of the design code.

namespace KTV
{

class LSMCrown;

// Lives on the stack of the crown components, constraints and automatic set-up for one piece of
// work on one crown; the crown is not owned.
class LSMCrownStateGuard
{
public:
    LSMCrownStateGuard() = default;
    // Runs restore.
    ~LSMCrownStateGuard();
    LSMCrownStateGuard(const LSMCrownStateGuard&) = delete;
    LSMCrownStateGuard& operator=(const LSMCrownStateGuard&) = delete;

    // Remembers and clears the crown's update suspension and remembers its morphing option; nothing
    // for null.
    void save(LSMCrown* crown);
    // The saved option back through the crown's update option, then the suspension when it was set;
    // nothing without a crown.
    void restore();

private:
    LSMCrown* m_crown = nullptr;
    bool m_savedOption = false;
    bool m_savedSuspended = false;
};

} // namespace KTV
