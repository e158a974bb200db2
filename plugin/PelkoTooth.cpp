/*
 * Keeps the editing state of one tooth and carries edits to its component and views as commands on
 * the bus. A parameter edit enters through a slot, is recorded as an offset from a value read
 * earlier, and goes to the parameter setter; updateValidity then waits for it and compares the
 * parts' valid flags with the last known state, and modified is emitted at the end. The type flags
 * must be set before values are read, because they pick the keys and the parts that count. View
 * changes send properties first, then refresh and render, which an open ViewBatch postpones.
 */
#include "plugin/PelkoTooth.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothPartComp.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "editor/scene/ParameterSetter.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/crown/CrownWarpRangeComponentView.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoSceneManager.h"
#include "services/Color.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <boost/any.hpp>

#include <QObject>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

namespace pelko
{
namespace
{

const char* const mainScene = "MainSceneManager";

// Keys whose offset edits leave the applying-offset guard clear at once.
const std::set<std::string> crownShapeKeys = {
    "Crown.Sharpness",    "Crown.Height",           "Crown.Width.Distal", "Crown.Width.Mesial",
    "Crown.Width.Facial", "Crown.Width.Lingual",    "Crown.LRAngle",      "Crown.FLAngle",
    "Crown.Rotation",     "CementedCrown.Sharpness"};

// Read for every tooth except a conus overdenture, whatever crown it carries.
const std::vector<std::string> baseKeys = {"Margin.Width.Mesial",
                                           "Margin.Width.Distal",
                                           "Margin.Width.Facial",
                                           "Margin.Width.Lingual",
                                           "Margin.Height.Right",
                                           "Margin.Height.Left",
                                           "Margin.Height.Facial",
                                           "Margin.Height.Lingual",
                                           "EPS.Width.Mesial",
                                           "EPS.Width.Distal",
                                           "EPS.Width.Facial",
                                           "EPS.Width.Lingual",
                                           "EPS.Height.Mesial",
                                           "EPS.Height.Distal",
                                           "EPS.Height.Facial",
                                           "EPS.Height.Lingual",
                                           "Abutment.POI.Draft",
                                           "EPS.Taper.Angle",
                                           "Margin.Cervic.Width.Facial",
                                           "Margin.Cervic.Width.Lingual",
                                           "Margin.Papilla.Position.Left",
                                           "Margin.Papilla.Width.Left",
                                           "Margin.Papilla.Position.Right",
                                           "Margin.Papilla.Width.Right",
                                           "Abutment.Height",
                                           "Abutment.FacialCusp.Height",
                                           "Abutment.FacialCusp.Position",
                                           "Abutment.FacialCusp.Bevel",
                                           "Abutment.FossaHeight",
                                           "Abutment.LingualCusp.Height",
                                           "Abutment.LingualCusp.Position",
                                           "Abutment.LingualCusp.Bevel",
                                           "Abutment.Roundness.Height",
                                           "Margin.Roundness.Facial.Left",
                                           "Margin.Roundness.Facial.Right",
                                           "Margin.Roundness.Lingual.Left",
                                           "Margin.Roundness.Lingual.Right"};
// For a conus overdenture these replace all the other lists.
const std::vector<std::string> conusKeys = {"Conus.Margin.Height", "Conus.LRAngle", "Conus.FLAngle"};
// Takes the place of the abutment, cut-back, crown and temporary crown lists when the SR crown
// flag is set.
const std::vector<std::string> srCrownKeys = {"ACAbutment.Offset.Occlusal",
                                              "Crown.LRAngle",
                                              "Crown.FLAngle",
                                              "Crown.Rotation",
                                              "Crown.CuspAngle",
                                              "ACAbutment.Offset.Left",
                                              "ACAbutment.Offset.Right",
                                              "ACAbutment.Offset.Facial",
                                              "ACAbutment.Offset.Lingual"};
const std::vector<std::string> abutmentKeys = {
    "Abutment.Core.Height.Scale", "Abutment.LRAngle",         "Abutment.FLAngle",
    "Abutment.Rotation",          "Abutment.CuspAngle",       "Abutment.Shoulder.Right",
    "Abutment.Shoulder.Left",     "Abutment.Shoulder.Facial", "Abutment.Shoulder.Lingual"};
const std::vector<std::string> cutbackKeys = {"CementedCrown.Sharpness",     "CementedCrown.Offset.Occlusal",
                                              "CementedCrown.Offset.Left",   "CementedCrown.Offset.Right",
                                              "CementedCrown.Offset.Facial", "CementedCrown.Offset.Lingual"};
const std::vector<std::string> crownKeys = {"Crown.Sharpness",    "Crown.Height",       "Crown.Width.Distal",
                                            "Crown.Width.Mesial", "Crown.Width.Facial", "Crown.Width.Lingual",
                                            "Crown.LRAngle",      "Crown.FLAngle",      "Crown.Rotation"};
// Read only together with crownKeys, and only with angulated screw access.
const std::vector<std::string> asaKeys = {"CementedCrown.VerticalASAAngle", "CementedCrown.LingualASAAngle"};
const std::vector<std::string> tempCrownKeys = {"TempCrown.Sharpness", "TempCrown.Offset.Occlusal",
                                                "TempCrown.Offset.Lingual"};

// Expects universal numbers: 6 to 11 are the upper teeth from canine to canine, 22 to 27 the lower
// ones. An FDI number must go through toUniversalNumber first.
bool isAnterior(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

// Seventeen significant digits are enough to get the same double back from the text. The longest
// result has 24 characters, so the buffer cannot cut it.
std::string number17(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void offsetLine(const std::string& key, double initial, double current)
{
    KTV::writeConsoleLine(key + "\t" + number17(initial) + "\t" + number17(current));
}

// May be null, so callers test it before sending.
brandel::CommandManager* bus()
{
    return brandel::CommandManager::current();
}

// Without a command manager the change is dropped silently. The value travels as boost::any, which
// keeps its exact type: visibility must stay a bool and transparency a double, since any_cast does
// not convert between types.
void sendView(const std::string& base, int tooth, const std::string& property, const boost::any& value)
{
    brandel::SetComponentViewPropertyCommand command(brandel::makeViewName(base, tooth), property, value);
    if (brandel::CommandManager* manager = bus())
        manager->send(command, mainScene);
}

// The open view batches and what they owe.
int viewBatches = 0;
// Set when a refresh is asked for while a batch is open; several requests collapse into one. The
// last batch to close clears it and does the work.
bool refreshOwed = false;
bool renderOwed = false;

// Updates the views of all the editor's scene managers, not just the main scene. Does not draw;
// callers follow it with renderMainScene.
void refreshViews()
{
    if (viewBatches > 0)
    {
        refreshOwed = true;
        return;
    }
    PelkoCaseEditor* editor = PelkoCaseEditor::instance();
    brandel::CommandManager* manager = bus();
    if (!editor || !manager)
        return;
    brandel::UpdateComponentViewsCommand command(editor->getSceneManagerNames(), "");
    manager->send(command, PelkoCaseEditor::editorName());
}

void renderMainScene()
{
    if (viewBatches > 0)
    {
        renderOwed = true;
        return;
    }
    brandel::RenderCommand command(mainScene, true);
    if (brandel::CommandManager* manager = bus())
        manager->broadcast(command);
}

// The number is the tooth number itself or the tooth number plus 700, 800 or 900 for its further
// parts. Null without an editor.
brandel::Component* componentByNumber(int number)
{
    PelkoCaseEditor* editor = PelkoCaseEditor::instance();
    return editor ? editor->getComponentByNumber(number) : nullptr;
}

// The abutment's core view switch between its healing model and its solid; nothing without one.
void showHealingAbutment(int tooth, bool shown)
{
    if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(componentByNumber(tooth)))
        abutment->setShowHealingAbutment(shown);
}

// The valid flag of a tooth part; a missing component counts as invalid.
bool partValid(int number)
{
    // The cast of a null pointer gives null, so a missing component and one of another type both
    // end as invalid.
    const auto* part = dynamic_cast<KTV::ToothPartComp*>(componentByNumber(number));
    return part && part->shiftValid();
}

// Logs a read that failed inside a slot; the tooth stays as it was.
void readFailed(int tooth, const std::string& key, const std::exception& error)
{
    KTV::writeConsoleLine("PelkoTooth " + std::to_string(tooth) + ": reading " + key +
                          " failed: " + error.what());
}

} // namespace

// A count rather than a flag, so batches can nest: an inner one that closes leaves the outer one
// still holding the refresh back.
PelkoTooth::ViewBatch::ViewBatch()
{
    ++viewBatches;
}

PelkoTooth::ViewBatch::~ViewBatch()
{
    // Only the outermost batch pays; the count is then 0, so the two calls below really send
    // instead of noting the debt again.
    if (--viewBatches > 0)
        return;
    // Both flags are cleared before any work, so a refresh that throws leaves no old debt for the
    // next batch.
    const bool refresh = std::exchange(refreshOwed, false);
    const bool render = std::exchange(renderOwed, false);
    try
    {
        // Refresh goes before render so that the picture is drawn from updated views. If the
        // refresh throws, the render is skipped too.
        if (refresh)
            refreshViews();
        if (render)
            renderMainScene();
    }
    catch (const std::exception& e)
    {
        // A destructor throws nothing: the failed refresh is told as the window tells others.
        std::cout << "CAUGHT: " << e.what() << std::endl;
    }
}

// FDI 11 to 18 become 8 down to 1, 21 to 28 become 9 to 16, 31 to 38 become 24 down to 17, and 41
// to 48 become 25 to 32. For example 36 gives 55 - 36 = 19. The range is not checked, so pass only
// permanent teeth.
int toUniversalNumber(int fdi)
{
    if (fdi < 20)
        return 19 - fdi;
    if (fdi < 30)
        return fdi - 12;
    if (fdi >= 40)
        return fdi - 16;
    return 55 - fdi;
}

// The inverse of toUniversalNumber for 1 to 32: 8 gives 11, 9 gives 21, 19 gives 36 and 25 gives
// 41.
int toFdiNumber(int universal)
{
    if (universal < 9)
        return 19 - universal;
    if (universal < 17)
        return universal + 12;
    if (universal < 25)
        return 55 - universal;
    return universal + 16;
}

// The early returns skip only the colouring of the crown warp tool; the tooth's own state is
// complete before the first of them.
PelkoTooth::PelkoTooth(int tooth)
    : QObject(nullptr), m_toothNumber(tooth),
      m_parameterSetter(std::make_shared<brandel::ParameterSetter>(true))
{
    KTV::writeConsoleLine("Creating tooth " + std::to_string(tooth));
    // getParamValue hands this out for the core height scale instead of reading it, and
    // setCoreHeightOffset measures its first step from it.
    m_coreHeightOffset = 1.0;
    m_cementedCrownTranslucency = 50;
    m_tempCrownTranslucency = 50;

    PelkoCaseEditor* editor = PelkoCaseEditor::instance();
    if (!editor || !editor->getCaseModel())
        return;
    auto* scene = dynamic_cast<PelkoSceneManager*>(editor->getSceneManager(mainScene));
    // A tooth without a CrownWarpRange component has nothing to colour.
    if (!scene || !editor->getCaseModel()->findComponent("CrownWarpRange", tooth))
        return;
    auto* view = dynamic_cast<brandel::CrownWarpRangeComponentView*>(
        scene->getComponentView(brandel::makeViewName("CrownWarpRangeView", tooth)));
    if (!view)
        return;
    // A missing colour entry is no error: the view keeps the colour it has.
    try
    {
        const brandel::Color color = KTV::Config::getColor("Pelko", "CrownWarpToolColor", ",");
        view->setColor(color.red(), color.green(), color.blue(), 1.0);
        // The configured alpha goes in as opacity, so the colour itself is set with a full 1.0.
        view->setOpacity(color.alpha());
    }
    catch (const KTV::ConfigItemNotFound&)
    {
    }
}

// The setter may still be working on a change, so it is stopped before the members go away.
// stopParameterSetter catches standard exceptions, which must not leave a destructor.
PelkoTooth::~PelkoTooth()
{
    stopParameterSetter();
}

void PelkoTooth::stopParameterSetter()
{
    try
    {
        m_parameterSetter->stop();
    }
    catch (const std::exception& e)
    {
        // A change that failed on the setter's thread is reported when it is stopped.
        KTV::writeConsoleLine("PelkoTooth " + std::to_string(m_toothNumber) +
                              ": parameter change failed: " + e.what());
    }
}

// Waits for the running change, where stopParameterSetter is for ending it. A failure is logged
// and not passed on, so updateValidity can still go on to read the flags.
void PelkoTooth::finishParameterChange()
{
    try
    {
        m_parameterSetter->join();
    }
    catch (const std::exception& e)
    {
        KTV::writeConsoleLine("PelkoTooth " + std::to_string(m_toothNumber) +
                              ": parameter change failed: " + e.what());
    }
}

namespace
{
// Asks the editor for one ToothUnit value, which the command writes into out. Throws when no
// double came back, so callers must either catch, as the slots do, or let it pass on.
double readParameter(int tooth, const std::string& key)
{
    // The command keeps references: the names must outlive the send.
    static const std::string toothUnit = "ToothUnit";
    boost::any out;
    brandel::GetComponentPropertyCommand command(toothUnit, tooth, key, out);
    if (brandel::CommandManager* manager = bus())
        manager->send(command, PelkoCaseEditor::editorName());
    // Without a manager out is still empty and this cast throws; the exception derives from
    // std::exception, so the slots' handlers catch it.
    return boost::any_cast<double>(out);
}
} // namespace

double PelkoTooth::getParamValue(const std::string& key)
{
    const std::string mapped = mapParameterKey(key);
    if (mapped == "Abutment.Core.Height.Scale")
        return m_coreHeightOffset;
    if (!m_initialValues.count(mapped))
        m_initialValues[mapped] = readParameter(m_toothNumber, mapped);
    return m_initialValues[mapped] + m_offsets[mapped];
}

// An unknown key yields 0 and leaves a zero entry in the map, which changesText does not print.
double PelkoTooth::getParamOffset(const std::string& key)
{
    return m_offsets[mapParameterKey(key)];
}

// Compares the component's present value with the remembered initial one. The key is used as
// given, without mapParameterKey, so pass the real parameter name.
double PelkoTooth::refreshParamOffset(const std::string& key)
{
    if (!m_initialValues.count(key))
        m_initialValues[key] = readParameter(m_toothNumber, key);
    const double current = readParameter(m_toothNumber, key);
    const double initial = m_initialValues[key];
    // Smaller differences count as noise and leave the stored offset alone: from 2.0, a reading of
    // 2.3 stores 0.3, while 2.005 changes nothing.
    if (std::fabs(current - initial) >= 0.01)
    {
        m_offsets[key] = current - initial;
        offsetLine(key, initial, current);
    }
    if (current == 0.0 && m_offsets[key] != 0.0)
        m_offsets[key] = 0.0;
    return m_offsets[key];
}

// Brings the offsets up to date from the components and returns the whole map, including earlier
// entries for keys that the present type flags no longer read.
std::map<std::string, double> PelkoTooth::collectOffsets()
{
    const std::map<std::string, double> current = readCurrentValues();
    for (const auto& [key, value] : current)
    {
        // Looked up with find because operator[] would add a zero, and the count checks elsewhere
        // would then take that zero for a value already read.
        const auto initial = m_initialValues.find(key);
        const double start = initial == m_initialValues.end() ? 0.0 : initial->second;
        if (std::fabs(value - start) >= 0.01)
        {
            m_offsets[key] = value - start;
            offsetLine(key, start, value);
        }
    }
    return m_offsets;
}

// Only records; no command is sent. The core follows the change of whichever point is highest
// after the edit, or the facial cusp on anterior teeth. The initial values must have been read
// before, since missing ones count as 0.
double PelkoTooth::updateCoreHeightFromCusps(double coreChange, double facialChange, double lingualChange,
                                             double fossaChange)
{
    double chosen = 0.0;
    if (isAnterior(m_toothNumber))
        chosen = facialChange;
    else
    {
        const double f = m_initialValues["Abutment.FacialCusp.Height"] + facialChange;
        const double l = m_initialValues["Abutment.LingualCusp.Height"] + lingualChange;
        const double o = m_initialValues["Abutment.FossaHeight"] + fossaChange;
        // With initial heights facial 5, lingual 4 and fossa 3 and a lingual change of 1.5,
        // lingual stands at 5.5 and its 1.5 is chosen. The comparisons are strict, so a tie for
        // the highest leaves 0.
        if (f > l && f > o)
            chosen = facialChange;
        else if (l > f && l > o)
            chosen = lingualChange;
        else if (o > f && o > l)
            chosen = fossaChange;
    }
    const double scale = m_initialValues["Abutment.Core.Height.Scale"];
    // Two entries hold the result differently: CoreHeight takes the sum, the scale key only the
    // change. With scale 1.0 and a chosen change of 1.5 they become 2.5 and 1.5.
    m_offsets["CoreHeight"] = scale + chosen;
    // Adjusted only if setCoreHeightOffset has already created the entry.
    if (m_initialValues.count("CoreHeight"))
        m_initialValues["CoreHeight"] = scale + coreChange;
    m_coreHeightOffset = scale + chosen;
    m_offsets["Abutment.Core.Height.Scale"] = chosen;
    return chosen;
}

// Lists what changed since the previous call, one line per key, and moves the reference forward,
// so a second call without edits returns an empty text.
std::string PelkoTooth::changesText()
{
    std::string text;
    for (const auto& [key, offset] : m_offsets)
    {
        const double diff = offset - m_reportedOffsets[key];
        if (diff != 0.0 && std::fabs(diff) >= 0.01 && key != "CoreHeight")
        {
            char formatted[40];
            std::snprintf(formatted, sizeof formatted, "%.1f", diff);
            std::string shown = formatted;
            // One decimal would print a change of 0.03 as 0.0, so small changes are shown as a
            // bound instead.
            if (diff >= 0.01 && diff < 0.099)
                shown = "< 0.1";
            else if (diff > -0.099 && diff <= -0.01)
                shown = "> -0.1";
            text += key + ": " + shown + "\n";
        }
        // Updated for each key, printed or not, CoreHeight included.
        m_reportedOffsets[key] = offset;
    }
    return text;
}

// Sends the remembered state whether or not it changed, which the visibility setters would skip as
// already set. Neither refreshes nor renders; that is left to the caller.
void PelkoTooth::applyCrownViewState()
{
    sendView("CementedCrownView", m_toothNumber, "Visibility", m_hardCrownViewShown);
    // A translucency of 0 is sent as 0.01, 50 as 0.51 and 99 as 1.0. The divisor is a double so
    // that the value is neither truncated nor sent as an int.
    sendView("CementedCrownView", m_toothNumber, "Transparency", (m_cementedCrownTranslucency + 1) / 100.0);
    sendView("TempCrownView", m_toothNumber, "Visibility", m_tempCrownViewShown);
    sendView("TempCrownView", m_toothNumber, "Transparency", (m_tempCrownTranslucency + 1) / 100.0);
    sendView("CrownView", m_toothNumber, "Visibility", m_crownVisible);
}

// Changes only the remembered state; applyCrownViewState sends it. The final crown has priority,
// and the temporary one is shown only when there is no other, so the two do not start out
// together.
void PelkoTooth::resetCrownViewState()
{
    const bool anyCrown = m_dovrenCrown || m_cutbackCrown || m_fullContourCrown;
    if (m_hardCrown)
    {
        m_hardCrownViewShown = anyCrown;
        m_cementedCrownTranslucency = 50;
    }
    m_crownVisible = false;
    if (m_tempCrown)
    {
        m_tempCrownViewShown = !anyCrown;
        m_tempCrownTranslucency = 50;
    }
}

void PelkoTooth::updateValidity()
{
    // A change still recomputing on the setter's thread writes the flags read here and the geometry
    // the refresh and the render read: the validity is that of the finished change.
    finishParameterChange();
    bool valid = false;
    // For tooth 8 an SR crown is judged by part 708 alone. Otherwise part 8 must be valid, and
    // also 808 with a cut-back or full contour crown and 908 with a temporary crown.
    if (m_srCrown)
        valid = partValid(m_toothNumber + 700);
    else
    {
        valid = partValid(m_toothNumber);
        if (m_cutbackCrown || m_fullContourCrown)
            valid = valid && partValid(m_toothNumber + 800);
        if (m_tempCrown)
            valid = valid && partValid(m_toothNumber + 900);
    }
    // Only a change of state refreshes, renders and signals; an edit that leaves the validity as
    // it was ends here.
    if (valid == m_valid)
        return;
    // Stored before the signals, so a slot that leads back here finds no change and the call ends.
    m_valid = valid;
    // The tooth's views show its validity in their colours (a fit or a solve changes it without an edit).
    refreshViews();
    renderMainScene();
    if (valid)
    {
        KTV::writeConsoleLine("PelkoTooth becoming valid");
        // The local variable hides the signal of the same name, so this-> is required.
        emit this->valid();
    }
    else
    {
        emit invalid();
        KTV::writeConsoleLine("PelkoTooth becoming invalid");
    }
}

// Like most of the type setters, this only stores a flag: nothing is read, sent or redrawn until a
// later call uses it.
void PelkoTooth::setSRCrown(bool on)
{
    m_srCrown = on;
}

// Makes readCurrentValues read the conus keys and nothing else.
void PelkoTooth::setConusOverdenture(bool on)
{
    m_conusOverdenture = on;
}

void PelkoTooth::setConusBridge(bool on)
{
    m_conusBridge = on;
}

void PelkoTooth::setCutbackCrown(bool on)
{
    m_cutbackCrown = on;
}

void PelkoTooth::setFullContourCrown(bool on)
{
    m_fullContourCrown = on;
}

void PelkoTooth::setCoreFileDovren(bool on)
{
    m_coreFileDovren = on;
}

// Also changes the remembered visibility without telling the view. A following
// setHardCrownVisibility with the same value returns early, so applyCrownViewState is what brings
// the view into line.
void PelkoTooth::setDovrenCrown(bool on)
{
    m_dovrenCrown = on;
    m_hardCrownViewShown = on;
}

void PelkoTooth::setAbutment(bool on)
{
    m_abutment = on;
}

void PelkoTooth::setAnatomicalCrownLoaded(bool on)
{
    m_anatomicalCrownLoaded = on;
}

void PelkoTooth::setAngulatedScrewAccess(bool on)
{
    m_angulatedScrewAccess = on;
}

void PelkoTooth::setHardCrown(bool on)
{
    m_hardCrown = on;
}

void PelkoTooth::setTempCrown(bool on)
{
    m_tempCrown = on;
}

void PelkoTooth::setInOcclusionTempCrown(bool on)
{
    m_inOcclusionTempCrown = on;
}

void PelkoTooth::setOutOfOcclusionTempCrown(bool on)
{
    m_outOfOcclusionTempCrown = on;
}

void PelkoTooth::setHealingAbutment(bool on)
{
    m_healingAbutment = on;
}

// Such a tooth has none of the other crowns, yet readCurrentValues still reads the crown shape
// keys for it.
bool PelkoTooth::isTempCrownOnAbutment() const
{
    return m_abutment && m_tempCrown && !m_cutbackCrown && !m_fullContourCrown && !m_dovrenCrown;
}

bool PelkoTooth::isHealingAbutmentOnly() const
{
    return m_healingAbutment && !m_abutment;
}

// Has no early return for an unchanged value: the two selection methods call it with true to
// redraw after switching the model. The facial mark is hidden in either case.
void PelkoTooth::setVisibility(bool visible)
{
    sendView("AbutmentCoreView", m_toothNumber, "Visibility", visible);
    sendView("AbutmentBaseView", m_toothNumber, "Visibility", visible);
    sendView("FacialMarkView", m_toothNumber, "Visibility", false);
    refreshViews();
    renderMainScene();
    m_visible = visible;
}

void PelkoTooth::setImplantVisibility(bool visible)
{
    if (visible == m_implantVisible)
        return;
    sendView("ImplantToolView", m_toothNumber, "Visibility", visible);
    sendView("ScrewHeadView", m_toothNumber, "Visibility", visible);
    refreshViews();
    renderMainScene();
    // Remembered last, so if a send throws, the same call can be repeated and is not taken for
    // done.
    m_implantVisible = visible;
}

// Renders without refreshing the views, and asks for the solid display only when the crown is
// being shown.
void PelkoTooth::setCrownVisibility(bool visible)
{
    if (visible == m_crownVisible)
        return;
    sendView("CrownView", m_toothNumber, "Visibility", visible);
    if (visible)
        sendView("CrownView", m_toothNumber, "Solid", true);
    renderMainScene();
    m_crownVisible = visible;
}

// Unlike the two setters below, it neither renders nor remembers the value, so the caller must
// render.
void PelkoTooth::setCrownTranslucency(int translucency)
{
    sendView("CrownView", m_toothNumber, "Transparency", (translucency + 1) / 100.0);
}

void PelkoTooth::setCementedCrownTranslucency(int translucency)
{
    sendView("CementedCrownView", m_toothNumber, "Transparency", (translucency + 1) / 100.0);
    renderMainScene();
    m_cementedCrownTranslucency = translucency;
}

void PelkoTooth::setTempCrownTranslucency(int translucency)
{
    sendView("TempCrownView", m_toothNumber, "Transparency", (translucency + 1) / 100.0);
    renderMainScene();
    m_tempCrownTranslucency = translucency;
}

// A slot: the sender's object name is the parameter key, so renaming a control cuts it off from
// its parameter. The value is relative to the initial one: initial 2.0 and 0.5 from the control
// apply 2.5.
void PelkoTooth::setParamOffset(double value)
{
    const std::string key = mapParameterKey(sender() ? sender()->objectName().toStdString() : std::string());
    // Stays raised through apply and the signals it emits, except for the crown shape keys. The
    // handler below swallows standard exceptions so that the reset at the end is still reached.
    m_applyingOffset = true;
    try
    {
        if (crownShapeKeys.count(key))
            m_applyingOffset = false;
        // This control counts the other way: 0.3 from the sender is stored and applied as -0.3,
        // and getParamOffset returns the stored sign.
        if (key == "ACAbutment.Offset.Occlusal")
            value = -value;
        if (!m_initialValues.count(key))
            m_initialValues[key] = readParameter(m_toothNumber, key);
        m_offsets[key] = value;
        apply(key, m_initialValues[key] + m_offsets[key]);
    }
    catch (const std::exception& e)
    {
        readFailed(m_toothNumber, key, e);
    }
    m_applyingOffset = false;
}

// The counterpart of setParamOffset for controls that send absolute values: with initial 2.0, a
// value of 2.5 stores the offset 0.5 and applies 2.5. No sign is turned.
void PelkoTooth::setParam(double value)
{
    const std::string key = mapParameterKey(sender() ? sender()->objectName().toStdString() : std::string());
    try
    {
        if (!m_initialValues.count(key))
            m_initialValues[key] = readParameter(m_toothNumber, key);
        m_offsets[key] = value - m_initialValues[key];
        apply(key, value);
    }
    catch (const std::exception& e)
    {
        readFailed(m_toothNumber, key, e);
    }
}

// Turns a step in height into a new scale, so that the tooth's reference height grows by that
// step. The step is the difference from the last value set here, not from the initial one.
void PelkoTooth::setCoreHeightOffset(double value)
{
    try
    {
        // Every read comes first, so a failed one leaves the tooth as it was.
        const double delta = value - m_coreHeightOffset;
        const double scale = readParameter(m_toothNumber, "Abutment.Core.Height.Scale");
        const double facial = readParameter(m_toothNumber, "Abutment.FacialCusp.Height");
        double reference = facial;
        // The same choice as in updateCoreHeightFromCusps: facial cusp alone for anterior teeth,
        // the highest of three points for the others.
        if (!isAnterior(m_toothNumber))
        {
            const double lingual = readParameter(m_toothNumber, "Abutment.LingualCusp.Height");
            const double fossa = readParameter(m_toothNumber, "Abutment.FossaHeight");
            reference = std::max({facial, lingual, fossa});
        }
        m_offsets["CoreHeight"] = value;
        // Keeps the scale from before the first edit; later edits do not overwrite it.
        if (!m_initialValues.count("CoreHeight"))
            m_initialValues["CoreHeight"] = scale;
        // With reference height 5, scale 1.0 and a step of 0.5 the new scale is 5.5 * 1.0 / 5 =
        // 1.1.
        const double newScale = (reference + delta) * scale / reference;
        // Sent directly because apply routes this key back to this method and would recurse
        // without end.
        sendParameter("ToothUnit", m_toothNumber, "Abutment.Core.Height.Scale", newScale);
        m_coreHeightOffset = value;
        updateValidity();
        emit modified();
    }
    catch (const std::exception& e)
    {
        readFailed(m_toothNumber, "Abutment.Core.Height.Scale", e);
    }
}

double PelkoTooth::getCoreHeightOffset()
{
    return m_coreHeightOffset;
}

// Covers the SR crown part, numbered tooth plus 700, and the tooth itself; whichever does not
// exist as an abutment is skipped.
void PelkoTooth::setHighResolution(bool high)
{
    for (const int number : {m_toothNumber + 700, m_toothNumber})
        if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(componentByNumber(number)))
            abutment->setResolutionMode(high ? 1 : 0);
}

// Fills the map only while it is empty, so the starting point of the offsets does not move on
// later calls. The type flags must be set by then, as they choose the keys.
void PelkoTooth::setInitialValues()
{
    if (m_initialValues.empty())
        m_initialValues = readCurrentValues();
}

void PelkoTooth::setHardCrownVisibility(bool visible)
{
    if (visible == m_hardCrownViewShown)
        return;
    sendView("CementedCrownView", m_toothNumber, "Visibility", visible);
    refreshViews();
    renderMainScene();
    m_hardCrownViewShown = visible;
}

void PelkoTooth::setTempCrownVisibility(bool visible)
{
    if (visible == m_tempCrownViewShown)
        return;
    sendView("TempCrownView", m_toothNumber, "Visibility", visible);
    refreshViews();
    renderMainScene();
    m_tempCrownViewShown = visible;
}

// This flag and m_abutmentSelected are kept opposite; setAbutmentSelected is the mirror image. The
// closing setVisibility(true) shows the abutment even if it was hidden, and redraws it.
void PelkoTooth::setHealingAbutmentSelected(bool selected)
{
    m_healingAbutmentSelected = selected;
    m_abutmentSelected = !selected;
    showHealingAbutment(m_toothNumber, selected);
    setVisibility(true);
}

void PelkoTooth::setAbutmentSelected(bool selected)
{
    m_abutmentSelected = selected;
    m_healingAbutmentSelected = !selected;
    showHealingAbutment(m_toothNumber, !selected);
    setVisibility(true);
}

// The two prefixed names stand for the same parameters as the plain ones, so both controls share
// one initial value and one offset. Other names pass through unchanged.
std::string PelkoTooth::mapParameterKey(const std::string& name) const
{
    if (name == "cutbackCementedCrown.LingualASAAngle")
        return "CementedCrown.LingualASAAngle";
    if (name == "cutbackCementedCrown.VerticalASAAngle")
        return "CementedCrown.VerticalASAAngle";
    return name;
}

void PelkoTooth::apply(const std::string& key, double value)
{
    KTV::writeConsoleLine("Setting param " + key + " to " + QString::number(value).toStdString());
    if (key == "Abutment.Core.Height.Scale")
        setCoreHeightOffset(value);
    else
        sendParameter("ToothUnit", m_toothNumber, key, value);
    // Waits for the setter first, so listeners of modified find the recomputed tooth.
    updateValidity();
    emit modified();
}

// Only starts the change: with a threaded setter it may still be running on return, and results
// may be read only after finishParameterChange, which updateValidity calls.
void PelkoTooth::sendParameter(const std::string& componentName, int toothNumber, const std::string& key,
                               double value)
{
    // The previous change must be ended before the setter is given the next command.
    stopParameterSetter();
    if (m_parameterSetter->isThreaded())
    {
        brandel::NotifyEventCommand notify("RequestViewUpdate");
        if (brandel::CommandManager* manager = bus())
            manager->broadcast(notify);
    }
    // Shared ownership keeps the command alive after this function returns, while the setter may
    // still be using it.
    auto command =
        std::make_shared<brandel::SetComponentPropertyCommand>(componentName, toothNumber, key, value);
    m_parameterSetter->set(command, PelkoCaseEditor::editorName());
    m_parameterSetter->start();
}

// Builds the key list from the type flags, then reads each key. A failed read throws and no
// partial map is returned. An abutment with a cut-back crown and a temporary crown, for example,
// reads the base, abutment, cut-back, crown and temporary crown lists.
std::map<std::string, double> PelkoTooth::readCurrentValues()
{
    std::vector<std::string> keys;
    const auto add = [&keys](const std::vector<std::string>& more)
    { keys.insert(keys.end(), more.begin(), more.end()); };
    if (m_conusOverdenture)
        add(conusKeys);
    else
    {
        add(baseKeys);
        if (m_srCrown)
            add(srCrownKeys);
        else
        {
            add(abutmentKeys);
            if (m_cutbackCrown)
                add(cutbackKeys);
            if (m_fullContourCrown || m_cutbackCrown || isTempCrownOnAbutment())
            {
                add(crownKeys);
                if (m_angulatedScrewAccess)
                    add(asaKeys);
            }
            if (m_tempCrown)
                add(tempCrownKeys);
        }
    }
    std::map<std::string, double> values;
    for (const std::string& key : keys)
        if (!values.count(key))
            values[key] = readParameter(m_toothNumber, key);
    return values;
}

} // namespace pelko
