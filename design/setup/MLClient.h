#pragma once
// Client of the remote rotation-estimation service used by the automatic set-up of a new case.

#include "data/records/Preference.h"

#include <memory>
#include <string>

namespace KTV
{

class CObj3D;
class Logger;
class MLParameters;
struct InterfaceParameters;

// Builds the service's input for one tooth from the case's casts, the implant interface and the
// design preference, posts it and writes the answered numbers into an ML parameter record. Used
// once per tooth: construct, loadCasts, estimate, destroy. Blocks on the HTTP exchange; logs to
// "morvane.utils.mlclient".
class MLClient
{
public:
    MLClient(int caseNumber, int toothNumber);
    virtual ~MLClient();

    // Loads the upper (101) and lower (102) casts placed by the implant loader's two transforms;
    // a cast that cannot be loaded stays null.
    void loadCasts();
    // Fills the record's entries in its key order from the service's "&"-separated answer. Throws
    // a standard exception "ML rotation estimation error: " + the cause; the record is then
    // unchanged.
    void estimate(const InterfaceParameters& interfaceParameters, MLParameters& parameters);
    // The "pref" field: tooth one-hot, the blended-core pair when asked, the margin width and
    // emergence shape options, the four depths and thirteen interface dimensions (58 numbers with
    // the pair, 55 without). Throws for a tooth outside 1-32 or a margin height option not 0.
    std::string buildPreferenceVector(const InterfaceParameters& interfaceParameters, bool withBlendedCore);
    // The "image" field: the casts' occupancy of an 80^3 grid over the implant's unit cube,
    // run-length encoded (negative runs of empty cells, positive runs of occupied ones).
    std::string sampleOccupancy();

private:
    int m_caseNumber;
    int m_toothNumber;
    Preference m_preference;
    std::unique_ptr<CObj3D> m_upperCast;
    std::unique_ptr<CObj3D> m_lowerCast;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
