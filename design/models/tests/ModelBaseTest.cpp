/*
 * Exercises the update cycle that KTV::ModelBase gives its models, using a small shape derived
 * from it. Reading the shape through getValues() recomputes it when it is due, and clearChanges()
 * then resets its flag so that the next read finds nothing to do. The shape counts its
 * recomputations and records who notified it, and the tests read both to see when work was done.
 * Further tests cover the transform record, violation texts, access from several threads and the
 * emptying of a VTK surface.
 */
#include "design/models/ModelBase.h"
#include "geometry/tests/LogCapture.h"
#include "services/Logger.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{

const char* const kLoggerName = "morvane.models.testshape";

// A shape whose recomputation fills a list of equal values; it fails while failNext is set.
class TestShape : public KTV::ModelBase
{
public:
    using ModelBase::ModelBase;
    int update() override { return updateLocked(*m_logger, "TestShape"); }
    bool needsUpdate() override { return modified || transformChanged(); }
    void modelChanged(ModelBase* source) override { changedBy.push_back(source); }

    std::vector<double> getValues()
    {
        // The lambda returns the list by value, so the caller gets its own copy and a later
        // recomputation cannot change it.
        return accessUpdated(*m_logger, "TestShape", [this] { return m_values; });
    }

    // Atomic because the overlap test sets it from a writer thread while reader threads test and
    // clear it.
    std::atomic<bool> modified{true};
    bool failNext = false;
    int recomputations = 0;
    std::vector<ModelBase*> changedBy;

private:
    void recompute() override
    {
        ++recomputations;
        // All 64 entries carry the current count, so after the second run they are all 2.0. A copy
        // taken halfway through can show a wrong size or a front that differs from the back.
        m_values.assign(64, static_cast<double>(recomputations));
        if (failNext)
        {
            // Only the failing case touches valid here. Its return to true after a good run must
            // therefore come from the base class.
            valid = false;
            setViolationPoint(KTV::Point3(1.0, 2.0, 3.0));
            setViolationText("crown self-intersection");
            setActionText("Adjust contact heights");
        }
        notifyObservers();
    }
    void clearChanges() override { modified = false; }

    std::shared_ptr<KTV::Logger> m_logger = std::make_shared<KTV::Logger>(kLoggerName);
    std::vector<double> m_values;
};

bool isIdentity(const KTV::XForm& m)
{
    const KTV::XForm identity;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            if (std::abs(m(r, c) - identity(r, c)) > 1e-12)
                return false;
    return true;
}

} // namespace

TEST(ModelBase, DefaultsAndIdentityWithoutSource)
{
    TestShape shape;
    EXPECT_EQ(shape.kind, 0);
    EXPECT_TRUE(shape.valid);
    EXPECT_TRUE(shape.penalties.empty());
    EXPECT_EQ(shape.getViolationText(), "");
    EXPECT_TRUE(isIdentity(shape.getTransform()));
    EXPECT_FALSE(shape.transformChanged());

    // Without a source the copy stays as it was.
    const double before = shape.getTransformCopy().getAngleFl();
    shape.storeTransformParameters();
    EXPECT_EQ(shape.getTransformCopy().getAngleFl(), before);

    EXPECT_EQ(TestShape(1).kind, 1);
}

TEST(ModelBase, TransformChangesMakeTheModelDue)
{
    struct Case
    {
        const char* what;
        std::function<void(KTV::TransformParameters&)> change;
        bool due;
    };
    const Case cases[] = {
        {"nothing", [](KTV::TransformParameters&) {}, false},
        {"hex rotation by 0.9e-6", [](KTV::TransformParameters& t) { t.setHexRotation(0.9e-6); }, false},
        {"hex rotation by 1e-6", [](KTV::TransformParameters& t) { t.setHexRotation(1e-6); }, true},
        {"angle by 0.5", [](KTV::TransformParameters& t) { t.setAngleFl(t.getAngleFl() + 0.5); }, true},
        {"version text", [](KTV::TransformParameters& t) { t.setVersion("12.7.2-1"); }, true},
    };
    for (const Case& c : cases)
    {
        KTV::TransformParameters record;
        record.setCenterFl(0.25);
        // Zero as the starting angle makes the value a case sets equal to the change itself, which
        // matters at the 1e-6 limit.
        record.setHexRotation(0.0);
        TestShape shape;
        shape.setTransformParameters(&record);
        // Copies the record and clears modified, so from here on only a changed record can make
        // the shape due.
        shape.update();
        ASSERT_FALSE(shape.needsUpdate()) << c.what;
        EXPECT_EQ(shape.getTransformCopy().getCenterFl(), 0.25) << c.what;
        c.change(record);
        EXPECT_EQ(shape.transformChanged(), c.due) << c.what;
        EXPECT_EQ(shape.needsUpdate(), c.due) << c.what;
    }
}

