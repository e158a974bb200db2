// The margin-height view: its mapper fed by the tool's outline, its settings, and the four marker
// views shown with the tool's markers and coloured by the highlighted one.
#include "editor/scene/crown/MarginHeightComponentView.h"

#include "components/outputs/SphereComp.h"
#include "editor/tools/MarginHeightComponent.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Runs a margin-height tool and its view with no scene around them. A subclass of the tool
// re-exports the outline and the marker state, so a test can write them directly. The fixture
// struct then hangs one marker view on the view for each child of the tool. Each test changes the
// tool, calls an update on the view and reads the result from the VTK actor or the marker views.
// Settings are overridden before the fixture is built, and the session is reset at both ends of
// each test.
class MarkerStateMarginHeight : public brandel::MarginHeightComponent
{
public:
    MarkerStateMarginHeight()
        : MarginHeightComponent("MarginHeight", brandel::CaseId(8), 5, nullptr, nullptr, false)
    {
    }
    using MarginHeightComponent::guideLines;
    using MarginHeightComponent::marginPolyline;
    using MarginHeightComponent::setMarkerState;
};

struct MarginHeightViews
{
    MarginHeightViews()
    {
        view = std::make_unique<brandel::MarginHeightComponentView>(&tool, "MarginHeightView");
        // Markers follow the order of the tool's children, so an index in this list can be
        // compared with the tool's highlighted index.
        for (brandel::Component* child : tool.getChildren())
        {
            auto* marker = new brandel::ActorComponentView(child, child->getName() + "View");
            view->addChild(marker);
            markers.push_back(marker);
        }
    }
    // Declared before the view, so it is destroyed after it: the view and the marker views hold
    // pointers to the tool and its children.
    MarkerStateMarginHeight tool;
    std::unique_ptr<brandel::MarginHeightComponentView> view;
    std::vector<brandel::ActorComponentView*> markers;
};

// Compares the three colour channels to within 1e-9. Alpha and name are left out, so two colours
// that differ in opacity alone count as the same.
bool sameRgb(const brandel::Color& a, const brandel::Color& b)
{
    return std::abs(a.red() - b.red()) < 1e-9 && std::abs(a.green() - b.green()) < 1e-9 &&
           std::abs(a.blue() - b.blue()) < 1e-9;
}

TEST(MarginHeightComponentView, MapperTakesTheOutlineWithTheSettingsLook)
{
    KTV::Session::reset();
    ASSERT_EQ(KTV::Config::overrideItem("MarginHeight", "LineWidth", "3.5"), 0);
    MarginHeightViews views;
    // A closed outline: the last point repeats the first.
    views.tool.marginPolyline() = {KTV::Point3(1, 0, 0), KTV::Point3(0, 0, 1), KTV::Point3(1, 0, 0)};
    views.view->updateGeometry();
    auto* actor = vtkActor::SafeDownCast(views.view->getProp());
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->GetMapper(), nullptr);
    auto* shown = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0));
    ASSERT_NE(shown, nullptr);
    // Three points went in, but the closing one shares the first one's point, so the poly data
    // holds two.
    EXPECT_EQ(shown->GetNumberOfPoints(), 2);
    EXPECT_DOUBLE_EQ(views.view->getLineWidth(), 3.5);
    EXPECT_TRUE(sameRgb(views.view->getColor(), KTV::Config::getColor("MarginHeight", "Color", ",")));
    KTV::Session::reset();
}

TEST(MarginHeightComponentView, MarkersFollowTheToolAndTheHighlightTakesTheMarkerColour)
{
    KTV::Session::reset();
    // A marker colour apart from the line colour (the built-in two are equal).
    ASSERT_EQ(KTV::Config::overrideItem("MarginHeightMarker", "Color", "255, 0, 0, 1.0"), 0);
    MarginHeightViews views;
    // The loop below indexes 0 to 3, so a different count has to stop the test here.
    ASSERT_EQ(views.markers.size(), 4u);
    const brandel::Color markerColour = KTV::Config::getColor("MarginHeightMarker", "Color", ",");
    const brandel::Color lineColour = views.view->getColor();
    struct Case
    {
        bool viewVisible;
        bool markersVisible;
        int highlighted;
    };
    // Colour and visibility are independent: in the last two rows the markers are hidden, yet the
    // highlighted one must still take the marker colour.
    const Case cases[] = {{true, true, 1}, {true, true, 3}, {true, false, 1}, {false, true, 3}};
    for (const Case& c : cases)
    {
        views.view->setVisible(c.viewVisible);
        views.tool.setMarkerState(c.markersVisible, c.highlighted);
        views.view->updateMarkers();
        for (int i = 0; i < 4; ++i)
        {
            brandel::ActorComponentView* marker = views.markers[std::size_t(i)];
            EXPECT_EQ(marker->isVisible(), c.viewVisible && c.markersVisible) << i;
            EXPECT_TRUE(sameRgb(marker->getColor(), i == c.highlighted ? markerColour : lineColour))
                << i << " highlighted " << c.highlighted;
        }
    }
    // Hiding the view hides the markers at once.
    views.view->setVisible(true);
    views.tool.setMarkerState(true, 1);
    views.view->updateMarkers();
    // No updateMarkers follows, so the loop sees what setVisible did by itself.
    views.view->setVisible(false);
    for (brandel::ActorComponentView* marker : views.markers)
        EXPECT_FALSE(marker->isVisible());
    // Were the two colours equal, the checks above would pass whichever marker was highlighted.
    EXPECT_FALSE(sameRgb(markerColour, lineColour));
    KTV::Session::reset();
}

} // namespace
