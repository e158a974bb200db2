// A full refresh of the crown, abutment and emergence-profile panels: every "ToothUnit" read key of
// the product editor for the 32 implant units of a case built in code (abutment with its panel
// component, margin and crown each), routed over the bus beside Boost.Signals2 and a bare function
// map. The figure to watch is the time per routed read.
#include "ToothReadRouting.h"

#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <memory>
#include <utility>

namespace
{

using E = brandel::QuorvaneCaseEditor;

// The editor holding a case of 32 implant units, one restoration each, without opening it.
class FullArchEditor : public E
{
public:
    FullArchEditor() : E("")
    {
        const brandel::CaseId id(4711);
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", id);
        auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, model.get());
        model->getTree().setRoot(root);
        auto* caseRoot = new KTV::QuorvaneCaseComp(id, 0);
        root->addChild(caseRoot);
        for (int tooth = 1; tooth <= 32; ++tooth)
        {
            auto* restoration = new KTV::RestorationComp("Restoration", id, tooth, tooth - 1);
            caseRoot->addChild(restoration);
            auto* unit = new KTV::ToothUnitComp("ToothUnit", id, tooth);
            restoration->addChild(unit);
            auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", id, tooth, false);
            unit->addChild(abutment);
            abutment->addChild(new KTV::EpsUiComp("EpsUI", id, tooth));
            unit->addChild(new KTV::MarginComp("Margin", id, tooth));
            unit->addChild(new KTV::CrownComp("Crown", id, tooth));
        }
        m_caseModel = std::move(model);
    }
};

} // namespace

int main(int argc, char** argv)
{
    return KTV::bench::runToothReadBenchmarks<FullArchEditor>(argc, argv);
}