TEST(ModelBase, TransformIsThePoiTransformOfTheSource)
{
    KTV::TransformParameters record;
    TestShape shape;
    shape.setTransformParameters(&record);
    record.setHexRotation(0.0);
    EXPECT_TRUE(isIdentity(shape.getTransform()));
    // No update() stands between this change and the next call, so getTransform() has to read the
    // record itself and not the stored copy.
    record.setCenterMd(2.0);
    EXPECT_NEAR(shape.getTransform().getTranslation().x, 2.0, 1e-12);
}

TEST(ModelBase, TwoAccessorCallsRecomputeAndLogOnce)
{
    KTV::test::LogCapture log(kLoggerName);
    TestShape shape;
    shape.getValues();
    shape.getValues();
    EXPECT_EQ(shape.recomputations, 1);
    EXPECT_EQ(log.messagesAt("DEBUG"),
              (std::vector<std::string>{"+++++ TestShape Model: recompute geometry"}));
}

TEST(ModelBase, ValidityAfterFailedThenGoodRecomputation)
{
    // Declared before the shape, so it is destroyed after it and the pointer in observers stays
    // valid for the shape's whole life.
    TestShape observer;
    TestShape shape;
    shape.observers.push_back(&observer);
    shape.failNext = true;
    shape.update();
    EXPECT_FALSE(shape.valid);
    EXPECT_EQ(shape.getViolationText(), "crown self-intersection");
    EXPECT_EQ(shape.getActionText(), "Adjust contact heights");
    EXPECT_EQ(shape.getViolationPoint().z, 3.0);

    // Getters never update.
    shape.failNext = false;
    // Makes the shape due without running anything. The text alone would not reveal an update,
    // since it survives a good run, so valid and the count are checked too.
    shape.modified = true;
    EXPECT_EQ(shape.getViolationText(), "crown self-intersection");
    EXPECT_FALSE(shape.valid);
    EXPECT_EQ(shape.recomputations, 1);

    shape.update();
    EXPECT_TRUE(shape.valid);
    EXPECT_EQ(shape.getViolationText(), "crown self-intersection") << "texts stay until a new violation";
    EXPECT_EQ(observer.changedBy, (std::vector<KTV::ModelBase*>{&shape, &shape}));
}

TEST(ModelBase, CopiesNeverOverlapARecomputation)
{
    TestShape shape;
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i)
        readers.emplace_back(
            [&]
            {
                for (int k = 0; k < 2000; ++k)
                {
                    const std::vector<double> values = shape.getValues();
                    if (values.size() != 64 || values.front() != values.back())
                        ++torn;
                }
            });
    std::thread writer(
        [&]
        {
            while (!stop)
                shape.modified = true;
        });
    for (std::thread& t : readers)
        t.join();
    // Set only after the readers are done, so the shape keeps falling due while they copy. Joining
    // the writer before this line would wait forever.
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
    // The exact count depends on thread timing. One run is certain, because modified starts out
    // true.
    EXPECT_GE(shape.recomputations, 1);
}

TEST(ModelBase, ResetPolyDataEmptiesTheGivenSurface)
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0.0, 0.0, 0.0);
    points->InsertNextPoint(1.0, 0.0, 0.0);
    points->InsertNextPoint(0.0, 1.0, 0.0);
    vtkNew<vtkCellArray> polygons;
    const vtkIdType triangle[3] = {0, 1, 2};
    polygons->InsertNextCell(3, triangle);
    vtkNew<vtkPolyData> surface;
    surface->SetPoints(points);
    surface->SetPolys(polygons);

    TestShape shape;
    shape.resetPolyData(surface);
    EXPECT_EQ(surface->GetNumberOfPoints(), 0);
    EXPECT_EQ(surface->GetNumberOfCells(), 0);
    shape.resetPolyData(nullptr);
}
