#pragma once
// Moves the close points and crowns of the virtual articulator, finds the contacts at each
// position (a fork-join pool of workers over the close points) and runs the excursions. Owned by
// VADATA; GUI thread only, the workers of one update are joined before it returns. Close points and
// gaps are in working coordinates (inches), the crowns are searched in case coordinates.

#include "design/occlusion/ArticulatorObstruction.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class CObj3D;
class JawKinematics;
struct Excursion;

class ExcursionManager
{
public:
    ExcursionManager(CObj3D* upperWork, CObj3D* lowerWork, CObj3D* upperCase, CObj3D* lowerCase,
                     JawKinematics* kinematics, const XForm& caseToWork, ObstructionList* upperObstructions,
                     ObstructionList* lowerObstructions, bool castsGiven, int caseId);
    ~ExcursionManager();
    ExcursionManager(const ExcursionManager&) = delete;
    ExcursionManager& operator=(const ExcursionManager&) = delete;

    // Contacts at the current positions of close points and crowns; returns minGap.
    double updateContacts();
    // The crown part of the update, in case coordinates.
    void obstructionContacts(Point3& point, double& gap, int& count);
    void moveClosePoints(const XForm& transform);
    void moveObstructions(const XForm& upperTransform);

    // Returns the final opening angle.
    double closeJaw();
    void goToStep(Excursion& excursion, int i);
    // Both return the number of steps.
    int startExcursion(Excursion& excursion);
    int rerunExcursion(Excursion& excursion);
    void recordStepContacts(Excursion& excursion, int i);

    bool ok() const { return m_ok; }
    bool needsUpdate(int type) const { return m_needsUpdate[type]; }
    void setNeedsUpdate(int type, bool needed) { m_needsUpdate[type] = needed; }
    const std::vector<int>& upperContacts() const { return m_upperContacts; }
    const std::vector<int>& lowerContacts() const { return m_lowerContacts; }
    int contactCount() const { return m_contactCount; }
    const Point3& closestPoint() const { return m_closestPoint; }
    double minGap() const { return m_minGap; }
    const std::vector<Point3>& closePoints() const { return m_closePoints; }

private:
    bool m_includeObstructions = false;
    bool m_ok = false;
    std::vector<int> m_upperContacts;
    std::vector<int> m_lowerContacts;
    int m_contactCount = 0;
    Point3 m_closestPoint;
    double m_minGap = 3.4028234663852886e38;
    JawKinematics* m_kinematics = nullptr;
    CObj3D* m_upperWork = nullptr;
    CObj3D* m_lowerWork = nullptr;
    CObj3D* m_upperCase = nullptr;
    CObj3D* m_lowerCase = nullptr;
    std::vector<Point3> m_closePoints;
    std::vector<Point3> m_baseClosePoints;
    std::vector<int> m_closePointIndices;
    ObstructionList* m_upperObstructions = nullptr;
    ObstructionList* m_lowerObstructions = nullptr;
    XForm m_caseToWork;
    XForm m_workToCase;
    bool m_castsGiven = false;
    bool m_needsUpdate[4] = {true, true, true, true};

    // setJawPosition, then casts and crowns moved with the upper transform and updateContacts.
    double moveTo(double p, double q, double alpha);
    // resetContacts and initContacts of the excursion with the casts' and crowns' lists.
    void startContacts(Excursion& excursion);
};

} // namespace KTV
