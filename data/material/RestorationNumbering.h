#pragma once
// Restoration numbers (301, 302, ...) of the teeth of a case, from its IMPLANT and PARALLEL order
// options.

#include "data/options/CoOptionDAO.h"

#include <functional>
#include <map>

namespace KTV
{

// A restoration is either a tooth with an IMPLANT option or the teeth of one jaw (1 to 16 upper,
// above 16 lower) that carry the same PARALLEL value; a tooth with both belongs to its PARALLEL
// group. Restorations are numbered from 301 in the order of their lowest tooth, so bridge partners
// always share their number. The export asks for the number of a tooth and reads the restoration
// row stored under it. The options are read once, on the first getNumber; one object per export,
// used by one thread.
class RestorationNumbering
{
public:
    using OptionReader = std::function<CoOptionList(int caseNumber)>;

    // Reads the options through a CoOptionHelper on the default pools.
    explicit RestorationNumbering(int caseNumber);
    // Reads the options through the given reader.
    RestorationNumbering(int caseNumber, OptionReader reader);

    // The restoration number of the tooth; 300 when the case has no IMPLANT or PARALLEL option.
    // A tooth outside every restoration gets the highest number given. Exceptions of the option
    // read pass through (and the next call reads again).
    int getNumber(int toothNumber);

private:
    void build();

    int m_caseNumber;
    OptionReader m_reader;
    bool m_built = false;
    std::map<int, int> m_numbers; // tooth number -> restoration number
    int m_highest = 300;
};

} // namespace KTV
