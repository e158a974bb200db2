#pragma once
// The case-wide virtual inspection report with the neighbour map and the pre-inspector.

#include "design/features/PreInspector.h"
#include "editor/model/ZPRComponent.h"

#include <string>

namespace KTV
{

class InspectionReport;
class NeighborMap;
class QuorvaneCaseComp;

// The report's entries point to results owned by the tooth parts.
class InspectionReportComp : public brandel::ZPRComponent
{
public:
    InspectionReportComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~InspectionReportComp() override;
    // Its tooth number (0: the case's).
    int getId() const override { return getToothNumber(); }
    // Merges the stored report and reads the process-wide inspection tolerance.
    void dbselect(Command& command) override;
    // True for 9248 only.
    bool isA(int typeId) const override;
    void mergeStoredResults(InspectionReport& stored);
    void loadNeighbors(QuorvaneCaseComp* caseRoot);
    void runPreInspection(QuorvaneCaseComp* caseRoot);
    // True when the tooth's result has no message.
    bool collectResult(int tooth);
    bool collectAllResults();
    bool snapshotModelParameters();
    InspectionReport* getReport() const { return m_report; }
    PreInspector& getPreInspector() { return m_preInspector; }
    NeighborMap* getNeighbors() const { return m_neighbors; }

private:
    InspectionReport* m_report = nullptr;
    PreInspector m_preInspector;
    NeighborMap* m_neighbors = nullptr;
};

} // namespace KTV
