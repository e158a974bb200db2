#pragma once
// IGES curve views of abutments.

#include "export/views/ExportIgesView.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// The shared steps of the curve views of abutments and healing abutments: the points of the solid
// (or healing model) in export coordinates, the counterbore measures stored on the abutment and one
// closed curve written through the IGES file writer. Each view class gives its description.
class AbutmentCurveIgesViewBase : public ExportIgesView
{
protected:
    AbutmentCurveIgesViewBase(const std::string& name, brandel::Component* component,
                              const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;

private:
    // One closed curve of the view's degree on the level of "CurveStartLevel" (else defaultLevel);
    // false with fewer than two points or when the writer fails.
    bool writeIgesCurve(const std::vector<Point3>& points, const std::string& path, int defaultLevel,
                        const std::string& temporaryFolder, int suffixA, int suffixB);
    // The core margin view's own procedure (IGES or point file).
    bool writeCoreMargin(const std::string& path);
};

namespace detail
{
// The largest |height| of a core margin point inside the sector, of full width detectWidth (mm) at
// the counterbore's radius, around the counterbore point of least |height|; 0 when none is inside.
double maxMarginHeightToCounterbore(const std::vector<Point3>& coreMargin,
                                    const std::vector<Point3>& counterbore, int axis, double detectWidth);
// The thinning step of a slot curve of count points: 1 up to 200 points.
int slotDecimationStep(std::size_t count);
} // namespace detail

} // namespace KTV
