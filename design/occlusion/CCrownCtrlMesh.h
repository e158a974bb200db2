#pragma once
// The control nets of a crown shape model drawn as a wire grid.

#include "design/features/CObj3D.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <vector>

namespace KTV
{

class Crown;
class DrawSink;
class XForm;

class CCrownCtrlMesh : public CObj3D
{
public:
    CCrownCtrlMesh();
    ~CCrownCtrlMesh() override;

    // Per net: each row as a line strip, then each column as a closed loop.
    void draw(DrawSink& sink) const override;
    // Maps every net point; the inherited vertex list is not touched.
    void transform(const XForm& m) override;
    // Divides the net points by the unit factor.
    void convertUnits() override;

    // Appends the model's control nets mapped to world position by its transform.
    void setFromModel(Crown& model);

    const std::vector<PointMatrix>& getControlNets() const { return m_controlNets; }

private:
    std::vector<PointMatrix> m_controlNets;
};

} // namespace KTV
