// libFuzzer entry: arbitrary bytes as a binary STL stream. Any outcome but a crash, a
// sanitizer report or an exception other than std::runtime_error is a finding.

#include "geometry/mesh/Stl.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    KTV::Stl stl;
    try
    {
        stl.read(in, 1);
    }
    catch (const std::runtime_error&)
    {
    }
    for (const KTV::IndexTriple& face : stl.getFaces())
        for (int k = 0; k < 3; ++k)
            if (stl.isCompressed() && (face[k] < 0 || face[k] >= static_cast<int>(stl.getPoints().size())))
                __builtin_trap();
    return 0;
}
