/*
 * Instantiates the four stream kinds once, matching the header's extern template declarations.
 */
#include "kvtutility/BufferStream.h"

namespace kvt {

template class BufferStream<std::basic_istream, char>;
template class BufferStream<std::basic_ostream, char>;
template class BufferStream<std::basic_istream, wchar_t>;
template class BufferStream<std::basic_ostream, wchar_t>;

} // namespace kvt
