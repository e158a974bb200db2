/*
 * Describes which file each export view produces for every abutment product, and holds the blank
 * and measuring steps around the export. A file set is a vector of rows that tie a view's type to
 * a kind of output, a naming rule, a suffix and a folder, with optional callbacks. The titanium
 * set is the master table: the zirconia, conus and ASA sets copy ranges of it by position and add
 * rows of their own, while the healing set stands alone. The remaining functions compare a
 * diameter with the blank and measure the solid in export coordinates.
 */
#include "export/abutment/AbutmentWriterSteps.h"

#include "components/abutments/AbutmentComp.h"
#include "data/catalogues/Blank.h"
#include "data/production/ExportData.h"
#include "design/solids/AbutmentSolid.h"
#include "export/abutment/AbutmentTolvekVtkView.h"
#include "export/abutment/AbutmentTolvekXmlView.h"
#include "export/abutment/ExportAbutmentXmlView.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreLabModelView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportCoreSurfView.h"
#include "export/abutment/ExportImageView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/ExportViewStlView.h"
#include "export/abutment/ExportXmlTextView.h"
#include "export/abutment/TitaniumBaseStlView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumExportTextView.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/ZirconiaBaseStlView.h"
#include "export/abutment/ZirconiaExportTextView.h"
#include "export/abutment/asati/AsaTiCoreStlView.h"
#include "export/abutment/asati/AsaTiExportTextView.h"
#include "export/abutment/asati/AsaTiExportXmlView.h"
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"
#include "export/abutment/asati/AsaTiWilleminStlView.h"
#include "export/abutment/conus/ConusDICapStlView.h"
#include "export/abutment/conus/ConusExportTextView.h"
#include "export/abutment/conus/ConusWilleminStlView.h"
#include "export/abutment/ekv/EkvBaseStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"
#include "export/abutment/ekv/EkvExportCoreModelView.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/abutment/ekv/EkvExportMarginCurveIgesView.h"
#include "export/abutment/ekv/EkvExportTextView.h"
#include "export/abutment/ekv/EkvExportViewStlView.h"
#include "export/abutment/ekv/EkvExportXmlTextView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "export/abutment/ekv/EkvWilleminStlView.h"
#include "export/crown/ExportCrownView.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "export/crown/VirtualCrownTolvekXmlView.h"
#include "export/healing/HealingAbutmentTolvekVtkView.h"
#include "export/healing/HealingAbutmentTolvekXmlView.h"
#include "export/machining/TolvekPartRecord.h"
#include "export/views/ExportIgesView.h"
#include "export/writers/GenExport.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Config.h"

