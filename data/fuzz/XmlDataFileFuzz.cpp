// libFuzzer entry: arbitrary bytes as a plain XML data file, then the record operations on it.
// Any outcome but a crash, a sanitizer report or an escaping exception is accepted.

#include "XmlFuzzRecordOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::runRecordOperations(false, data, size);
    return 0;
}
