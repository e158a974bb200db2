// Pictures of real scenes against their baselines, as a person would compare them: one-pixel
// shifts and shading noise pass, a missing, misplaced or wrongly coloured part fails.
// KTV_WRITE_BASELINES=1 writes new baselines (look at them before committing); a failed picture
// and its difference image stay in the test's working folder.
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/Style.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>
#include <vtkSphereSource.h>

#include <functional>
#include <vector>

#include <unistd.h>

#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkImageDifference.h>
#include <vtkImageExtractComponents.h>
#include <vtkNew.h>
#include <vtkPNGReader.h>
#include <vtkPNGWriter.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace brandel
{
namespace
{

namespace fs = std::filesystem;
using scenetest::SpherePart;
using scenetest::SphereView;

// Largest thresholded error that still passes, fixed once for the software renderer.
constexpr double kPictureAllowance = 10.0;

// The red, green and blue of a PNG.
vtkSmartPointer<vtkImageData> readRgb(const std::string& path)
{
    // The pipeline keeps components 0 to 2, so an alpha channel in either PNG takes no part in the
    // comparison.
    vtkNew<vtkPNGReader> reader;
    reader->SetFileName(path.c_str());
    vtkNew<vtkImageExtractComponents> rgb;
    rgb->SetInputConnection(reader->GetOutputPort());
    rgb->SetComponents(0, 1, 2);
    rgb->Update();
    auto image = vtkSmartPointer<vtkImageData>::New();
    // The reader and the filter die when this function returns. The deep copy gives the caller
    // pixels that no longer depend on them.
    image->DeepCopy(rgb->GetOutput());
    return image;
}

// Both pictures go through readRgb, so the difference filter gets plain three-component images.
// The filter is returned rather than a number because checkAgainstBaseline needs its error and
// also its output image.
vtkSmartPointer<vtkImageDifference> compare(const std::string& picture, const std::string& other)
{
    auto difference = vtkSmartPointer<vtkImageDifference>::New();
    difference->SetInputData(readRgb(picture));
    difference->SetImageData(readRgb(other));
    // Differences up to this threshold per pixel are tolerated. With shifting allowed, a pixel may
    // match a neighbour of its counterpart, and averaging evens out fine noise, so that edges
    // drawn one pixel off do not add up to a failure.
    difference->SetThreshold(16);
    difference->AllowShiftOn();
    difference->AveragingOn();
    // The error sums are filled while the filter runs, so it must run here, before a caller reads
    // GetThresholdedError.
    difference->Update();
    return difference;
}

double pictureError(const std::string& picture, const std::string& other)
{
    return compare(picture, other)->GetThresholdedError();
}

// Empty when the picture matches its baseline, else what went wrong.
std::string checkAgainstBaseline(const std::string& picture, const std::string& baselineName)
{
    const fs::path baseline = fs::path(KTV_SCENE_BASELINES) / baselineName;
    const char* write = std::getenv("KTV_WRITE_BASELINES");
    // Only the exact value "1" switches to writing; unset or any other value compares. In writing
    // mode the function reports success without comparing, so a test then fails only through its
    // other expectations.
    if (write && std::string(write) == "1")
    {
        fs::copy_file(picture, baseline, fs::copy_options::overwrite_existing);
        return "";
    }
    // A missing baseline counts as a failure, so a new picture test cannot pass before its
    // baseline has been written.
    if (!fs::exists(baseline))
        return "no baseline " + baseline.string();
    vtkSmartPointer<vtkImageDifference> difference = compare(picture, baseline.string());
    const double error = difference->GetThresholdedError();
    if (error <= kPictureAllowance)
        return "";
    // The picture lies in the fixture's temporary folder, which TearDown deletes. This copy in the
    // working folder survives the test, and a later failure of the same name overwrites it.
    const fs::path kept = fs::current_path() / baselineName;
    fs::copy_file(picture, kept, fs::copy_options::overwrite_existing);
    vtkNew<vtkPNGWriter> writer;
    // The writer draws on the filter that has already run, so the saved image shows the
    // differences behind the reported error.
    writer->SetInputConnection(difference->GetOutputPort());
    writer->SetFileName((fs::current_path() / ("difference_" + baselineName)).string().c_str());
    writer->Write();
    return "error " + std::to_string(error) + " against " + baseline.string() + "; picture kept as " +
           kept.string();
}

class ScenePictures : public ::testing::Test
{
protected:
    // The order matters: a Qt widget needs the application object, and the scene manager is given
    // a widget that has been shown and has had its events processed. The fixed 400 by 300 size
    // keeps pictures comparable with their baselines.
    void SetUp() override
    {
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        widget->setFixedSize(400, 300);
        widget->show();
        QApplication::processEvents();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
        // The camera looks down the z axis from 50 units away with y up. In parallel projection a
        // scale of 5 is half the visible height, so the picture spans y from -5 to 5.
        vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
        camera->SetPosition(0, 0, 50);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetViewUp(0, 1, 0);
        camera->SetParallelScale(5);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's pictures.
        folder = fs::temp_directory_path() / ("scene_pictures_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // The scene goes first, while the components its views point at, the bus and the widget still
    // exist. The current bus is cleared before the bus object dies, so that
    // CommandManager::current() cannot hand out a dead one.
    void TearDown() override
    {
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
        fs::remove_all(folder);
    }
    // Brings the views up to date, saves the scene under the given name in the temporary folder
    // and returns the full path. Each call needs its own name if the pictures are to be compared
    // afterwards.
    std::string picture(const std::string& name)
    {
        scene->updateComponentViews(nullptr);
        // Parts are added, moved and clipped after the camera was placed, so the near and far
        // planes are fitted again before each picture; otherwise they could cut parts away.
        scene->getRenderer()->ResetCameraClippingRange();
        const std::string path = (folder / name).string();
        scene->saveImage(path, {}, 0, 0);
        return path;
    }

    // Members are destroyed in reverse order of declaration, which gives the same sequence as
    // TearDown: scene, root, bus, widget.
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<SpherePart> root;
    std::unique_ptr<SceneManager> scene;
    fs::path folder;
};

TEST_F(ScenePictures, ACastClippedThroughItsMiddle)
{
    auto* part = new SpherePart(root.get(), "UpperCast", 0, 3.0);
    // The clip point below carries the same 0.5 along x, so the plane with its normal along x
    // passes through the middle of the shifted part.
    part->translateX(0.5);
    auto* cast = new CastComponentView(part, "UpperCastView#0");
    scene->addComponentView(cast, nullptr);
    cast->setColor(0.9, 0.85, 0.7, 1.0);
    // Taken before clipping is switched on, as the counterpart for the last check. A baseline
    // written while clipping had no effect would match itself, but the whole and the clipped
    // picture would then be equal and that check would fail.
    const std::string whole = picture("cast_whole.png");
    cast->setClipping(true, KTV::Point3(0.5, 0, 0), KTV::Vector3(1, 0, 0));
    const std::string clipped = picture("cast_clipped.png");
    const std::string failure = checkAgainstBaseline(clipped, "cast_clipped.png");
    EXPECT_TRUE(failure.empty()) << failure;
    // The comparison sees the missing half.
    EXPECT_GT(pictureError(whole, clipped), kPictureAllowance);
}

TEST_F(ScenePictures, AHighlightedViewBesideOneThatIsNot)
{
    const double left[3] = {-2.5, 0, 0};
    const double right[3] = {2.5, 0, 0};
    auto* plain = new SphereView(new SpherePart(root.get(), "Plain", 8, 2.0, left), "AbutmentView#8");
    auto* lit = new SphereView(new SpherePart(root.get(), "Lit", 9, 2.0, right), "AbutmentView#9");
    scene->addComponentView(plain, nullptr);
    scene->addComponentView(lit, nullptr);
    // Both views get the same colour, so the highlight is the only thing that changes between the
    // two pictures.
    plain->setColor(0.5, 0.5, 0.2, 1.0);
    lit->setColor(0.5, 0.5, 0.2, 1.0);
    const std::string same = picture("both_plain.png");
    lit->setHighlight(true);
    const std::string highlighted = picture("highlighted.png");
    const std::string failure = checkAgainstBaseline(highlighted, "highlighted.png");
    EXPECT_TRUE(failure.empty()) << failure;
    // The comparison sees the lighter colour.
    EXPECT_GT(pictureError(same, highlighted), kPictureAllowance);
}

} // namespace
} // namespace brandel

namespace brandel
{
namespace
{

// A statistical anterior crown whose surface is a fixed sphere.
class PictureCrown : public KTV::AnteriorComp
{
public:
    PictureCrown(vtkSmartPointer<vtkPolyData> surface)
        : KTV::AnteriorComp("Crown", CaseId(4711), 8), m_surface(surface)
    {
    }
    // Returns the given sphere whatever the model holds, so the distance map can be built point by
    // point for a known surface.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    // The reference keeps the surface alive after the sphere source in heatMapPicture is gone.
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The crown of the active tooth 8 with distances running from -0.15 at the bottom to 0.25 at the
// top of a sphere of radius 4, its heat map in the scheme given.
std::string heatMapPicture(ScenePictures& test, SceneManager& scene, SpherePart& root,
                           const std::string& scheme, const std::string& name,
                           const std::function<std::string(const std::string&)>& take)
{
    // The scheme, the active tooth and the heat map switch are shared by the whole process. The
    // scheme found here is put back at the end, so that later tests do not draw with this one.
    const std::string oldScheme = KTV::Config::getString("CrownUi", "HeatMapScheme");
    KTV::Config::overrideItem("CrownUi", "HeatMapScheme", scheme);
    // Each call hangs a further unit and crown under the same root. The caller removes the views
    // between calls, so only the newest crown is drawn.
    auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 8);
    root.addChild(unit);
    auto sphere = vtkSmartPointer<vtkSphereSource>::New();
    sphere->SetRadius(4.0);
    sphere->SetThetaResolution(48);
    sphere->SetPhiResolution(48);
    sphere->Update();
    vtkSmartPointer<vtkPolyData> surface = sphere->GetOutput();
    auto* crown = new PictureCrown(surface);
    unit->addChild(crown);
    crown->setModel(new KTV::LSMCrown(8, 2, 0, true));
    std::vector<double> distances;
    // One distance for each surface point, in point order, linear in y: y = -4 gives -0.15, y = 0
    // gives 0.05 and y = 4 gives 0.25. The picture thus covers negative and positive distances.
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
        distances.push_back(-0.15 + 0.4 * (surface->GetPoint(i)[1] + 4.0) / 8.0);
    crown->setDistanceMap(distances);
    crown->setDistanceMapValid(true);
    // Both flags are set before the picture is taken, because the view is updated inside take.
    KTV::activeToothNumber = 8;
    KTV::crownHeatMapShown = true;
    auto* view = new CrownComponentView(crown, "CrownView#8");
    scene.addComponentView(view, nullptr);
    scene.getRenderer()->GetActiveCamera()->SetParallelScale(5);
    const std::string path = take(name);
    // Reset only after take has updated the views and saved the file; earlier, the picture would
    // be drawn with the flags already off.
    KTV::activeToothNumber = 0;
    KTV::crownHeatMapShown = false;
    KTV::Config::overrideItem("CrownUi", "HeatMapScheme", oldScheme);
    (void)test;
    return path;
}

TEST_F(ScenePictures, ACrownsGradientAndThreeBandHeatMaps)
{
    // picture is a protected member of the fixture, out of reach for the free function
    // heatMapPicture, so the test body hands it over as a callable.
    auto take = [this](const std::string& name) { return picture(name); };
    const std::string gradient = heatMapPicture(*this, *scene, *root, "Skerv", "crown_gradient.png", take);
    std::string failure = checkAgainstBaseline(gradient, "crown_gradient.png");
    EXPECT_TRUE(failure.empty()) << failure;
    // Both crowns use the same sphere in the same place, so the first view has to go before the
    // second picture is taken.
    scene->removeAllComponentViews();
    const std::string bands = heatMapPicture(*this, *scene, *root, "Bands", "crown_bands.png", take);
    failure = checkAgainstBaseline(bands, "crown_bands.png");
    EXPECT_TRUE(failure.empty()) << failure;
    // Guards against a scheme setting that has no effect: two equal pictures could each match a
    // baseline written from them, but not pass here.
    EXPECT_GT(pictureError(gradient, bands), kPictureAllowance) << "the two schemes differ";
}

// A statistical crown of the active tooth 14 from its occlusal side with three custom morph points,
// each under its handle sphere.
TEST_F(ScenePictures, AStatisticalCrownWithThreeMorphPointHandles)
{
    // The session is shared by the process. It is reset before the style is changed below, and
    // again at the end so that the changed sphere radius does not reach other tests.
    KTV::Session::reset();
    KTV::fixtures::DataRoot data("scene-pictures-morph");
    KTV::fixtures::TemplateShape shape;
    shape.rows = 10;
    shape.cols = 48;
    shape.crown = true;
    shape.anatomicalFrame = true;
    KTV::fixtures::writeArchTemplates(data.acm(), shape);
    // Stands between writing the templates and creating the LSMCrown, so that crown data loaded by
    // an earlier test is not used in place of the new templates.
    KTV::LSMCrownData::forgetLoaded();
    // Set before any handle is created, so that all three handles are built with this radius.
    KTV::Session::instance()->style()->set("*3DWidgets*SphereRadius", "0.8");
    auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 14);
    root->addChild(unit);
    auto* crown = new KTV::CrownComp("Crown", CaseId(4711), 14);
    unit->addChild(crown);
    auto* model = new KTV::LSMCrown(14, 2, 0, false);
    crown->setModel(model);
    KTV::activeToothNumber = 14;
    auto* view = new CrownComponentView(crown, "CrownView#14");
    scene->addComponentView(view, nullptr);
    CaseEditor editor("CaseEditor");
    // Three vertices of the occlusal half, spread around the crown.
    const std::vector<KTV::Point3>& points = model->getMesh(false).points;
    const std::size_t n = points.size();
    // Starts a sixth of the way into the vertices and takes every sixteenth, a third of the 48
    // columns; with 480 vertices that would be 80, 96 and 112. The loop ends at 26 morph points,
    // so three new handles mean that the model began with 23.
    for (std::size_t k = n / 6; k < n && model->morphPoints.size() < 26; k += 16)
        editor.createMorphPointHandle(scene.get(), crown, static_cast<int>(k), true);
    // Stops the test here if the loop did not make exactly three handles, since the picture would
    // then be of a different scene.
    ASSERT_EQ(scene->findComponentViews("Crown\\.MorphPoint.*").size(), 3u);
    // The centre is the mean of all vertices. Each is divided by n as it is added, so no final
    // division follows.
    KTV::Point3 centre(0.0, 0.0, 0.0);
    for (const KTV::Point3& p : points)
        centre = KTV::Point3(centre.x + p.x / n, centre.y + p.y / n, centre.z + p.z / n);
    // The camera stands 50 units from the centre on the negative y side and looks along y. The
    // view-up vector must change too: the fixture's (0, 1, 0) would be parallel to the viewing
    // direction and leave the camera's roll undefined.
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    camera->SetFocalPoint(centre.x, centre.y, centre.z);
    camera->SetPosition(centre.x, centre.y - 50.0, centre.z);
    camera->SetViewUp(0.0, 0.0, -1.0);
    camera->SetParallelScale(7);
    const std::string path = picture("crown_morph_points.png");
    const std::string failure = checkAgainstBaseline(path, "crown_morph_points.png");
    EXPECT_TRUE(failure.empty()) << failure;
    // The views go before the active tooth and the session are reset, and while the local editor
    // and data root still exist; both are destroyed at the end of this body, before TearDown runs.
    scene->removeAllComponentViews();
    KTV::activeToothNumber = 0;
    KTV::Session::reset();
}

} // namespace
} // namespace brandel
