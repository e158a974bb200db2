/*
 * Decides which export views each kind of crown gets, in what order and under which names. An
 * append function wraps the caller's vector and the crown in a ViewListBuilder, and a chain of add
 * and addIf calls then names one view type after another. The cement-retained views are split into
 * small groups, which the Dovren lists reuse. The code here never inspects the crown: the caller
 * picks the function that fits it and works out the flags for the optional views. No state is kept
 * between calls beyond that vector.
 */
#include "export/crown/CrownViewLists.h"

#include "export/abutment/ExportACAbutmentXmlView.h"
#include "export/crown/CrownAxsysXmlView.h"
#include "export/crown/CrownExternalFixtureView.h"
#include "export/crown/CrownViewXmlTextView.h"
#include "export/crown/asa/AsaCrownExportTextView.h"
#include "export/crown/asa/AsaCrownExportXmlView.h"
#include "export/crown/asa/AsaCrownExternalFixtureView.h"
#include "export/crown/asa/AsaCrownFixtureModelView.h"
#include "export/crown/asa/AsaCrownImageView.h"
#include "export/crown/asa/AsaCrownMarginCurveIgesView.h"
#include "export/crown/asa/AsaCrownOcclusalCurveView.h"
#include "export/crown/asa/AsaCrownSlotStlView.h"
#include "export/crown/asa/AsaCrownStlView.h"
#include "export/crown/asa/AsaCrownViewStlView.h"
#include "export/crown/asa/AsaCrownViewXmlTextView.h"
#include "export/crown/asa/AsaInsideCBoreIgesView.h"
#include "export/crown/asa/AsaMarginCejCurveIgesView.h"
#include "export/crown/asa/AsaOutsideCBoreIgesView.h"
#include "export/crown/cr/CRCrownExportTextView.h"
#include "export/crown/cr/CRCrownExportXmlView.h"
#include "export/crown/cr/CRCrownFixtureModelView.h"
#include "export/crown/cr/CRCrownImageView.h"
#include "export/crown/cr/CRCrownMarginCurveIgesView.h"
#include "export/crown/cr/CRCrownOcclusalCurveView.h"
#include "export/crown/cr/CRCrownStlView.h"
#include "export/crown/cr/CRCrownViewStlView.h"
#include "export/crown/dovren/DovrenCrownExportTextView.h"
#include "export/crown/dovren/DovrenCrownExportXmlView.h"
#include "export/crown/dovren/DovrenCrownStlView.h"
#include "export/crown/dovren/DovrenInsideCBoreIgesView.h"
#include "export/crown/dovren/DovrenMarginCejCurveIgesView.h"
#include "export/crown/dovren/DovrenOutsideCBoreIgesView.h"
#include "export/crown/pcb/PcbCrownCoreEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownExportTextView.h"
#include "export/crown/pcb/PcbCrownExportXmlView.h"
#include "export/crown/pcb/PcbCrownFixtureModelView.h"
#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownImageView.h"
#include "export/crown/pcb/PcbCrownMarginCurveIgesView.h"
#include "export/crown/pcb/PcbCrownOcclusalCurveView.h"
#include "export/crown/pcb/PcbCrownStlView.h"
#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"
#include "export/crown/pcb/PcbCrownViewStlView.h"
#include "export/crown/pcb/PcbCrownViewXmlTextView.h"
#include "export/crown/sr/SRCrownCBoreCurveIgesView.h"
#include "export/crown/sr/SRCrownCoreModelView.h"
#include "export/crown/sr/SRCrownExportTextView.h"
#include "export/crown/sr/SRCrownImageView.h"
#include "export/crown/sr/SRCrownMarginCurveIgesView.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/sr/SRCrownViewStlView.h"
#include "export/crown/sr/SRCrownWilleminStlView.h"
#include "export/crown/sr/SRCrownXmlView.h"
#include "export/crown/temp/TempCrownExportTextView.h"
#include "export/crown/temp/TempCrownExportXmlView.h"
#include "export/crown/temp/TempCrownFixtureModelView.h"
#include "export/crown/temp/TempCrownImageView.h"
#include "export/crown/temp/TempCrownMarginCurveIgesView.h"
#include "export/crown/temp/TempCrownOcclusalCurveView.h"
#include "export/crown/temp/TempCrownSlotStlView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "export/crown/temp/TempCrownTolvekVtkView.h"
#include "export/crown/temp/TempCrownTolvekXmlView.h"
#include "export/crown/temp/TempCrownTransCurveIgesView.h"
#include "export/crown/temp/TempCrownViewStlView.h"
#include "export/crown/temp/TempCrownViewXmlTextView.h"
#include "export/crown/temp/TempDovrenCrownStlView.h"
#include "export/crown/temp/TempInsideCBoreIgesView.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

