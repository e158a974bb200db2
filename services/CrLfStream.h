#pragma once
// The text-file stream of the export side: every "\n" written leaves as CR LF and numbers that
// pass through operator<< use the classic "C" form whatever the process locale.

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace KTV
{

// Forwards every character to the sink unbuffered, "\n" as "\r\n". Owns nothing.
class CrLfBuffer : public std::streambuf
{
public:
    explicit CrLfBuffer(std::streambuf* sink) : m_sink(sink) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf* m_sink;
};

// A stream over another stream (a file, a string stream) that writes CR LF line ends. The sink
// outlives this stream; its fail state is this stream's as well once the sink refuses a write.
class CrLfStream : public std::ostream
{
public:
    explicit CrLfStream(std::ostream& sink);

private:
    CrLfBuffer m_buffer;
};

// Writes a text file through replaceFileWith (a temporary beside path, then a rename): fill
// receives a CrLfStream. False with error set when fill gives up or any step of the write fails;
// path is then left as it was.
bool replaceTextFileWith(const std::string& path, const std::function<bool(std::ostream&)>& fill,
                         std::string& error);

} // namespace KTV
