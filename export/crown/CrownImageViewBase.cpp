/*
 * Renders a crown's surface to a picture, either into a file or into a stream. The type identifier
 * selects the kind of crown, whose surface is copied into a mesh and placed by the crown's path of
 * insertion before rendering. A file picture may be handed to another thread; the view then holds
 * its future, which has to be collected before the next run and waited for before the view is
 * destroyed.
 */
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

#include "export/views/FacialPicture.h"

#include <vtkPolyData.h>
#include <vtkVersionMacros.h>

#include <ostream>
#include <stdexcept>
#include <utility>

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

// Ties a view's type identifier to the component class it accepts and the solid its surface comes
// from.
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

// Throws std::logic_error for an identifier without a row.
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
        // Copied because the transform below changes the mesh in place, which must not move the
        // solid's own mesh.
        mesh = *built;
    }
    else
    {
        // A temporary layout accepts TempCrownComp only; a null from the cast is caught by the
        // solid check below.
        auto* cemented = source == Source::TempCrown ? dynamic_cast<TempCrownComp*>(component)
                                                     : dynamic_cast<CementedCrownComp*>(component);
        crown = cemented;
        // The surface as last computed: the picture does not recompute the solid.
        CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
        if (!solid || !solid->output || solid->output->GetNumberOfPolys() == 0)
            return false;
        polyDataToTriangleMesh(solid->output, mesh);
    }
    // Conversion can still end without triangles, for example when the polygons yield none, and an
    // empty picture is refused.
    if (mesh.getNumberOfTriangles() == 0)
        return false;
    // The crown is not null here: both branches return early unless it supplied a solid.
    const TransformParameters& t = *crown->getTransformParameters();
    Transformer poi;
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), poi);
    mesh.transform(poi);
    return true;
}

} // namespace

CrownImageViewBase::CrownImageViewBase(const std::string& name, brandel::Component* component,
                                       const ExportViewDescription& description)
    : ExportView(name, component, description)
{
    // The result is dropped on purpose; the call makes construction throw for an identifier
    // without a layout.
    layoutFor(description.typeId);
}

CrownImageViewBase::~CrownImageViewBase()
{
    // Uses wait and not get, because get would rethrow an exception from the picture's thread
    // inside a destructor.
    if (m_picture.valid())
        m_picture.wait();
}

bool CrownImageViewBase::definition(std::string path)
{
    // Collects a picture still pending from an earlier run before its future is replaced; the
    // earlier result is discarded.
    finishRun();
    const ImageLayout& layout = layoutFor(getTypeId());
    if (layout.printsVersion)
        writeConsoleLine("PcbCrownImageView::VTK_MAJOR_VERSION = " + std::to_string(VTK_MAJOR_VERSION));
    TriangleMesh mesh;
    if (!placedCrownSurface(getComponent(), layout.source, mesh))
        return false;
    if (mayFinishLater)
    {
        // The mesh and path are moved into the task, so it does not depend on locals that end with
        // this call. The true returned next means only that the picture was started; finishRun
        // gives the outcome.
        m_picture = writeFacialPictureLater(std::move(mesh), std::move(path));
        return true;
    }
    return writeFacialPicture(mesh, &path, nullptr);
}

bool CrownImageViewBase::finishRun()
{
    // Taking the result empties the future, so a second call returns true, as does a call when
    // nothing was started. An exception from the picture's thread is rethrown here.
    return !m_picture.valid() || m_picture.get();
}

bool CrownImageViewBase::body(std::ostream& out)
{
    TriangleMesh mesh;
    // Renders within the call, whatever mayFinishLater says, because the caller's stream has to be
    // complete on return.
    return placedCrownSurface(getComponent(), layoutFor(getTypeId()).source, mesh) &&
           writeFacialPicture(mesh, nullptr, &out);
}

} // namespace KTV
