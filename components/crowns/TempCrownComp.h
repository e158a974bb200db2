#pragma once
// Temporary crown component: a cemented crown numbered 901-932 with its own property keys, its
// occlusion questions and the machining adjustment of the temporary crown export.

#include "components/crowns/CementedCrownComp.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Crown;
class CrownToCementedCrownConvert;
class LSMCrown;

// Number 901-932 (900 + tooth); material questions are asked for number - 900. Everything not
// overridden here is the cemented crown's, which tests the number where the temporary crown differs.
class TempCrownComp : public CementedCrownComp
{
public:
    // model may be null.
    TempCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth, Crown* model = nullptr);
    ~TempCrownComp() override;
    // 900 + tooth.
    int getId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The "tempcrown." keys.
    void setParameter(UpdateExpressionCmd& command) override;
    // 901..932, else throws "TempCrownComp::setNumber cemented crown number not in range [901-932]."
    void setNumber(int number) override;
    int getTypeId() const override;
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    void addDesignConstraints() override;
    // The order question isOutOfOcclusionTempCrown.
    bool isOutOfOcclusion() override;
    void loadDefaultParameters() override;

    // The order question of that name.
    bool isInOcclusionTempCrown();
    // Around the temporary crown export's files.
    void applyMachiningAdjustment();
    void revertMachiningAdjustment();

    bool getSyncAsa() const { return m_syncAsa; }
    void setSyncAsa(bool sync) { m_syncAsa = sync; }
    // Set by the blank validator when the crown does not fit the milling blank; shown to the user.
    bool exceedsBlank() const { return m_exceedsBlank; }
    void setExceedsBlank(bool exceeds) { m_exceedsBlank = exceeds; }

private:
    // The unit crown's statistical model, which the adjustment grows (null without one).
    LSMCrown* unitCrownModel();
    // The crown-to-cemented-crown conversion with the gap widths, bound to this crown and the unit's.
    std::unique_ptr<CrownToCementedCrownConvert> boundConversion();
    // The model updated, the crown converted into this crown again, the solid rebuilt.
    void convertAndRebuild(LSMCrown& crownModel, CrownToCementedCrownConvert& conversion);

    bool m_syncAsa = true;
    bool m_exceedsBlank = false;
    bool m_machiningAdjustmentApplied = false;
    std::vector<double> m_savedCrownCoefficients;
};

} // namespace KTV
