/*
 * Drives the record's bulk work from tables of member pointers, so that resetting, copying,
 * comparing, scaling and streaming a crown are mostly short loops over lists of fields. Both
 * initialise methods write defaults straight into the fields, while copying, scaling and reading
 * pass scalars through change, which marks the record when a value differs. The coefficient and
 * warp vectors also have a text form, and the stream operators reuse it in place of a format of
 * their own. The coefficient texts carry m_modelMode along with the numbers, so the two vectors
 * share one mode. Writer and reader walk the same table, so their sequences have to change
 * together.
 */
#include "data/records/CrownParameters.h"

#include "data/access/ArrayString.h"
#include "data/records/RecordText.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace KTV
{

// Holds pointers to members of the private Values struct, which it can name because
// CrownParameters declares it a friend. A loop applies an entry with m_v.*field. A new shape
// double needs an entry in kDefaults to be reset, in kShape to be compared, and in kDumped or
// kAssignedLate to be copied by assign; leaving one out compiles without complaint.
struct CrownFieldTables
{
    using V = CrownParameters::Values;
    using Field = double V::*;
    struct Default
    {
        Field field;
        double anterior;
        double posterior; // NaN: left as it is
    };

    static const Default kDefaults[];
    // Shape doubles that equals compares. They are the 32 of kDumped, the five of kAssignedLate
    // and fossaLocation, 38 in total.
    static constexpr Field kShape[] = {&V::facialLeftRound,
                                       &V::facialRightRound,
                                       &V::lingualLeftRound,
                                       &V::lingualRightRound,
                                       &V::cejDeltaHeight,
                                       &V::cejWidthFl,
                                       &V::cejWidthMd,
                                       &V::contactHeightFacial,
                                       &V::contactHeightLingual,
                                       &V::contactHeightLeft,
                                       &V::contactHeightRight,
                                       &V::contactDepthLeft,
                                       &V::contactDepthRight,
                                       &V::facialExtent,
                                       &V::lingualExtent,
                                       &V::contactWidthMd,
                                       &V::contactWidthFl,
                                       &V::lingualContactArea,
                                       &V::facialContactArea,
                                       &V::leftContactArea,
                                       &V::rightContactArea,
                                       &V::cuspWidthFl,
                                       &V::cuspWidthMd,
                                       &V::cuspMiddleDip,
                                       &V::cuspAngle,
                                       &V::cuspLocFacial,
                                       &V::cuspLocLingual,
                                       &V::cuspHeightFacial,
                                       &V::cuspHeightLingual,
                                       &V::fossaWidth,
                                       &V::fossaHeight,
                                       &V::fossaLocation,
                                       &V::lingualSlopeDepth,
                                       &V::facialRoundness,
                                       &V::topCut,
                                       &V::sharpness,
                                       &V::incisaledge,
                                       &V::lineangle};
    // The eight contact doubles have no entry in kDefaults; both initialise methods set them to
    // zero through this table. assign names the same eight one by one, so an addition here needs a
    // line there too.
    static constexpr Field kContact[] = {
        &V::contactSizeLeft,  &V::contactShapeLeft,  &V::contactAngleHorzLeft,  &V::contactAngleVertLeft,
        &V::contactSizeRight, &V::contactShapeRight, &V::contactAngleHorzRight, &V::contactAngleVertRight};
    // The order here is the line order of the stream format, used by both operator<< and
    // operator>>. Moving, adding or removing an entry shifts every value behind it for data
    // written earlier. assign uses the table as well, but does not depend on its order.
    static constexpr Field kDumped[] = {
        &V::facialLeftRound,   &V::facialRightRound,    &V::lingualLeftRound,     &V::lingualRightRound,
        &V::cejDeltaHeight,    &V::cejWidthFl,          &V::cejWidthMd,           &V::facialExtent,
        &V::lingualExtent,     &V::contactHeightFacial, &V::contactHeightLingual, &V::contactWidthMd,
        &V::contactWidthFl,    &V::contactHeightLeft,   &V::contactHeightRight,   &V::contactDepthLeft,
        &V::contactDepthRight, &V::lingualContactArea,  &V::facialContactArea,    &V::leftContactArea,
        &V::rightContactArea,  &V::lingualSlopeDepth,   &V::cuspWidthFl,          &V::cuspWidthMd,
        &V::cuspMiddleDip,     &V::cuspAngle,           &V::cuspLocFacial,        &V::cuspLocLingual,
        &V::cuspHeightFacial,  &V::cuspHeightLingual,   &V::fossaWidth,           &V::fossaHeight};
    // cejDeltaHeight is absent although kFirstGroup has it: it is scaled with the heights but not
    // shifted by offsetHeights.
    static constexpr Field kHeights[] = {
        &V::contactHeightFacial, &V::contactHeightLingual, &V::contactHeightLeft, &V::contactHeightRight,
        &V::cuspHeightFacial,    &V::cuspHeightLingual,    &V::fossaHeight};
    // The three groups share no field, so scaling by all three touches each listed size once.
    // Together they cover 24 of the 38 shape doubles; the corner rounds, both cejWidth fields,
    // cuspMiddleDip, cuspAngle, lingualSlopeDepth and the five fields of kAssignedLate keep their
    // values under scaling.
    static constexpr Field kFirstGroup[] = {
        &V::cejDeltaHeight,     &V::contactHeightFacial, &V::contactHeightLingual, &V::contactHeightLeft,
        &V::contactHeightRight, &V::lingualContactArea,  &V::facialContactArea,    &V::leftContactArea,
        &V::rightContactArea,   &V::cuspHeightFacial,    &V::cuspHeightLingual,    &V::fossaHeight};
    static constexpr Field kSecondGroup[] = {
        &V::facialExtent, &V::lingualExtent, &V::contactWidthFl, &V::contactDepthRight, &V::contactDepthLeft,
        &V::cuspWidthFl,  &V::cuspLocFacial, &V::cuspLocLingual, &V::fossaWidth,        &V::fossaLocation};
    static constexpr Field kThirdGroup[] = {&V::contactWidthMd, &V::cuspWidthMd};
    // These follow modelMode in assign. Of the five, the stream operators carry facialRoundness
    // and topCut and handle them by name, after the three list texts.
    static constexpr Field kAssignedLate[] = {&V::facialRoundness, &V::topCut, &V::sharpness, &V::incisaledge,
                                              &V::lineangle};
};

const CrownFieldTables::Default CrownFieldTables::kDefaults[] = {{&V::facialLeftRound, 0.55, 0.25},
                                                                 {&V::facialRightRound, 0.55, 0.25},
                                                                 {&V::lingualLeftRound, 0.65, 0.33},
                                                                 {&V::lingualRightRound, 0.65, 0.33},
                                                                 {&V::cejDeltaHeight, 0.0, 0.0},
                                                                 {&V::cejWidthFl, 1.0, 1.0},
                                                                 {&V::cejWidthMd, 1.0, 1.0},
                                                                 {&V::contactHeightFacial, 8.7, 5.5},
                                                                 {&V::contactHeightLingual, 7.0, 5.5},
                                                                 {&V::contactHeightLeft, 12.0, 5.0},
                                                                 {&V::contactHeightRight, 12.0, 5.0},
                                                                 {&V::contactDepthLeft, 0.0, 0.0},
                                                                 {&V::contactDepthRight, 0.0, 0.0},
                                                                 {&V::facialExtent, 3.75, 3.75},
                                                                 {&V::lingualExtent, 3.75, 3.75},
                                                                 {&V::contactWidthMd, 8.0, 8.0},
                                                                 {&V::contactWidthFl, 7.5, 8.0},
                                                                 {&V::lingualContactArea, 1.0, 2.5},
                                                                 {&V::facialContactArea, 2.0, 2.5},
                                                                 {&V::leftContactArea, 3.0, 2.0},
                                                                 {&V::rightContactArea, 3.0, 2.0},
                                                                 {&V::cuspWidthFl, 1.0, 2.0},
                                                                 {&V::cuspWidthMd, 4.5, 5.5},
                                                                 {&V::cuspMiddleDip, 0.0, 0.0},
                                                                 {&V::cuspAngle, 0.0, 0.0},
                                                                 {&V::cuspLocFacial, 0.0, 2.5},
                                                                 {&V::cuspLocLingual, 0.0, 2.5},
                                                                 {&V::cuspHeightFacial, 15.0, 9.0},
                                                                 {&V::cuspHeightLingual, 0.0, 9.0},
                                                                 {&V::fossaWidth, 0.0, 1.5},
                                                                 {&V::fossaHeight, 0.0, 7.5},
                                                                 {&V::fossaLocation, 0.0, 0.0},
                                                                 {&V::lingualSlopeDepth, 0.1, std::nan("")},
                                                                 {&V::facialRoundness, 0.1, 0.5},
                                                                 {&V::topCut, 0.0, 0.0},
                                                                 {&V::sharpness, 0.0, 0.0},
                                                                 {&V::incisaledge, 0.0, 0.0},
                                                                 {&V::lineangle, 0.0, 0.0}};

namespace
{
using Tables = CrownFieldTables;

// Three decimals limit what survives a trip through text: 0.1234 is written as 0.123, and the
// difference of 0.0004 is far above the tolerance of equals.
std::string coefficientText(const std::vector<double>& values, int modelMode)
{
    // Without coefficients the mode is not written either, so an empty text cannot carry a
    // modelMode to the reader.
    if (values.empty())
        return std::string();
    std::string text;
    for (double value : values)
    {
        if (!text.empty())
            text += ' ';
        text += detail::formatFixed(value, 3);
    }
    return text + " t " + std::to_string(modelMode);
}

// The old values go first, so the text replaces the vector and does not extend it. "1.5 -2 t 3 9"
// gives {1.5, -2} and mode 3, and the 9 is ignored because parsing stops after the mode.
void parseCoefficients(const std::string& text, std::vector<double>& values, int& modelMode)
{
    values.clear();
    const std::vector<std::string> words = detail::splitWords(text);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (words[i] == "t")
        {
            // A "t" at the very end still closes the list but leaves modelMode as it was, as does
            // a text with no "t" at all.
            if (i + 1 < words.size())
                modelMode = detail::parseInteger(words[i + 1]);
            return;
        }
        values.push_back(detail::parseNumber(words[i]));
    }
}

// getAcmWarpText puts one blank between numbers and none beside the semicolon, so cutting at
// blanks yields one piece per number.
std::vector<double> parseBlankSeparated(const std::string& text)
{
    std::vector<double> values;
    for (const std::string& piece : detail::splitAt(text, ' '))
        values.push_back(detail::parseNumber(piece));
    return values;
}

// Counts a NaN element as a difference even when both sides hold NaN, because NaN never compares
// equal. Assigning a texture map that contains NaN therefore marks the record each time.
bool differsExactly(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return true;
    return false;
}

// The size check comes first, so the loop can index both vectors with one counter. Two empty
// vectors are equal.
bool nearValues(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!detail::near(a[i], b[i]))
            return false;
    return true;
}
} // namespace

