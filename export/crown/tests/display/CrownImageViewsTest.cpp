// The crown pictures rendered off screen (under an X server) from real crown solids: the JPEG read
// back (size, crown colour, the dark caption), the same bytes through the stream, the version line
// of the partial cut-back view and the refusals.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/asa/AsaCrownImageView.h"
#include "export/crown/cr/CRCrownImageView.h"
#include "export/crown/pcb/PcbCrownImageView.h"
#include "export/crown/sr/SRCrownImageView.h"
#include "export/crown/temp/TempCrownImageView.h"

#include "export/crown/tests/CrownViewerFixture.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"

#include <gtest/gtest.h>
#include <vtkImageData.h>
#include <vtkJPEGReader.h>
#include <vtkNew.h>
#include <vtkSmartPointer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// A decoded JPEG with its size. The image is held by a smart pointer, so it stays valid as long as
// the picture or a copy of it does.
struct Picture
{
    int width = 0;
    int height = 0;
    vtkSmartPointer<vtkImageData> image;
    // RGB of the pixel at (x, y) from the lower left corner.
    std::vector<int> at(int x, int y) const
    {
        std::vector<int> rgb;
        // The third coordinate is 0 because the image has a single slice; c picks red, green and
        // blue in turn. Nothing checks x and y, so callers must stay inside the width and height.
        for (int c = 0; c < 3; ++c)
            rgb.push_back(static_cast<int>(image->GetScalarComponentAsDouble(x, y, 0, c)));
        return rgb;
    }
};

// Decodes the file with VTK's own reader, so a picture is judged by its pixels after compression
// and not by what was rendered in memory.
Picture readJpeg(const std::string& path)
{
    vtkNew<vtkJPEGReader> reader;
    reader->SetFileName(path.c_str());
    // The reader does its work only here; before Update its output has neither size nor pixels.
    reader->Update();
    Picture picture;
    // The picture takes its own reference, which keeps the image alive after the reader is
    // destroyed at the end of the function.
    picture.image = reader->GetOutput();
    int dimensions[3];
    picture.image->GetDimensions(dimensions);
    picture.width = dimensions[0];
    picture.height = dimensions[1];
    return picture;
}

// Pixels of the picture, near the colour, in the box.
int countNear(const Picture& picture, int x0, int y0, int x1, int y1,
              const std::function<bool(int, int, int)>& test)
{
    // The box excludes its upper bounds, so 0, 0, 1200, 1200 covers a picture of 1200 by 1200
    // exactly, up to pixel 1199.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const std::vector<int> p = picture.at(x, y);
            count += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    return count;
}

// Compares the order of the channels and not fixed values, because lighting changes the
// brightness. The full colour is about 94, 133, 209 with a blue to red distance of 115 and counts;
// at three tenths of that light it is 28, 40, 63, the distance is 35 and it does not. White and
// grey fail the strict order.
bool crownBlue(int r, int g, int b)
{
    // (0.37, 0.52, 0.82) lit: blue over green over red.
    return b > g && g > r && b - r > 40;
}

// The caption's text: dark grey (the crown's shaded sides are dark blue).
bool dark(int r, int g, int b)
{
    // All channels must be low and nearly equal. A grey of 60, 62, 66 passes, while a shaded crown
    // pixel of 28, 40, 63 fails because blue and red are 35 apart. The tolerance of 8 leaves room
    // for small colour shifts from JPEG compression.
    return r < 80 && g < 80 && b < 80 && std::abs(b - r) < 8 && std::abs(g - r) < 8;
}

class CrownImageViews : public CrownViewerFixture
{
};

TEST_F(CrownImageViews, CementedFamilyPicturesWithCaptionAndTheSameBytesThroughTheStream)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    auto* temporary = addSolidCrown<TempCrownComp>(translationRecord(0.0, 0.0, 0.0));
    // The table holds makers instead of views, so that the file and the stream are each written by
    // a new view.
    const struct
    {
        const char* member;
        std::function<std::unique_ptr<ExportView>()> make;
    } cases[] = {
        {"CR", [&] { return std::make_unique<CRCrownImageView>("CementRetainedCrownImageView", crown); }},
        {"ASA", [&] { return std::make_unique<AsaCrownImageView>("AsaCrownImageView", crown); }},
        {"PCB", [&] { return std::make_unique<PcbCrownImageView>("PartialCutbackCrownImageView", crown); }},
        {"Temp", [&] { return std::make_unique<TempCrownImageView>("TempCrownImageView", temporary); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.member);
        const std::string path = folder.file(std::string(c.member) + ".jpg");
        // Stops the test on failure, since reading the picture back would make no sense without
        // the file.
        ASSERT_TRUE(c.make()->run(path));
        const Picture picture = readJpeg(path);
        EXPECT_EQ(picture.width, 1200);
        EXPECT_EQ(picture.height, 1200);
        // A low bound, under one percent of the 1,440,000 pixels: it proves that a crown is there
        // without fixing its exact outline.
        EXPECT_GT(countNear(picture, 0, 0, 1200, 1200, crownBlue), 10000) << "the crown is drawn";
        // Rows count from the bottom, so this strip lies at the right edge near half height.
        EXPECT_GT(countNear(picture, 1100, 585, 1200, 605, dark), 20) << "the caption";
        EXPECT_EQ(countNear(picture, 1000, 560, 1090, 580, dark), 0) << "nothing dark left of it";

        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(c.make()->runOnStream(out));
        // Holds only if rendering and encoding give the same result twice, as the two outputs come
        // from separate views.
        EXPECT_EQ(out.str(), readFileBytes(path));
    }
}

