// The tooth-unit snapshot and the arch fit record.
#include "data/records/ArchParameters.h"
#include "data/records/ToothUnitParameters.h"

#include "services/Conversions.h"

#include <cstdio>
#include <istream>
#include <sstream>

namespace KTV
{

// The base is default-constructed instead of copied, so the new snapshot's base flag starts as
// modified whatever the flag of other says.
ToothUnitParameters::ToothUnitParameters(const ToothUnitParameters& other) : DataObject()
{
    copy(other);
}

ToothUnitParameters& ToothUnitParameters::operator=(const ToothUnitParameters& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

ToothUnitParameters::~ToothUnitParameters() = default;

// Shared by the copy constructor and the assignment operator. It covers the same members as
// equals, so a new member has to be added to both or copies and comparisons drift apart. The
// base's modified flag is not taken from other.
void ToothUnitParameters::copy(const ToothUnitParameters& other)
{
    abutmentParameters.assign(other.abutmentParameters);
    abutmentTransform.assign(other.abutmentTransform);
    crownParameters.assign(other.crownParameters);
    crownOffsetParameters.assign(other.crownOffsetParameters);
    tempCrownOffsetParameters.assign(other.tempCrownOffsetParameters);
    crownTransform.assign(other.crownTransform);
    marginParameters.assign(other.marginParameters);
    marginTransform.assign(other.marginTransform);
    poi = other.poi;
    abutmentMode = other.abutmentMode;
    crownContactFlag = other.crownContactFlag;
    rootSurfaceAbutmentParameters.assign(other.rootSurfaceAbutmentParameters);
    crownBottomParameters.assign(other.crownBottomParameters);
}

bool ToothUnitParameters::equals(const ToothUnitParameters& o) const
{
    return !(abutmentParameters != o.abutmentParameters) && !(abutmentTransform != o.abutmentTransform) &&
           !(crownParameters != o.crownParameters) && !(crownOffsetParameters != o.crownOffsetParameters) &&
           !(tempCrownOffsetParameters != o.tempCrownOffsetParameters) &&
           !(crownTransform != o.crownTransform) && !(marginParameters != o.marginParameters) &&
           !(marginTransform != o.marginTransform) &&
           !(rootSurfaceAbutmentParameters != o.rootSurfaceAbutmentParameters) &&
           !(crownBottomParameters != o.crownBottomParameters) && !differsExactly(poi, o.poi) &&
           abutmentMode == o.abutmentMode && crownContactFlag == o.crownContactFlag;
}

// Extracts crown and then margin, the order they have in the stream, into temporaries. Both are
// read before either is compared, so an exception during reading leaves the snapshot as it was.
void ToothUnitParameters::readCrownAndMargin(std::istream& in)
{
    CrownParameters crown;
    in >> crown;
    MarginParameters margin;
    in >> margin;
    // Assigning and marking only on a difference lets a re-read of equal data leave the modified
    // flag alone.
    if (crown != crownParameters)
    {
        crownParameters.assign(crown);
        setModified(true);
    }
    if (margin != marginParameters)
    {
        marginParameters.assign(margin);
        setModified(true);
    }
}

ArchParameters::ArchParameters(const ArchParameters& other) : DataObject()
{
    assign(other);
}

ArchParameters& ArchParameters::operator=(const ArchParameters& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

ArchParameters::~ArchParameters() = default;

// The first two members are stored directly, while the others go through setters. setCoefficients,
// for one, marks the record when a value differs.
void ArchParameters::assign(const ArchParameters& other)
{
    m_seq = other.m_seq;
    m_caseToothId = other.m_caseToothId;
    setVersion(other.m_version);
    setOperation(other.m_operation);
    setNumTeeth(other.m_numTeeth);
    setCostPerTooth(other.m_costPerTooth);
    setCoefficients(other.m_pcaCoef);
    setTeethFlAngle(other.m_teethFlAngle);
    setTeethHeight(other.m_teethHeight);
    setTeethSharpness(other.m_teethSharpness);
}

// Floating-point members match within 1e-6, so 0.5 and 0.5000005 count as equal. The sizes are
// compared first, which keeps the index in the loop below valid for both vectors. Sequence, case
// tooth, operation, tooth count and cost are not compared.
bool ArchParameters::equals(const ArchParameters& o) const
{
    if (m_version != o.m_version || !detail::near(m_teethFlAngle, o.m_teethFlAngle) ||
        !detail::near(m_teethHeight, o.m_teethHeight) ||
        !detail::near(m_teethSharpness, o.m_teethSharpness) || m_pcaCoef.size() != o.m_pcaCoef.size())
        return false;
    for (std::size_t i = 0; i < m_pcaCoef.size(); ++i)
        if (!detail::near(m_pcaCoef[i], o.m_pcaCoef[i]))
            return false;
    return true;
}

// Compares exactly, unlike equals: a coefficient that moves by 1e-9 marks the record though equals
// would see no change. One difference is enough, so the scan stops there.
void ArchParameters::setCoefficients(const std::vector<double>& coefficients)
{
    if (coefficients.size() != m_pcaCoef.size())
        setModified(true);
    else
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            if (coefficients[i] != m_pcaCoef[i])
            {
                setModified(true);
                break;
            }
    m_pcaCoef = coefficients;
}

// Coefficients 1.234 and -0.5 give "1.23 -0.50". Digits past the second decimal are lost, so
// reading this text back need not restore the original values.
ArrayString ArchParameters::getCoefficientsText() const
{
    std::string text;
    for (double coefficient : m_pcaCoef)
    {
        // Locale-independent two decimals.
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.setf(std::ios::fixed);
        out.precision(2);
        out << coefficient;
        // The blank is added only once text holds something, so there is no leading separator.
        text += (text.empty() ? "" : " ") + out.str();
    }
    return ArrayString(text);
}

// Replaces the whole list with one number per whitespace-separated word. Runs of blanks count as
// one separator, and blank text leaves no coefficients.
void ArchParameters::setCoefficientsFromText(const ArrayString& text)
{
    m_pcaCoef.clear();
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        m_pcaCoef.push_back(toDouble(word));
}

} // namespace KTV
