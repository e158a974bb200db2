/*
 * Writes an XML description of one crown: its tooth number, its margin points, a matrix for the
 * screw-retained temporary kinds and the name of one construction file. definition gathers all
 * values first, prepares the folders and backs up the old file, then passes a callback that writes
 * the text to replaceTextFileWith. The element writers share the indent member as the current
 * depth, so the callback sets it before each change of level. Construction file names have to be
 * added before definition runs.
 */
#include "export/crown/CrownAxsysXmlView.h"

#include "components/crowns/CementedCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "export/crown/CrownExportValues.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/ConsoleLine.h"
#include "services/CrLfStream.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <ostream>
#include <sstream>

namespace KTV
{

namespace
{

// "ASA", "DOVREN" or "CRC" for a temporary crown, else "Unknown".
std::string crownKind(DetermineMaterial& material)
{
    // The order of the tests decides: a crown that is not temporary is Unknown even with an
    // angulated access, and a temporary one with such an access is ASA even if it also counts as
    // DOVREN.
    if (!material.isTempCrown())
        return "Unknown";
    if (material.isAngulatedScrewAccess())
        return "ASA";
    if (material.isDovrenCrown() || material.isDovrenTemp())
        return "DOVREN";
    return "CRC";
}

// "(" a ", " b ", " c ")" in the stream's default format.
std::string triple(double a, double b, double c)
{
    // A fresh stream keeps the default six significant digits, so 1.23456789 becomes 1.23457. The
    // text goes to the console lines only.
    std::ostringstream text;
    text << "(" << a << ", " << b << ", " << c << ")";
    return text.str();
}

// The channel frame of the temporary crown's screw access in the export frame: origin between the
// top and bottom points, z towards the check point; zeros for a check point on that origin.
Transformer channelFrame(CementedCrownComp& crown)
{
    Point3 top, bottom, check;
    Vector3 topDirection, bottomDirection;
    // The call fills both directions too, but the axis is taken from the points alone.
    crown.getAsaExportGeometry(top, bottom, topDirection, bottomDirection, check);
    const Point3 middle((top.x + bottom.x) / 2.0, (top.y + bottom.y) / 2.0, (top.z + bottom.z) / 2.0);
    Vector3 axis(check.x - middle.x, check.y - middle.y, check.z - middle.z);
    Transformer frame;
    // An axis shorter than 1e-6 has no usable direction, and normalising it would divide by almost
    // nothing; the frame then stays as constructed.
    if (axis.length() >= 1e-6)
        frameFromAxis(middle, axis.getNormalized(), &frame, nullptr);
    return frame;
}

} // namespace

CrownAxsysXmlView::CrownAxsysXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {kTypeId}),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.CrownAxsysXmlView"))
{
}

CrownAxsysXmlView::~CrownAxsysXmlView() = default;

