// The abutment image views rendered off screen (under an X server such as Xvfb): the JPEG read back
// by VTK, its markers and size, and the camera rule.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "export/abutment/AbutmentImageViewBase.h"
#include "export/abutment/ExportImageView.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/views/FacialPicture.h"
#include "geometry/mesh/TriangleMesh.h"

#include "TempFolder.h"
#include "services/tests/SettingsTestSupport.h"

#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkJPEGReader.h>
#include <vtkNew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace KTV::test
{
namespace
{

constexpr int kImageCase = 8181;
constexpr int kImageTooth = 8;

// Pixels darker than the white background within [x0, x1) x [y0, y1) (y from the bottom).
int darkPixels(vtkImageData* image, int x0, int x1, int y0, int y1)
{
    int dark = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const auto* p = static_cast<unsigned char*>(image->GetScalarPointer(x, y, 0));
            if (p[0] < 200 && p[1] < 200 && p[2] < 200)
                ++dark;
        }
    return dark;
}

class AbutmentImageView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "off-screen rendering needs an X server (scripts/test.sh runs one)";
    }
    TempFolder folder{"AbutmentImageView"};
};

TEST_F(AbutmentImageView, CameraLooksAlongXAtTheLargerHalfExtent)
{
    const double tan15 = std::tan(M_PI / 12.0);
    const struct
    {
        double bounds[6];
        double distance; // d of the rule
    } rows[] = {
        {{-1, 1, -4, 0, -3, 3}, 3.0 / tan15}, // hy 2 < hz 3
        {{-1, 1, -4, 0, -2, 2}, 2.0 / tan15}, // equal: hy
        {{-2, 2, -6, 0, 1, 3}, 3.0 / tan15},  // hy 3 > hz 1, centred at z = 2
    };
    for (const auto& row : rows)
    {
        vtkNew<vtkCamera> camera;
        detail::placeImageCamera(row.bounds, camera);
        const double hx = (row.bounds[1] - row.bounds[0]) / 2.0;
        const double ym = (row.bounds[2] + row.bounds[3]) / 2.0;
        double p[3], f[3], up[3];
        camera->GetPosition(p);
        camera->GetFocalPoint(f);
        camera->GetViewUp(up);
        EXPECT_NEAR(p[0], -(row.distance + hx), 1e-9);
        EXPECT_DOUBLE_EQ(p[1], ym);
        EXPECT_DOUBLE_EQ(p[2], (row.bounds[4] + row.bounds[5]) / 2.0);
        EXPECT_DOUBLE_EQ(f[0], 0.0);
        EXPECT_DOUBLE_EQ(f[1], ym);
        EXPECT_DOUBLE_EQ(f[2], 0.0);
        EXPECT_DOUBLE_EQ(up[1], -1.0);
        EXPECT_TRUE(camera->GetParallelProjection());
        EXPECT_DOUBLE_EQ(camera->GetParallelScale(), 1.2 * (row.bounds[3] - row.bounds[2]) / 2.0);
    }
}

TEST_F(AbutmentImageView, AbutmentPictureIsAProgressiveJpegOfTheWindowSize)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kImageCase), kImageTooth, false);
    RealSolidModels real(*abutment.getSolid());
    ExportImageView view("ExportImageView", &abutment);
    const std::string path = folder.file("8181-8a.jpg");
    ASSERT_TRUE(view.run(path));

    const std::string bytes = bytesOf(path);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    EXPECT_NE(bytes.find("\xFF\xC2"), std::string::npos) << "progressive (SOF2)";

    vtkNew<vtkJPEGReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    vtkImageData* image = reader->GetOutput();
    int dims[3];
    image->GetDimensions(dims);
    EXPECT_EQ(dims[0], 1200);
    EXPECT_EQ(dims[1], 1200);
    EXPECT_GT(darkPixels(image, 0, 1100, 0, 1200), 1000) << "the abutment is drawn";

    // The stream form carries the same picture.
    std::ostringstream out;
    ASSERT_TRUE(view.runOnStream(out));
    EXPECT_EQ(out.str(), bytes);
}

TEST_F(AbutmentImageView, HealingPictureAndUnwritableFile)
{
    PlainHealingAbutment abutment(kImageCase, kImageTooth);
    RealHealingModels real(abutment);
    EkvExportImageView view("EkvExportImageView", &abutment);
    const std::string path = folder.file("8181H-8a.jpg");
    ASSERT_TRUE(view.run(path));
    vtkNew<vtkJPEGReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    EXPECT_GT(darkPixels(reader->GetOutput(), 0, 1100, 0, 1200), 1000);

    // A picture that never reached the disk is a failure.
    EXPECT_FALSE(view.run(folder.file("missing/folder/8181H-8a.jpg")));
}

// A closed box of the given half extents about the origin.
TriangleMesh pictureBox(double hx, double hy, double hz)
{
    TriangleMesh box;
    for (int i = 0; i < 8; ++i)
        box.addVertex(Point3(i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz));
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        box.addTriangle(f[0], f[1], f[2]);
    return box;
}