namespace
{

// Image, body and fixture model of a cement-retained crown.
ViewListBuilder& addCementedSolids(ViewListBuilder& list)
{
    // The name is given apart from the type and need not match it: CRCrownStlView goes in as
    // CementRetainedCrownStlView. Renaming a class therefore leaves the name as it was.
    return list.add<CRCrownImageView>("CementRetainedCrownImageView")
        .add<CRCrownStlView>("CementRetainedCrownStlView")
        .add<CRCrownFixtureModelView>("CementRetainedCrownFixtureModelView");
}

// Both lists that use this group place it differently against the curves, which is why the two
// groups are separate functions.
ViewListBuilder& addCementedViewer(ViewListBuilder& list)
{
    // The second type is the general CrownViewXmlTextView rather than a CR class; only the name
    // given here ties it to the cement-retained crown.
    return list.add<CRCrownViewStlView>("CementRetainedCrownViewStlView")
        .add<CrownViewXmlTextView>("CementRetainedCrownViewXmlView");
}

// A view added here also reaches every Dovren list, because addDovren calls this helper too.
ViewListBuilder& addCementedCurves(ViewListBuilder& list)
{
    return list.add<CRCrownOcclusalCurveView>("CementRetainedCrownOcclusalCurveView")
        .add<CRCrownMarginCurveIgesView>("CementRetainedCrownMarginCurveView");
}

// Kept out of the groups addDovren pulls in, since a Dovren crown brings its own XML and text
// exports. Merging this pair into another group would give Dovren crowns both sets.
ViewListBuilder& addCementedCaseFiles(ViewListBuilder& list)
{
    return list.add<CRCrownExportXmlView>("CementRetainedCrownExportXmlView")
        .add<CRCrownExportTextView>("CementRetainedCrownExportTextView");
}

// The seven views a Dovren crown shares with the cement-retained one, then the Dovren views.
ViewListBuilder& addDovren(ViewListBuilder& list)
{
    // Nested calls run from the inside out, so the three solids come first and the two curves
    // after them. The returned reference can be dropped because the next statement goes on with
    // list itself.
    addCementedCurves(addCementedSolids(list));
    // The two viewer entries bring the shared views to seven, and the six Dovren ones make
    // thirteen before the caller adds its optional views.
    return addCementedViewer(list)
        .add<DovrenCrownStlView>("DovrenCrownStlView")
        .add<DovrenInsideCBoreIgesView>("DovrenInsideCBoreIgesView")
        .add<DovrenMarginCejCurveIgesView>("DovrenMarginCejIgesView")
        .add<DovrenOutsideCBoreIgesView>("DovrenOutsideCBoreIgesView")
        .add<DovrenCrownExportXmlView>("DovrenCrownExportXmlView")
        .add<DovrenCrownExportTextView>("DovrenCrownExportTextView");
}

// One name for PcbCrownTransCurveIgesView wherever it is used: the ASA, Dovren and partial cutback
// lists. The temporary crown has its own curve type and name, so a change here does not reach it.
const char* const kTransCurveName = "PartialCutbackCrownTransCurveView";
// Goes with CrownExternalFixtureView. The ASA list does not use it, having its own external
// fixture type that is added unconditionally.
const char* const kExternalFixtureName = "CrownExternalFixtureView";

} // namespace

