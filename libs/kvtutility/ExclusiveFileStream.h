#pragma once
// Output stream to a file that is created new and held exclusively while the stream lives.

#include "kvtutility/BufferStream.h"
#include "kvtutility/kvtutility_export.h"

#include <string>

namespace kvt {

// Creates i_path (UTF-32 wide text, converted to UTF-8) and returns a stream writing to it; the file is
// closed when the stream is destroyed, after the final flush. When the file exists or cannot be
// created, returns a stream with badbit set that refuses every write and touches no file; never throws
// for that.
KVTUTILITY_EXPORT OutputBufferStream CreateExclusiveFileStream(const std::wstring& i_path);

} // namespace kvt
