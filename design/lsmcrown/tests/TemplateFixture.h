#pragma once
// Writes small synthetic shape-model template folders (little-endian) under a private data root, and
// breaks single files of them, for the shape-data and statistical crown tests.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace KTV
{
namespace test
{

struct TemplateShape
{
    int rows = 8; // grid rows and columns of the dome
    int cols = 8;
    unsigned modeCount = 4;       // columns of the modes files
    unsigned eigenvalueCount = 4; // rows of the eigenvalue file
    unsigned controlCount = 23;
};

class TemplateFixture
{
public:
    // A fresh data root; DataPaths::acm() points into it while the fixture lives.
    TemplateFixture()
    {
        static int counter = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("lsmcrown-templates-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_root / "templates" / "acm");
        ::setenv("QUORVANE_ROOT", m_root.string().c_str(), 1);
        ::setenv("QUORVANE_APP", "", 1);
    }
    ~TemplateFixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    std::filesystem::path folder(const std::string& templateName) const
    {
        return m_root / "templates" / "acm" / ("Tooth-" + templateName);
    }
    std::filesystem::path file(const std::string& templateName, const std::string& name) const
    {
        return folder(templateName) / name;
    }

    // Vertex i of the dome (inches): a grid in x-z, y the dome height (occlusal is -y).
    static std::vector<float> domePoints(const TemplateShape& s)
    {
        std::vector<float> p;
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c)
            {
                const float x = 0.04f * (c - 0.5f * (s.cols - 1)) / (s.cols - 1) * 4.0f;
                const float z = 0.04f * (r - 0.5f * (s.rows - 1)) / (s.rows - 1) * 4.0f;
                p.push_back(x);
                p.push_back(-(0.2f - 2.0f * (x * x + z * z)));
                p.push_back(z);
            }
        return p;
    }
    static std::vector<std::int16_t> domeFaces(const TemplateShape& s)
    {
        std::vector<std::int16_t> f;
        for (int r = 0; r + 1 < s.rows; ++r)
            for (int c = 0; c + 1 < s.cols; ++c)
            {
                const int k = r * s.cols + c;
                const int add[6] = {k, k + 1, k + s.cols, k + 1, k + s.cols + 1, k + s.cols};
                for (int v : add)
                    f.push_back(static_cast<std::int16_t>(v));
            }
        return f;
    }

    // Mode k, row i (3 values per vertex): orthonormal columns built from cosines.
    static float modeValue(unsigned i, unsigned k, unsigned rows)
    {
        return static_cast<float>(std::sqrt(2.0 / rows) * std::cos(M_PI * (i + 0.5) * (k + 1) / rows));
    }

    void writeTemplate(const std::string& templateName, const std::vector<std::string>& teeth,
                       const TemplateShape& s = TemplateShape())
    {
        std::filesystem::create_directories(folder(templateName));
        const std::string& T = templateName;
        const std::vector<float> points = domePoints(s);
        const std::vector<std::int16_t> faces = domeFaces(s);
        const unsigned n = static_cast<unsigned>(points.size() / 3);
        writeMesh(file(T, "avg-" + T + ".bin"), points, faces);

        for (const char* suffix : {"-s", "-w", "-r"})
        {
            std::vector<float> field(points.size());
            for (std::size_t i = 0; i < field.size(); ++i)
                field[i] = 0.001f * static_cast<float>((i % 7) + 1) * (suffix[1] == 's' ? 1.0f : 0.5f);
            writeFloats(file(T, "avg-d-" + T + suffix + ".bin"), {}, field);
        }

        std::ofstream eig(file(T, "eigval-" + T + ".dat"));
        eig << s.eigenvalueCount + 1 << " " << 1 << "\n";
        for (unsigned k = 0; k < s.eigenvalueCount; ++k)
            eig << 0.5 / (k + 1) << "\n";
        eig.close();

        std::vector<float> modes(static_cast<std::size_t>(3) * n * s.modeCount);
        std::vector<float> centres(modes.size());
        for (unsigned i = 0; i < 3 * n; ++i)
            for (unsigned k = 0; k < s.modeCount; ++k)
            {
                modes[i * s.modeCount + k] = modeValue(i, k, 3 * n);
                centres[i * s.modeCount + k] = points[i] + modeValue(i, k, 3 * n) * 0.01f;
            }
        writeFloats(file(T, "eigvec-" + T + ".bin"), {3 * n, s.modeCount}, modes);
        writeFloats(file(T, "kmeans-" + T + ".bin"), {3 * n, s.modeCount}, centres);

        for (const std::string& D : teeth)
        {
            writeMesh(file(T, "default-" + D + ".bin"), points, faces);
            std::ofstream ext(file(T, "default-" + D + "-ext.txt"));
            for (int k = 0; k < 4; ++k)
                ext << 25.4 * (k == 1) << " " << 25.4 * (k == 2) * 0.5 << " " << 25.4 * (k == 3) * 2 << "\n";
            std::ofstream tfm(file(T, "default-" + D + ".tfm"));
            tfm << "1 0 0 0.1\n0 1 0 0.2\n0 0 1 0.3\n0 0 0 1\n";
        }

        std::ofstream boundary(file(T, "boundary-indices-" + T + ".txt"));
        for (int c = 0; c < s.cols; ++c)
            boundary << c << " ";
        std::ofstream control(file(T, "control-indices-" + T + ".txt"));
        for (unsigned k = 0; k < s.controlCount; ++k)
            control << (k * 5) % n << "\n";
        std::ofstream proximity(file(T, "proximity-to-boundary-" + T + ".txt"));
        for (unsigned i = 0; i < n; ++i)
            proximity << (i / s.cols) * 0.1 << "\n";

        // Occlusal: the centre 2 x 2; facial row 0, lingual the last row, left column 0, right the last.
        std::map<std::string, std::vector<unsigned>> regions;
        const int mid = (s.rows / 2) * s.cols + s.cols / 2;
        regions["occlusal"] = {unsigned(mid), unsigned(mid - 1), unsigned(mid - s.cols),
                               unsigned(mid - s.cols - 1)};
        for (int c = 0; c < s.cols; ++c)
        {
            regions["facial"].push_back(unsigned(c));
            regions["lingual"].push_back(unsigned((s.rows - 1) * s.cols + c));
        }
        for (int r = 1; r + 1 < s.rows; ++r)
        {
            regions["left"].push_back(unsigned(r * s.cols));
            regions["right"].push_back(unsigned(r * s.cols + s.cols - 1));
        }
        std::ofstream reg(file(T, "region-indices-" + T + ".txt"));
        reg << regions.size() << "\n";
        for (const auto& r : regions)
            reg << r.first << " " << r.second.size() << "\n";
        for (const auto& r : regions)
        {
            for (unsigned v : r.second)
                reg << v << " ";
            reg << "\n";
        }
    }

    static void writeMesh(const std::filesystem::path& path, const std::vector<float>& points,
                          const std::vector<std::int16_t>& faces)
    {
        std::ofstream out(path, std::ios::binary);
        putI32(out, static_cast<std::int32_t>(points.size() / 3));
        for (float v : points)
            putF32(out, v);
        putI32(out, static_cast<std::int32_t>(faces.size() / 3));
        for (std::int16_t i : faces)
        {
            const auto u = static_cast<std::uint16_t>(i);
            out.put(static_cast<char>(u & 0xff));
            out.put(static_cast<char>(u >> 8));
        }
    }
    static void writeFloats(const std::filesystem::path& path, const std::vector<std::uint32_t>& header,
                            const std::vector<float>& values)
    {
        std::ofstream out(path, std::ios::binary);
        for (std::uint32_t h : header)
            putI32(out, static_cast<std::int32_t>(h));
        for (float v : values)
            putF32(out, v);
    }
    static void putI32(std::ostream& out, std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            out.put(static_cast<char>((u >> (8 * b)) & 0xff));
    }
    static void putF32(std::ostream& out, float value)
    {
        std::uint32_t u = 0;
        std::memcpy(&u, &value, 4);
        putI32(out, static_cast<std::int32_t>(u));
    }

private:
    std::filesystem::path m_root;
};

} // namespace test
} // namespace KTV
