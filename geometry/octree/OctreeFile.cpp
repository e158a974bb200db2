#include "geometry/octree/Octree.h"

#include "geometry/octree/OctreeParallel.h"
#include "services/AtomicFiles.h"
#include "services/ConsoleLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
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

// Reads n bytes at offset, repeating short reads; false when the file ends first or a read fails.
bool readAt(int fd, void* out, std::size_t n, std::uint64_t offset)
{
    unsigned char* to = static_cast<unsigned char*>(out);
    while (n > 0)
    {
        const ssize_t got = ::pread(fd, to, std::min(n, std::size_t(1) << 30), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        n -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

std::int32_t int32At(const unsigned char* p)
{
    const std::uint32_t u = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    std::int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

// Little-endian file values in place into host order.
void fromFileOrder(std::int32_t* values, std::size_t count)
{
    if (littleEndianHost)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        unsigned char b[4];
        std::memcpy(b, values + i, 4);
        values[i] = int32At(b);
    }
}

void fromFileOrder(double* values, std::size_t count)
{
    if (littleEndianHost)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        unsigned char b[8];
        std::memcpy(b, values + i, 8);
        std::uint64_t u = 0;
        for (int k = 7; k >= 0; --k)
            u = (u << 8) | b[k];
        std::memcpy(values + i, &u, 8);
    }
}

// Sequential reader of the tree records over a file of known size, in blocks read by offset.
// Every read is checked against the bytes left, so a count read from the file can be tested
// before anything is allocated for it.
class TreeReader
{
public:
    // Reads from start on; size is where the records end (the file's size at most), block the
    // buffer's size.
    TreeReader(int fd, std::uint64_t size, std::uint64_t start = 0, std::size_t block = 1 << 18)
        : m_fd(fd), m_size(size), m_offset(start), m_block(block), m_buffer(new unsigned char[block])
    {
    }

    // Bytes read so far, and left after them.
    std::uint64_t offset() const { return m_offset; }
    std::uint64_t remaining() const { return m_size - m_offset; }
    // The next n (at most the block) bytes, or null when the file holds fewer.
    const unsigned char* take(std::size_t n)
    {
        if (n > remaining() || (m_end - m_next < n && !fill(n)))
            return nullptr;
        const unsigned char* p = m_buffer.get() + m_next;
        m_next += n;
        m_offset += n;
        return p;
    }
    // The next n bytes into out; large ones come straight from the file.
    bool copy(void* out, std::size_t n)
    {
        if (n > remaining())
            return false;
        unsigned char* to = static_cast<unsigned char*>(out);
        const std::size_t buffered = std::min(n, m_end - m_next);
        if (buffered > 0)
            std::memcpy(to, m_buffer.get() + m_next, buffered);
        m_next += buffered;
        m_offset += buffered;
        const std::size_t left = n - buffered;
        if (left == 0)
            return true;
        if (left < m_block)
        {
            const unsigned char* p = take(left);
            if (p)
                std::memcpy(to + buffered, p, left);
            return p != nullptr;
        }
        if (!readAt(m_fd, to + buffered, left, m_offset))
            return false;
        m_offset += left;
        return true;
    }

    // Passes over the next n bytes, reading none that are not buffered.
    bool skip(std::uint64_t n)
    {
        if (n > remaining())
            return false;
        if (n <= m_end - m_next)
            m_next += std::size_t(n);
        else
            m_next = m_end = 0;
        m_offset += n;
        return true;
    }

private:
    // Keeps the unread bytes and reads on behind them, to the file's end at most.
    bool fill(std::size_t n)
    {
        const std::size_t kept = m_end - m_next;
        std::memmove(m_buffer.get(), m_buffer.get() + m_next, kept);
        m_next = 0;
        m_end = kept;
        const std::size_t more = std::size_t(std::min<std::uint64_t>(m_block - kept, remaining() - kept));
        if (!readAt(m_fd, m_buffer.get() + kept, more, m_offset + kept))
            return false;
        m_end = kept + more;
        return m_end >= n;
    }

    int m_fd;
    std::uint64_t m_size;
    std::uint64_t m_offset;
    std::size_t m_block;
    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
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

// The least and greatest of the values (0 and -1 stay when they are not passed).
__attribute__((optimize("tree-vectorize"))) void widenRange(const std::int32_t* values, std::size_t count,
                                                            std::int32_t& low, std::int32_t& high)
{
    std::int32_t l = low, h = high;
    for (std::size_t i = 0; i < count; ++i)
    {
        l = std::min(l, values[i]);
        h = std::max(h, values[i]);
    }
    low = l;
    high = h;
}

// Every index in [0, limit).
bool allBelow(const std::int32_t* values, std::size_t count, std::int32_t limit)
{
    std::int32_t low = 0, high = -1;
    widenRange(values, count, low, high);
    return low >= 0 && high < limit;
}

// What the reader learns of the tree on the way: its leaves and the range of the triangle
// numbers they list.
struct TreeSummary
{
    std::vector<OctreeNode*> leaves;
    std::int32_t lowest = 0;
    std::int32_t highest = -1;
};

// A subtree whose records lie in [begin, end) of the file, read into node.
struct Subtree
{
    OctreeNode* node;
    int level;
    std::uint64_t begin;
    std::uint64_t end;
};

// Passes over the records of a subtree with the checks that tell where they end; readNode makes
// the others when it reads them.
bool skimNode(TreeReader& in, int level)
{
    if (level > maxFileDepth)
        return false;
    const unsigned char* head = in.take(5);
    if (!head)
        return false;
    const std::int32_t count = int32At(head + 1);
    if (count < 0 || (count > 0 && head[0] == 0) || std::size_t(count) > in.remaining() / 4)
        return false;
    const bool leaf = head[0] != 0;
    if (!in.skip(4 * std::uint64_t(count) + 48))
        return false;
    if (leaf)
        return true;
    for (int c = 0; c < 8; ++c)
    {
        const unsigned char* absent = in.take(1);
        if (!absent || (*absent == 0 && !skimNode(in, level + 1)))
            return false;
    }
    return true;
}

// Reads the records of a subtree into node. With below, the subtrees at level split are only
// passed over and listed there, for readNode to read later.
bool readNode(TreeReader& in, OctreeNode& node, Octree* owner, int level, TreeSummary& summary,
              std::vector<Subtree>* below = nullptr, int split = 0)
{
    if (level > maxFileDepth)
        return false;
    const unsigned char* head = in.take(5);
    if (!head)
        return false;
    const unsigned char flag = head[0];
    const std::int32_t count = int32At(head + 1);
    // Only leaves list triangles; every index costs four bytes of the file.
    if (count < 0 || (count > 0 && flag == 0) || std::size_t(count) > in.remaining() / 4)
        return false;
    node.isLeaf = flag != 0;
    if (count > 0)
    {
        node.triangleIndices.resize(std::size_t(count));
        if (!in.copy(node.triangleIndices.data(), 4 * std::size_t(count)))
            return false;
        fromFileOrder(node.triangleIndices.data(), std::size_t(count));
        widenRange(node.triangleIndices.data(), std::size_t(count), summary.lowest, summary.highest);
    }
    const unsigned char* box = in.take(sizeof node.box);
    if (!box)
        return false;
    std::memcpy(node.box, box, sizeof node.box);
    fromFileOrder(node.box, 6);
    if (!allFinite(node.box, 6))
        return false;
    if (node.isLeaf)
    {
        summary.leaves.push_back(&node);
        return true;
    }
    for (int c = 0; c < 8; ++c)
    {
        const unsigned char* absent = in.take(1);
        if (!absent)
            return false;
        if (*absent == 0)
        {
            node.children[c].reset(new OctreeNode(owner, 0));
            if (below && level + 1 == split)
            {
                const std::uint64_t begin = in.offset();
                if (!skimNode(in, level + 1))
                    return false;
                below->push_back({node.children[c].get(), level + 1, begin, in.offset()});
            }
            else if (!readNode(in, *node.children[c], owner, level + 1, summary, below, split))
                return false;
        }
    }
    return true;
}

// Reads the tree from the start of the file into root. Threaded, the records above the subtrees of
// the second level are read first, passing over those subtrees, and the subtrees then read
// beside each other on oneTBB's workers.
bool readTree(int fd, TreeReader& in, OctreeNode& root, Octree* owner, bool threaded, TreeSummary& summary)
{
    std::vector<Subtree> subtrees;
    if (!readNode(in, root, owner, 0, summary, threaded ? &subtrees : nullptr, 2))
        return false;
    if (subtrees.empty())
        return true;
    std::vector<TreeSummary> parts(subtrees.size());
    std::vector<char> good(subtrees.size(), 0);
    octree::forRanges(subtrees.size(), 1, true,
                      [&](std::size_t first, std::size_t last)
                      {
                          for (std::size_t k = first; k < last; ++k)
                          {
                              const Subtree& subtree = subtrees[k];
                              TreeReader part(fd, subtree.end, subtree.begin, 1 << 16);
                              good[k] = readNode(part, *subtree.node, owner, subtree.level, parts[k]) &&
                                        part.offset() == subtree.end;
                          }
                      });
    std::size_t leaves = summary.leaves.size();
    for (std::size_t k = 0; k < parts.size(); ++k)
    {
        if (!good[k])
            return false;
        leaves += parts[k].leaves.size();
        summary.lowest = std::min(summary.lowest, parts[k].lowest);
        summary.highest = std::max(summary.highest, parts[k].highest);
    }
    summary.leaves.reserve(leaves);
    for (const TreeSummary& part : parts)
        summary.leaves.insert(summary.leaves.end(), part.leaves.begin(), part.leaves.end());
    return true;
}

// One of the flat arrays that follow the tree: count values of its type at a file offset.
struct FileArray
{
    std::uint64_t at;
    std::size_t count;
    double* reals;         // points and normals: checked finite
    std::int32_t* indices; // triangles: checked below limit
    std::int32_t limit;
};

// Reads the arrays in pieces, on oneTBB's workers when threaded, checking each piece while it
// is still in the cache. good[a] tells whether array a was read whole and passed its check.
void readArrays(int fd, const std::vector<FileArray>& arrays, bool threaded, std::vector<char>& good)
{
    constexpr std::size_t pieceBytes = 1 << 19;
    struct Piece
    {
        std::size_t array;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Piece> pieces;
    for (std::size_t a = 0; a < arrays.size(); ++a)
    {
        const std::size_t per = pieceBytes / (arrays[a].reals ? 8 : 4);
        for (std::size_t first = 0; first < arrays[a].count; first += per)
            pieces.push_back({a, first, std::min(per, arrays[a].count - first)});
    }
    std::vector<char> pieceGood(pieces.size(), 0);
    octree::forRanges(pieces.size(), 1, threaded,
                      [&](std::size_t begin, std::size_t end)
                      {
                          for (std::size_t p = begin; p < end; ++p)
                          {
                              const Piece& piece = pieces[p];
                              const FileArray& array = arrays[piece.array];
                              bool ok;
                              if (array.reals)
                              {
                                  double* out = array.reals + piece.first;
                                  ok = readAt(fd, out, 8 * piece.count, array.at + 8 * piece.first);
                                  if (ok)
                                  {
                                      fromFileOrder(out, piece.count);
                                      ok = allFinite(out, piece.count);
                                  }
                              }
                              else
                              {
                                  std::int32_t* out = array.indices + piece.first;
                                  ok = readAt(fd, out, 4 * piece.count, array.at + 4 * piece.first);
                                  if (ok)
                                  {
                                      fromFileOrder(out, piece.count);
                                      ok = allBelow(out, piece.count, array.limit);
                                  }
                              }
                              pieceGood[p] = ok;
                          }
                      });
    good.assign(arrays.size(), 1);
    for (std::size_t p = 0; p < pieces.size(); ++p)
        if (!pieceGood[p])
            good[pieces[p].array] = 0;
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
    const bool threaded = octree::buildsThreaded();
    const auto load = [&]
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
        {
            writeConsoleLine("failed to open the file: " + path);
            return false;
        }
        const auto started = std::chrono::steady_clock::now();
        struct Closer
        {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};

        auto fail = [&](const char* code)
        {
            writeConsoleLine("failed to read file " + path +
                             " at location (file might be corrupted): " + code);
            clear();
            return false;
        };
        // The file size bounds every count read below; nothing is allocated from a count that
        // the remaining bytes cannot hold.
        const off_t end = ::lseek(fd, 0, SEEK_END);
        if (end < 0)
            return fail("L1");
        const std::uint64_t size = std::uint64_t(end);

        clear();
        TreeReader in(fd, size);
        m_root.reset(new OctreeNode(this, 0));
        double bounds[6];
        TreeSummary summary;
        if (!readTree(fd, in, *m_root, this, threaded, summary))
            return fail("L1");
        const unsigned char* tail = in.take(sizeof bounds + 4);
        if (!tail)
            return fail("L1");
        std::memcpy(bounds, tail, sizeof bounds);
        fromFileOrder(bounds, 6);
        const std::int32_t pointCount = int32At(tail + sizeof bounds);
        if (!allFinite(bounds, 6))
            return fail("L1");
        if (pointCount < 0 || std::size_t(pointCount) > in.remaining() / 24)
            return fail("L2");

        // The counts after the points tell which arrays are read; their checks are reported in
        // file order, the first that fails.
        const std::uint64_t pointsAt = in.offset();
        const std::uint64_t countAt = pointsAt + 24 * std::uint64_t(pointCount);
        std::int32_t triangleCount = -1;
        unsigned char countBytes[4];
        if (size - countAt >= 4 && readAt(fd, countBytes, 4, countAt))
            triangleCount = int32At(countBytes);
        const char* countFailure = nullptr;
        const std::uint64_t trianglesAt = countAt + 4;
        if (triangleCount < 0)
            countFailure = "L3";
        else if (std::size_t(triangleCount) > (size - trianglesAt) / 12)
            countFailure = "L4";
        else if (size - trianglesAt - 12 * std::uint64_t(triangleCount) != 24 * std::uint64_t(triangleCount))
            countFailure = "L5";
        const bool readTriangles = countFailure == nullptr || countFailure[1] == '5';
        const bool readNormals = countFailure == nullptr;

        std::unique_ptr<double[]> points(new double[3 * std::size_t(pointCount) + 1]);
        std::unique_ptr<std::int32_t[]> triangles;
        std::unique_ptr<double[]> normals;
        std::vector<FileArray> arrays{{pointsAt, 3 * std::size_t(pointCount), points.get(), nullptr, 0}};
        if (readTriangles)
        {
            triangles.reset(new std::int32_t[3 * std::size_t(triangleCount) + 1]);
            arrays.push_back(
                {trianglesAt, 3 * std::size_t(triangleCount), nullptr, triangles.get(), pointCount});
        }
        if (readNormals)
        {
            normals.reset(new double[3 * std::size_t(triangleCount) + 1]);
            arrays.push_back({trianglesAt + 12 * std::uint64_t(triangleCount), 3 * std::size_t(triangleCount),
                              normals.get(), nullptr, 0});
        }
        std::vector<char> good;
        readArrays(fd, arrays, threaded, good);
        if (!good[0])
            return fail("L2");
        if (readTriangles && !good[1])
            return fail("L4");
        if (countFailure)
            return fail(countFailure);
        // The tree must index the triangles that the file holds.
        if (summary.lowest < 0 || summary.highest >= triangleCount)
            return fail("L6");
        if (!good[2])
            return fail("L5");

        std::memcpy(m_bounds, bounds, sizeof bounds);
        m_points = std::move(points);
        m_pointCount = pointCount;
        m_triangles = std::move(triangles);
        m_normals = std::move(normals);
        m_triangleCount = triangleCount;
        m_leafCount = summary.leaves.size();
        m_threadedBuild = threaded;
        // The leaves' corner lists are made beside the search arrays' layout.
        const std::vector<OctreeNode*>& leaves = summary.leaves;
        octree::both(
            threaded,
            [&]
            {
                octree::forRanges(leaves.size(), 256, threaded,
                                  [&](std::size_t first, std::size_t last)
                                  {
                                      for (std::size_t k = first; k < last; ++k)
                                          leaves[k]->collectCorners();
                                  });
            },
            [&] { buildSearchIndex(); });

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << "Octree::Load time: " << elapsed.count() << " sec.";
        writeConsoleLine(line.str());
        return true;
    };
    bool loaded = false;
    // The stale temporaries beside the file go while it is read.
    octree::both(
        threaded, [&] { removeStaleTemporaries(path); }, [&] { loaded = load(); });
    return loaded;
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
