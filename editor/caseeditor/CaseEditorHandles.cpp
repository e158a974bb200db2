// The case editor's handle factories, handle sets and export view lists.

#include "editor/caseeditor/CaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "editor/3DWidgets/ArchCurveWidget.h"
#include "editor/3DWidgets/ArchHandleWidget.h"
#include "editor/3DWidgets/ArchPlaneWidget.h"
#include "editor/3DWidgets/BaseHandleWidget.h"
#include "editor/3DWidgets/ContactAreaWidget.h"
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "editor/3DWidgets/MarginHandleWidget.h"
#include "editor/3DWidgets/POIHandleWidget.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <mutex>

namespace brandel
{

namespace
{

// The Config section behind readPositive, readColor and the tube switch in readHandleSettings. The
// path-of-insertion marker and the emergence height switch read other sections, so renaming this
// one leaves them alone.
constexpr const char* kWidgets = "3DWidgets";

// A positive number from the section, or the default: missing keeps it quietly, 0 or less with a
// WARN naming section and key.
double readPositive(const KTV::Logger& logger, const std::string& key, double fallback, bool& found)
{
    // Cleared before the lookup, so a missing key and a rejected value both leave it false. The
    // caller reuses one flag for two keys, so an old true must not survive.
    found = false;
    try
    {
        const double value = KTV::Config::getDouble(kWidgets, key);
        // A NaN fails this comparison too and ends in the warning, just like 0 or a negative
        // number. For example -1 is logged and gives fallback, while 0.3 is returned as read.
        if (value > 0.0)
        {
            found = true;
            return value;
        }
        logger.warn(std::string(kWidgets) + "*" + key + " reads " + std::to_string(value) +
                    "; the built-in value stays");
    }
    catch (const std::exception&)
    {
    }
    return fallback;
}

// Reads a comma-separated colour from the widget section. When Config throws, the fallback is used
// without a log line, so a mistyped key shows up only as an unchanged colour.
Color readColor(const std::string& key, const Color& fallback)
{
    try
    {
        return KTV::Config::getColor(kWidgets, key, ",");
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

} // namespace

// Gathers the look of one handle before it is built. The normal colour has a key per handle, so
// handleName "Abutment.CoreFacial" reads "Abutment.CoreFacial.Color", while SelectedColor and
// LineWidth are shared by the handles configured through here.
CaseEditor::HandleSettings CaseEditor::readHandleSettings(const std::string& sizeKey, double sizeDefault,
                                                          bool archCube, const std::string& tubeKey,
                                                          const std::string& handleName, const Color& color,
                                                          const Color& selectedColor) const
{
    HandleSettings settings;
    // With an empty tubeKey nothing is looked up and linesAsTubes keeps its HandleSettings
    // default. Unlike the reads below, an exception from this one passes to the caller.
    if (!tubeKey.empty())
        settings.linesAsTubes = KTV::Config::getBool(kWidgets, tubeKey);
    bool found = false;
    const double size = readPositive(*m_logger, sizeKey, sizeDefault, found);
    // The factor of four applies to a configured size only; the default counts as final. With
    // archCube set, a configured 0.5 becomes 2.0, but a sizeDefault of 0.5 stays 0.5.
    settings.size = archCube && found ? 4.0 * size : size;
    settings.color = readColor(handleName + ".Color", color);
    settings.selectedColor = readColor("SelectedColor", selectedColor);
    // This call overwrites found, so the size has to be scaled before it.
    settings.lineWidth = readPositive(*m_logger, "LineWidth", 2.0, found);
    return settings;
}

// Registers a new widget with the scene and then gives it its look. The widget belongs to this
// method until addComponentView returns; after that nothing here deletes it, and callers use their
// pointer just to add handles.
void CaseEditor::placeHandle(SceneManager* sceneManager, HandleWidget* widget, ComponentView* parent,
                             int kind, const double* offset, const HandleSettings& settings) const
{
    try
    {
        sceneManager->addComponentView(widget, parent);
    }
    catch (...)
    {
        // A throwing addComponentView is taken to mean that the scene did not keep the widget, so
        // it is freed here. The rethrow keeps the caller from going on with the dead pointer.
        delete widget;
        throw;
    }
    // Stays outside the try: once registration has succeeded, deleting the widget on a later
    // exception would pull it from under the scene.
    widget->configure(kind, offset, settings.color, settings.selectedColor, settings.size, settings.lineWidth,
                      settings.linesAsTubes);
}

// The implicit conversion to the base pointer needs the complete CombinedArchComponentView type,
// which this file includes.
ComponentView* CaseEditor::archParentView(CombinedArchComponentView* archView)
{
    return archView;
}

// Gives a cemented crown with isAsaEnabled one sphere that carries three handles. A null crown and
// a crown of another type both end quietly, because dynamic_cast returns null for either.
void CaseEditor::createScrewAccessHandles(SceneManager* sceneManager, KTV::SRCrownComp* crown)
{
    auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(crown);
    if (!cemented || !cemented->isAsaEnabled())
        return;
    const int number = crown->getId();
    // Both bounds are included: 901 and 932 give "TempCrown.ASA", 900 and 933 give "SRC.ASA". The
    // choice rests on the id, whereas createSRCAbutmentHandles tells temporary crowns by their
    // type.
    const std::string name = number >= 901 && number <= 932 ? "TempCrown.ASA" : "SRC.ASA";
    const Color red(1.0, 0.0, 0.0, 1.0, "Color");
    const double offset[3] = {0.0, 0.0, 0.0};
    // Red is passed for both states, so the defaults show no colour change on selection.
    auto* widget =
        createSphereSizedHandle<SRCAbutmentHandleWidget, Sphere>(sceneManager, crown, name, offset, red, red);
    // Ids 29 to 31 start right after the highest one the cut-back markers in
    // createSRCAbutmentHandles can reach, 5 + 23 = 28. Both sets use SRCAbutmentHandleWidget, so
    // their ids must stay apart.
    widget->addHandle({29, 0, 1});
    widget->addHandle({30, 1, 1});
    widget->addHandle({31, 2, 1});
}

// Builds 58 curve widgets, 29 per arch, in two passes: the first constructs them, the second
// registers and configures them. Both arches must be non-null, since the view names are built from
// the dereferenced pointers.
void CaseEditor::createArchCurveHandles(SceneManager* sceneManager, ArchComponent* upperArch,
                                        ArchComponent* lowerArch, ComponentView* parentView,
                                        const std::string& name, const double* offset, const Color& color,
                                        const Color& selectedColor)
{
    const Color normal = color;
    const Color selected = selectedColor;
    struct Row
    {
        ArchComponent* arch;
        const char* letter;
        // Added to the loop counter to give the number a widget receives, which therefore starts
        // at 18 on the lower arch and at 2 on the upper one.
        int base;
    };
    std::vector<ArchCurveWidget*> widgets;
    // The lower arch comes first, so its widgets fill the first 29 places and are registered
    // before those of the upper arch.
    for (const Row& row : {Row{lowerArch, "L", 18}, Row{upperArch, "U", 2}})
    {
        const std::string prefix = makeViewName(name, *row.arch) + "." + row.letter;
        // The name suffix starts at 2 on both arches, while the number passed on follows base. For
        // j = 3 on the lower arch the name ends in ".L.S.5" and the number is 21.
        for (int j = 0; j < 14; ++j)
            widgets.push_back(
                new ArchCurveWidget(row.arch, prefix + ".S." + std::to_string(j + 2), j + row.base, 0));
        // This series has one widget more than the one above: i reaches 14, so the last suffix is
        // 16 and the last number is 32 on the lower arch and 16 on the upper. The final argument,
        // 1 instead of 0, tells the two series apart.
        for (int i = 0; i < 15; ++i)
            widgets.push_back(
                new ArchCurveWidget(row.arch, prefix + ".B." + std::to_string(i + 2), i + row.base, 1));
    }
    for (std::size_t k = 0; k < widgets.size(); ++k)
    {
        try
        {
            sceneManager->addComponentView(widgets[k], parentView);
        }
        catch (...)
        {
            // Widgets before k are already with the scene and must not be touched. The one at k
            // failed and the later ones were not offered yet, so these are freed; a failure at k =
            // 10 deletes places 10 to 57.
            for (std::size_t rest = k; rest < widgets.size(); ++rest)
                delete widgets[rest];
            throw;
        }
        // Size 0.2, line width 2.0 and no tubes are fixed here. This path does not go through
        // readHandleSettings, so the size and LineWidth keys read there do not reach these
        // widgets.
        widgets[k]->configure(Custom, offset, normal, selected, 0.2, 2.0, false);
        // The ids restart at 0 in each curve widget; what separates one widget from another is the
        // arch, number and series given to its constructor.
        widgets[k]->addHandle({0, 0, -1});
        widgets[k]->addHandle({1, 1, -1});
        widgets[k]->addHandle({2, 2, -1});
    }
}

// Makes the plane widget of one arch with a fixed size, leaving line width and tube flag at the
// HandleSettings defaults. It comes back registered but without handles, which createArchHandles
// adds; the caller must not delete it. The arch must be non-null.
ArchPlaneWidget* CaseEditor::createArchPlaneWidget(SceneManager* sceneManager, ArchComponent* arch,
                                                   ComponentView* parentView, const std::string& name,
                                                   const double* offset, const Color& color,
                                                   const Color& selectedColor)
{
    HandleSettings settings;
    settings.size = 0.2;
    settings.color = color;
    settings.selectedColor = selectedColor;
    auto* widget = new ArchPlaneWidget(arch, makeViewName(name, *arch));
    placeHandle(sceneManager, widget, parentView, Custom, offset, settings);
    return widget;
}

// Serves the Custom rows of createCrownHandles, which adds the handle definitions and hidden sides
// to the returned widget. The size is fixed at 0.2, and no parent view is passed on. The crown
// must be non-null.
ContactAreaWidget* CaseEditor::createContactAreaWidget(SceneManager* sceneManager, KTV::CrownComp* crown,
                                                       const std::string& name, const double* offset,
                                                       const Color& color, const Color& selectedColor)
{
    HandleSettings settings;
    settings.size = 0.2;
    settings.color = color;
    settings.selectedColor = selectedColor;
    auto* widget = new ContactAreaWidget(crown, makeViewName(name, *crown));
    placeHandle(sceneManager, widget, nullptr, Custom, offset, settings);
    return widget;
}

// Solves one tooth unit again. A number without a unit is logged and otherwise ignored, so callers
// need not check for it first.
void CaseEditor::refreshToothUnit(int toothNumber)
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    if (!unit)
    {
        m_logger->warn("refreshToothUnit: no tooth unit " + std::to_string(toothNumber));
        return;
    }
    // No parameter changes; the solve runs and, with a valid abutment, the snapshot is recorded.
    KTV::UpdateToothUnit update(unit, std::string(), 0.0);
    update.compute(true, false);
}

namespace
{

// A marker of a fixed handle set: "x-" in hiddenSides hides it seen along -x.
struct HandleRow
{
    // Kept as a bare pointer, so the text must outlive the table; the string literals used in the
    // rows do.
    const char* name;
    HandleKind kind;
    Color color;
    // Three numbers each: the id of the handle within its widget class, an axis index from 0 to 2,
    // and a direction of 1 or -1.
    std::vector<HandleDefinition> definitions;
    // A listed side sets its m_fadeMode slot to false. Sides left out are not touched, so an empty
    // list keeps whatever the widget starts with.
    std::vector<std::string> hiddenSides;
};

// Maps a side to its slot in m_fadeMode and m_fadeRule: "x-" 0, "x+" 1, "y-" 2, "y+" 3, "z-" 4,
// "z+" 5. The text needs two characters and an axis letter from x to z; a smaller letter would
// wrap round to a huge index. A second character other than '+' counts as minus.
std::size_t sideSlot(const std::string& side)
{
    return static_cast<std::size_t>(2 * (side[0] - 'x') + (side[1] == '+' ? 1 : 0));
}

// Shorthand for an opaque colour. Components are passed on unclamped; createAbutmentHandles asks
// for a blue of 1.1.
Color rgb(double r, double g, double b)
{
    return Color(r, g, b, 1.0, "Color");
}

// Does for the POITool section what readColor does for the widget section, with the same silent
// fallback.
Color poiToolColor(const std::string& key, const Color& fallback)
{
    try
    {
        return KTV::Config::getColor("POITool", key, ",");
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

} // namespace

// Builds an abutment's handles from row tables in a fixed order: common rows, anterior or
// posterior rows, middle rows, the path-of-insertion marker, then the draft rows. A null argument
// builds nothing. No id occurs twice across these tables, and createHealingAbutmentHandles uses 55
// to 59 of the same widget class, so a new row needs a free id.
void CaseEditor::createAbutmentHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment)
{
    if (!sceneManager || !abutment)
        return;
    const Color blueish = rgb(0.4, 0.4, 1.1), blue = rgb(0.2, 0.2, 0.9), orange = rgb(1.0, 0.5, 0.0),
                yellow = rgb(0.85, 0.85, 0.35), green = rgb(0.05, 0.6, 0.05), selected = rgb(0.2, 0.8, 0.2);
    // Named by what they hide. For example xxy leaves "y+" and both z sides, while fossa leaves
    // "y+" alone, so its two lines are seen from a single direction.
    const std::vector<std::string> ys = {"y-", "y+"}, xy = {"x-", "x+", "y-", "y+"}, xxy = {"x-", "x+", "y-"},
                                   fossa = {"x-", "x+", "y-", "z-", "z+"};
    const std::vector<HandleRow> common = {
        {"Abutment.CoreFacial", Sphere, blueish, {{26, 1, -1}, {20, 2, 1}}, {}},
        {"Abutment.CoreLingual", Sphere, blue, {{27, 1, -1}, {21, 2, -1}}, {}},
        {"Abutment.CoreLeft", Sphere, blue, {{22, 0, 1}, {33, 1, 1}}, {}},
        {"Abutment.CoreRight", Sphere, blue, {{23, 0, -1}, {34, 1, -1}}, {}},
        {"Abutment.OcclusalFacial", Sphere, orange, {{28, 1, -1}, {24, 2, -1}}, ys},
        {"Abutment.CuspFacialRoundWidthRight", CubeLine, yellow, {{35, 0, 1}, {17, 1, -1}}, xy},
        {"Abutment.CuspFacialRoundWidthLeft", CubeLine, yellow, {{36, 0, -1}, {16, 1, -1}}, xy},
        {"Abutment.CuspFacialRadiusFace", CubeLine, yellow, {{43, 2, -1}}, ys},
        {"Abutment.CuspFacialRadiusLing", CubeLine, yellow, {{44, 2, 1}}, ys}};
    // On an anterior abutment this one sphere stands in for the twelve posterior rows.
    const std::vector<HandleRow> anterior = {
        {"Abutment.CingulumRadius", Sphere, green, {{31, 2, 1}, {32, 1, 1}}, {}}};
    // The ".line" and ".cube" rows come in pairs, with two ids on the line and a third on the
    // cube. They hide different sides: the line stays visible along "y+", where the cube is
    // hidden.
    const std::vector<HandleRow> posterior = {
        {"Abutment.OcclusalLingual", Sphere, green, {{29, 1, -1}, {25, 2, 1}}, ys},
        {"Abutment.CuspLingualWidthMDLeft.line", Line, yellow, {{12, 1, 1}, {2, 2, 1}}, xxy},
        {"Abutment.CuspLingualWidthMDLeft.cube", Cube, yellow, {{42, 0, -1}}, xy},
        {"Abutment.CuspLingualWidthMDRight.line", Line, yellow, {{13, 1, 1}, {3, 2, -1}}, xxy},
        {"Abutment.CuspLingualWidthMDRight.cube", Cube, yellow, {{41, 0, 1}}, xy},
        {"Abutment.CuspLingualRoundWidthRight", CubeLine, yellow, {{37, 0, 1}, {19, 1, 1}}, xy},
        {"Abutment.CuspLingualRoundWidthLeft", CubeLine, yellow, {{38, 0, -1}, {18, 1, 1}}, xy},
        {"Abutment.CuspLingualRadiusFace", CubeLine, yellow, {{45, 2, -1}}, ys},
        {"Abutment.CuspLingualRadiusLing", CubeLine, yellow, {{46, 2, 1}}, ys},
        {"Abutment.OcclusalFossa", Sphere, green, {{30, 1, -1}}, ys},
        {"Abutment.FossaAngleLeft", Line, yellow, {{14, 1, 1}, {4, 2, 1}}, fossa},
        {"Abutment.FossaAngleRight", Line, yellow, {{15, 1, 1}, {5, 2, -1}}, fossa}};
    // Needed by both kinds of abutment, but kept out of the common table because these widgets are
    // created after the anterior or posterior ones.
    const std::vector<HandleRow> middle = {
        {"Abutment.OcclusalCenter", SphereLine, orange, {{6, 2, -1}, {7, 0, -1}, {9, 1, -1}}, {}},
        {"Abutment.CuspWidthMDLeft.line", Line, yellow, {{10, 1, 1}, {0, 2, 1}}, xxy},
        {"Abutment.CuspWidthMDLeft.cube", Cube, yellow, {{40, 0, -1}}, xy},
        {"Abutment.CuspWidthMDRight.line", Line, yellow, {{11, 1, -1}, {1, 2, -1}}, xxy},
        {"Abutment.CuspWidthMDRight.cube", Cube, yellow, {{39, 0, 1}}, xy}};
    const std::vector<HandleRow> draft = {
        {"Abutment.PoiDraft", SphereLine, green, {{8, 2, 1}}, {"y-", "y+", "z-", "z+"}},
        {"Abutment.PoiDraftLeft", SphereLine, green, {{53, 0, 1}}, xy},
        {"Abutment.PoiDraftRight", SphereLine, green, {{54, 0, -1}}, xy}};

    const double offset[3] = {0.0, 0.0, 0.0};
    // Turns one row into a widget. The switch is needed because the handle kind is a template
    // argument of the factories and cannot be passed as a run-time value. Locals are captured by
    // reference, so the lambda must not outlive this call.
    auto make = [&](const HandleRow& row)
    {
        HandleWidget* widget = nullptr;
        switch (row.kind)
        {
        case Sphere:
            widget = createSphereSizedHandle<AbutmentHandleWidget, Sphere>(sceneManager, abutment, row.name,
                                                                           offset, row.color, selected);
            break;
        case Cube:
            widget = createCubeSizedHandle<AbutmentHandleWidget, Cube>(sceneManager, abutment, row.name,
                                                                       offset, row.color, selected);
            break;
        case SphereLine:
            widget = createAngleHandle<AbutmentHandleWidget, SphereLine>(sceneManager, abutment, row.name,
                                                                         offset, row.color, selected);
            break;
        // Line rows use the width factory here, whereas createCrownHandles sends them through the
        // angle factory; keep that in mind before merging the two lambdas.
        case Line:
            widget = createWidthHandle<AbutmentHandleWidget, Line>(sceneManager, abutment, row.name, offset,
                                                                   row.color, selected);
            break;
        // Meant for CubeLine, but a Custom row would land here as well and be built as a CubeLine,
        // so a new kind needs its own case.
        default:
            widget = createWidthHandle<AbutmentHandleWidget, CubeLine>(sceneManager, abutment, row.name,
                                                                       offset, row.color, selected);
            break;
        }
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
        // A row with "y-" and "y+", for instance, clears slots 2 and 3.
        for (const std::string& side : row.hiddenSides)
            widget->m_fadeMode[sideSlot(side)] = false;
    };
    for (const HandleRow& row : common)
        make(row);
    // Both operands are const vectors of the same type, so the conditional yields a reference and
    // neither table is copied.
    for (const HandleRow& row : abutment->isAnterior() ? anterior : posterior)
        make(row);
    for (const HandleRow& row : middle)
        make(row);

    // The path-of-insertion marker, hidden until the POI tool shows it.
    const Color poiColor =
        poiToolColor("Color", Color(216.0 / 255.0, 216.0 / 255.0, 90.0 / 255.0, 0.9, "Color"));
    const Color poiSelected = poiToolColor("SelectedColor", Color(1.0, 1.0, 50.0 / 255.0, 0.9, "Color"));
    // Depth is not handed to the widget; it just decides how the "y-" side is treated below.
    // Without a configured value the 4.0 counts as positive.
    double depth = 4.0;
    try
    {
        depth = KTV::Config::getDouble("POITool", "Depth");
    }
    catch (const std::exception&)
    {
    }
    // Made outside the tables because it has its own widget class, its own colours from the
    // POITool section and the Custom kind combined with sphere sizing.
    auto* poi = createSphereSizedHandle<POIHandleWidget, Custom>(sceneManager, abutment, "Abutment.POI",
                                                                 offset, poiColor, poiSelected);
    poi->addHandle({47, 2, -1});
    poi->addHandle({48, 0, -1});
    poi->setVisible(false);
    poi->m_fadeRule[sideSlot("y+")] = {1.0, 0.9};
    // A positive depth gives "y-" the same fade rule as "y+". At 0 or below, the marker is hidden
    // along "y-" instead, so a Depth of -2 leaves just the "y+" rule set here.
    if (depth > 0.0)
        poi->m_fadeRule[sideSlot("y-")] = {1.0, 0.9};
    else
        poi->m_fadeMode[sideSlot("y-")] = false;

    for (const HandleRow& row : draft)
        make(row);
}

// Builds five spheres with one handle each, ids 55 to 59 on axis 1, and hides them in both views
// along y. A null argument builds nothing.
void CaseEditor::createHealingAbutmentHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment)
{
    if (!sceneManager || !abutment)
        return;
    const Color orange = rgb(1.0, 0.5, 0.0), selected = rgb(0.2, 0.8, 0.2);
    const double offset[3] = {0.0, 0.0, 0.0};
    const std::pair<const char*, int> rows[] = {{"Abutment.HealingFacial", 55},
                                                {"Abutment.HealingLingual", 56},
                                                {"Abutment.HealingLeft", 57},
                                                {"Abutment.HealingRight", 58},
                                                {"Abutment.HealingCenter", 59}};
    for (const auto& [name, id] : rows)
    {
        auto* widget = createSphereSizedHandle<AbutmentHandleWidget, Sphere>(sceneManager, abutment, name,
                                                                             offset, orange, selected);
        widget->addHandle({id, 1, -1});
        widget->m_fadeMode[sideSlot("y-")] = false;
        widget->m_fadeMode[sideSlot("y+")] = false;
    }
}

// Builds the handles of the abutment's base. The ids 0 to 11 belong to BaseHandleWidget, so they
// may repeat numbers that createAbutmentHandles uses with AbutmentHandleWidget.
void CaseEditor::createBaseHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment)
{
    if (!sceneManager || !abutment)
        return;
    const Color orange = rgb(1.0, 0.5, 0.0), green = rgb(0.05, 0.6, 0.05), yellow = rgb(0.85, 0.85, 0.35),
                selected = rgb(0.2, 0.8, 0.2);
    const std::vector<std::string> ys = {"y-", "y+"}, yz = {"y-", "y+", "z-", "z+"},
                                   xy = {"x-", "x+", "y-", "y+"};
    // The ids follow one side order: facial, lingual, left, right. Spheres carry n and n + 4, so
    // the left one has 2 and 6, and the radius rows carry n + 8, which makes the left radius 10.
    const std::vector<HandleRow> rows = {{"Base.EPSFacial", Sphere, orange, {{0, 1, 1}, {4, 2, -1}}, ys},
                                         {"Base.EPSLingual", Sphere, green, {{1, 1, 1}, {5, 2, 1}}, ys},
                                         {"Base.EPSLeft", Sphere, green, {{2, 1, 1}, {6, 0, -1}}, ys},
                                         {"Base.EPSRight", Sphere, green, {{3, 1, 1}, {7, 0, 1}}, ys},
                                         {"Base.EPSRadiusFacial", CubeLine, yellow, {{8, 2, -1}}, yz},
                                         {"Base.EPSRadiusLingual", CubeLine, yellow, {{9, 2, 1}}, yz},
                                         {"Base.EPSRadiusLeft", CubeLine, yellow, {{10, 0, -1}}, xy},
                                         {"Base.EPSRadiusRight", CubeLine, yellow, {{11, 0, 1}}, xy}};
    const double offset[3] = {0.0, 0.0, 0.0};
    for (const HandleRow& row : rows)
    {
        // A row that is not a Sphere is built as a CubeLine, which fits the two kinds in the
        // table. A third kind would need its own branch.
        HandleWidget* widget =
            row.kind == Sphere ? static_cast<HandleWidget*>(createSphereSizedHandle<BaseHandleWidget, Sphere>(
                                     sceneManager, abutment, row.name, offset, row.color, selected))
                               : createWidthHandle<BaseHandleWidget, CubeLine>(
                                     sceneManager, abutment, row.name, offset, row.color, selected);
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
        for (const std::string& side : row.hiddenSides)
            widget->m_fadeMode[sideSlot(side)] = false;
    }
}

// Adds markers in stages. A temporary crown gets the lingual and occlusal offsets; other crowns
// also get facial, left and right. Cut-back markers follow just for a cemented crown that has a
// solid with a crownStyle other than 0 or 1.
void CaseEditor::createSRCAbutmentHandles(SceneManager* sceneManager, KTV::SRCrownComp* crown)
{
    if (!sceneManager || !crown)
        return;
    const bool temporary = dynamic_cast<KTV::TempCrownComp*>(crown) != nullptr;
    const std::string prefix = temporary ? "SRCT." : "SRC.";
    const Color orange = rgb(1.0, 0.5, 0.0), green = rgb(0.05, 0.6, 0.05), cutback = rgb(0.1, 0.1, 0.6),
                selected = rgb(0.2, 0.8, 0.2);
    const double offset[3] = {0.0, 0.0, 0.0};
    // Creates one sphere and adds its definitions. The braced list passed in lives until the call
    // ends, which is enough because it is read right here and not kept.
    auto marker = [&](const std::string& name, const Color& color, const Color& selectedColor,
                      std::initializer_list<HandleDefinition> definitions)
    {
        auto* widget = createSphereSizedHandle<SRCAbutmentHandleWidget, Sphere>(sceneManager, crown, name,
                                                                                offset, color, selectedColor);
        for (const HandleDefinition& definition : definitions)
            widget->addHandle(definition);
    };
    if (!temporary)
    {
        // Ids go with the side and not with the order of creation. Lingual keeps 1 and occlusal
        // keeps 4 whether or not these three markers exist.
        marker(prefix + "FacialOffset", orange, selected, {{0, 2, -1}});
        marker(prefix + "LeftOffset", green, selected, {{2, 0, -1}});
        marker(prefix + "RightOffset", green, selected, {{3, 0, 1}});
    }
    marker(prefix + "LingualOffset", green, selected, {{1, 2, 1}});
    marker(prefix + "OcclusalOffset", green, selected, {{4, 1, -1}});

    auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(crown);
    // Null both for a crown that is not cemented and for one without a solid, so the check below
    // covers the two cases at once.
    const KTV::CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
    if (temporary || !solid || solid->crownStyle == 0 || solid->crownStyle == 1)
        return;
    // The keys name six points per list; further points get no marker.
    const int n = static_cast<int>(cemented->crownOffsetParameters().getFullCrownLeftControlPoints().size());
    if (n > 6)
    {
        // The flag is static, so the warning appears once per run of the program: a second crown
        // with a long list is cut to six without another message.
        static std::once_flag warned;
        std::call_once(warned,
                       [&]
                       {
                           m_logger->warn("createSRCAbutmentHandles: a cut-back list of " +
                                          std::to_string(n) + " points; markers for the first six only");
                       });
    }
    // An empty list makes no pass. With n = 4 the left markers 0 to 3 take ids 5 to 8 on axis 1
    // and 11 to 14 on axis 2, and the right markers 0 to 2 take 17 to 19 and 23 to 25. The steps
    // of six keep the four id ranges apart for up to six points.
    for (int i = 0; i < std::min(n, 6); ++i)
    {
        // The same colour is given for both states, unlike the offset markers, which have a
        // separate selected colour.
        marker("SRC.PartialCutbackControlLeft" + std::to_string(i), cutback, cutback,
               {{i + 5, 1, 1}, {i + 11, 2, 1}});
        // Tests the uncapped n: six points give five right markers, but seven give six, because i
        // = 5 is then no longer the last point. The 2 is part of the name, so i = 0 yields
        // "Right20".
        if (i < n - 1)
            marker("SRC.PartialCutbackControlRight2" + std::to_string(i), cutback, cutback,
                   {{i + 17, 1, 1}, {i + 23, 2, 1}});
    }
}

// Builds the crown's handles in three steps: the front table, one handle per custom morph point,
// then the back table. Facts about the crown are read once at the start, and make drops the rows
// whose condition does not hold. A null argument builds nothing.
void CaseEditor::createCrownHandles(SceneManager* sceneManager, KTV::CrownComp* crown)
{
    if (!sceneManager || !crown)
        return;
    // Like rgb but with an alpha, which the half-transparent Yt of the flat position widgets
    // needs.
    auto colour = [](double r, double g, double b, double a) { return Color(r, g, b, a, "Color"); };
    const Color O = colour(1.0, 0.5, 0.0, 1.0), R = colour(0.9, 0.2, 0.2, 1.0),
                Y = colour(0.85, 0.85, 0.35, 1.0), Yt = colour(0.85, 0.85, 0.35, 0.5),
                B = colour(0.2, 0.2, 0.9, 1.0), G = colour(0.2, 0.8, 0.2, 1.0),
                D = colour(0.05, 0.6, 0.05, 1.0), W = colour(1.0, 1.0, 1.0, 1.0),
                V = colour(1.1, 1.1, 0.2, 1.0);
    const bool firstOrThird = crown->isFirstOrThirdQuadrant();
    // In the first and third quadrants the left side is white in both states and the right side is
    // blue, turning green when selected. In the other quadrants the two sides swap.
    const Color Lc = firstOrThird ? W : B, Ls = firstOrThird ? W : G;
    const Color Rc = firstOrThird ? B : W, Rs = firstOrThird ? G : W;
    const bool anatomical = crown->isAnatomical();
    const bool anterior = crown->isAnterior();
    // Looked up by case id, so the answer is the same for the crowns of one case and not a
    // property of this crown.
    const bool bridge = KTV::DetermineMaterial(getCaseId().id, -1).isQuorvaneSuprastructureBridge();

    // The condition under which make builds a row; All means no condition.
    enum When
    {
        All,
        Anatomical,
        Anterior,
        NotAnterior,
        Bridge
    };
    // Sides as text: "x-" hides the handle seen along -x; a table row per handle in creation order.
    struct Row
    {
        const char* name;
        HandleKind kind;
        Color color;
        // Held per row, unlike in HandleRow, because white side handles stay white when selected
        // and the flat position widgets have a selected colour of their own.
        Color selected;
        std::vector<HandleDefinition> definitions;
        std::vector<std::string> hiddenSides;
        When when;
    };
    const std::vector<std::string> yz = {"y-", "y+", "z-", "z+"}, xy = {"x-", "x+", "y-", "y+"},
                                   xz = {"x-", "x+", "z-", "z+"}, xxy = {"x-", "x+", "y-"},
                                   corner = {"x-", "x+", "y-", "z-", "z+"}, ys = {"y-", "y+"},
                                   zs = {"z-", "z+"}, xs = {"x-", "x+"};
    // The rows created before the morph point handles. The two Move cubes hide five of the six
    // sides, so the facial one is seen along "z+" and the lingual one along "z-".
    const std::vector<Row> front = {
        {"Crown.ContactFacial", Sphere, O, G, {{43, 1, -1}, {53, 2, -1}}, zs, All},
        {"Crown.ContactFacialUpper", Sphere, O, G, {{49, 1, -1}, {59, 2, -1}}, yz, All},
        {"Crown.ContactFacialLower", Sphere, O, G, {{50, 1, -1}, {60, 2, -1}}, yz, All},
        {"Crown.ContactFacialMove",
         Cube,
         R,
         G,
         {{12, 0, -1}, {8, 1, -1}},
         {"x-", "x+", "y-", "y+", "z-"},
         All},
        {"Crown.ContactAreaFacialHi", CubeLine, Y, G, {{63, 1, 1}, {18, 2, -1}}, yz, All},
        {"Crown.ContactAreaFacialLow", CubeLine, Y, G, {{64, 1, 1}, {19, 2, 1}}, yz, All},
        {"Crown.ContactLingual", Sphere, B, G, {{44, 1, -1}, {54, 2, 1}}, zs, All},
        {"Crown.ContactLingualUpper", Sphere, B, G, {{51, 1, -1}, {61, 2, -1}}, yz, All},
        {"Crown.ContactLingualLower", Sphere, B, G, {{52, 1, -1}, {62, 2, -1}}, yz, All},
        {"Crown.ContactLingualMove",
         Cube,
         R,
         G,
         {{13, 0, -1}, {9, 1, -1}},
         {"x-", "x+", "y-", "y+", "z+"},
         All},
        {"Crown.ContactAreaLingualHi", CubeLine, Y, G, {{65, 1, 1}, {20, 2, 1}}, yz, All},
        {"Crown.ContactAreaLingualLow", CubeLine, Y, G, {{66, 1, 1}, {21, 2, -1}}, yz, All}};
    // On an anterior crown this line carries ids 27 and 0, the same pair as
    // "Crown.CuspWidthMDLeft.line", so both lines address the same two handles. Other crowns use
    // 31 and 4.
    const std::vector<HandleDefinition> fossaLeft =
        anterior ? std::vector<HandleDefinition>{{27, 1, 1}, {0, 2, 1}}
                 : std::vector<HandleDefinition>{{31, 1, 1}, {4, 2, 1}};
    // The same sharing on the right, with ids 28 and 1. The direction on axis 1 changes along with
    // the id: -1 for 28, as in the "Crown.CuspWidthMDRight.line" row, but 1 for 32.
    const std::vector<HandleDefinition> fossaRight =
        anterior ? std::vector<HandleDefinition>{{28, 1, -1}, {1, 2, -1}}
                 : std::vector<HandleDefinition>{{32, 1, 1}, {5, 2, -1}};
    // Anterior crowns also hide the cusp width lines along "y+"; on other crowns they stay visible
    // there.
    const std::vector<std::string> cuspLine =
        anterior ? std::vector<std::string>{"x-", "x+", "y-", "y+"} : xxy;
    // "Crown.OcclusalFossa" is listed twice under opposite conditions, so a crown gets exactly one
    // of them; they differ in the direction of id 92 and in the hidden sides. An id may also
    // repeat within a row: "Crown.OcclusalFacial" uses 33 on axis 0 and on axis 2.
    const std::vector<Row> back = {
        {"Crown.ContactLeft", Sphere, Lc, Ls, {{45, 1, -1}, {55, 0, -1}, {71, 2, 1}}, xs, All},
        {"Crown.ContactLowerLeft", Sphere, Lc, Ls, {{47, 1, -1}, {57, 0, -1}}, xy, All},
        {"Crown.ContactLeftMove",
         Cube,
         R,
         Ls,
         {{15, 2, -1}, {10, 1, -1}},
         {"x-", "y-", "y+", "z-", "z+"},
         All},
        {"Crown.ContactLeftFlatPos", Custom, Yt, V, {{73, 2, -1}, {74, 1, 1}}, {"x-"}, Anatomical},
        {"Crown.ContactAreaLeftHi.line", Line, Y, G, {{22, 0, -1}}, xy, All},
        {"Crown.ContactAreaLeftHi.cube", Cube, Y, G, {{67, 1, 1}}, xy, All},
        {"Crown.ContactAreaLeftLow.line", Line, Y, G, {{23, 0, 1}}, xy, All},
        {"Crown.ContactAreaLeftLow.cube", Cube, Y, G, {{68, 1, 1}}, xy, All},
        {"Crown.ContactRight", Sphere, Rc, Rs, {{46, 1, -1}, {56, 0, -1}, {72, 2, 1}}, xs, All},
        {"Crown.ContactLowerRight", Sphere, Rc, Rs, {{48, 1, -1}, {58, 0, -1}}, xy, All},
        {"Crown.ContactRightMove",
         Cube,
         R,
         Rs,
         {{16, 2, -1}, {11, 1, -1}},
         {"x+", "y-", "y+", "z-", "z+"},
         All},
        {"Crown.ContactRightFlatPos", Custom, Yt, V, {{75, 2, -1}, {76, 1, 1}}, {"x+"}, Anatomical},
        {"Crown.ContactAreaRightHi.line", Line, Y, G, {{24, 0, 1}}, xy, All},
        {"Crown.ContactAreaRightHi.cube", Cube, Y, G, {{69, 1, 1}}, xy, All},
        {"Crown.ContactAreaRightLow.line", Line, Y, G, {{25, 0, -1}}, xy, All},
        {"Crown.ContactAreaRightLow.cube", Cube, Y, G, {{70, 1, 1}}, xy, All},
        {"Crown.RoundFaceLeft", CubeLine, Y, G, {{104, 0, -1}}, xz, All},
        {"Crown.RoundFaceRight", CubeLine, Y, G, {{106, 0, 1}}, xz, All},
        {"Crown.RoundLingLeft", CubeLine, Y, G, {{108, 0, -1}}, xz, All},
        {"Crown.RoundLingRight", CubeLine, Y, G, {{110, 0, 1}}, xz, All},
        {"Crown.RoundLeftFace", CubeLine, Y, G, {{105, 2, -1}}, xz, All},
        {"Crown.RoundRightFace", CubeLine, Y, G, {{107, 2, -1}}, xz, All},
        {"Crown.RoundLeftLing", CubeLine, Y, G, {{109, 2, 1}}, xz, All},
        {"Crown.RoundRightLing", CubeLine, Y, G, {{111, 2, 1}}, xz, All},
        {"Crown.OcclusalFacial", Sphere, O, G, {{77, 1, -1}, {33, 0, -1}, {33, 2, -1}}, ys, All},
        {"Crown.OcclusalFacialMove", Cube, R, G, {{14, 0, -1}, {17, 2, -1}}, xz, All},
        {"Crown.OcclusalFacialLeft", Sphere, O, G, {{78, 1, -1}, {80, 0, -1}, {80, 2, -1}}, ys, All},
        {"Crown.OcclusalFacialRight", Sphere, O, G, {{79, 1, -1}, {81, 0, -1}, {81, 2, -1}}, ys, All},
        {"Crown.OcclusalCornerLeft", Sphere, Lc, Ls, {{87, 1, -1}, {89, 0, -1}}, xy, All},
        {"Crown.OcclusalCornerRight", Sphere, Rc, Rs, {{88, 1, -1}, {90, 0, -1}}, xy, All},
        {"Crown.OcclusalCornerLeftFacial", Sphere, O, Ls, {{35, 0, -1}, {39, 2, -1}}, corner, All},
        {"Crown.OcclusalCornerRightFacial", Sphere, O, Rs, {{36, 0, -1}, {40, 2, -1}}, corner, All},
        {"Crown.OcclusalCornerLeftLingual", Sphere, D, Ls, {{37, 0, -1}, {41, 2, -1}}, corner, All},
        {"Crown.OcclusalCornerRightLingual", Sphere, D, Rs, {{38, 0, -1}, {42, 2, -1}}, corner, All},
        {"Crown.CuspWidthMDLeft.line", Line, Y, G, {{27, 1, 1}, {0, 2, 1}}, cuspLine, All},
        {"Crown.CuspWidthMDLeft.cube", Cube, Y, G, {{97, 0, -1}}, xxy, All},
        {"Crown.CuspWidthMDRight.line", Line, Y, G, {{28, 1, -1}, {1, 2, -1}}, cuspLine, All},
        {"Crown.CuspWidthMDRight.cube", Cube, Y, G, {{98, 0, 1}}, xxy, All},
        {"Crown.CuspWidthFLFacial", CubeLine, Y, G, {{95, 2, -1}}, yz, All},
        {"Crown.CuspWidthFLLingual", CubeLine, Y, G, {{96, 2, 1}}, yz, All},
        {"Crown.CingulumRadius", Sphere, D, G, {{103, 2, 1}}, ys, Anterior},
        {"Crown.OcclusalFossa", Sphere, D, G, {{91, 1, -1}, {92, 2, -1}}, zs, Anterior},
        {"Crown.OcclusalLingual", Sphere, D, G, {{82, 1, -1}, {34, 0, -1}, {34, 2, 1}}, ys, NotAnterior},
        {"Crown.OcclusalLingualLeft", Sphere, D, G, {{83, 1, -1}, {85, 0, -1}, {85, 2, -1}}, ys, NotAnterior},
        {"Crown.OcclusalLingualRight",
         Sphere,
         D,
         G,
         {{84, 1, -1}, {86, 0, -1}, {86, 2, -1}},
         ys,
         NotAnterior},
        {"Crown.CuspLingualWidthMDLeft.line", Line, Y, G, {{29, 1, 1}, {2, 2, 1}}, xxy, NotAnterior},
        {"Crown.CuspLingualWidthMDLeft.cube", Cube, Y, G, {{101, 0, -1}}, xxy, NotAnterior},
        {"Crown.CuspLingualWidthMDRight.line", Line, Y, G, {{30, 1, 1}, {3, 2, -1}}, xxy, NotAnterior},
        {"Crown.CuspLingualWidthMDRight.cube", Cube, Y, G, {{102, 0, 1}}, xxy, NotAnterior},
        {"Crown.CuspLingualWidthFLFacial", CubeLine, Y, G, {{99, 2, -1}}, yz, NotAnterior},
        {"Crown.CuspLingualWidthFLLingual", CubeLine, Y, G, {{100, 2, 1}}, yz, NotAnterior},
        {"Crown.OcclusalFossa", Sphere, D, G, {{91, 1, -1}, {92, 2, 1}}, ys, NotAnterior},
        {"Crown.FossaWidthFacial", CubeLine, Y, G, {{93, 2, -1}}, yz, NotAnterior},
        {"Crown.FossaWidthLingual", CubeLine, Y, G, {{94, 2, 1}}, yz, NotAnterior},
        {"Crown.FossaAngleLeft", Line, Y, G, fossaLeft, corner, All},
        {"Crown.FossaAngleRight", Line, Y, G, fossaRight, corner, All},
        {"Crown.OcclusalCenter", SphereLine, O, G, {{6, 2, -1}, {7, 0, -1}, {26, 1, -1}}, {}, All},
        {"Crown.BottomFacial", Sphere, O, G, {{112, 1, 1}, {118, 2, 1}}, {}, Bridge},
        {"Crown.BottomLingual", Sphere, D, G, {{113, 1, 1}, {119, 2, 1}}, {}, Bridge},
        {"Crown.BottomLeft", Sphere, Lc, Ls, {{114, 1, 1}, {120, 0, 1}, {122, 2, 1}}, {}, Bridge},
        {"Crown.BottomRight", Sphere, Rc, Rs, {{115, 1, 1}, {121, 0, 1}, {123, 2, 1}}, {}, Bridge},
        {"Crown.BottomCenterFacial", Sphere, O, G, {{116, 1, 1}, {124, 2, 1}}, {}, Bridge},
        {"Crown.BottomCenterLingual", Sphere, D, G, {{117, 1, 1}, {125, 2, 1}}, {}, Bridge},
        {"Crown.BottomExtentFacialLeft", CubeLine, Lc, Ls, {{126, 0, 1}}, {}, Bridge},
        {"Crown.BottomExtentFacialRight", CubeLine, Rc, Rs, {{127, 0, 1}}, {}, Bridge},
        {"Crown.BottomExtentLingualLeft", CubeLine, Lc, Ls, {{128, 0, 1}}, {}, Bridge},
        {"Crown.BottomExtentLingualRight", CubeLine, Rc, Rs, {{129, 0, 1}}, {}, Bridge}};

    const double offset[3] = {0.0, 0.0, 0.0};
    // Builds the widget of one row if its condition holds. A row that fails is not created at all,
    // rather than created and hidden.
    auto make = [&](const Row& row)
    {
        const bool wanted = row.when == All || (row.when == Anatomical && anatomical) ||
                            (row.when == Anterior && anterior) || (row.when == NotAnterior && !anterior) ||
                            (row.when == Bridge && bridge);
        if (!wanted)
            return;
        HandleWidget* widget = nullptr;
        switch (row.kind)
        {
        case Sphere:
            widget = createSphereSizedHandle<CrownHandleWidget, Sphere>(sceneManager, crown, row.name, offset,
                                                                        row.color, row.selected);
            break;
        case Cube:
            widget = createCubeSizedHandle<CrownHandleWidget, Cube>(sceneManager, crown, row.name, offset,
                                                                    row.color, row.selected);
            break;
        case SphereLine:
            widget = createAngleHandle<CrownHandleWidget, SphereLine>(sceneManager, crown, row.name, offset,
                                                                      row.color, row.selected);
            break;
        // Goes through the angle factory, unlike the Line rows of createAbutmentHandles.
        case Line:
            widget = createAngleHandle<CrownHandleWidget, Line>(sceneManager, crown, row.name, offset,
                                                                row.color, row.selected);
            break;
        case CubeLine:
            widget = createWidthHandle<CrownHandleWidget, CubeLine>(sceneManager, crown, row.name, offset,
                                                                    row.color, row.selected);
            break;
        // Takes the two Custom rows, the left and right flat positions. Another kind without a
        // case of its own would also become a contact area widget.
        default:
            widget = createContactAreaWidget(sceneManager, crown, row.name, offset, row.color, row.selected);
            break;
        }
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
        // The same slot arithmetic as sideSlot: "y+" gives 2 * 1 + 1 = 3.
        for (const std::string& side : row.hiddenSides)
            widget->m_fadeMode[static_cast<std::size_t>(2 * (side[0] - 'x') + (side[1] == '+' ? 1 : 0))] =
                false;
    };

    for (const Row& row : front)
        make(row);
    // The cast is null for another model type and for a missing model; the crown then gets the
    // table rows without morph point handles.
    if (auto* model = dynamic_cast<KTV::LSMCrown*>(crown->getModel()))
    {
        // The custom morph points follow the crown's own.
        const std::vector<KTV::MorphPoint> points = model->morphPoints;
        // Entries 0 to 22 are skipped, so 25 points give handles for entries 23 and 24, and 23 or
        // fewer give none. The loop runs over a copy, so a change to the model's list while
        // handles are created cannot invalidate it.
        for (std::size_t i = 23; i < points.size(); ++i)
            createMorphPointHandle(sceneManager, crown, points[i].vertexId, false);
        // Cleared after the loop, so a value the flag may pick up while the handles are created
        // does not remain.
        model->morphPointsEdited = false;
    }
    for (const Row& row : back)
        make(row);
}

// Builds the handles of the combined arch under archView: 18 table rows, a plane per arch and the
// curve widgets. The combined arch and both of its arches must be non-null, as they are
// dereferenced here and in the methods called.
void CaseEditor::createArchHandles(SceneManager* sceneManager, CombinedArchComponentView* archView,
                                   CombinedArchComponent* combinedArch)
{
    const Color red(0.9, 0.05, 0.05, 1.0, "Color");
    const Color orange(1.0, 0.5, 0.0, 1.0, "Color");
    const Color green(0.05, 0.6, 0.05, 1.0, "Color");
    const Color yellow(0.85, 0.85, 0.35, 1.0, "Color");
    const Color purple(0.45, 0.2, 0.45, 0.5, "Color");
    const Color grey(0.5, 0.5, 0.5, 0.5, "Color");
    const Color selected(0.2, 0.8, 0.2, 1.0, "Color");
    const Color planeSelected(0.6, 0.0, 0.6, 0.5, "Color");
    const double offset[3] = {0.0, 0.0, 0.0};
    struct Row
    {
        const char* name;
        bool cube;
        // A reference to one of the named colours above, which outlive the table. A temporary
        // colour written directly in a row would be gone by the time the loop reads it.
        const Color& color;
        std::vector<HandleDefinition> definitions;
    };
    // The four cubes take three consecutive ids each, one per axis, so the left one, the fourth,
    // has 9, 10 and 11. The lines continue from 12 to 26.
    const std::vector<Row> rows = {
        {"Arch.Translation", true, red, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}},
        {"Arch.TranslationFront", true, red, {{3, 0, 1}, {4, 1, 1}, {5, 2, 1}}},
        {"Arch.TranslationRight", true, red, {{6, 0, 1}, {7, 1, 1}, {8, 2, 1}}},
        {"Arch.TranslationLeft", true, red, {{9, 0, 1}, {10, 1, 1}, {11, 2, 1}}},
        {"Arch.Y", false, orange, {{12, 0, 1}, {13, 2, -1}}},
        {"Arch.Z", false, green, {{14, 0, -1}}},
        {"Arch.RotationFrontUp", false, yellow, {{15, 1, 1}}},
        {"Arch.RotationFrontDown", false, yellow, {{16, 1, 1}}},
        {"Arch.RotationFrontRight", false, yellow, {{17, 0, -1}}},
        {"Arch.RotationFrontLeft", false, yellow, {{18, 0, -1}}},
        {"Arch.RotationRightUp", false, yellow, {{19, 1, 1}}},
        {"Arch.RotationRightDown", false, yellow, {{20, 1, 1}}},
        {"Arch.RotationRightFront", false, yellow, {{21, 2, -1}}},
        {"Arch.RotationRightBack", false, yellow, {{22, 2, -1}}},
        {"Arch.RotationLeftUp", false, yellow, {{23, 1, -1}}},
        {"Arch.RotationLeftDown", false, yellow, {{24, 1, -1}}},
        {"Arch.RotationLeftFront", false, yellow, {{25, 2, 1}}},
        {"Arch.RotationLeftBack", false, yellow, {{26, 2, 1}}},
    };
    for (const Row& row : rows)
    {
        // A row is either a cube or a line. No hidden sides are set in this method, so these
        // widgets keep their default m_fadeMode.
        ArchHandleWidget* widget =
            row.cube ? createCubeSizedHandle<ArchHandleWidget, Cube>(sceneManager, archView, combinedArch,
                                                                     row.name, offset, row.color, selected)
                     : createAngleHandle<ArchHandleWidget, Line>(sceneManager, archView, combinedArch,
                                                                 row.name, offset, row.color, selected);
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
    }
    // Both planes share these definitions. The ids may start at 0 again because ArchPlaneWidget is
    // a class of its own.
    const std::vector<HandleDefinition> planeDefinitions = {{0, 0, -1}, {1, 1, -1}, {2, 2, -1}};
    // Both pairs need the same type for the braced list to compile, so the two getters must go on
    // returning the same pointer type.
    for (const auto& [name, arch] : {std::make_pair("UpperArchPlaneWidget", combinedArch->getUpperArch()),
                                     std::make_pair("LowerArchPlaneWidget", combinedArch->getLowerArch())})
    {
        ArchPlaneWidget* plane =
            createArchPlaneWidget(sceneManager, arch, archView, name, offset, purple, planeSelected);
        for (const HandleDefinition& definition : planeDefinitions)
            plane->addHandle(definition);
    }
    createArchCurveHandles(sceneManager, combinedArch->getUpperArch(), combinedArch->getLowerArch(), archView,
                           "ArchCurveWidget", offset, grey, selected);
}

