/*
 * Holds a named frame as a matrix that follows the moves and scalings of its cast and is written
 * out row by row.
 */
#include "design/features/FeatureXForm.h"
#include "services/Conversions.h"

#include <ostream>

namespace KTV
{

FeatureXForm::FeatureXForm(const std::string& text) : fullName(text)
{
    // "ccs:a" gives the name "ccs", while "ccs" alone gives an empty name.
    const std::size_t colon = text.find(':');
    name = colon == std::string::npos ? std::string() : text.substr(0, colon);
}

void FeatureXForm::draw(DrawSink&) const {}

void FeatureXForm::transform(const XForm& m)
{
    // Multiplying from the left applies m after all earlier moves.
    xform = m * xform;
}

int FeatureXForm::scale(double s)
{
    // The axes stay unscaled; with s = 2 a translation of (1,2,3) becomes (2,4,6).
    for (unsigned i = 0; i < 3; ++i)
        xform(i, 3) *= s;
    return static_cast<int>(points.size());
}

void FeatureXForm::write(std::ostream& out) const
{
    out << "<feature name=\"" << escapeXml(name) << "\">\n";
    const XForm m = getXForm();
    for (unsigned i = 0; i < 4; ++i)
    {
        for (unsigned j = 0; j < 4; ++j)
            out << m(i, j) << '\t';
        out << '\n';
    }
    out << '\n';
    out << "</feature>\n";
}

XForm FeatureXForm::getXForm() const
{
    return xform;
}

} // namespace KTV
