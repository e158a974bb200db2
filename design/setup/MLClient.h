#pragma once
// Client of the remote rotation-estimation service used by the automatic set-up of a new case.

#include "data/records/Preference.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CObj3D;
class Logger;
class MLParameters;
class XForm;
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

    // The design preference of the tooth for the "pref" field; the default record until set.
    void setPreference(const Preference& preference);
    // Loads the upper (101) and lower (102) casts placed by the implant loader's two transforms;
    // a cast that cannot be loaded stays null. Throws what the implant loader throws.
    void loadCasts();
    // Posts the four form fields to the URL of setting "ML" "ParamsAPIURL" (30 s limit) and fills
    // the record's entries in its key order from the "&"-separated answer. The URL must be https,
    // or plain http to a loopback host. Throws std::runtime_error "ML rotation estimation error: "
    // + the cause (a refused URL, a status other than 200, an answer with too few complete finite
    // numbers: "returned prediction data is invalid.", transport and settings errors); the record
    // is then unchanged. Writes its trace lines to standard output.
    void estimate(const InterfaceParameters& interfaceParameters, MLParameters& parameters);
    // The "pref" field: tooth one-hot, the blended-core pair when asked, the margin width and
    // emergence shape options, the four depths and thirteen interface dimensions (58 numbers with
    // the pair, 56 without). Throws for a tooth outside 1-32 or a margin height option not 0.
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

namespace detail
{
constexpr int kOccupancyCells = 80;
// The "tooth" field: third molars are sent as second molars (1 as 2, 16 as 15, 17 as 18, 32 as 31).
std::string mlToothText(int tooth);
// The first count "&"-separated pieces of body as numbers; false unless each is one complete finite
// number (blanks around it allowed).
bool parseMLAnswer(const std::string& body, std::size_t count, std::vector<double>& values);
// Runs of equal cells, negative for empty ones, separated by ",".
std::string encodeOccupancy(const std::vector<unsigned char>& cells);
// Sets the cell [x][y][z] (x slowest) of every vertex that toUnitCube maps strictly inside the cube
// from -1 to 1, 80 cells per axis.
void markOccupancy(const CObj3D& cast, const XForm& toUnitCube, std::vector<unsigned char>& cells);
// Throws std::runtime_error naming the setting for a URL that is neither https nor plain http to
// 127.0.0.1, [::1] or localhost.
void checkServiceUrl(const std::string& url);
} // namespace detail

} // namespace KTV
