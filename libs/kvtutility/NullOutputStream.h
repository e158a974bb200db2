#pragma once
// Output stream that accepts and discards everything.

#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/kvtutility_export.h"

#include <memory>
#include <ostream>

namespace kvt {

struct KVTUTILITY_EXPORT NullOutputStreamDelegate {
  void operator()(const char*& io_first, const char* i_last) const { io_first = i_last; }
};

class KVTUTILITY_EXPORT NullOutputStream : public std::basic_ostream<char> {
public:
  using Buffer = DelegatingOutputStreamBuffer<NullOutputStreamDelegate, char>;

  NullOutputStream();
  // Takes over the other's buffer; the other is left bad, without a buffer.
  NullOutputStream(NullOutputStream&& io_other);
  NullOutputStream(const NullOutputStream&) = delete;
  NullOutputStream& operator=(const NullOutputStream&) = delete;
  ~NullOutputStream() override;

private:
  std::unique_ptr<Buffer> m_buffer;
};

} // namespace kvt
