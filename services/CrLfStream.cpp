/*
 * Wraps an output stream so that each "\n" reaches it as CR LF, single characters passing through
 * overflow and blocks through xsputn. Neither buffers, so a refused write shows in the call that
 * made it. replaceTextFileWith puts the wrapper around the stream it gets from replaceFileWith.
 */
#include "services/CrLfStream.h"

#include "services/AtomicFiles.h"

#include <cstring>
#include <locale>

namespace KTV
{

CrLfBuffer::int_type CrLfBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    if (ch == '\n')
        return m_sink->sputn("\r\n", 2) == 2 ? c : traits_type::eof();
    return traits_type::eq_int_type(m_sink->sputc(ch), traits_type::eof()) ? traits_type::eof() : c;
}

std::streamsize CrLfBuffer::xsputn(const char* text, std::streamsize count)
{
    std::streamsize done = 0;
    while (done < count)
    {
        const void* found = std::memchr(text + done, '\n', static_cast<std::size_t>(count - done));
        const std::streamsize run = found ? static_cast<const char*>(found) - (text + done) : count - done;
        if (run > 0 && m_sink->sputn(text + done, run) != run)
            return done;
        done += run;
        if (!found)
            break;
        if (m_sink->sputn("\r\n", 2) != 2)
            return done;
        // Counts the one source character, not the two written, as the caller compares the result
        // with count.
        ++done;
    }
    return done;
}

int CrLfBuffer::sync()
{
    return m_sink->pubsync();
}

CrLfStream::CrLfStream(std::ostream& sink) : std::ostream(nullptr), m_buffer(sink.rdbuf())
{
    // The base class is constructed before m_buffer, so the buffer is attached only here; rdbuf
    // also clears the error state left by the null buffer.
    rdbuf(&m_buffer);
    imbue(std::locale::classic());
}

bool replaceTextFileWith(const std::string& path, const std::function<bool(std::ostream&)>& fill,
                         std::string& error)
{
    return replaceFileWith(
        path,
        [&fill](std::ostream& out)
        {
            CrLfStream text(out);
            if (!fill(text))
                return false;
            text.flush();
            // A refused write marks only the wrapper, so the failure is passed on to out.
            if (text.fail())
                out.setstate(std::ios::failbit);
            return !out.fail();
        },
        error);
}

} // namespace KTV
