// A full refresh of the crown, abutment and emergence-profile panels: every reader of the product
// editor for the 32 teeth of a case built in code, beside a bare map holding the same answers.
// The figure to watch is the time per read (items processed).
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/CommandManager.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using E = brandel::QuorvaneCaseEditor;

const std::vector<double (E::*)(int)> kNumberReaders = {&E::getCrownFLAngle,
                                                        &E::getCrownLRAngle,
                                                        &E::getCrownRotation,
                                                        &E::getCrownHeight,
                                                        &E::getCrownHeightScale,
                                                        &E::getCrownWidthFacial,
                                                        &E::getCrownWidthLingual,
                                                        &E::getCrownWidthMesial,
                                                        &E::getCrownWidthDistal,
                                                        &E::getCrownContactSizeMesial,
                                                        &E::getCrownContactSizeDistal,
                                                        &E::getCrownContactShapeMesial,
                                                        &E::getCrownContactShapeDistal,
                                                        &E::getCrownContactAngleHorzMesial,
                                                        &E::getCrownContactAngleHorzDistal,
                                                        &E::getCrownContactAngleVertMesial,
                                                        &E::getCrownContactAngleVertDistal,
                                                        &E::getCrownRoundnessFacialLeft,
                                                        &E::getCrownRoundnessFacialRight,
                                                        &E::getCrownRoundnessLingualLeft,
                                                        &E::getCrownRoundnessLingualRight,
                                                        &E::getAbutmentFLAngle,
                                                        &E::getAbutmentLRAngle,
                                                        &E::getAbutmentRotation,
                                                        &E::getAbutmentPoiFL,
                                                        &E::getAbutmentPoiMD,
                                                        &E::getAbutmentCoreHeightScale,
                                                        &E::getConusMarginHeight,
                                                        &E::getCementedCrownSharpness,
                                                        &E::getCementedCrownIncisalEdge,
                                                        &E::getCementedCrownLineAngle,
                                                        &E::getCementedCrownLingualAsaAngle,
                                                        &E::getCementedCrownVerticalAsaAngle,
                                                        &E::getTempCrownSharpness,
                                                        &E::getTempCrownIncisalEdge,
                                                        &E::getTempCrownLineAngle,
                                                        &E::getTempCrownLingualAsaAngle,
                                                        &E::getTempCrownVerticalAsaAngle,
                                                        &E::getMirroredCastTransparency,
                                                        &E::getEpsWidthFacial,
                                                        &E::getEpsWidthLingual,
                                                        &E::getEpsWidthMesial,
                                                        &E::getEpsWidthDistal,
                                                        &E::getEpsHeightFacial,
                                                        &E::getEpsHeightLingual,
                                                        &E::getEpsHeightMesial,
                                                        &E::getEpsHeightDistal,
                                                        &E::getEpsStartHeight,
                                                        &E::getEpsFilletRadius,
                                                        &E::getEpsStyle,
                                                        &E::getEpsTaperAngle,
                                                        &E::getEpsStartDia};
const std::vector<bool (E::*)(int)> kFlagReaders = {&E::getCrownKeepContact,
                                                    &E::getCrownPoiMatched,
                                                    &E::getCrownPoiIsCrownAverage,
                                                    &E::getCrownChangeCrownMarginWidthTogether,
                                                    &E::getAbutmentPoiMatchCore,
                                                    &E::getAbutmentHoldCoreConstant,
                                                    &E::getCementedCrownColorMapShoulderWallThickness,
                                                    &E::getTempCrownSyncAsa,
                                                    &E::getEpsFacial,
                                                    &E::getEpsLingual,
                                                    &E::getEpsMesial,
                                                    &E::getEpsDistal,
                                                    &E::getEpsSyncAll,
                                                    &E::getEpsSnapToKo,
                                                    &E::getSecondLeadIn,
                                                    &E::getEpsForced};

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

void BM_PanelRefreshThroughTheReaders(benchmark::State& state)
{
    brandel::CommandManager bus("commandManager");
    {
        FullArchEditor editor;
        for (auto _ : state)
            for (int tooth = 1; tooth <= 32; ++tooth)
            {
                for (auto reader : kNumberReaders)
                    benchmark::DoNotOptimize((editor.*reader)(tooth));
                for (auto reader : kFlagReaders)
                    benchmark::DoNotOptimize((editor.*reader)(tooth));
            }
    }
    state.SetItemsProcessed(state.iterations() * 32 * int64_t(kNumberReaders.size() + kFlagReaders.size()));
    brandel::CommandManager::setCurrent(nullptr);
}
BENCHMARK(BM_PanelRefreshThroughTheReaders)->Unit(benchmark::kMicrosecond);

// The same number of answers from a map of (reader, tooth) to a stored double.
void BM_PanelRefreshFromABareMap(benchmark::State& state)
{
    const std::size_t readers = kNumberReaders.size() + kFlagReaders.size();
    std::map<std::pair<std::size_t, int>, double> answers;
    for (std::size_t reader = 0; reader < readers; ++reader)
        for (int tooth = 1; tooth <= 32; ++tooth)
            answers[{reader, tooth}] = 0.5 * tooth;
    for (auto _ : state)
        for (int tooth = 1; tooth <= 32; ++tooth)
            for (std::size_t reader = 0; reader < readers; ++reader)
                benchmark::DoNotOptimize(answers.find({reader, tooth})->second);
    state.SetItemsProcessed(state.iterations() * 32 * int64_t(readers));
}
BENCHMARK(BM_PanelRefreshFromABareMap)->Unit(benchmark::kMicrosecond);

} // namespace
