#pragma once
// Table-driven checks shared by the record tests: one row per field with its default, whether
// equals compares it and how assign copies it.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace KTV
{
// Clears a record's modified flag; records holding other records overload it (found by
// argument-dependent lookup) to clear those too.
template <typename R> void clearFlags(R& record)
{
    record.setModified(false);
}

namespace test
{

enum class Copy
{
    Marking, // assign copies and marks on change
    Silent,  // assign copies without marking
    None     // assign does not copy
};

template <typename R, typename T> struct Field
{
    const char* name;
    T (R::*get)() const;
    void (R::*set)(const T&);
    T expectedDefault;
    bool compared;
    Copy copy;
    double tolerance;
};

#define KTV_FIELD(R, T, Name, def, compared, copy)                                                           \
    KTV::test::Field<R, T>                                                                                   \
    {                                                                                                        \
#Name, &R::get##Name, &R::set##Name, def, compared, KTV::test::Copy::copy, 1e-6                      \
    }
#define KTV_FIELD_TOL(R, T, Name, def, tolerance)                                                            \
    KTV::test::Field<R, T>                                                                                   \
    {                                                                                                        \
#Name, &R::get##Name, &R::set##Name, def, true, KTV::test::Copy::Marking, tolerance                  \
    }

template <typename T> T otherValue(const T& value);
template <> inline double otherValue(const double& value)
{
    return value + 0.5;
}
template <> inline int otherValue(const int& value)
{
    return value + 3;
}
template <> inline bool otherValue(const bool& value)
{
    return !value;
}
template <> inline std::string otherValue(const std::string& value)
{
    return value + "x";
}

// Default, setter marking only on change, assign per the row, equals per the row.
template <typename R, typename T> void checkField(const Field<R, T>& f)
{
    SCOPED_TRACE(f.name);
    R record;
    EXPECT_EQ((record.*f.get)(), f.expectedDefault);

    clearFlags(record);
    (record.*f.set)((record.*f.get)());
    EXPECT_FALSE(record.isModified()) << "setting the stored value marked the record";
    const T changed = otherValue(f.expectedDefault);
    (record.*f.set)(changed);
    EXPECT_TRUE(record.isModified());
    EXPECT_EQ((record.*f.get)(), changed);

    R target;
    clearFlags(target);
    target.assign(record);
    EXPECT_EQ((target.*f.get)(), f.copy == Copy::None ? f.expectedDefault : changed);
    EXPECT_EQ(target.isModified(), f.copy == Copy::Marking);

    R same;
    same.assign(record);
    clearFlags(same);
    same.assign(record);
    EXPECT_FALSE(same.isModified()) << "assigning an equal record marked it";

    R a, b;
    (b.*f.set)(changed);
    EXPECT_EQ(a.equals(b), !f.compared);
    EXPECT_EQ(a != b, f.compared);
}

// For doubles also the tolerance: 0.9 of it is equal, the tolerance itself is not.
template <typename R> void checkTolerance(const Field<R, double>& f)
{
    SCOPED_TRACE(f.name);
    const double base = 0.125; // base + tolerance - base is not below the tolerance in doubles
    R a, b;
    (a.*f.set)(base);
    (b.*f.set)(base + 0.9 * f.tolerance);
    EXPECT_TRUE(a.equals(b));
    (b.*f.set)(base + f.tolerance);
    EXPECT_EQ(a.equals(b), !f.compared);
    (a.*f.set)(std::nan(""));
    (b.*f.set)(std::nan(""));
    EXPECT_EQ(a.equals(b), !f.compared) << "NaN must never compare equal";
}

template <typename R, typename T> void checkFields(const std::vector<Field<R, T>>& fields)
{
    for (const auto& f : fields)
        checkField(f);
}

template <typename R> void checkFields(const std::vector<Field<R, double>>& fields)
{
    for (const auto& f : fields)
    {
        checkField(f);
        checkTolerance(f);
    }
}

// Gives every double of the table a distinct value with more digits than the dump keeps.
template <typename R> void fillDistinct(R& record, const std::vector<Field<R, double>>& fields)
{
    double value = 1.0;
    for (const auto& f : fields)
    {
        value += 1.2345678;
        (record.*f.set)(value);
    }
}

// Dumps the record, reads the dump into a new record and compares the doubles of the table
// within the dump's six significant digits.
template <typename R> R roundTrip(const R& source, const std::vector<Field<R, double>>& fields)
{
    std::stringstream text;
    text << source;
    R read;
    text >> read;
    EXPECT_FALSE(text.fail()) << text.str();
    for (const auto& f : fields)
        EXPECT_NEAR((read.*f.get)(), (source.*f.get)(), std::fabs((source.*f.get)()) * 1e-5) << f.name;
    return read;
}

} // namespace test
} // namespace KTV
