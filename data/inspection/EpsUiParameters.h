#pragma once
// The emergence-profile panel record of a tooth unit: value ranges of the panel, style, side
// selection and switches.

#include "data/records/DataObject.h"

#include <cstdint>

namespace KTV
{

class EpsUiParameters : public DataObject
{
public:
    struct Range
    {
        double min;
        double max;
    };

    // Modified, with the panel's defaults.
    EpsUiParameters();
    ~EpsUiParameters() override;

    // 0 to 3 for the only one of facial, lingual, left and right selected; -1 for none or several.
    int selectedSide() const;

    // taper angle, side width, start height, lead-in radius to margin distance, fillet radius,
    // axial angle and two further ranges
    Range ranges[8] = {{0, 75}, {0, 15}, {0, 20}, {0, 30}, {0, 20}, {0, 45}, {0, 30}, {0, 8}};
    std::int32_t style = 0;
    std::int32_t orientationSide = 0;
    std::int32_t reserved = -1;
    bool snappedToKeepOut = false;
    bool facialSelected = true;
    bool lingualSelected = false;
    bool mesialShown = false;
    bool distalShown = false;
    bool leftSelected = false;
    bool rightSelected = false;
    bool pickedIn3D = false;
    std::int32_t side3D = -1;
    bool firstOrThirdQuadrant = false; // set by the owner before use
    bool allSides = false;
    bool enabled = false;
    bool reservedFlag = false;
    // The panel's second lead-in switch.
    bool secondLeadIn = false;
};

} // namespace KTV
