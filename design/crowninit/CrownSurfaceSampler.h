#pragma once
// Samples a crown model's surfaces into a grid of points with their normals: mode 1 bands near both
// proximal ends, mode 2 a band around the middle, mode 0 the whole crown. Grid sizes by preset 0-4.

#include <memory>

namespace KTV
{

class Crown;
class Logger;
class PointMatrix;

class CrownSurfaceSampler
{
public:
    CrownSurfaceSampler(Crown* model, int preset);
    virtual ~CrownSurfaceSampler();

    // Resizes points and normals to the mode's grid and fills them.
    void sample(int mode, PointMatrix& points, PointMatrix& normals);

private:
    std::shared_ptr<Logger> m_logger;
    Crown* model = nullptr; // not owned
    int endsRows = 0;
    int endsCols = 0;
    int middleRows = 0;
    int middleCols = 0;
    int fullRows = 0;
    int fullCols = 0;
    double curveStep = 0.0;
    double heightTrim = 0.0;
};

} // namespace KTV
