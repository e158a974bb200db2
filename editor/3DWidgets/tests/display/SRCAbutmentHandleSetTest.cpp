// The crown-offset and partial cut-back markers of screw-retained, cemented and temporary crowns.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/ASA.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/caseeditor/CaseEditor.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

namespace brandel::handletest
{
namespace
{

// The widget's protected drag state, read through member pointers.
struct SrcWidgetAccess : SRCAbutmentHandleWidget
{
    using HandleWidget::m_buttonMask;
    using HandleWidget::m_currentHandleId;
    using HandleWidget::m_keys;
};

// Naming the member through SrcWidgetAccess still yields a pointer to a member of the base class,
// so it applies to a plain SRCAbutmentHandleWidget without a cast. The result is a reference:
// tests assign the id that getHandlePoint and applyValue then act on.
int& srcCurrentId(SRCAbutmentHandleWidget* w)
{
    return w->*(&SrcWidgetAccess::m_currentHandleId);
}

// Reached the same way as the current id. The map goes from handle id to parameter key; the tests
// look ids up with at(), so an absent id throws instead of quietly inserting an empty key.
std::map<int, std::string>& srcKeys(SRCAbutmentHandleWidget* w)
{
    return w->*(&SrcWidgetAccess::m_keys);
}

// The cemented crown's screw access models.
struct SrcCementedAccess : KTV::CementedCrownComp
{
    using KTV::CementedCrownComp::m_asaModels;
};

using SrcPeek = HandlePeek<SRCAbutmentHandleWidget>;
using SrcDefs = std::vector<std::array<int, 3>>;

// Fixture that hangs crowns under tooth units in the scene's component tree and looks at the
// markers the editor makes for them. A test builds a crown, sets its style and control points, and
// then asks the editor for handles, because the marker set depends on that state.
class SRCAbutmentHandleSetTest : public HandleSceneTest
{
protected:
    // The arch templates are written before the base scene is set up and before a test builds its
    // first crown, so they are in place by the time a crown model is made.
    void SetUp() override
    {
        KTV::Session::reset();
        KTV::fixtures::writeArchTemplates(m_data.acm());
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
    }
    // Undoes SetUp in reverse: the editor goes while the scene still stands, then the scene, and
    // the session is reset last so that the next test starts from a fresh one.
    void TearDown() override
    {
        editor.reset();
        HandleSceneTest::TearDown();
        KTV::Session::reset();
    }
    // Puts a new tooth unit with one crown into the tree. Each call makes its own unit, so two
    // crowns on tooth 14 in one test do not share a parent. The type test is exact: a
    // TempCrownComp is not an SRCrownComp here, so it takes the second branch and gets a
    // statistical model and the name "CementedCrown".
    template <class Crown> Crown* crownOn(int tooth)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit" + std::to_string(tooth), CaseId(4711), tooth);
        root->addChild(unit);
        Crown* crown = nullptr;
        if constexpr (std::is_same<Crown, KTV::SRCrownComp>::value)
            crown = new Crown("SRCrown", CaseId(4711), tooth);
        else
        {
            // The unit crown's statistical model, which the cemented crown's solid borrows.
            models.push_back(std::make_unique<KTV::LSMCrown>(tooth, 2, 0, false));
            // No margin fitted here: the placed mesh is the crown's current one.
            models.back()->morphingOn = false;
            // The crown receives a bare pointer. It stays valid when models grows with a later
            // call, because the vector then moves the unique_ptrs and not the models they own.
            crown = new Crown("CementedCrown", CaseId(4711), tooth, models.back().get());
        }
        unit->addChild(crown);
        return crown;
    }
    // Markers of the crown by name without the "#" suffix.
    std::map<std::string, SRCAbutmentHandleWidget*> markersOf(Component* crown)
    {
        std::map<std::string, SRCAbutmentHandleWidget*> out;
        // The pattern admits the "SRC." and "SRCT." prefixes. The views of all crowns share one
        // scene, so the component comparison is what separates this crown's markers from those of
        // a crown built earlier in the same test. A name such as "SRC.ASA#14" is entered as
        // "SRC.ASA"; one without "#" is kept whole.
        for (ComponentView* view : scene->findComponentViews("SRCT?\\..*"))
            if (view->getComponent() == crown)
                if (auto* widget = dynamic_cast<SRCAbutmentHandleWidget*>(view))
                    out[view->getName().substr(0, view->getName().find('#'))] = widget;
        return out;
    }
    // A set makes the comparison independent of the order in which the markers were created.
    static std::set<std::string> namesOf(const std::map<std::string, SRCAbutmentHandleWidget*>& markers)
    {
        std::set<std::string> out;
        for (const auto& entry : markers)
            out.insert(entry.first);
        return out;
    }
    // Zips the widget's three parallel lists into {id, axis, direction} triples. The order of the
    // handles is kept, so comparing with a literal list also checks the order in which they were
    // added.
    static SrcDefs definitionsOf(SRCAbutmentHandleWidget* widget)
    {
        SrcPeek peek(widget);
        SrcDefs out;
        for (std::size_t i = 0; i < peek.m_ids.size(); ++i)
            out.push_back({peek.m_ids[i], peek.m_axes[i], peek.m_directions[i]});
        return out;
    }
    // The widget-frame point in world coordinates.
    static std::array<double, 3> world(SRCAbutmentHandleWidget* widget, const KTV::Point3& local)
    {
        vtkNew<vtkMatrix4x4> frame;
        widget->getWorldMatrix(frame);
        // The fourth coordinate of 1 lets the frame's translation take effect; with 0 the point
        // would only be rotated and scaled.
        const double in[4] = {local.x, local.y, local.z, 1.0};
        double out[4];
        frame->MultiplyPoint(in, out);
        return {out[0], out[1], out[2]};
    }
    // The single value of a drag of the marker's id to the widget-frame point.
    static double valueAt(SRCAbutmentHandleWidget* widget, int id, int axis, const KTV::Point3& local)
    {
        // computeValues is handed a world position, so the widget-frame point is converted first.
        const std::array<double, 3> w = world(widget, local);
        std::vector<int> ids;
        std::vector<double> values;
        widget->computeValues(w.data(), axis, 1, id, ids, values);
        EXPECT_EQ(ids, std::vector<int>{id});
        // An empty result becomes NaN, which fails whichever numeric expectation the caller makes,
        // where front() on an empty vector would be undefined.
        return values.empty() ? std::nan("") : values.front();
    }
    static KTV::Point3 markerAt(SRCAbutmentHandleWidget* widget, int id)
    {
        // getHandlePoint answers for the current id, so that is set first. It stays set
        // afterwards, which matters to a later applyValue on the same widget.
        srcCurrentId(widget) = id;
        return widget->getHandlePoint();
    }
    // Point i is (0.5 i, -1 - 0.25 i, z), so x and y identify the index and z the list. Point 1 is
    // (0.5, -1.25, z) and point 3 is (1.5, -1.75, z).
    static std::vector<KTV::Point3> cutbackList(int count, double z)
    {
        std::vector<KTV::Point3> points;
        for (int i = 0; i < count; ++i)
            points.emplace_back(0.5 * i, -1.0 - 0.25 * i, z);
        return points;
    }

