/*
 * Puts together the view names expected for each kind of abutment and holds a produced list
 * against them. The list functions start from a fixed head, let the option flags insert or swap
 * names, and mostly end in a shared core tail. The check compares the names first, then uses each
 * view's own name to find the class identifier it must answer to. Nothing is kept between calls
 * except one constant table. The views are raw pointers, so a list has to be checked before it is
 * deleted.
 */
#pragma once
// The abutment products' view lists as the file sets name them, and the check of a made list
// against them: names in order, each view of its class and on the component (test helper).

#include "export/views/ExportView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace KTV::test
{

// The type identifier of the class behind every view name of the abutment and crown lists.
inline int viewTypeOf(const std::string& name)
{
    // Built once, on the first call. The numbers must be the ones the view classes answer to in
    // isA. A new view without an entry here still has its name and component checked, but its
    // class check is silently left out. If a name were entered twice, the map would keep the first
    // number.
    static const std::map<std::string, int> ids = {
        {"ExportImageView", 9206},
        {"TitaniumCoreStlView", 9372},
        {"TitaniumBaseStlView", 9371},
        {"AbutmentTolvekXmlView", 9411},
        {"AbutmentTolvekVtkView", 9412},
        {"HealingAbutmentTolvekXmlView", 9413},
        {"HealingAbutmentTolvekVtkView", 9414},
        {"TitaniumWilleminStlView", 9373},
        {"ExportCBoreCurveView", 9209},
        {"ExportMarginCurveView", 9210},
        {"ExportAbutmentXmlView", 9212},
        {"TitaniumExportTextView", 9370},
        {"ExportXmlTextView", 9215},
        {"ExportCoreModelView", 9201},
        {"ExportViewStlView", 9214},
        {"ExportCoreSurfStlView", 9202},
        {"ExportCoreMarginView", 9200},
        {"ExportCoreLabModelStlView", 9203},
        {"ExportAigXmlView", 9198},
        {"ExportCrownModelView", 9204},
        {"VirtualCrownTolvekXmlView", 9396},
        {"VirtualCrownTolvekVtkView", 9397},
        {"ZirconiaBaseStlView", 9401},
        {"ZirconiaExportTextView", 9400},
        {"ConusWilleminStlView", 9159},
        {"ConusDICapStlView", 9157},
        {"ConusExportTextView", 9158},
        {"AsaAbutmentTiCoreView", 9123},
        {"AsaAbutmentTiWilleminView", 9124},
        {"AsaAbutmentTiSlotCurveView", 9128},
        {"AsaAbutmentTiXmlView", 9127},
        {"AsaAbutmentTiTextView", 9126},
        {"EkvExportImageView", 9101},
        {"EkvCoreStlView", 9102},
        {"EkvBaseStlView", 9103},
        {"EkvWilleminStlView", 9104},
        {"EkvExportCBoreCurveView", 9105},
        {"EkvExportMarginCurveView", 9106},
        {"EkvExportTextView", 9107},
        {"EkvExportXmlView", 9108},
        {"EkvExportCoreModelView", 9109},
        {"EkvExportViewStlView", 9110},
        {"EkvExportXmlTextView", 9111},
        // crowns
        {"CementRetainedCrownImageView", 9172},
        {"CementRetainedCrownStlView", 9169},
        {"CementRetainedCrownFixtureModelView", 9166},
        {"CementRetainedCrownViewStlView", 9170},
        {"CementRetainedCrownViewXmlView", 9171},
        {"CementRetainedCrownOcclusalCurveView", 9167},
        {"CementRetainedCrownMarginCurveView", 9168},
        {"CementRetainedCrownExportXmlView", 9165},
        {"CementRetainedCrownExportTextView", 9164},
        {"AsaCrownImageView", 9121},
        {"AsaCrownStlView", 9119},
        {"AsaCrownFixtureModelView", 9115},
        {"AsaCrownExternalFixtureView", 9116},
        {"AsaCrownOcclusalCurveView", 9117},
        {"AsaCrownMarginCurveView", 9118},
        {"AsaCrownViewStlView", 9122},
        {"AsaCrownViewXmlView", 9130},
        {"AsaCrownSlotStlView", 9120},
        {"AsaCrownInsideCBoreIgesView", 9131},
        {"AsaCrownMarginCejIgesView", 9133},
        {"AsaCrownOutsideCBoreIgesView", 9132},
        {"AsaCrownExportXmlView", 9114},
        {"AsaCrownExportTextView", 9113},
        {"PartialCutbackCrownTransCurveView", 9276},
        {"DovrenCrownStlView", 9221},
        {"DovrenInsideCBoreIgesView", 9224},
        {"DovrenMarginCejIgesView", 9226},
        {"DovrenOutsideCBoreIgesView", 9225},
        {"DovrenCrownExportXmlView", 9223},
        {"DovrenCrownExportTextView", 9222},
        {"CrownExternalFixtureView", 9178},
        {"ScrewRetainedCrownImageView", 9336},
        {"ScrewRetainedCrownStlView", 9340},
        {"ScrewRetainedCrownWilleminStlView", 9341},
        {"ScrewRetainedCrownCoreModellView", 9337},
        {"ScrewRetainedCrownMarginCurveView", 9339},
        {"ScrewRetainedCrownCBoreCurveView", 9338},
        {"ScrewRetainedCrownXmlView", 9345},
        {"ExportACAbutmentXmlView", 9213},
        {"ScrewRetainedCrownExportTextView", 9343},
        {"ScrewRetainedCrownViewStlView", 9344},
    };
    const auto found = ids.find(name);
    // For an unknown name -1 is returned, which expectViews takes as a sign to skip the class
    // check.
    return found == ids.end() ? -1 : found->second;
}

// The names of a list, in order.
inline std::vector<std::string> viewNames(const std::vector<ExportView*>& views)
{
    // Reads through every pointer, so the list must not hold a null one.
    std::vector<std::string> names;
    for (const ExportView* view : views)
        names.push_back(view->getName());
    return names;
}

// Names in order; each view answers its name's class (when the table knows the name) and holds the
// component.
inline void expectViews(const std::vector<ExportView*>& views, const brandel::Component* component,
                        const std::vector<std::string>& names)
{
    // Not fatal, so when the names differ the views are still checked one by one. The loop goes by
    // each view's own name and not by position in names, so it works for lists of unequal length.
    EXPECT_EQ(viewNames(views), names);
    for (const ExportView* view : views)
    {
        const int type = viewTypeOf(view->getName());
        if (type != -1)
        {
            EXPECT_TRUE(view->isA(type)) << view->getName() << " is not of class " << type;
        }
        // Compares addresses: the view must hold this very component, not an equal one.
        EXPECT_EQ(view->getComponent(), component) << view->getName();
    }
}

// Ends the views' life in the caller's name, so they must come from new and be used nowhere else
// afterwards. Clearing the vector leaves no dangling pointers behind and makes a second call do
// nothing.
inline void deleteViews(std::vector<ExportView*>& views)
{
    for (ExportView* view : views)
        delete view;
    views.clear();
}

// The switches that change a list. There are no default values, so a caller should set all three;
// a variable declared without braces would hold undefined ones.
struct AbutmentListOptions
{
    // Adds one name to the titanium lists and two to the conus list; the zirconia list ignores it.
    bool willemin;
    // Swaps the core surface view for the lab model view in the same place, so the length of the
    // list stays the same. It has no effect on the ASA list with Tolvek views, which has neither.
    bool trios;
    // Adds ExportCrownModelView as the last name, except in the conus list, which never has it.
    bool crownModel;
};

// The common end of the titanium, zirconia and conus lists: six names, or seven with the crown
// model.
inline std::vector<std::string> coreTail(bool trios, bool crownModel)
{
    std::vector<std::string> names{
        "ExportXmlTextView",    "ExportCoreModelView",
        "ExportViewStlView",    trios ? "ExportCoreLabModelStlView" : "ExportCoreSurfStlView",
        "ExportCoreMarginView", "ExportAigXmlView"};
    if (crownModel)
        names.push_back("ExportCrownModelView");
    return names;
}

// Takes head by value and returns the longer copy, so the caller's vector is unchanged unless the
// result is assigned back, as in head = joined(head, ...).
inline std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The Willemin view goes between the Tolvek views and the curve views. The list has 7 + 4 + 6 = 17
// names with all options off and 19 with both Willemin and crown model on.
inline std::vector<std::string> titaniumWriterList(const AbutmentListOptions& o)
{
    std::vector<std::string> head{"ExportImageView",
                                  "TitaniumCoreStlView",
                                  "TitaniumBaseStlView",
                                  "AbutmentTolvekXmlView",
                                  "AbutmentTolvekVtkView",
                                  "HealingAbutmentTolvekXmlView",
                                  "HealingAbutmentTolvekVtkView"};
    if (o.willemin)
        head.push_back("TitaniumWilleminStlView");
    head = joined(head, {"ExportCBoreCurveView", "ExportMarginCurveView", "ExportAbutmentXmlView",
                         "TitaniumExportTextView"});
    return joined(head, coreTail(o.trios, o.crownModel));
}

// Has no Willemin step, so o.willemin is not read: 6 + 6 = 12 names, or 13 with the crown model.
inline std::vector<std::string> zirconiaWriterList(const AbutmentListOptions& o)
{
    return joined({"ExportImageView", "ZirconiaBaseStlView", "ExportCBoreCurveView", "ExportMarginCurveView",
                   "ExportAbutmentXmlView", "ZirconiaExportTextView"},
                  coreTail(o.trios, o.crownModel));
}

// The tail is asked for with a fixed false, so o.crownModel makes no difference. That gives 3 + 4
// + 6 = 13 names, or 15 with the two Willemin ones.
inline std::vector<std::string> conusWriterList(const AbutmentListOptions& o)
{
    std::vector<std::string> head{"ExportImageView", "TitaniumCoreStlView", "TitaniumBaseStlView"};
    if (o.willemin)
        head = joined(head, {"ConusWilleminStlView", "ConusDICapStlView"});
    head = joined(head, {"ExportCBoreCurveView", "ExportMarginCurveView", "ExportAbutmentXmlView",
                         "ConusExportTextView"});
    return joined(head, coreTail(o.trios, false));
}

// tolvek: the four Tolvek views in place of the core views.
inline std::vector<std::string> asaTitaniumWriterList(const AbutmentListOptions& o, bool tolvek)
{
    // Does not use coreTail, because the views that tolvek replaces stand in the middle of that
    // tail, between ExportViewStlView and ExportAigXmlView.
    std::vector<std::string> names{"ExportImageView", "AsaAbutmentTiCoreView", "TitaniumBaseStlView"};
    if (o.willemin)
        names.push_back("AsaAbutmentTiWilleminView");
    names = joined(names, {"AsaAbutmentTiSlotCurveView", "ExportMarginCurveView", "AsaAbutmentTiXmlView",
                           "AsaAbutmentTiTextView", "ExportXmlTextView", "ExportCoreModelView",
                           "ExportViewStlView"});
    // Four names in place of two, so with the other options off the list has 15 names with Tolvek
    // and 13 without.
    if (tolvek)
        names = joined(names, {"AbutmentTolvekXmlView", "AbutmentTolvekVtkView",
                               "HealingAbutmentTolvekXmlView", "HealingAbutmentTolvekVtkView"});
    else
        names = joined(
            names, {o.trios ? "ExportCoreLabModelStlView" : "ExportCoreSurfStlView", "ExportCoreMarginView"});
    // Follows in both cases and must stay ahead of the crown model, the same order as in coreTail.
    names.push_back("ExportAigXmlView");
    if (o.crownModel)
        names.push_back("ExportCrownModelView");
    return names;
}

// Takes a single flag because neither trios nor the crown model plays a part here: 10 names, or 11
// with the Willemin view after the base. Unlike the titanium order, the text view stands before
// the XML view.
inline std::vector<std::string> healingWriterList(bool willemin)
{
    std::vector<std::string> names{"EkvExportImageView", "EkvCoreStlView", "EkvBaseStlView"};
    if (willemin)
        names.push_back("EkvWilleminStlView");
    return joined(names, {"EkvExportCBoreCurveView", "EkvExportMarginCurveView", "EkvExportTextView",
                          "EkvExportXmlView", "EkvExportCoreModelView", "EkvExportViewStlView",
                          "EkvExportXmlTextView"});
}

} // namespace KTV::test
