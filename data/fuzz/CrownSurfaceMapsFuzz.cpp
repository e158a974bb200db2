// libFuzzer entry: the crown surface maps and Base64. The first byte chooses the reader, the
// rest is its input; a map that was read must either be written back or be refused with
// std::domain_error.

#include "data/records/CrownParameters.h"
#include "services/Base64.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    KTV::CrownParameters crown;
    try
    {
        std::istringstream bytes(input, std::ios::binary);
        switch (data[0] % 5)
        {
        case 0:
            crown.setTextureMapData(input);
            break;
        case 1:
            crown.setBumpMapData(input);
            break;
        case 2:
            crown.readTextureMap(bytes);
            break;
        case 3:
            crown.readBumpMap(bytes);
            break;
        default:
            KTV::base64Decode(input);
            return 0;
        }
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    try
    {
        crown.getTextureMapData();
    }
    catch (const std::domain_error&)
    {
    }
    // A bump map that was read can always be written back.
    crown.getBumpMapData();
    return 0;
}
