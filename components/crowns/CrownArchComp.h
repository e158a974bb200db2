#pragma once
// A template crown arch: crown and margin records and a placement per tooth position.

#include "editor/model/ZPRComponent.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"

#include <array>
#include <string>

namespace KTV
{

class CrownParameters;
class MarginParameters;
class ToothUnitParameters;

// 28 positions; third molars share the positions of the second molars.
class CrownArchComp : public brandel::ZPRComponent
{
public:
    CrownArchComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~CrownArchComp() override;
    virtual int getTypeId() const;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    // Reads the transform and parameter files of every position from folder; false (logged) on failure.
    bool load(const std::string& folder);
    // The position's crown and margin records scaled by the three factors, stored back when changed.
    void scaleTooth(int tooth, CrownParameters& crown, MarginParameters& margin, double f1, double f2,
                    double f3);
    // The parametric crowns of the teeth first .. first + count - 1 built from their positions'
    // records in inches (units kind 1) and placed relative to the run's middle tooth,
    // (2 first + count - 1) / 2; the extents of their union's bounding box: corner 0 to 1, 0 to 3
    // and 0 to 7 (the mesio-distal width).
    // Zero extents for count below 1; std::runtime_error for a tooth outside 1-32.
    Triplet getNaturalExtents(int first, int count) const;
    // Position 0-27 of a tooth number; std::runtime_error outside 1-32.
    static int getIndex(int tooth);
    // The records of a position; null outside 0-27 or before load.
    const ToothUnitParameters* getPositionParameters(int index) const
    {
        return index >= 0 && index < 28 ? m_parameters[static_cast<std::size_t>(index)] : nullptr;
    }
    // The placement of the tooth's position (identity until loaded).
    const XForm& getPlacement(int tooth) const { return m_transforms[getIndex(tooth)]; }

private:
    std::array<ToothUnitParameters*, 28> m_parameters{};
    std::array<XForm, 28> m_transforms;
    LoggerPtr m_logger;
};

} // namespace KTV
