#pragma once
// The measured values of one tooth's design model under one sequence number.

#include <string>

namespace KTV
{

// One row of ozt_model_values: heights, angles, offsets, cusp and cut values and the implant
// and screw identifiers. A plain value copied by the model-values data access objects; the file
// back ends answer with a default record.
struct ModelValues
{
    int caseToothId = -1;
    int seq = -1;
    std::string version;
    int implantId = 0;
    // The database column is a double; it is converted when read.
    int screwId = 0;
    double hf = 0.0;
    double hl = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    double ho = 0.0;
    double blAngle = 0.0;
    double mdAngle = 0.0;
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    double hexRotation = 0.0;
    double taperAngle = 0.0;
    double occRotation = 0.0;
    double sf = 0.0;
    double sl = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double buccalCusp = 0.0;
    double lingualCusp = 0.0;
    double toothIdAngle = 0.0;
    double buccalCutHeight = 0.0;
    double lingualCutHeight = 0.0;
    double hoBuccal = 0.0;
    double hoLingual = 0.0;
};

} // namespace KTV
