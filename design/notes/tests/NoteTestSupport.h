#pragma once
// Helpers of the case notes tests: tokens from a text, the facility for a scope.

#include "design/notes/NoteVocabulary.h"
#include "services/Environment.h"

#include <cstdlib>
#include <string>

namespace KTV::test
{

inline NoteTokens tokensOf(const std::string& text)
{
    NoteTokens tokens;
    splitOnSpaces(text, tokens);
    return tokens;
}

// The tokens whose marks are set, joined by blanks.
inline std::string markedTokens(const NoteTokens& tokens, const NoteMarks& marks)
{
    std::string out;
    for (std::size_t i = 0; i < tokens.size() && i < marks.size(); ++i)
        if (marks[i])
            out += (out.empty() ? "" : " ") + tokens[i];
    return out;
}

// "QUORVANE_FACILITY" for the scope; the earlier value comes back afterwards.
class ScopedFacility
{
public:
    explicit ScopedFacility(const std::string& facility)
    {
        const char* previous = std::getenv("QUORVANE_FACILITY");
        m_had = previous != nullptr;
        if (previous)
            m_previous = previous;
        setEnv("QUORVANE_FACILITY", facility);
    }
    ~ScopedFacility() { setEnv("QUORVANE_FACILITY", m_had ? m_previous : std::string()); }
    ScopedFacility(const ScopedFacility&) = delete;
    ScopedFacility& operator=(const ScopedFacility&) = delete;

private:
    bool m_had = false;
    std::string m_previous;
};

} // namespace KTV::test
