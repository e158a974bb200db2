#pragma once
// A grid patch of the environment of a gap (an extra feature of the file).

#include "design/features/Feature.h"

#include "geometry/vocabulary/PointMatrix.h"

namespace KTV
{

// A grid patch; transform and scale move the grid only (not the vertices).
class FeatureEnvironment : public Feature
{
public:
    FeatureEnvironment();
    // Grid cells as line loops and their first corners as points.
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    // Environment start tag, then the grid.
    void write(std::ostream& out) const override;

    PointMatrix mesh;
    double size;

protected:
    // <feature name=...> (or type= when name is empty) with rows, cols, color, size.
    void writeStartTag(std::ostream& out) const;
};

} // namespace KTV
