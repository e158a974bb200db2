// Pictures of measured distances against their baselines, as a person would compare them: the
// ruler's line, end handles and label over a box, in 2D and in 3D. One-pixel shifts and shading noise
// pass. KTV_WRITE_BASELINES=1 writes new baselines (look at them before committing); a failed
// picture and its difference image stay in the test's working folder.
#include "TempFolder.h"
#include "editor/3DWidgets/measure/CmmDistanceControl.h"
#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"
#include "editor/3DWidgets/tests/measure/MeasureTestSupport.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkImageData.h>
#include <vtkImageDifference.h>
#include <vtkImageExtractComponents.h>
#include <vtkPNGReader.h>
#include <vtkPNGWriter.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Largest thresholded error that still passes, fixed once for the software renderer.
constexpr double kRulerPictureAllowance = 10.0;

vtkSmartPointer<vtkImageData> rulerPictureRgb(const std::string& path)
{
    vtkNew<vtkPNGReader> reader;
    reader->SetFileName(path.c_str());
    vtkNew<vtkImageExtractComponents> rgb;
    rgb->SetInputConnection(reader->GetOutputPort());
    rgb->SetComponents(0, 1, 2);
    rgb->Update();
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->DeepCopy(rgb->GetOutput());
    return image;
}

// Empty when the picture matches its baseline, else what went wrong.
std::string rulerAgainstBaseline(const std::string& picture, const std::string& baselineName)
{
    const fs::path baseline = fs::path(KTV_MEASURE_BASELINES) / baselineName;
    const char* write = std::getenv("KTV_WRITE_BASELINES");
    if (write && std::string(write) == "1")
    {
        fs::copy_file(picture, baseline, fs::copy_options::overwrite_existing);
        return "";
    }
    if (!fs::exists(baseline))
        return "no baseline " + baseline.string();
    vtkNew<vtkImageDifference> difference;
    difference->SetInputData(rulerPictureRgb(picture));
    difference->SetImageData(rulerPictureRgb(baseline.string()));
    difference->SetThreshold(16);
    difference->AllowShiftOn();
    difference->AveragingOn();
    difference->Update();
    const double error = difference->GetThresholdedError();
    if (error <= kRulerPictureAllowance)
        return "";
    const fs::path kept = fs::current_path() / baselineName;
    fs::copy_file(picture, kept, fs::copy_options::overwrite_existing);
    vtkNew<vtkPNGWriter> writer;
    writer->SetInputConnection(difference->GetOutputPort());
    writer->SetFileName((fs::current_path() / ("difference_" + baselineName)).string().c_str());
    writer->Write();
    return "error " + std::to_string(error) + " against " + baseline.string() + "; picture kept as " +
           kept.string();
}

// A grey box whose front face (z = 2) lies in the focal plane, measured across by two clicks; the
// picture is written into folder.
std::string measuredPicture(const KTV::test::TempFolder& folder, int use3D, const std::string& name)
{
    ktvmeasuretest::MeasureScene scene;
    vtkNew<vtkCubeSource> box;
    box->SetXLength(4.0);
    box->SetYLength(4.0);
    box->SetZLength(4.0);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(box->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.45, 0.45, 0.5);
    scene.renderer->AddActor(actor);
    scene.renderer->SetBackground(0.1, 0.1, 0.15);
    vtkCamera* camera = scene.renderer->GetActiveCamera();
    camera->SetPosition(0.0, 0.0, 22.0);
    camera->SetFocalPoint(0.0, 0.0, 2.0);
    camera->SetClippingRange(5.0, 40.0);

    vtkNew<CmmDistanceControl> control;
    control->SetUse3D(use3D);
    control->SetInteractor(scene.interactor);
    control->SetCurrentRenderer(scene.renderer);
    control->CreateDefaultRepresentation();
    auto* rep = static_cast<CmmDistanceRepresentation*>(control->GetRepresentation());
    rep->SetLineColor(0.0, 1.0, 0.5);
    rep->SetLabelColor(0.0, 1.0, 1.0);
    rep->SetLabelFormat("%-#6.3g mm");
    control->SetEnabled(1);
    scene.window->Render();
    const auto a = scene.displayOf(-1.5, -1.0, 2.0);
    const auto b = scene.displayOf(1.5, 1.0, 2.0);
    const int ax = static_cast<int>(std::lround(a[0]));
    const int ay = static_cast<int>(std::lround(a[1]));
    const int bx = static_cast<int>(std::lround(b[0]));
    const int by = static_cast<int>(std::lround(b[1]));
    scene.press(ax, ay);
    scene.release(ax, ay);
    scene.move(bx, by);
    scene.press(bx, by);
    scene.release(bx, by);
    scene.window->Render();

    vtkNew<vtkWindowToImageFilter> capture;
    capture->SetInput(scene.window);
    capture->ReadFrontBufferOff();
    capture->Update();
    const std::string picture = folder.file(name);
    vtkNew<vtkPNGWriter> writer;
    writer->SetInputConnection(capture->GetOutputPort());
    writer->SetFileName(picture.c_str());
    writer->Write();
    return picture;
}

TEST(MeasurePictures, ThreeDimensionalRulerShowsLineHandlesAndLabel)
{
    KTV::test::TempFolder folder("measure-ruler-3d");
    const std::string picture = measuredPicture(folder, 1, "ruler_3d.png");
    EXPECT_EQ(rulerAgainstBaseline(picture, "ruler_3d.png"), "");
}

TEST(MeasurePictures, TwoDimensionalRulerShowsAxisAndTitle)
{
    KTV::test::TempFolder folder("measure-ruler-2d");
    const std::string picture = measuredPicture(folder, 0, "ruler_2d.png");
    EXPECT_EQ(rulerAgainstBaseline(picture, "ruler_2d.png"), "");
}

} // namespace
