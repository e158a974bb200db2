#pragma once
// Loads the articulator's data of a case: the casts (given or read from files), the arch model and
// a transformed copy of every implant crown, kept up to date with the crown models.

#include "design/features/CObj3D.h"
#include "design/occlusion/FAM.h"
#include "geometry/transforms/XForm.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KTV
{

class QuorvaneCaseComp;

namespace detail
{
// The inverse of a rigid or scaled transform.
XForm inverseXForm(const XForm& m);
// S^-1 * F^-1 with casts given, S^-1 * F^-1 * S with casts from files; S scales by 25.4 and F is
// the arch model's case transform.
XForm caseToWorkTransform(const XForm& famTransform, bool castsGiven);
} // namespace detail

// Created by VirtArticulator::init, read by VADATA and the excursion manager. Owns its crown copies
// and the casts it loaded; casts passed in stay the caller's. GUI thread only.
class VADATALoader
{
public:
    // Does all the loading; throws std::runtime_error ("fail to load implant information.", "fail to
    // load casts", "ArchFit Check failed", "Crown Load failed") on failure.
    VADATALoader(int caseId, QuorvaneCaseComp* root, void* context, CObj3D* upperCast, CObj3D* lowerCast);
    // Frees the crown copies and the casts it loaded itself.
    ~VADATALoader();
    VADATALoader(const VADATALoader&) = delete;
    VADATALoader& operator=(const VADATALoader&) = delete;

    std::vector<int> getTeeth() const;
    // Null (after a line on standard output) for a tooth not in the list.
    CObj3D* getCrownObj(int tooth);
    // The current crown surface of the tooth's crown component (not a copy: the statistical model's
    // current mesh after its update) and its model version; null (logged) without a crown
    // component or statistical model.
    CObj3D* loadCrownObj(int tooth, int& version);
    bool crownChanged(int tooth);
    // True when at least one copy was replaced.
    bool updateCrowns();
    // Case into working coordinates; also stores the FAM transform.
    XForm caseToWork();
    // Throws std::runtime_error when the arch model gives no arch feature.
    XForm workToArticulatorTransform();

    CObj3D* upperCast() const { return m_upperCast; }
    CObj3D* lowerCast() const { return m_lowerCast; }
    std::int32_t caseId() const { return m_caseId; }
    QuorvaneCaseComp* root() const { return m_root; }
    const std::vector<int>& teeth() const { return m_teeth; }
    const std::vector<std::unique_ptr<CObj3D>>& crowns() const { return m_crowns; }
    bool castsGiven() const { return m_castsGiven; }
    FAM& fam() { return m_fam; }
    const XForm& upperCastTransform() const { return m_upperCastTransform; }
    void setUpperCastTransform(const XForm& transform) { m_upperCastTransform = transform; }
    const XForm& lowerCastTransform() const { return m_lowerCastTransform; }
    void setLowerCastTransform(const XForm& transform) { m_lowerCastTransform = transform; }

private:
    CObj3D* m_upperCast = nullptr;
    CObj3D* m_lowerCast = nullptr;
    FAM m_fam{true};
    XForm m_famTransform;
    void* m_context = nullptr;
    XForm m_upperCastTransform;
    XForm m_lowerCastTransform;
    std::int32_t m_caseId = 0;
    QuorvaneCaseComp* m_root = nullptr;
    std::vector<int> m_teeth;
    std::vector<std::unique_ptr<CObj3D>> m_crowns;
    std::vector<XForm> m_crownTransforms;
    std::vector<int> m_crownVersions;
    bool m_castsGiven = false;
    std::unique_ptr<CObj3D> m_loadedUpper;
    std::unique_ptr<CObj3D> m_loadedLower;

    bool loadCrowns(const std::vector<int>& teeth);
    // A transformed copy of the crown surface with a current octree.
    std::unique_ptr<CObj3D> placedCopy(const CObj3D& surface, int tooth);
};

} // namespace KTV
