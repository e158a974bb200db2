#pragma once
// Segmentation of a cast into teeth: one separating triangle (an interstice) per tooth.

#include "design/features/FeatureInterstice.h"

#include <vector>

namespace KTV
{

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
