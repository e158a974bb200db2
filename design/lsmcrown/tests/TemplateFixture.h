#pragma once
// A private data root for the shape-data and statistical crown tests: DataPaths::acm() points into
// it while the fixture lives; the template folders are written by the shared fixture writer.

#include "tools/fixtures/LsmTemplates.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace KTV
{
namespace test
{

using fixtures::TemplateShape;

class TemplateFixture
{
public:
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
    TemplateFixture(const TemplateFixture&) = delete;
    TemplateFixture& operator=(const TemplateFixture&) = delete;

    std::filesystem::path folder(const std::string& templateName) const
    {
        return m_root / "templates" / "acm" / ("Tooth-" + templateName);
    }
    std::filesystem::path file(const std::string& templateName, const std::string& name) const
    {
        return folder(templateName) / name;
    }
    void writeTemplate(const std::string& templateName, const std::vector<std::string>& teeth,
                       const TemplateShape& shape = TemplateShape())
    {
        fixtures::writeTemplate(m_root / "templates" / "acm", templateName, teeth, shape);
    }

    static std::vector<float> domePoints(const TemplateShape& shape) { return fixtures::domePoints(shape); }
    static float modeValue(unsigned row, unsigned column, unsigned rows)
    {
        return fixtures::modeValue(row, column, rows);
    }
    static void writeFloats(const std::filesystem::path& path, const std::vector<std::uint32_t>& header,
                            const std::vector<float>& values)
    {
        fixtures::writeFloats(path, header, values);
    }
    static void putI32(std::ostream& out, std::int32_t value) { fixtures::putI32(out, value); }

private:
    std::filesystem::path m_root;
};

} // namespace test
} // namespace KTV
