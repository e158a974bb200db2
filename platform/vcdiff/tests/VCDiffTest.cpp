/*
 * Checks the VCDIFF encoder and decoder against each other, against hand-built windows and, where
 * installed, against the xdelta3 tool. Encode turns a reference and a target into a delta, cut
 * into chunks that become windows; Decode feeds a delta back in pieces of a chosen size, so both
 * the window split and the resumption in mid-window are exercised. The inputs come from
 * RandomBytes and Edited with fixed seeds, so a failure repeats on the next run. The tests share
 * no state; those that need files make their own temporary folder.
 */
#include "vcdiff/HashedDictionary.h"
#include "vcdiff/VCDiffStreamingDecoder.h"
#include "vcdiff/VCDiffStreamingEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace
{

using namespace open_vcdiff;

// The standard fixes the output of mt19937, so a size and seed give the same bytes on every
// platform and run.
std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// The reference with edits: replaced stretches, insertions, deletions and a run of zeros.
std::string Edited(const std::string& reference, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string target = reference;
    // Twenty edits give each of the four kinds five turns. The emptiness test keeps the modulo
    // below from dividing by zero; an empty reference comes back unchanged.
    for (int edit = 0; edit < 20 && !target.empty(); ++edit)
    {
        const std::size_t at = generator() % target.size();
        switch (edit % 4)
        {
        case 0:
            // Near the end fewer than ten bytes are left to replace while ten still go in: at
            // three bytes before the end, the target grows by seven.
            target.replace(at, std::min<std::size_t>(10, target.size() - at), RandomBytes(10, seed + edit));
            break;
        case 1:
            target.insert(at, RandomBytes(generator() % 300, seed + edit));
            break;
        case 2:
            target.erase(at, std::min<std::size_t>(generator() % 500, target.size() - at));
            break;
        default:
            target.insert(at, std::string(generator() % 700, '\0'));
            break;
        }
    }
    return target;
}

// The chunk must not be 0, or the loop would not advance. An empty target makes no EncodeChunk
// call, so its delta is only what StartEncoding and FinishEncoding write. The checks are EXPECT
// and not ASSERT because a fatal assertion cannot be used in a function that returns a value.
std::string Encode(const std::string& reference, const std::string& target, std::size_t chunk)
{
    // Declared before the encoder, which borrows it, so it is destroyed after the encoder.
    HashedDictionary dictionary(reference.data(), reference.size());
    EXPECT_TRUE(dictionary.Init());
    VCDiffStreamingEncoder encoder(&dictionary, VCD_STANDARD_FORMAT, false);
    std::string delta;
    OutputString<std::string> out(&delta);
    EXPECT_TRUE(encoder.StartEncoding(&out));
    for (std::size_t offset = 0; offset < target.size(); offset += chunk)
        EXPECT_TRUE(
            encoder.EncodeChunk(target.data() + offset, std::min(chunk, target.size() - offset), &out));
    EXPECT_TRUE(encoder.FinishEncoding(&out));
    return delta;
}

// Decodes in pieces of `piece` bytes; false when any step or the finish fails.
bool Decode(const std::string& reference, const std::string& delta, std::string& target,
            std::size_t piece = 512)
{
    VCDiffStreamingDecoder decoder;
    decoder.StartDecoding(reference.data(), reference.size());
    OutputString<std::string> out(&target);
    // Stops at the first refused piece, so target may already hold windows delivered earlier. A
    // delta that is merely incomplete passes this loop and is caught by FinishDecoding.
    for (std::size_t offset = 0; offset < delta.size(); offset += piece)
        if (!decoder.DecodeChunk(delta.data() + offset, std::min(piece, delta.size() - offset), &out))
            return false;
    return decoder.FinishDecoding();
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // an external command opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool HasXdelta3()
{
    // The shell's own lookup exits with 0 when the tool is on the path; its output is discarded.
    return std::system("command -v xdelta3 > /dev/null 2>&1") == 0;
}

// Removes the folder on leaving the scope, also when a fatal assertion returns early from the
// test.
class TempFolder
{
public:
    TempFolder()
    {
        std::random_device device;
        path = std::filesystem::temp_directory_path() / ("vcdiff-" + std::to_string(device()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

} // namespace

TEST(VCDiff, RoundTripsRandomAndStructuredData)
{
    const std::string random = RandomBytes(200000, 1);
    std::string structured;
    // The two numbers together repeat only after 977 * 31 = 30287 lines, so all 20000 lines differ
    // while sharing many short stretches.
    for (int i = 0; i < 20000; ++i)
        structured += "vertex " + std::to_string(i % 977) + " " + std::to_string(i * 7 % 31) + "\n";
    const struct
    {
        const char* name;
        std::string reference;
        std::string target;
    } cases[] = {
        {"identical", random, random},
        {"edited random", random, Edited(random, 2)},
        {"edited text", structured, Edited(structured, 3)},
        {"unrelated", random, RandomBytes(70000, 4)},
        {"empty reference", std::string(), Edited(structured, 5)},
        {"empty target", random, std::string()},
        {"runs", std::string(1000, 'a'), std::string(100000, '\0') + "tail" + std::string(5000, 'b')},
        {"short reference", "abc", "abcabcabc"},
    };
    // The last chunk size equals kMaximumWindowSize and exceeds every target here, so it encodes
    // in one call. With 65536 the zero run of the "runs" case is cut into 65536 and 34464 bytes,
    // and both windows must restore their part.
    for (const auto& c : cases)
        for (std::size_t chunk : {std::size_t(65536), std::size_t(1000), std::size_t(1) << 24})
        {
            const std::string delta = Encode(c.reference, c.target, chunk);
            // The piece of one byte puts a break at every position of the delta, and the last size
            // hands the delta over whole.
            for (std::size_t piece : {std::size_t(1), std::size_t(512), delta.size() + 1})
            {
                // One-byte pieces cost a DecodeChunk call per byte, so they are kept to deltas of
                // at most 20000 bytes.
                if (piece == 1 && delta.size() > 20000)
                    continue;
                std::string decoded;
                EXPECT_TRUE(Decode(c.reference, delta, decoded, piece))
                    << c.name << " " << chunk << " " << piece;
                // Compared as a bool because EXPECT_EQ would print both strings on failure,
                // hundreds of kilobytes of binary data.
                EXPECT_TRUE(decoded == c.target) << c.name << " " << chunk << " " << piece;
            }
        }
}

TEST(VCDiff, MatchesAgainstTheReferenceMakeSmallDeltas)
{
    const std::string reference = RandomBytes(300000, 7);
    const std::string target = Edited(reference, 8);
    // The edits bring in at most 5 * 10 + 5 * 299 = 1545 random bytes, and the limit is about
    // 15000, so the test fails once the encoder misses a good part of the matches.
    EXPECT_LT(Encode(reference, target, 65536).size(), target.size() / 20);
    // The 200000 equal bytes make four windows, three of 65536 and one of 3392. Staying under 200
    // bytes in all is possible only if repeats are encoded as RUN, since the random reference
    // offers no such stretch to copy.
    EXPECT_LT(Encode(reference, std::string(200000, 'x'), 65536).size(), 200u);
}

TEST(VCDiff, OneWindowPerChunk)
{
    const std::string reference = RandomBytes(1000, 9);
    const std::string target = RandomBytes(3000, 10);
    // Header of 5 bytes, then each window starts with its indicator and the source segment.
    const std::string one = Encode(reference, target, 3000);
    const std::string three = Encode(reference, target, 1000);
    // Both deltas carry the same 3000 bytes, which do not come from the reference; the larger size
    // shows the window fields being repeated for each chunk.
    EXPECT_GT(three.size(), one.size());
    std::string decoded;
    EXPECT_TRUE(Decode(reference, three, decoded));
    EXPECT_EQ(target, decoded);
}

TEST(VCDiff, StructurallyCorruptDeltasFail)
{
    const std::string reference = RandomBytes(5000, 11);
    const std::string target = Edited(reference, 12);
    const std::string good = Encode(reference, target, 65536);
    std::string decoded;
    // Fatal, because the cases below borrow the header and the remainder of this delta and would
    // prove nothing if it did not decode.
    ASSERT_TRUE(Decode(reference, good, decoded));

    const std::string header = good.substr(0, 5);
    // Lays out a window as indicator, source segment (empty without one), length of the body and
    // body. The length is written as a single byte, so a body must stay under 128 bytes; from
    // there on the high bit would announce a further digit.
    auto window = [](unsigned char indicator, const std::string& source, const std::string& body)
    {
        std::string w(1, static_cast<char>(indicator));
        w += source;
        w.push_back(static_cast<char>(body.size()));
        return w + body;
    };
    // Integers are base 128 with the high bit on all digits but the last: 0x88 0x08 is 8 * 128 + 8
    // = 1032.
    const std::string source = std::string("\x88\x08", 2) + std::string(1, '\0'); // 1032 bytes at 0
    // A body holds the target length, the delta indicator, the lengths of the data, instruction
    // and address sections, then the sections. 01 00 01 01 00 41 02 thus makes one byte by adding
    // 'A', 0x02 being ADD of 1, 0x03 ADD of 2 and 0x14 COPY of 4 in the default table. The bad
    // copy address 0x88 0x09 is 1033, past a segment of 1032 bytes, and the oversized segment 0xa8
    // 0x00 is 5120 bytes of a 5000-byte reference. Literals holding zero bytes need their explicit
    // length, else they would end at the first zero.
    const struct
    {
        const char* name;
        std::string delta;
    } cases[] = {
        {"bad magic", "\xd6\xc3\xc5" + good.substr(3)},
        {"secondary compressor", header.substr(0, 4) + std::string("\x01\x01", 2) + good.substr(5)},
        {"custom code table", header.substr(0, 4) + "\x02" + good.substr(5)},
        {"checksum window", header + window(0x05, source, std::string("\x01\x00\x01\x01\x00\x41\x02", 7))},
        {"segment beyond reference", header + window(0x01, std::string("\xa8\x00\x00", 3),
                                                     std::string("\x01\x00\x01\x01\x00\x41\x02", 7))},
        {"copy address out of range",
         header + window(0x01, source, std::string("\x04\x00\x00\x01\x02\x14\x88\x09", 8))},
        {"copy from target before it exists",
         header + window(0x00, "", std::string("\x04\x00\x00\x01\x01\x14\x00", 7))},
        {"add beyond data", header + window(0x00, "", std::string("\x02\x00\x01\x01\x00\x41\x03", 7))},
        {"output beyond window",
         header + window(0x00, "", std::string("\x01\x00\x02\x01\x00\x41\x42\x03", 8))},
        {"output short of window", header + window(0x00, "", std::string("\x05\x00\x01\x01\x00\x41\x02", 7))},
        {"section lengths disagree",
         header + window(0x00, "", std::string("\x01\x00\x01\x02\x00\x41\x02", 7))},
        {"compressed sections", header + window(0x00, "", std::string("\x01\x01\x01\x01\x00\x41\x02", 7))},
        {"overlong integer", header + std::string("\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 12)},
        {"window too large", header + std::string("\x00\x86\x80\x80\x80\x00", 6)},
    };
    for (const auto& c : cases)
    {
        std::string out;
        EXPECT_FALSE(Decode(reference, c.delta, out)) << c.name;
    }
    // A well-formed single ADD window decodes, so the cases above fail for their fault alone.
    std::string out;
    EXPECT_TRUE(
        Decode(reference, header + window(0x00, "", std::string("\x01\x00\x01\x01\x00\x41\x02", 7)), out));
    EXPECT_EQ("A", out);
}

TEST(VCDiff, RandomlyDamagedDeltasDecodeOrFailWithinBounds)
{
    // Decoding must either succeed or fail; never read or write outside the delta, reference or target.
    const std::string reference = RandomBytes(3000, 22);
    std::string target = Edited(reference, 23);
    // Repeats a stretch of the target itself. The edits remove at most 5 * 499 bytes of the 3000,
    // so position 100 exists.
    target += target.substr(100, 700);
    const std::string good = Encode(reference, target, 1024);
    std::mt19937 generator(24);
    int failures = 0;
    for (int trial = 0; trial < 3000; ++trial)
    {
        std::string damaged = good;
        // Overwrites one to three bytes at random places. The offset of 5 spares the file header,
        // so the damage reaches the window parsing instead of stopping at the magic bytes.
        for (int flips = 1 + trial % 3; flips > 0; --flips)
            damaged[5 + generator() % (damaged.size() - 5)] = static_cast<char>(generator() & 0xff);
        std::string out;
        // Success is no error here: the encoder writes no checksum, so a changed literal byte
        // decodes to a different target unnoticed.
        if (!Decode(reference, damaged, out, 1 + generator() % 700))
            ++failures;
        EXPECT_LE(out.size(), VCDiffStreamingDecoder::kDefaultMaximumTargetFileSize);
    }
    // Guards the test itself: without a single failure the damage would not be reaching the
    // structure of the delta.
    EXPECT_GT(failures, 0);
}

TEST(VCDiff, TruncatedDeltaFailsAtFinish)
{
    const std::string reference = RandomBytes(20000, 13);
    const std::string delta = Encode(reference, Edited(reference, 14), 65536);
    // The cuts fall before the header, inside it, one byte into the window, halfway and one byte
    // short of the end. The target stays below 65536 bytes and so makes one window, which puts the
    // halfway cut inside it. A cut at 5 is left out because a bare header is a complete delta with
    // an empty target.
    for (std::size_t cut :
         {std::size_t(0), std::size_t(3), std::size_t(5) + 1, delta.size() / 2, delta.size() - 1})
    {
        std::string out;
        EXPECT_FALSE(Decode(reference, delta.substr(0, cut), out)) << cut;
    }
}

TEST(VCDiff, FailedDecoderStaysFailed)
{
    VCDiffStreamingDecoder decoder;
    std::string out;
    OutputString<std::string> sink(&out);
    // The byte is a correct start of the header, so only the missing StartDecoding can be the
    // reason for the refusal.
    EXPECT_FALSE(decoder.DecodeChunk("\xd6", 1, &sink)) << "not started";
    decoder.StartDecoding(nullptr, 0);
    EXPECT_FALSE(decoder.DecodeChunk("XYZ", 3, &sink));
    // These five bytes are a valid header; they must be refused because the piece before them
    // failed.
    EXPECT_FALSE(decoder.DecodeChunk("\xd6\xc3\xc4\x00\x00", 5, &sink));
    EXPECT_FALSE(decoder.FinishDecoding());
}

TEST(VCDiff, LimitsRefuseLargeTargets)
{
    const std::string target(100000, 'q');
    const std::string delta = Encode(std::string(), target, 65536);
    VCDiffStreamingDecoder decoder;
    decoder.SetMaximumTargetFileSize(80000);
    decoder.StartDecoding(nullptr, 0);
    std::string out;
    OutputString<std::string> sink(&out);
    // The windows hold 65536 and 34464 bytes. The first fits under 80000, the second would bring
    // the total to 100000, so the call fails after one window has gone out.
    EXPECT_FALSE(decoder.DecodeChunk(delta.data(), delta.size(), &sink));
    EXPECT_EQ(65536u, out.size()) << "windows before the limit were delivered";
}

TEST(VCDiff, DecodesXdelta3Deltas)
{
    if (!HasXdelta3())
        GTEST_SKIP() << "xdelta3 is not installed";
    TempFolder folder;
    const std::string reference = RandomBytes(400000, 15);
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "line " + std::to_string(i % 1313) + "\n";
    const struct
    {
        std::string reference;
        std::string target;
    } cases[] = {
        {reference, Edited(reference, 16)},
        {text, Edited(text, 17) + Edited(text, 18)}, // copies within the target too
        {reference, RandomBytes(100, 19)},
        {reference, std::string()},
    };
    for (const auto& c : cases)
    {
        WriteFile(folder.path / "ref", c.reference);
        WriteFile(folder.path / "target", c.target);
        // Without this, a command that wrote nothing could leave the delta of the previous case to
        // be read.
        std::filesystem::remove(folder.path / "delta");
        // The options switch off checksums, secondary compression and the application header,
        // leaving the plain format the decoder accepts.
        const std::string command = "xdelta3 -e -n -S none -A -f -s '" + (folder.path / "ref").string() +
                                    "' '" + (folder.path / "target").string() + "' '" +
                                    (folder.path / "delta").string() + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
        std::string decoded;
        EXPECT_TRUE(Decode(c.reference, ReadFile(folder.path / "delta"), decoded));
        EXPECT_TRUE(decoded == c.target) << decoded.size() << " " << c.target.size();
    }
}

TEST(VCDiff, Xdelta3DecodesOurDeltas)
{
    if (!HasXdelta3())
        GTEST_SKIP() << "xdelta3 is not installed";
    TempFolder folder;
    const std::string reference = RandomBytes(300000, 20);
    // The tail of equal bytes puts a RUN into the delta, and at 65536 bytes a chunk the target
    // takes five windows, so the tool also meets several windows in one file.
    const std::string target = Edited(reference, 21) + std::string(3000, '\x7f');
    WriteFile(folder.path / "ref", reference);
    WriteFile(folder.path / "delta", Encode(reference, target, 65536));
    const std::string command = "xdelta3 -d -f -s '" + (folder.path / "ref").string() + "' '" +
                                (folder.path / "delta").string() + "' '" + (folder.path / "out").string() +
                                "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_TRUE(ReadFile(folder.path / "out") == target);
}
