#pragma once
// Base of the cast features and the helpers of their text form.

#include "design/features/CObj3D.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class PointMatrix;
class PointVector;

// Quality grade of a feature (the plane status); -1 and any other value are undefined.
enum FeatureGrade
{
    TERRIBLE = 0,
    BAD = 1,
    SOSO = 2,
    GOOD = 3,
    EXCELLENT = 4
};

// "TERRIBLE" ... "EXCELLENT"; "UNDEFINED" for any other value.
std::string gradeToString(int grade);
// Case-insensitive, also the "alg" forms ("algGood"); -1 for anything else.
int parseGrade(const std::string& text);

// One named geometric fact of a scanned cast, drawable and movable like any triangle object.
// The feature container owns the features; write appends the feature's elements of the
// cast-feature file.
class Feature : public CObj3D
{
public:
    Feature() = default;
    Feature(const Feature& other) = default;
    Feature& operator=(const Feature& other) = default;
    ~Feature() override;

    void draw(DrawSink& sink) const override = 0;
    virtual void write(std::ostream& out) const = 0;

    // The foot of the point on the plane through the feature's first three points.
    Point3 projectOntoPlane(const Point3& point) const;
};

void transformPointVector(const XForm& t, PointVector& polyline);

namespace detail
{
// Pieces of the cast-feature file's text. Texts are XML-escaped; numbers use the classic
// locale and the stream's default 6 significant digits.
// key (with its leading blank) "=" quoted escaped value.
std::string attribute(const std::string& key, const std::string& value);
std::string number(double value);
std::string boolText(bool value);
// One "x y z" line per point.
void writePoints(std::ostream& out, const std::vector<Point3>& points);
// rows x cols points, row by row.
void writeGridPoints(std::ostream& out, const PointMatrix& grid, unsigned rows, unsigned cols);
// <feature name="..."> with the given attributes, the points, </feature>.
void writePointElement(std::ostream& out, const std::string& featureName, const std::string& attributes,
                       const std::vector<Point3>& points);
void writeGridElement(std::ostream& out, const std::string& featureName, const PointMatrix& grid);
void transformPoints(const XForm& t, std::vector<Point3>& points);
void transformGrid(const XForm& t, PointMatrix& grid);
void scalePoints(double s, std::vector<Point3>& points);
void scaleGrid(double s, PointMatrix& grid);
} // namespace detail

} // namespace KTV
