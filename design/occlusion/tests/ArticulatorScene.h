#pragma once
// A small articulator scene in working coordinates (the kinematics with the identity as its
// working-to-articulator transform, so the vertical is +z and the condyle axis runs through
// (0, -55, 55)): a flat lower plate at z = 0 facing up and an upper grid of vertices at chosen
// heights facing down, with the case's close-point file in a private data root.

#include "design/features/CObj3D.h"
#include "design/occlusion/JawKinematics.h"

#include "TempFolder.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace KTV::test
{

// Vertices (i, j) of an (nx + 1) x (ny + 1) grid over [x0, x0 + nx step] x [y0, y0 + ny step] at
// height(index); two triangles per cell, wound up (+z) or down.
inline CObj3D sceneGrid(int nx, int ny, double x0, double y0, double step,
                        const std::function<double(int)>& height, bool facingUp)
{
    CObj3D grid;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            grid.addPoint(Point3(x0 + i * step, y0 + j * step, height(j * (nx + 1) + i)));
    const int w = nx + 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const int k = j * w + i;
            if (facingUp)
            {
                grid.addFace(IndexTriple(k, k + 1, k + w));
                grid.addFace(IndexTriple(k + 1, k + w + 1, k + w));
            }
            else
            {
                grid.addFace(IndexTriple(k, k + w, k + 1));
                grid.addFace(IndexTriple(k + 1, k + w, k + w + 1));
            }
        }
    grid.ensureOctree();
    return grid;
}

// The plate z = 0 over [-20, 20] x [-20, 20].
inline CObj3D lowerPlate()
{
    return sceneGrid(
        8, 8, -20.0, -20.0, 5.0, [](int) { return 0.0; }, true);
}

// Sets QUORVANE_DATA_DIR to a private folder for its lifetime and writes close-point files there.
class ArticulatorDataRoot
{
public:
    explicit ArticulatorDataRoot(const std::string& tag) : m_folder(tag)
    {
        const char* previous = std::getenv("QUORVANE_DATA_DIR");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        setEnv("QUORVANE_DATA_DIR", m_folder.path().string());
    }
    ~ArticulatorDataRoot()
    {
        if (m_hadPrevious)
            setEnv("QUORVANE_DATA_DIR", m_previous);
        else
            ::unsetenv("QUORVANE_DATA_DIR");
    }
    ArticulatorDataRoot(const ArticulatorDataRoot&) = delete;
    ArticulatorDataRoot& operator=(const ArticulatorDataRoot&) = delete;

    // models/N/N-va.txt of the data root with the given text (each number s names the ten vertices
    // s ... s + 9); the path.
    std::string writeClosePoints(int caseNumber, const std::string& text) const
    {
        const std::string name = std::to_string(caseNumber);
        const std::filesystem::path folder = std::filesystem::path(DataPaths::models("")) / name;
        std::filesystem::create_directories(folder);
        TempFolder::write((folder / (name + "-va.txt")).string(), text);
        return (folder / (name + "-va.txt")).string();
    }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::string m_previous;
    bool m_hadPrevious = false;
};

} // namespace KTV::test
