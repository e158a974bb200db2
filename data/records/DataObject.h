#pragma once
// Base of every design parameter record: the modified flag and the change-marking helpers the
// records' setters, assign and readers share.

#include <cmath>
#include <string>

namespace KTV
{

// The version text that new records carry.
extern const char* const kRecordVersion;

// A record is a plain value owned by one component or model at a time. `modified` is true when
// the record holds values that are not stored yet; only outside callers clear it (after a
// database read or write), records never do.
class DataObject
{
public:
    DataObject() = default;
    DataObject(const DataObject&) = default;
    DataObject& operator=(const DataObject&) = default;

    virtual void setModified(bool modified) { m_modified = modified; }
    virtual bool isModified() const { return m_modified; }
    virtual ~DataObject();

protected:
    // Stores value and marks the record when it differs from field (exact comparison).
    template <typename T> void change(T& field, const T& value)
    {
        if (field != value)
        {
            field = value;
            setModified(true);
        }
    }

private:
    bool m_modified = true;
};

namespace detail
{
// The record comparison of doubles: absolute difference strictly below the tolerance. NaN never
// compares equal.
inline bool near(double a, double b, double tolerance = 1e-6)
{
    return std::fabs(a - b) < tolerance;
}

// Stores value into field when it differs, without marking anything.
template <typename T> void copySilently(T& field, const T& value)
{
    if (field != value)
        field = value;
}
} // namespace detail

} // namespace KTV

// A getter and a change-marking setter of one record field (member m_<name>).
#define KTV_RECORD_FIELD(Type, Name, member)                                                                 \
public:                                                                                                      \
    Type get##Name() const                                                                                   \
    {                                                                                                        \
        return member;                                                                                       \
    }                                                                                                        \
    void set##Name(const Type& value)                                                                        \
    {                                                                                                        \
        change(member, value);                                                                               \
    }
