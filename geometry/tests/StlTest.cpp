#include "geometry/mesh/Stl.h"
#include "geometry/mesh/StlFacet.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using Corners = std::vector<float>; // nine values: three corners

void putUint32(std::string& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}

void putFloat(std::string& out, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putUint32(out, bits);
}

// Binary STL with the given facets; headerCount overrides the stored count; extra bytes at the end.
std::string makeStl(const std::vector<Corners>& facets, long headerCount = -1, std::size_t trailing = 0)
{
    std::string out(80, '\0');
    putUint32(out, headerCount < 0 ? static_cast<std::uint32_t>(facets.size())
                                   : static_cast<std::uint32_t>(headerCount));
    for (const Corners& f : facets)
    {
        for (int k = 0; k < 3; ++k)
            putFloat(out, 0.0f);
        for (float v : f)
            putFloat(out, v);
        out.append(2, '\0');
    }
    out.append(trailing, '\x7f');
    return out;
}

// A facet spanning the unit cube so that the welding grid has depth on every axis.
const Corners spanning = {0, 0, 0, 1, 0, 1, 0, 1, 1};

class StlLog : public ::testing::Test
{
protected:
    std::vector<std::string> messagesAt(const std::string& level) const { return capture.messagesAt(level); }
    KTV::test::LogCapture capture{"morvane.lib.stl.stl"};
};

std::string readError(const std::string& bytes)
{
    std::istringstream in(bytes);
    KTV::Stl stl;
    try
    {
        stl.read(in, 1);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Stl, TwoFacetsSharingAnEdgeWeldIntoFourPoints)
{
    std::istringstream in(makeStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 1, 0, 1, 0}}));
    KTV::Stl stl;
    stl.read(in, 1);
    ASSERT_EQ(stl.getPoints().size(), 4u);
    ASSERT_EQ(stl.getFaces().size(), 2u);
    EXPECT_EQ(stl.getFaces()[0], KTV::IndexTriple(0, 1, 2));
    EXPECT_EQ(stl.getFaces()[1], KTV::IndexTriple(1, 3, 2));
    EXPECT_DOUBLE_EQ(stl.getPoints()[3].z, 1.0);
}

TEST_F(StlLog, HeaderCountDifferentFromFileSizeWarnsAndReadsEveryFacet)
{
    std::vector<Corners> facets;
    for (int k = 0; k < 12; ++k)
        facets.push_back({float(k), 0, 0, float(k) + 1, 0, 1, float(k), 1, float(k % 3)});
    std::istringstream in(makeStl(facets, 10));
    KTV::Stl stl;
    stl.read(in, 1);
    EXPECT_EQ(stl.getFaces().size(), 12u);
    EXPECT_EQ(messagesAt("WARN"),
              (std::vector<std::string>{"Face total from header (10) does not match value "
                                        "derived from file size (12).  Using file size."}));
}

