#pragma once
// The case's design solver as the case editor owns it.

namespace brandel
{

// Made when a case opens and destroyed when it closes. The design layer's solver implements it
// and is the process-wide solver while it lives.
class EditorSolver
{
public:
    virtual ~EditorSolver() = default;
    // Ends a solve running on the solver's thread and joins the thread; nothing when none runs.
    virtual void stopAndJoin() = 0;
};

} // namespace brandel
