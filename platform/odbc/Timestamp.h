#pragma once
// Date and time value of a TIMESTAMP column or parameter.

#include <string>

namespace odbc
{

// Calendar date and wall-clock time without a zone; fraction in nanoseconds.
struct Timestamp
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    unsigned fraction = 0;

    // "YYYY-MM-DD HH:MM:SS" with ".ffffff" (microseconds) when the fraction is not zero.
    std::string toString() const;
    // Reads "YYYY-MM-DD[ HH:MM:SS[.f...]]"; false for any other text.
    static bool parse(const std::string& text, Timestamp& out);

    bool operator==(const Timestamp& other) const;
};

} // namespace odbc