namespace KTV
{

namespace
{

using Row = FileSetRow;
using Folder = FileSetRow::Folder;
using Naming = FileSetRow::Naming;

} // namespace

// The rows carry callbacks that run after this function has returned, so the lambdas capture by
// value. The two healing rows are in the list whatever withHealingAbutment says; their callback
// reports the flag instead.
std::vector<FileSetRow> titaniumFileSet(int tooth, bool withHealingAbutment,
                                        const std::function<bool()>& iTero)
{
    const auto healing = [withHealingAbutment] { return withHealingAbutment; };
    // The core margin's file kind and the view's switches come from the settings.
    const auto coreMargin = [iTero](ExportView& view, std::string& fileName)
    {
        // The settings are read when the callback runs, not when the table is built, so a change
        // made in between still takes effect.
        const bool useCoreMargin = Config::getBool("Export", "UseCoreMargin");
        const bool polyline = Config::getBool("Export", "CoreMarginPolyline");
        // The switches are set only when the view really is the margin curve view, but the file
        // name gets its ending either way.
        if (auto* curve = dynamic_cast<ExportCoreMarginCurveView*>(&view))
        {
            curve->useCoreMargin = useCoreMargin;
            curve->asIges = !polyline;
            // Both flags receive the same value. iTero() is asked only for IGES output: with
            // CoreMarginPolyline on, the test stops at !polyline, the flags become false and the
            // name ends in .asc.
            curve->iTeroTransform = curve->iTeroOrientation = !polyline && iTero();
        }
        // The margin row has an empty suffix, so this callback supplies the whole ending. It must
        // agree with asIges above: .igs when that is true, .asc when it is false.
        fileName += polyline ? "_coremagin.asc" : "_coremagin.igs";
    };
    const int production = ExportData::kProductionFiles;
    const int lab = ExportData::kLabFiles;
    const int tolvek = ExportData::kTolvekOutput;
    // Row order is part of the contract, because titaniumRows picks rows by position. Counted from
    // 1, row 1 is the text, 2 to 4 the XML and two curves, 5 to 7 the STL parts, 8 to 16 the image
    // through the core lab model, 17 to 20 the abutment and healing Tolvek files, and 21 and 22
    // the virtual crown. Inserting or moving a row means adjusting the ranges in the zirconia,
    // conus and ASA sets.
    return {
        {TitaniumExportTextView::kTypeId, production, Naming::Suffix, ".txt", Folder::Export, false, true,
         false, false},
        {ExportAbutmentXmlView::kTypeId, production, Naming::Suffix, ".xml", Folder::Export, true, true,
         false, false},
        {ExportCBoreCurveIgesView::kTypeId, production, Naming::Suffix, "_cbore.igs", Folder::Export, true,
         true, false, false},
        {ExportMarginCurveIgesView::kTypeId, production, Naming::Suffix, "_margin.igs", Folder::Export, true,
         true, false, false},
        {TitaniumBaseStlView::kTypeId, production, Naming::Suffix, "_base.stl", Folder::Export, true, true,
         false, true},
        {TitaniumCoreStlView::kTypeId, production, Naming::Suffix, "_core.stl", Folder::Export, true, true,
         false, true},
        {TitaniumWilleminStlView::kTypeId, production, Naming::Suffix, "_willemin.stl", Folder::Export, true,
         true, false, true},
        {ExportImageView::kTypeId, production, Naming::Suffix, ".jpg", Folder::Export, true, true, false,
         false},
        {ExportCoreModelView::kTypeId, production, Naming::Suffix, "_coremodel.stl", Folder::Export, true,
         true, false, true},
        {ExportCrownView::kTypeId, ExportData::kCrownModelFiles, Naming::Suffix, "_crown.stl", Folder::Export,
         true, true, false, true},
        {ExportViewStlView::kTypeId, ExportData::kViewerFiles, Naming::ViewerModel, "_view.", Folder::Viewer,
         true, false, false, true},
        {ExportXmlTextView::kTypeId, ExportData::kViewerFiles, Naming::Suffix, ".xml", Folder::Viewer, true,
         false, false, false},
        {ExportAigXmlView::kTypeId, lab, Naming::CaseTooth, ".xml", Folder::Lab, true, false, true, false},
        {ExportCoreSurfView::kTypeId, lab, Naming::Suffix, "_coresurf.stl", Folder::Lab, true, false, true,
         true},
        {ExportCoreMarginCurveView::kTypeId,
         lab,
         Naming::Suffix,
         "",
         Folder::Lab,
         true,
         false,
         true,
         false,
         {},
         coreMargin},
        {ExportCoreLabModelView::kTypeId, lab, Naming::Suffix, "_corelabmodel.stl", Folder::Lab, true, false,
         true, true},
        {AbutmentTolvekXmlView::kTypeId, tolvek, Naming::Named, tolvekAbutmentDataFile(tooth) + ".xml",
         Folder::Tolvek, false, false, false, false},
        {AbutmentTolvekVtkView::kTypeId, tolvek, Naming::Named, tolvekAbutmentDataFile(tooth) + ".vtk",
         Folder::Tolvek, true, false, false, false},
        {HealingAbutmentTolvekXmlView::kTypeId, tolvek, Naming::Named,
         tolvekHealingAbutmentDataFile(tooth) + ".xml", Folder::Tolvek, false, false, false, false, healing},
        {HealingAbutmentTolvekVtkView::kTypeId, tolvek, Naming::Named,
         tolvekHealingAbutmentDataFile(tooth) + ".vtk", Folder::Tolvek, true, false, false, false, healing},
        {VirtualCrownTolvekXmlView::kTypeId, tolvek, Naming::Named,
         tolvekVirtualCrownDataFile(tooth) + ".xml", Folder::Tolvek, false, false, false, false},
        {VirtualCrownTolvekVtkView::kTypeId, tolvek, Naming::Named,
         tolvekVirtualCrownDataFile(tooth) + ".vtk", Folder::Tolvek, true, false, false, false},
    };
}

namespace
{

// Titanium rows first to last, counted from 1.
std::vector<FileSetRow> titaniumRows(const std::vector<FileSetRow>& titanium, int first, int last)
{
    // Both ends are included: first 2 and last 4 run from begin + 1 up to, but not including,
    // begin + 4, which gives rows 2, 3 and 4. The caller must keep 1 <= first <= last <= size,
    // since nothing is checked here.
    return {titanium.begin() + (first - 1), titanium.begin() + last};
}

// Fills in what the production rows of the titanium table have in common, leaving the type, the
// suffix and two flags to the caller. The callbacks stay unset, so a row that needs one cannot be
// built this way.
Row productionRow(int typeId, const char* suffix, bool selfWriting, bool stlType)
{
    return {typeId,         ExportData::kProductionFiles,
            Naming::Suffix, suffix,
            Folder::Export, selfWriting,
            true,           false,
            stlType};
}

// Appends the parts in the order given, which becomes the row order of the set. Elements of an
// initializer_list are const, so the rows are copied, callbacks included.
std::vector<FileSetRow> joined(std::initializer_list<std::vector<FileSetRow>> parts)
{
    std::vector<FileSetRow> rows;
    for (const std::vector<FileSetRow>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

} // namespace

// Passing false for the healing abutment has no influence, because the healing rows 19 and 20 lie
// outside the copied ranges. The result has 14 rows: the text, titanium rows 2 to 4, the body, and
// titanium rows 8 to 16.
std::vector<FileSetRow> zirconiaFileSet(int tooth, const std::function<bool()>& iTero)
{
    const std::vector<FileSetRow> titanium = titaniumFileSet(tooth, false, iTero);
    return joined({{productionRow(ZirconiaExportTextView::kTypeId, ".txt", false, false)},
                   titaniumRows(titanium, 2, 4),
                   {productionRow(ZirconiaBaseStlView::kTypeId, "_body.stl", true, true)},
                   titaniumRows(titanium, 8, 16)});
}

// Titanium rows 1 and 5 to 7 are replaced by rows built here, and the base now comes first. The
// two machine parts need distinct suffixes, _willemin_old.stl and _willemin.stl, or one would
// overwrite the other. Rows 17 to 22 are left out, so this set has no Tolvek files.
std::vector<FileSetRow> conusFileSet(int tooth, const std::function<bool()>& iTero)
{
    const std::vector<FileSetRow> titanium = titaniumFileSet(tooth, false, iTero);
    return joined({{productionRow(TitaniumBaseStlView::kTypeId, "_base.stl", true, true),
                    productionRow(ConusExportTextView::kTypeId, ".txt", false, false)},
                   titaniumRows(titanium, 2, 4),
                   {productionRow(TitaniumCoreStlView::kTypeId, "_core.stl", true, true),
                    productionRow(ConusWilleminStlView::kTypeId, "_willemin_old.stl", true, true),
                    productionRow(ConusDICapStlView::kTypeId, "_willemin.stl", true, true)},
                   titaniumRows(titanium, 8, 16)});
}

// The healing flag matters here because the last range runs to row 20 and so takes in both healing
// Tolvek rows; the virtual crown rows 21 and 22 stay out. The first range starts at row 4 instead
// of 2, since the product brings its own XML and a slot curve in place of the counterbore curve.
// That makes 20 rows: 3 + 2 + 2 + 13.
std::vector<FileSetRow> asaTitaniumFileSet(int tooth, bool withHealingAbutment,
                                           const std::function<bool()>& iTero)
{
    const std::vector<FileSetRow> titanium = titaniumFileSet(tooth, withHealingAbutment, iTero);
    return joined({{productionRow(AsaTiExportTextView::kTypeId, ".txt", false, false),
                    productionRow(AsaTiExportXmlView::kTypeId, ".xml", true, false),
                    productionRow(AsaTiSlotCurveIgesView::kTypeId, "_asaslot.igs", true, false)},
                   titaniumRows(titanium, 4, 5),
                   {productionRow(AsaTiCoreStlView::kTypeId, "_core.stl", true, true),
                    productionRow(AsaTiWilleminStlView::kTypeId, "_asawillemin.stl", true, true)},
                   titaniumRows(titanium, 8, 20)});
}

// The diameter comes as a callback so that it is measured only after updateExportSolid has
// returned true. On false neither the measurement nor the blank check takes place.
void checkAbutmentBlankConstraint(AbutmentComp& abutment, ExportData& data, int tooth,
                                  const std::function<double()>& measuredDiameter)
{
    if (updateExportSolid(abutment, abutment.getSolid(), data, tooth))
        checkBlankDiameter(abutment, data, tooth, measuredDiameter());
}

void checkBlankDiameter(const AbutmentComp& abutment, ExportData& data, int tooth, double diameter)
{
    if (Config::getBool("Export", "CheckBlankConstraint") && diameter > abutment.getBlank().dia)
        data.setExportResult(tooth, 9);
}

// Builds a table independent of the titanium one, so its rows can be reordered without touching
// the other sets. baseName and internalName serve only the renaming callback.
std::vector<FileSetRow> healingFileSet(const std::string& baseName, const std::string& internalName,
                                       bool useInternalName)
{
    // Everything is captured by value, because the returned rows keep this callback after the
    // parameters are gone.
    const auto name = [baseName, internalName, useInternalName](ExportView& view, std::string& fileName)
    {
        // Done before the early return below, so IGES views get their temporary subfolder even
        // when no renaming takes place. The subfolder keeps the base name in either case.
        if (auto* iges = dynamic_cast<ExportIgesView*>(&view))
            iges->setTemporarySubfolder(baseName);
        // These three are the viewer and lab files, the last three rows of the table; they stay
        // under the base name even when the internal name is in use.
        const bool keepsBaseName = view.isA(EkvExportViewStlView::kTypeId) ||
                                   view.isA(EkvExportXmlTextView::kTypeId) ||
                                   view.isA(ExportAigXmlView::kTypeId);
        // Renaming replaces a prefix, so a file name that does not start with baseName is left as
        // it is.
        if (!useInternalName || keepsBaseName || fileName.compare(0, baseName.size(), baseName) != 0)
            return;
        // Only the prefix changes: with base name "A12" and internal name "X7", "A12_core.stl"
        // becomes "X7_core.stl".
        fileName = internalName + fileName.substr(baseName.size());
        // The view's own export name changes along with the file name, so the two agree when the
        // view runs.
        view.exportName = internalName;
    };
    const int production = ExportData::kProductionFiles;
    const int viewer = ExportData::kViewerFiles;
    std::vector<FileSetRow> rows = {
        {EkvExportTextView::kTypeId, production, Naming::Suffix, ".txt", Folder::Export, false, true, false,
         false},
        {EkvExportXmlView::kTypeId, production, Naming::Suffix, ".xml", Folder::Export, true, true, false,
         false},
        {EkvExportCBoreCurveIgesView::kTypeId, production, Naming::Suffix, "_cbore.igs", Folder::Export, true,
         true, false, false},
        {EkvExportMarginCurveIgesView::kTypeId, production, Naming::Suffix, "_margin.igs", Folder::Export,
         true, true, false, false},
        {EkvBaseStlView::kTypeId, production, Naming::Suffix, "_base.stl", Folder::Export, true, true, false,
         true},
        {EkvCoreStlView::kTypeId, production, Naming::Suffix, "_core.stl", Folder::Export, true, true, false,
         true},
        {EkvWilleminStlView::kTypeId, production, Naming::Suffix, "_willemin.stl", Folder::Export, true, true,
         false, true},
        {EkvExportImageView::kTypeId, production, Naming::Suffix, ".jpg", Folder::Export, true, true, false,
         false},
        {EkvExportCoreModelView::kTypeId, production, Naming::Suffix, "_coremodel.stl", Folder::Export, true,
         true, false, true},
        {EkvExportViewStlView::kTypeId, viewer, Naming::ViewerModel, "_view_cha.", Folder::Viewer, true,
         false, false, true},
        {EkvExportXmlTextView::kTypeId, viewer, Naming::Suffix, "_h.xml", Folder::Viewer, true, false, false,
         false},
        {ExportAigXmlView::kTypeId, ExportData::kLabFiles, Naming::CaseTooth, ".xml", Folder::Lab, true,
         false, true, false},
    };
    // Overwrites prepare on every row, so a callback given to a single row in the table above
    // would be lost; row-specific handling belongs inside the lambda.
    for (FileSetRow& row : rows)
        row.prepare = name;
    return rows;
}

// A missing solid or a solid without a built mesh gives (0, 0), which a caller cannot tell apart
// from a real zero measure.
std::pair<double, double> measureAbutmentSolid(AbutmentComp& abutment, int axis, bool counterboreCut)
{
    AbutmentSolid* solid = abutment.getSolid();
    if (!solid)
        return {0.0, 0.0};
    // The flag has to be set before the mesh is requested, as it decides whether the counterbore
    // is part of what is measured. It keeps this value after the return.
    solid->setCBoreCutEnabled(counterboreCut);
    const std::shared_ptr<const TriangleMesh> built = solid->getSolidMesh();
    if (!built)
        return {0.0, 0.0};
    // The built mesh is const and shared, so the export matrix is handed to the measuring call
    // instead of being applied to the mesh as the STL views do with their copy.
    return measureAlongAxis(*built, abutment.getExportMatrix(0), axis);
}

} // namespace KTV