// The reader's own texts lead; the plain-words reason follows after one blank.
TEST(Stl, RefusalsLeadWithTheReaderTextThenTheReason)
{
    const std::string readFailure = "Stl::read --Failed to read stl file, input stream in error.";
    const std::string zeroDelta = "Stl::compress2 -- Cannot compress STL file due to zero delta.";
    const std::vector<Corners> facets(12, spanning);
    const struct
    {
        const char* what;
        std::string bytes;
        const std::string& lead;
        const char* reason;
    } cases[] = {
        {"bytes after the last facet", makeStl(facets, -1, 20), readFailure,
         "The file has 20 bytes after its last whole facet: a binary STL is an 84-byte header and 50 bytes "
         "per facet, so the file is cut off or has bytes appended."},
        {"one byte after the last facet", makeStl(facets, -1, 49), readFailure,
         "The file has 49 bytes after its last whole facet: a binary STL is an 84-byte header and 50 bytes "
         "per facet, so the file is cut off or has bytes appended."},
        {"header count above the facets held", makeStl(facets, 3636), readFailure,
         "The header declares 3636 facets but the file holds 12: it is cut off."},
        {"cut off inside a facet", makeStl(facets, 13, 20), readFailure,
         "The header declares 13 facets but the file holds 12: it is cut off."},
        {"flat in z", makeStl({{0, 0, 2, 1, 0, 2, 0, 1, 2}, {1, 0, 2, 1, 1, 2, 0, 1, 2}}), zeroDelta,
         "The surface is flat: every corner has the same z coordinate (all-zero facets look like this), so "
         "it "
         "is no cast."},
        {"flat in x", makeStl({{-3, 0, 0, -3, 1, 0, -3, 0, 1}}), zeroDelta,
         "The surface is flat: every corner has the same x coordinate (all-zero facets look like this), so "
         "it "
         "is no cast."},
        {"flat in y and z", makeStl({{0, 1, 3, 2, 1, 3, 5, 1, 3}, {5, 1, 3, 7, 1, 3, 0, 1, 3}}), zeroDelta,
         "The surface is flat: every corner has the same y and z coordinate (all-zero facets look like "
         "this), "
         "so it is no cast."},
        {"flat in x and y", makeStl({{4, 4, 0, 4, 4, 1, 4, 4, 2}}), zeroDelta,
         "The surface is flat: every corner has the same x and y coordinate (all-zero facets look like "
         "this), "
         "so it is no cast."},
        {"all-zero facets", makeStl(std::vector<Corners>(4, Corners(9, 0.0f))), zeroDelta,
         "The surface is flat: every corner has the same x and y and z coordinate (all-zero facets look like "
         "this), so it is no cast."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string text = readError(c.bytes);
        ASSERT_GE(text.size(), c.lead.size()) << text;
        EXPECT_EQ(text.substr(0, c.lead.size()), c.lead);
        EXPECT_EQ(text.substr(c.lead.size()), " " + std::string(c.reason));
    }
    EXPECT_EQ(readError(makeStl(facets, -1, 0)), "");
    EXPECT_EQ(readError(makeStl(facets, 12, 0)), "");
}

TEST_F(StlLog, EmptyStreamWarnsBeforeItIsRefused)
{
    EXPECT_EQ(readError(""), "Stl::read -- The file is empty: it holds no facets.");
    EXPECT_EQ(messagesAt("WARN"), std::vector<std::string>{"Attempting to read empty file."});
}

// Takes a real-world ASCII STL: a cube written in the text form.
std::string asciiCube(std::size_t appendedNewlines)
{
    std::string text = "solid cube\n";
    const float corners[][9] = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}};
    for (const auto& c : corners)
    {
        text += "  facet normal 0 0 -1\n    outer loop\n";
        for (int k = 0; k < 3; ++k)
            text += "      vertex " + std::to_string(c[3 * k]) + " " + std::to_string(c[3 * k + 1]) + " " +
                    std::to_string(c[3 * k + 2]) + "\n";
        text += "    endloop\n  endfacet\n";
    }
    text += "endsolid cube\n";
    text.append(appendedNewlines, '\n');
    return text;
}

