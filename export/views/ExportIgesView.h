#pragma once
// Base of the IGES curve export views.

#include "export/views/ExportView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class IgesNode;
class IgesDirectoryEntry;

// Concrete IGES views write their file in definition and give body an empty answer.
class ExportIgesView : public ExportView
{
public:
    // Type identifier of the base itself.
    ExportIgesView(const std::string& name, brandel::Component* component);
    ~ExportIgesView() override;

    bool body(std::ostream& out) override = 0;
    // Its own identifier, else ExportView's answer.
    bool isA(int typeId) const override;

    // Called by the healing-abutment writer with the prefixed export base name.
    void setTemporarySubfolder(const std::string& name);
    // Keeps every step-th point: 0 when thinned, -1 when left unchanged.
    int decimate(std::vector<Point3>& points, int step);
    // Thins, fits a closed curve and fills out with count equally spaced samples; returns 0.
    int resampleClosedCurve(std::vector<Point3>& points, std::vector<Point3>& out, int count, int step);
    // Evens out the spacing in place: 0, or -1 with fewer than three points.
    int equalizeSpacing(std::vector<Point3>& points, bool closed);
    // Fits the curve and appends one rational B-spline entity to the list; false without points.
    bool writeCurve(const std::vector<Point3>* points, IgesNode*& tail, IgesNode*& head,
                    const IgesDirectoryEntry* directoryTemplate, bool closed);

protected:
    ExportIgesView(const std::string& name, brandel::Component* component,
                   const ExportViewDescription& description);
    // Below 1 means degree 3.
    int m_degree = -1;
    std::string m_temporarySubfolder;
};

} // namespace KTV