// Takes no flags, so the result is the same nine views for every crown.
void appendCementedCrownViews(std::vector<ExportView*>& views, brandel::Component* crown)
{
    // The builder is a named variable because the helpers take a non-const reference, to which a
    // temporary cannot bind.
    ViewListBuilder list(views, crown);
    // Read from the inside out: solids, viewer, curves. appendCementedCrownListViews has the same
    // groups with the curves before the viewer, so the two orders differ.
    addCementedCurves(addCementedViewer(addCementedSolids(list)));
    addCementedCaseFiles(list);
}

// Fourteen views are fixed; transCurve adds a fifteenth at the end, so it never shifts the others.
void appendAsaCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool transCurve)
{
    // The builder is a temporary that lives until the closing semicolon, so the whole list has to
    // stay one chained expression.
    ViewListBuilder(views, crown)
        .add<AsaCrownImageView>("AsaCrownImageView")
        .add<AsaCrownStlView>("AsaCrownStlView")
        .add<AsaCrownFixtureModelView>("AsaCrownFixtureModelView")
        .add<AsaCrownExternalFixtureView>("AsaCrownExternalFixtureView")
        .add<AsaCrownOcclusalCurveView>("AsaCrownOcclusalCurveView")
        .add<AsaCrownMarginCurveIgesView>("AsaCrownMarginCurveView")
        .add<AsaCrownViewStlView>("AsaCrownViewStlView")
        .add<AsaCrownViewXmlTextView>("AsaCrownViewXmlView")
        .add<AsaCrownSlotStlView>("AsaCrownSlotStlView")
        .add<AsaInsideCBoreIgesView>("AsaCrownInsideCBoreIgesView")
        .add<AsaMarginCejCurveIgesView>("AsaCrownMarginCejIgesView")
        .add<AsaOutsideCBoreIgesView>("AsaCrownOutsideCBoreIgesView")
        .add<AsaCrownExportXmlView>("AsaCrownExportXmlView")
        .add<AsaCrownExportTextView>("AsaCrownExportTextView")
        .addIf<PcbCrownTransCurveIgesView>(transCurve, kTransCurveName);
}

// Gives thirteen to fifteen views. With both flags set, the external fixture comes before the
// transition curve, the reverse of appendCementedCrownListViews.
void appendDovrenCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool externalFixture,
                            bool transCurve)
{
    ViewListBuilder list(views, crown);
    addDovren(list)
        .addIf<CrownExternalFixtureView>(externalFixture, kExternalFixtureName)
        .addIf<PcbCrownTransCurveIgesView>(transCurve, kTransCurveName);
}

// The optional external fixture sits sixth, in the middle of the chain, so setting the flag moves
// the seven views after it down by one: twelve views without it, thirteen with it. The transition
// curve is unconditional here.
void appendPcbCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool externalFixture)
{
    ViewListBuilder(views, crown)
        .add<PcbCrownImageView>("PartialCutbackCrownImageView")
        .add<PcbCrownStlView>("PartialCutbackCrownStlView")
        .add<PcbCrownFixtureModelView>("PartialCutbackCrownFixtureModelView")
        .add<PcbCrownExportTextView>("PartialCutbackCrownExportTextView")
        .add<PcbCrownExportXmlView>("PartialCutbackCrownExportXmlView")
        .addIf<CrownExternalFixtureView>(externalFixture, kExternalFixtureName)
        .add<PcbCrownOcclusalCurveView>("PartialCutbackCrownOcclusalCurveView")
        .add<PcbCrownMarginCurveIgesView>("PartialCutbackCrownMarginCurveView")
        .add<PcbCrownCoreEdgeCurveIgesView>("PartialCutbackCrownCoreEdgeCurveView")
        .add<PcbCrownGrooveEdgeCurveIgesView>("PartialCutbackCrownGrooveEdgeCurveView")
        .add<PcbCrownTransCurveIgesView>(kTransCurveName)
        .add<PcbCrownViewStlView>("PartialCutbackCrownViewStlView")
        .add<PcbCrownViewXmlTextView>("PartialCutbackCrownViewXmlView");
}

