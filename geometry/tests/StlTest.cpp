#include "geometry/mesh/Stl.h"
#include "geometry/mesh/StlFacet.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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

TEST(Stl, BytesAfterTheLastWholeFacetMakeTheReadFail)
{
    std::vector<Corners> facets(12, spanning);
    EXPECT_EQ(readError(makeStl(facets, -1, 20)),
              "Stl::read --Failed to read stl file, input stream in error.");
    EXPECT_EQ(readError(makeStl(facets, -1, 0)), "");
}

TEST_F(StlLog, EmptyStreamWarnsAndReadsNothing)
{
    std::istringstream in{std::string()};
    KTV::Stl stl;
    EXPECT_NO_THROW(stl.read(in, 1));
    EXPECT_TRUE(stl.getPoints().empty());
    EXPECT_TRUE(stl.getFaces().empty());
    EXPECT_EQ(messagesAt("WARN"), (std::vector<std::string>{"Attempting to read empty file."}));
}

TEST_F(StlLog, StreamShorterThanOneFacetReadsNoFaces)
{
    std::istringstream in(std::string(84, '\0'));
    KTV::Stl stl;
    EXPECT_NO_THROW(stl.read(in, 1));
    EXPECT_TRUE(stl.getFaces().empty());
    const auto debug = messagesAt("DEBUG");
    EXPECT_NE(std::find(debug.begin(), debug.end(), "number of faces <= 0"), debug.end());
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

TEST(Stl, PlanarModelCannotBeWelded)
{
    EXPECT_EQ(readError(makeStl({{0, 0, 2, 1, 0, 2, 0, 1, 2}, {1, 0, 2, 1, 1, 2, 0, 1, 2}})),
              "Stl::compress2 -- Cannot compress STL file due to zero delta.");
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
