#pragma once
// Input stream buffer over a fixed array of BufferSize characters that a delegate refills when the
// get area is exhausted. The delegate is called as delegate(first, last) with CharT*& first over the
// empty array; it stores characters from first on and advances first past them. Leaving first where it
// was means the end of the data. Exceptions of the delegate leave through the reading operation, where
// the standard stream sets badbit.

#include <array>
#include <streambuf>
#include <string>
#include <utility>

namespace kvt {

template <class Delegate, class CharT, class Traits = std::char_traits<CharT>, std::size_t BufferSize = 512>
class DelegatingInputStreamBuffer : public std::basic_streambuf<CharT, Traits> {
public:
  using int_type = typename Traits::int_type;

  explicit DelegatingInputStreamBuffer(Delegate i_delegate) : m_delegate(std::move(i_delegate)) {
    m_buffer.fill(CharT());
    this->setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
  }
  DelegatingInputStreamBuffer(const DelegatingInputStreamBuffer&) = delete;
  DelegatingInputStreamBuffer& operator=(const DelegatingInputStreamBuffer&) = delete;
  ~DelegatingInputStreamBuffer() override = default;

protected:
  int_type underflow() override {
    if (this->gptr() < this->egptr())
      return Traits::to_int_type(*this->gptr());
    CharT* const start = m_buffer.data();
    CharT* first = start;
    m_delegate(first, start + BufferSize);
    if (first < start || first > start + BufferSize)
      first = start;
    this->setg(start, start, first);
    if (first == start)
      return Traits::eof();
    return Traits::to_int_type(*start);
  }

private:
  std::array<CharT, BufferSize> m_buffer;
  Delegate m_delegate;
};

} // namespace kvt
