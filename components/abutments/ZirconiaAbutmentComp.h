#pragma once
// The zirconia abutment.

#include "components/abutments/AbutmentComp.h"

#include <string>
#include <vector>

namespace brandel
{
class BrandelObject;
}

namespace KTV
{

// Named "ZirconiaAbutment" by the abutment factory; type identifier 9399. Its own logger replaces
// the abutment's.
class ZirconiaAbutmentComp : public AbutmentComp
{
public:
    ZirconiaAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing);
    // Deletes every object of its list.
    ~ZirconiaAbutmentComp() override;

    int getId() const override;
    // An export command runs the zirconia product export; anything else the tooth-part handling.
    void handleEvent(Command& command) override;
    // The tooth-part load, then the shade and no gingival bevel.
    void dbselect(Command& command) override;
    bool isA(int typeId) const override;
    int getTypeId() const override;
    // Identity frame axes; the local matrix is the export orientation times the placement.
    void computeExportFrame() override;
    int getExportId() const override;
    void setExportId(int id) override;

    // The rotation vector of the zirconia export orientation for the tooth's transform and interface.
    void getExportOrientation(double& x, double& y, double& z);
    // The base surface's reference point in the abutment's local frame.
    void getBaseReferencePoint(double& x, double& y, double& z);
    // The core axis (0, -1, 0) through the rotated POI frame and the zirconia export orientation.
    void getExportCoreAxis(double& x, double& y, double& z);
    // The base surface's steepest emergence direction (brought up to date) back through the rotated
    // POI frame, then turned by the export matrix; zeros without a base surface.
    void getTiltAxis(double& x, double& y, double& z);

    std::string getShade() const { return m_shade; }

    // Measures of the body the zirconia body STL view writes (mm).
    double bodyMinHeight = 0.0;
    double bodyMaxHeight = 0.0;

private:
    // The placement of the abutment in its unit and the zirconia export rotation with its rotation
    // vector, for the unit's transform record and the interface.
    void exportOrientation(Transformer& placement, Transformer& rotation, Vector3& vector);

    int m_exportId = -1;
    std::string m_shade;
    std::vector<brandel::BrandelObject*> m_objects; // owned
};

} // namespace KTV
