#include "export/views/FacialPicture.h"

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Point3.h"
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
#include <vtk_glew.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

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
vtkSmartPointer<vtkRenderWindow>& threadWindow()
{
    thread_local vtkSmartPointer<vtkRenderWindow> window;
    return window;
}

vtkRenderWindow* pictureWindow()
{
    vtkSmartPointer<vtkRenderWindow>& window = threadWindow();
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

// The pictures' thread: runs the pictures asked in turn; leaving, it runs those still asked, then
// ends (its window goes with it).
class PictureThread
{
public:
    PictureThread() : m_thread([this] { run(); }) {}
    ~PictureThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    std::future<bool> post(std::function<bool()> picture)
    {
        std::packaged_task<bool()> task(std::move(picture));
        std::future<bool> answer = task.get_future();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
        return answer;
    }

    // Returns once every picture asked so far is drawn.
    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_tasks.empty() && !m_drawing; });
    }

private:
    void run()
    {
        for (;;)
        {
            std::packaged_task<bool()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
                m_drawing = true;
            }
            task();
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_drawing = false;
            }
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::packaged_task<bool()>> m_tasks;
    bool m_drawing = false;
    bool m_stop = false;
    std::thread m_thread; // last: starts when the rest is made
};

// Made once and never destroyed: joined at the process's exit, the thread would take its window
// and context down while the exit tears down the driver and the X connection under them. Every
// picture asked is awaited before the exit, by its writer or by waitForFacialPictures().
std::atomic<PictureThread*> madePictureThread{nullptr};

PictureThread& pictureThread()
{
    static PictureThread* const pictures = madePictureThread = new PictureThread;
    return *pictures;
}

} // namespace

void waitForFacialPictures()
{
    if (PictureThread* pictures = madePictureThread)
        pictures->waitUntilIdle();
}

std::future<bool> writeFacialPictureLater(TriangleMesh mesh, std::string path)
{
    return pictureThread().post([mesh = std::move(mesh), path = std::move(path)]
                                { return writeFacialPicture(mesh, &path, nullptr); });
}

std::string xDisplayFault()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "not set";
    // The connection that answered stays open for the process: an X server resets when its last
    // client goes, and the pictures' window, opened a moment later, would find it resetting.
    static std::mutex mutex;
    static xcb_connection_t* held = nullptr;
    static std::string heldDisplay;
    std::lock_guard<std::mutex> lock(mutex);
    if (held && heldDisplay == display && xcb_connection_has_error(held) == 0)
        return std::string();
    // A server that refuses the connection gives its reason, which XCB writes on standard error:
    // taken into the answer instead.
    int reasons[2] = {-1, -1};
    const int console = ::dup(2);
    const bool caught =
        console >= 0 && ::pipe2(reasons, O_CLOEXEC | O_NONBLOCK) == 0 && ::dup2(reasons[1], 2) == 2;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const int error = xcb_connection_has_error(connection);
    std::string reason;
    if (console >= 0)
    {
        ::dup2(console, 2);
        ::close(console);
    }
    if (caught)
    {
        char text[512];
        const ssize_t got = ::read(reasons[0], text, sizeof text);
        if (got > 0)
            reason.assign(text, std::size_t(got));
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
            reason.pop_back();
    }
    for (const int end : reasons)
        if (end >= 0)
            ::close(end);
    if (error == 0)
    {
        if (held)
            xcb_disconnect(held);
        held = connection;
        heldDisplay = display;
        return std::string();
    }
    xcb_disconnect(connection);
    if (!reason.empty())
        return "\"" + std::string(display) + "\" refuses this program: " + reason;
    return "\"" + std::string(display) + "\" cannot be opened: no X server takes connections there";
}

bool hasXDisplay()
{
    return xDisplayFault().empty();
}

void prepareFacialPictures()
{
    if (!hasXDisplay())
        return;
    pictureThread().post(
        []
        {
            TriangleMesh triangle;
            triangle.addVertex(Point3(0.0, 0.0, 0.0));
            triangle.addVertex(Point3(0.0, 1.0, 0.0));
            triangle.addVertex(Point3(0.0, 0.0, 1.0));
            triangle.addTriangle(0, 1, 2);
            std::ostringstream discarded;
            return writeFacialPicture(triangle, nullptr, &discarded);
        });
}

bool writeFacialPicture(const TriangleMesh& mesh, const std::string* path, std::ostream* out)
{
    if (mesh.getNumberOfTriangles() == 0 || (!threadWindow() && !hasXDisplay()))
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
    const vtkSmartPointer<vtkRenderWindow> window = pictureWindow();
    const HeldRenderer held(window, renderer);
    window->Render();
    // A frame buffer or a buffer the driver could not allocate leaves the picture undrawn: the
    // errors of the drawing (all taken from the context) fail it, and the next picture gets a
    // new window.
    bool drawn = true;
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
        drawn = false;
    if (!drawn)
    {
        threadWindow() = nullptr;
        std::error_code error;
        if (path)
            std::filesystem::remove(*path, error);
        return false;
    }

    // The picture is read from the frame just drawn: drawing it again gives the same pixels.
    vtkNew<vtkWindowToImageFilter> image;
    image->SetInput(window);
    image->ShouldRerenderOff();
    image->ReadFrontBufferOn();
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
