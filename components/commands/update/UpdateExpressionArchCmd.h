#pragma once
// An expression command for an arch edit: the arch record, the arch transform and the parameter
// sets of the arch's tooth units.

#include "components/commands/UpdateExpressionCmd.h"
#include "data/records/ArchParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "geometry/transforms/XForm.h"

#include <map>

namespace KTV
{

// Answers the expression command's identifier. Getters return copies.
class UpdateExpressionArchCmd : public UpdateExpressionCmd
{
public:
    using UnitParameters = std::map<int, ToothUnitParameters>;

    UpdateExpressionArchCmd(const Targets& targets = Targets(), const std::string& expression = std::string(),
                            double value = 0.0);
    ~UpdateExpressionArchCmd() override;

    ArchParameters getArchParameters() const { return m_arch; }
    void setArchParameters(const ArchParameters& arch) { m_arch = arch; }
    // The placement both arches take (their stored arch transform).
    XForm getArchTransform() const { return m_transform; }
    void setArchTransform(const XForm& transform) { m_transform = transform; }
    // Tooth number -> parameter set of that tooth unit.
    UnitParameters getUnitParameters() const { return m_units; }
    void setUnitParameters(const UnitParameters& units) { m_units = units; }

    Command* clone() const override;

private:
    ArchParameters m_arch;
    XForm m_transform;
    UnitParameters m_units;
};

} // namespace KTV
