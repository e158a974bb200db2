/*
 * Sorts a contour by angle around an axis once, in the constructor, and answers prong and extremum
 * queries from the resulting profile. heights, azimuths and indices share one position index;
 * detectExtrema records minima and maxima as such positions and links them to their neighbours of
 * the other kind. detectProngs hands each minimum with its two neighbouring maxima to findProng,
 * which widens a window up both flanks. Positions become contour indices only when results are
 * written, so the internal lists and the outputs must not be mixed.
 */
#include "design/models/ProngDetector.h"

#include "geometry/curves/PolylineProcessing.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

const double kTwoPi = 6.283185307179586;

} // namespace

ProngDetector::ProngDetector(const std::vector<Point3>& points, const Transformer& transform)
    : points(points), transform(transform), m_logger(std::make_shared<Logger>("morvane.models.prongdetector"))
{
    // The upper three rows of the row-major transform place the contour's axis frame.
    angularProfileAroundY(this->points, this->transform.m, indices, orderedPoints, azimuths, heights);
    detectExtrema();
}

ProngDetector::~ProngDetector() = default;

void ProngDetector::detectProngs(double minDepth, double maxWidth, std::vector<int>& prongMinima,
                                 std::vector<int>& prongLeft, std::vector<int>& prongRight,
                                 std::vector<int>& prongPrevMax, std::vector<int>& prongNextMax)
{
    prongMinima.clear();
    prongLeft.clear();
    prongRight.clear();
    prongPrevMax.clear();
    prongNextMax.clear();
    // A minimum is bounded by a maximum on either side, which presumes that the two kinds
    // alternate around the contour. Unequal counts show that they do not, and the outputs then
    // stay empty.
    if (minima.size() != maxima.size())
    {
        m_logger->error("ProngDetector::detectPronges() bad number of in/max");
        return;
    }
    if (heights.empty())
        return;
    for (std::size_t i = 0; i < minima.size(); ++i)
    {
        const int m = minima[i];
        int left = m, right = m;
        if (!findProng(m, prevMaxOfMin[i], nextMaxOfMin[i], minDepth, maxWidth, left, right))
            continue;
        prongMinima.push_back(indices[static_cast<std::size_t>(m)]);
        prongLeft.push_back(indices[static_cast<std::size_t>(left)]);
        prongRight.push_back(indices[static_cast<std::size_t>(right)]);
        prongPrevMax.push_back(indices[static_cast<std::size_t>(prevMaxOfMin[i])]);
        prongNextMax.push_back(indices[static_cast<std::size_t>(nextMaxOfMin[i])]);
    }
}

void ProngDetector::getExtrema(std::vector<int>& minimaOut, std::vector<int>& prevMaxOfMinOut,
                               std::vector<int>& nextMaxOfMinOut, std::vector<int>& maximaOut,
                               std::vector<int>& prevMinOfMaxOut, std::vector<int>& nextMinOfMaxOut)
{
    // A position of -1 (an extremum without a neighbour of the other kind) is reported as -1.
    auto toContour = [this](const std::vector<int>& positions, std::vector<int>& out)
    {
        out.clear();
        for (int p : positions)
            out.push_back(
                p < 0 || p >= static_cast<int>(indices.size()) ? -1 : indices[static_cast<std::size_t>(p)]);
    };
    toContour(minima, minimaOut);
    toContour(prevMaxOfMin, prevMaxOfMinOut);
    toContour(nextMaxOfMin, nextMaxOfMinOut);
    toContour(maxima, maximaOut);
    toContour(prevMinOfMax, prevMinOfMaxOut);
    toContour(nextMinOfMax, nextMinOfMaxOut);
}

