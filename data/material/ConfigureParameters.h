#pragma once
// Resolution of a case tooth's implant interface, screw, blank and flo code.

#include "data/options/CaseItem.h"
#include "data/records/InterfaceParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;
struct Blank;
struct ScrewData;

// Built for one case tooth and one pool (empty: the default pool), used for a few resolutions and
// dropped; nothing is cached between calls. Used by the abutment, crown and blank components and
// the curved-interface material question.
class ConfigureParameters
{
public:
    ConfigureParameters(int caseNumber, int tooth, const std::string& poolName);
    virtual ~ConfigureParameters();

    // interface := lookupInterface(); when it names an interface: screw := the screw of the
    // interface's cross-reference, blank := the blank of its "BLN-nnnn" material item, and, when
    // floCode is given, *floCode := the three digits of its "SCN-0nnn" item. Without an interface
    // screw, blank and flo code are untouched. Catalogue read failures end the resolution (logged);
    // what was written stays. A flo code asked of an interface without a flo item throws
    // std::runtime_error.
    void compute(InterfaceParameters& interface, ScrewData& screw, Blank& blank, int* floCode = nullptr);
    // The interface record of the tooth: by the case item's interface id, or (setting
    // "InterfaceParameter" / "ByInterfaceId" off) by its implant id and the zirconia answer of the
    // material rules; with the implant's description texts. The default record (interface id -1)
    // when nothing is found.
    InterfaceParameters lookupInterface();

    const CaseItem& getCaseItem() const { return m_caseItem; }
    const CaseItem& getToothItem() const { return m_toothItem; }

private:
    std::shared_ptr<Logger> m_logger;
    CaseItem m_caseItem;
    CaseItem m_toothItem;
    std::string m_poolName;
};

} // namespace KTV
