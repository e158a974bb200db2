// Every "ToothUnit" read key of the product case editor for 32 teeth of a plain case model (units
// with a margin and a crown): routed over the bus beside Boost.Signals2 and a bare function map.
#include "ToothReadRouting.h"

#include "components/crowns/AnteriorComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <memory>

namespace
{

constexpr int kCase = 4711;

// The front end's editor with a product case model of 32 tooth units, each with a margin and a crown.
class RoutingEditor : public brandel::QuorvaneCaseEditor
{
public:
    RoutingEditor() : QuorvaneCaseEditor("")
    {
        const brandel::CaseId id(kCase);
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", id);
        if (!model->getRootNode())
            model->getTree().setRoot(new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, model.get()));
        auto* caseRoot = new KTV::QuorvaneCaseComp(id, 0);
        model->getRootNode()->addChild(caseRoot);
        for (int tooth = 1; tooth <= 32; ++tooth)
        {
            auto* unit = new KTV::ToothUnitComp("ToothUnit", id, tooth);
            caseRoot->addChild(unit);
            unit->addChild(new KTV::MarginComp("Margin", id, tooth));
            const bool anterior = (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
            unit->addChild(anterior ? static_cast<KTV::CrownComp*>(new KTV::AnteriorComp("Crown", id, tooth))
                                    : new KTV::MolarComp("Crown", id, tooth));
        }
        m_caseModel = std::move(model);
    }
};

} // namespace

int main(int argc, char** argv)
{
    return KTV::bench::runToothReadBenchmarks<RoutingEditor>(argc, argv);
}
