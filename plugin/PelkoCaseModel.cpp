/*
 * Fills the component tree of a case when create() is called. The root goes in first, then the
 * casts found on disk, the case component made from the stored case items, and the arrow mesh. The
 * occlusal evaluator is set up last, from that case component.
 */
#include "plugin/PelkoCaseModel.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/QuorvaneCaseCompFactory.h"
#include "data/options/CaseItemHelper.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/case/MeshComponent.h"
#include "plugin/PelkoCast.h"
#include "services/DataPaths.h"
#include "services/names/ComponentNames.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pelko
{

PelkoCaseModel::PelkoCaseModel(const std::string& name, const brandel::CaseId& caseId)
    : brandel::QuorvaneCaseModel(name, caseId), m_caseId(caseId)
{
}

PelkoCaseModel::~PelkoCaseModel() = default;

void PelkoCaseModel::create()
{
    const brandel::CaseId caseId = m_caseId;
    const int caseNumber = caseId.id;
    const std::vector<KTV::CaseItem> items = KTV::CaseItemHelper(std::string()).read(caseNumber);

    auto* root = new RootNodeComponent(nullptr, caseId, 0, this);
    getTree().setRoot(root);

    // The casts the front end put into the cast folder, in this order.
    const std::pair<int, std::string_view> casts[] = {
        {0, brandel::kUpperCast},        {1, brandel::kLowerCast}, {2, brandel::kUpperRestoration},
        {3, brandel::kLowerRestoration}, {5, brandel::kUpperBone}, {6, brandel::kLowerBone},
        {4, brandel::kConusStructure}};
    // These are the kinds 0 to 6 of createCastComponent, not the 1 to 7 of PelkoCast. A cast
    // without a file yields null and is simply left out, so the result needs no check.
    for (const auto& [kind, name] : casts)
        createCastComponent(root, kind, caseNumber, std::string(name));

    KTV::QuorvaneCaseComp* caseRoot = KTV::QuorvaneCaseCompFactory::create(caseId, items);
    // The factory's result is tested because a null child must not enter the tree.
    if (caseRoot)
        root->addChild(caseRoot);

    std::string arrow = KTV::DataPaths::templates() + "\\arrow.vtk";
    // Turns the separators into forward slashes, so "a\b\arrow.vtk" becomes "a/b/arrow.vtk".
    std::replace(arrow.begin(), arrow.end(), '\\', '/');
    new brandel::MeshComponent(root, std::string(brandel::kViewArrow), caseId, 0, arrow, 0);

    KTV::OcclusalEvaluator::instance(caseRoot, true);
}

} // namespace pelko
