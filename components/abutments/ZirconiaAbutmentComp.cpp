/*
 * Loads the shade of a zirconia abutment and computes the orientation data for its export.
 * exportOrientation is the common source: it derives placement, rotation and orientation vector
 * from the transform record and the interface identifier, and the frame, the vector, the core axis
 * and the tilt axis all start from it. computeExportFrame stores the combined matrix that
 * getTiltAxis later reads, so it has to run before that call. The other queries keep no result and
 * reflect the current parameters.
 */
#include "components/abutments/ZirconiaAbutmentComp.h"

#include "design/models/BaseSurface.h"
#include "geometry/transforms/XForm.h"

#include "components/ExportTiltAxis.h"
#include "components/ProductExportRun.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/BrandelObject.h"
#include "editor/bus/TypeIds.h"
#include "export/abutment/ZrExport.h"
#include "export/writers/ExportOrientationParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"

namespace KTV
{

ZirconiaAbutmentComp::ZirconiaAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                                           bool healing)
    : AbutmentComp(name, caseId, tooth, healing)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.zirconiaabutmentcomp");
}

ZirconiaAbutmentComp::~ZirconiaAbutmentComp()
{
    for (brandel::BrandelObject* object : m_objects)
        delete object;
}

int ZirconiaAbutmentComp::getId() const
{
    return getToothNumber();
}

void ZirconiaAbutmentComp::handleEvent(Command& command)
{
    // As the fallback names ToothPartComp, a handler in AbutmentComp would not be reached.
    if (!detail::runProductExport<ZrExport>(this, command))
        ToothPartComp::handleEvent(command);
}

void ZirconiaAbutmentComp::dbselect(Command& command)
{
    ToothPartComp::dbselect(command);
    m_shade = DetermineMaterial(getCaseIdNumber(), getToothNumber()).getZirconiaShade();
    // Done after the general load, so a bevel that is set at this point is cleared: 2 becomes 0,
    // and 0 is left without a setter call.
    if (m_params.getGingivalBevel() != 0)
        m_params.setGingivalBevel(0);
}

bool ZirconiaAbutmentComp::isA(int typeId) const
{
    return typeId == TypeIds::ZirconiaAbutmentComp || AbutmentComp::isA(typeId);
}

int ZirconiaAbutmentComp::getTypeId() const
{
    return TypeIds::ZirconiaAbutmentComp;
}

void ZirconiaAbutmentComp::computeExportFrame()
{
    m_exportFrame = CoordinateFrame();
    Transformer placement, rotation;
    Vector3 vector;
    exportOrientation(placement, rotation, vector);
    // The first matrix combines rotation and placement; the second holds the placement alone.
    m_exportMatrices[0].multiply(rotation, placement);
    m_exportMatrices[1] = placement;
}

int ZirconiaAbutmentComp::getExportId() const
{
    return m_exportId;
}

void ZirconiaAbutmentComp::setExportId(int id)
{
    m_exportId = id;
}

void ZirconiaAbutmentComp::getExportOrientation(double& x, double& y, double& z)
{
    Transformer placement, rotation;
    Vector3 vector;
    exportOrientation(placement, rotation, vector);
    x = vector.x;
    y = vector.y;
    z = vector.z;
}

// Fills all three outputs together, so callers that need one value still pass three variables.
// Without a transform record, default parameters are used.
void ZirconiaAbutmentComp::exportOrientation(Transformer& placement, Transformer& rotation, Vector3& vector)
{
    TransformParameters neutral;
    const TransformParameters* t = getTransformParameters();
    if (!t)
        t = &neutral;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), placement);
    // The interface identifier also enters the orientation, so m_interface must be loaded before
    // an export query.
    ExportOrientationParameters orientation(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(),
                                            t->getAngleMd(), t->getHexRotation(), m_interface.interfaceId);
    computeZirconiaExportOrientation(orientation, vector, rotation);
}

void ZirconiaAbutmentComp::getExportCoreAxis(double& x, double& y, double& z)
{
    Transformer placement, rotation;
    Vector3 vector;
    exportOrientation(placement, rotation, vector);
    // Carries the model's downward axis (0, -1, 0) through the placement first and the export
    // rotation second.
    const Vector3 axis = transformVector(rotation, transformVector(placement, Vector3(0.0, -1.0, 0.0)));
    x = axis.x;
    y = axis.y;
    z = axis.z;
}

void ZirconiaAbutmentComp::getTiltAxis(double& x, double& y, double& z)
{
    Transformer placement, rotation;
    Vector3 vector;
    exportOrientation(placement, rotation, vector);
    // The placement is computed afresh, but the combined matrix is the one left by the last
    // computeExportFrame; after a parameter change the two agree again once that has been rerun.
    exportTiltAxis(m_baseSurface, placement, m_exportMatrices[0], x, y, z);
}

void ZirconiaAbutmentComp::getBaseReferencePoint(double& x, double& y, double& z)
{
    // The base surface's model frame origin, the centre of the implant interface, through the
    // model's transform (its hex rotation about y).
    Point3 origin(0.0, 0.0, 0.0);
    // Without a base surface the outputs are the untransformed origin (0, 0, 0).
    if (BaseSurface* model = getBaseSurface())
        origin = model->getTransform().transformPoint(origin);
    x = origin.x;
    y = origin.y;
    z = origin.z;
}

} // namespace KTV