// One pass over the closed profile, in which positions 0 and n - 1 are neighbours. A new extremum
// takes the last one of the other kind as predecessor and enters itself as that one's successor.
// Heights 1, 3, 0, 2 give minima at 0 and 2 and maxima at 1 and 3.
void ProngDetector::detectExtrema()
{
    minima.clear();
    prevMaxOfMin.clear();
    nextMaxOfMin.clear();
    maxima.clear();
    prevMinOfMax.clear();
    nextMinOfMax.clear();
    const int n = static_cast<int>(heights.size());
    if (n == 0)
        return;
    int lastMax = -1, lastMin = -1;
    bool maxFirst = false;
    for (int w = 0; w < n; ++w)
    {
        const double e = heights[static_cast<std::size_t>(w)];
        const double p = heights[static_cast<std::size_t>((w + n - 1) % n)];
        const double q = heights[static_cast<std::size_t>((w + 1) % n)];
        if (e <= p && e <= q)
        {
            minima.push_back(w);
            prevMaxOfMin.push_back(lastMax);
            nextMaxOfMin.push_back(-1);
            if (!nextMinOfMax.empty())
                nextMinOfMax.back() = w;
            lastMin = w;
        }
        else if (e >= p && e >= q)
        {
            maxima.push_back(w);
            prevMinOfMax.push_back(lastMin);
            nextMinOfMax.push_back(-1);
            if (!nextMaxOfMin.empty())
                nextMaxOfMin.back() = w;
            else
                maxFirst = true;
            lastMax = w;
        }
    }
    // The pass cannot look back across position 0, so the links over the seam are closed here.
    // With heights 1, 3, 0, 2 the minimum at 0 gets the maximum at 3 as predecessor, and that
    // maximum gets the minimum at 0 as successor.
    if (!maxFirst && !prevMaxOfMin.empty() && !nextMinOfMax.empty() && !minima.empty())
    {
        prevMaxOfMin.front() = maxima.empty() ? -1 : maxima.back();
        nextMinOfMax.back() = minima.front();
    }
    else if (!prevMinOfMax.empty() && !nextMaxOfMin.empty() && !maxima.empty())
    {
        prevMinOfMax.front() = minima.empty() ? -1 : minima.back();
        nextMaxOfMin.back() = maxima.front();
    }
    if (minima.size() != maxima.size())
        m_logger->debug("ProngDetector::detectPronges() bad number of in/max");
}

std::vector<int> ProngDetector::makeIndexRange(int n, int from, int to)
{
    std::vector<int> range;
    if (to < from)
    {
        // Example of a wrap: n = 10, from = 8, to = 2 gives 8, 9, 0, 1, 2. A missing maximum
        // arrives as -1 and gives an empty range.
        if (from >= n || to < 0)
            return range;
        for (int i = from; i < n; ++i)
            range.push_back(i);
        for (int i = 0; i <= to; ++i)
            range.push_back(i);
        return range;
    }
    if (from < 0 || to >= n)
        return range;
    for (int i = from; i <= to; ++i)
        range.push_back(i);
    return range;
}

// Starts with both ends on the minimum and moves one end outwards per step until either flank
// reaches its maximum. A pair that passes overwrites the one before, so the last accepted window
// is returned; one flank higher than minDepth is enough. If a neighbour is -1, its range is empty
// and the result is false with both positions at m.
bool ProngDetector::findProng(int m, int previousMax, int nextMax, double minDepth, double maxWidth,
                              int& leftPosition, int& rightPosition)
{
    const int n = static_cast<int>(heights.size());
    std::vector<int> left = makeIndexRange(n, previousMax, m);
    const std::vector<int> right = makeIndexRange(n, m, nextMax);
    std::reverse(left.begin(), left.end());
    leftPosition = rightPosition = m;
    bool found = false;
    auto h = [this](int position) { return heights[static_cast<std::size_t>(position)]; };
    auto az = [this](int position) { return azimuths[static_cast<std::size_t>(position)]; };
    std::size_t i = 0, j = 0;
    while (i < left.size() && j < right.size())
    {
        // A right end at a smaller position than the left one lies beyond the seam and needs a
        // full turn added: azimuth 0.1 on the right and 6.2 on the left give 0.1 + 6.283 - 6.2 =
        // 0.183.
        const double width = az(right[j]) + (right[j] < left[i] ? kTwoPi : 0.0) - az(left[i]);
        if (width < maxWidth && std::max(h(left[i]) - h(m), h(right[j]) - h(m)) > minDepth)
        {
            found = true;
            leftPosition = left[i];
            rightPosition = right[j];
        }
        if (i + 1 == left.size() || j + 1 == right.size())
            break;
        // Climb the lower flank.
        if (h(right[j + 1]) < h(left[i + 1]))
            ++j;
        else
            ++i;
    }
    return found;
}

} // namespace KTV