// The member initialisers already give the anterior shape, but they leave version and operation
// empty; this call fills those in.
CrownParameters::CrownParameters()
{
    initializeAnterior();
}

// Delegating builds the DataObject base afresh instead of copying it from other. assign then
// compares against the anterior defaults, so scalars that differ from them go through the marking
// path.
CrownParameters::CrownParameters(const CrownParameters& other) : CrownParameters()
{
    assign(other);
}

// Also resets the identity: seq and caseToothId become -1, so a caller that reinitialises an
// existing record and wants to keep them has to restore them afterwards. Coefficient vectors stay
// although the mode they are printed with returns to 0.
void CrownParameters::initializeAnterior()
{
    m_seq = -1;
    m_caseToothId = -1;
    m_version = kRecordVersion;
    m_operation = "initializeAnterior";
    for (const auto& d : Tables::kDefaults)
        m_v.*d.field = d.anterior;
    for (auto field : Tables::kContact)
        m_v.*field = 0.0;
    m_modelMode = 0;
    m_contactIndexLeft = 0;
    m_contactIndexRight = 0;
}

void CrownParameters::initializePosterior()
{
    m_seq = -1;
    m_caseToothId = -1;
    m_version = kRecordVersion;
    m_operation = "initializePosterior";
    // NaN in the posterior column means "keep the current value". It takes std::isnan to detect
    // it, since NaN is unequal even to itself. On a new record lingualSlopeDepth therefore remains
    // at the anterior 0.1.
    for (const auto& d : Tables::kDefaults)
        if (!std::isnan(d.posterior))
            m_v.*d.field = d.posterior;
    for (auto field : Tables::kContact)
        m_v.*field = 0.0;
    m_modelMode = 0;
    m_contactIndexLeft = 0;
    m_contactIndexRight = 0;
}

