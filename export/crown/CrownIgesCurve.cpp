/*
 * Turns a list of crown curve points into files: an IGES curve through a linked list of entities,
 * or an STL tube around the same points. Small helpers supply the start level from the
 * configuration and the name of the add-on file. Failures come back as false or a fallback value,
 * with the temporary entity list released first.
 */
#include "export/crown/CrownIgesCurve.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/mesh/TriangleMesh.h"

#include "export/iges/IgesDirectoryEntry.h"
#include "export/iges/IgesFile.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"
#include "export/views/ExportIgesView.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <filesystem>

namespace KTV
{

bool writeCrownIgesCurve(ExportIgesView& view, const std::vector<Point3>& points, const std::string& path,
                         bool closed, int level, const std::string& temporaryFolder, int suffixA, int suffixB)
{
    IgesDirectoryEntry entry;
    entry.colour = 4;
    entry.form = 0;
    entry.level = level;
    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
    if (!view.writeCurve(&points, tail, head, &entry, closed))
    {
        // A failed writeCurve may leave part of a list behind, so whatever head points to is
        // released here too.
        IgesNode::freeList(head);
        return false;
    }
    // Starts as null because the writer takes it by reference and may set it; deleting it
    // afterwards is harmless if it is still null.
    IgesGlobalSection* section = nullptr;
    const int result = IgesFile::write(path, head, 1, section, temporaryFolder, suffixA, suffixB);
    IgesNode::freeList(head);
    delete section;
    return result == IgesFile::Written;
}

int crownCurveStartLevel(Logger& logger, const std::string& message, int fallback)
{
    // Only a missing key leads to the fallback; other exceptions pass on to the caller.
    try
    {
        return Config::getInt("ZirconiaExport", "CurveStartLevel");
    }
    catch (const ConfigItemNotFound&)
    {
        logger.error(message);
        return fallback;
    }
}

std::string addOnPath(const std::string& path)
{
    // Only the last extension is dropped: "out/c12.igs" gives "out/c12_addon.stl", and
    // "out/c12.a.igs" gives "out/c12.a_addon.stl".
    const std::filesystem::path target(path);
    return target.parent_path().string() + "/" + target.stem().string() + "_addon.stl";
}

bool writeAddOnTube(const std::vector<Point3>& points, double radius, int sides, bool closed,
                    const std::string& path, Logger& logger)
{
    vtkPolyToolComp tool;
    TriangleMesh tube;
    tool.pipeAlongCurve(points, radius, 4, 3, closed, tube, sides, false);
    if (tool.writeStl(tube, path) != 0)
    {
        logger.error("Failed to save add-on STL file " + path);
        return false;
    }
    return true;
}

} // namespace KTV
