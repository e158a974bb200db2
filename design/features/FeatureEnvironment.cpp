// The environment family: grid patches around a gap and the lists of teeth.
#include "design/features/FeatureEnvironment.h"

#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"

#include "design/features/DrawSink.h"

#include "services/Conversions.h"

#include <ostream>

namespace KTV
{

using detail::attribute;

namespace
{

// The array must have room for four values, since the alpha is set to opaque along with the
// colour.
void setRgba(double* c, double r, double g, double b)
{
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = 1.0;
}

} // namespace

FeatureEnvironment::FeatureEnvironment() : size(0.0) {}

void FeatureEnvironment::draw(DrawSink& sink) const
{
    sink.color(color[0], color[1], color[2], color[3]);
    sink.pointSize(2.0);
    if (mesh.rows() < 2)
        return;
    // Adding 1 to the index avoids subtracting from the unsigned counts, which would wrap to a
    // huge number for a grid without columns. A 3 x 4 grid gives 2 x 3 = 6 cells.
    for (unsigned i = 0; i + 1 < mesh.rows(); ++i)
        for (unsigned j = 0; j + 1 < mesh.cols(); ++j)
        {
            // The four corners are taken in order around the cell. Listed row by row, the closed
            // loop would cross itself.
            sink.begin(DrawSink::Primitive::LineLoop);
            for (const Point3* p : {&mesh.getPoint(i, j), &mesh.getPoint(i + 1, j),
                                    &mesh.getPoint(i + 1, j + 1), &mesh.getPoint(i, j + 1)})
                sink.vertex(p->x, p->y, p->z);
            sink.end();
            sink.begin(DrawSink::Primitive::Points);
            // One mark per cell, at its first corner, keeps shared grid points from being marked
            // several times; the last row and column get none.
            const Point3& p = mesh.getPoint(i, j);
            sink.vertex(p.x, p.y, p.z);
            sink.end();
        }
}

void FeatureEnvironment::transform(const XForm& m)
{
    // The patch has its geometry in mesh, so the base class is not called and the inherited
    // vertices stay as they are.
    detail::transformGrid(m, mesh);
}

int FeatureEnvironment::scale(double s)
{
    detail::scaleGrid(s, mesh);
    // This counts the inherited vertices, not the grid points just scaled.
    return static_cast<int>(points.size());
}

// Leaves the element open: the caller writes the points and the end tag. The tag states the size
// of mesh, so each grid that follows has to supply exactly rows x cols points.
void FeatureEnvironment::writeStartTag(std::ostream& out) const
{
    // A feature with an empty name is identified by its id, under type instead of name.
    if (!name.empty())
        out << "<feature name=\"" << escapeXml(name) << "\"";
    else
        out << "<feature type=\"" << escapeXml(id) << "\"";
    out << attribute(" rows=", std::to_string(mesh.rows()))
        << attribute(" cols=", std::to_string(mesh.cols()))
        << attribute(" color=", colorToHex(color[0], color[1], color[2]))
        << attribute(" size=", detail::number(size)) << ">\n";
}

void FeatureEnvironment::write(std::ostream& out) const
{
    writeStartTag(out);
    detail::writeGridPoints(out, mesh, mesh.rows(), mesh.cols());
    out << "</feature>\n";
}

FeatureEncodedEnvironment::FeatureEncodedEnvironment()
{
    id = "encoded_environment";
    setRgba(color, 0.8, 0.8, 0.8);
}

void FeatureEncodedEnvironment::write(std::ostream& out) const
{
    writeStartTag(out);
    detail::writeGridPoints(out, mesh, mesh.rows(), mesh.cols());
    // The second grid follows without a separator, so a reader has to split the points by count:
    // for a 2 x 3 mesh, six lines of mesh and then six of secondMesh. Passing the size of mesh
    // keeps that count right even if secondMesh is smaller.
    detail::writeGridPoints(out, secondMesh, mesh.rows(), mesh.cols());
    out << "</feature>\n";
}

FeatureSoftTissue::FeatureSoftTissue()
{
    name = "soft tissue";
    id = "soft_tissue";
    setRgba(color, 0.8, 0.2, 0.2);
}

FeatureRestoration::FeatureRestoration() : empty(false)
{
    name = "restoration";
    id = "restoration";
    size = 1.0;
    setRgba(color, 0.2, 0.8, 0.8);
}

void FeatureRestoration::setEmpty(bool flag)
{
    empty = flag;
    // size follows the flag and agrees with the constructor's starting values. Assigning empty
    // directly would leave size at its old value.
    size = flag ? 0.0 : 1.0;
}

FeatureOpposingTeeth::FeatureOpposingTeeth()
{
    name = "opposing teeth";
    id = "opposing_teeth";
    setRgba(color, 0.8, 0.8, 0.2);
}

FeatureContralateralTooth::FeatureContralateralTooth()
{
    // These assignments run after the FeatureEncodedEnvironment constructor and so replace the id
    // and the grey colour set there.
    name = "contralateral tooth";
    id = "contralateral_tooth";
    setRgba(color, 0.6, 0.3, 0.3);
}

FeatureAdjacentTooth::FeatureAdjacentTooth()
{
    name = "adjacent tooth";
    id = "adjacent_tooth";
    setRgba(color, 0.3, 0.3, 0.3);
}

FeatureContralateralTeeth::FeatureContralateralTeeth(int count)
{
    name = "contralateral teeth";
    id = "contralateral_teeth";
    setRgba(color, 0.6, 0.3, 0.3);
    // The test has to come before the cast, because a negative count converted to std::size_t
    // would ask for an enormous number of teeth.
    if (count > 0)
        teeth.resize(static_cast<std::size_t>(count));
}

void FeatureContralateralTeeth::draw(DrawSink&) const {}

bool FeatureContralateralTeeth::hasCompleteGrids() const
{
    // Looks at the member teeth alone; the group's own mesh and the two extra meshes do not affect
    // the answer.
    for (const FeatureContralateralTooth& tooth : teeth)
        if (tooth.mesh.rows() == 0 || tooth.mesh.cols() == 0)
            return false;
    return true;
}

void FeatureContralateralTeeth::transform(const XForm& m)
{
    // The call has to name the base class, as a plain transform(m) would enter this override again
    // without end.
    FeatureEnvironment::transform(m);
    for (FeatureContralateralTooth& tooth : teeth)
        tooth.transform(m);
}

int FeatureContralateralTeeth::scale(double s)
{
    FeatureEnvironment::scale(s);
    for (FeatureContralateralTooth& tooth : teeth)
        tooth.scale(s);
    return static_cast<int>(points.size());
}

void FeatureContralateralTeeth::write(std::ostream& out) const
{
    // The group's element is already closed when the teeth are written, so they follow it as
    // elements of their own and are not nested inside it.
    FeatureEncodedEnvironment::write(out);
    for (const FeatureContralateralTooth& tooth : teeth)
        tooth.write(out);
}

FeaturePreppedTooth::FeaturePreppedTooth(int toothNumber) : tooth(toothNumber)
{
    name = "prepped tooth";
    id = "prepped_tooth";
    setRgba(color, 0.3, 0.3, 0.3);
}

void FeaturePreppedTooth::write(std::ostream& out) const
{
    // The tag is assembled here and not by writeStartTag, since the tooth number stands between
    // the name and the rows. A change to the shared attributes has to be made in both places.
    out << "<feature name=\"" << escapeXml(name) << "\"" << attribute(" tooth=", std::to_string(tooth))
        << attribute(" rows=", std::to_string(mesh.rows()))
        << attribute(" cols=", std::to_string(mesh.cols()))
        << attribute(" color=", colorToHex(color[0], color[1], color[2]))
        << attribute(" size=", detail::number(size)) << ">\n";
    detail::writeGridPoints(out, mesh, mesh.rows(), mesh.cols());
    out << "</feature>\n";
}

FeatureAdjacentTeeth::FeatureAdjacentTeeth(int count) : FeatureTeeth(count)
{
    // The body runs after the FeatureTeeth constructor, so this name replaces one set there.
    name = "adjacent teeth";
}

FeaturePreppedTeeth::FeaturePreppedTeeth(int count) : FeatureTeeth(count)
{
    name = "prepped teeth";
}

} // namespace KTV