// titanium inserts one view in third place, giving ten instead of nine. SRCrownCoreModelView
// leaves the abutment solid's cut switched off, so a view that runs after it cannot count on
// finding the cut enabled.
void appendSRCrownViews(std::vector<ExportView*>& views, brandel::Component* crown, bool titanium)
{
    ViewListBuilder(views, crown)
        .add<SRCrownImageView>("ScrewRetainedCrownImageView")
        .add<SRCrownStlView>("ScrewRetainedCrownStlView")
        .addIf<SRCrownWilleminStlView>(titanium, "ScrewRetainedCrownWilleminStlView")
        .add<SRCrownCoreModelView>("ScrewRetainedCrownCoreModellView")
        .add<SRCrownMarginCurveIgesView>("ScrewRetainedCrownMarginCurveView")
        .add<SRCrownCBoreCurveIgesView>("ScrewRetainedCrownCBoreCurveView")
        .add<SRCrownXmlView>("ScrewRetainedCrownXmlView")
        .add<ExportACAbutmentXmlView>("ExportACAbutmentXmlView")
        .add<SRCrownExportTextView>("ScrewRetainedCrownExportTextView")
        .add<SRCrownViewStlView>("ScrewRetainedCrownViewStlView");
}

// Eleven views are fixed. Each flag in extras adds one view independently of the others, in the
// order written below, so the total runs from eleven to sixteen.
void appendTempCrownViews(std::vector<ExportView*>& views, brandel::Component* crown,
                          const TempCrownExtras& extras)
{
    ViewListBuilder(views, crown)
        .add<TempCrownTolvekXmlView>("TempCrownTolvekXmlView")
        .add<TempCrownTolvekVtkView>("TempCrownTolvekVtkView")
        .add<TempCrownImageView>("TempCrownImageView")
        .add<TempCrownStlView>("TempCrownStlView")
        .add<TempCrownFixtureModelView>("TempCrownFixtureModelView")
        .add<TempCrownViewStlView>("TempCrownViewStlView")
        .add<TempCrownViewXmlTextView>("TempCrownViewXmlView")
        .add<TempCrownOcclusalCurveView>("TempCrownOcclusalCurveView")
        .add<TempCrownMarginCurveIgesView>("TempCrownMarginCurveView")
        .add<TempCrownExportXmlView>("TempCrownExportXmlView")
        .add<TempCrownExportTextView>("TempCrownExportTextView")
        .addIf<CrownAxsysXmlView>(extras.constructionInfo, "CrownAxsysXmlView")
        .addIf<TempCrownSlotStlView>(extras.slot, "TempCrownSlotStlView")
        .addIf<TempDovrenCrownStlView>(extras.dovrenBody, "TempCrownDovrenCrownStlView")
        .addIf<TempInsideCBoreIgesView>(extras.insideCounterbore, "TempInsideCboreIgesView")
        .addIf<TempCrownTransCurveIgesView>(extras.transCurve, "TempCrownTranscuveView");
}

// lingualCutback counts only when dovren is set. With dovren false and the other two flags true,
// the result is nine cement-retained views plus the external fixture, ten in all; with all three
// true it is thirteen plus two, fifteen.
void appendCementedCrownListViews(std::vector<ExportView*>& views, brandel::Component* crown, bool dovren,
                                  bool lingualCutback, bool externalFixture)
{
    ViewListBuilder list(views, crown);
    // The branches exclude each other because addDovren already contains the solids, curves and
    // viewer; running both would add those seven views twice.
    if (dovren)
        addDovren(list).addIf<PcbCrownTransCurveIgesView>(lingualCutback, kTransCurveName);
    else
        addCementedCaseFiles(addCementedViewer(addCementedCurves(addCementedSolids(list))));
    // Outside the branches, so it applies to either kind of crown and comes last.
    list.addIf<CrownExternalFixtureView>(externalFixture, kExternalFixtureName);
}

} // namespace KTV
