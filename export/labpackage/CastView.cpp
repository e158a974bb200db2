/*
 * Turns the casts of a case into XML text on a stream that the caller owns. A cast element is put
 * together from its type text, its escaped string attributes and the sixteen transform values, in
 * a fixed order and layout. Nothing is kept between calls and no write is checked here, so the
 * caller supplies the surrounding document and tests the stream at the end.
 */
#include "export/labpackage/CastView.h"

#include "geometry/transforms/Transformer.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"

#include <ostream>
#include <utility>

namespace KTV
{
namespace
{

const char* const aliasTypes[] = {"Unknown", "BitRegistration", "Opposing"};

// Only the value is escaped; the name must already be valid XML. Blanks and line ends are left to
// the callers, which lay out the attributes differently.
void writeAttribute(std::ostream& out, const std::string& name, const std::string& value)
{
    out << name << "=\"" << escapeXml(value) << '"';
}

} // namespace

std::string castTypeText(int castIndex)
{
    static const char* const types[] = {"Unknown", "Upper", "Lower", "UpperRestoration", "LowerRestoration"};
    return castIndex >= 0 && castIndex < 5 ? types[castIndex] : types[0];
}

void writeCastLocation(std::ostream& out, const std::string& path, const std::string& indent)
{
    out << indent << "<location ";
    writeAttribute(out, "locPath", DataPaths::relativeToRoot(path));
    out << "></location>\n";
}

void writeCastElement(std::ostream& out, int castIndex, int aliasIndex, const std::string& modelCS,
                      const std::string& model, const std::string& fileName, const std::string& format,
                      const Transformer& transform, const std::string& indent)
{
    const std::string attributeIndent = indent + "      ";
    out << indent << "<cast ";
    writeAttribute(out, "type", castTypeText(castIndex));
    out << '\n';
    const std::string alias = aliasIndex >= 0 && aliasIndex < 3 ? aliasTypes[aliasIndex] : aliasTypes[0];
    // The order of this table is the order in the file, which differs from that of the parameters.
    // It holds addresses, so alias has to be a named variable that outlives the loop.
    const std::pair<const char*, const std::string*> attributes[] = {{"aliasType", &alias},
                                                                     {"model", &model},
                                                                     {"modelCS", &modelCS},
                                                                     {"format", &format},
                                                                     {"fileName", &fileName}};
    for (const auto& [name, value] : attributes)
    {
        out << attributeIndent;
        writeAttribute(out, name, *value);
        out << '\n';
    }
    out << attributeIndent << "transform=\"";
    writeTransformValues(out, transform);
    out << "\">\n" << indent << "</cast>\n";
}

void writeTransformValues(std::ostream& out, const Transformer& transform)
{
    const std::ios::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    // Without a fixed or scientific flag, precision counts significant digits: 12.3456 is written
    // as 12.35 and 12346 as 1.235e+04.
    out.unsetf(std::ios::floatfield);
    out.precision(4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            out << transform.get(row, col);
            if (row < 3 || col < 3)
                out << ' ';
        }
    // The stream belongs to the caller, whose later numbers must not inherit this format.
    out.flags(flags);
    out.precision(precision);
}

} // namespace KTV
