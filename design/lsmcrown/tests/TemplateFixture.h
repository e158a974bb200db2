#pragma once
// A private data root for the shape-data and statistical crown tests: DataPaths::acm() points into
// it while the fixture lives; the template folders are written by the shared fixture writer.

#include "tools/fixtures/LsmTemplates.h"

#include <filesystem>
#include <locale>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

using fixtures::TemplateShape;

// A numeric punctuation with a decimal comma, for the locale tests.
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

class TemplateFixture
{
public:
    TemplateFixture() : m_data("lsmcrown-templates") {}
    TemplateFixture(const TemplateFixture&) = delete;
    TemplateFixture& operator=(const TemplateFixture&) = delete;

    std::filesystem::path folder(const std::string& templateName) const
    {
        return m_data.acm() / ("Tooth-" + templateName);
    }
    std::filesystem::path file(const std::string& templateName, const std::string& name) const
    {
        return folder(templateName) / name;
    }
    void writeTemplate(const std::string& templateName, const std::vector<std::string>& teeth,
                       const TemplateShape& shape = TemplateShape())
    {
        fixtures::writeTemplate(m_data.acm(), templateName, teeth, shape);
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
    fixtures::DataRoot m_data;
};

} // namespace test
} // namespace KTV
