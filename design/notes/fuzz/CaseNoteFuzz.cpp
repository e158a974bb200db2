// libFuzzer entry: bytes as a customer note. The first byte chooses the facility ("US", "SE" or
// none); the rest is the note, interpreted twice by one context, which must give the same record.
// Any outcome but a crash, a sanitizer report, an exception or two different records is a finding.

#include "design/notes/CaseWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

bool sameRecord(const KTV::DesignNoteInfo& a, const KTV::DesignNoteInfo& b)
{
    return a.readSafe == b.readSafe && a.contactRequest == b.contactRequest && a.boxRequest == b.boxRequest &&
           a.shipRequest == b.shipRequest && a.designContent == b.designContent && a.alarm == b.alarm &&
           a.hasOccClearance == b.hasOccClearance && a.hasEps == b.hasEps &&
           a.hasMarginInfo == b.hasMarginInfo && a.toothNumber == b.toothNumber && a.epsShape == b.epsShape &&
           a.laterOrder == b.laterOrder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const facilities[] = {"US", "SE", "XX"};
    ::setenv("QUORVANE_FACILITY", facilities[data[0] % 3], 1);
    const std::string note(reinterpret_cast<const char*>(data) + 1, size - 1);
    KTV::CaseWorld world;
    const KTV::DesignNoteInfo first = world.interpret(note, -1);
    const KTV::DesignNoteInfo second = world.interpret(note, -1);
    if (!sameRecord(first, second))
        __builtin_trap();
    return 0;
}
