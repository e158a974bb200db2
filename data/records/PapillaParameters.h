#pragma once
// One papilla of a margin: where it sits on the margin, its width and its contour weights.

#include "data/records/DataObject.h"

#include <iosfwd>

namespace KTV
{

// Held by value twice inside MarginParameters (left and right). `type` travels with copies,
// comparison and dump but is not stored by the data access objects.
class PapillaParameters : public DataObject
{
    KTV_RECORD_FIELD(double, Loc, m_loc)
    KTV_RECORD_FIELD(double, Width, m_width)
    KTV_RECORD_FIELD(double, WeightFace, m_weightFace)
    KTV_RECORD_FIELD(double, WeightFacePap, m_weightFacePap)
    KTV_RECORD_FIELD(double, WeightLingPap, m_weightLingPap)
    KTV_RECORD_FIELD(double, WeightLing, m_weightLing)
    KTV_RECORD_FIELD(int, Type, m_type)

public:
    PapillaParameters() = default;
    PapillaParameters(const PapillaParameters& other) : DataObject() { assign(other); }
    PapillaParameters& operator=(const PapillaParameters& other)
    {
        assign(other);
        return *this;
    }

    // Change-marking copy of the six doubles and the type; the source's flag is not copied.
    void assign(const PapillaParameters& other);
    // The six doubles within 1e-6 and the same type.
    bool equals(const PapillaParameters& other) const;
    bool operator!=(const PapillaParameters& other) const { return !equals(other); }

private:
    friend std::ostream& operator<<(std::ostream&, const PapillaParameters&);
    friend std::istream& operator>>(std::istream&, PapillaParameters&);

    double m_loc = 0.5;
    double m_width = 0.25;
    double m_weightFace = 1.0;
    double m_weightFacePap = 1.0;
    double m_weightLingPap = 1.0;
    double m_weightLing = 1.0;
    int m_type = 0;
};

// The six doubles then the type, one per line.
std::ostream& operator<<(std::ostream& out, const PapillaParameters& papilla);
// The same seven values, change-marking.
std::istream& operator>>(std::istream& in, PapillaParameters& papilla);

} // namespace KTV
