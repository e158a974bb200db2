#pragma once
// The geometry of one implant interface (the connection between implant and abutment or
// screw-retained crown) with the implant's length and description texts.

#include <string>

namespace KTV
{

// One row of the interface catalogue plus four texts of the implant catalogue; filled by the
// interface lookup, handed around by copy. A plain value: copying and assignment copy the two
// identities, the 24 doubles and the five texts, and nothing else exists to copy.
struct InterfaceParameters
{
    InterfaceParameters() = default;
    InterfaceParameters(const InterfaceParameters&) = default;
    InterfaceParameters& operator=(const InterfaceParameters&) = default;
    ~InterfaceParameters() = default;

    // ipnCode := the code of the interface's "IPN-XX-n" material item ("XXn"), or "n/a" when there
    // is none or no lookup can be had; mccNumber := the number of its "MCC-nnnn" item, unchanged
    // when there is none.
    void getMaterialItemCodes(std::string& ipnCode, int& mccNumber) const;

    int interfaceId = -1;
    int implantId = -1;
    std::string name;
    double interfaceDia = 0.0;
    double hexSize = 0.0;
    double hexDepth = 0.0;
    double cboreDia = 0.0;
    double cboreHeight = 0.0;
    double thruBoreDia = 0.0;
    double koHeight = 0.0;
    double koDia = 0.0;
    double koHeight2nd = 0.0;
    double koDia2nd = 0.0;
    double leadinHeight = 0.0;
    double leadinDia = 0.0;
    double leadinHeight2nd = 0.0;
    double leadinDia2nd = 0.0;
    double capAngle = 0.0;
    double capDia = 0.0;
    double interfaceAngle = 0.0;
    double epsStartHeight = 0.0;
    double transDia1st = 0.0;
    double transDia = 0.0;
    double transHeight = 0.0;
    double curveRad = 0.0;
    double maxAsaAngle = 0.0;
    double implantLength = 10.0;
    std::string implantDescription;
    std::string implantDescriptionHead;
    std::string implantDescriptionMiddle;
    std::string implantDescriptionSize;
};

} // namespace KTV
