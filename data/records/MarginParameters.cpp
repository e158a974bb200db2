/*
 * Keeps one margin's values consistent while they are copied, compared, streamed and reshaped.
 * Copying and reading both pass the facial and lingual widths through one clamp, against a minimum
 * fetched when the object is built. Each papilla holds its own values and modified flag, and the
 * record includes both papillae in its copy, comparison, dump and change report. Flattening
 * derives a papilla's place and side height from the current widths, heights and facial location,
 * so set those first; the flat tests recompute the same line.
 */
#include "data/records/MarginParameters.h"

#include "data/records/RecordText.h"
#include "services/Config.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace KTV
{
namespace
{
double readMinMarginWidth()
{
    try
    {
        return Config::getDouble("Model", "MinMarginWidth");
    }
    catch (const ConfigItemNotFound&)
    {
        // Only a missing setting falls back to 0.01. Any other exception type from the lookup
        // passes through the constructor, and no object is built.
        return 0.01;
    }
}
} // namespace

MarginParameters::MarginParameters() : m_minMarginWidth(readMinMarginWidth()) {}

// Delegating first loads the minimum width before assign clamps against it. The copy therefore
// uses the minimum read now, not the one held by the source.
MarginParameters::MarginParameters(const MarginParameters& other) : MarginParameters()
{
    assign(other);
}

void MarginParameters::setClampedWidth(double& field, double value)
{
    // The requested value is compared before clamping. With a minimum of 0.01 and 0.01 already
    // stored, a request for 0.005 stores 0.01 again and still marks the record.
    if (field != value)
    {
        field = std::max(value, m_minMarginWidth);
        setModified(true);
    }
}

void MarginParameters::setWidthFacial(double value)
{
    setClampedWidth(m_widthFacial, value);
}

void MarginParameters::setWidthLingual(double value)
{
    setClampedWidth(m_widthLingual, value);
}

void MarginParameters::assign(const MarginParameters& other)
{
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    change(m_heightFacial, other.m_heightFacial);
    change(m_heightLingual, other.m_heightLingual);
    change(m_heightLeft, other.m_heightLeft);
    change(m_heightRight, other.m_heightRight);
    change(m_widthMd, other.m_widthMd);
    change(m_widthFl, other.m_widthFl);
    change(m_flatMargin, other.m_flatMargin);
    change(m_locFacial, other.m_locFacial);
    // The setters clamp to this record's own minimum, so a source width of 0.005 would arrive as
    // 0.01 under a minimum of 0.01, and equals would then see a difference.
    setWidthFacial(other.m_widthFacial);
    setWidthLingual(other.m_widthLingual);
    change(m_contourFaceBias, other.m_contourFaceBias);
    change(m_contourFaceLeftWeight, other.m_contourFaceLeftWeight);
    change(m_contourFaceRightWeight, other.m_contourFaceRightWeight);
    change(m_contourLingLeftWeight, other.m_contourLingLeftWeight);
    change(m_contourLingRightWeight, other.m_contourLingRightWeight);
    m_leftPapilla.assign(other.m_leftPapilla);
    m_rightPapilla.assign(other.m_rightPapilla);
    change(m_marginHeight, other.m_marginHeight);
}

// Identifiers, version, operation, site and operator type take no part, so rows of different teeth
// can compare equal. The flat flag is an integer, so the small tolerance acts as an exact match
// for it.
bool MarginParameters::equals(const MarginParameters& other) const
{
    using detail::near;
    return near(m_heightFacial, other.m_heightFacial) && near(m_heightLingual, other.m_heightLingual) &&
           near(m_heightLeft, other.m_heightLeft) && near(m_heightRight, other.m_heightRight) &&
           near(m_widthFl, other.m_widthFl) && near(m_widthMd, other.m_widthMd) &&
           near(m_flatMargin, other.m_flatMargin) && near(m_locFacial, other.m_locFacial) &&
           near(m_widthFacial, other.m_widthFacial) && near(m_widthLingual, other.m_widthLingual) &&
           m_leftPapilla.equals(other.m_leftPapilla) && m_rightPapilla.equals(other.m_rightPapilla) &&
           near(m_contourFaceBias, other.m_contourFaceBias) &&
           near(m_contourFaceLeftWeight, other.m_contourFaceLeftWeight) &&
           near(m_contourFaceRightWeight, other.m_contourFaceRightWeight) &&
           near(m_contourLingLeftWeight, other.m_contourLingLeftWeight) &&
           near(m_contourLingRightWeight, other.m_contourLingRightWeight) &&
           near(m_marginHeight, other.m_marginHeight);
}

// A papilla edited through its reference marks only itself; without the two extra checks such an
// edit would not show on the record.
bool MarginParameters::isModified() const
{
    return DataObject::isModified() || m_leftPapilla.isModified() || m_rightPapilla.isModified();
}

// Length of the left side between the facial and lingual stretches: the distance between their
// centres less half of each width. The defaults give 0 + 1 - (0.3 + 0.5) / 2 = 0.6. Wide stretches
// can bring it to zero or below.
double MarginParameters::gapLeft() const
{
    return m_locFacial + 1.0 - (m_widthLingual + m_widthFacial) / 2.0;
}

double MarginParameters::gapRight() const
{
    return 1.0 - m_locFacial - (m_widthLingual + m_widthFacial) / 2.0;
}

// The result is a snapshot: the width setters do not repeat it, so call it again after changing a
// width, the facial location or a facial or lingual height.
void MarginParameters::updateLeftPapilla()
{
    const double wf = m_widthFacial, lf = m_locFacial, hf = m_heightFacial, hl = m_heightLingual;
    const double gap = gapLeft();
    // Starts at the edge of the facial stretch and goes half the gap further. The defaults give
    // 0.25 - 0 + 0.3 = 0.55.
    m_leftPapilla.setLoc(wf / 2.0 - lf + gap / 2.0);
    const double loc = m_leftPapilla.getLoc();
    // Interpolates from the facial height at the facial edge to the lingual height at the far end.
    // With the defaults this is 0.3 * 0.5 / 0.6 + 1.9 = 2.15, halfway between 1.9 and 2.4. A zero
    // gap would divide by zero, so the facial height is used.
    change(m_heightLeft, gap == 0.0 ? hf : (loc + lf - wf / 2.0) * (hl - hf) / gap + hf);
    // Must stay below the 1e-4 limit in isLeftPapillaFlat, or a papilla flattened here would not
    // be recognised as flat.
    m_leftPapilla.setWidth(1e-5);
}

// Same steps as on the left with the sign of the facial location reversed. With it at 0.1 and the
// other values at their defaults, the gap is 0.5, the papilla lands at 0.6 and the height is again
// 2.15.
void MarginParameters::updateRightPapilla()
{
    const double wf = m_widthFacial, lf = m_locFacial, hf = m_heightFacial, hl = m_heightLingual;
    const double gap = gapRight();
    m_rightPapilla.setLoc(wf / 2.0 + lf + gap / 2.0);
    const double loc = m_rightPapilla.getLoc();
    change(m_heightRight, gap == 0.0 ? hf : (loc - lf - wf / 2.0) * (hl - hf) / gap + hf);
    m_rightPapilla.setWidth(1e-5);
}

// Needs both a negligible width and a side height on the facial to lingual line. Raising the
// lingual height from 2.4 to 2.6 after flattening the defaults moves the line to 2.25 while the
// side stays at 2.15, so the answer becomes false.
bool MarginParameters::isLeftPapillaFlat() const
{
    if (std::fabs(m_leftPapilla.getWidth()) > 1e-4)
        return false;
    const double gap = gapLeft();
    // Without a gap there is no line to compare with, so the answer is false whatever the height.
    if (gap == 0.0)
        return false;
    // Uses the papilla's current place rather than the middle of the gap, so one moved along the
    // line still counts as flat if its height follows.
    const double line = (m_leftPapilla.getLoc() + m_locFacial - m_widthFacial / 2.0) *
                            (m_heightLingual - m_heightFacial) / gap +
                        m_heightFacial;
    return std::fabs(m_heightLeft - line) < 1e-4;
}

bool MarginParameters::isRightPapillaFlat() const
{
    if (std::fabs(m_rightPapilla.getWidth()) > 1e-4)
        return false;
    const double gap = gapRight();
    if (gap == 0.0)
        return false;
    // The facial location is subtracted here, matching updateRightPapilla; the two formulas must
    // change together.
    const double line = (m_rightPapilla.getLoc() - m_locFacial - m_widthFacial / 2.0) *
                            (m_heightLingual - m_heightFacial) / gap +
                        m_heightFacial;
    return std::fabs(m_heightRight - line) < 1e-4;
}

// Assumes the lingual height is the larger one. When it is equal to or below the facial height, no
// side height can satisfy both tests.
bool MarginParameters::isLeftHeightBetween() const
{
    return m_heightLeft > m_heightFacial && m_heightLeft < m_heightLingual;
}

bool MarginParameters::isRightHeightBetween() const
{
    return m_heightRight > m_heightFacial && m_heightRight < m_heightLingual;
}

// Works on the current value, so repeated calls compound: a factor of 1.1 takes 7.0 to 7.7, then
// to 8.47. The minimum margin width is not applied.
void MarginParameters::scaleWidthFl(double factor)
{
    change(m_widthFl, m_widthFl * factor);
}

void MarginParameters::scaleWidthMd(double factor)
{
    change(m_widthMd, m_widthMd * factor);
}

std::ostream& operator<<(std::ostream& out, const MarginParameters& m)
{
    detail::ClassicNumbers classic(out);
    out << m.m_seq << std::endl
        << m.m_caseToothId << std::endl
        << m.m_version << std::endl
        << m.m_heightFacial << std::endl
        << m.m_heightLingual << std::endl
        << m.m_heightLeft << std::endl
        << m.m_heightRight << std::endl
        << m.m_widthMd << std::endl
        << m.m_widthFl << std::endl
        << m.m_flatMargin << std::endl
        << m.m_locFacial << std::endl
        << m.m_widthFacial << std::endl
        << m.m_widthLingual << std::endl
        << m.m_contourFaceBias << std::endl
        << m.m_contourFaceLeftWeight << std::endl
        << m.m_contourFaceRightWeight << std::endl
        << m.m_contourLingLeftWeight << std::endl
        << m.m_contourLingRightWeight << std::endl;
    // The papilla's own output already ends its last line, so this endl adds the empty line after
    // it.
    out << m.m_leftPapilla << std::endl;
    out << m.m_rightPapilla << std::endl;
    out << m.m_marginHeight << std::endl;
    return out;
}

// Values carry no names in the dump, only their position, so this sequence must match the writer
// line by line. A value that cannot be read leaves its field as it was.
std::istream& operator>>(std::istream& in, MarginParameters& m)
{
    detail::ClassicNumbers classic(in);
    int integer = 0;
    if (detail::readValue(in, integer))
        detail::copySilently(m.m_seq, integer);
    if (detail::readValue(in, integer))
        detail::copySilently(m.m_caseToothId, integer);
    std::string word;
    if (detail::readValue(in, word))
        m.setVersion(word);
    double value = 0.0;
    if (detail::readValue(in, value))
        m.setHeightFacial(value);
    if (detail::readValue(in, value))
        m.setHeightLingual(value);
    if (detail::readValue(in, value))
        m.setHeightLeft(value);
    if (detail::readValue(in, value))
        m.setHeightRight(value);
    if (detail::readValue(in, value))
        m.setWidthMd(value);
    if (detail::readValue(in, value))
        m.setWidthFl(value);
    if (detail::readValue(in, integer))
        m.setFlatMargin(integer);
    if (detail::readValue(in, value))
        m.setLocFacial(value);
    if (detail::readValue(in, value))
        m.setWidthFacial(value);
    if (detail::readValue(in, value))
        m.setWidthLingual(value);
    if (detail::readValue(in, value))
        m.setContourFaceBias(value);
    if (detail::readValue(in, value))
        m.setContourFaceLeftWeight(value);
    if (detail::readValue(in, value))
        m.setContourFaceRightWeight(value);
    if (detail::readValue(in, value))
        m.setContourLingLeftWeight(value);
    if (detail::readValue(in, value))
        m.setContourLingRightWeight(value);
    in >> m.m_leftPapilla;
    in >> m.m_rightPapilla;
    if (detail::readValue(in, value))
        m.setMarginHeight(value);
    return in;
}

} // namespace KTV
