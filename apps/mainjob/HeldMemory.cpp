/*
 * Measures what the run's casts and the editor's components hold in memory and sets it beside the
 * process's peaks in one line of text. The bytes of each kind come from the holders' own size
 * methods and are summed in a HeldBytes, while the two peaks are asked of the system. memoryLine
 * only formats the numbers it is given, so the caller decides when each is taken.
 */
#include "apps/mainjob/HeldMemory.h"

#include "apps/mainjob/Casts.h"
#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/ContralateralToothComp.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/caseeditor/CaseEditor.h"
#include "geometry/octree/Octree.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <unordered_set>
#include <vector>

#include <sys/resource.h>

namespace KTV::mainjob
{
namespace
{
constexpr double kMebibyte = 1024.0 * 1024.0;
} // namespace

// No set of counted addresses is needed here: each Cast owns its mesh and octree through
// unique_ptr, so two casts share neither. A missing mesh or octree adds nothing.
HeldBytes heldByCasts(const Cast& lower, const Cast& upper)
{
    HeldBytes held;
    for (const Cast* cast : {&lower, &upper})
    {
        if (cast->mesh)
            held.casts += cast->mesh->byteSize();
        if (cast->octree)
            held.octrees += cast->octree->byteSize();
    }
    return held;
}

// Walks the root and its descendants twice with one set of addresses already counted. Without a
// root the sums stay zero.
HeldBytes heldByEditor(brandel::CaseEditor& editor)
{
    HeldBytes held;
    brandel::Component* root = editor.getRootNode();
    if (!root)
        return held;
    std::vector<brandel::Component*> components{root};
    for (brandel::Component* component : root->getDescendants())
        components.push_back(component);
    std::unordered_set<const void*> counted;
    const auto countOctree = [&](const Octree* octree)
    {
        // insert reports false for an octree met before, so one that two components share adds its
        // bytes once.
        if (octree && counted.insert(octree).second)
            held.octrees += octree->byteSize();
    };
    // Casts and solids first: a component's stored surface is often its solid's poly data.
    for (brandel::Component* component : components)
    {
        if (auto* cast = dynamic_cast<brandel::CastComponent*>(component))
            held.casts += cast->byteSize(counted);
        if (auto* abutment = dynamic_cast<AbutmentComp*>(component); abutment && abutment->getSolid())
            held.solids += abutment->getSolid()->byteSize(counted);
        if (auto* cemented = dynamic_cast<CementedCrownComp*>(component); cemented && cemented->getSolid())
            held.solids += cemented->getSolid()->byteSize(counted);
        if (auto* crown = dynamic_cast<SRCrownComp*>(component); crown && crown->getAbutmentSolid())
            held.solids += crown->getAbutmentSolid()->byteSize(counted);
    }
    // The set still holds what the first pass counted, so a stored surface that is a solid's poly
    // data stays under solids and is not added to meshes again. The tests do not exclude each
    // other: one component can add both an octree and a surface.
    for (brandel::Component* component : components)
    {
        if (auto* crown = dynamic_cast<CrownComp*>(component))
            countOctree(crown->builtOctree());
        if (auto* surface = dynamic_cast<MeshSurfaceComp*>(component))
            countOctree(surface->getSurfaceOctree());
        if (auto* tooth = dynamic_cast<ContralateralToothComp*>(component))
            countOctree(tooth->getOctree());
        if (auto* part = dynamic_cast<brandel::ZPRComponent*>(component))
            held.meshes += part->outputByteSize(counted);
    }
    return held;
}

std::size_t peakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return std::size_t(usage.ru_maxrss) * 1024; // kibibytes on Linux
}

std::size_t peakAddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0)
        {
            // The 7 characters of "VmPeak:" are cut off; "VmPeak: 2048 kB" then reads as 2048 and
            // "kB" and gives 2097152 bytes. Another unit counts as unknown.
            std::istringstream fields(line.substr(7));
            std::size_t kibibytes = 0;
            std::string unit;
            if (fields >> kibibytes >> unit && unit == "kB")
                return kibibytes * 1024;
            return 0;
        }
    return 0;
}

std::string memoryLine(std::size_t peakResident, const HeldBytes& held, std::size_t peakAddressSpace)
{
    std::ostringstream line;
    line.setf(std::ios::fixed);
    // Returns the stream so that text can follow the number. The precision is set at each call
    // because it stays on the stream, and the ratio below changes it to 2.
    const auto mib = [&line](std::size_t bytes) -> std::ostream&
    { return line << std::setprecision(1) << double(bytes) / kMebibyte; };
    line << "Memory: peak resident ";
    mib(peakResident) << " MiB, held ";
    mib(held.total()) << " MiB (casts ";
    mib(held.casts) << ", octrees ";
    mib(held.octrees) << ", solids ";
    mib(held.solids) << ", meshes ";
    mib(held.meshes) << " MiB), peak to held ";
    // A peak of 300 MiB with 120 MiB held gives 2.50; the test keeps a zero out of the division.
    if (held.total() == 0)
        line << "none";
    else
        line << std::setprecision(2) << double(peakResident) / double(held.total());
    line << "; peak address space ";
    if (peakAddressSpace == 0)
        line << "unknown";
    else
        mib(peakAddressSpace) << " MiB";
    line << "\n";
    return line.str();
}

} // namespace KTV::mainjob