// Builds the margin handles from one table and then switches the four emergence height widgets off
// unless the configuration enables them. A null argument builds nothing.
void CaseEditor::createMarginHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment)
{
    if (!sceneManager || !abutment)
        return;
    const Color orange = rgb(1.0, 0.5, 0.0), green = rgb(0.05, 0.6, 0.05), white = rgb(1.0, 1.0, 1.0),
                yellow = rgb(0.85, 0.85, 0.35), blue = rgb(0.2, 0.2, 0.9), selected = rgb(0.2, 0.8, 0.2);
    // The white cardinal handle is the mesial one.
    const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
    // The side colours swap with the quadrant as in createCrownHandles, but the side that is not
    // white is green here instead of blue.
    const Color left = firstOrThird ? white : green, right = firstOrThird ? green : white;
    // A capital letter marks the opposite side: yyz hides "z-" where yyZ hides "z+", and yyx and
    // yyX do the same for x. That way a handle is hidden from one end of its axis and stays
    // visible from the other.
    const std::vector<std::string> yyz = {"y-", "y+", "z-"}, yyZ = {"y-", "y+", "z+"},
                                   yyx = {"y-", "y+", "x-"}, yyX = {"y-", "y+", "x+"},
                                   xz = {"x-", "x+", "z-", "z+"};
    const std::vector<HandleRow> rows = {
        {"Margin.MarginFacial", SphereLine, orange, {{8, 1, -1}, {0, 2, -1}, {12, 0, 1}}, {"z-"}},
        {"Margin.MarginLingual", SphereLine, green, {{9, 1, -1}, {1, 2, 1}}, {"z+"}},
        {"Margin.MarginLeft", SphereLine, left, {{10, 1, -1}, {2, 0, -1}, {17, 2, 1}}, {"x-"}},
        {"Margin.MarginRight", SphereLine, right, {{11, 1, -1}, {3, 0, 1}, {18, 2, 1}}, {"x+"}},
        {"Margin.MarginWidthFacialRight", CubeLine, yellow, {{14, 0, 1}}, yyz},
        {"Margin.MarginWidthFacialLeft", CubeLine, yellow, {{13, 0, -1}}, yyz},
        {"Margin.PapillaWeightRightFace", Cube, blue, {{27, 0, 1}}, yyz},
        {"Margin.PapillaWeightLeftFace", Cube, blue, {{23, 0, -1}}, yyz},
        {"Margin.MarginWidthLingualRight", CubeLine, yellow, {{16, 0, 1}}, yyZ},
        {"Margin.MarginWidthLingualLeft", CubeLine, yellow, {{15, 0, -1}}, yyZ},
        {"Margin.PapillaWeightRightLing", Cube, blue, {{29, 0, 1}}, yyZ},
        {"Margin.PapillaWeightLeftLing", Cube, blue, {{25, 0, -1}}, yyZ},
        {"Margin.PapillaWidthLeftFace", CubeLine, yellow, {{19, 2, -1}}, yyx},
        {"Margin.PapillaWidthLeftLing", CubeLine, yellow, {{20, 2, 1}}, yyx},
        {"Margin.PapillaWeightLeftFacePapilla", Cube, blue, {{24, 2, -1}}, yyx},
        {"Margin.PapillaWeightLeftLingPapilla", Cube, blue, {{26, 2, 1}}, yyx},
        {"Margin.PapillaWidthRightFace", CubeLine, yellow, {{21, 2, -1}}, yyX},
        {"Margin.PapillaWidthRightLing", CubeLine, yellow, {{22, 2, 1}}, yyX},
        {"Margin.PapillaWeightRightFacePapilla", Cube, blue, {{28, 2, -1}}, yyX},
        {"Margin.PapillaWeightRightLingPapilla", Cube, blue, {{30, 2, 1}}, yyX},
        {"Margin.WeightFaceLeft", CubeLine, yellow, {{39, 0, -1}}, xz},
        {"Margin.WeightFaceRight", CubeLine, yellow, {{41, 0, 1}}, xz},
        {"Margin.WeightLingLeft", CubeLine, yellow, {{43, 0, -1}}, xz},
        {"Margin.WeightLingRight", CubeLine, yellow, {{45, 0, 1}}, xz},
        {"Margin.WeightLeftFace", CubeLine, yellow, {{40, 2, -1}}, xz},
        {"Margin.WeightRightFace", CubeLine, yellow, {{42, 2, -1}}, xz},
        {"Margin.WeightLeftLing", CubeLine, yellow, {{44, 2, 1}}, xz},
        {"Margin.WeightRightLing", CubeLine, yellow, {{46, 2, 1}}, xz},
        {"Margin.EmergenceHeight_Facial", CubeLine, yellow, {{4, 1, -1}}, {"z-"}},
        {"Margin.EmergenceHeight_Lingual", CubeLine, yellow, {{5, 1, -1}}, {}},
        {"Margin.EmergenceHeight_Left", CubeLine, yellow, {{6, 1, -1}}, {}},
        {"Margin.EmergenceHeight_Right", CubeLine, yellow, {{7, 1, -1}}, {}}};
    const double offset[3] = {0.0, 0.0, 0.0};
    // Plain pointers kept for the switch at the end; nothing is deleted through them.
    std::vector<HandleWidget*> emergence;
    for (const HandleRow& row : rows)
    {
        // A white handle stays white when selected, so the mesial one keeps its mark; the others
        // turn to the selected colour. The exact comparison works because white is built from
        // literal 1.0 values.
        const Color chosen =
            row.color.red() == 1.0 && row.color.green() == 1.0 && row.color.blue() == 1.0 ? white : selected;
        HandleWidget* widget = nullptr;
        // SphereLine and Cube have branches of their own, and everything else is built as a
        // CubeLine.
        if (row.kind == SphereLine)
            widget = createAngleHandle<MarginHandleWidget, SphereLine>(sceneManager, abutment, row.name,
                                                                       offset, row.color, chosen);
        else if (row.kind == Cube)
            widget = createCubeSizedHandle<MarginHandleWidget, Cube>(sceneManager, abutment, row.name, offset,
                                                                     row.color, chosen);
        else
            widget = createWidthHandle<MarginHandleWidget, CubeLine>(sceneManager, abutment, row.name, offset,
                                                                     row.color, chosen);
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
        for (const std::string& side : row.hiddenSides)
            widget->m_fadeMode[sideSlot(side)] = false;
        // With 0 as the start position, rfind can match only at the beginning, so this is a prefix
        // test. An emergence row renamed away from this prefix would escape the switch below.
        if (std::string(row.name).rfind("Margin.EmergenceHeight_", 0) == 0)
            emergence.push_back(widget);
    }
    // Off by default: when the lookup throws, the emergence height handles stay switched off.
    bool emergenceControl = false;
    try
    {
        emergenceControl = KTV::Config::getBool("Model", "EnableEMHControl");
    }
    catch (const std::exception&)
    {
    }
    // The widgets are created with their handles in either case; without the switch they are both
    // hidden and disabled, so they exist in the scene but are neither shown nor active.
    if (!emergenceControl)
        for (HandleWidget* widget : emergence)
        {
            widget->setVisible(false);
            widget->setEnabled(false);
        }
}

} // namespace brandel
