/*
 * Checks sampling of a scalar field on a regular grid where a vertex is evaluated when it is first
 * read and not when the grid is set up. A value view and a gradient view share one layer of stored
 * samples, and a tricubic interpolation reads its cell corners through them. The test field counts
 * its evaluations in a counter that its copies share, which lets the tests tell a stored sample
 * from a new evaluation. The tests go from argument checks through single reads and interpolation
 * accuracy to many threads reading one layer.
 */
#include "components/fields/LazyGridEvaluationsAndGradients.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using kvt::Grid::RegularGrid;
using kvt::Grid::VertexIndex;
using Q3 = Eigen::Vector3d;
using Cells = kvt::Size<3, unsigned int>;

// 0.5 x^3 - y^3 + 2 z^2 + x - 3, a sum of cubics in one variable each: reproduced exactly by a tricubic
// Hermite patch from exact values and gradients. Counts its evaluations across clones.
class CubicField final : public kvt::Clonable<kvt::IScalarField<3>, CubicField>
{
public:
    CubicField() : mp_count(std::make_shared<std::atomic<long>>(0)) {}
    long GetCount() const { return *mp_count; }
    // Arms a failure for a single evaluation. It can be const because it writes through the shared
    // pointer, so it also reaches copies of the field made earlier.
    void FailNext(bool i_fail) const { *mp_fail = i_fail; }

private:
    kvt::EvaluationAndGradient<3> EvaluateWithGradient_(const Q3& p) const override
    {
        // The exchange reads and clears the flag in one atomic step, so one armed failure makes
        // exactly one evaluation throw, even with several threads. The throw comes before the
        // increment, so a failed evaluation is not counted.
        if (mp_fail->exchange(false))
        {
            throw std::runtime_error("field failed");
        }
        ++*mp_count;
        return {0.5 * p.x() * p.x() * p.x() - p.y() * p.y() * p.y() + 2.0 * p.z() * p.z() + p.x() - 3.0,
                Q3(1.5 * p.x() * p.x() + 1.0, -3.0 * p.y() * p.y(), 4.0 * p.z())};
    }
    // Shared by copies and atomic, so evaluations made through a copy or from several threads all
    // reach the total that GetCount returns.
    std::shared_ptr<std::atomic<long>> mp_count;
    std::shared_ptr<std::atomic<bool>> mp_fail = std::make_shared<std::atomic<bool>>(false);
};

// Gives the text of a std::invalid_argument for comparison, or a fixed text when the call
// succeeds, so accepted and refused input can stand in the same table.
std::string GridText(const std::function<void()>& i_make)
{
    try
    {
        i_make();
    }
    catch (const std::invalid_argument& error)
    {
        return error.what();
    }
    return "nothing thrown";
}

TEST(LazyGridSampling, GridChecksComeInTheirOrder)
{
    const kvt::Rect<3, double> unit(Q3::Zero(), Q3::Ones());
    struct Case
    {
        // A function and not a finished box, because building the box can itself throw. Called
        // inside the lambda given to GridText, that exception is caught and compared like the
        // others.
        std::function<kvt::Rect<3, double>()> box;
        Cells cells;
        const char* text;
    };
    // Rows with two defects fix the order of the checks: the empty box with a zero count must
    // report the count. In the overflow row an axis has one vertex more than it has cells, and
    // 0xFFFFFFFF + 1 wraps to 0 in 32 bits.
    const Case cases[] = {
        // The counts before the box, even an empty one.
        {[] { return kvt::Rect<3, double>::CreateEmpty(); }, Cells(100, 0, 15),
         "i_size_cells cannot be empty"},
        {[&] { return unit; }, Cells(10, 0xFFFFFFFFu, 10),
         "i_size_cells results in a grid with too many vertices to count"},
        {[] { return kvt::Rect<3, double>(Q3::Zero(), Q3(1, 0, 1)); }, Cells(10, 10, 10),
         "Specified grid dimension results in zero-size cell."},
        {[] { return kvt::Rect<3, double>::CreateEmpty(); }, Cells(10, 10, 10),
         "Specified grid geometry cannot be empty."},
        // A negative extent cannot reach the grid: the box refuses it first.
        {[] { return kvt::Rect<3, double>(Q3::Zero(), Q3(1, -1, 1)); }, Cells(10, 10, 10),
         "None of the components of i_size can be strictly negative!"},
        {[&] { return unit; }, Cells(1, 2, 3), "nothing thrown"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GridText([&] { kvt::MakeCheckedRegularGrid(c.box(), c.cells); }), c.text);
    }
}

