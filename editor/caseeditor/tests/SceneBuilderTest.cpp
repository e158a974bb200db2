#include "editor/caseeditor/tests/OpenedProductCase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/scene/QuorvaneMainSceneBuilder.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/ViewControlSceneBuilder.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/views/ActorComponentView.h"
#include "editor/scene/views/ComponentView.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkProperty.h>

#include <QApplication>
#include <QVTKOpenGLNativeWidget.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The process's Qt application on the offscreen platform, made on first use.
void builderApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "builder_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication application(argc, argv);
}

// The generated case (implants at 8, 11 and 24) opened, with its main scene built.
class MainSceneBuilder : public OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        builderApplication();
        open();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        scene = std::make_unique<brandel::QuorvaneSceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    void TearDown() override
    {
        scene.reset();
        widget.reset();
        OpenedProductCaseTest::TearDown();
    }
    void build() { brandel::QuorvaneMainSceneBuilder(editor.get(), scene.get(), false).build(); }
    brandel::ComponentView* view(const std::string& name) const { return scene->getComponentView(name); }
    // The pick state the builder gave the view: -1 not pickable, 0 pickable, 1 with priority.
    int pickOf(const std::string& name) const
    {
        auto* actorView = dynamic_cast<brandel::ActorComponentView*>(view(name));
        if (!actorView)
            return -2;
        auto& pickable = scene->getPickableViews();
        auto entry = pickable.find(actorView);
        return entry == pickable.end() ? -1 : (entry->second ? 1 : 0);
    }

    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<brandel::QuorvaneSceneManager> scene;
};

TEST_F(MainSceneBuilder, EveryImplantUnitHangsItsPartsUnderItsUnitView)
{
    build();
    ASSERT_NE(view("Axis"), nullptr);
    for (int tooth : kTeeth)
    {
        const std::string t = std::to_string(tooth);
        brandel::ComponentView* unitView = view("ToothUnitView#" + t);
        ASSERT_NE(unitView, nullptr) << tooth;
        brandel::ComponentView* crownView = view("CrownView#" + t);
        ASSERT_NE(crownView, nullptr) << tooth;
        EXPECT_EQ(crownView->getParent(), unitView) << "added without a parent, found by the component tree";
        EXPECT_NE(view("CrownBoundsView#" + t), nullptr);
        EXPECT_NE(view("AbutmentCoreView#" + t), nullptr);
        EXPECT_NE(view("AbutmentBaseView#" + t), nullptr);
        EXPECT_EQ(pickOf("AbutmentCoreView#" + t), 1);
        EXPECT_EQ(pickOf("AbutmentBaseView#" + t), 1);
        EXPECT_EQ(pickOf("CrownView#" + t), 1);
        EXPECT_EQ(pickOf("CrownBoundsView#" + t), -1);
        EXPECT_EQ(pickOf("AbutmentCoreBoundsView#" + t), -1);
        auto* crown = dynamic_cast<brandel::CrownComponentView*>(crownView);
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(crown->getCaseEditor(), editor.get())
            << "the crown keeps its morph handles through the editor";
    }
    // Tooth units hang under their restoration's view, which hangs under the axis.
    brandel::ComponentView* restorationView = view("ToothUnitView#8")->getParent();
    ASSERT_NE(restorationView, nullptr);
    EXPECT_EQ(restorationView->getName().rfind("RestorationView#", 0), 0u) << restorationView->getName();
    EXPECT_EQ(restorationView->getProp(), nullptr) << "never picked";
    EXPECT_EQ(pickOf("ToothUnitView#8"), -1);
}

TEST_F(MainSceneBuilder, CaseViewsCarryTheNamesTheEditorLooksUp)
{
    build();
    const std::list<std::string> names = scene->getComponentViewNames();
    auto has = [&](const std::string& name)
    { return std::find(names.begin(), names.end(), name) != names.end(); };
    ASSERT_NE(editor->getUpperCast(), nullptr) << "the generated case has cube casts";
    {
        ASSERT_TRUE(has("UpperCastView#0"));
        EXPECT_EQ(view("UpperCastView#0")->getParent(), view("Axis"));
        EXPECT_EQ(pickOf("UpperCastView#0"), 0) << "pickable after the priority views";
    }
    EXPECT_TRUE(has("LowerCastView#0"));
    if (editor->getArch()) // the generated case has no arch component
    {
        auto* arch = dynamic_cast<brandel::CombinedArchComponentView*>(view("ArchView"));
        ASSERT_NE(arch, nullptr);
        EXPECT_FALSE(arch->isVisible()) << "the arch starts hidden";
        EXPECT_NE(view("UpperArchView"), nullptr);
        EXPECT_NE(view("LowerArchView"), nullptr);
    }
    // Building twice on one scene fails on the first duplicate name.
    EXPECT_THROW(build(), std::invalid_argument);
}

