#pragma once
// A feature made of member teeth: moves, scales and writes each member, draws nothing.

#include "design/features/Feature.h"

#include <ostream>
#include <vector>

namespace KTV
{

// Base of the adjacent and prepared teeth of a gap; the members are values owned here.
template <typename Tooth> class FeatureTeeth : public Feature
{
public:
    // count default members (none for 0 or less).
    explicit FeatureTeeth(int count)
    {
        if (count > 0)
            teeth.resize(static_cast<std::size_t>(count));
    }
    void draw(DrawSink&) const override {}
    void transform(const XForm& m) override
    {
        for (Tooth& tooth : teeth)
            tooth.transform(m);
    }
    int scale(double s) override
    {
        for (Tooth& tooth : teeth)
            tooth.scale(s);
        return static_cast<int>(points.size());
    }
    // Only the members' elements.
    void write(std::ostream& out) const override
    {
        for (const Tooth& tooth : teeth)
            tooth.write(out);
    }

    std::vector<Tooth> teeth;
};

} // namespace KTV
