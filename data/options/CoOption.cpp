#include "data/options/CoOption.h"

#include "data/orders/IsoToothNumbers.h"
#include "services/Conversions.h"

#include <cstring>

namespace KTV
{

namespace
{
bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Scan-source names and their codes, compared exactly.
int scanSourceCode(const std::string& name)
{
    static const char* const names[] = {
        "ShapeGrabber", "LavaSystem",    "3Shape",          "DentalWings",     "DWOSSCANST",
        "DWIO",         "iTero",         "Veskol",          "Imetric",         "Trevant",
        "Lyra",         "Trios",         "Exocad",          "Lyra_IOS",        "Carestream_IOS",
        "Nesmer_vx7",   "Vx7_Intraoral", "Nesmer_Pandocam", "Nesmer_Vetrocam", "Nesmer_Tervoscan",
        "Ketrel2"};
    for (std::size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
        if (name == names[i])
            return int(i) + 1;
    return 0;
}
} // namespace

CoOption::CoOption(const std::string& coNum, int tooth, const std::string& code, const std::string& value)
    : m_coNum(coNum), m_toothNum(tooth), m_optCode(code), m_optValue(value)
{
}

CoOption::~CoOption() = default;

bool CoOption::holds(CoOptionPredicate predicate) const
{
    switch (predicate)
    {
#define KTV_CO_OPTION_CASE(Name)                                                                             \
    case CoOptionPredicate::Name:                                                                            \
        return is##Name();
        KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_CASE)
#undef KTV_CO_OPTION_CASE
    }
    return false;
}

bool CoOption::isCode(const std::string& code) const
{
    return equalsIgnoringAsciiCase(m_optCode, code);
}

bool CoOption::isValue(const std::string& value) const
{
    return equalsIgnoringAsciiCase(m_optValue, value);
}

bool CoOption::isValue(int number) const
{
    return toInt(m_optValue) == number;
}

int CoOption::getRemoteScanType() const
{
    return scanSourceCode(isRemoteScanType() ? m_optValue : std::string());
}

int toothToIso(int tooth)
{
    if (tooth < 1 || tooth > 32)
        return -1;
    if (tooth <= 8)
        return 19 - tooth;
    if (tooth <= 16)
        return 12 + tooth;
    if (tooth <= 24)
        return 55 - tooth;
    return 16 + tooth;
}

int isoToTooth(int iso)
{
    if (iso < 0)
        return -1;
    int quadrant = iso / 10;
    int unit = iso % 10;
    if (quadrant < 1 || quadrant > 4 || unit < 1 || unit > 8)
        return -1;
    switch (quadrant)
    {
    case 1:
        return 9 - unit;
    case 2:
        return 8 + unit;
    case 3:
        return 25 - unit;
    default:
        return 24 + unit;
    }
}

} // namespace KTV
