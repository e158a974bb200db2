#pragma once
// The titanium abutment, and the base of the conus abutment.

#include "components/abutments/AbutmentComp.h"

#include <string>
#include <vector>

namespace brandel
{
class BrandelObject;
}

namespace KTV
{

class Vector3;

// Named "TitaniumAbutment" by the abutment factory; type identifier 9369, which the conus kind
// answers too. Its own logger replaces the abutment's.
class TitaniumAbutmentComp : public AbutmentComp
{
public:
    TitaniumAbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing);
    // Deletes every object of its list.
    ~TitaniumAbutmentComp() override;

    int getId() const override;
    // An export command runs the titanium product export; anything else the tooth-part handling.
    void handleEvent(Command& command) override;
    // The tooth-part load, then the Willemin offsets and the coating option.
    void dbselect(Command& command) override;
    bool isA(int typeId) const override;
    int getTypeId() const override;
    // Frame axes (1, 0, 0), (0, 0, 1), (0, -1, 0); both matrices the abutment's placement.
    void computeExportFrame() override;
    int getExportId() const override;
    void setExportId(int id) override;

    // Channel entry point and direction of the ASA model and the matching point of the crown's
    // channel, in the abutment's export frame.
    void getAsaExportGeometry(Point3& point, Vector3& direction, Point3& crownPoint);
    double getAsaChannelRadius();

    bool isCoated() const { return m_coating; }
    // The kind's own Willemin diameter offset (mm): 0.4 until a selection loads the parameters,
    // then "Export"/"WilleminDiameterOffset" as it was at that selection.
    double ownWilleminDiameterOffset() const { return m_willeminDiameterOffset; }

    // Measures of the Willemin machining part and the cut core the export views write (mm).
    double cutMaxHeight = 0.0;
    double coreMinHeight = 0.0;
    double coreMaxHeight = 0.0;
    double willeminAbutmentHeight = 0.0;
    double willeminPostLength = 0.0;
    int willeminPostExposure = 0;

private:
    double m_willeminDiameterOffset = 0.4;
    double m_willeminStartOffset = 2.0;
    double m_willeminOffsetFromTop = 2.0;
    bool m_coating = false;
    std::vector<brandel::BrandelObject*> m_objects; // owned
    int m_exportId = -1;
};

} // namespace KTV
