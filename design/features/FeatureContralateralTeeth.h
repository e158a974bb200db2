#pragma once
// The contralateral teeth of a gap.

#include "design/features/FeatureContralateralTooth.h"

#include <vector>

namespace KTV
{

// Own encoded grid plus the member teeth; draws nothing.
class FeatureContralateralTeeth : public FeatureEncodedEnvironment
{
public:
    explicit FeatureContralateralTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;
    // Every listed tooth has a grid with rows and columns; also true without teeth.
    bool hasCompleteGrids() const;

    std::vector<FeatureContralateralTooth> teeth;
    PointMatrix firstExtraMesh;
    PointMatrix secondExtraMesh;
};

} // namespace KTV
