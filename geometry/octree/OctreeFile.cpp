#include "geometry/octree/Octree.h"

#include "services/AtomicFiles.h"
#include "services/ConsoleLine.h"
#include "services/ThreadPool.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

namespace KTV
{

namespace
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const bool littleEndianHost = true;
#else
const bool littleEndianHost = false;
#endif

// Deepest node record accepted from a file; builds use depth 7 or less.
const int maxFileDepth = 64;

// Little-endian reader over a file of known size. Every read is checked against the bytes
// left, so a count read from the file can be tested before anything is allocated for it.
class Reader
{
public:
    Reader(std::FILE* file, std::uint64_t size) : m_file(file), m_remaining(size) {}

    std::uint64_t remaining() const { return m_remaining; }
    bool byte(unsigned char& v) { return raw(&v, 1); }
    bool int32(std::int32_t& v)
    {
        unsigned char p[4];
        if (!raw(p, 4))
            return false;
        const std::uint32_t u = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool doubles(double* out, std::size_t count)
    {
        if (count > m_remaining / 8)
            return false;
        if (count == 0)
            return true;
        if (!raw(out, 8 * count))
            return false;
        if (!littleEndianHost)
            for (std::size_t i = 0; i < count; ++i)
            {
                unsigned char b[8];
                std::memcpy(b, out + i, 8);
                std::uint64_t u = 0;
                for (int k = 7; k >= 0; --k)
                    u = (u << 8) | b[k];
                std::memcpy(out + i, &u, 8);
            }
        return true;
    }
    bool int32s(std::int32_t* out, std::size_t count)
    {
        if (count > m_remaining / 4)
            return false;
        if (count == 0)
            return true;
        if (!raw(out, 4 * count))
            return false;
        if (!littleEndianHost)
            for (std::size_t i = 0; i < count; ++i)
            {
                unsigned char b[4];
                std::memcpy(b, out + i, 4);
                const std::uint32_t u = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                                        (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
                std::memcpy(out + i, &u, 4);
            }
        return true;
    }

private:
    // Small reads come from a block buffer; large ones go straight into their array.
    bool raw(void* out, std::size_t n)
    {
        if (n > m_remaining)
            return false;
        unsigned char* to = static_cast<unsigned char*>(out);
        const std::size_t buffered = std::min(n, m_end - m_next);
        if (buffered > 0)
            std::memcpy(to, m_buffer.data() + m_next, buffered);
        m_next += buffered;
        to += buffered;
        std::size_t left = n - buffered;
        if (left >= blockSize)
        {
            if (std::fread(to, 1, left, m_file) != left)
                return false;
            left = 0;
        }
        else if (left > 0)
        {
            m_buffer.resize(blockSize);
            m_end = std::fread(m_buffer.data(), 1, blockSize, m_file);
            m_next = 0;
            if (m_end < left)
                return false;
            std::memcpy(to, m_buffer.data(), left);
            m_next = left;
        }
        m_remaining -= n;
        return true;
    }

    static constexpr std::size_t blockSize = 1 << 16;
    std::FILE* m_file;
    std::uint64_t m_remaining;
    std::vector<unsigned char> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
};

// Fills the corner lists of one root subtree.
class CornerCollector : public Thread
{
public:
    explicit CornerCollector(OctreeNode& node) : Thread(true), m_node(node) {}
    void run() override { m_node.collectCorners(); }

private:
    OctreeNode& m_node;
};

// Fills the corner lists of the root's subtrees on worker threads while the loader goes on;
// join() (also run by the destructor) waits for them.
class CornerCollection
{
public:
    explicit CornerCollection(OctreeNode& root)
    {
        if (root.isLeaf)
        {
            root.collectCorners();
            return;
        }
        for (auto& child : root.children)
            if (child)
            {
                m_workers.push_back(std::make_shared<CornerCollector>(*child));
                m_workers.back()->start();
            }
    }
    ~CornerCollection() { join(); }
    void join()
    {
        boost::this_thread::disable_interruption noInterruption;
        for (const auto& worker : m_workers)
            worker->join();
        m_workers.clear();
    }

private:
    std::vector<std::shared_ptr<CornerCollector>> m_workers;
};

// Every value finite: no exponent field of all ones. Vectorised: a file's arrays pass here.
__attribute__((optimize("tree-vectorize"))) bool allFinite(const double* values, std::size_t count)
{
    std::uint64_t bad = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint64_t u;
        std::memcpy(&u, values + i, 8);
        bad |= (((u >> 52) & 0x7ffu) + 1) >> 11;
    }
    return bad == 0;
}

// Reads count doubles in blocks and checks each block while it is still in the cache.
bool readFinite(Reader& in, double* out, std::size_t count)
{
    const std::size_t block = 1 << 15;
    for (std::size_t done = 0; done < count; done += block)
    {
        const std::size_t n = std::min(block, count - done);
        if (!in.doubles(out + done, n) || !allFinite(out + done, n))
            return false;
    }
    return true;
}

// Every index in [0, limit).
__attribute__((optimize("tree-vectorize"))) bool allBelow(const std::int32_t* values, std::size_t count,
                                                          std::int32_t limit)
{
    std::int32_t low = 0, high = -1;
    for (std::size_t i = 0; i < count; ++i)
    {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    return low >= 0 && high < limit;
}

// What the reader learns of the tree on the way: its leaves and the range of the triangle
// numbers they list.
struct TreeSummary
{
    std::size_t leaves = 0;
    std::int32_t lowest = 0;
    std::int32_t highest = -1;
};

bool readNode(Reader& in, OctreeNode& node, Octree* owner, int level, TreeSummary& summary)
{
    if (level > maxFileDepth)
        return false;
    unsigned char flag = 0;
    std::int32_t count = 0;
    if (!in.byte(flag) || !in.int32(count))
        return false;
    // Only leaves list triangles; every index costs four bytes of the file.
    if (count < 0 || (count > 0 && flag == 0) || std::size_t(count) > in.remaining() / 4)
        return false;
    node.isLeaf = flag != 0;
    node.triangleIndices.resize(std::size_t(count));
    if (!in.int32s(node.triangleIndices.data(), std::size_t(count)) || !in.doubles(node.box, 6) ||
        !allFinite(node.box, 6))
        return false;
    for (std::int32_t t : node.triangleIndices)
    {
        summary.lowest = std::min(summary.lowest, t);
        summary.highest = std::max(summary.highest, t);
    }
    if (node.isLeaf)
    {
        ++summary.leaves;
        return true;
    }
    for (int c = 0; c < 8; ++c)
    {
        unsigned char absent = 0;
        if (!in.byte(absent))
            return false;
        if (absent == 0)
        {
            node.children[c].reset(new OctreeNode(owner, 0));
            if (!readNode(in, *node.children[c], owner, level + 1, summary))
                return false;
        }
    }
    return true;
}

// Little-endian writer into a buffer that is flushed to the stream in large blocks.
class Writer
{
public:
    explicit Writer(std::ostream& out) : m_out(out) { m_buffer.reserve(blockSize); }
    ~Writer() = default;

    void byte(unsigned char v) { put(&v, 1); }
    void int32(std::int32_t v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        put(b, 4);
    }
    void int32s(const std::int32_t* v, std::size_t count)
    {
        if (littleEndianHost && count > 64)
        {
            flush();
            m_out.write(reinterpret_cast<const char*>(v), std::streamsize(4 * count));
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            int32(v[i]);
    }
    void doubles(const double* v, std::size_t count)
    {
        if (littleEndianHost && count > 64)
        {
            flush();
            m_out.write(reinterpret_cast<const char*>(v), std::streamsize(8 * count));
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            std::uint64_t u;
            std::memcpy(&u, v + i, 8);
            unsigned char b[8];
            for (int k = 0; k < 8; ++k)
                b[k] = static_cast<unsigned char>(u >> (8 * k));
            put(b, 8);
        }
    }
    bool flush()
    {
        if (!m_buffer.empty())
            m_out.write(reinterpret_cast<const char*>(m_buffer.data()), std::streamsize(m_buffer.size()));
        m_buffer.clear();
        return bool(m_out);
    }

private:
    static constexpr std::size_t blockSize = 1 << 20;
    void put(const unsigned char* p, std::size_t n)
    {
        if (m_buffer.size() + n > blockSize)
            flush();
        m_buffer.insert(m_buffer.end(), p, p + n);
    }

    std::ostream& m_out;
    std::vector<unsigned char> m_buffer;
};

void writeNode(Writer& out, const OctreeNode& node)
{
    out.byte(node.isLeaf ? 1 : 0);
    out.int32(static_cast<std::int32_t>(node.triangleIndices.size()));
    for (std::int32_t t : node.triangleIndices)
        out.int32(t);
    out.doubles(node.box, 6);
    if (node.isLeaf)
        return;
    for (const auto& child : node.children)
    {
        out.byte(child ? 0 : 1);
        if (child)
            writeNode(out, *child);
    }
}

} // namespace

bool Octree::Load(const std::string& path)
{
    removeStaleTemporaries(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        writeConsoleLine("failed to open the file: " + path);
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    struct Closer
    {
        std::FILE* file;
        ~Closer() { std::fclose(file); }
    } closer{file};

    // The file size bounds every count read below; nothing is allocated from a count that
    // the remaining bytes cannot hold.
    std::uint64_t size = 0;
    const bool sized = std::fseek(file, 0, SEEK_END) == 0 &&
                       [&]
    {
        const long end = std::ftell(file);
        size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        return end >= 0;
    }() && std::fseek(file, 0, SEEK_SET) == 0;

    auto fail = [&](const char* code)
    {
        writeConsoleLine("failed to read file " + path + " at location (file might be corrupted): " + code);
        clear();
        return false;
    };
    if (!sized)
        return fail("L1");

    clear();
    Reader in(file, size);
    m_root.reset(new OctreeNode(this, 0));
    double bounds[6];
    std::int32_t pointCount = 0;
    TreeSummary summary;
    if (!readNode(in, *m_root, this, 0, summary) || !in.doubles(bounds, 6) || !allFinite(bounds, 6) ||
        !in.int32(pointCount))
        return fail("L1");
    if (pointCount < 0 || std::size_t(pointCount) > in.remaining() / 24)
        return fail("L2");
    std::unique_ptr<double[]> points(new double[3 * std::size_t(pointCount) + 1]);
    if (!readFinite(in, points.get(), 3 * std::size_t(pointCount)))
        return fail("L2");
    std::int32_t triangleCount = 0;
    if (!in.int32(triangleCount) || triangleCount < 0)
        return fail("L3");
    if (std::size_t(triangleCount) > in.remaining() / 12)
        return fail("L4");
    std::unique_ptr<std::int32_t[]> triangles(new std::int32_t[3 * std::size_t(triangleCount) + 1]);
    if (!in.int32s(triangles.get(), 3 * std::size_t(triangleCount)) ||
        !allBelow(triangles.get(), 3 * std::size_t(triangleCount), pointCount))
        return fail("L4");
    if (std::size_t(triangleCount) != in.remaining() / 24 || in.remaining() % 24 != 0)
        return fail("L5");
    // The tree must index the triangles that the file holds.
    if (summary.lowest < 0 || summary.highest >= triangleCount)
        return fail("L6");

    // The leaves' corner lists are made while the normals are read and the search arrays laid
    // out; every failure below waits for them before the octree is cleared.
    m_triangles = std::move(triangles);
    m_triangleCount = triangleCount;
    CornerCollection corners(*m_root);
    std::unique_ptr<double[]> normals(new double[3 * std::size_t(triangleCount) + 1]);
    if (!readFinite(in, normals.get(), 3 * std::size_t(triangleCount)))
    {
        corners.join();
        return fail("L5");
    }

    std::memcpy(m_bounds, bounds, sizeof bounds);
    m_points = std::move(points);
    m_pointCount = pointCount;
    m_normals = std::move(normals);
    m_leafCount = summary.leaves;
    buildSearchIndex();
    corners.join();

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << "Octree::Load time: " << elapsed.count() << " sec.";
    writeConsoleLine(line.str());
    return true;
}

bool Octree::Save(const std::string& path) const
{
    if (!m_root)
        return false;
    std::string error;
    const bool ok = replaceFileWith(
        path, [&](std::ostream& file) { return write(file); }, error);
    if (!ok)
        writeConsoleLine("failed to save the octree: " + error);
    return ok;
}

bool Octree::write(std::ostream& file) const
{
    if (!m_root)
        return false;
    Writer out(file);
    writeNode(out, *m_root);
    out.doubles(m_bounds, 6);
    out.int32(m_pointCount);
    out.doubles(m_points.get(), 3 * std::size_t(m_pointCount));
    const std::int32_t triangleCount = m_triangles ? m_triangleCount : 0;
    out.int32(triangleCount);
    out.int32s(m_triangles.get(), 3 * std::size_t(triangleCount));
    out.doubles(m_normals.get(), 3 * std::size_t(triangleCount));
    return out.flush();
}

} // namespace KTV
