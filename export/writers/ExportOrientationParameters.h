#pragma once
// The orientation record of a zirconia crown export.

namespace KTV
{

class Vector3;
struct Transformer;

// Input (POI position and angles in degrees, hex rotation, implant id) and the conditional
// rotation that computeZirconiaExportOrientation applies.
class ExportOrientationParameters
{
public:
    ExportOrientationParameters(double poiX, double poiY, double poiAngle1, double poiAngle2,
                                double hexRotation, int implantId)
        : poiX(poiX), poiY(poiY), poiAngle1(poiAngle1), poiAngle2(poiAngle2), hexRotation(hexRotation),
          implantId(implantId)
    {
    }

    double poiX = 0.0;
    double poiY = 0.0;
    double poiAngle1 = 0.0;
    double poiAngle2 = 0.0;
    double hexRotation = 0.0;
    double implantId = 0.0;
    // Degrees; set to the step of the conditional rotation.
    double rotationStep = 0.0;
    // Degrees; grows by the step for every conditional turn.
    double rotationAngle = 0.0;
};

// Fills transform with the export orientation and direction with the facial direction in the
// export frame; updates the record's rotation step and angle.
void computeZirconiaExportOrientation(ExportOrientationParameters& parameters, Vector3& direction,
                                      Transformer& transform);

} // namespace KTV