void CrownParameters::assign(const CrownParameters& other)
{
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    for (auto field : Tables::kDumped)
        change(m_v.*field, other.m_v.*field);
    // fossaLocation is in neither kDumped nor kAssignedLate, so without this line a copy would
    // lose it.
    change(m_v.fossaLocation, other.m_v.fossaLocation);
    m_pcaCoef = other.m_pcaCoef;
    m_acmCoef = other.m_acmCoef;
    m_acmWarpPoints = other.m_acmWarpPoints;
    m_acmWarpIndexedPoints = other.m_acmWarpIndexedPoints;
    if (differsExactly(m_textureMap, other.m_textureMap))
    {
        m_textureMap = other.m_textureMap;
        setModified(true);
    }
    m_bumpMap = other.m_bumpMap;
    m_bumpScale = other.m_bumpScale;
    // The vectors above were copied directly and not through their text form, so the mode has to
    // be copied separately.
    change(m_modelMode, other.m_modelMode);
    for (auto field : Tables::kAssignedLate)
        change(m_v.*field, other.m_v.*field);
    change(m_contactIndexLeft, other.m_contactIndexLeft);
    change(m_v.contactSizeLeft, other.m_v.contactSizeLeft);
    change(m_v.contactShapeLeft, other.m_v.contactShapeLeft);
    change(m_v.contactAngleHorzLeft, other.m_v.contactAngleHorzLeft);
    change(m_v.contactAngleVertLeft, other.m_v.contactAngleVertLeft);
    change(m_contactIndexRight, other.m_contactIndexRight);
    change(m_v.contactSizeRight, other.m_v.contactSizeRight);
    change(m_v.contactShapeRight, other.m_v.contactShapeRight);
    change(m_v.contactAngleHorzRight, other.m_v.contactAngleHorzRight);
    change(m_v.contactAngleVertRight, other.m_v.contactAngleVertRight);
}