// The pictures of the meshes in order, drawn on a thread of their own (whose window is new).
std::vector<std::string> picturesOnANewThread(const std::vector<TriangleMesh>& meshes)
{
    std::vector<std::string> pictures;
    std::thread worker(
        [&]
        {
            for (const TriangleMesh& mesh : meshes)
            {
                std::ostringstream out;
                pictures.push_back(writeFacialPicture(mesh, nullptr, &out) ? out.str() : std::string());
            }
        });
    worker.join();
    return pictures;
}

// Without an X display a thread's first picture fails: VTK's X window would end the process.
TEST(FacialPicture, WithoutAnXDisplayAPictureFailsAndTheProcessGoesOn)
{
    std::vector<std::string> pictures;
    {
        const ScopedEnv noDisplay("DISPLAY", "");
        pictures = picturesOnANewThread({pictureBox(1.0, 1.0, 1.0)});
    }
    EXPECT_EQ(pictures, std::vector<std::string>{std::string()});
}

TEST_F(AbutmentImageView, APictureDrawnAfterOthersEqualsTheFirstPictureOfANewWindow)
{
    // Narrower than high, so that each box's width shows in its picture.
    const TriangleMesh large = pictureBox(2.0, 3.0, 1.0);
    const TriangleMesh small = pictureBox(1.0, 2.0, 0.5);
    const std::vector<std::string> alone = picturesOnANewThread({small});
    const std::vector<std::string> after = picturesOnANewThread({large, small, large});
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(after.size(), 3u);
    ASSERT_FALSE(alone[0].empty());
    // Compared as flags: the pictures' bytes are too many to print.
    EXPECT_TRUE(after[0] != after[1]) << "the boxes make different pictures";
    EXPECT_TRUE(after[1] == alone[0]) << "nothing of the earlier picture stays in the window";
    EXPECT_TRUE(after[2] == after[0]);
    // An empty mesh draws nothing and leaves the window as it was.
    std::ostringstream none;
    EXPECT_FALSE(writeFacialPicture(TriangleMesh(), nullptr, &none));
    EXPECT_TRUE(none.str().empty());
}

TEST_F(AbutmentImageView, APictureWrittenLaterEqualsTheOneWrittenAtOnce)
{
    const TriangleMesh large = pictureBox(2.0, 3.0, 1.0);
    const TriangleMesh small = pictureBox(1.0, 2.0, 0.5);
    std::ostringstream atOnce[2];
    ASSERT_TRUE(writeFacialPicture(large, nullptr, &atOnce[0]));
    ASSERT_TRUE(writeFacialPicture(small, nullptr, &atOnce[1]));
    // The window readied by a picture of its own first; the pictures asked one after the other.
    prepareFacialPictures();
    const std::string paths[2] = {folder.file("large.jpg"), folder.file("small.jpg")};
    std::future<bool> later[2] = {writeFacialPictureLater(large, paths[0]),
                                  writeFacialPictureLater(small, paths[1])};
    std::future<bool> unwritable = writeFacialPictureLater(small, folder.file("missing/folder/small.jpg"));
    std::future<bool> empty = writeFacialPictureLater(TriangleMesh(), folder.file("empty.jpg"));
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(later[i].get()) << paths[i];
        EXPECT_TRUE(bytesOf(paths[i]) == atOnce[i].str()) << paths[i] << ": the same bytes";
    }
    EXPECT_FALSE(unwritable.get());
    EXPECT_FALSE(empty.get());
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.jpg")));
}

// The pictures' thread may not draw while the process ends (the exit takes its context down: a
// bridge's run, whose export asks no picture, ended by signal 11 in the window's readying): the
// wait returns once the thread has drawn everything asked, also the pictures whose answers went.
TEST_F(AbutmentImageView, WaitingForThePicturesReturnsOnceEveryPictureAskedIsDrawn)
{
    const TriangleMesh large = pictureBox(2.0, 3.0, 1.0);
    std::ostringstream atOnce;
    ASSERT_TRUE(writeFacialPicture(large, nullptr, &atOnce));
    std::vector<std::string> paths;
    prepareFacialPictures();
    for (int i = 0; i < 3; ++i)
    {
        paths.push_back(folder.file("unawaited" + std::to_string(i) + ".jpg"));
        (void)writeFacialPictureLater(large, paths.back());
    }
    waitForFacialPictures();
    for (const std::string& path : paths)
        EXPECT_TRUE(bytesOf(path) == atOnce.str()) << path << ": drawn whole before the wait returned";
    // Nothing asked: the wait returns at once.
    waitForFacialPictures();
}

TEST_F(AbutmentImageView, AViewThatMayFinishLaterWritesItsPictureBeforeFinishRunAnswers)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kImageCase), kImageTooth, false);
    RealSolidModels real(*abutment.getSolid());
    ExportImageView view("ExportImageView", &abutment);
    std::ostringstream atOnce;
    ASSERT_TRUE(view.runOnStream(atOnce));
    view.mayFinishLater = true;
    const std::string path = folder.file("8181-8a.jpg");
    ASSERT_TRUE(view.run(path));
    ASSERT_TRUE(view.finishRun());
    EXPECT_TRUE(bytesOf(path) == atOnce.str());
    EXPECT_TRUE(view.finishRun()) << "nothing left";
    // A failure shows in finishRun.
    ASSERT_TRUE(view.run(folder.file("missing/folder/8181-8a.jpg")));
    EXPECT_FALSE(view.finishRun());
}

} // namespace
} // namespace KTV::test
