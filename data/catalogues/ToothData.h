#pragma once
// Occlusal clearances of one tooth from the shared tooth data table.

namespace KTV
{

// A plain value; id -1 means that no record was read (the clearances are then 0).
class ToothData
{
public:
    int id = -1;
    double occClearance = 0.0;    // the clearance to use, mm
    double minOccClearance = 0.0; // lower limit, mm
    double maxOccClearance = 0.0; // upper limit, mm
};

} // namespace KTV
