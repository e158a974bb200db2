#pragma once
// Reads the order options of a case from the business and design sides and merges them.

#include "data/options/CoOptionDAO.h"

#include <string>

namespace KTV
{

// The business list comes first; when the setting "Workflow" / "System" is "TQD" the design
// side's list is appended whole (an option present on both sides appears twice). A side without
// data access object contributes nothing. Factory refusals, CoOptionDAOSysException and
// ConfigItemNotFound pass to the caller.
class CoOptionHelper
{
public:
    // poolName is given to both factories; empty: the default pool of each manager.
    explicit CoOptionHelper(const std::string& poolName = std::string());

    CoOptionList read(int caseNumber, int tooth);
    CoOptionList read(int caseNumber);

    // The value of the case's first web-order identifier option as an integer; 0 when there is
    // none, when it is negative or no number.
    int getWbxId(int caseNumber);
    // Whether one of the case's options is the bridge option with value 1.
    bool isBridge(int caseNumber);

private:
    template <class Read> CoOptionList merged(Read read);

    std::string m_poolName;
};

} // namespace KTV
