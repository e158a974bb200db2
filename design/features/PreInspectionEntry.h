#pragma once
// Pre-inspection findings of one tooth.

namespace KTV
{

// Findings of the processing step that writes the pre-inspection file, for one tooth.
struct PreInspectionEntry
{
    bool highImplantPlacementFacial = false;
    bool highImplantPlacementLingual = false;
    bool highImplantPlacementMesial = false;
    bool highImplantPlacementDistal = false;
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    bool flag8 = false;
    bool limitedOcclusalSpace = false;
    bool limitedMesialSpace = false;
    bool limitedDistalSpace = false;
    bool flag12 = false;
    double value1 = 0.0;
    double value2 = 0.0;
    bool flag13 = false;
    double value3 = 0.0;
    // The implant sits off the tooth's centre; the abutment then allows more blanching. The
    // file's blocks carry no such position, so only the case's own checks set it.
    bool offCenteredImplantPosition = false;
};

} // namespace KTV
