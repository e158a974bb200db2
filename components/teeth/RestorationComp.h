#pragma once
// The tooth units of one restoration with their shared path of insertion and bridge connector.

#include "data/records/Restoration.h"
#include "data/records/ToothUnitParameters.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <string>
#include <vector>

namespace brandel
{
class ImplantConnectorComponent;
} // namespace brandel

namespace KTV
{

class ToothUnitComp;

namespace detail
{

// One place for a conus abutment's retention dimple: distance and height in mm, azimuth in
// radians in [0, 2 pi).
struct DimpleCandidate
{
    double distance = 0.0;
    double height = 0.0;
    double azimuth = 0.0;
};

// Two dimples coincide when their heights differ by less than 0.01 and their azimuths, measured
// around the circle, by less than minAngleDiff (radians).
bool dimplesConflict(const DimpleCandidate& a, const DimpleCandidate& b, double minAngleDiff);
// One candidate index per abutment so that no two chosen dimples coincide: the abutment with the
// fewest candidates goes first, trying its candidates in order; the others take their first free
// candidate. When even the reference's last candidate leaves an abutment without a free one, that
// abutment takes candidate 0. All zero without candidates.
std::vector<int> chooseDimples(const std::vector<std::vector<DimpleCandidate>>& candidates,
                               double minAngleDiff);

} // namespace detail

// Number 300 + index (301-332, or 0). Loads and stores its restoration record; its output is the
// bridge connector, rebuilt when the units' parameters changed since the last build.
class RestorationComp : public brandel::ZPRComponent
{
public:
    // Throws std::runtime_error when the number is outside 301-332 and not 0.
    RestorationComp(const std::string& name, const brandel::CaseId& caseId, int tooth, int index);
    ~RestorationComp() override;
    int getId() const override;
    // Save: insert while new, else update; select: dbselect; then the children; after a select
    // the conus dimples are aligned.
    void handleEvent(Command& command) override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    void dbselect(Command& command) override;
    void dbinsert() override;
    void dbupdate() override;
    int getNumber() const override { return m_number; }
    brandel::ZPRComponent* findByNumber(int number) override;
    // True for 9305 only.
    bool isA(int typeId) const override;
    int getCaseItemId() const override;
    virtual int getTypeId() const;
    virtual ToothUnitComp* getToothUnit(int tooth);

    Vector3 getPoi() const;
    // Stores p when it differs by more than 1e-6 on an axis, then refits the abutments and crowns.
    void setPoi(const Vector3& poi, bool update);
    // Normalised mean of the crowns' insertion axes (anterior ones weighted 1.25); zero without crowns.
    Vector3 computeAveragePoi();
    int countAbutments();
    bool hasConusAbutments(bool onlyConus);
    brandel::ImplantConnectorComponent* getImplantConnector(ToothUnitComp* unit);
    // Meshes the bridge connector into the output: the cemented crowns, a bar along the arch through
    // them and, when included, the implant connectors minus their clearances, as one closed surface.
    // The output is a new empty poly data first; with no cemented crown it stays empty. Throws
    // std::invalid_argument with a single crown ("Specified grid dimension results in zero-size cell.")
    // and, with implant connectors included, for fewer than two of them ("You can't union less than 2
    // fields."); the output then stays empty.
    void buildConnector();
    void setIncludeImplantConnectors(bool include) { m_includeImplantConnectors = include; }
    bool unitParametersChanged();
    void storeUnitParameters();
    // Picks one dimple candidate per conus abutment so that no two coincide.
    void alignConusDimples();

    Restoration& getRecord() { return m_record; }
    bool poiIsCrownAverage() const { return m_poiIsCrownAverage; }
    void setPoiIsCrownAverage(bool value) { m_poiIsCrownAverage = value; }
    bool poiMatched() const { return m_poiMatched; }
    // True also clears poiIsCrownAverage.
    void setPoiMatched(bool value);
    bool isNew() const { return m_isNew; }
    void setNew(bool value) { m_isNew = value; }

private:
    // Inserts, or with tryUpdate updates first, the record through the case tooth index.
    void store(bool tryUpdate);

    LoggerPtr m_logger;
    int m_number = 0;
    Restoration m_record;
    bool m_poiIsCrownAverage = true;
    bool m_poiMatched = false;
    bool m_isNew = true;
    double m_dimpleMinAngleDiff = 0.0;
    std::vector<ToothUnitParameters> m_unitSnapshots;
    double m_connectorCellSize = 0.2;
    bool m_includeImplantConnectors = false;
    double m_facialCutback = 2.0;
    double m_occlusalCutback = 1.5;
    double m_apicalCutback = 0.1;
};

} // namespace KTV