// Leaves at the first mismatch, with the version compared exactly before any number. Because the
// numbers are matched within a tolerance, equality does not chain: a can equal b and b equal c
// while a and c differ.
bool CrownParameters::equals(const CrownParameters& other) const
{
    if (m_version != other.m_version)
        return false;
    for (auto field : Tables::kShape)
        if (!detail::near(m_v.*field, other.m_v.*field))
            return false;
    for (auto field : Tables::kContact)
        if (!detail::near(m_v.*field, other.m_v.*field))
            return false;
    return detail::near(m_contactIndexLeft, other.m_contactIndexLeft) &&
           detail::near(m_contactIndexRight, other.m_contactIndexRight) &&
           nearValues(m_pcaCoef, other.m_pcaCoef) && nearValues(m_acmCoef, other.m_acmCoef) &&
           nearValues(m_acmWarpPoints, other.m_acmWarpPoints) &&
           nearValues(m_acmWarpIndexedPoints, other.m_acmWarpIndexedPoints);
}

// Sizes are compared first, and the loop runs only when they match, which keeps the index valid in
// both vectors. It stops at the first differing point. bumpScale is left alone, so a caller whose
// new points need another scale must set it separately.
void CrownParameters::setBumpMap(const std::vector<Point3>& points)
{
    bool differs = points.size() != m_bumpMap.size();
    for (std::size_t i = 0; !differs && i < points.size(); ++i)
        differs = KTV::differsExactly(points[i], m_bumpMap[i]);
    if (differs)
    {
        m_bumpMap = points;
        setModified(true);
    }
}

std::string CrownParameters::getPcaCoefText() const
{
    return coefficientText(m_pcaCoef, m_modelMode);
}

std::string CrownParameters::getAcmCoefText() const
{
    return coefficientText(m_acmCoef, m_modelMode);
}

// Both coefficient setters write the same m_modelMode, so the last text that names a mode wins.
// After a pca text ending in "t 1" and an acm text ending in "t 2", both getters print "t 2".
void CrownParameters::setPcaCoefText(const std::string& text)
{
    parseCoefficients(text, m_pcaCoef, m_modelMode);
}

void CrownParameters::setAcmCoefText(const std::string& text)
{
    parseCoefficients(text, m_acmCoef, m_modelMode);
}

