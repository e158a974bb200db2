#pragma once
// What the kind tables and optimisers (crown, margin, abutment) share: adapters of one double of a
// parameter record, the bounds of their rows and the text of a missing part.

#include "design/optim/OptParamAdapter.h"
#include "design/optim/OptParamBounds.h"

#include <string>

namespace KTV
{

class TransformParameters;

// The adapter of a record field whose setter takes the value by value (setters that normalise or
// clamp, such as the hex rotation and the margin widths); binding kinds take it by reference.
template <class Record> class FieldAdapter : public OptParamAdapter
{
public:
    using Get = double (Record::*)() const;
    using Set = void (Record::*)(double);

    FieldAdapter(Record* record, Get getter, Set setter)
        : m_record(record), m_getter(getter), m_setter(setter)
    {
    }
    void setRawValue(double x) override { (m_record->*m_setter)(x); }
    double getRawValue() override { return (m_record->*m_getter)(); }

private:
    Record* m_record; // not owned
    Get m_getter;
    Set m_setter;
};

// The hex rotation of a transform record, whose setter brings the angle into [0, 360]: the value
// read back is turned by whole turns to lie nearest the last value written, so a parameter whose
// range crosses 0 or 360 stays continuous (-2 is stored as 358 and read back as -2).
class HexRotationAdapter : public OptParamAdapter
{
public:
    explicit HexRotationAdapter(TransformParameters* record) : m_record(record) {}
    void setRawValue(double x) override;
    double getRawValue() override;

private:
    TransformParameters* m_record; // not owned
    double m_last = 0.0;
    bool m_written = false;
};

// A new adapter of the record's field, of its binding kind where the setter allows; the caller (a
// table) owns it.
template <class Record>
OptParamAdapter* makeFieldAdapter(Record* record, double (Record::*getter)() const,
                                  void (Record::*setter)(const double&))
{
    return new OptParamAdapter(record, getter, setter, nullptr);
}

template <class Record>
OptParamAdapter* makeFieldAdapter(Record* record, double (Record::*getter)() const,
                                  void (Record::*setter)(double))
{
    return new FieldAdapter<Record>(record, getter, setter);
}

// Rows with the bound weight 100: absolute [lower, upper], relative [lower, upper] around the value
// at initialisation, and relative with the absolute limits [minLower, maxUpper].
inline OptParamBounds absoluteBounds(double lower, double upper)
{
    return OptParamBounds(0, lower, upper, 100.0);
}

inline OptParamBounds relativeBounds(double lower, double upper)
{
    return OptParamBounds(1, lower, upper, 100.0);
}

inline OptParamBounds relativeBounds(double lower, double upper, double minLower, double maxUpper)
{
    return OptParamBounds(1, lower, upper, minLower, maxUpper, 100.0);
}

class AbutmentComp;
class AbutmentParameters;
class MarginComp;
class MarginParameters;

// The case root's component of that number as the kind's part, or null.
template <class Part, class Root> Part* findPart(Root* root, int number)
{
    return dynamic_cast<Part*>(root->findByNumber(number));
}

// Writes one tooth's margin and abutment records: the transform into the unit's set of the margin's
// part kind, the margin record into the margin, whose model updates, then the transform and the
// abutment record into the abutment. A missing part is skipped.
void writeMarginAndAbutment(MarginComp* margin, AbutmentComp* abutment, const TransformParameters& transform,
                            const MarginParameters& marginRecord, const AbutmentParameters& abutmentRecord);

// Throws std::runtime_error "<optimizer>::GetComponent: could not acquire the requested <part>
// component for tooth <tooth>" (at most 1023 characters).
[[noreturn]] void throwMissingPart(const std::string& optimizer, const std::string& part, int tooth);

} // namespace KTV
