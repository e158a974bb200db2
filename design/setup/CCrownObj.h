#pragma once
// A parametric crown model (anterior or posterior) as a drawable triangle mesh object, with its
// control mesh and contact points as companions, scaled to a units kind and placed.

#include "data/records/TransformParameters.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/CContactPoints.h"
#include "design/occlusion/CCrownCtrlMesh.h"
#include "design/setup/XFormParameters.h"
#include "geometry/transforms/XForm.h"

#include <memory>

namespace KTV
{

class Crown;
class DrawSink;
class Margin;

// Built by the crown arch component and the crown initialisation from crown parameter records:
// they set the crown model's parameters, then load with no path. Owns both models.
class CCrownObj : public CObj3D
{
public:
    // Callers pass 50 for the resolution (the landmark lists assume it).
    CCrownObj(int resolution, bool posterior, bool showControlMesh, bool showContactPoints);
    ~CCrownObj() override;

    // The base drawing, then the control mesh and the contact points when shown.
    void draw(DrawSink& sink) const override;
    // Also moves the control mesh and the contact points.
    void transform(const XForm& m) override;
    // The same units kind on the object, the control mesh and the contact points.
    void setUnitType(int code) override;

    // path and transform may be null; a path that cannot be read leaves the mesh unbuilt.
    void load(int unitsKind, const char* path, const XForm* transform);
    // Samples every surface patch on a resolution x resolution grid and joins the samples.
    void buildMesh();

    // The anterior or posterior crown model.
    Crown* getCrownModel() const { return m_crownModel.get(); }
    Margin* getMarginModel() const { return m_marginModel.get(); }
    XFormParameters& getPlacement() { return m_placement; }
    int getPatchCount() const { return m_patchCount; }
    const CCrownCtrlMesh& getControlMesh() const { return m_controlMesh; }
    const CContactPoints& getContactPoints() const { return m_contactPoints; }

private:
    int m_patchCount = 0;
    int m_resolution = 0;
    std::unique_ptr<Crown> m_crownModel;
    std::unique_ptr<Margin> m_marginModel;
    XFormParameters m_placement;
    TransformParameters m_transformRecord;
    bool m_posterior = false;
    CCrownCtrlMesh m_controlMesh;
    CContactPoints m_contactPoints;
    bool m_showControlMesh = false;
    bool m_showContactPoints = false;
    XForm m_transform;
};

} // namespace KTV
