/*
 * Builds a drawable triangle mesh from a parametric crown. The constructor picks the anterior or
 * posterior model and its landmark list, load sets units, parameters and transform, and buildMesh
 * samples the model's surface patches into points and faces. The control mesh and contact points
 * are refilled from the same model on each build and then moved along with the mesh.
 */
#include "design/setup/CCrownObj.h"

#include "design/features/DrawSink.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/occlusion/CPath.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointVector.h"

#include <fstream>

namespace KTV
{

namespace
{

// Vertex indices of the landmarks in the resolution-50 sampling.
const int kAnteriorLandmarks[] = {37, 1886, 1279, 635, 706, 1202, 1706};
// An index is patch * 2500 + row * 50 + column: 2938 = 2500 + 8 * 50 + 38 is the second patch, row
// 8, column 38. Another resolution would make these point elsewhere.
const int kPosteriorLandmarks[] = {25, 1825, 1271, 623, 2938, 2862, 4562, 4537};

} // namespace

XFormParameters::XFormParameters() = default;

XFormParameters::~XFormParameters() = default;

XForm XFormParameters::getXForm() const
{
    return XForm(a, b, c, Triplet(x, y, z), Triplet(1.0, 1.0, 1.0));
}

CCrownObj::CCrownObj(int resolution, bool posterior, bool showControlMesh, bool showContactPoints)
    : m_resolution(resolution), m_posterior(posterior), m_showControlMesh(showControlMesh),
      m_showContactPoints(showContactPoints)
{
    id = "crown";
    if (posterior)
    {
        m_crownModel = std::make_unique<PosteriorCrown>();
        landmarkIndices.insert(landmarkIndices.end(), std::begin(kPosteriorLandmarks),
                               std::end(kPosteriorLandmarks));
    }
    else
    {
        m_crownModel = std::make_unique<AnteriorCrown>();
        landmarkIndices.insert(landmarkIndices.end(), std::begin(kAnteriorLandmarks),
                               std::end(kAnteriorLandmarks));
    }
    m_marginModel = std::make_unique<Margin>(100);
    // Margin and crown share one transform record, so a change to it reaches both.
    m_marginModel->setTransformParameters(&m_transformRecord);
    m_crownModel->setTransformParameters(&m_transformRecord);
    m_crownModel->setMargin(m_marginModel.get());
}

CCrownObj::~CCrownObj() = default;

void CCrownObj::draw(DrawSink& sink) const
{
    CObj3D::draw(sink);
    if (m_showControlMesh)
        m_controlMesh.draw(sink);
    if (m_showContactPoints)
        m_contactPoints.draw(sink);
}

void CCrownObj::transform(const XForm& m)
{
    CObj3D::transform(m);
    m_controlMesh.transform(m);
    m_contactPoints.transform(m);
}

void CCrownObj::setUnitType(int code)
{
    CObj3D::setUnitType(code);
    m_controlMesh.setUnitType(code);
    m_contactPoints.setUnitType(code);
}

void CCrownObj::load(int unitsKind, const char* path, const XForm* transform)
{
    name = "Parametric crown model";
    color[0] = 0.8;
    color[1] = 0.8;
    color[2] = 0.2;
    color[3] = 1.0;
    setUnitType(unitsKind);
    // Without a path the mesh is built from the parameters the model already holds.
    if (path)
    {
        if (!CPath(path).exists())
            return;
        std::ifstream in(path);
        readCrownAndMarginParameters(in, *m_crownModel);
    }
    if (transform)
        m_transform = *transform;
    buildMesh();
}

void CCrownObj::buildMesh()
{
    // The landmark list stays: it indexes the sampling this rebuilds.
    points.clear();
    faces.clear();
    vertexFaces.clear();
    vertexNeighbours.clear();
    faceNeighbours.clear();
    selectedFaces.clear();
    const std::vector<NurbsSurf> patches = m_crownModel->getSurfaces();
    m_patchCount = static_cast<int>(patches.size());
    const int n = m_resolution;
    const XForm model = m_crownModel->getTransform();
    const double* t = model.data();
    for (NurbsSurf patch : patches)
    {
        // Taken from the points stored so far, so the indices stay right after a skipped patch.
        const int base = static_cast<int>(points.size());
        patch.transform(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12],
                        t[13], t[14], t[15]);
        PointVector samples, parameters;
        patch.samplePoints(n, n, samples, parameters);
        if (samples.size() != n * n)
            continue;
        for (int k = 0; k < n * n; ++k)
            points.push_back(samples.getPoint(k));
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j)
            {
                // Each grid cell gives two triangles of equal winding. With n = 50, base 0, i = 1
                // and j = 2, v is 52 and they are (52, 53, 102) and (53, 103, 102).
                const int v = base + i * n + j;
                faces.push_back(IndexTriple(v, v + 1, v + n));
                faces.push_back(IndexTriple(v + 1, v + n + 1, v + n));
            }
    }
    invalidate();
    convertUnits();

    // Starts from empty companions so that moves of an earlier build do not add up; their units
    // must then be set again.
    m_controlMesh = CCrownCtrlMesh();
    m_contactPoints = CContactPoints();
    m_controlMesh.setUnitType(unitType);
    m_contactPoints.setUnitType(unitType);
    m_controlMesh.setFromModel(*m_crownModel);
    m_contactPoints.setFromModel(*m_crownModel);

    // Runs after the companions are filled, since transform moves them too. The placement comes
    // first and the caller's transform acts on the placed crown; swapping them changes the result
    // once rotations are involved.
    transform(m_placement.getXForm());
    transform(m_transform);
}

} // namespace KTV
