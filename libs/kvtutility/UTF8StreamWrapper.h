#pragma once
// Wide-character streams over byte streams holding UTF-8 text. wchar_t is UTF-32 here: every character
// is one wchar_t. No byte-order mark is consumed on input or written on output.
//
// Reading: invalid UTF-8, or a sequence cut off by the end of the input, makes the wide stream fail
// (badbit) after the characters before it have been delivered. Writing: a character without a UTF-8 form
// (a surrogate or a value above U+10FFFF) stays buffered and the flush fails, as do writes once the
// wide buffer is full; a byte stream that goes bad stops the writer the same way.
// Lent streams must outlive the result; handed-over streams are deleted with it.

#include "kvtutility/BufferStream.h"
#include "kvtutility/kvtutility_export.h"

#include <istream>
#include <memory>
#include <ostream>

namespace kvt {

KVTUTILITY_EXPORT WideInputBufferStream CreateUTF8StreamWrapper(std::istream& ip_input_stream);
// Throws std::invalid_argument "ip_input_stream cannot be null".
KVTUTILITY_EXPORT WideInputBufferStream
CreateUTF8StreamWrapper(std::unique_ptr<std::istream> ip_input_stream);
KVTUTILITY_EXPORT WideOutputBufferStream CreateUTF8StreamWrapper(std::ostream& ip_output_stream);
// Throws std::invalid_argument "ip_output_stream cannot be null".
KVTUTILITY_EXPORT WideOutputBufferStream
CreateUTF8StreamWrapper(std::unique_ptr<std::ostream> ip_output_stream);

} // namespace kvt
