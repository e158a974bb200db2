// The hashed exact merging of STL points against VTK's own merging of the same file: the same
// points, bit for bit, in the same order, and the same triangles.
#include "geometry/vtk/ExactPointMerging.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPassThrough.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSphereSource.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace exact_merging_test
{

using Corner = std::array<float, 3>;
using Facet = std::array<Corner, 3>;

// Each test gets a folder of its own, created before the body and deleted with its contents
// afterwards, so no file left by one test can be read by the next.
class ExactPointMerging : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps two test runs on one machine apart; with a fixed name, one run's
        // TearDown would delete files the other is still reading.
        m_folder = fs::temp_directory_path() / ("ktv-exact-merging-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Writes the facets as raw floats in the binary STL layout, so that -0, NaN and neighbouring
    // floats reach the reader bit for bit. The size is 84 + 50 * facets bytes, e.g. 184 for two
    // facets. The numbers go out in the host's byte order, which has to be little-endian to match
    // the format. The stream closes on return, so the file is complete before a reader opens it.
    fs::path binaryFile(const std::string& name, const std::vector<Facet>& facets) const
    {
        const fs::path path = m_folder / name;
        std::ofstream out(path, std::ios::binary);
        // The header content is free in a binary STL; zeros cannot be taken for the word "solid"
        // that opens a text STL.
        const std::string header(80, '\0');
        out.write(header.data(), 80);
        const std::uint32_t count = std::uint32_t(facets.size());
        out.write(reinterpret_cast<const char*>(&count), 4);
        for (const Facet& facet : facets)
        {
            // The normal can stay zero because the comparison looks only at points and triangles.
            const float normal[3] = {0.0f, 0.0f, 0.0f};
            out.write(reinterpret_cast<const char*>(normal), 12);
            for (const Corner& corner : facet)
                out.write(reinterpret_cast<const char*>(corner.data()), 12);
            // Two attribute bytes end each 50-byte facet record; without them every later facet
            // would be read two bytes off.
            out.write("\0\0", 2);
        }
        return path;
    }

    fs::path m_folder;
};

// Both readers of path, the default one first; every difference is reported.
void expectSameAsVtkMerging(const fs::path& path)
{
    // This reader keeps its default settings, under which VTK merges equal points itself, so its
    // output is the reference.
    vtkNew<vtkSTLReader> plain;
    plain->SetFileName(path.string().c_str());
    plain->Update();
    vtkNew<vtkSTLReader> hashed;
    hashed->SetFileName(path.string().c_str());
    KTV::updateMergingExactly(*hashed);

    vtkPolyData* a = plain->GetOutput();
    vtkPolyData* b = hashed->GetOutput();
    // The counts have to agree before the buffers are compared, since the byte comparison below
    // takes its length from the first output alone. A failed ASSERT leaves only this helper, so
    // the caller goes on with its next file.
    ASSERT_EQ(a->GetNumberOfPoints(), b->GetNumberOfPoints()) << path;
    ASSERT_EQ(a->GetNumberOfPolys(), b->GetNumberOfPolys()) << path;
    // A file without facets has no coordinates to compare, so the buffers are not touched.
    if (a->GetNumberOfPoints() > 0)
    {
        ASSERT_EQ(b->GetPoints()->GetDataType(), a->GetPoints()->GetDataType());
        auto* pa = vtkFloatArray::SafeDownCast(a->GetPoints()->GetData());
        auto* pb = vtkFloatArray::SafeDownCast(b->GetPoints()->GetData());
        ASSERT_TRUE(pa && pb);
        // Comparing bytes is stricter than comparing floats where it matters: it tells 0 from -0,
        // which shows which duplicate was kept, and it lets a NaN match itself. Each point takes
        // three floats, 12 bytes.
        EXPECT_EQ(std::memcmp(pa->GetPointer(0), pb->GetPointer(0), 12 * std::size_t(a->GetNumberOfPoints())),
                  0)
            << path;
    }
    vtkIdType na = 0, nb = 0;
    const vtkIdType *ca = nullptr, *cb = nullptr;
    // Each cell array keeps its own traversal position, so both are rewound and then advanced in
    // step.
    a->GetPolys()->InitTraversal();
    b->GetPolys()->InitTraversal();
    for (vtkIdType cell = 0; a->GetPolys()->GetNextCell(na, ca); ++cell)
    {
        ASSERT_TRUE(b->GetPolys()->GetNextCell(nb, cb));
        ASSERT_EQ(na, nb);
        // Ids are compared corner by corner, so the winding and the starting corner of every
        // triangle have to agree too.
        for (vtkIdType k = 0; k < na; ++k)
            ASSERT_EQ(ca[k], cb[k]) << path << " cell " << cell;
    }
}

TEST_F(ExactPointMerging, GivesVtksPointsAndTrianglesOnSmallFiles)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The largest float under 1, that is 1 - 2^-24: the closest a coordinate can come to 1 from
    // below without being equal.
    const float below = std::nextafter(1.0f, 0.0f);
    // By the rules noted at the cases, SignedZeros merges nine corners into five points, and its
    // third facet is dropped because (-0, -0, 1) and (0, 0, 1) are the same point. NotFinite
    // merges twelve corners into eight points, the two NaN corners staying separate. No counts are
    // written down here; VTK's own result decides.
    const struct
    {
        const char* name;
        std::vector<Facet> facets;
    } cases[] = {
        {"Empty.stl", {}},
        {"SharedEdge.stl", {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}},
        // 0 and -0 are one point (the first written is kept); a float step apart are two.
        {"SignedZeros.stl",
         {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
          {{{-0.0f, 0, -0.0f}, {1, 0, 0}, {0, 0, 1}}},
          {{{-0.0f, -0.0f, 1}, {below, 0, 0}, {0, 0, 1}}}}},
        // A triangle with two equal corners is dropped, its corners still merged.
        {"DegenerateTriangle.stl",
         {{{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}}},
        // A point with a NaN coordinate is never merged; infinite coordinates merge.
        {"NotFinite.stl",
         {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
          {{{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
          {{{nan, 0, 0}, {inf, 1, 0}, {0, 1, 1}}},
          {{{inf, 1, 0}, {0, 1, 1}, {0, -inf, 0}}}}},
    };
    // The name becomes part of the path, which the failure messages print, so it also identifies
    // the case.
    for (const auto& c : cases)
        expectSameAsVtkMerging(binaryFile(c.name, c.facets));
}

TEST_F(ExactPointMerging, GivesVtksPointsOnLargeBinaryAndAsciiScans)
{
    // Enough points for the table to grow several times.
    vtkNew<vtkSphereSource> sphere;
    // A sphere of 300 by 200 has 198 rings of 300 points and two poles, 59402 points in all, and
    // 118800 triangles.
    sphere->SetThetaResolution(300);
    sphere->SetPhiResolution(200);
    sphere->SetCenter(0.25, -3.5, 12.0);
    // The reader parses binary and text files by different routines, so the merging is checked
    // behind both. Rounding in the text file does no harm, as both readers parse the same digits.
    for (const bool binary : {true, false})
    {
        const fs::path path = m_folder / (binary ? "Sphere.stl" : "SphereAscii.stl");
        vtkNew<vtkSTLWriter> writer;
        writer->SetInputConnection(sphere->GetOutputPort());
        if (binary)
            writer->SetFileTypeToBinary();
        else
            writer->SetFileTypeToASCII();
        writer->SetFileName(path.string().c_str());
        // Without this check a failed write could pass unnoticed, with both readers agreeing on an
        // empty result.
        ASSERT_EQ(writer->Write(), 1);
        expectSameAsVtkMerging(path);
    }
}

TEST_F(ExactPointMerging, FilterDownstreamTakesTheMergedOutputWithoutReadingAgain)
{
    const fs::path path =
        binaryFile("Square.stl", {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}});
    vtkNew<vtkSTLReader> reader;
    reader->SetFileName(path.string().c_str());
    vtkNew<vtkPassThrough> downstream;
    // Connected before the reader is updated, so the later pipeline request goes through the same
    // output port that the merging filled.
    downstream->SetInputConnection(reader->GetOutputPort());
    KTV::updateMergingExactly(*reader);
    // A borrowed pointer, used only to compare identity: a second execution of the reader would
    // not leave this same object in its output.
    vtkPoints* const merged = reader->GetOutput()->GetPoints();
    // The file gone: reading it again would leave no points.
    fs::remove(path);
    downstream->Update();
    EXPECT_EQ(reader->GetOutput()->GetPoints(), merged);
    // Six corners, two of them shared by both triangles, make four points.
    EXPECT_EQ(vtkPolyData::SafeDownCast(downstream->GetOutput())->GetNumberOfPoints(), 4);
}

TEST_F(ExactPointMerging, ReaderCanReadAgainAfterwards)
{
    const fs::path first = binaryFile("First.stl", {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}});
    const fs::path second =
        binaryFile("Second.stl", {{{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}}});
    // One reader serves both files, so whatever the first merging does to it must not hinder the
    // second. The files differ in point count, three against four, which would expose an output
    // left over from the first.
    vtkNew<vtkSTLReader> reader;
    reader->SetFileName(first.string().c_str());
    KTV::updateMergingExactly(*reader);
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 3);
    reader->SetFileName(second.string().c_str());
    KTV::updateMergingExactly(*reader);
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 4);
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPolys(), 2);
}

} // namespace exact_merging_test
