#pragma once
// Surface patches around a gap: soft tissue, restoration, adjacent, contralateral, prepared and
// opposing teeth, each a grid of points (encoded ones with a second grid).

#include "features/Feature.h"

#include "geometry/PointMatrix.h"

#include <vector>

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

// An environment with a second grid of the same size, carried and written but not moved.
class FeatureEncodedEnvironment : public FeatureEnvironment
{
public:
    FeatureEncodedEnvironment();
    void write(std::ostream& out) const override;

    PointMatrix secondMesh;
};

class FeatureSoftTissue : public FeatureEnvironment
{
public:
    FeatureSoftTissue();
};

class FeatureRestoration : public FeatureEncodedEnvironment
{
public:
    FeatureRestoration();
    // empty = flag; size 0 when empty, else 1.
    void setEmpty(bool flag);

    bool empty;
};

class FeatureOpposingTeeth : public FeatureEncodedEnvironment
{
public:
    FeatureOpposingTeeth();
};

class FeatureContralateralTooth : public FeatureEncodedEnvironment
{
public:
    FeatureContralateralTooth();
};

class FeatureAdjacentTooth : public FeatureEncodedEnvironment
{
public:
    FeatureAdjacentTooth();

    std::vector<Point3> firstPoints;
    std::vector<Point3> secondPoints;
};

// Own encoded grid plus the member teeth; draws nothing.
class FeatureContralateralTeeth : public FeatureEncodedEnvironment
{
public:
    explicit FeatureContralateralTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    std::vector<FeatureContralateralTooth> teeth;
    PointMatrix firstExtraMesh;
    PointMatrix secondExtraMesh;
};

class FeaturePreppedTooth : public FeatureEnvironment
{
public:
    explicit FeaturePreppedTooth(int toothNumber = 0);
    // Always "<feature name=", then tooth, rows, cols, color, size.
    void write(std::ostream& out) const override;

    int tooth;
};

// The adjacent teeth of a gap; writes only its members.
class FeatureAdjacentTeeth : public Feature
{
public:
    explicit FeatureAdjacentTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    std::vector<FeatureAdjacentTooth> teeth;
};

class FeaturePreppedTeeth : public Feature
{
public:
    explicit FeaturePreppedTeeth(int count = 0);
    void draw(DrawSink& sink) const override;
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    std::vector<FeaturePreppedTooth> teeth;
};

} // namespace KTV
