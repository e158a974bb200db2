#pragma once
// Occlusal offset lines of an abutment at the minimum, nominal or maximum occlusal clearance.

#include "editor/model/ToolComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{
class Logger;
}

namespace brandel
{

// Rebuilt on every getOutput.
class OcclusalOffsetToolComponent : public ToolComponent
{
public:
    // kind: 0 minimum, 1 nominal, 2 maximum clearance.
    OcclusalOffsetToolComponent(const std::string& name, const CaseId& caseId, int toothNumber, int kind,
                                Component* parent, Component* owner);
    ~OcclusalOffsetToolComponent() override;

    // -1.
    int getId() const override;
    // Reads the clearance of the kind from the tooth data record.
    void dbselect(KTV::Command& command) override;
    // A new output with the offset lines for the current clearance.
    void buildGeometry() override;

    // Every point moved down (0, -1, 0) by distance.
    std::vector<KTV::Point3> shiftDown(const std::vector<KTV::Point3>& points, double distance);
    // The interior points offset in the plane normal to x; empty for fewer than three points.
    std::vector<KTV::Point3> offsetInPlane(const std::vector<KTV::Point3>& points, double distance);
    std::vector<KTV::Point3> offsetAlongNormals(const std::vector<KTV::Point3>& points,
                                                const std::vector<KTV::Vector3>& normals, double distance);
    // Appends the offset lines at distance to the output.
    void buildOffsetLines(double distance);

protected:
    // The offset distance in use (mm).
    double currentClearance() const { return m_clearance; }

private:
    int m_lineCount = 5;
    int m_kind;
    double m_clearance = 1.0;
    std::shared_ptr<KTV::Logger> m_logger;
};

namespace detail
{
// The offset line cut at its first self-crossing: for each segment in order, the first later
// non-adjacent segment it crosses at X gives q[0..i], X, q[j+1..]; unchanged without a crossing.
std::vector<KTV::Point3> removeOffsetLoop(const std::vector<KTV::Point3>& q);
} // namespace detail

} // namespace brandel
