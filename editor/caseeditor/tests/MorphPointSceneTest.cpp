// The generated case's main scene with its handles: a statistical crown's custom morph points get
// their handles from the crown handle set, and the crown's view keeps them in step.
#include "editor/caseeditor/tests/OpenedProductCase.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/scene/QuorvaneMainSceneBuilder.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"
#include "editor/scene/views/ComponentView.h"
#include "services/Config.h"

#include <QVTKOpenGLNativeWidget.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// Opens the generated case with anatomical crowns switched on and puts an empty main scene beside
// it. Each test builds the scene itself, after it has prepared the crown model.
class MorphPointScene : public OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        // Qt needs its application before the first widget, and the crown templates and switches
        // have to be in place before the case is opened and its crowns are turned anatomical.
        offscreenApplication();
        allowAnatomicalCrowns();
        open();
        write("AnatomicalCrown", true);
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        scene = std::make_unique<brandel::QuorvaneSceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    void TearDown() override
    {
        // Reverse order of creation: the scene was given a raw pointer to the widget, and its
        // views refer to components of the editor, which the base class destroys.
        scene.reset();
        widget.reset();
        OpenedProductCaseTest::TearDown();
    }
    // The morph-point handles of the crown by vertex id.
    std::map<int, std::string> morphHandles(CrownComp* crown) const
    {
        // The key is the vertex id, so two handles on one vertex would show as a single entry.
        std::map<int, std::string> out;
        for (brandel::ComponentView* view : scene->findComponentViews("Crown\\.MorphPoint.*"))
            if (auto* w = dynamic_cast<brandel::MorphPointWidget*>(view))
                if (w->getComponent() == crown)
                    out[w->getMorphPointId()] = view->getName();
        return out;
    }
    // Vertices without a morph point, eleven apart.
    static std::vector<int> unusedVertices(LSMCrown* model, std::size_t count)
    {
        std::vector<int> out;
        const int n = static_cast<int>(model->getMesh(false).points.size());
        // Tries vertices 3, 14, 25, 36 and so on, skipping those in use. A small mesh can give
        // fewer than count, so callers check the size.
        for (int v = 3; v < n && out.size() < count; v += 11)
            if (std::none_of(model->morphPoints.begin(), model->morphPoints.end(),
                             [v](const MorphPoint& p) { return p.vertexId == v; }))
                out.push_back(v);
        return out;
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<brandel::QuorvaneSceneManager> scene;
};

TEST_F(MorphPointScene, CrownHandleSetShowsTheCustomMorphPointsAndTheViewKeepsThemInStep)
{
    CrownComp* crown = editor->getActiveCrown();
    ASSERT_NE(crown, nullptr);
    auto* model = dynamic_cast<LSMCrown*>(crown->getModel());
    ASSERT_NE(model, nullptr);
    const std::vector<int> v = unusedVertices(model, 4);
    ASSERT_EQ(v.size(), 4u);
    // The fourth vertex is held back for the later change of the list.
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(model->addMorphPoint(v[i], true));

    brandel::QuorvaneMainSceneBuilder(editor.get(), scene.get(), true).build();
    const std::string tooth = std::to_string(crown->getToothNumber());
    std::map<int, std::string> expected;
    // A point on vertex 14 of tooth 8 is expected as "Crown.MorphPoint14#8".
    for (std::size_t i = 0; i < 3; ++i)
        expected[v[i]] = "Crown.MorphPoint" + std::to_string(v[i]) + "#" + tooth;
    EXPECT_EQ(morphHandles(crown), expected);
    EXPECT_FALSE(model->morphPointsEdited);
    // No tooth number of the case (8, 11, 24) is the beginning of another, so searching for "#11"
    // cannot match a handle of a different tooth.
    for (int other : kTeeth)
        if (other != crown->getToothNumber())
        {
            for (brandel::ComponentView* view : scene->findComponentViews("Crown\\.MorphPoint.*"))
                EXPECT_EQ(view->getName().find("#" + std::to_string(other)), std::string::npos);
        }

    // The crown's list changes; its view's update makes the handles follow.
    model->morphPoints.erase(model->morphPoints.begin() + 23);
    model->addMorphPoint(v[3], true);
    auto* crownView = dynamic_cast<brandel::CrownComponentView*>(
        scene->getComponentView(editor->getViewName("CrownView", *crown)));
    ASSERT_NE(crownView, nullptr);
    ASSERT_TRUE(model->customMorphingEnabled);
    // The handles are compared only after this call; the edits above went to the model directly
    // and not through the scene.
    crownView->update();
    expected.erase(v[0]);
    expected[v[3]] = "Crown.MorphPoint" + std::to_string(v[3]) + "#" + tooth;
    EXPECT_EQ(morphHandles(crown), expected);

    // The ghost view under the crown view places points through the same editor.
    if (Config::getBool("AnatomicalCrownModel", "EnableCustomMorphing"))
    {
        auto* ghost = dynamic_cast<brandel::CrownGhostMorphPointComponentView*>(
            scene->getComponentView("CrownGhostMorphPointView#" + tooth));
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->getCaseEditor(), editor.get());
        EXPECT_EQ(ghost->getParent(), crownView);
    }
}

} // namespace
} // namespace KTV::test
