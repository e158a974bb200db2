// The case editor's handle factories, handle sets and export view lists.

#include "editor/caseeditor/CaseEditor.h"

#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/3DWidgets/ArchCurveWidget.h"
#include "editor/3DWidgets/ArchHandleWidget.h"
#include "editor/3DWidgets/ArchPlaneWidget.h"
#include "editor/3DWidgets/ContactAreaWidget.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <exception>

namespace brandel
{

namespace
{

constexpr const char* kWidgets = "3DWidgets";

// A positive number from the section, or the default: missing keeps it quietly, 0 or less with a
// WARN naming section and key.
double readPositive(const KTV::Logger& logger, const std::string& key, double fallback, bool& found)
{
    found = false;
    try
    {
        const double value = KTV::Config::getDouble(kWidgets, key);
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

CaseEditor::HandleSettings CaseEditor::readHandleSettings(const std::string& sizeKey, double sizeDefault,
                                                          bool archCube, const std::string& tubeKey,
                                                          const std::string& handleName, const Color& color,
                                                          const Color& selectedColor) const
{
    HandleSettings settings;
    if (!tubeKey.empty())
        settings.linesAsTubes = KTV::Config::getBool(kWidgets, tubeKey);
    bool found = false;
    const double size = readPositive(*m_logger, sizeKey, sizeDefault, found);
    settings.size = archCube && found ? 4.0 * size : size;
    settings.color = readColor(handleName + ".Color", color);
    settings.selectedColor = readColor("SelectedColor", selectedColor);
    settings.lineWidth = readPositive(*m_logger, "LineWidth", 2.0, found);
    return settings;
}

void CaseEditor::placeHandle(SceneManager* sceneManager, HandleWidget* widget, ComponentView* parent,
                             int kind, const double* offset, const HandleSettings& settings) const
{
    try
    {
        sceneManager->addComponentView(widget, parent);
    }
    catch (...)
    {
        delete widget;
        throw;
    }
    widget->configure(kind, offset, settings.color, settings.selectedColor, settings.size, settings.lineWidth,
                      settings.linesAsTubes);
}

ComponentView* CaseEditor::archParentView(CombinedArchComponentView* archView)
{
    return archView;
}

void CaseEditor::createScrewAccessHandles(SceneManager* sceneManager, KTV::SRCrownComp* crown)
{
    auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(crown);
    if (!cemented || !cemented->isAsaEnabled())
        return;
    const int number = crown->getId();
    const std::string name = number >= 901 && number <= 932 ? "TempCrown.ASA" : "SRC.ASA";
    const Color red(1.0, 0.0, 0.0, 1.0, "Color");
    const double offset[3] = {0.0, 0.0, 0.0};
    auto* widget =
        createSphereSizedHandle<SRCAbutmentHandleWidget, Sphere>(sceneManager, crown, name, offset, red, red);
    widget->addHandle({29, 0, 1});
    widget->addHandle({30, 1, 1});
    widget->addHandle({31, 2, 1});
}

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
        int base;
    };
    std::vector<ArchCurveWidget*> widgets;
    for (const Row& row : {Row{lowerArch, "L", 18}, Row{upperArch, "U", 2}})
    {
        const std::string prefix = makeViewName(name, *row.arch) + "." + row.letter;
        for (int j = 0; j < 14; ++j)
            widgets.push_back(
                new ArchCurveWidget(row.arch, prefix + ".S." + std::to_string(j + 2), j + row.base, 0));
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
            for (std::size_t rest = k; rest < widgets.size(); ++rest)
                delete widgets[rest];
            throw;
        }
        widgets[k]->configure(Custom, offset, normal, selected, 0.2, 2.0, false);
        widgets[k]->addHandle({0, 0, -1});
        widgets[k]->addHandle({1, 1, -1});
        widgets[k]->addHandle({2, 2, -1});
    }
}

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

void CaseEditor::createAbutmentHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createHealingAbutmentHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createBaseHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createSRCAbutmentHandles(SceneManager*, KTV::SRCrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createMorphPointHandle(SceneManager*, KTV::CrownComp*, int, bool)
{
    KTV_PENDING();
}

std::string CaseEditor::morphPointHandleName(SceneManager*, KTV::CrownComp*, int)
{
    return KTV_PENDING();
}

void CaseEditor::syncMorphPointHandles(SceneManager*, KTV::CrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createCrownHandles(SceneManager*, KTV::CrownComp*)
{
    KTV_PENDING();
}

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
        const Color& color;
        std::vector<HandleDefinition> definitions;
    };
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
        ArchHandleWidget* widget =
            row.cube ? createCubeSizedHandle<ArchHandleWidget, Cube>(sceneManager, archView, combinedArch,
                                                                     row.name, offset, row.color, selected)
                     : createAngleHandle<ArchHandleWidget, Line>(sceneManager, archView, combinedArch,
                                                                 row.name, offset, row.color, selected);
        for (const HandleDefinition& definition : row.definitions)
            widget->addHandle(definition);
    }
    const std::vector<HandleDefinition> planeDefinitions = {{0, 0, -1}, {1, 1, -1}, {2, 2, -1}};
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

void CaseEditor::createMarginHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

} // namespace brandel
