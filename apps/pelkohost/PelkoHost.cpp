/*
 * Turns a command line into page attributes and steps, makes the window from the attributes and
 * drives it one step at a time. parseCommandLine checks only the form of the steps; whether a
 * slot, spin box or view exists shows when runStep looks it up on the live window. Bad text gives
 * std::invalid_argument, a failed step std::runtime_error. The other functions serve the run
 * around the steps: runWhenIdle delays their start, waitForQueuedCalls lets a worker thread catch
 * up, and stopThread ends it.
 */
#include "apps/pelkohost/PelkoHost.h"

#include "editor/bus/DesignFlags.h"
#include "plugin/HiddenTabWidget.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoMainWindow.h"
#include "plugin/PelkoTooth.h"
#include "plugin/PelkoViewWidget.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QThread>
#include <QVariant>

#include <boost/any.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace pelko
{
namespace host
{
namespace
{

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Splits at every comma; there is no quoting, so an argument cannot hold one. Empty pieces are
// kept: "a,,b" gives three parts and "a," gives two, the last one empty.
std::vector<std::string> splitArguments(const std::string& text)
{
    std::vector<std::string> parts;
    // call:name() has to mean no arguments. The loop below would make one empty argument of it,
    // and runStep would then look for a slot with one parameter.
    if (text.empty())
        return parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

// Takes one step apart by its prefix. An action, view or screenshot prefix with nothing behind it
// matches no branch and ends as an unknown step.
Step parseStep(const std::string& text, const std::string& where)
{
    Step step;
    if (text == "quit")
        return step;
    if (startsWith(text, "call:"))
    {
        const std::string body = text.substr(5);
        const std::size_t open = body.find('(');
        // The search for the parenthesis comes before body.back(): an empty body has no
        // parenthesis, and back() on an empty string is undefined.
        if (open == 0 || open == std::string::npos || body.back() != ')')
            throw std::invalid_argument(where + ": malformed call step " + text);
        step.kind = Step::Kind::Call;
        step.name = body.substr(0, open);
        // The 2 takes off both parentheses: for setErrorMessage(Stop here) the body has 26
        // characters and open is 15, so the 9 characters from position 16 remain.
        step.arguments = splitArguments(body.substr(open + 1, body.size() - open - 2));
        return step;
    }
    if (startsWith(text, "spin:"))
    {
        const std::string body = text.substr(5);
        const std::size_t equals = body.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == body.size())
            throw std::invalid_argument(where + ": malformed spin step " + text);
        step.kind = Step::Kind::Spin;
        step.name = body.substr(0, equals);
        step.arguments = {body.substr(equals + 1)};
        return step;
    }
    if (startsWith(text, "action:") && text.size() > 7)
    {
        step.kind = Step::Kind::Action;
        step.name = text.substr(7);
        return step;
    }
    if (startsWith(text, "view:") && text.size() > 5)
    {
        step.kind = Step::Kind::View;
        step.name = text.substr(5);
        return step;
    }
    if (text == "fit")
    {
        step.kind = Step::Kind::Fit;
        return step;
    }
    if (startsWith(text, "screenshot:") && text.size() > 11)
    {
        step.kind = Step::Kind::Screenshot;
        step.name = text.substr(11);
        return step;
    }
    throw std::invalid_argument(where + ": unknown step " + text);
}

// The panel page of the editor tabs that is shown.
QWidget* currentPanel(PelkoMainWindow& window)
{
    auto* tabs = window.findChild<HiddenTabWidget*>();
    return tabs ? tabs->currentWidget() : nullptr;
}

} // namespace

// The two options are recognized anywhere, even between steps, while a name=value is an attribute
// only up to the first step. A name given twice keeps its last value, whether that came from a
// file or the command line.
Script parseCommandLine(const std::vector<std::string>& arguments)
{
    Script script;
    bool inSteps = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const std::string where = "argument " + std::to_string(i + 1);
        if (argument == "--timeout")
        {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(where + ": --timeout needs seconds");
            const std::string seconds = arguments[++i];
            // The checks run from left to right, so stoi sees only one to six digits and cannot
            // overflow. Six digits also keep the milliseconds within an int: 999999 seconds are
            // 999999000, below 2147483647.
            if (seconds.empty() || seconds.size() > 6 ||
                !std::all_of(seconds.begin(), seconds.end(),
                             [](unsigned char c) { return std::isdigit(c); }) ||
                std::stoi(seconds) < 1)
                throw std::invalid_argument(where + ": --timeout needs a whole number of seconds, not " +
                                            seconds);
            script.timeoutSeconds = std::stoi(seconds);
            continue;
        }
        if (argument == "--attributes")
        {
            // Page attributes from a file, one "name=value" a line: secrets stay out of the command
            // line, which every user of the machine can read.
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(where + ": --attributes needs a file");
            const std::string file = arguments[++i];
            std::ifstream in(file);
            if (!in)
                throw std::invalid_argument(where + ": cannot read the attributes file " + file);
            int number = 0;
            for (std::string line; std::getline(in, line);)
            {
                ++number;
                // A file with CRLF line ends would otherwise leave the carriage return in the
                // value. It goes before the empty test, so a blank CRLF line is skipped too.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.empty())
                    continue;
                const std::size_t at = line.find('=');
                if (at == std::string::npos || at == 0)
                    throw std::invalid_argument(where + ": line " + std::to_string(number) + " of " + file +
                                                " is no name=value");
                script.attributes[lowered(line.substr(0, at))] = line.substr(at + 1);
            }
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Some steps hold an equals sign themselves. Without this test a first step
        // spin:Margin.Width.Mesial=0.5 would become an attribute called spin:margin.width.mesial.
        const bool looksLikeStep = startsWith(argument, "call:") || startsWith(argument, "spin:") ||
                                   startsWith(argument, "action:") || startsWith(argument, "view:") ||
                                   startsWith(argument, "screenshot:") || argument == "fit" ||
                                   argument == "quit";
        if (!inSteps && !looksLikeStep && equals != std::string::npos && equals > 0)
        {
            script.attributes[lowered(argument.substr(0, equals))] = argument.substr(equals + 1);
            continue;
        }
        inSteps = true;
        script.steps.push_back(
            parseStep(argument, "step " + std::to_string(script.steps.size() + 1) + " (" + where + ")"));
    }
    return script;
}

// The keys must already be in lower case, as parseCommandLine leaves them. The caller owns the
// window.
PelkoMainWindow* makeWindow(const std::map<std::string, std::string>& attributes)
{
    auto* window = new PelkoMainWindow(nullptr, 0, "", "", "", "", "", 0, 0);
    window->setParameters(attributes);
    // The page attributes are the Qt properties of the plug-in base.
    const QMetaObject* meta = window->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
    {
        const QMetaProperty property = meta->property(i);
        // The property list takes in all base classes; this test keeps an attribute such as
        // enabled from reaching QWidget's own property. It compares the name with its namespace,
        // so if that class were renamed, no property would be written and nothing would report it.
        if (std::string(property.enclosingMetaObject()->className()) != "pelko::PelkoPluginBase")
            continue;
        const auto found = attributes.find(lowered(property.name()));
        if (found != attributes.end())
            property.write(window, QString::fromStdString(found->second));
    }
    return window;
}

void runStep(PelkoMainWindow& window, const Step& step)
{
    switch (step.kind)
    {
    case Step::Kind::Call:
    {
        const QMetaObject* meta = window.metaObject();
        for (int i = 0; i < meta->methodCount(); ++i)
        {
            // The table covers inherited slots, and moc lists a slot with a defaulted argument
            // once more without it, so comparing the count also finds the shorter call. The first
            // match decides: when its arguments do not convert, no other overload is tried.
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Slot || method.name().toStdString() != step.name ||
                method.parameterCount() != int(step.arguments.size()))
                continue;
            // QGenericArgument keeps only a pointer to the data, so the converted values stay in
            // this array until invoke has returned. Ten is the number of arguments invoke takes;
            // entries not filled stay empty and are not passed on.
            QVariant values[10];
            QGenericArgument arguments[10];
            for (int a = 0; a < method.parameterCount(); ++a)
            {
                values[a] = QString::fromStdString(step.arguments[std::size_t(a)]);
                if (!values[a].convert(method.parameterType(a)))
                    throw std::runtime_error("argument " + std::to_string(a + 1) + " of " + step.name +
                                             " is no " + QMetaType::typeName(method.parameterType(a)));
                arguments[a] =
                    QGenericArgument(method.parameterTypes().at(a).constData(), values[a].constData());
            }
            if (!method.invoke(&window, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                               arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                               arguments[8], arguments[9]))
                throw std::runtime_error("calling " + step.name + " failed");
            return;
        }
        throw std::runtime_error("no slot " + step.name + " with " + std::to_string(step.arguments.size()) +
                                 " arguments");
    }
    case Step::Kind::Spin:
    {
        QWidget* panel = currentPanel(window);
        auto* box = panel ? panel->findChild<QDoubleSpinBox*>(QString::fromStdString(step.name)) : nullptr;
        if (!box)
            throw std::runtime_error("no spin box " + step.name + " on the current panel");
        bool number = false;
        const double value = QString::fromStdString(step.arguments.at(0)).toDouble(&number);
        if (!number)
            throw std::runtime_error("spin value " + step.arguments.at(0) + " is no number");
        box->setValue(value);
        return;
    }
    case Step::Kind::Action:
    {
        QWidget* panel = currentPanel(window);
        for (QAction* action : (panel ? panel : &window)->findChildren<QAction*>())
            if (action->text().toStdString() == step.name)
            {
                // trigger() does nothing on a disabled action, so without this check the step
                // would pass with no effect.
                if (!action->isEnabled())
                    throw std::runtime_error("action " + step.name + " is disabled");
                action->trigger();
                return;
            }
        throw std::runtime_error("no action " + step.name);
    }
    case Step::Kind::View:
    {
        const std::string_view views[] = {brandel::kFacialView, brandel::kLingualView,  brandel::kMesialView,
                                          brandel::kDistalView, brandel::kOcclusalView, brandel::kApicalView,
                                          brandel::kCutawayView};
        if (std::find(std::begin(views), std::end(views), step.name) == std::end(views))
            throw std::runtime_error("no predefined view " + step.name);
        const int tooth = KTV::activeToothNumber.load();
        if (tooth <= 0)
            throw std::runtime_error("view " + step.name + " needs an active tooth");
        window.handleEditorEvent("SetPredefinedView", std::make_pair(step.name, tooth));
        return;
    }
    case Step::Kind::Fit:
    {
        PelkoCaseEditor* editor = window.caseEditor();
        if (!editor || !editor->getCaseModel())
            throw std::runtime_error("fit needs an open case");
        const KTV::Logger logger("morvane.apps.pelkohost");
        // The margins first, as a technician fits them before the abutments.
        for (const auto& [tooth, fit] : editor->fitMarginsToSoftTissue())
            if (!fit.converged())
                logger.warn("The fit of tooth " + std::to_string(tooth) +
                            "'s margin to the soft tissue did not converge: " + fit.status);
        // The abutments are fitted even when a margin did not converge: such a fit is logged and
        // does not fail the step.
        for (const auto& [tooth, fit] : editor->fitAbutmentsToCrowns())
            if (!fit.converged())
                logger.warn("The fit of tooth " + std::to_string(tooth) +
                            "'s abutment to its crown did not converge: " + fit.status);
        // The window learns of each tooth's new design as of an edit: its validity (the case's Save
        // waits for every abutment to be valid) and that it changed.
        if (PelkoCase* opened = window.currentCase())
            for (const auto& [number, tooth] : opened->getAbutmentTeeth())
            {
                // Validity first: a receiver that modified reaches directly then reads the new
                // state and not the one from before the fit.
                tooth->updateValidity();
                emit tooth->modified();
            }
        return;
    }
    case Step::Kind::Screenshot:
    {
        PelkoViewWidget* view = nullptr;
        // findChildren also returns subclasses of the view; comparing the meta-objects leaves only
        // the plain class. With several of them the last one found is used.
        for (PelkoViewWidget* each : window.findChildren<PelkoViewWidget*>())
            if (each->metaObject() == &PelkoViewWidget::staticMetaObject)
                view = each;
        if (!view)
            throw std::runtime_error("no 3D view");
        const QString file = QString::fromStdString(step.name);
        view->saveImage(file);
        if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
            throw std::runtime_error("the screenshot " + step.name + " was not written");
        return;
    }
    case Step::Kind::Quit:
        return;
    }
}

void runWhenIdle(QObject* context, std::function<void()> work)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        throw std::runtime_error("runWhenIdle needs an event dispatcher");
    // Only a loop that may wait (exec, not a plain processEvents) announces that it is about to block.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context,
                                   [connection, work = std::move(work)]
                                   {
                                       // Disconnected first, because the work may run an event
                                       // loop of its own; when that one went idle, the signal
                                       // would start the work a second time inside itself.
                                       QObject::disconnect(*connection);
                                       work();
                                   });
}

bool waitForQueuedCalls(QThread& thread, int milliseconds)
{
    if (!thread.isRunning())
        return false;
    // A call queued to an object of the thread runs after the calls queued there before it.
    auto* marker = new QObject;
    marker->moveToThread(&thread);
    // Shared with the queued call: after a timeout this function has returned, while the marker
    // may still run later and set the flag.
    auto reached = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        marker,
        [marker, reached]
        {
            reached->store(true);
            marker->deleteLater();
        },
        Qt::QueuedConnection);
    const QDeadlineTimer deadline(milliseconds);
    while (!reached->load())
    {
        // A loop that ended before it came to the marker will not set the flag any more, so
        // waiting on would only use up the time.
        if (deadline.hasExpired() || thread.isFinished())
            return false;
        // Answers sent by the thread reach this one as events; the short sleep after it keeps the
        // loop from using a whole processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(5);
    }
    // The answers the thread sent before the marker.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

bool stopThread(QThread& thread, int milliseconds)
{
    // quit() does not interrupt a running call; the loop ends once that call has returned to it.
    // After a false the thread still runs, so the caller must not free what it uses.
    thread.quit();
    return thread.wait(QDeadlineTimer(milliseconds));
}

} // namespace host
} // namespace pelko