// The unit views in the tree's order, depth first from the axis view.
void collectUnitTeeth(brandel::ComponentView* view, std::vector<int>& teeth)
{
    const std::string& name = view->getName();
    if (name.rfind("ToothUnitView#", 0) == 0)
        teeth.push_back(std::stoi(name.substr(14)));
    for (brandel::ComponentView* child : view->getChildren())
        collectUnitTeeth(child, teeth);
}

TEST_F(MainSceneBuilder, UnitViewsAreAddedInAscendingToothOrder)
{
    build();
    std::vector<int> teeth;
    collectUnitTeeth(view("Axis"), teeth);
    EXPECT_EQ(teeth, kTeeth);
}

TEST_F(MainSceneBuilder, TheViewControlSceneHasFaintCastsAndOnlyItsArrowsPickable)
{
    brandel::ViewControlSceneManager viewControl("ViewControlSceneManager", widget.get());
    brandel::ViewControlSceneBuilder(editor.get(), &viewControl).build();
    EXPECT_EQ(viewControl.getCurrentTooth(), -1);
    auto* upper = dynamic_cast<brandel::ActorComponentView*>(viewControl.getComponentView("UpperCastView#0"));
    ASSERT_NE(upper, nullptr);
    const brandel::Color configured = Config::getColor("QuintorUi", "Color.Cast.Upper", ",");
    auto* actor = vtkActor::SafeDownCast(upper->getProp());
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), 0.2);
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetDiffuseColor()[1], configured.green());
    EXPECT_FALSE(actor->GetVisibility()) << "the scene starts hidden";
    std::vector<std::string> pickable;
    for (const auto& [view, priority] : viewControl.getPickableViews())
    {
        EXPECT_TRUE(priority) << view->getName();
        pickable.push_back(view->getName());
    }
    std::sort(pickable.begin(), pickable.end());
    std::vector<std::string> arrows;
    for (int tooth : kTeeth)
        for (const char* direction :
             {"ApicalView", "DistalView", "FacialView", "LingualView", "MesialView", "OcclusalView"})
            arrows.push_back(std::string(direction) + "#" + std::to_string(tooth));
    std::sort(arrows.begin(), arrows.end());
    EXPECT_EQ(pickable, arrows);
    for (int tooth : kTeeth)
    {
        EXPECT_NE(viewControl.getComponentView("ToothUnitView#" + std::to_string(tooth)), nullptr);
        EXPECT_NE(viewControl.getComponentView("AbutmentCoreView#" + std::to_string(tooth)), nullptr);
    }
}

// The editor's own main scene, built as the plug-in builds it.
class EditorMainScene : public OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        builderApplication();
        open();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        editor->createSceneManager(brandel::CaseEditor::mainSceneManagerName(), *widget);
        scene = editor->getSceneManager(brandel::CaseEditor::mainSceneManagerName());
        ASSERT_NE(scene, nullptr);
        brandel::QuorvaneMainSceneBuilder(editor.get(), scene, false).build();
    }
    void TearDown() override
    {
        editor.reset();
        widget.reset();
        OpenedProductCaseTest::TearDown();
    }
    brandel::CastComponentView* cast(const char* name) const
    {
        return dynamic_cast<brandel::CastComponentView*>(scene->getComponentView(name));
    }
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    brandel::SceneManager* scene = nullptr;
};

TEST_F(EditorMainScene, TheVirtualArticulatorSwitchReachesBothCastViews)
{
    ASSERT_NE(cast("UpperCastView#0"), nullptr);
    ASSERT_NE(cast("LowerCastView#0"), nullptr);
    write("VirtualArticulator", true);
    EXPECT_TRUE(cast("UpperCastView#0")->isVirtualArticulatorShown());
    EXPECT_TRUE(cast("LowerCastView#0")->isVirtualArticulatorShown());
    write("VirtualArticulator", false);
    EXPECT_FALSE(cast("UpperCastView#0")->isVirtualArticulatorShown());
    EXPECT_FALSE(cast("LowerCastView#0")->isVirtualArticulatorShown());
}

} // namespace
} // namespace KTV::test
