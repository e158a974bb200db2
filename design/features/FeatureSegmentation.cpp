/*
 * Keeps the separating triangles of a cast and writes them as one element. A segment and its tooth
 * number are matched by index across two vectors, which addSegment extends together. The triangles
 * write nothing themselves, because the segmentation reads their vertices directly.
 */
#include "design/features/FeatureSegmentation.h"

#include <ostream>
#include <stdexcept>

namespace KTV
{

FeatureInterstice::FeatureInterstice() = default;

// No move constructor is declared, so growth of the segments vector also comes through here and
// drops the other base state, such as the name.
FeatureInterstice::FeatureInterstice(const FeatureInterstice& other)
    : Feature(), firstPoint(other.firstPoint), secondPoint(other.secondPoint)
{
    points = other.points;
}

// Unlike in the copy constructor, the target keeps its remaining base state here.
FeatureInterstice& FeatureInterstice::operator=(const FeatureInterstice& other)
{
    if (this != &other)
    {
        points = other.points;
        firstPoint = other.firstPoint;
        secondPoint = other.secondPoint;
        invalidate();
    }
    return *this;
}

void FeatureInterstice::draw(DrawSink&) const {}

void FeatureInterstice::transform(const XForm& m)
{
    CObj3D::transform(m);
    firstPoint = m.transformPoint(firstPoint);
    secondPoint = m.transformPoint(secondPoint);
}

void FeatureInterstice::write(std::ostream&) const {}

FeatureSegmentation::FeatureSegmentation() : useRestoration(false), halfCast(false)
{
    name = "segmentation";
}

void FeatureSegmentation::draw(DrawSink&) const {}

void FeatureSegmentation::transform(const XForm& m)
{
    for (FeatureInterstice& segment : segments)
        segment.transform(m);
}

int FeatureSegmentation::scale(double s)
{
    for (FeatureInterstice& segment : segments)
        segment.scale(s);
    // This counts the segmentation's own vertices, not those of the segments just scaled.
    return static_cast<int>(points.size());
}

void FeatureSegmentation::write(std::ostream& out) const
{
    out << "<segmentation" << detail::attribute(" useRestoration=", detail::boolText(useRestoration))
        << detail::attribute(" halfCast=", detail::boolText(halfCast)) << ">\n";
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        // The check runs inside the loop, so on a throw the start tag and the earlier segments are
        // already in out.
        if (segments[i].points.size() != 3)
            throw std::runtime_error("format mismatch detected while writing dfd output.");
        // A segment beyond the end of teeth is written with tooth 0.
        const int tooth = i < teeth.size() ? teeth[i] : 0;
        out << "<segment" << detail::attribute(" tooth=", std::to_string(tooth)) << ">\n";
        detail::writePoints(out, segments[i].points);
        out << "</segment>\n";
    }
    out << "</segmentation>\n";
}

void FeatureSegmentation::addSegment(const FeatureInterstice& segment, int tooth)
{
    segments.push_back(segment);
    teeth.push_back(tooth);
}

} // namespace KTV
