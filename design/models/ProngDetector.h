#pragma once
// Finds prongs in a closed contour around an axis: ordered by azimuth in the axis frame, the height
// minima and maxima are paired, and a minimum whose flanks rise steeply within a narrow angle is a
// prong. Results are positions in the given contour.

#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <vector>

namespace KTV
{

class Logger;

class ProngDetector
{
public:
    // Orders the contour by azimuth in the frame of transform, then finds the extrema.
    ProngDetector(const std::vector<Point3>& points, const Transformer& transform);
    virtual ~ProngDetector();

    void detectProngs(double minDepth, double maxWidth, std::vector<int>& prongMinima,
                      std::vector<int>& prongLeft, std::vector<int>& prongRight,
                      std::vector<int>& prongPrevMax, std::vector<int>& prongNextMax);
    void getExtrema(std::vector<int>& minima, std::vector<int>& prevMaxOfMin, std::vector<int>& nextMaxOfMin,
                    std::vector<int>& maxima, std::vector<int>& prevMinOfMax, std::vector<int>& nextMinOfMax);

    std::vector<Point3> points;
    Transformer transform;
    std::vector<int> minima;
    std::vector<int> prevMaxOfMin;
    std::vector<int> nextMaxOfMin;
    std::vector<int> maxima;
    std::vector<int> prevMinOfMax;
    std::vector<int> nextMinOfMax;

private:
    std::shared_ptr<Logger> m_logger;

public:
    std::vector<Point3> orderedPoints;
    std::vector<double> azimuths; // radians
    std::vector<double> heights;
    std::vector<int> indices;

private:
    void detectExtrema();
    // Positions from..to of n, wrapping when to < from.
    std::vector<int> makeIndexRange(int n, int from, int to);
    bool findProng(int m, int left, int right, double minDepth, double maxWidth, int& leftPosition,
                   int& rightPosition);
};

} // namespace KTV
