/*
 * Finds the STL file for a cast kind, reads it into a new CObj3D, moves it by the given transform
 * and settles which way its triangles face. load does this in a fixed order, trying file names by
 * preference and handing the finished object to the caller, while normalsFlipped judges the
 * orientation from the summed vertex normals.
 */
#include "design/features/CastLoader.h"

#include "design/features/CObj3D.h"

#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace KTV
{

CastLoader::CastLoader(int caseNumber, const char* folder)
    : m_caseNumber(caseNumber), m_folder(folder ? std::string(folder) : DataPaths::scans()),
      m_logger(std::make_shared<Logger>("morvane.lib.featuredetector.castloader"))
{
}

CastLoader::~CastLoader() = default;

// Case 12 with stem "upper" gives 12/12-upper.stl below the folder.
std::string CastLoader::filePath(const std::string& stem) const
{
    const std::string id = std::to_string(m_caseNumber);
    return (std::filesystem::path(m_folder) / id / (id + "-" + stem + ".stl")).string();
}

std::unique_ptr<CObj3D> CastLoader::load(int kind, const XForm& transform, bool flip, bool skipCheck) const
{
    std::vector<std::string> stems;
    switch (kind)
    {
    case 101:
        stems = {"upper"};
        break;
    case 102:
        stems = {"lower"};
        break;
    case 103:
        stems = {"upper-restore-cut", "upper-restore"};
        break;
    case 104:
        stems = {"lower-restore-cut", "lower-restore"};
        break;
    default:
        return nullptr;
    }
    for (const std::string& stem : stems)
    {
        const std::string path = filePath(stem);
        if (transform.isZero())
        {
            m_logger->info("failed to find transformer for cast file: " + path);
            return nullptr;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            m_logger->info("failed to load cast file: " + path);
            continue;
        }
        auto cast = std::make_unique<CObj3D>();
        try
        {
            cast->readStl(in, 1);
        }
        catch (const std::runtime_error& e)
        {
            // A file that opens but cannot be read ends the load; only a file that does not open
            // leads on to the next stem.
            throw std::runtime_error("Cast file " + path + ": " + e.what());
        }
        // Must come before the orientation check, which tests the y direction of design
        // coordinates.
        cast->transform(transform);
        if (flip)
        {
            cast->flipFaces();
        }
        else if (!skipCheck && normalsFlipped(cast.get(), kind))
        {
            m_logger->info("normals are flipped for " + stem + " cast. now flipping back...");
            cast->flipFaces();
        }
        return cast;
    }
    return nullptr;
}

bool CastLoader::normalsFlipped(const CObj3D* object, int kind) const
{
    if (!object)
        return false;
    std::vector<Vector3> normals;
    object->computeVertexNormals(normals);
    Vector3 sum;
    for (const Vector3& n : normals)
        sum += n;
    // Normalising does not change the sign of y, which alone decides: an upper cast whose normals
    // sum to (0, 5, 1) counts as flipped, a lower one does not.
    const Vector3 m = sum.getNormalized();
    if (kind == 101 || kind == 103)
        return m.y > 0.0;
    return m.y < 0.0;
}

} // namespace KTV
