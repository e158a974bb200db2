#pragma once
// The product's case model: the case items of the order, three per-tooth design values and the
// building of a case's tree.

#include "data/options/CaseItem.h"
#include "editor/base/CaseId.h"
#include "editor/case/CaseModel.h"

#include <string>
#include <vector>

namespace brandel
{

// Answers the cached case items and, for the component name "ToothUnit", the per-tooth crown
// height scale, margin style and abutment core height scale (index tooth number - 1).
class QuorvaneCaseModel : public CaseModel
{
public:
    QuorvaneCaseModel(const std::string& name, const CaseId& caseId);
    ~QuorvaneCaseModel() override;

    StatusPair getProperty(const std::string& key, boost::any& out) override;
    void getComponentProperty(const std::string& componentName, int toothNumber, const std::string& key,
                              boost::any& out) override;
    void setComponentProperty(const std::string& componentName, int toothNumber, const std::string& key,
                              boost::any value) override;
    // Reads the case items, then builds the root node, the casts, the domain tree and the occlusal
    // evaluation of the case; throws std::runtime_error when the case cannot be designed.
    virtual void create();

private:
    CaseId m_caseId;
    std::vector<KTV::CaseItem> m_caseItems;
    std::vector<double> m_crownHeightScale = std::vector<double>(32, 1.0);
    std::vector<std::string> m_marginStyle = std::vector<std::string>(32);
    std::vector<double> m_abutmentCoreHeightScale = std::vector<double>(32, 1.0);
};

} // namespace brandel
