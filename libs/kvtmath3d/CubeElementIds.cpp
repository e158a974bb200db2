#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeSpaceIds.h"

#include <string>

namespace kvt {
namespace {

// UTF-8 form of a UTF-32 wide text.
std::string ToUtf8(const std::wstring& i_text) {
  std::string result;
  for (wchar_t character : i_text) {
    const auto code = static_cast<unsigned long>(character);
    if (code < 0x80) {
      result += static_cast<char>(code);
    } else if (code < 0x800) {
      result += static_cast<char>(0xC0 | (code >> 6));
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      result += static_cast<char>(0xE0 | (code >> 12));
      result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (code >> 18));
      result += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

std::ostream& WriteLabelled(std::ostream& io_stream, const wchar_t* ip_label, unsigned i_value) {
  const std::string label = ToUtf8(ip_label);
  io_stream.write(label.data(), static_cast<std::streamsize>(label.size()));
  io_stream << i_value;
  return io_stream;
}

} // namespace

namespace CubeElementIds {

std::ostream& operator<<(std::ostream& io_stream, Vertex i_value) {
  return WriteLabelled(io_stream, L"CubeElementIds::Vertex with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Edge i_value) {
  return WriteLabelled(io_stream, L"CubeElementIds::Edge with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Face i_value) {
  return WriteLabelled(io_stream, L"CubeElementIds::Face with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Cube i_value) {
  return WriteLabelled(io_stream, L"CubeElementIds::Cube with value: ", i_value);
}

} // namespace CubeElementIds

namespace CubeSpaceIds {

std::ostream& operator<<(std::ostream& io_stream, Orientation i_value) {
  return WriteLabelled(io_stream, L"CubeSpaceIds::Orientation with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Plane i_value) {
  return WriteLabelled(io_stream, L"CubeSpaceIds::Plane with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Volume i_value) {
  return WriteLabelled(io_stream, L"CubeSpaceIds::Volume with value: ", i_value);
}

} // namespace CubeSpaceIds
} // namespace kvt