// Returns false for a component that is not a cemented crown, for a folder that cannot be had and
// for a failed write. The last two are logged, the first is not.
bool CrownAxsysXmlView::definition(std::string path)
{
    auto* crown = dynamic_cast<CementedCrownComp*>(getComponent());
    if (!crown)
        return false;
    const int tooth = crown->getToothNumber();
    DetermineMaterial material(crown->getCaseIdNumber(), tooth);
    const std::string kind = crownKind(material);
    const std::vector<Point3> margin = exportMarginPoints(*crown);

    // The viewer root has to exist already; only the case folder below it may be created.
    if (DataPath::ensureDirectory(DataPaths::viewer(), false) != 0)
    {
        m_logger->error("CrownAxsysXmlView::definition - Could not find Viewer directory!");
        return false;
    }
    const std::string folder = DataPath::parentDirectory(path);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        m_logger->error(
            "CrownAxsysXmlView::definition - Could not find and create the case Viewer directory!");
        return false;
    }
    // The backup must come before the write, which replaces the file at this path. Its result is
    // not checked, so it does not decide whether the export goes on.
    DataPath::backupFile(path, folder);

    double tiltX = 0.0, tiltY = 0.0, tiltZ = 0.0, offsetX = 0.0, offsetY = 0.0, offsetZ = 0.0;
    Transformer frame;
    crown->getBlankTiltAndOffset(tiltX, tiltY, tiltZ, offsetX, offsetY, offsetZ, &frame);
    // The frame holds its axes in columns 0 to 2 and its origin in column 3, so the top three rows
    // of a column give one vector.
    const auto column = [&](int c) { return triple(frame.get(0, c), frame.get(1, c), frame.get(2, c)); };
    writeConsoleLine("Vector Dir: " + triple(tiltX, tiltY, tiltZ));
    writeConsoleLine("Position  : " + triple(offsetX, offsetY, offsetZ));
    writeConsoleLine("** X axis : " + column(0));
    writeConsoleLine("** Y axis : " + column(1));
    writeConsoleLine("** Z axis : " + column(2));
    writeConsoleLine("** Origin : " + column(3));
    writeConsoleLine("");

    const bool withImplant = kind == "ASA" || kind == "DOVREN";
    Transformer implantGeometry;
    if (withImplant)
    {
        // An ASA crown uses the frame of its screw channel, a DOVREN crown the blank frame just
        // printed. Working on a copy leaves that frame as it was.
        implantGeometry = kind == "ASA" ? channelFrame(*crown) : frame;
        // The file wants the vectors in rows: an origin (1, 2, 3) from the fourth column ends up
        // in the elements _30, _31 and _32.
        implantGeometry.transpose();
    }
    // Only the first name is written; later ones have no effect on the file. With none added, the
    // Filename element is still written, with empty text.
    const std::string fileName = constructionFiles.empty() ? std::string() : constructionFiles.front();

    const auto fill = [&](std::ostream& out)
    {
        out.precision(6);
        // Starting from an empty indent keeps depth left by earlier use of the writers out of this
        // file.
        indent.clear();
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        writeXmlTag(out, "ConstuctionInfo", indent);
        indent = "  ";
        writeXmlTag(out, "Teeth", indent);
        indent = "    ";
        writeXmlTag(out, "Tooth", indent);
        indent = "      ";
        writeXmlElement(out, "Number", tooth, indent);
        // The margin appears in both branches but under different element names, and only the
        // branch without implant states a ReconstructionType.
        if (withImplant)
        {
            writeXmlElement(out, "ImplantType", std::string("WithoutAbutment"), indent);
            writePointList(out, "MarginEmergenceProfile", margin);
            writeMatrixElement(out, "MatrixImplantGeometry", implantGeometry);
            writeXmlElement(out, "FilenameImplantGeometry", std::string("Generic"), indent);
        }
        else
        {
            writeXmlElement(out, "ReconstructionType", std::string("AnatomicCrown"), indent);
            writeXmlElement(out, "ImplantType", std::string("None"), indent);
            writePointList(out, "Margin", margin);
        }
        indent = "    ";
        writeXmlTag(out, "/Tooth", indent);
        indent = "  ";
        writeXmlTag(out, "/Teeth", indent);
        writeXmlTag(out, "ConstructionFileList", indent);
        indent = "    ";
        writeXmlTag(out, "ConstructionFile", indent);
        indent = "      ";
        writeXmlElement(out, "Filename", fileName, indent);
        // This element carries the crown kind, so a crown that is not temporary is written as
        // Unknown.
        writeXmlElement(out, "MaterialName", kind, indent);
        writeXmlTag(out, "ToothNumbers", indent);
        // The eight blanks are one level below the current six; passing them directly saves
        // changing the member for a single line.
        writeXmlElement(out, "int", tooth, "        ");
        writeXmlTag(out, "/ToothNumbers", indent);
        writeXmlElement(out, "PartType", std::string("Crown"), indent);
        indent = "    ";
        writeXmlTag(out, "/ConstructionFile", indent);
        indent = "  ";
        writeXmlTag(out, "/ConstructionFileList", indent);
        // The fixed count matches the single ConstructionFile element above and has to change
        // together with it.
        writeXmlElement(out, "ConstructionFileCount", 1, indent);
        indent.clear();
        writeXmlTag(out, "/ConstuctionInfo", indent);
        // The stream remembers an earlier write error, so one check at the end covers the whole
        // text.
        return static_cast<bool>(out);
    };
    std::string error;
    const bool written = replaceTextFileWith(path, fill, error);
    // The callback may have stopped halfway or not run at all, so the indent is cleared here on
    // both outcomes.
    indent.clear();
    if (!written)
    {
        m_logger->error("CrownAxsysXmlView::definition - could not open Axsys xml file!");
        return false;
    }
    return true;
}

// The XML does not pass through here; definition writes it by itself.
bool CrownAxsysXmlView::body(std::ostream& out)
{
    return ExportView::body(out);
}

void CrownAxsysXmlView::addConstructionFile(std::string name)
{
    constructionFiles.push_back(std::move(name));
}

void CrownAxsysXmlView::writeVec3(std::ostream& out, const Point3& point)
{
    writeXmlTag(out, "Vec3", indent);
    // The deeper indent is a local copy, so the member still fits the closing tag.
    const std::string inner = indent + "  ";
    writeXmlElement(out, "x", point.x, inner);
    writeXmlElement(out, "y", point.y, inner);
    writeXmlElement(out, "z", point.z, inner);
    writeXmlTag(out, "/Vec3", indent);
}

void CrownAxsysXmlView::writePointList(std::ostream& out, const std::string& name,
                                       const std::vector<Point3>& points)
{
    writeXmlTag(out, name, indent);
    // Here the member itself must move, because writeVec3 takes its depth from it. It is put back
    // before the closing tag; an empty list gives just the two tags.
    const std::string outer = indent;
    indent += "  ";
    for (const Point3& point : points)
        writeVec3(out, point);
    indent = outer;
    writeXmlTag(out, "/" + name, indent);
}

void CrownAxsysXmlView::writeMatrixElement(std::ostream& out, const std::string& name,
                                           const Transformer& matrix)
{
    writeXmlTag(out, name, indent);
    const std::string inner = indent + "  ";
    // The names are row then column, counted from 0, so _03 is the last element of the first row.
    // The matrix is written as passed in; any transposing is up to the caller.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            writeXmlElement(out, "_" + std::to_string(row) + std::to_string(column), matrix.get(row, column),
                            inner);
    writeXmlTag(out, "/" + name, indent);
}

} // namespace KTV
