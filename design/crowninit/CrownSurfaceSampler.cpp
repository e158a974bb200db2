/*
 * Turns a crown model's NURBS surfaces into a grid of points and a matching grid of normals. The
 * constructor fixes grid sizes, row spacing and height trim from the preset and from whether the
 * crown is posterior; sample reads them on each call. Full sampling steps through the parameters
 * directly or, for posterior crowns, looks for evenly spaced z levels on the second surface. The
 * band modes fix u per row and look for evenly spaced y levels. findLevel does both searches.
 */
#include "design/crowninit/CrownSurfaceSampler.h"

#include "design/models/AnatomicalCrown.h"
#include "design/models/PosteriorCrown.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"

#include <cmath>
#include <functional>

namespace KTV
{

namespace
{

struct Preset
{
    int endsRows[2], endsCols[2]; // [anterior, posterior]
    int fullRows[2], fullCols[2];
    double curveStep[2];
    double heightTrim[2];
};

// Modes 1 and 2 share their grid sizes.
const Preset kPresets[] = {
    {{3, 3}, {20, 20}, {6, 20}, {4, 3}, {0.05, 0.1}, {0.4, 0.4}},
    {{5, 5}, {6, 6}, {6, 6}, {4, 8}, {0.05, 0.4}, {2.0, 2.0}},
    {{5, 5}, {10, 10}, {6, 6}, {4, 10}, {0.05, 0.4}, {2.0, 0.4}},
    {{5, 7}, {5, 3}, {4, 7}, {2, 3}, {0.095, 0.6}, {0.4, 0.4}},
    {{3, 11}, {5, 6}, {5, 9}, {3, 5}, {0.05, 0.3}, {0.4, 0.1}},
};

// A PosteriorCrown is posterior by type, an AnatomicalCrown by its flag, and other models count as
// anterior. A null model gives false too, since dynamic_cast of null is null.
bool isPosterior(Crown* model)
{
    if (dynamic_cast<PosteriorCrown*>(model))
        return true;
    auto* anatomical = dynamic_cast<AnatomicalCrown*>(model);
    return anatomical && anatomical->posterior;
}

// The first t in [lo, hi] with f(t) = level within 1e-6: a scan for the first bracket, then
// bisection. False when f never reaches the level; t is then hi.
bool findLevel(const std::function<double(double)>& f, double lo, double hi, double level, double& t)
{
    // The interval is scanned in 200 equal steps, so 0 to 1 is probed every 0.005. Two crossings
    // inside one step leave the sign unchanged and are passed over.
    constexpr int kSteps = 200;
    double a = lo;
    double fa = f(a) - level;
    for (int k = 1; k <= kSteps; ++k)
    {
        // Only lo itself can match here: a later point this close was already accepted as b in the
        // step before.
        if (std::fabs(fa) <= 1e-6)
        {
            t = a;
            return true;
        }
        const double b = lo + (hi - lo) * k / kSteps;
        const double fb = f(b) - level;
        // A near hit at b enters the bisection even without a change of sign; the halving then
        // moves towards b unless it meets the level sooner.
        if (fa * fb < 0.0 || std::fabs(fb) <= 1e-6)
        {
            double left = a, right = b, fLeft = fa;
            for (int i = 0; i < 100; ++i)
            {
                const double mid = 0.5 * (left + right);
                const double fMid = f(mid) - level;
                if (std::fabs(fMid) <= 1e-6 || right - left < 1e-15)
                {
                    t = mid;
                    return true;
                }
                if ((fLeft < 0.0) == (fMid < 0.0))
                {
                    left = mid;
                    fLeft = fMid;
                }
                else
                    right = mid;
            }
            // Reached after 100 halvings when neither tolerance was met, for example where
            // neighbouring doubles lie more than 1e-15 apart.
            t = 0.5 * (left + right);
            return true;
        }
        a = b;
        fa = fb;
    }
    t = hi;
    return false;
}

} // namespace

CrownSurfaceSampler::CrownSurfaceSampler(Crown* model, int preset)
    : m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.crownsurfacesampler")), model(model)
{
    // A preset outside 0 to 4 falls back to preset 0, which keeps the index inside kPresets.
    const Preset& p = kPresets[preset >= 0 && preset < 5 ? preset : 0];
    const int k = isPosterior(model) ? 1 : 0;
    endsRows = middleRows = p.endsRows[k];
    endsCols = middleCols = p.endsCols[k];
    fullRows = p.fullRows[k];
    fullCols = p.fullCols[k];
    curveStep = p.curveStep[k];
    heightTrim = p.heightTrim[k];
}

CrownSurfaceSampler::~CrownSurfaceSampler() = default;

void CrownSurfaceSampler::sample(int mode, PointMatrix& points, PointMatrix& normals)
{
    const int rows = mode == 1 ? endsRows : mode == 2 ? middleRows : fullRows;
    const int cols = mode == 1 ? endsCols : mode == 2 ? middleCols : fullCols;
    // Sized before the checks below, so an early return leaves grids of the mode's size with no
    // samples written.
    points.resize(static_cast<unsigned>(rows), static_cast<unsigned>(cols));
    normals.resize(static_cast<unsigned>(rows), static_cast<unsigned>(cols));
    const std::vector<NurbsSurf> surfaces = model->getSurfaces();
    if (surfaces.empty())
    {
        m_logger->warn("crown model without surfaces; nothing sampled");
        return;
    }
    const bool posterior = isPosterior(model);
    const NurbsSurf& surface = surfaces.front();

    auto put = [&points, &normals](const NurbsSurf& s, int i, int j, double u, double v)
    {
        points.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)) = s.evaluate(u, v);
        Vector3 n;
        s.getNormal(u, v, n);
        normals.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)) = Point3(n.x, n.y, n.z);
    };

    if (mode == 0 && posterior)
    {
        if (surfaces.size() < 2)
        {
            m_logger->warn("posterior crown model without its second surface; nothing sampled");
            return;
        }
        const NurbsSurf& second = surfaces[1];
        double a0, a1, b0, b1;
        second.getParameterRange(a0, a1, b0, b1);
        // The columns keep 0.6 away from both ends of v. With v from 0 to 3 and 3 columns the step
        // is 1.8 / 2 = 0.9, giving v = 0.6, 1.5 and 2.4.
        const double step = cols > 1 ? (b1 - b0 - 1.2) / (cols - 1) : 0.0;
        for (int j = 0; j < cols; ++j)
        {
            const double v = b0 + 0.6 + j * step;
            auto z = [&second, v](double u) { return second.evaluate(u, v).z; };
            const double z0 = z(a0 + 0.1);
            const double z1 = z(a1 - 0.1);
            for (int i = 0; i < rows; ++i)
            {
                const double level = rows > 1 ? z0 + i * (z1 - z0) / (rows - 1) : z0;
                double u = a1;
                // The result can be ignored: on a miss findLevel sets u to a1, so the point still
                // lies on the surface.
                findLevel(z, a0, a1, level, u);
                put(second, i, j, u, v);
            }
        }
        return;
    }
    if (mode == 0)
    {
        const std::vector<double> knotsU = surface.getKnotsU();
        const std::vector<double> knotsV = surface.getKnotsV();
        const double span1 = knotsU.empty() ? 0.0 : knotsU.back() - knotsU.front();
        const double span2 = knotsV.empty() ? 0.0 : knotsV.back() - knotsV.front();
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
            {
                // Dividing by rows, not rows - 1, stops the last row one step short: 6 rows run
                // from 0 to 5/6 of the span. The columns cover only 5 to 10 percent of the v span.
                const double u = static_cast<double>(i) / rows * span1;
                const double v =
                    (0.05 + 0.05 * (cols > 1 ? static_cast<double>(j) / (cols - 1) : 0.0)) * span2;
                put(surface, i, j, u, v);
            }
        return;
    }

    double a0, a1, b0, b1;
    surface.getParameterRange(a0, a1, b0, b1);
    const double start = mode == 1 ? a0 : 0.5 * (a0 + a1);
    for (int row = 0; row < rows; ++row)
    {
        // Row 0 at the start, then pairs: ends inwards (mode 1), middle outwards (mode 2).
        const int k = (row + 1) / 2;
        // With a step of 0.05, mode 1 visits a0, a0 + 0.05, a1 - 0.05, a0 + 0.10, a1 - 0.10, and
        // mode 2 goes alternately above and below the middle. Grid rows are therefore not in order
        // of u.
        double u = start;
        if (row > 0)
        {
            const bool first = row % 2 == 1;
            if (mode == 1)
                u = first ? a0 + k * curveStep : a1 - k * curveStep;
            else
                u = first ? start + k * curveStep : start - k * curveStep;
        }
        auto y = [&surface, u](double v) { return surface.evaluate(u, v).y; };
        const double yb0 = y(b0);
        const double yb1 = y(b1);
        const double low = std::min(yb0, yb1);
        const double high = std::max(yb0, yb1);
        // Half the trim comes off each end, and none if it would use up the whole height. For
        // heights 1 to 5, trim 2 and 6 columns, the levels run from 2 to 4 in steps of 0.4.
        const double trim = heightTrim < high - low ? heightTrim : 0.0;
        for (int j = 0; j < cols; ++j)
        {
            const double level = low + trim / 2 + (cols > 1 ? j * (high - low - trim) / (cols - 1) : 0.0);
            double v = 0.0;
            if (!findLevel(y, b0, b1, level, v))
            {
                // The sample is still written, with v = 0, so that the grid has no hole.
                m_logger->warn("Warning: Failed to find a value while evaluating NURBS");
                v = 0.0;
            }
            put(surface, row, j, u, v);
        }
    }
}

} // namespace KTV
