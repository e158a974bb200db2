#pragma once
// The articulator data of a case: cast copies in working coordinates, the crowns as obstructions,
// the kinematics, the excursion manager, the five excursions and the tooth envelopes.

#include "design/features/CObj3D.h"
#include "design/occlusion/ArticulatorObstruction.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/ExcursionManager.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/ToothEnvelope.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class VADATALoader;

class VADATA
{
public:
    explicit VADATA(VADATALoader& loader);
    ~VADATA();
    VADATA(const VADATA&) = delete;
    VADATA& operator=(const VADATA&) = delete;

    void computeExcursion(int index);
    // Returns the excursion's step count.
    int rigidUpdate(int index);
    // Returns the loader's updateCrowns result.
    bool updateObstacles();
    // Upper obstructions first; null when none.
    ArticulatorObstruction* findObstruction(int tooth);
    Point3 toothPoint(int tooth, bool toWork);
    // caseToWork^-1 * kinematics upperTransform * caseToWork at that position.
    XForm upperTransformAt(double p, double q, double alpha);
    XForm stepTransform(Excursion& excursion, int i);

    CObj3D* upperWork() const { return m_upperWork.get(); }
    CObj3D* lowerWork() const { return m_lowerWork.get(); }
    CObj3D* upperCase() const { return m_upperCase; }
    CObj3D* lowerCase() const { return m_lowerCase; }
    JawKinematics* kinematics() const { return m_kinematics.get(); }
    ExcursionManager* excursionManager() const { return m_excursionManager.get(); }
    std::array<Excursion, 5>& excursions() { return m_excursions; }
    const std::vector<std::unique_ptr<ToothEnvelope>>& toothEnvelopes() const { return m_toothEnvelopes; }
    ObstructionList& upperObstructions() { return m_upperObstructions; }
    ObstructionList& lowerObstructions() { return m_lowerObstructions; }
    const XForm& caseToWork() const { return m_caseToWork; }

private:
    std::unique_ptr<CObj3D> m_upperWork;
    std::unique_ptr<CObj3D> m_lowerWork;
    CObj3D* m_upperCase = nullptr;
    CObj3D* m_lowerCase = nullptr;
    ObstructionList m_upperObstructions;
    ObstructionList m_lowerObstructions;
    XForm m_caseToWork;
    XForm m_workToArticulator;
    XForm m_spareTransform;
    VADATALoader* m_loader = nullptr; // not owned
    std::unique_ptr<JawKinematics> m_kinematics;
    std::unique_ptr<ExcursionManager> m_excursionManager;
    std::array<Excursion, 5> m_excursions;
    std::vector<std::unique_ptr<ToothEnvelope>> m_toothEnvelopes;
};

// 0 "centr", 1 "left", 2 "right", 3 "protr", 4 "all", any other "OOPS".
std::string excursionName(int type);

} // namespace KTV
