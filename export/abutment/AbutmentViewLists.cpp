/*
 * Builds the ordered lists of export views for the titanium, zirconia, conus, ASA titanium and
 * healing products. Each append function wraps the caller's vector in a ViewListBuilder and adds
 * views in the order they are to run. The first four share addTail for the closing part, and three
 * of them share addCaseFiles for the middle, so a change in either helper reaches several
 * products. The options decide which machine, core and crown views are included; writerViewOptions
 * derives them from the abutment and the export data.
 */
#include "export/abutment/AbutmentViewLists.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/RemoteScanType.h"
#include "data/production/ExportData.h"
#include "export/abutment/AbutmentTolvekVtkView.h"
#include "export/abutment/AbutmentTolvekXmlView.h"
#include "export/abutment/ExportAbutmentXmlView.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreLabModelView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportCoreSurfView.h"
#include "export/abutment/ExportImageView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/ExportViewStlView.h"
#include "export/abutment/ExportXmlTextView.h"
#include "export/abutment/TitaniumBaseStlView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumExportTextView.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/ZirconiaBaseStlView.h"
#include "export/abutment/ZirconiaExportTextView.h"
#include "export/abutment/asati/AsaTiCoreStlView.h"
#include "export/abutment/asati/AsaTiExportTextView.h"
#include "export/abutment/asati/AsaTiExportXmlView.h"
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"
#include "export/abutment/asati/AsaTiWilleminStlView.h"
#include "export/abutment/conus/ConusDICapStlView.h"
#include "export/abutment/conus/ConusExportTextView.h"
#include "export/abutment/conus/ConusWilleminStlView.h"
#include "export/abutment/ekv/EkvBaseStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"
#include "export/abutment/ekv/EkvExportCoreModelView.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/abutment/ekv/EkvExportMarginCurveIgesView.h"
#include "export/abutment/ekv/EkvExportTextView.h"
#include "export/abutment/ekv/EkvExportViewStlView.h"
#include "export/abutment/ekv/EkvExportXmlTextView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "export/abutment/ekv/EkvWilleminStlView.h"
#include "export/crown/ExportCrownView.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "export/crown/VirtualCrownTolvekXmlView.h"
#include "export/healing/HealingAbutmentTolvekVtkView.h"
#include "export/healing/HealingAbutmentTolvekXmlView.h"
#include "export/views/ViewListBuilder.h"

namespace KTV
{

namespace
{

// The abutment pair comes before the healing pair, and within each the XML view precedes the VTK
// view. Both the titanium list and the Tolvek branch of addTail use this order.
void addAbutmentTolvekViews(ViewListBuilder& list)
{
    list.add<AbutmentTolvekXmlView>("AbutmentTolvekXmlView")
        .add<AbutmentTolvekVtkView>("AbutmentTolvekVtkView")
        .add<HealingAbutmentTolvekXmlView>("HealingAbutmentTolvekXmlView")
        .add<HealingAbutmentTolvekVtkView>("HealingAbutmentTolvekVtkView");
}

// Image, core and base of the titanium and conus lists.
void addTitaniumSolids(ViewListBuilder& list)
{
    list.add<ExportImageView>("ExportImageView")
        .add<TitaniumCoreStlView>("TitaniumCoreStlView")
        .add<TitaniumBaseStlView>("TitaniumBaseStlView");
}

// Counterbore and margin curves, case XML, the product's text, viewer XML, core model and viewer
// model: the middle of the titanium, zirconia and conus lists.
template <class TextView> void addCaseFiles(ViewListBuilder& list, const char* textName)
{
    // These four views are all that is added here; the viewer XML and the models come from
    // addTail, which callers run next. The text view is the only part that differs by product, so
    // its class and its name are passed in together.
    list.add<ExportCBoreCurveIgesView>("ExportCBoreCurveView")
        .add<ExportMarginCurveIgesView>("ExportMarginCurveView")
        .add<ExportAbutmentXmlView>("ExportAbutmentXmlView")
        .add<TextView>(textName);
}

// Viewer XML, core model, viewer model, the core views, the insertion guide and the crown model.
void addTail(ViewListBuilder& list, const AbutmentViewOptions& options)
{
    list.add<ExportXmlTextView>("ExportXmlTextView")
        .add<ExportCoreModelView>("ExportCoreModelView")
        .add<ExportViewStlView>("ExportViewStlView");
    // One branch runs, so a list receives the Tolvek views, the lab model or the surface. The lab
    // model and the surface are each followed by the same core margin view.
    switch (options.coreViews)
    {
    case AbutmentCoreViews::Tolvek:
        addAbutmentTolvekViews(list);
        break;
    // Several views are registered under a name that differs from their class, as here, so code
    // that looks a view up by name must use the string.
    case AbutmentCoreViews::LabModel:
        list.add<ExportCoreLabModelView>("ExportCoreLabModelStlView")
            .add<ExportCoreMarginCurveView>("ExportCoreMarginView");
        break;
    case AbutmentCoreViews::Surface:
        list.add<ExportCoreSurfView>("ExportCoreSurfStlView")
            .add<ExportCoreMarginCurveView>("ExportCoreMarginView");
        break;
    }
    // The insertion guide is added for each setting of the options. Without the crown option it
    // closes the tail.
    list.add<ExportAigXmlView>("ExportAigXmlView")
        .addIf<ExportCrownView>(options.crownModel, "ExportCrownModelView");
}

} // namespace

// Yields only LabModel or Surface; a caller that wants the Tolvek views has to set that choice
// itself.
AbutmentCoreViews scannerCoreViews(int caseNumber)
{
    return RemoteScanType(caseNumber).isTrios() ? AbutmentCoreViews::LabModel : AbutmentCoreViews::Surface;
}

// virtualCrownTolvek is not touched and keeps its default of false, so a titanium writer that
// wants those views must switch it on afterwards.
AbutmentViewOptions writerViewOptions(const AbutmentComp& abutment, const ExportData& data)
{
    AbutmentViewOptions options;
    options.willemin = abutment.parametersLoaded();
    options.coreViews = scannerCoreViews(abutment.getCaseIdNumber());
    options.crownModel = data.getFlag(ExportData::kAnatomicalCrownModel);
    return options;
}

// The solids come first, then the Tolvek data, the optional Willemin part, the case files and the
// tail. The virtual crown pair is added after the tail, so it follows the crown model when there
// is one.
void appendTitaniumViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                         const AbutmentViewOptions& options)
{
    ViewListBuilder list(views, abutment);
    addTitaniumSolids(list);
    addAbutmentTolvekViews(list);
    list.addIf<TitaniumWilleminStlView>(options.willemin, "TitaniumWilleminStlView");
    addCaseFiles<TitaniumExportTextView>(list, "TitaniumExportTextView");
    addTail(list, options);
    if (options.virtualCrownTolvek)
        list.add<VirtualCrownTolvekXmlView>("VirtualCrownTolvekXmlView")
            .add<VirtualCrownTolvekVtkView>("VirtualCrownTolvekVtkView");
}