    KTV::fixtures::DataRoot m_data{"src-handles"};
    // Outlive the tree, which goes in TearDown.
    std::vector<std::unique_ptr<KTV::LSMCrown>> models;
    std::unique_ptr<CaseEditor> editor;
};

TEST_F(SRCAbutmentHandleSetTest, OffsetMarkersByCrownKind)
{
    auto* sr = crownOn<KTV::SRCrownComp>(14);
    editor->createSRCAbutmentHandles(scene.get(), sr);
    auto markers = markersOf(sr);
    EXPECT_EQ(namesOf(markers),
              (std::set<std::string>{"SRC.FacialOffset", "SRC.LeftOffset", "SRC.LingualOffset",
                                     "SRC.OcclusalOffset", "SRC.RightOffset"}));
    // Facial and lingual share axis 2 with opposite directions, left and right share axis 0 in the
    // same manner, and occlusal has axis 1 to itself.
    EXPECT_EQ(definitionsOf(markers.at("SRC.FacialOffset")), (SrcDefs{{0, 2, -1}}));
    EXPECT_EQ(definitionsOf(markers.at("SRC.LeftOffset")), (SrcDefs{{2, 0, -1}}));
    EXPECT_EQ(definitionsOf(markers.at("SRC.RightOffset")), (SrcDefs{{3, 0, 1}}));
    EXPECT_EQ(definitionsOf(markers.at("SRC.LingualOffset")), (SrcDefs{{1, 2, 1}}));
    EXPECT_EQ(definitionsOf(markers.at("SRC.OcclusalOffset")), (SrcDefs{{4, 1, -1}}));
    EXPECT_EQ(SrcPeek(markers.at("SRC.FacialOffset")).m_kind, Sphere);
    EXPECT_NEAR(markers.at("SRC.FacialOffset")->getHandleColor().green(), 0.5, 1e-9);
    EXPECT_NEAR(markers.at("SRC.OcclusalOffset")->getHandleColor().green(), 0.6, 1e-9);
    EXPECT_NEAR(markers.at("SRC.LingualOffset")->getSelectedHandleColor().green(), 0.8, 1e-9);
    EXPECT_EQ(srcKeys(markers.at("SRC.FacialOffset")).at(0), "srcrown.facial_offset");
    // Markers sit on the crown model's reference points.
    const KTV::Point3 facial = markerAt(markers.at("SRC.FacialOffset"), 0);
    // Both points are compared directly, without the world matrix, because the marker is reported
    // in the same frame as the model's contact point.
    const KTV::Point3 expected = sr->getModel()->getFacialContactPoint();
    EXPECT_NEAR(facial.distance(expected), 0.0, 1e-9);

    // A temporary crown: lingual and occlusal only, with its own keys.
    auto* temp = crownOn<KTV::TempCrownComp>(14);
    editor->createSRCAbutmentHandles(scene.get(), temp);
    markers = markersOf(temp);
    EXPECT_EQ(namesOf(markers), (std::set<std::string>{"SRCT.LingualOffset", "SRCT.OcclusalOffset"}));
    SRCAbutmentHandleWidget* lingual = markers.at("SRCT.LingualOffset");
    EXPECT_EQ(srcKeys(lingual).at(1), "tempcrown.lingual_offset");
    // The key map reaches beyond the marker's own handle: the lingual marker also knows the key of
    // id 4, the occlusal offset.
    EXPECT_EQ(srcKeys(lingual).at(4), "tempcrown.occlusal_offset");
    // applyValue takes no id, so the current one decides which offset is written; 1 is the lingual
    // offset.
    srcCurrentId(lingual) = 1;
    lingual->applyValue(0.8);
    EXPECT_DOUBLE_EQ(temp->crownOffsetParameters().getOffsetLingual(), 0.8);

    // A cemented crown in full cut-back: offsets only.
    auto* full = crownOn<KTV::CementedCrownComp>(19);
    full->getSolid()->crownStyle = 1;
    // Control points are stored on purpose, to show that their presence alone brings no cut-back
    // markers while the style is 1.
    full->crownOffsetParameters().setControlPoints(0, cutbackList(4, 1.0));
    editor->createSRCAbutmentHandles(scene.get(), full);
    EXPECT_EQ(markersOf(full).size(), 5u);
}

TEST_F(SRCAbutmentHandleSetTest, PartialCutbackMarkersLeftAndRightInterleaved)
{
    auto* crown = crownOn<KTV::CementedCrownComp>(3);
    crown->getSolid()->crownStyle = 3;
    // List 0 holds the left control points and list 1 the right ones. Their z values, 1.0 and 2.0,
    // keep the two sides apart.
    crown->crownOffsetParameters().setControlPoints(0, cutbackList(4, 1.0));
    crown->crownOffsetParameters().setControlPoints(1, cutbackList(4, 2.0));
    editor->createSRCAbutmentHandles(scene.get(), crown);
    auto markers = markersOf(crown);
    // Five offset markers, four on the left and three on the right: with equally long lists the
    // right side gets one marker fewer.
    EXPECT_EQ(markers.size(), 5u + 4u + 3u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        SRCAbutmentHandleWidget* left = markers.at("SRC.PartialCutbackControlLeft" + std::to_string(i));
        // Ids come in blocks of six: left heights from 5, left widths from 11, right heights from
        // 17 and right widths from 23. Left marker 1 therefore carries 6 on axis 1 and 12 on axis
        // 2.
        EXPECT_EQ(definitionsOf(left), (SrcDefs{{i + 5, 1, 1}, {i + 11, 2, 1}}));
        EXPECT_NEAR(left->getHandleColor().blue(), 0.6, 1e-9);
        EXPECT_NEAR(left->getSelectedHandleColor().blue(), 0.6, 1e-9);
        // The digit 2 belongs to the right markers' base name, so index 0 gives "Right20" and not
        // "Right0".
        const std::string right = "SRC.PartialCutbackControlRight2" + std::to_string(i);
        if (i < 3)
            EXPECT_EQ(definitionsOf(markers.at(right)), (SrcDefs{{i + 17, 1, 1}, {i + 23, 2, 1}}));
        else
            EXPECT_EQ(markers.count(right), 0u);
    }

    // Every point but each list's last stands beside morph point 9 (left) or 10 (right).
    auto* statistical = crown->getSolid()->crown;
    // The solid must work on the very model crownOn lent it, or the morph points read below would
    // come from another mesh.
    ASSERT_EQ(statistical, models.front().get());
    KTV::CObj3D& mesh = statistical->getMorphedOrPlacedMesh();
    ASSERT_FALSE(mesh.points.empty());
    const double v9 = mesh.getPoint(statistical->getMorphPointId(9)).x;
    const double v10 = mesh.getPoint(statistical->getMorphPointId(10)).x;
    SRCAbutmentHandleWidget* left1 = markers.at("SRC.PartialCutbackControlLeft1");
    // The height and the width handle of one marker share a position: x is taken from the morph
    // point less 1, while y and z come from stored point 1, (0.5, -1.25, 1.0).
    for (int id : {6, 12})
    {
        const KTV::Point3 p = markerAt(left1, id);
        EXPECT_NEAR(p.x, v9 - 1.0, 1e-9);
        EXPECT_NEAR(p.y, -1.25, 1e-9);
        EXPECT_NEAR(p.z, 1.0, 1e-9);
    }
    // Id 8 is the height of point 3, the last in its list, which keeps its stored x of 1.5.
    const KTV::Point3 last = markerAt(markers.at("SRC.PartialCutbackControlLeft3"), 8);
    EXPECT_NEAR(last.x, 1.5, 1e-9);
    EXPECT_NEAR(markerAt(markers.at("SRC.PartialCutbackControlRight20"), 17).x, v10 + 1.0, 1e-9);

    // A cut-back height receives the dragged y and moves the stored point.
    const double height = valueAt(left1, 6, 1, KTV::Point3(0.0, -1.75, 0.0));
    EXPECT_NEAR(height, -1.75, 1e-9);
    // valueAt computes without storing anything, so the id is selected and the value applied in a
    // separate step, after which stored point 1 has moved from y = -1.25 to -1.75.
    srcCurrentId(left1) = 6;
    left1->applyValue(height);
    EXPECT_NEAR(crown->crownOffsetParameters().getFullCrownLeftControlPoints()[1].y, -1.75, 1e-9);
    // The width of the same marker takes z.
    EXPECT_NEAR(valueAt(left1, 12, 2, KTV::Point3(0.0, 0.0, 0.4)), 0.4, 1e-9);

    // Seven points: markers for the first six of each list only, no id beyond the right widths.
    auto* longer = crownOn<KTV::CementedCrownComp>(14);
    longer->getSolid()->crownStyle = 4;
    longer->crownOffsetParameters().setControlPoints(0, cutbackList(7, 1.0));
    longer->crownOffsetParameters().setControlPoints(1, cutbackList(7, 2.0));
    editor->createSRCAbutmentHandles(scene.get(), longer);
    markers = markersOf(longer);
    // A seventh left marker would need height id 6 + 5 = 11, which is already the first left
    // width, so the limit of six keeps the id blocks from running into each other.
    EXPECT_EQ(markers.size(), 5u + 6u + 6u);
    int highest = 0;
    for (const auto& entry : markers)
        for (int id : SrcPeek(entry.second).m_ids)
            highest = std::max(highest, id);
    // The last right width is 5 + 23 = 28. The next id, 29, is where the screw-access ids begin.
    EXPECT_EQ(highest, 28);
}

TEST_F(SRCAbutmentHandleSetTest, OffsetValuesAreClampedAndTheSideKeyFollowsTheQuadrant)
{
    auto* upper = crownOn<KTV::SRCrownComp>(3);
    editor->createSRCAbutmentHandles(scene.get(), upper);
    auto markers = markersOf(upper);
    SRCAbutmentHandleWidget* facial = markers.at("SRC.FacialOffset");
    const KTV::Point3 h = markerAt(facial, 0);
    const double before = upper->crownOffsetParameters().getOffsetFacial();
    // The value is the stored offset plus the movement away from the marker's own position, so a
    // drag of -0.3 along z takes 0.3 off the facial offset.
    EXPECT_NEAR(valueAt(facial, 0, 2, KTV::Point3(h.x, h.y, h.z - 0.3)), before - 0.3, 1e-9);
    // Drags of 50 either way overshoot the range and come back as its ends, 0.01 and 2.0.
    EXPECT_DOUBLE_EQ(valueAt(facial, 0, 2, KTV::Point3(h.x, h.y, h.z - 50.0)), 0.01);
    EXPECT_DOUBLE_EQ(valueAt(facial, 0, 2, KTV::Point3(h.x, h.y, h.z + 50.0)), 2.0);
    const KTV::Point3 r = markerAt(markers.at("SRC.RightOffset"), 3);
    // The right offset runs against its axis: a large positive x movement ends at the lower bound,
    // whereas a positive z movement raised the facial offset.
    EXPECT_DOUBLE_EQ(valueAt(markers.at("SRC.RightOffset"), 3, 0, KTV::Point3(r.x + 50.0, r.y, r.z)), 0.01);
    const KTV::Point3 o = markerAt(markers.at("SRC.OcclusalOffset"), 4);
    EXPECT_NEAR(valueAt(markers.at("SRC.OcclusalOffset"), 4, 1, KTV::Point3(o.x, o.y - 0.5, o.z)),
                upper->crownOffsetParameters().getOffsetOcclusal() - 0.5, 1e-9);

    // The left marker edits the left offset under the mesial key on tooth 3, the distal on 30.
    auto* lower = crownOn<KTV::SRCrownComp>(30);
    editor->createSRCAbutmentHandles(scene.get(), lower);
    for (auto [crown, key] : {std::pair<KTV::SRCrownComp*, const char*>{upper, "srcrown.mesial_offset"},
                              std::pair<KTV::SRCrownComp*, const char*>{lower, "srcrown.distal_offset"}})
    {
        SCOPED_TRACE(key);
        // The map is a temporary, but the widget pointer copied out of it remains good because the
        // scene still holds the view.
        SRCAbutmentHandleWidget* left = markersOf(crown).at("SRC.LeftOffset");
        EXPECT_EQ(srcKeys(left).at(2), key);
        const double right = crown->crownOffsetParameters().getOffsetRight();
        srcCurrentId(left) = 2;
        left->applyValue(0.6);
        EXPECT_DOUBLE_EQ(crown->crownOffsetParameters().getOffsetLeft(), 0.6);
        // Checks that the key's change from mesial to distal does not redirect the write to the
        // other side.
        EXPECT_DOUBLE_EQ(crown->crownOffsetParameters().getOffsetRight(), right);
    }

    // Screw-access ids on a crown that is not cemented apply nothing.
    srcCurrentId(facial) = 29;
    // A copy, not a reference, so that the comparison after applyValue has the earlier state to
    // compare with.
    const KTV::CrownOffsetParameters kept = upper->crownOffsetParameters();
    facial->applyValue(3.0);
    EXPECT_FALSE(upper->crownOffsetParameters() != kept);
}

TEST_F(SRCAbutmentHandleSetTest, ScrewAccessMarkerSitsWhereTheChannelLeavesTheCrown)
{
    auto* crown = crownOn<KTV::CementedCrownComp>(14);
    crown->crownOffsetParameters().setLingualAsaAngle(10.0);
    crown->crownOffsetParameters().setVerticalAsaAngle(5.0);
    // The channel pivots inside the crown, half way up its height.
    KTV::LSMCrown* model = crown->getSolid()->crown;
    // The model is brought up to date before its polygon data is measured; the channel's pivot is
    // derived from these bounds.
    model->update();
    double bounds[6];
    model->polyData->GetBounds(bounds);
    KTV::ASA* channel = (crown->*(&SrcCementedAccess::m_asaModels))[1];
    // VTK puts the y range in bounds[2] and bounds[3], and the channel takes the middle of it with
    // the sign reversed: a range of -8 to 0 would give 4.
    channel->setChannelParameters(4.0, -0.5 * (bounds[2] + bounds[3]), 1.0, 0.2, false);
    auto* access = new SRCAbutmentHandleWidget(crown, "SRC.ASA#14");
    scene->addComponentView(access, nullptr);
    access->configure(Sphere, nullptr, Color(1.0, 0.0, 0.0, 1.0, "Color"), Color(1.0, 0.0, 0.0, 1.0, "Color"),
                      0.2, 2.0, false);
    access->addHandle({29, 0, 1});
    access->addHandle({30, 1, 1});
    access->addHandle({31, 2, 1});
    // The record's angles are degrees; the channel takes radians.
    KTV::Point3 expected(0.0, 0.0, 0.0);
    // configureASA writes the exit point into its last argument. 10 degrees go in as about 0.1745
    // radians and 5 degrees as about 0.0873.
    crown->configureASA(10.0 * M_PI / 180.0, 5.0 * M_PI / 180.0, expected);
    // The point started at the origin, so a distance from there proves that an intersection was
    // found. Without this check, the marker comparison below could succeed on two untouched
    // points.
    ASSERT_GT(expected.distance(KTV::Point3(0.0, 0.0, 0.0)), 1e-6) << "the channel meets the crown";
    EXPECT_GE(expected.y, bounds[2] - 1e-9);
    EXPECT_LE(expected.y, bounds[3] + 1e-9);
    // All three ids belong to one marker, and the position does not depend on which of them is
    // current.
    for (int id : {29, 30, 31})
        EXPECT_NEAR(markerAt(access, id).distance(expected), 0.0, 1e-9) << id;
    // Each id takes its own coordinate of the dragged point.
    EXPECT_NEAR(valueAt(access, 30, 1, KTV::Point3(0.3, -2.5, 0.7)), -2.5, 1e-9);
    EXPECT_NEAR(valueAt(access, 31, 2, KTV::Point3(0.3, -2.5, 0.7)), 0.7, 1e-9);
    EXPECT_EQ(srcKeys(access).at(29), "asa_point_x");
}

TEST_F(SRCAbutmentHandleSetTest, FacialOffsetDraggedThroughTheInteractor)
{
    auto* crown = crownOn<KTV::SRCrownComp>(14);
    // The crown model takes the offsets as the solver's end of a step hands them over.
    crown->afterSolve();
    // Made as the handle set makes it, taking any button (the test presses no Qt button).
    auto* facial = new SRCAbutmentHandleWidget(crown, "SRC.FacialOffset#14");
    scene->addComponentView(facial, nullptr);
    facial->*(&SrcWidgetAccess::m_buttonMask) = 0;
    facial->configure(Sphere, nullptr, Color(1.0, 0.5, 0.0, 1.0, "Color"), Color(0.2, 0.8, 0.2, 1.0, "Color"),
                      0.2, 2.0, false);
    facial->addHandle({0, 2, -1});
    facial->setVisible(true);
    // The editor's answer to a view update: the marker goes back to its place between the steps.
    bus->registerHandler<NotifyEventCommand>("SrcViewUpdater",
                                             [facial](const std::string& name, const boost::any&)
                                             {
                                                 // The handler sees the other notifications on the
                                                 // bus as well, so the name is checked before the
                                                 // marker is moved.
                                                 if (name == "RequestViewUpdate")
                                                     facial->updateHandle();
                                             });
    const KTV::Point3 h = markerAt(facial, 0);
    const std::array<double, 3> from = world(facial, h);
    // The target is set in the widget's frame and then converted, so the movement is 0.5 along the
    // marker's own axis however the tooth is turned.
    const std::array<double, 3> to = world(facial, KTV::Point3(h.x, h.y, h.z - 0.5));
    // Seen from the side, the facial direction lies in the picture.
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // Looking along the drag direction would shrink the movement to almost nothing on the screen,
    // so the camera stands 50 units to the side of the marker and looks at it.
    camera->SetFocalPoint(from[0], from[1], from[2]);
    camera->SetPosition(from[0] + 50.0, from[1], from[2]);
    camera->SetViewUp(0.0, 1.0, 0.0);
    scene->getRenderer()->ResetCameraClippingRange();
    const double before = crown->crownOffsetParameters().getOffsetFacial();

    drag(from, to, 8);

    // The drag passes through screen positions and several steps, so the result is held to 0.1 and
    // not to the 1e-9 used for directly computed values.
    EXPECT_NEAR(crown->crownOffsetParameters().getOffsetFacial(), before - 0.5, 0.1);
    EXPECT_GE(countOf("RequestViewUpdate"), 1);
}

} // namespace
} // namespace brandel::handletest
