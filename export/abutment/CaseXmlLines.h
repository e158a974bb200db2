#pragma once
// Element lines and the file frame of the abutment case XML files.

#include "export/views/ExportTextView.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/vocabulary/Triplet.h"

#include <functional>
#include <ostream>
#include <string>

namespace KTV
{

// The case XML's element lines: general notation at the stream's precision, triples with single
// blanks, small values (below 1e-6) to 0 where asked.
class CaseXmlLines
{
public:
    CaseXmlLines(std::ostream& out, const std::string& indent) : m_out(out), m_indent(indent) {}

    void text(const char* name, const std::string& value) { writeXmlElement(m_out, name, value, m_indent); }
    void integer(const char* name, int value) { writeXmlElement(m_out, name, value, m_indent); }
    void flag(const char* name, bool value) { writeXmlElement(m_out, name, value, m_indent); }
    void real(const char* name, double value) { writeXmlElement(m_out, name, value, m_indent); }
    void triple(const char* name, double x, double y, double z)
    {
        const auto format = [&](double v) { return formatStreamDouble(v, m_out.flags(), m_out.precision()); };
        writeXmlElement(m_out, name, format(x) + " " + format(y) + " " + format(z), m_indent);
    }
    void triple(const char* name, const Triplet& v, bool zeroSmall = false)
    {
        if (zeroSmall)
            triple(name, small(v.x), small(v.y), small(v.z));
        else
            triple(name, v.x, v.y, v.z);
    }
    static double small(double v) { return ExportTextView::zeroIfSmall(v, 1e-6); }

private:
    std::ostream& m_out;
    const std::string& m_indent;
};

// Writes path through the CR LF writer at precision 3: the declaration line, the view's case
// opening tag, elements (indent set to two blanks meanwhile) and the closing tag. False when the
// file could not be written; indent is empty afterwards.
bool writeCaseXmlFile(ExportTextView& view, std::string& indent, const std::string& path,
                      const std::string& caseName, const std::function<void(std::ostream&)>& elements);

} // namespace KTV