TEST(LazyGridSampling, EvaluatesAVertexOnceForValueAndGradient)
{
    const CubicField field;
    const RegularGrid<3, double> grid(kvt::Rect<3, double>(Q3(-1, -1, -1), Q3(2, 2, 2)), Cells(4, 4, 4));
    auto [values, gradients] = kvt::MakeLazyGridEvaluationsAndGradients(field, grid);
    // Building the views must not touch the field.
    EXPECT_EQ(field.GetCount(), 0);
    EXPECT_EQ(values.GetTopology(), grid.GetTopology());
    EXPECT_EQ(gradients.GetTopology(), grid.GetTopology());

    const VertexIndex<3> vertex(3, 1, 2);
    const Q3 position = grid.GetVertexPosition(vertex);
    EXPECT_DOUBLE_EQ(values.At(vertex), field.Evaluate(position));
    // Taken after the value check, which itself calls the field directly. The gradient check makes
    // one more direct call, so a difference of 1 means that the view added none; a second
    // evaluation by the view would make it 2.
    const long after_value = field.GetCount();
    EXPECT_TRUE(gradients.At(vertex).isApprox(field.EvaluateWithGradient(position).gradient));
    EXPECT_EQ(field.GetCount(), after_value + 1) << "the gradient view evaluated the vertex again";
    // Both views hand out the one stored element.
    EXPECT_EQ(&static_cast<const kvt::LazyGridEvaluations&>(values).At(vertex), &values.At(vertex));
    // One element after reading both value and gradient: a sample holds the two together, and the
    // two views refer to the same layer.
    EXPECT_EQ(values.GetLayer().GetNumberOfElements(), 1u);
    EXPECT_EQ(&values.GetLayer(), &gradients.GetLayer());

    // A failing evaluation leaves the vertex absent; the next read computes it.
    field.FailNext(true);
    EXPECT_THROW(values.At(VertexIndex<3>(0, 0, 0)), std::runtime_error);
    EXPECT_EQ(values.GetLayer().GetNumberOfElements(), 1u);
    // The flag was spent by the throw above, so this read evaluates the vertex normally. Had the
    // failed attempt left an entry behind, the count before this line would be 2.
    EXPECT_DOUBLE_EQ(values.At(VertexIndex<3>(0, 0, 0)), field.Evaluate(Q3(-1, -1, -1)));

    EXPECT_EQ(GridText([] { kvt::LazyGridEvaluations(nullptr); }),
              "The shared pointer to the LazyGridEvaluationAndGradients layer cannot be empty.");
    EXPECT_EQ(GridText([] { kvt::LazyGridGradients(nullptr); }),
              "The shared pointer to the LazyGridEvaluationAndGradients layer cannot be empty.");
}

TEST(LazyGridSampling, TricubicFieldReproducesACubicFromLazySamples)
{
    const CubicField field;
    // Cells are 0.1 wide on each axis: 2 / 20, 3 / 30 and 1.5 / 15.
    const RegularGrid<3, double> grid(kvt::Rect<3, double>(Q3(-1, -2, 0), Q3(2, 3, 1.5)), Cells(20, 30, 15));
    const kvt::GridTricubicInterpolationScalarField tricubic =
        kvt::MakeLazyTricubicInterpolation(field, grid);
    EXPECT_EQ(field.GetCount(), 0);
    // A separate instance with its own counter, so the reference evaluations don't add to the
    // count checked at the end.
    const CubicField exact;
    for (int i = 0; i < 50; ++i)
    {
        // The three strides differ so that the points spread over many cells, and the offsets keep
        // them inside the box: x ends near 0.946, y stays below 0.95 and z below 1.47.
        const Q3 p(-0.97 + 0.0391 * i, -1.95 + std::fmod(0.137 * i, 2.9), 0.02 + std::fmod(0.071 * i, 1.45));
        const auto interpolated = tricubic.EvaluateWithGradient(p);
        const auto expected = exact.EvaluateWithGradient(p);
        EXPECT_NEAR(interpolated.evaluation, expected.evaluation, 1e-10) << p.transpose();
        EXPECT_TRUE(interpolated.gradient.isApprox(expected.gradient, 1e-9)) << p.transpose();
    }
    // Only the corners of the cells read: far fewer than the grid's 21 x 31 x 16 vertices.
    EXPECT_LE(field.GetCount(), 50 * 8);
}

