#pragma once
// What the run holds in memory beside the process's peak: the log's memory line.

#include <cstddef>
#include <string>

namespace brandel
{
class CaseEditor;
}

namespace KTV::mainjob
{

struct Cast;

// Bytes by kind, each counted by its holder's own size method.
struct HeldBytes
{
    std::size_t casts = 0;
    std::size_t octrees = 0;
    std::size_t solids = 0;
    std::size_t meshes = 0;

    std::size_t total() const { return casts + octrees + solids + meshes; }
};

// The casts' meshes and octrees.
HeldBytes heldByCasts(const Cast& lower, const Cast& upper);
// What the editor's components hold: the casts' surfaces, the octrees built, the abutment and crown
// solids' meshes and the components' stored surfaces; an array or mesh shared by several counts
// once (for the first kind that holds it). Builds nothing. Call on the editor's thread, no rule
// running.
HeldBytes heldByEditor(brandel::CaseEditor& editor);

// The process's peak resident set (getrusage ru_maxrss), bytes.
std::size_t peakResidentBytes();
// The process's peak address space (VmPeak of /proc/self/status), bytes; 0 when unknown.
std::size_t peakAddressSpaceBytes();

// "Memory: peak resident P MiB, held H MiB (casts C, octrees O, solids S, meshes M MiB), peak to held
// R; peak address space A MiB" (one decimal, R two; R "none" without bytes held; A "unknown" when
// 0): a line of the run's log.
std::string memoryLine(std::size_t peakResident, const HeldBytes& held, std::size_t peakAddressSpace);

} // namespace KTV::mainjob
