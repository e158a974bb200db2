#pragma once
// Segmentation of a cast into teeth: one separating triangle (an interstice) per tooth.

#include "features/Feature.h"

#include <vector>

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

class FeatureSegmentation : public Feature
{
public:
    FeatureSegmentation();
    void draw(DrawSink& sink) const override;
    // Every segment (not the own vertices).
    void transform(const XForm& m) override;
    int scale(double s) override;
    // Throws std::runtime_error "format mismatch detected while writing dfd output." for a
    // segment without exactly three vertices.
    void write(std::ostream& out) const override;

    void addSegment(const FeatureInterstice& segment, int tooth);
    // index < number of segments.
    int getTooth(int index) const { return teeth[static_cast<std::size_t>(index)]; }

    std::vector<FeatureInterstice> segments;
    std::vector<int> teeth;
    bool useRestoration;
    bool halfCast;
};

} // namespace KTV
