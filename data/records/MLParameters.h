#pragma once
// The named values sent to and filled by the rotation and shape estimation service.

#include <map>
#include <string>
#include <vector>

namespace KTV
{

// Built for one estimation mode: 0 hex rotation, 1 transform angles and centres, 2 angles and
// shifts, 3 crown, abutment and margin shape (53 names), 4 crown contact and cusp values. Every
// entry starts at kNotEstimated; the estimation client stores what it receives and callers treat
// an entry still at kNotEstimated as absent.
class MLParameters
{
public:
    static constexpr double kNotEstimated = -9999.99;

    // Throws std::runtime_error "Unsupported MLParameters mode." for a mode outside 0 to 4.
    explicit MLParameters(int mode);
    virtual ~MLParameters() = default;

    int getMode() const { return m_mode; }
    // The names in ascending byte order: the parameters the client asks the service for.
    std::vector<std::string> getNames() const;
    // The values by name, for the client to fill and the callers to read.
    std::map<std::string, double>& values() { return m_values; }
    const std::map<std::string, double>& values() const { return m_values; }
    // True and value set when the name exists and has been estimated.
    bool getEstimate(const std::string& name, double& value) const;

private:
    std::map<std::string, double> m_values;
    int m_mode;
};

} // namespace KTV
