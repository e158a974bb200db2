#pragma once
// Output stream buffer over a fixed array of BufferSize characters that hands the buffered characters
// to a delegate at each overflow and sync. The delegate is called as delegate(first, last) with
// const CharT*& first and const CharT* last; it consumes a prefix of [first, last) and advances first
// past it. Characters left over are kept and offered again, ahead of new ones, at the next sync.
// The destructor syncs once more, so nothing buffered is dropped when the owner forgot to flush.

#include <algorithm>
#include <array>
#include <streambuf>
#include <string>
#include <utility>

namespace kvt {

template <class Delegate, class CharT, class Traits = std::char_traits<CharT>, std::size_t BufferSize = 512>
class DelegatingOutputStreamBuffer : public std::basic_streambuf<CharT, Traits> {
public:
  using int_type = typename Traits::int_type;

  explicit DelegatingOutputStreamBuffer(Delegate i_delegate) : m_delegate(std::move(i_delegate)) {
    m_buffer.fill(CharT());
    this->setp(m_buffer.data(), m_buffer.data() + BufferSize);
  }
  DelegatingOutputStreamBuffer(const DelegatingOutputStreamBuffer&) = delete;
  DelegatingOutputStreamBuffer& operator=(const DelegatingOutputStreamBuffer&) = delete;

  ~DelegatingOutputStreamBuffer() override {
    try {
      sync();
    } catch (...) {
    }
  }

protected:
  int_type overflow(int_type i_ch) override {
    if (this->pptr() == this->epptr()) {
      sync();
      if (this->pptr() == this->epptr())
        return Traits::eof();
    }
    if (Traits::eq_int_type(i_ch, Traits::eof()))
      return Traits::not_eof(i_ch);
    return this->sputc(Traits::to_char_type(i_ch));
  }

  int sync() override {
    CharT* const start = m_buffer.data();
    CharT* const end = this->pptr();
    if (end == start)
      return 0;
    const CharT* first = start;
    m_delegate(first, static_cast<const CharT*>(end));
    first = std::min(std::max(first, static_cast<const CharT*>(start)), static_cast<const CharT*>(end));
    const auto remaining = static_cast<std::size_t>(end - first);
    if (remaining != 0 && first != start)
      Traits::move(start, first, remaining);
    this->setp(start, start + BufferSize);
    this->pbump(static_cast<int>(remaining));
    return remaining == 0 ? 0 : -1;
  }

private:
  std::array<CharT, BufferSize> m_buffer;
  Delegate m_delegate;
};

} // namespace kvt
