// Both cast views of one scene draw the occlusal evaluator's fresh clearances: the scene, not the
// first view, ends their freshness once its views are updated.
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"

#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/bus/CommandManager.h"

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KTV::detail
{
// Gives the process-wide evaluator chosen results.
struct OcclusalEvaluatorAccess
{
    // Writes the evaluator's private members directly, so no occlusion computation runs. The two
    // flags go with the values, so they count as valid and not yet drawn. The vector comes by
    // value and is moved in, which leaves the caller's copy intact for the comparisons.
    static void give(OcclusalEvaluator& evaluator, std::vector<double> clearances)
    {
        evaluator.m_colorMap = std::move(clearances);
        evaluator.m_valid = true;
        evaluator.m_colorMapDirty = true;
    }
};
} // namespace KTV::detail

namespace brandel
{
namespace
{

// Copies the first component of the ColorMap point array. A surface without that array gives an
// empty vector, so a view that drew nothing fails the comparison instead of crashing the test.
std::vector<double> occlusalValues(vtkPolyData* data)
{
    std::vector<double> values;
    if (vtkDataArray* array = data->GetPointData()->GetArray("ColorMap"))
        for (vtkIdType i = 0; i < array->GetNumberOfTuples(); ++i)
            values.push_back(array->GetComponent(i, 0));
    return values;
}

TEST(CastOcclusalMapScene, BothCastViewsTakeTheFreshClearancesAndTheSceneEndsTheirFreshness)
{
    scenetest::application();
    auto widget = std::make_unique<QVTKOpenGLNativeWidget>();
    CommandManager bus("commandManager");
    scenetest::SpherePart root(nullptr, "Case", 0);
    scenetest::SpherePart upper(&root, "UpperCast", 0, 2.0);
    scenetest::SpherePart lower(&root, "LowerCast", 0, 3.0);
    {
        // The inner block destroys the scene before the evaluator is destroyed and before the
        // parts, bus and widget leave scope.
        SceneManager scene("MainSceneManager", widget.get(), nullptr);
        auto* upperView = new CastComponentView(&upper, "UpperCastView#0");
        auto* lowerView = new CastComponentView(&lower, "LowerCastView#0");
        scene.addComponentView(upperView, nullptr);
        scene.addComponentView(lowerView, nullptr);
        upperView->setOcclusalMapRequested(true);
        lowerView->setOcclusalMapRequested(true);

        KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::instance(nullptr, false);
        ASSERT_NE(evaluator, nullptr);
        const vtkIdType n = upper.getOutput()->GetNumberOfPoints();
        // Both spheres have the same point count although their radii differ, so one vector can
        // serve both casts.
        ASSERT_EQ(lower.getOutput()->GetNumberOfPoints(), n);
        std::vector<double> clearances;
        // Values run from 0 to 0.299 and start again every 300 points: point 301 gets 0.001.
        // Neighbours differ, so shifted values would show.
        for (vtkIdType i = 0; i < n; ++i)
            clearances.push_back(0.001 * double(i % 300));
        KTV::detail::OcclusalEvaluatorAccess::give(*evaluator, clearances);

        // One update covers both views. Had the first view ended the freshness on drawing, the
        // second would have found nothing fresh to take.
        scene.updateComponentViews(nullptr);
        EXPECT_EQ(occlusalValues(upper.getOutput()), clearances);
        EXPECT_EQ(occlusalValues(lower.getOutput()), clearances);
        EXPECT_FALSE(evaluator->isColorMapDirty());
        for (CastComponentView* view : {upperView, lowerView})
            EXPECT_TRUE(vtkActor::SafeDownCast(view->ActorComponentView::getProp())
                            ->GetMapper()
                            ->GetScalarVisibility());

        // A scene update in which no view drew fresh results leaves them fresh for a later request.
        upperView->setOcclusalMapRequested(false);
        lowerView->setOcclusalMapRequested(false);
        KTV::detail::OcclusalEvaluatorAccess::give(*evaluator, clearances);
        scene.updateComponentViews(nullptr);
        EXPECT_TRUE(evaluator->isColorMapDirty());
        lowerView->setOcclusalMapRequested(true);
        // The results kept fresh above serve this later request without being given again.
        scene.updateComponentViews(lowerView);
        EXPECT_FALSE(evaluator->isColorMapDirty());
    }
    // The evaluator is process-wide, so it is destroyed to keep the chosen clearances out of later
    // tests.
    KTV::OcclusalEvaluator::destroyInstance();
    CommandManager::setCurrent(nullptr);
}

} // namespace
} // namespace brandel