std::string CrownParameters::getAcmWarpText() const
{
    std::string text;
    // Adding to i avoids subtracting from an unsigned size, which would wrap for fewer than four
    // values. With ten values the loop writes eight and drops the last two.
    for (std::size_t i = 0; i + 4 <= m_acmWarpPoints.size(); i += 4)
    {
        for (std::size_t k = 0; k < 4; ++k)
        {
            if (!text.empty())
                text += ' ';
            text += detail::formatFixed(m_acmWarpPoints[i + k], 2);
        }
    }
    if (!m_acmWarpIndexedPoints.empty())
    {
        text += ';';
        // Testing for an empty text would not work here, because the semicolon is already in it;
        // the flag keeps a blank from following the semicolon.
        bool first = true;
        for (std::size_t i = 0; i + 5 <= m_acmWarpIndexedPoints.size(); i += 5)
        {
            for (std::size_t k = 0; k < 5; ++k)
            {
                if (!first)
                    text += ' ';
                first = false;
                text += detail::formatFixed(m_acmWarpIndexedPoints[i + k], k == 0 ? 0 : 2);
            }
        }
    }
    return text;
}

void CrownParameters::setAcmWarpText(const std::string& text)
{
    m_acmWarpPoints.clear();
    m_acmWarpIndexedPoints.clear();
    if (text.empty())
        return;
    const std::string::size_type semicolon = text.find(';');
    // With no semicolon the position is npos, and substr then takes the whole text as plain
    // points.
    m_acmWarpPoints = parseBlankSeparated(text.substr(0, semicolon));
    if (semicolon != std::string::npos && semicolon + 1 < text.size())
        m_acmWarpIndexedPoints = parseBlankSeparated(text.substr(semicolon + 1));
}

// Offsetting and scaling do not commute. A contactHeightFacial of 8.7 raised by 1 and then doubled
// gives 19.4, but doubled first and then raised gives 18.4.
void CrownParameters::offsetHeights(double delta)
{
    for (auto field : Tables::kHeights)
        change(m_v.*field, m_v.*field + delta);
}

// A size of zero stays zero under any finite factor, as the anterior cuspHeightLingual does,
// whereas offsetHeights does move it. Scaling by zero cannot be undone by a later factor.
void CrownParameters::scaleFirstGroup(double factor)
{
    for (auto field : Tables::kFirstGroup)
        change(m_v.*field, m_v.*field * factor);
}

void CrownParameters::scaleSecondGroup(double factor)
{
    for (auto field : Tables::kSecondGroup)
        change(m_v.*field, m_v.*field * factor);
}

void CrownParameters::scaleThirdGroup(double factor)
{
    for (auto field : Tables::kThirdGroup)
        change(m_v.*field, m_v.*field * factor);
}

void CrownParameters::scaleMesialDistal(double factor)
{
    scaleThirdGroup(factor);
}

std::ostream& operator<<(std::ostream& out, const CrownParameters& c)
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before any number is written.
    detail::ClassicNumbers classic(out);
    out << c.m_seq << std::endl << c.m_caseToothId << std::endl << c.m_version << std::endl;
    for (auto field : Tables::kDumped)
        out << c.m_v.*field << std::endl;
    out << c.getPcaCoefText() << std::endl
        << c.getAcmCoefText() << std::endl
        << c.getAcmWarpText() << std::endl;
    out << c.m_v.facialRoundness << std::endl
        << c.m_v.topCut << std::endl
        << c.m_v.fossaLocation << std::endl;
    return out;
}

// A scalar that cannot be read keeps its present value, so a short input leaves the record partly
// updated; check the stream state afterwards.
std::istream& operator>>(std::istream& in, CrownParameters& c)
{
    detail::ClassicNumbers classic(in);
    int integer = 0;
    if (detail::readValue(in, integer))
        detail::copySilently(c.m_seq, integer);
    if (detail::readValue(in, integer))
        detail::copySilently(c.m_caseToothId, integer);
    std::string word;
    if (detail::readValue(in, word))
        c.setVersion(word);
    double value = 0.0;
    for (auto field : Tables::kDumped)
        if (detail::readValue(in, value))
            c.change(c.m_v.*field, value);
    // The three setters run whatever the reads returned, so the coefficient and warp vectors are
    // replaced even when the input has ended. modelMode has no line of its own and arrives inside
    // the first two texts, the acm text having the last word.
    ArrayString pca, acm, warp;
    in >> pca >> acm >> warp;
    c.setPcaCoefText(pca);
    c.setAcmCoefText(acm);
    c.setAcmWarpText(warp);
    if (detail::readValue(in, value))
        c.change(c.m_v.facialRoundness, value);
    if (detail::readValue(in, value))
        c.change(c.m_v.topCut, value);
    // fossaLocation comes last, as in the writer, and not beside the other fossa values in
    // kDumped.
    if (detail::readValue(in, value))
        c.change(c.m_v.fossaLocation, value);
    return in;
}

} // namespace KTV
