// libFuzzer entry: arbitrary bytes as an enciphered data file (fixed test key), then the record
// operations on it.

#include "XmlFuzzRecordOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::runRecordOperations(true, data, size);
    return 0;
}
