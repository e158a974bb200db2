#pragma once
// The steps the abutment product writers share: the blank check and the blank measures.

#include "export/writers/FileSetRow.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class AbutmentComp;
class ExportData;

// Export resolution, then the solid brought up to date: code 2 for the tooth when it is missing
// or invalid; else checkBlankDiameter with the diameter the part measures now (mm).
void checkAbutmentBlankConstraint(AbutmentComp& abutment, ExportData& data, int tooth,
                                  const std::function<double()>& measuredDiameter);
// With the setting "Export" / "CheckBlankConstraint" on, code 9 for the tooth when diameter (mm)
// exceeds the abutment's milling blank's. Not the diameter an earlier export stored: that is 0
// before the first export and the previous design's afterwards.
void checkBlankDiameter(const AbutmentComp& abutment, ExportData& data, int tooth, double diameter);

// The titanium abutment's dispatch rows, the table the other abutment writers edit: production
// files of the tooth's folder, viewer files, lab files (the core margin's kind and switches from
// the settings "Export" / "UseCoreMargin" and "CoreMarginPolyline"; iTero answers whether the
// case's scanner is iTero) and Tolvek part files (the healing abutment's only withHealingAbutment).
std::vector<FileSetRow> titaniumFileSet(int tooth, bool withHealingAbutment,
                                        const std::function<bool()>& iTero);

// The zirconia table: its own text and body rows in place of the titanium text, base, core and
// Willemin rows; no Tolvek rows.
std::vector<FileSetRow> zirconiaFileSet(int tooth, const std::function<bool()>& iTero);
// The conus table: base and text first, then the curve and XML rows, core, the two Willemin
// parts and the titanium rows from the image on; no Tolvek rows.
std::vector<FileSetRow> conusFileSet(int tooth, const std::function<bool()>& iTero);
// The angulated-screw-access titanium table: its own text, XML, slot, core and Willemin rows, then
// the titanium rows from the image to the healing abutment's Tolvek files.
std::vector<FileSetRow> asaTitaniumFileSet(int tooth, bool withHealingAbutment,
                                           const std::function<bool()>& iTero);

// The healing abutment's table. With useInternalName every file but the viewer model, the viewer
// XML and the insertion guide starts with internalName in place of baseName, and so does the view's
// export name; IGES views keep their temporary files in the subfolder baseName.
std::vector<FileSetRow> healingFileSet(const std::string& baseName, const std::string& internalName,
                                       bool useInternalName);

// (height, diameter) in mm of the solid with the counterbore cut on or off, mapped by the export
// transform: the largest absolute coordinate along axis (0 x, 1 y, 2 z) and twice the largest
// distance of a vertex from that axis; (0, 0) without a solid or vertices.
std::pair<double, double> measureAbutmentSolid(AbutmentComp& abutment, int axis, bool counterboreCut);

} // namespace KTV