TEST_F(CrownImageViews, PartialCutbackViewPrintsTheVtkVersionOnEveryCall)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(PcbCrownImageView("v", crown).run(folder.file("pcb.jpg")));
    // Refused because the component is an abutment, yet the version line is printed before that,
    // which is why two lines are expected.
    EXPECT_FALSE(PcbCrownImageView("v", abutment).run(folder.file("none.jpg")));
    const std::string console = ::testing::internal::GetCapturedStdout();
    // The 9 is the major version of the VTK library built against; another major version changes
    // this text.
    EXPECT_EQ(console,
              "PcbCrownImageView::VTK_MAJOR_VERSION = 9\nPcbCrownImageView::VTK_MAJOR_VERSION = 9\n");
}

TEST_F(CrownImageViews, RefusalsWriteNothing)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    // Another component class.
    EXPECT_FALSE(TempCrownImageView("v", crown).run(folder.file("a.jpg")));
    EXPECT_FALSE(CRCrownImageView("v", abutment).run(folder.file("b.jpg")));
    std::ostringstream out;
    EXPECT_FALSE(CRCrownImageView("v", abutment).runOnStream(out));
    EXPECT_TRUE(out.str().empty());
    // A crown solid that has not computed a surface yet.
    auto* bare = new CementedCrownComp("Bare", brandel::CaseId(kUnitCase), 15);
    // The crown has a place in the unit like the others, so what stops the view is the solid
    // without a surface.
    unit->addChild(bare);
    EXPECT_FALSE(CRCrownImageView("v", bare).run(folder.file("c.jpg")));
    // A file the JPEG writer cannot make.
    fs::create_directories(folder.file("taken.jpg/inside"));
    // A folder that is not empty stands under the file's name, so it cannot be opened for writing.
    EXPECT_FALSE(CRCrownImageView("v", crown).run(folder.file("taken.jpg")));
    // The name taken.jpg is left out because it does exist, as the folder made above.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        EXPECT_FALSE(fs::exists(folder.file(name))) << name;
}

// Uses the fixture with a complete screw-retained crown and adds a temporary folder for the
// picture.
class ScrewRetainedImage : public ScrewRetainedCrownFixture
{
protected:
    TempFolder folder{"ScrewRetainedImage"};
};

TEST_F(ScrewRetainedImage, ThePictureOfTheSolidBroughtUpToDate)
{
    const std::string path = folder.file("sr.jpg");
    // The crown comes from the fixture and is handed to the view as it stands, with no update call
    // in the test.
    ASSERT_TRUE(SRCrownImageView("ScrewRetainedCrownImageView", crown).run(path));
    const Picture picture = readJpeg(path);
    EXPECT_EQ(picture.width, 1200);
    EXPECT_GT(countNear(picture, 0, 0, 1200, 1200, crownBlue), 10000);
}

TEST(CrownImageViewTypes, IdentifiersAndTypeTests)
{
    // Built with null components, as only the type tests are called and nothing is drawn.
    std::vector<std::pair<std::unique_ptr<ExportView>, int>> views;
    views.emplace_back(std::make_unique<CRCrownImageView>("v", nullptr), 9172);
    views.emplace_back(std::make_unique<AsaCrownImageView>("v", nullptr), 9121);
    views.emplace_back(std::make_unique<PcbCrownImageView>("v", nullptr), 9283);
    views.emplace_back(std::make_unique<TempCrownImageView>("v", nullptr), 9358);
    views.emplace_back(std::make_unique<SRCrownImageView>("v", nullptr), 9336);
    for (const auto& [view, typeId] : views)
    {
        EXPECT_EQ(view->getTypeId(), typeId);
        EXPECT_TRUE(view->isA(typeId));
        // The identifier 9216 is shared with the XML views, while 9205 is true for those and must
        // be false here.
        EXPECT_TRUE(view->isA(9216));
        EXPECT_FALSE(view->isA(9205));
        EXPECT_FALSE(view->isA(9207));
    }
}

} // namespace
} // namespace KTV::test
