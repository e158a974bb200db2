// The texture and bump map encodings of the crown parameter record.

#include "data/records/CrownParameters.h"

#include "kvtutility/ZlibStreamWrapper.h"
#include "services/Base64.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{
const char* const kDataError = "Error in zlib compressed data.";

// Every decompressed byte of the source, at most kMaxSurfaceMapBytes of them. An empty source
// holds no map and gives no bytes.
std::string decompressAll(std::istream& in)
{
    if (in.peek() == std::char_traits<char>::eof())
    {
        // Calling peek on a stream already at its end sets failbit. Dropping that bit keeps an
        // absent map from looking like a failed read.
        in.clear(in.rdstate() & ~std::ios::failbit);
        return std::string();
    }
    kvt::InputBufferStream zip = kvt::ZlibStreamWrapper::Decompress(in, CrownParameters::kMaxSurfaceMapBytes);
    zip.exceptions(std::ios::badbit); // the decompressor's own error reaches the caller
    std::string bytes;
    char buffer[16384];
    for (;;)
    {
        // The last, short block sets failbit but still reports its bytes through gcount, so the
        // append must come before the stream test or the tail is lost.
        zip.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(zip.gcount()));
        if (!zip)
            break;
    }
    if (zip.bad())
        throw std::runtime_error(kDataError);
    return bytes;
}

// Runs write on a compressing stream over out; a target that failed is a failed write.
template <typename Write> void writeCompressed(std::ostream& out, Write write)
{
    {
        // The inner scope destroys the compressing stream before out is tested, so anything
        // written on closing is covered by that second check.
        kvt::OutputBufferStream zip = kvt::ZlibStreamWrapper::Compress(out);
        write(zip);
        zip.flush();
        if (!zip)
            throw std::runtime_error("Failed to write zlib compressed data.");
    }
    if (!out)
        throw std::runtime_error("Failed to write zlib compressed data.");
}

// Puts the lowest byte first whatever the host's byte order: 2048 in 2 bytes gives 00 08.
void putLittleEndian(std::ostream& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Needs at least 8 bytes, which readBumpMap checks first; further bytes are ignored. Going from
// byte 7 down leaves byte 0 lowest, the inverse of putLittleEndian.
double doubleFromLittleEndian(const std::string& bytes)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Copies the bit pattern instead of converting the number, so the bump scale is stored without
// rounding.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string describe(const char* what, std::size_t index, double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << what << " " << index << " (" << value << ")";
    return text.str();
}
} // namespace

// Scales by 2048 and rounds, so a value moves by at most 1/4096: 0.3 gives 614.4, is stored as 614
// and reads back as 0.2998046875.
std::vector<std::int16_t> CrownParameters::quantizeTextureMap() const
{
    std::vector<std::int16_t> values;
    values.reserve(m_textureMap.size());
    for (std::size_t i = 0; i < m_textureMap.size(); ++i)
    {
        const double scaled = std::round(m_textureMap[i] * 2048.0); // halves away from zero
        // Tested after rounding, so 15.9998 is refused because it rounds to 32768. The negated
        // form also catches NaN before the cast.
        if (!(scaled >= -32768.0 && scaled <= 32767.0))
            throw std::domain_error(
                describe("Texture map value outside [-16, 16): value", i, m_textureMap[i]));
        values.push_back(static_cast<std::int16_t>(scaled));
    }
    return values;
}

// Quantizes the whole map before opening the compressor, so an out-of-range value throws before a
// byte reaches out.
void CrownParameters::writeTextureMap(std::ostream& out) const
{
    const std::vector<std::int16_t> values = quantizeTextureMap();
    writeCompressed(out,
                    [&](std::ostream& zip)
                    {
                        for (std::int16_t value : values)
                            putLittleEndian(zip, static_cast<std::uint16_t>(value), 2);
                    });
}

