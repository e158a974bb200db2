#pragma once
// Element lines and the file frames of the abutment case and viewer XML files.

#include "export/views/ExportTextView.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Triplet.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
    // Facial_Left, Facial_Right, Lingual_Left, Lingual_Right of four corner points.
    void cornerPoints(const std::vector<Point3>& corners)
    {
        static const char* const kNames[] = {"Facial_Left", "Facial_Right", "Lingual_Left", "Lingual_Right"};
        for (std::size_t i = 0; i < 4; ++i)
            triple(kNames[i], i < corners.size() ? corners[i] : Point3());
    }
    static double small(double v) { return ExportTextView::zeroIfSmall(v, 1e-6); }

private:
    std::ostream& m_out;
    const std::string& m_indent;
};

// Writes path through the CR LF writer: the declaration line at the given precision in general
// notation, then body with indent empty. False when the file could not be written; indent is empty
// afterwards.
bool writeXmlDocument(const std::string& path, int precision, std::string& indent,
                      const std::function<void(std::ostream&)>& body);

// A viewer XML document: the root with the view's unit header, location and implant elements,
// elements (indent two blanks), the view transform element and the closing root tag.
bool writeViewerXmlFile(ExportTextView& view, std::string& indent, const std::string& path, int precision,
                        const std::string& root, int caseId, int tooth, const std::string& folder,
                        const std::function<void(std::ostream&)>& elements);

// Writes path through the CR LF writer at precision 3: the declaration line, the view's case
// opening tag, elements (indent set to two blanks meanwhile) and the closing tag. False when the
// file could not be written; indent is empty afterwards.
bool writeCaseXmlFile(ExportTextView& view, std::string& indent, const std::string& path,
                      const std::string& caseName, const std::function<void(std::ostream&)>& elements);

} // namespace KTV
