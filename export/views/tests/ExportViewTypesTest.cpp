/*
 * Makes one instance of each listed export view without a component, asks it for its type answers
 * and checks them against identifiers written out by hand. The answers are gathered once into a
 * shared table of plain values, which one test compares with the expected numbers and bases and
 * another searches for duplicates and numbers out of range. A further test asks the questions that
 * must be answered with no, since the table holds only those that must be answered with yes. The
 * last two tests leave the table aside and follow a call through the base class, from run to
 * definition and from runOnStream to body, first with the defaults and then with overrides. The
 * tests only read the table, so they can run in any order.
 */
#include "editor/bus/TypeIds.h"
#include "export/abutment/AbutmentTolvekVtkView.h"
#include "export/abutment/AbutmentTolvekXmlView.h"
#include "export/abutment/ExportACAbutmentXmlView.h"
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
#include "export/crown/CrownAxsysXmlView.h"
#include "export/crown/CrownExternalFixtureView.h"
#include "export/crown/CrownViewXmlTextView.h"
#include "export/crown/ExportCrownView.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "export/crown/VirtualCrownTolvekXmlView.h"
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
#include "export/healing/HealingAbutmentTolvekVtkView.h"
#include "export/healing/HealingAbutmentTolvekXmlView.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace KTV
{
namespace
{

// Holds the answers of one view class as plain values, so that views of unrelated types can share
// one vector and be checked by the same loop after the views themselves are gone.
struct ViewRow
{
    // Comes from typeid, whose text depends on the compiler, so it serves only to name the row in
    // failure messages and is never compared.
    std::string className;
    int expected;          // the identifier the product writers select the view by
    int baseKind;          // the text, STL or IGES base, or ExportView itself
    int answered;          // getTypeId of a made view
    // Kept beside answered because the static constant and the member function are separate
    // sources of the same number and could drift apart when only one is edited.
    int constant;          // the class's kTypeId
    std::vector<bool> isA; // own, its base kind, ExportView
};

// The class is known only at compile time, so everything is asked here while the type is at hand,
// and the view is destroyed on return. View must be constructible from a name and a null component
// and have an accessible kTypeId. For example, row<AsaCrownStlView>(9119, TypeIds::ExportStlView)
// records what the view says about itself next to 9119, then whether it is a 9119, an
// ExportStlView and an ExportView.
template <class View> ViewRow row(int expected, int baseKind)
{
    // The null component is enough because only type questions follow; a constructor that used its
    // component unconditionally would break the whole table.
    View view("view", nullptr);
    // The values follow the field order of ViewRow, where four neighbouring ints would let a swap
    // compile unnoticed. isA is asked with the number passed in and not with View::kTypeId, so a
    // wrong constant cannot confirm itself. For a view directly under ExportView the second and
    // third questions are the same.
    return {typeid(View).name(),
            expected,
            baseKind,
            view.getTypeId(),
            View::kTypeId,
            {view.isA(expected), view.isA(baseKind), view.isA(TypeIds::ExportView)}};
}

// The table is a local static, so the views are made on the first call, after the program's start,
// and not again for the second test that uses it. The reference stays valid until the program
// ends.
const std::vector<ViewRow>& rows()
{
    // Each number is typed as a literal because taking it from the class would compare the class
    // with itself. A new view is covered only once it has a row here and its header above. The
    // base kind cannot be read off the class name: AsaCrownExportXmlView is a text view,
    // AbutmentTolvekXmlView sits directly under ExportView, and VirtualCrownTolvekVtkView is an
    // STL view while AbutmentTolvekVtkView is not listed as one. Rows are sorted by class name, so
    // the numbers jump.
    static const std::vector<ViewRow> table{
        row<AbutmentTolvekVtkView>(9412, TypeIds::ExportView),
        row<AbutmentTolvekXmlView>(9411, TypeIds::ExportView),
        row<AsaCrownExportTextView>(9113, TypeIds::ExportTextView),
        row<AsaCrownExportXmlView>(9114, TypeIds::ExportTextView),
        row<AsaCrownExternalFixtureView>(9116, TypeIds::ExportStlView),
        row<AsaCrownFixtureModelView>(9115, TypeIds::ExportStlView),
        row<AsaCrownImageView>(9121, TypeIds::ExportView),
        row<AsaCrownMarginCurveIgesView>(9118, TypeIds::ExportIgesView),
        row<AsaCrownOcclusalCurveView>(9117, TypeIds::ExportIgesView),
        row<AsaCrownSlotStlView>(9120, TypeIds::ExportStlView),
        row<AsaCrownStlView>(9119, TypeIds::ExportStlView),
        row<AsaCrownViewStlView>(9122, TypeIds::ExportStlView),
        row<AsaCrownViewXmlTextView>(9130, TypeIds::ExportTextView),
        row<AsaInsideCBoreIgesView>(9131, TypeIds::ExportIgesView),
        row<AsaMarginCejCurveIgesView>(9133, TypeIds::ExportIgesView),
        row<AsaOutsideCBoreIgesView>(9132, TypeIds::ExportIgesView),
        row<AsaTiCoreStlView>(9123, TypeIds::ExportStlView),
        row<AsaTiExportTextView>(9126, TypeIds::ExportTextView),
        row<AsaTiExportXmlView>(9127, TypeIds::ExportTextView),
        row<AsaTiSlotCurveIgesView>(9128, TypeIds::ExportIgesView),
        row<AsaTiWilleminStlView>(9124, TypeIds::ExportStlView),
        row<CRCrownExportTextView>(9164, TypeIds::ExportTextView),
        row<CRCrownExportXmlView>(9165, TypeIds::ExportTextView),
        row<CRCrownFixtureModelView>(9166, TypeIds::ExportStlView),
        row<CRCrownImageView>(9172, TypeIds::ExportView),
        row<CRCrownMarginCurveIgesView>(9168, TypeIds::ExportIgesView),
        row<CRCrownOcclusalCurveView>(9167, TypeIds::ExportIgesView),
        row<CRCrownStlView>(9169, TypeIds::ExportStlView),
        row<CRCrownViewStlView>(9170, TypeIds::ExportStlView),
        row<ConusDICapStlView>(9157, TypeIds::ExportStlView),
        row<ConusExportTextView>(9158, TypeIds::ExportTextView),
        row<ConusWilleminStlView>(9159, TypeIds::ExportStlView),
        row<CrownAxsysXmlView>(9173, TypeIds::ExportTextView),
        row<CrownExternalFixtureView>(9178, TypeIds::ExportStlView),
        row<CrownViewXmlTextView>(9171, TypeIds::ExportTextView),
        row<DovrenCrownExportTextView>(9222, TypeIds::ExportTextView),
        row<DovrenCrownExportXmlView>(9223, TypeIds::ExportTextView),
        row<DovrenCrownStlView>(9221, TypeIds::ExportStlView),
        row<DovrenInsideCBoreIgesView>(9224, TypeIds::ExportIgesView),
        row<DovrenMarginCejCurveIgesView>(9226, TypeIds::ExportIgesView),
        row<DovrenOutsideCBoreIgesView>(9225, TypeIds::ExportIgesView),
        row<EkvBaseStlView>(9103, TypeIds::ExportStlView),
        row<EkvCoreStlView>(9102, TypeIds::ExportStlView),
        row<EkvExportCBoreCurveIgesView>(9105, TypeIds::ExportIgesView),
        row<EkvExportCoreModelView>(9109, TypeIds::ExportStlView),
        row<EkvExportImageView>(9101, TypeIds::ExportView),
        row<EkvExportMarginCurveIgesView>(9106, TypeIds::ExportIgesView),
        row<EkvExportTextView>(9107, TypeIds::ExportTextView),
        row<EkvExportViewStlView>(9110, TypeIds::ExportStlView),
        row<EkvExportXmlTextView>(9111, TypeIds::ExportTextView),
        row<EkvExportXmlView>(9108, TypeIds::ExportTextView),
        row<EkvWilleminStlView>(9104, TypeIds::ExportStlView),
        row<ExportACAbutmentXmlView>(9213, TypeIds::ExportTextView),
        row<ExportAbutmentXmlView>(9212, TypeIds::ExportTextView),
        row<ExportAigXmlView>(9198, TypeIds::ExportTextView),
        row<ExportCBoreCurveIgesView>(9209, TypeIds::ExportIgesView),
        row<ExportCoreLabModelView>(9203, TypeIds::ExportStlView),
        row<ExportCoreMarginCurveView>(9200, TypeIds::ExportIgesView),
        row<ExportCoreModelView>(9201, TypeIds::ExportStlView),
        row<ExportCoreSurfView>(9202, TypeIds::ExportStlView),
        row<ExportCrownView>(9204, TypeIds::ExportStlView),
        row<ExportImageView>(9206, TypeIds::ExportView),
        row<ExportMarginCurveIgesView>(9210, TypeIds::ExportIgesView),
        row<ExportViewStlView>(9214, TypeIds::ExportStlView),
        row<ExportXmlTextView>(9215, TypeIds::ExportTextView),
        row<HealingAbutmentTolvekVtkView>(9414, TypeIds::ExportView),
        row<HealingAbutmentTolvekXmlView>(9413, TypeIds::ExportView),
        row<PcbCrownCoreEdgeCurveIgesView>(9274, TypeIds::ExportIgesView),
        row<PcbCrownExportTextView>(9277, TypeIds::ExportTextView),
        row<PcbCrownExportXmlView>(9278, TypeIds::ExportTextView),
        row<PcbCrownFixtureModelView>(9279, TypeIds::ExportStlView),
        row<PcbCrownGrooveEdgeCurveIgesView>(9275, TypeIds::ExportIgesView),
        row<PcbCrownImageView>(9283, TypeIds::ExportView),
        row<PcbCrownMarginCurveIgesView>(9281, TypeIds::ExportIgesView),
        row<PcbCrownOcclusalCurveView>(9280, TypeIds::ExportIgesView),
        row<PcbCrownStlView>(9282, TypeIds::ExportStlView),
        row<PcbCrownTransCurveIgesView>(9276, TypeIds::ExportIgesView),
        row<PcbCrownViewStlView>(9284, TypeIds::ExportStlView),
        row<PcbCrownViewXmlTextView>(9285, TypeIds::ExportTextView),
        row<SRCrownCBoreCurveIgesView>(9338, TypeIds::ExportIgesView),
        row<SRCrownCoreModelView>(9337, TypeIds::ExportStlView),
        row<SRCrownExportTextView>(9343, TypeIds::ExportTextView),
        row<SRCrownImageView>(9336, TypeIds::ExportView),
        row<SRCrownMarginCurveIgesView>(9339, TypeIds::ExportIgesView),
        row<SRCrownStlView>(9340, TypeIds::ExportStlView),
        row<SRCrownViewStlView>(9344, TypeIds::ExportStlView),
        row<SRCrownWilleminStlView>(9341, TypeIds::ExportStlView),
        row<SRCrownXmlView>(9345, TypeIds::ExportTextView),
        row<TempCrownExportTextView>(9356, TypeIds::ExportTextView),
        row<TempCrownExportXmlView>(9357, TypeIds::ExportTextView),
        row<TempCrownFixtureModelView>(9352, TypeIds::ExportStlView),
        row<TempCrownImageView>(9358, TypeIds::ExportView),
        row<TempCrownMarginCurveIgesView>(9355, TypeIds::ExportIgesView),
        row<TempCrownOcclusalCurveView>(9354, TypeIds::ExportIgesView),
        row<TempCrownSlotStlView>(9365, TypeIds::ExportStlView),
        row<TempCrownStlView>(9351, TypeIds::ExportStlView),
        row<TempCrownTolvekVtkView>(9362, TypeIds::ExportStlView),
        row<TempCrownTolvekXmlView>(9361, TypeIds::ExportTextView),
        row<TempCrownTransCurveIgesView>(9364, TypeIds::ExportIgesView),
        row<TempCrownViewStlView>(9359, TypeIds::ExportStlView),
        row<TempCrownViewXmlTextView>(9360, TypeIds::ExportTextView),
        row<TempDovrenCrownStlView>(9363, TypeIds::ExportStlView),
        row<TempInsideCBoreIgesView>(9366, TypeIds::ExportIgesView),
        row<TitaniumBaseStlView>(9371, TypeIds::ExportStlView),
        row<TitaniumCoreStlView>(9372, TypeIds::ExportStlView),
        row<TitaniumExportTextView>(9370, TypeIds::ExportTextView),
        row<TitaniumWilleminStlView>(9373, TypeIds::ExportStlView),
        row<VirtualCrownTolvekVtkView>(9397, TypeIds::ExportStlView),
        row<VirtualCrownTolvekXmlView>(9396, TypeIds::ExportTextView),
        row<ZirconiaBaseStlView>(9401, TypeIds::ExportStlView),
        row<ZirconiaExportTextView>(9400, TypeIds::ExportTextView),
    };
    return table;
}

// Ties the hand-written numbers to the classes; the uniqueness test below looks only at those
// numbers and relies on this one for their link to the code.
TEST(ExportViewTypes, EveryViewAnswersItsIdentifierAndItsBases)
{
    for (const ViewRow& r : rows())
    {
        // The expectations below do not name the class, so the trace adds it to any failure in
        // this pass of the loop.
        SCOPED_TRACE(r.className);
        EXPECT_EQ(r.answered, r.expected);
        EXPECT_EQ(r.constant, r.expected);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. Comparing the whole vector prints all three answers on a failure, and the
        // position of the false one tells whether the view's own identifier, its base kind or
        // ExportView was denied.
        EXPECT_EQ(r.isA, (std::vector<bool>{true, true, true}));
    }
}

TEST(ExportViewTypes, IdentifiersAreUniqueAndApartFromTheBasesAndComponents)
{
    // Starting with the bases, two component types and the command means that a view reusing one
    // of their numbers fails in the same way as two views sharing a number.
    std::set<int> seen{TypeIds::ExportView,     TypeIds::ExportTextView, TypeIds::ExportStlView,
                       TypeIds::ExportIgesView, TypeIds::CrownComp,      TypeIds::AbutmentComp,
                       TypeIds::ExportCmd};
    for (const ViewRow& r : rows())
    {
        // insert reports false in second when the number is already present, so of two rows with
        // the same number the later one is named in the message. The loop goes on, and further
        // duplicates are reported in the same run.
        EXPECT_TRUE(seen.insert(r.expected).second) << r.className << " " << r.expected;
        // The bounds are the lowest and highest numbers in the table, 9101 for EkvExportImageView
        // and 9414 for HealingAbutmentTolvekVtkView. A view numbered beyond either end needs the
        // bound moved along with its new row.
        EXPECT_GE(r.expected, 9101);
        EXPECT_LE(r.expected, 9414);
    }
}

// An isA that answered true to everything would pass the table test, so this one asks for denials,
// using one STL view and one text view as samples.
TEST(ExportViewTypes, AViewIsNoOtherKindOfView)
{
    CRCrownStlView stl("CementRetainedCrownStlView", nullptr);
    EXPECT_FALSE(stl.isA(TypeIds::ExportTextView));
    EXPECT_FALSE(stl.isA(TypeIds::ExportIgesView));
    // Both classes are STL views according to the table, yet sharing a base must not make one pass
    // for the other.
    EXPECT_FALSE(stl.isA(AsaCrownStlView::kTypeId));
    CRCrownExportTextView text("CRCrownExportTextView", nullptr);
    // A positive answer from the same object shows that the denials around it do not come from an
    // isA that refuses everything.
    EXPECT_TRUE(text.isA(TypeIds::ExportTextView));
    EXPECT_FALSE(text.isA(TypeIds::ExportStlView));
    // The closest pair: both belong to the same crown family and both have the text base, so only
    // their own identifiers tell them apart.
    EXPECT_FALSE(text.isA(CRCrownExportXmlView::kTypeId));
}

// A view that overrides neither road answers true on both and writes nothing.
class PlainView : public ExportView
{
public:
    using ExportView::ExportView;
};

// Fixes the defaults that a derived view inherits when it overrides neither definition nor body,
// including the initial values of the two public fields.
TEST(ExportViewBase, APlainViewAnswersTrueOnBothRoadsAndWritesNothing)
{
    PlainView view("ExportView", nullptr);
    EXPECT_TRUE(view.selfWriting);
    EXPECT_TRUE(view.exportName.empty());
    EXPECT_EQ(view.getTypeId(), TypeIds::ExportView);
    // The literal pins the number behind ExportView, which the comparison with the constant in the
    // line above would not notice changing.
    EXPECT_TRUE(view.isA(9216));
    EXPECT_FALSE(view.isA(TypeIds::ExportTextView));
    // The folder is not expected to exist, so an answer of true shows that the base does not
    // depend on opening the path.
    EXPECT_TRUE(view.run("/nonexistent/folder/file.txt"));
    std::ostringstream out;
    EXPECT_TRUE(view.runOnStream(out));
    // Checked separately from the answer, since a body could return true and still have put
    // something into the stream.
    EXPECT_TRUE(out.str().empty());
}

// run hands definition a copy of the path; runOnStream hands body the stream.
class RecordingView : public ExportView
{
public:
    // Fixes the name and the null component, so the test can make the view without arguments.
    RecordingView() : ExportView("RecordingView", nullptr) {}
    bool definition(std::string path) override
    {
        seenPath = path;
        // The base answers true by default, so a false arriving at the caller can only have come
        // from this override. The same holds for body below.
        return false;
    }
    bool body(std::ostream& out) override
    {
        out << "written";
        return false;
    }
    // Public so that the test can read it after the call; it is empty until run has reached
    // definition.
    std::string seenPath;
};

// Each road is checked for two things, what reaches the override and what comes back from it,
// because either could be lost on the way without affecting the other.
TEST(ExportViewBase, BothRoadsPassTheirArgumentAndAnswer)
{
    RecordingView view;
    // Nothing is opened, as definition only stores the string, so the relative path need not
    // exist. It must arrive unchanged, with its folder and extension.
    EXPECT_FALSE(view.run("out/1001_body.stl"));
    EXPECT_EQ(view.seenPath, "out/1001_body.stl");
    std::ostringstream out;
    EXPECT_FALSE(view.runOnStream(out));
    // The exact match also shows that runOnStream adds nothing before or after what body writes,
    // and that the text stays in the stream although the answer was false.
    EXPECT_EQ(out.str(), "written");
}

} // namespace
} // namespace KTV
