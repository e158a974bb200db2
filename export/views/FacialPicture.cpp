#include "export/views/FacialPicture.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkJPEGWriter.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <system_error>

// The off-screen pictures need the OpenGL and font back ends of the rendering classes.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkRenderingFreeType);

namespace KTV
{

void detail::placeImageCamera(const double bounds[6], vtkCamera* camera)
{
    const double hx = std::fabs(bounds[1] - bounds[0]) / 2.0;
    const double hy = std::fabs(bounds[3] - bounds[2]) / 2.0;
    const double hz = std::fabs(bounds[5] - bounds[4]) / 2.0;
    const double half = camera->GetViewAngle() * M_PI / 180.0 / 2.0;
    const double d = (hy < hz ? hz : hy) / std::tan(half);
    const double ym = (bounds[2] + bounds[3]) / 2.0;
    camera->SetFocalPoint(0.0, ym, 0.0);
    camera->SetPosition(-(d + hx), ym, (bounds[4] + bounds[5]) / 2.0);
    camera->SetViewUp(0.0, -1.0, 0.0);
    camera->ParallelProjectionOn();
    camera->SetParallelScale(hy * 1.2);
}

namespace
{

// The thread's off-screen window, made on first use and kept: a new window costs an OpenGL
// context and the compiling of its shaders, more than drawing the picture does.
vtkRenderWindow* pictureWindow()
{
    thread_local vtkSmartPointer<vtkRenderWindow> window;
    if (!window)
    {
        window = vtkSmartPointer<vtkRenderWindow>::New();
        window->SetSize(1200, 1200);
        window->SetPosition(0, 0);
        window->SetOffScreenRendering(1);
    }
    return window;
}

// A picture's renderer in the window while it lives; leaving, it takes the picture's actors and
// their graphics resources with it.
class HeldRenderer
{
public:
    HeldRenderer(vtkRenderWindow* window, vtkRenderer* renderer) : m_window(window), m_renderer(renderer)
    {
        m_window->AddRenderer(m_renderer);
    }
    ~HeldRenderer() { m_window->RemoveRenderer(m_renderer); }
    HeldRenderer(const HeldRenderer&) = delete;
    HeldRenderer& operator=(const HeldRenderer&) = delete;

private:
    vtkRenderWindow* m_window;
    vtkRenderer* m_renderer;
};

} // namespace

bool writeFacialPicture(const TriangleMesh& mesh, const std::string* path, std::ostream* out)
{
    if (mesh.getNumberOfTriangles() == 0)
        return false;
    vtkNew<vtkPolyData> polyData;
    triangleMeshToPolyData(mesh, polyData);

    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(polyData);
    vtkNew<vtkProperty> property;
    property->SetColor(0.37, 0.52, 0.82);
    property->SetOpacity(1.0);
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->SetProperty(property);

    vtkNew<vtkCamera> camera;
    detail::placeImageCamera(polyData->GetBounds(), camera);

    vtkNew<vtkTextActor> caption;
    caption->SetTextScaleModeToNone();
    caption->SetInput("FACIAL SIDE");
    caption->SetDisplayPosition(1100, 585);
    vtkTextProperty* text = caption->GetTextProperty();
    text->SetFontFamilyToArial();
    text->SetJustificationToLeft();
    text->BoldOn();
    text->ItalicOff();
    text->ShadowOn();
    text->SetColor(0.0, 0.0, 0.0);
    text->SetFontSize(16);

    vtkNew<vtkRenderer> renderer;
    renderer->AddActor(actor);
    renderer->AddActor2D(caption);
    renderer->SetActiveCamera(camera);
    renderer->SetBackground(1.0, 1.0, 1.0);
    vtkRenderWindow* window = pictureWindow();
    const HeldRenderer held(window, renderer);
    window->Render();

    vtkNew<vtkWindowToImageFilter> image;
    image->SetInput(window);
    vtkNew<vtkJPEGWriter> writer;
    writer->SetInputConnection(image->GetOutputPort());
    writer->SetQuality(70);
    writer->ProgressiveOn();
    if (path)
    {
        // A file left from an earlier export must not pass for this picture.
        std::error_code error;
        std::filesystem::remove(*path, error);
        writer->SetFileName(path->c_str());
        writer->Write();
        return writer->GetErrorCode() == 0 && std::filesystem::is_regular_file(*path, error) &&
               std::filesystem::file_size(*path, error) > 0 && !error;
    }
    writer->WriteToMemoryOn();
    writer->Write();
    vtkUnsignedCharArray* bytes = writer->GetResult();
    if (writer->GetErrorCode() != 0 || !bytes || bytes->GetNumberOfValues() == 0 || !out)
        return false;
    out->write(reinterpret_cast<const char*>(bytes->GetPointer(0)), bytes->GetNumberOfValues());
    return static_cast<bool>(*out);
}

} // namespace KTV
