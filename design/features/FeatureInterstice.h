#pragma once
// One separating triangle between two teeth of a segmented cast.

#include "design/features/Feature.h"

namespace KTV
{

// A separating triangle between two teeth (its vertices) with two extra points.
class FeatureInterstice : public Feature
{
public:
    FeatureInterstice();
    // Takes the vertices and the two points only; everything else starts at its default.
    FeatureInterstice(const FeatureInterstice& other);
    FeatureInterstice& operator=(const FeatureInterstice& other);

    void draw(DrawSink& sink) const override;
    // Vertices and both points.
    void transform(const XForm& m) override;
    // Writes nothing (segments are written by their segmentation).
    void write(std::ostream& out) const override;

    Point3 getFirstPoint() const { return firstPoint; }
    Point3 getSecondPoint() const { return secondPoint; }

    Point3 firstPoint;
    Point3 secondPoint;
};

} // namespace KTV