TEST(Stl, InputsThatHoldNoWholeModelAreRefusedWithTheReason)
{
    std::vector<Corners> facets(12, spanning);
    std::string ascii = asciiCube(0);
    // Pad the text so that its size fits a whole number of binary facets, as a file can by chance.
    ascii.append((50 - (ascii.size() - 84) % 50) % 50, '\n');
    ASSERT_EQ((ascii.size() - 84) % 50, 0u);
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", std::string(), "holds no facets"},
        {"header only", std::string(84, '\0'), "holds no facets"},
        {"short", std::string(40, 'x'), "shorter than the 84 bytes"},
        {"cut off", makeStl(facets, 3636), "declares 3636 facets but the file holds 12"},
        {"ascii", asciiCube(0), "ASCII STL"},
        {"ascii sized like binary", ascii, "ASCII STL"},
        {"tiny ascii", "solid x\nendsolid x\n", "ASCII STL"},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(c.bytes);
        KTV::Stl stl;
        try
        {
            stl.read(in, 1);
            ADD_FAILURE() << c.what << ": read as " << stl.getFaces().size() << " facets";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(Stl, BinaryFileWhoseHeaderStartsWithSolidIsRead)
{
    std::string bytes = makeStl({spanning, {0, 0, 0, 1, 1, 1, 0, 1, 0}});
    const std::string label = "solid exported by a scanner\nfacet";
    bytes.replace(0, label.size(), label);
    std::istringstream in(bytes);
    KTV::Stl stl;
    stl.read(in, 1);
    EXPECT_EQ(stl.getFaces().size(), 2u);
}

TEST(Stl, ReadFileNamesThePathInEveryRefusal)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ktv-stl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder.stl");
    auto write = [&](const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    std::vector<Corners> facets(4, spanning);
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {(folder / "folder.stl").string(), "not a regular file"},
        {(folder / "missing.stl").string(), "no such file"},
        {write("empty.stl", ""), "holds no facets"},
        {write("ascii.stl", asciiCube(31)), "ASCII STL"},
        {write("cut.stl", makeStl(facets, 3636)), "cut off"},
        {write("trailing.stl", makeStl(facets, -1, 7)), "7 bytes after its last whole facet"},
        {write("zeros.stl", makeStl(std::vector<Corners>(4, Corners(9, 0.0f)))), "surface is flat"},
    };
    for (const auto& c : cases)
    {
        KTV::Stl stl;
        try
        {
            stl.readFile(c.path);
            ADD_FAILURE() << c.path << " was read";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(c.path + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
    KTV::Stl good;
    good.readFile(write("good.stl", makeStl(facets)));
    EXPECT_EQ(good.getFaces().size(), 4u);
    std::filesystem::remove_all(folder);
}

// STL files of a Debian test-data package, as a scanner or another tool would hand them over.
TEST(Stl, RealFilesAndDamagedCopiesOfThemReadOrFailWithTheReason)
{
    const std::string data = "/usr/share/openscad/testdata/";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ktv-stl-real-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto slurp = [](const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    auto write = [&](const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    const std::string circuit = slurp(data + "stl/adns2610_dev_circuit_inv.stl");
    ASSERT_EQ(circuit.size(), 84u + 900u * 50u) << "test data package missing";
    const struct
    {
        std::string path;
        std::size_t facets; // 0: refused
        const char* reason;
    } cases[] = {
        {data + "scad/3D/features/import_bin.stl", 46, ""},
        {data + "scad/3D/features/import_bin_solid.stl", 46, ""},
        {data + "stl/adns2610_dev_circuit_inv.stl", 900, ""},
        {data + "stl/empty.stl", 0, "holds no facets"},
        {data + "stl/empty2.stl", 0, "ASCII STL"},
        {data + "manual/issue214/cube2.stl", 0, "ASCII STL"},
        {data + "scad/misc/bad-stl-wing.stl", 0, "ASCII STL"},
        {write("cube2-padded.stl", slurp(data + "manual/issue214/cube2.stl") + std::string(31, '\n')), 0,
         "ASCII STL"},
        {write("circuit-cut.stl", circuit.substr(0, 84 + 300 * 50)), 0,
         "declares 900 facets but the file holds 300"},
    };
    for (const auto& c : cases)
    {
        KTV::Stl stl;
        try
        {
            stl.readFile(c.path);
            EXPECT_EQ(stl.getFaces().size(), c.facets) << c.path;
            EXPECT_NE(c.facets, 0u) << c.path << " was read";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(c.facets, 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Stl, StreamInErrorThrows)
{
    std::istringstream in(makeStl({spanning}));
    in.setstate(std::ios::failbit);
    KTV::Stl stl;
    try
    {
        stl.read(in, 1);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Stl::read -- Input stream is in error, failed to read.");
    }
}

TEST(Stl, CornerThatIsNotAFiniteNumberIsRejectedNamingTheFacet)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float bad : values)
    {
        for (int coordinate = 0; coordinate < 9; ++coordinate)
        {
            Corners broken = spanning;
            broken[coordinate] = bad;
            const std::string error = readError(makeStl({spanning, spanning, broken}));
            EXPECT_NE(error.find("Facet 2 "), std::string::npos)
                << bad << " at " << coordinate << ": " << error;
            EXPECT_NE(error.find("not a finite number"), std::string::npos) << error;
        }
    }
}

TEST(Stl, FlatModelKeepsWhatWasReadAndStaysUncompressed)
{
    std::istringstream in(makeStl({{0, 0, 2, 1, 0, 2, 0, 1, 2}, {1, 0, 2, 1, 1, 2, 0, 1, 2}}));
    KTV::Stl stl;
    EXPECT_THROW(stl.read(in, 1), std::runtime_error);
    EXPECT_FALSE(stl.isCompressed());
    EXPECT_EQ(stl.getRawVertices().size(), 6u);
    EXPECT_TRUE(stl.getPoints().empty());
}

TEST(Stl, WeldingFindsCornersWithinToleranceInTheirCell)
{
    // x range 0..1 gives cells of 0.01000001; find float pairs 5e-7 apart inside one cell and
    // across a cell boundary.
    const double delta = 1.000001 / 100;
    auto cellOf = [delta](float x) { return static_cast<int>(double(x) / delta); };
    const float inside = 0.255f;
    const float insideNeighbour = std::nextafter(inside, 1.0f) + 4.0e-7f;
    float boundary = static_cast<float>(50 * delta);
    while (cellOf(boundary) != 50)
        boundary = std::nextafter(boundary, 1.0f);
    const float below = boundary - 3e-7f;
    const float above = boundary + 2e-7f;
    ASSERT_EQ(cellOf(inside), cellOf(insideNeighbour));
    ASSERT_NE(cellOf(below), cellOf(above));
    ASSERT_LT(std::fabs(double(above) - double(below)), 1e-6);
    ASSERT_LT(std::fabs(double(insideNeighbour) - double(inside)), 1e-6);

    std::istringstream in(makeStl({spanning,
                                   {inside, 0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 0.3f, 0.6f, 0.5f},
                                   {insideNeighbour, 0.5f, 0.5f, 0.3f, 0.6f, 0.6f, 0.3f, 0.6f, 0.5f},
                                   {below, 0.5f, 0.5f, 0.6f, 0.5f, 0.5f, 0.6f, 0.6f, 0.5f},
                                   {above, 0.5f, 0.5f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.5f}}));
    KTV::Stl stl;
    stl.read(in, 1);
    const auto& faces = stl.getFaces();
    EXPECT_EQ(faces[1][0], faces[2][0]) << "same cell, 5e-7 apart";
    EXPECT_NE(faces[3][0], faces[4][0]) << "neighbouring cells";
}

TEST(Stl, SecondWeldingPassKeepsPointsAndFaces)
{
    std::istringstream in(makeStl({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 1, 0, 1, 0}, spanning}));
    KTV::Stl stl;
    stl.read(in, 1);
    const auto points = stl.getPoints();
    const auto faces = stl.getFaces();
    stl.markUncompressed();
    stl.compress2();
    EXPECT_EQ(stl.getPoints().size(), points.size());
    EXPECT_EQ(stl.getFaces(), faces);
    EXPECT_TRUE(stl.isCompressed());
}

TEST(StlFacet, BinaryFacetsWrittenByTheWriterReadBackThroughTheReader)
{
    std::string bytes(KTV::StlFacet::producerText);
    ASSERT_EQ(bytes.size(), 41u);
    bytes.resize(80, '\0');
    putUint32(bytes, 2);
    std::ostringstream out;
    KTV::StlFacet a, b;
    a.normal = {0, 0, 1};
    a.vertex1 = {0, 0, 0};
    a.vertex2 = {1.5, 0, 0};
    a.vertex3 = {0, 2.25, 0};
    b.vertex1 = {1.5, 0, 0};
    b.vertex2 = {1.5, 2.25, -3};
    b.vertex3 = {0, 2.25, 0};
    for (const auto* f : {&a, &b})
    {
        f->write(out, 1);
        out.write("\0\0", 2);
    }
    EXPECT_EQ(out.str().size(), 100u);
    std::istringstream in(bytes + out.str());
    KTV::Stl stl;
    stl.read(in, 1);
    ASSERT_EQ(stl.getPoints().size(), 4u);
    EXPECT_DOUBLE_EQ(stl.getPoints()[3].z, -3.0);
    EXPECT_DOUBLE_EQ(stl.getPoints()[2].y, 2.25);

    std::istringstream single(out.str().substr(0, 48));
    KTV::StlFacet back;
    back.read(single, 1);
    EXPECT_DOUBLE_EQ(back.normal.z, 1.0);
    EXPECT_DOUBLE_EQ(back.vertex2.x, 1.5);
}

TEST(StlFacet, TextFormIsOneBlockPerFacet)
{
    KTV::StlFacet f;
    f.normal = {0, 0, 1};
    f.vertex2 = {1, 0, 0};
    f.vertex3 = {0, 0.5, 0};
    std::ostringstream out;
    f.write(out, 0);
    EXPECT_EQ(out.str(), "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 0.5 0\n"
                         "endloop\nendfacet\n");
}

TEST(IndexTriple, FlipReversesTheWinding)
{
    KTV::IndexTriple t(1, 2, 3, true);
    EXPECT_EQ(t, KTV::IndexTriple(1, 3, 2));
    t.flip();
    EXPECT_EQ(t, KTV::IndexTriple(1, 2, 3));
    EXPECT_EQ(t.get(3), 0);
    EXPECT_EQ(t.get(-1), 0);
    EXPECT_EQ(t.set(5, 9), 9);
    EXPECT_EQ(t, KTV::IndexTriple(1, 2, 3));
}
