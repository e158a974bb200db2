#include "export/crown/CrownImageViewBase.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/records/TransformParameters.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"

#include <vtkActor.h>
#include <vtkAutoInit.h>
#include <vtkCamera.h>
#include <vtkJPEGWriter.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkVersionMacros.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <stdexcept>

// The off-screen pictures need the OpenGL and font back ends of the rendering classes.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkRenderingFreeType);

namespace KTV
{

namespace
{

enum class Source
{
    CementedCrown,
    TempCrown,
    ScrewRetainedCrown
};

struct ImageLayout
{
    int typeId;
    Source source;
    // Prints the VTK version line before it renders.
    bool printsVersion;
};

constexpr ImageLayout kLayouts[] = {
    {9172, Source::CementedCrown, false},      {9121, Source::CementedCrown, false},
    {9283, Source::CementedCrown, true},       {9358, Source::TempCrown, false},
    {9336, Source::ScrewRetainedCrown, false},
};

const ImageLayout& layoutFor(int typeId)
{
    for (const ImageLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown image layout for type " + std::to_string(typeId));
}

// The crown's manufacturing surface placed by its path of insertion; false without a surface or for
// another component class.
bool placedCrownSurface(brandel::Component* component, Source source, TriangleMesh& mesh)
{
    SRCrownComp* crown = nullptr;
    if (source == Source::ScrewRetainedCrown)
    {
        crown = dynamic_cast<SRCrownComp*>(component);
        SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
        const TriangleMesh* built = solid ? solid->getSolidMesh() : nullptr;
        if (!built)
            return false;
        mesh = *built;
    }
    else
    {
        auto* cemented = source == Source::TempCrown ? dynamic_cast<TempCrownComp*>(component)
                                                     : dynamic_cast<CementedCrownComp*>(component);
        crown = cemented;
        // The surface as last computed: the picture does not recompute the solid.
        CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
        if (!solid || !solid->output || solid->output->GetNumberOfPolys() == 0)
            return false;
        polyDataToTriangleMesh(solid->output, mesh);
    }
    if (mesh.getNumberOfTriangles() == 0)
        return false;
    const TransformParameters& t = *crown->getTransformParameters();
    Transformer poi;
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), poi);
    mesh.transform(poi);
    return true;
}

// The crown seen from its negative x side in parallel projection, 1200 x 1200 off screen, with the
// caption; the writer is fed from the window and configured by the caller.
class CrownPicture
{
public:
    explicit CrownPicture(const TriangleMesh& mesh)
    {
        triangleMeshToPolyData(mesh, m_data);
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputData(m_data);
        auto property = vtkSmartPointer<vtkProperty>::New();
        property->SetColor(0.37, 0.52, 0.82);
        property->SetOpacity(1.0);
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        actor->SetProperty(property);

        auto camera = vtkSmartPointer<vtkCamera>::New();
        double b[6];
        m_data->GetBounds(b);
        const double angle = camera->GetViewAngle() * M_PI / 180.0;
        const double hx = std::fabs(b[1] - b[0]) / 2.0;
        const double hy = std::fabs(b[3] - b[2]) / 2.0;
        const double hz = std::fabs(b[5] - b[4]) / 2.0;
        const double r = hz > hy ? hz : hy;
        const double d = r / std::tan(angle / 2.0);
        const double cy = (b[2] + b[3]) / 2.0;
        const double cz = (b[4] + b[5]) / 2.0;
        camera->SetFocalPoint(0.0, cy, 0.0);
        camera->SetPosition(-(d + hx), cy, cz);
        camera->SetViewUp(0.0, -1.0, 0.0);
        camera->ParallelProjectionOn();
        camera->SetParallelScale(1.2 * hy);

        auto caption = vtkSmartPointer<vtkTextActor>::New();
        caption->SetTextScaleModeToNone();
        caption->SetInput("FACIAL SIDE");
        caption->SetDisplayPosition(1100, 585);
        vtkTextProperty* text = caption->GetTextProperty();
        text->SetFontFamilyAsString("Arial");
        text->SetJustificationToLeft();
        text->BoldOn();
        text->ItalicOff();
        text->ShadowOn();
        text->SetColor(0.0, 0.0, 0.0);
        text->SetFontSize(16);

        auto renderer = vtkSmartPointer<vtkRenderer>::New();
        m_window->AddRenderer(renderer);
        renderer->AddActor(actor);
        renderer->AddActor(caption);
        renderer->SetActiveCamera(camera);
        renderer->SetBackground(1.0, 1.0, 1.0);
        m_window->SetSize(1200, 1200);
        m_window->SetPosition(0, 0);
        m_window->SetOffScreenRendering(1);
        m_window->Render();

        m_capture->SetInput(m_window);
        m_writer->SetInputConnection(m_capture->GetOutputPort(0));
    }
    vtkJPEGWriter& writer() { return *m_writer; }

private:
    vtkSmartPointer<vtkPolyData> m_data = vtkSmartPointer<vtkPolyData>::New();
    vtkSmartPointer<vtkRenderWindow> m_window = vtkSmartPointer<vtkRenderWindow>::New();
    vtkSmartPointer<vtkWindowToImageFilter> m_capture = vtkSmartPointer<vtkWindowToImageFilter>::New();
    vtkSmartPointer<vtkJPEGWriter> m_writer = vtkSmartPointer<vtkJPEGWriter>::New();
};

} // namespace

CrownImageViewBase::CrownImageViewBase(const std::string& name, brandel::Component* component,
                                       const ExportViewDescription& description)
    : ExportView(name, component, description)
{
    layoutFor(description.typeId);
}

bool CrownImageViewBase::definition(std::string path)
{
    const ImageLayout& layout = layoutFor(getTypeId());
    if (layout.printsVersion)
        writeConsoleLine("PcbCrownImageView::VTK_MAJOR_VERSION = " + std::to_string(VTK_MAJOR_VERSION));
    TriangleMesh mesh;
    if (!placedCrownSurface(getComponent(), layout.source, mesh))
        return false;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    CrownPicture picture(mesh);
    vtkJPEGWriter& writer = picture.writer();
    writer.SetQuality(70);
    writer.ProgressiveOn();
    writer.SetFileName(path.c_str());
    writer.Write();
    // A file the writer could not make is not reported as written.
    return writer.GetErrorCode() == 0 && std::filesystem::is_regular_file(path, ignored) &&
           std::filesystem::file_size(path, ignored) > 0;
}

bool CrownImageViewBase::body(std::ostream& out)
{
    TriangleMesh mesh;
    if (!placedCrownSurface(getComponent(), layoutFor(getTypeId()).source, mesh))
        return false;
    CrownPicture picture(mesh);
    vtkJPEGWriter& writer = picture.writer();
    writer.WriteToMemoryOn();
    writer.SetQuality(70);
    writer.ProgressiveOn();
    writer.Write();
    vtkUnsignedCharArray* bytes = writer.GetResult();
    if (writer.GetErrorCode() != 0 || !bytes)
        return false;
    const vtkIdType size = bytes->GetNumberOfTuples() * bytes->GetNumberOfComponents();
    for (vtkIdType i = 0; i < size; ++i)
        out.put(static_cast<char>(bytes->GetValue(i)));
    return true;
}

} // namespace KTV
