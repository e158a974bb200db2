/*
 * Turns an abutment's mesh into a facial picture, written either to a file or to a stream. Both
 * entry points end in render, which copies the mesh, places it and hands it to the picture writer.
 * A file picture may be finished later through the future m_picture, whose result finishRun
 * collects.
 */
#include "export/abutment/AbutmentImageViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/TransformParameters.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/views/FacialPicture.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"

#include <memory>
#include <ostream>
#include <utility>

namespace KTV
{

namespace
{

// The view's mesh placed by the POI transform without hex rotation; false without a mesh.
bool placedMesh(AbutmentComp& abutment, bool healing, TriangleMesh& mesh)
{
    if (healing)
    {
        HealingAbutment* model = abutment.getHealingModel();
        const TriangleMesh* built = model ? model->getSolidMesh() : nullptr;
        if (!built)
            return false;
        mesh = *built;
    }
    else
    {
        AbutmentSolid* solid = abutment.getSolid();
        const std::shared_ptr<const TriangleMesh> built = solid ? solid->getSolidMesh() : nullptr;
        if (!built)
            return false;
        // A copy is taken because the transform below changes the mesh in place, and the solid's
        // own mesh must stay as built.
        mesh = *built;
    }
    // Without stored parameters the default ones are used, so a picture is still made.
    TransformParameters neutral;
    const TransformParameters* t = abutment.getTransformParameters();
    if (!t)
        t = &neutral;
    Transformer poi;
    makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    mesh.transform(poi);
    return true;
}

} // namespace

AbutmentImageViewBase::AbutmentImageViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

AbutmentImageViewBase::~AbutmentImageViewBase()
{
    // Uses wait, not get, so that an exception stored by the picture task is not thrown from the
    // destructor.
    if (m_picture.valid())
        m_picture.wait();
}

bool AbutmentImageViewBase::definition(std::string path)
{
    // Collects an earlier picture first, since render may assign m_picture anew.
    finishRun();
    return render(&path, nullptr);
}

bool AbutmentImageViewBase::finishRun()
{
    // get empties the future, so a second call finds nothing pending and returns true.
    return !m_picture.valid() || m_picture.get();
}

bool AbutmentImageViewBase::body(std::ostream& out)
{
    return render(nullptr, &out);
}

bool AbutmentImageViewBase::render(const std::string* path, std::ostream* out)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    TriangleMesh mesh;
    if (!placedMesh(abutment, getTypeId() == EkvExportImageView::kTypeId, mesh))
        return false;
    // Only a file can be finished later; a stream belongs to the caller and must be filled before
    // body returns. An empty mesh also takes the direct way, so its result is known at once.
    if (path && mayFinishLater && mesh.getNumberOfTriangles() > 0)
    {
        m_picture = writeFacialPictureLater(std::move(mesh), *path);
        return true;
    }
    return writeFacialPicture(mesh, path, out);
}

} // namespace KTV
