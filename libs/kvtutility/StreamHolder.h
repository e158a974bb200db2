#pragma once
// A stream pointer together with its disposal: lent streams are left alone, handed-over streams are
// deleted with the holder. Internal to the library.

#include <memory>

namespace kvt {
namespace detail {

template <class Stream> using StreamHolder = std::unique_ptr<Stream, void (*)(Stream*)>;

template <class Stream> StreamHolder<Stream> LendStream(Stream& i_stream) {
  return StreamHolder<Stream>(&i_stream, [](Stream*) {});
}

template <class Stream> StreamHolder<Stream> OwnStream(std::unique_ptr<Stream> ip_stream) {
  return StreamHolder<Stream>(ip_stream.release(), [](Stream* ip) { delete ip; });
}

} // namespace detail
} // namespace kvt