// There is no core, base or Willemin part here: the image and a single body STL take the place of
// the titanium solids. The willemin and virtualCrownTolvek options therefore have no effect.
void appendZirconiaViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                         const AbutmentViewOptions& options)
{
    ViewListBuilder list(views, abutment);
    list.add<ExportImageView>("ExportImageView").add<ZirconiaBaseStlView>("ZirconiaBaseStlView");
    addCaseFiles<ZirconiaExportTextView>(list, "ZirconiaExportTextView");
    addTail(list, options);
}

void appendConusViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                      const AbutmentViewOptions& options)
{
    ViewListBuilder list(views, abutment);
    addTitaniumSolids(list);
    // The two conus machine views hang on one flag and are added together, or not at all.
    if (options.willemin)
        list.add<ConusWilleminStlView>("ConusWilleminStlView").add<ConusDICapStlView>("ConusDICapStlView");
    addCaseFiles<ConusExportTextView>(list, "ConusExportTextView");
    // The options are const, so a copy is changed. Even when the caller asks for a crown model,
    // this list ends with the insertion guide; the choice of core views is passed through
    // unchanged.
    AbutmentViewOptions tail = options;
    tail.crownModel = false;
    addTail(list, tail);
}

// Written out instead of using addCaseFiles, because a slot curve stands where the other lists
// have the counterbore curve, and the XML view is the product's own. The base and margin curve
// views are the same classes the titanium list uses.
void appendAsaTitaniumViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                            const AbutmentViewOptions& options)
{
    ViewListBuilder list(views, abutment);
    list.add<ExportImageView>("ExportImageView")
        .add<AsaTiCoreStlView>("AsaAbutmentTiCoreView")
        .add<TitaniumBaseStlView>("TitaniumBaseStlView")
        .addIf<AsaTiWilleminStlView>(options.willemin, "AsaAbutmentTiWilleminView")
        .add<AsaTiSlotCurveIgesView>("AsaAbutmentTiSlotCurveView")
        .add<ExportMarginCurveIgesView>("ExportMarginCurveView")
        .add<AsaTiExportXmlView>("AsaAbutmentTiXmlView")
        .add<AsaTiExportTextView>("AsaAbutmentTiTextView");
    addTail(list, options);
}

// Shares no helper with the other products, so changes to addTail or addCaseFiles do not reach it.
// Its text view runs before its XML view, the reverse of the other lists.
void appendHealingViews(std::vector<ExportView*>& views, brandel::Component* abutment,
                        const AbutmentViewOptions& options)
{
    ViewListBuilder(views, abutment)
        .add<EkvExportImageView>("EkvExportImageView")
        .add<EkvCoreStlView>("EkvCoreStlView")
        .add<EkvBaseStlView>("EkvBaseStlView")
        .addIf<EkvWilleminStlView>(options.willemin, "EkvWilleminStlView")
        .add<EkvExportCBoreCurveIgesView>("EkvExportCBoreCurveView")
        .add<EkvExportMarginCurveIgesView>("EkvExportMarginCurveView")
        .add<EkvExportTextView>("EkvExportTextView")
        .add<EkvExportXmlView>("EkvExportXmlView")
        .add<EkvExportCoreModelView>("EkvExportCoreModelView")
        .add<EkvExportViewStlView>("EkvExportViewStlView")
        .add<EkvExportXmlTextView>("EkvExportXmlTextView");
}

} // namespace KTV
