// libFuzzer entry: bytes as a cast-feature (dfd2) file. Any outcome but a crash, a sanitizer
// report, memory beyond the fuzzer's limit or an exception other than std::runtime_error is a
// finding.

#include "design/features/Dfd2Features.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KTV::Dfd2Features features(1);
    try
    {
        features.readXmlText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