TEST(LazyGridSampling, TricubicFieldChecksTheValueLayerFirst)
{
    const CubicField field;
    const kvt::Rect<3, double> box(Q3::Zero(), Q3(1, 1, 1));
    const RegularGrid<3, double> grid(box, Cells(100, 100, 15));
    const RegularGrid<3, double> thinner(box, Cells(100, 100, 14));
    const RegularGrid<3, double> other(box, Cells(100, 99, 15));
    const auto right = kvt::MakeLazyGridEvaluationsAndGradients(field, grid);
    const auto wrong_z = kvt::MakeLazyGridEvaluationsAndGradients(field, thinner);
    const auto wrong_y = kvt::MakeLazyGridEvaluationsAndGradients(field, other);
    const auto make = [&](const kvt::LazyGridEvaluations& i_values, const kvt::LazyGridGradients& i_gradients)
    {
        // The object is discarded at once; only the checks in its constructor matter here.
        kvt::GridTricubicInterpolationScalarField(grid, std::make_shared<kvt::LazyGridEvaluations>(i_values),
                                                  std::make_shared<kvt::LazyGridGradients>(i_gradients));
    };
    // Both layers mismatch the grid, so the message shows which is checked first. The next case
    // passes correct values to reach the gradient check alone.
    EXPECT_EQ(GridText([&] { make(wrong_z.first, wrong_y.second); }),
              "i_eval_layer should have the same topology as i_grid.");
    EXPECT_EQ(GridText([&] { make(right.first, wrong_z.second); }),
              "i_grad_layer should have the same topology as i_grid.");
    EXPECT_EQ(GridText([&] { make(right.first, right.second); }), "nothing thrown");
}

TEST(LazyGridSampling, ManyThreadsReadTheValuesOneThreadReads)
{
    const CubicField field;
    const RegularGrid<3, double> grid(kvt::Rect<3, double>(Q3(-1, -1, -1), Q3(2, 2, 2)), Cells(16, 16, 16));
    std::vector<Q3> points;
    // The remainders keep each coordinate between -0.99 and 0.99, inside the box from -1 to 1.
    for (int i = 0; i < 3000; ++i)
    {
        points.emplace_back(-0.99 + std::fmod(0.0137 * i, 1.98), -0.99 + std::fmod(0.0291 * i, 1.98),
                            -0.99 + std::fmod(0.0073 * i, 1.98));
    }
    const kvt::GridTricubicInterpolationScalarField serial_field =
        kvt::MakeLazyTricubicInterpolation(field, grid);
    std::vector<double> serial;
    for (const Q3& p : points)
    {
        serial.push_back(serial_field.Evaluate(p));
    }
    // With a single thread each vertex is evaluated once, so this is also the number of distinct
    // vertices that the points need.
    const long serial_count = field.GetCount();

    // A second interpolation with nothing stored yet; reusing the serial one would leave the
    // threads no misses to race on. The field is the same, so its counter runs on and the serial
    // part is subtracted later.
    const kvt::GridTricubicInterpolationScalarField shared = kvt::MakeLazyTricubicInterpolation(field, grid);
    // Sized before the threads start and indexed by thread, so each one appends to its own vector
    // without a lock.
    std::vector<std::vector<double>> results(16);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 16; ++t)
    {
        // The thread number is captured by value because the loop changes it while threads run.
        // The rest is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back(
            [&, t]
            {
                // Each thread walks the points from its own start, so threads meet on unread vertices.
                for (std::size_t k = 0; k < points.size(); ++k)
                {
                    // Thread 15 starts at point 2715 and wraps around to 0 after point 2999. The
                    // comparison below repeats this formula to find the matching serial result.
                    const std::size_t i = (k + t * 181) % points.size();
                    results[t].push_back(shared.Evaluate(points[i]));
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (unsigned t = 0; t < 16; ++t)
    {
        for (std::size_t k = 0; k < points.size(); ++k)
        {
            // Exact equality is intended: the same samples and the same arithmetic must give the
            // same bits, whichever thread stored a sample.
            ASSERT_EQ(results[t][k], serial[(k + t * 181) % points.size()]);
        }
    }
    // Concurrent misses may evaluate a vertex twice, never more often than there are threads.
    const long parallel_count = field.GetCount() - serial_count;
    // The threads together need the same vertices as the serial run and start with none stored, so
    // fewer evaluations would mean that some vertex was read without being computed.
    EXPECT_GE(parallel_count, serial_count);
    EXPECT_LE(parallel_count, 16 * serial_count);
}

} // namespace
