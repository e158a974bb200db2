/*
 * Reads the files of one template folder into an LSMCrownData and hands the loaded object to later
 * callers with the same tooth name and method. instance looks in a cache guarded by one mutex; on
 * a miss it builds an object, calls load and stores the result. load reads the average mesh first,
 * because its vertex count decides which lengths are accepted for the displacement fields, the
 * modes and the region indices. The small readers return false for a file they refuse, and load
 * reports it and gives up. computeOcclusalZone works later on a loaded object and derives one more
 * vertex list from the regions and the default mesh.
 */
#include "design/lsmcrown/LSMCrownData.h"

#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace KTV
{

namespace
{

// One mutex guards the cache map, the list of forgotten objects and the filling of occlusalZone.
std::mutex& cacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

using CacheKey = std::pair<std::string, int>;

std::map<CacheKey, std::unique_ptr<LSMCrownData>>& cache()
{
    static std::map<CacheKey, std::unique_ptr<LSMCrownData>> entries;
    return entries;
}

// Reads a whole file; false when it cannot be opened or read.
bool readBytes(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Little-endian values from a byte buffer, bounds-checked.
class ByteReader
{
public:
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

    // Cannot wrap below zero, since each read checks the length before it moves m_offset.
    std::size_t remaining() const { return m_bytes.size() - m_offset; }

    bool readU32(std::uint32_t& out)
    {
        if (remaining() < 4)
            return false;
        // Unsigned bytes are not sign-extended, and the shifts do not depend on the host's byte
        // order. The bytes 10 27 00 00 make 0x2710, which is 10000.
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_offset);
        out = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        m_offset += 4;
        return true;
    }
    bool readI32(std::int32_t& out)
    {
        std::uint32_t u = 0;
        if (!readU32(u))
            return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    bool readF32(float& out)
    {
        std::uint32_t u = 0;
        if (!readU32(u))
            return false;
        std::memcpy(&out, &u, sizeof out);
        return true;
    }
    bool readI16(std::int16_t& out)
    {
        if (remaining() < 2)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_offset);
        // The step through uint16 keeps the bit pattern: FF FF becomes 65535 and then -1, which
        // readMesh refuses as an index.
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
        m_offset += 2;
        return true;
    }

private:
    const std::string& m_bytes;
    std::size_t m_offset = 0;
};

// Mesh file: int32 P, P x 3 float32, int32 M, M x 3 int16 in [0, P).
bool readMesh(const std::string& path, CObj3D& mesh)
{
    std::string bytes;
    if (!readBytes(path, bytes))
        return false;
    ByteReader reader(bytes);
    std::int32_t pointCount = 0;
    // Dividing the bytes left, instead of multiplying the count, cannot overflow and stops a wild
    // count before memory is reserved for it. With 36 bytes left, at most 3 points are accepted.
    if (!reader.readI32(pointCount) || pointCount < 0 ||
        reader.remaining() / 12 < static_cast<std::size_t>(pointCount))
        return false;
    std::vector<Point3> points;
    points.reserve(static_cast<std::size_t>(pointCount));
    for (std::int32_t i = 0; i < pointCount; ++i)
    {
        float v[3] = {};
        reader.readF32(v[0]);
        reader.readF32(v[1]);
        reader.readF32(v[2]);
        points.emplace_back(v[0], v[1], v[2]);
    }
    std::int32_t faceCount = 0;
    if (!reader.readI32(faceCount) || faceCount < 0 ||
        reader.remaining() / 6 < static_cast<std::size_t>(faceCount))
        return false;
    std::vector<IndexTriple> faces;
    faces.reserve(static_cast<std::size_t>(faceCount));
    for (std::int32_t t = 0; t < faceCount; ++t)
    {
        std::int16_t idx[3];
        for (std::int16_t& k : idx)
        {
            reader.readI16(k);
            // Indices are 16 bits wide, so no face can name a vertex beyond 32767, even in a mesh
            // with more points.
            if (k < 0 || k >= pointCount)
                return false;
        }
        faces.emplace_back(idx[0], idx[1], idx[2]);
    }
    // The mesh is changed after the whole file has been accepted; a refused file leaves it as it
    // was.
    mesh.clear();
    mesh.points.swap(points);
    mesh.faces.swap(faces);
    return true;
}

// N x 3 float32 without header: exactly 12 N bytes; each point (x, f y, z) times factor.
bool readField(const std::string& path, std::size_t n, double f, double factor, std::vector<Point3>& out)
{
    std::string bytes;
    if (!readBytes(path, bytes) || bytes.size() != 12 * n)
        return false;
    ByteReader reader(bytes);
    out.clear();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        float v[3] = {};
        reader.readF32(v[0]);
        reader.readF32(v[1]);
        reader.readF32(v[2]);
        // f is the sign of y and factor scales all three axes: (1, 2, 3) with f = -1 and factor 2
        // gives (2, -4, 6).
        out.emplace_back(factor * v[0], factor * f * v[1], factor * v[2]);
    }
    return true;
}

// uint32 rows, uint32 cols, rows x cols float32 row by row; the length must match.
bool readModes(const std::string& path, Matrix<float>& out)
{
    std::string bytes;
    if (!readBytes(path, bytes))
        return false;
    ByteReader reader(bytes);
    std::uint32_t rows = 0;
    std::uint32_t cols = 0;
    if (!reader.readU32(rows) || !reader.readU32(cols))
        return false;
    if (reader.remaining() != 4 * static_cast<std::uint64_t>(rows) * cols)
        return false;
    Matrix<float> modes(rows, cols);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            reader.readF32(modes.at(i, j));
    out = std::move(modes);
    return true;
}

// The classic locale fixes the decimal point as a dot, whatever global locale the program runs
// with.
bool openText(const std::string& path, std::ifstream& in)
{
    in.open(path);
    in.imbue(std::locale::classic());
    return static_cast<bool>(in);
}

// Values to the end of the file; false when the file cannot be opened or holds something else.
template <class T> bool readList(const std::string& path, std::vector<T>& out)
{
    std::ifstream in;
    if (!openText(path, in))
        return false;
    out.clear();
    T value{};
    // Extraction stops at the end or at a token that is no T, and eof() tells the two apart. An
    // empty file gives an empty list and true.
    while (in >> value)
        out.push_back(value);
    return in.eof();
}

// Indices in [0, count).
bool allBelow(const std::vector<std::int32_t>& indices, std::size_t count)
{
    return std::all_of(indices.begin(), indices.end(),
                       [count](std::int32_t index)
                       { return index >= 0 && static_cast<std::size_t>(index) < count; });
}

// The first header number is one more than the number of value rows: a header of 11 and 6 is
// followed by 10 rows of 6 values.
bool readEigenvalues(const std::string& path, Matrix<double>& out)
{
    std::ifstream in;
    if (!openText(path, in))
        return false;
    unsigned long rows = 0;
    unsigned long cols = 0;
    // With rows at 0, rows - 1 would wrap. The caps of 2^20 keep the product below within 2^40.
    if (!(in >> rows >> cols) || rows < 1 || rows > 1u << 20 || cols > 1u << 20)
        return false;
    // Every value takes at least two characters of the file: counts beyond that are no table.
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    // A file of 20 bytes is accepted for at most 11 values, so a false header cannot demand a
    // large allocation.
    if (error || (rows - 1) * static_cast<std::uintmax_t>(cols) > length / 2 + 1)
        return false;
    Matrix<double> values(static_cast<unsigned>(rows - 1), static_cast<unsigned>(cols));
    for (unsigned i = 0; i + 1 < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            if (!(in >> values.at(i, j)))
                return false;
    out = std::move(values);
    return true;
}

bool readTransform(const std::string& path, XForm& out)
{
    std::ifstream in;
    if (!openText(path, in))
        return false;
    XForm t;
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            if (!(in >> t(i, j)))
                return false;
    out = t;
    return true;
}

// The file holds a count, then that many pairs of name and length, then the index lists in the
// same order. On failure out keeps its old content.
bool readRegions(const std::string& path, bool mirrored, std::size_t vertexCount,
                 std::map<std::string, std::vector<std::uint32_t>>& out)
{
    std::ifstream in;
    if (!openText(path, in))
        return false;
    unsigned long count = 0;
    if (!(in >> count) || count > 64)
        return false;
    // A vector keeps the heads in file order, which the lists below follow; a map would sort them
    // by name.
    std::vector<std::pair<std::string, unsigned long>> heads;
    for (unsigned long k = 0; k < count; ++k)
    {
        std::string name;
        unsigned long n = 0;
        if (!(in >> name >> n) || n > vertexCount)
            return false;
        if (mirrored && name == "left")
            name = "right";
        else if (mirrored && name == "right")
            name = "left";
        heads.emplace_back(name, n);
    }
    std::map<std::string, std::vector<std::uint32_t>> regions;
    for (const auto& head : heads)
    {
        std::vector<std::uint32_t>& list = regions[head.first];
        // A name that occurs twice keeps the last of its lists.
        list.clear();
        for (unsigned long i = 0; i < head.second; ++i)
        {
            std::uint32_t index = 0;
            if (!(in >> index) || index >= vertexCount)
                return false;
            list.push_back(index);
        }
    }
    out = std::move(regions);
    return true;
}

// Text that does not start with an integer gives 0, which matches none of the numbers load tests
// for.
int templateNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

const std::vector<std::uint32_t>& region(const std::map<std::string, std::vector<std::uint32_t>>& regions,
                                         const char* name)
{
    const auto it = regions.find(name);
    if (it == regions.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

} // namespace

LSMCrownData::LSMCrownData(int method)
    : logger(std::make_shared<Logger>("morvane.models.lsmcrowndata")), method(method)
{
}

LSMCrownData::~LSMCrownData() = default;

LSMCrownData* LSMCrownData::instance(const std::string& templateName, const std::string& toothName,
                                     int method, bool mirrored)
{
    // A hit depends on tooth name and method; templateName and mirrored come into play when the
    // files are read on a miss.
    const CacheKey key(toothName, method);
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        const auto it = cache().find(key);
        if (it != cache().end())
        {
            writeConsoleLine("Reusing loaded LSMCrownData for tooth " + toothName + " with method " +
                             std::to_string(method));
            return it->second.get();
        }
    }
    // The lock is not held while the files are read, so requests for other teeth need not wait. A
    // failed load stores nothing, and the next request tries again.
    auto data = std::make_unique<LSMCrownData>(method);
    if (!data->load(templateName, toothName, method, mirrored))
        return nullptr;
    std::lock_guard<std::mutex> lock(cacheMutex());
    // Two threads that missed together: the first stored object is kept, so every crown's pointer
    // stays valid.
    const auto inserted = cache().try_emplace(key, std::move(data));
    return inserted.first->second.get();
}

void LSMCrownData::forgetLoaded()
{
    static std::vector<std::unique_ptr<LSMCrownData>> forgotten;
    std::lock_guard<std::mutex> lock(cacheMutex());
    for (auto& entry : cache())
        forgotten.push_back(std::move(entry.second));
    // The moved-from entries hold null; left in the map they would count as hits and instance
    // would return null.
    cache().clear();
}

// Files named after the template describe the average shape and the index lists, those named after
// the tooth the default mesh, its reference points and its transform. The first failure stops the
// load with the object partly filled; instance then discards it.
bool LSMCrownData::load(const std::string& templateName, const std::string& toothName, int method,
                        bool mirrored)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(DataPaths::acm()) / ("Tooth-" + templateName);
    auto file = [&folder](const std::string& name) { return (folder / name).string(); };
    const std::string& T = templateName;
    const std::string& D = toothName;
    const double f = mirrored ? -1.0 : 1.0;
    auto fail = [this](const std::string& path)
    {
        logger->error("failed to read " + path);
        return false;
    };

    const std::string average = file("avg-" + T + ".bin");
    if (!readMesh(average, averageMesh))
        return fail(average);
    const std::size_t n = averageMesh.points.size();

    const std::string sharpness = file("avg-d-" + T + "-s.bin");
    if (!readField(sharpness, n, f, 1.0, sharpnessDisplacement))
        return fail(sharpness);
    const int number = templateNumber(T);
    // For other numbers both fields stay as they were, which means empty in a new object.
    if (number == 7 || number == 8 || number == 23 || number == 24)
    {
        const std::string incisal = file("avg-d-" + T + "-w.bin");
        if (!readField(incisal, n, f, 2.0, incisalEdgeDisplacement))
            return fail(incisal);
        const std::string lineAngle = file("avg-d-" + T + "-r.bin");
        if (!readField(lineAngle, n, f, 2.0, lineAngleDisplacement))
            return fail(lineAngle);
    }

    const std::string eigen = file("eigval-" + T + ".dat");
    if (!readEigenvalues(eigen, eigenvalues))
        return fail(eigen);

    if (method == 1 || method == 2)
    {
        const std::string modesPath = file((method == 1 ? "kmeans-" : "eigvec-") + T + ".bin");
        if (!readModes(modesPath, modes) || modes.rows() != 3 * n)
            return fail(modesPath);
        logger->info("Loaded " + std::to_string(modes.cols()) + " modes: rows = " +
                     std::to_string(modes.rows()) + ", cols = " + std::to_string(modes.cols()));
    }
    else
        logger->info("No crown model data is loaded");

    const std::string defaultPath = file("default-" + D + ".bin");
    if (!readMesh(defaultPath, defaultMesh))
        return fail(defaultPath);
    if (mirrored)
        defaultMesh.flipFaces();

    const std::string extPath = file("default-" + D + "-ext.txt");
    std::vector<double> ext;
    if (!readList(extPath, ext) || ext.size() % 3 != 0)
        return fail(extPath);
    referencePoints.clear();
    // Each coordinate is divided by 25.4, so 50.8 in the file becomes 2. The test on i + 2 also
    // holds for an empty list, where size() - 2 would wrap.
    for (std::size_t i = 0; i + 2 < ext.size(); i += 3)
        referencePoints.emplace_back(ext[i] / 25.4, ext[i + 1] / 25.4, ext[i + 2] / 25.4);

    const std::string tfmPath = file("default-" + D + ".tfm");
    if (!readTransform(tfmPath, defaultTransform))
    {
        writeConsoleLine("failed to read " + tfmPath);
        return false;
    }

    // Boundary and control indices name vertices of the default mesh, which the crown moves.
    const std::size_t defaultCount = defaultMesh.points.size();
    const std::string boundaryPath = file("boundary-indices-" + T + ".txt");
    if (!readList(boundaryPath, boundaryIndices) || !allBelow(boundaryIndices, defaultCount))
        return fail(boundaryPath);
    const std::string controlPath = file("control-indices-" + T + ".txt");
    if (!readList(controlPath, controlIndices) || controlIndices.size() < 23 ||
        !allBelow(controlIndices, defaultCount))
        return fail(controlPath);
    const std::string proximityPath = file("proximity-to-boundary-" + T + ".txt");
    if (!readList(proximityPath, proximityToBoundary))
        return fail(proximityPath);

    const std::string regionPath = file("region-indices-" + T + ".txt");
    if (!readRegions(regionPath, mirrored, n, regions))
    {
        writeConsoleLine("failed to read " + regionPath);
        return false;
    }
    return true;
}

// A member of set is in the result when it neighbours another member, not by itself. Indices
// without an entry in neighbours add nothing; load checks region indices against the average mesh,
// while neighbours is sized by the default mesh.
std::set<std::int32_t>
LSMCrownData::expandToNeighbours(const std::set<std::int32_t>& set,
                                 const std::vector<std::vector<std::int32_t>>& neighbours)
{
    std::set<std::int32_t> out;
    for (std::int32_t v : set)
        if (v >= 0 && static_cast<std::size_t>(v) < neighbours.size())
            out.insert(neighbours[static_cast<std::size_t>(v)].begin(),
                       neighbours[static_cast<std::size_t>(v)].end());
    return out;
}

// Two fronts grow ring by ring over the mesh, one from the occlusal region and one from the four
// side regions; the zone is what the occlusal front reaches first. On a strip 0-1-2-3-4 with
// occlusal 0 and side 4, the first round moves the fronts to 1 and 3, the second gives 2 to the
// occlusal front, and the zone is 0, 1, 2.
void LSMCrownData::computeOcclusalZone()
{
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        // The lock is dropped during the search, so two threads may both compute the zone; the
        // second check at the end keeps the first result.
        if (!occlusalZone.empty())
            return;
    }
    std::set<std::int32_t> front;
    for (std::uint32_t v : region(regions, "occlusal"))
        front.insert(static_cast<std::int32_t>(v));
    std::set<std::int32_t> sides;
    for (const char* name : {"facial", "lingual", "left", "right"})
        for (std::uint32_t v : region(regions, name))
            sides.insert(static_cast<std::int32_t>(v));

    // One-ring neighbours of the default mesh, built here so the shared mesh stays untouched.
    std::vector<std::vector<std::int32_t>> neighbours(defaultMesh.points.size());
    for (const IndexTriple& t : defaultMesh.faces)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                if (a != b)
                {
                    std::vector<std::int32_t>& list = neighbours[static_cast<std::size_t>(t[a])];
                    if (std::find(list.begin(), list.end(), t[b]) == list.end())
                        list.push_back(t[b]);
                }

    std::set<std::int32_t> zone;
    std::set<std::int32_t> visited;
    while (!front.empty())
    {
        // After the first round the front holds vertices new to the zone, so the loop ends once it
        // has nowhere left to go.
        zone.insert(front.begin(), front.end());
        visited.insert(sides.begin(), sides.end());
        std::set<std::int32_t> next = expandToNeighbours(front, neighbours);
        // A vertex the sides hold now or held before is closed to the occlusal front. erase
        // returns the following iterator, which keeps the loop valid.
        for (auto it = next.begin(); it != next.end();)
            it = zone.count(*it) || visited.count(*it) ? next.erase(it) : std::next(it);
        // The occlusal front is updated before the sides advance, so a vertex both could reach in
        // this round goes to the zone.
        front.swap(next);
        std::set<std::int32_t> nextSides = expandToNeighbours(sides, neighbours);
        for (auto it = nextSides.begin(); it != nextSides.end();)
            it = front.count(*it) || zone.count(*it) || visited.count(*it) ? nextSides.erase(it)
                                                                           : std::next(it);
        sides.swap(nextSides);
    }

    std::lock_guard<std::mutex> lock(cacheMutex());
    if (occlusalZone.empty())
        occlusalZone.assign(zone.begin(), zone.end());
}

} // namespace KTV