void CrownParameters::readTextureMap(std::istream& in)
{
    const std::string bytes = decompressAll(in);
    std::vector<double> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // Going through unsigned char keeps a byte of 0x80 or more from sign-extending. Bytes 00
        // F8 make 0xF800, which is -2048 as a signed value and reads as -1.0.
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
        values[i] = value / 2048.0;
    }
    // The old map is replaced here and not earlier, so a throw while decompressing leaves it
    // intact.
    m_textureMap.swap(values);
}

// Layout before compression: the scale in 8 bytes, then 3 signed bytes per point. An empty map
// compresses zero bytes, which readBumpMap takes as no map. The checks run ahead of the
// compressor, so a refused map writes nothing.
void CrownParameters::writeBumpMap(std::ostream& out) const
{
    if (!m_bumpMap.empty())
    {
        if (!std::isfinite(m_bumpScale) || m_bumpScale == 0.0)
            throw std::domain_error(
                describe("Bump map scale cannot encode points: scale of", m_bumpMap.size(), m_bumpScale));
        for (std::size_t j = 0; j < m_bumpMap.size(); ++j)
            for (int k = 0; k < 3; ++k)
                if (!(std::fabs(m_bumpMap[j][k]) <= std::fabs(m_bumpScale)))
                    throw std::domain_error(
                        describe("Bump map coordinate beyond the scale: point", j, m_bumpMap[j][k]));
    }
    writeCompressed(out,
                    [&](std::ostream& zip)
                    {
                        if (m_bumpMap.empty())
                            return;
                        putLittleEndian(zip, bitsOf(m_bumpScale), 8);
                        for (const Point3& point : m_bumpMap)
                            for (int k = 0; k < 3; ++k)
                            {
                                // Truncates toward zero: 0.5 at scale 2 is 31.75, stored as 31 and
                                // read back as about 0.488. Without the coordinate check above,
                                // the step could outgrow a signed byte.
                                const auto step =
                                    static_cast<int>(std::trunc(point[k] * 127.0 / m_bumpScale));
                                zip.put(static_cast<char>(static_cast<unsigned char>(step & 0xFF)));
                            }
                    });
}

bool CrownParameters::readBumpMap(std::istream& in)
{
    const std::string bytes = decompressAll(in);
    // Too short to hold the scale, so there is no map. The scale of -1 set here is the value the
    // final return tests for.
    if (bytes.size() < 8)
    {
        m_bumpMap.clear();
        m_bumpScale = -1.0;
        return false;
    }
    const double scale = doubleFromLittleEndian(bytes);
    if (std::isnan(scale))
    {
        m_bumpScale = 0.0;
        return false;
    }
    // Integer division drops an incomplete last point: 15 bytes give 2 points.
    std::vector<Point3> points((bytes.size() - 8) / 3);
    // The rule of writeBumpMap: points need a finite, non-zero scale.
    if (!points.empty() && (!std::isfinite(scale) || scale == 0.0))
        return false;
    m_bumpScale = scale;
    for (std::size_t j = 0; j < points.size(); ++j)
        for (int k = 0; k < 3; ++k)
        {
            // The signed cast undoes the masking in writeBumpMap: 0xE1 becomes -31 again.
            const auto step = static_cast<signed char>(bytes[8 + 3 * j + static_cast<std::size_t>(k)]);
            points[j][k] = step * m_bumpScale / 127.0;
        }
    m_bumpMap.swap(points);
    return m_bumpScale != -1.0;
}

// The text form is the same compressed encoding, gathered in memory and then put in base64.
std::string CrownParameters::getTextureMapData() const
{
    std::ostringstream bytes(std::ios::binary);
    writeTextureMap(bytes);
    return base64Encode(bytes.str());
}

std::string CrownParameters::getBumpMapData() const
{
    std::ostringstream bytes(std::ios::binary);
    writeBumpMap(bytes);
    return base64Encode(bytes.str());
}

void CrownParameters::setTextureMapData(const std::string& base64)
{
    std::istringstream bytes(base64Decode(base64), std::ios::binary);
    readTextureMap(bytes);
}

void CrownParameters::setBumpMapData(const std::string& base64)
{
    std::istringstream bytes(base64Decode(base64), std::ios::binary);
    readBumpMap(bytes);
}

} // namespace KTV
