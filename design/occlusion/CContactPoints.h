#pragma once
// The seven reference points of a crown shape model in world position, drawn as points with the
// first one highlighted through the surface.

#include "design/features/CObj3D.h"

namespace KTV
{

class Crown;
class DrawSink;

class CContactPoints : public CObj3D
{
public:
    CContactPoints();
    ~CContactPoints() override;

    void draw(DrawSink& sink) const override;

    // Appends the model's reference points mapped by its transform, then converts units.
    void setFromModel(Crown& model);
};

} // namespace KTV
