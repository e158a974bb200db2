/*
 * Copies, compares and streams the values of one papilla. MarginParameters runs these operations
 * on its left and right papillae as part of its own, so the value order here is also part of the
 * margin's dump, and writer and reader must change together.
 */
#include "data/records/PapillaParameters.h"

#include "data/records/RecordText.h"

#include <istream>
#include <ostream>

namespace KTV
{

// The assignment operator calls this method, so replacing the list with a whole-object assignment
// would recurse without end. A new field needs its own line here.
void PapillaParameters::assign(const PapillaParameters& other)
{
    change(m_loc, other.m_loc);
    change(m_width, other.m_width);
    change(m_weightFace, other.m_weightFace);
    change(m_weightFacePap, other.m_weightFacePap);
    change(m_weightLingPap, other.m_weightLingPap);
    change(m_weightLing, other.m_weightLing);
    change(m_type, other.m_type);
}

// The tolerance covers only the doubles, so weights 1.0 and 1.0000005 match. Modified flags are
// ignored.
bool PapillaParameters::equals(const PapillaParameters& other) const
{
    return detail::near(m_loc, other.m_loc) && detail::near(m_width, other.m_width) &&
           detail::near(m_weightFace, other.m_weightFace) &&
           detail::near(m_weightFacePap, other.m_weightFacePap) &&
           detail::near(m_weightLingPap, other.m_weightLingPap) &&
           detail::near(m_weightLing, other.m_weightLing) && m_type == other.m_type;
}

std::ostream& operator<<(std::ostream& out, const PapillaParameters& p)
{
    detail::ClassicNumbers classic(out);
    out << p.m_loc << std::endl
        << p.m_width << std::endl
        << p.m_weightFace << std::endl
        << p.m_weightFacePap << std::endl
        << p.m_weightLingPap << std::endl
        << p.m_weightLing << std::endl
        << p.m_type << std::endl;
    return out;
}

std::istream& operator>>(std::istream& in, PapillaParameters& p)
{
    detail::ClassicNumbers classic(in);
    double value = 0.0;
    if (detail::readValue(in, value))
        p.setLoc(value);
    if (detail::readValue(in, value))
        p.setWidth(value);
    if (detail::readValue(in, value))
        p.setWeightFace(value);
    if (detail::readValue(in, value))
        p.setWeightFacePap(value);
    if (detail::readValue(in, value))
        p.setWeightLingPap(value);
    if (detail::readValue(in, value))
        p.setWeightLing(value);
    // Read last and as an integer, as written; if it cannot be read, the earlier type stays.
    int type = 0;
    if (detail::readValue(in, type))
        p.setType(type);
    return in;
}

} // namespace KTV
