// The plug-in window's refresh after a solve: the generated 28-tooth case opened in a real
// PelkoMainWindow (the case's order and design file handed to the window's case as its worker hands
// them over, so the window opens, solves and draws the case itself), its editor shown with the 3D
// handles on, one facial margin width changed through its spin box. Then "SolverEnd" on the window's
// bus runs updateGui for the active tooth (its offsets into the Standard panel's spin boxes, their
// ranges, its validity, the scenes' update and render), against the bare path: the same parameters
// read through the case editor's tooth readers and their offsets set on the same spin boxes with
// signals blocked. Before timing, every spin box the bare path sets must hold what the refresh left
// in it, and the refresh must write the changed width back. Also the window's open of the case (from
// the hand-over of its files until the editor shows it with its handles on and drawn) beside the
// headless open of the same generated case in the product's case editor without scenes, made in a
// process of its own (this program again), each cold. Run under an X server (xvfb-run).
#include "bench/BenchCaseFolder.h"
#include "bench/PeerRatios.h"

#include "editor/base/NotifyEventCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"
#include "plugin/HiddenTabWidget.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoMainWindow.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "plugin/PelkoStandardAbutmentEditor.h"
#include "plugin/PelkoTooth.h"
#include "services/Environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalBlocker>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <boost/any.hpp>

#include <log4cxx/logger.h>

#include <vtkArrowSource.h>
#include <vtkNew.h>
#include <vtkPolyDataWriter.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTriangleFilter.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr uint refreshOrder = 42;
constexpr int refreshCaseNumber = 4713;
const char* const changedKey = "Margin.Width.Facial";
constexpr double changedOffset = 0.3;
// Set in the environment of the process that opens the case headless and prints its seconds.
const char* const headlessOnly = "KTV_WINDOW_BENCH_HEADLESS_OPEN";
constexpr int headlessOpens = 3;

QApplication& refreshApplication()
{
    static int argc = 3;
    static char name[] = "bench_window_refresh", option[] = "-platform", platform[] = "xcb";
    static char* argv[] = {name, option, platform, nullptr};
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    static QApplication application(argc, argv);
    return application;
}

// Runs the events until done answers true; false after the seconds.
bool runEventsUntil(const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void runEventsFor(double seconds)
{
    runEventsUntil([] { return false; }, seconds);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The generated case as the window gets it, in a folder of its own below the temporary folder.
std::string useCaseFolder(const fs::path& folder)
{
    try
    {
        KTV::test::useGeneratedCaseFolder(folder.string(),
                                          {refreshCaseNumber, KTV::bench::twentyEightTeeth(), "", true},
                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES);
    }
    catch (const std::exception& e)
    {
        return std::string("the case was not generated: ") + e.what();
    }
    return "";
}

// This process's whole job when headlessOnly is set: one cold headless open of the case, its
// seconds on standard output; 1 when it fails.
int openHeadless()
{
    const fs::path folder = KTV::bench::makeBenchCaseFolder("window-refresh-headless");
    const std::string problem = useCaseFolder(folder);
    double seconds = -1.0;
    if (problem.empty())
    {
        brandel::CommandManager bus("commandManager");
        auto editor = std::make_unique<KTV::test::ProductCaseEditor>("Editor");
        brandel::OpenCaseCommand open(refreshCaseNumber);
        const auto start = std::chrono::steady_clock::now();
        bus.send(open, "Editor");
        if (editor->getCaseModel())
            seconds = secondsSince(start);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (seconds < 0)
    {
        std::fprintf(stderr, "headless open failed: %s\n",
                     problem.empty() ? "no case model" : problem.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::printf("%.6f\n", seconds);
    std::fflush(stdout);
    // Skips the static teardown of the editor's singletons, as the other case benchmarks do.
    std::_Exit(0);
}

// The environment this process started with, before the window pointed it at its installation.
QProcessEnvironment& launchEnvironment()
{
    static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

// The seconds of one cold headless open in a process of its own; negative when it failed.
double headlessOpenSeconds()
{
    QProcess child;
    QProcessEnvironment environment = launchEnvironment();
    environment.insert(headlessOnly, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1.0;
    // The last line is the time; the editor's console lines come before it.
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    bool ok = false;
    const double seconds = lines.isEmpty() ? 0.0 : lines.last().trimmed().toDouble(&ok);
    return ok ? seconds : -1.0;
}

// The view arrow an installation keeps among its templates: a 10 mm arrow.
bool writeArrowTemplate(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    vtkNew<vtkArrowSource> arrow;
    arrow->SetTipResolution(24);
    arrow->SetShaftResolution(24);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(arrow->GetOutputPort());
    vtkNew<vtkTransform> scale;
    scale->Scale(10, 10, 10);
    vtkNew<vtkTransformPolyDataFilter> scaled;
    scaled->SetInputConnection(triangles->GetOutputPort());
    scaled->SetTransform(scale);
    vtkNew<vtkPolyDataWriter> writer;
    writer->SetInputConnection(scaled->GetOutputPort());
    writer->SetFileName(file.c_str());
    return writer->Write() == 1;
}

// One spin box of the bare path: its tooth reader and the value the parameter started from.
struct BareRow
{
    std::string key;
    brandel::QuorvaneCaseEditor::ToothReader reader;
    QDoubleSpinBox* box = nullptr;
    double initial = 0.0;
};

double readThrough(const BareRow& row, int tooth)
{
    boost::any out;
    row.reader(tooth, out);
    return boost::any_cast<double>(out);
}

// The window with its case open, made once for the process.
struct WindowCase
{
    fs::path folder;
    std::unique_ptr<pelko::PelkoMainWindow> window;
    pelko::PelkoStandardAbutmentEditor* panel = nullptr;
    int tooth = 0;
    std::vector<BareRow> rows;
    // The changed width's offset as the refresh shows it.
    double changedShown = 0.0;
    // The window's open of the case, and the headless opens (each in its own process).
    double windowOpen = -1.0;
    std::vector<double> headlessOpen;
    std::string failure;

    WindowCase()
    {
        refreshApplication();
        folder = KTV::bench::makeBenchCaseFolder("window-refresh");
        fs::create_directories(folder / "run");
        fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
        KTV::setEnv("XDG_RUNTIME_DIR", (folder / "run").string());
        KTV::setEnv("XDG_DATA_HOME", (folder / "xdg-data").string());
        KTV::setEnv("XDG_CONFIG_HOME", (folder / "xdg-config").string());
        // The console lines stay on standard output, as the window tests keep them.
        KTV::setEnv("3DAREVER_DEBUG", "no");
        failure = useCaseFolder(folder);
        if (!failure.empty())
            return;
        if (!writeArrowTemplate(folder / "root" / "app" / "templates" / "arrow.vtk"))
        {
            failure = "the view arrow template cannot be written";
            return;
        }
        // A page whose server is not there: the case's files come below, as the worker gives them.
        window = std::make_unique<pelko::PelkoMainWindow>(nullptr, refreshOrder, "127.0.0.1:9", "yes", "",
                                                          "bench-session", "", 0, 0);
        // The window's constructor points the process at its installation: back to the generated
        // case's settings and folders.
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_PUBLIC", folder.string());
        KTV::setEnv("QUORVANE_DATA_DIR", (folder / "data").string());
        KTV::Session::reset();
        const QByteArray design = designBytes();
        if (design.isEmpty())
        {
            failure = "the generated case has no design file";
            return;
        }
        window->resize(1024, 740);
        window->show();
        if (!runEventsUntil([this] { return window->windowHandle() && window->windowHandle()->isExposed(); },
                            10))
        {
            failure = "no X server shows the window";
            return;
        }
        // The connection test against the absent server ends first.
        runEventsUntil([this] { return !loadError().empty(); }, 10);
        // The window's step once its caches are fresh: the order number from the page, a new case.
        if (!QMetaObject::invokeMethod(window.get(), "cachesUpdated", Qt::DirectConnection) ||
            !window->currentCase())
        {
            failure = "the window made no case";
            return;
        }
        pelko::PelkoOstrelClientThread* worker = window->networkController()->workerThread();
        const auto openStart = std::chrono::steady_clock::now();
        emit worker->receivedOrderXml(refreshOrder, "<ostrel><case id=\"" + QString::number(refreshOrder) +
                                                        "\" co=\"" + QString::number(refreshCaseNumber) +
                                                        "\"/></ostrel>");
        emit worker->receivedDesignXml(refreshOrder, refreshCaseNumber, design);
        pelko::PelkoCaseEditor* editor = window->caseEditor();
        if (!editor || !editor->getCaseModel() || window->currentCase()->getAbutmentTeeth().empty())
        {
            failure = "the window did not open the case: " + loadError();
            return;
        }
        tooth = window->currentCase()->getAbutmentTeeth().begin()->first;
        // The Standard panel is the first page of the window's editor tabs.
        auto* tabs = window->findChild<pelko::HiddenTabWidget*>();
        panel = tabs ? dynamic_cast<pelko::PelkoStandardAbutmentEditor*>(tabs->widget(0)) : nullptr;
        if (!panel)
        {
            failure = "the window has no Standard panel";
            return;
        }
        QMetaObject::invokeMethod(window.get(), "toggleEditor", Qt::DirectConnection);
        panel->handlesCheck()->setChecked(true);
        // Open once the scenes are drawn with the handles on.
        {
            brandel::RenderCommand render(editor->getSceneManagerNames(), true);
            brandel::CommandManager::current()->send(render, pelko::PelkoCaseEditor::editorName());
        }
        QCoreApplication::processEvents();
        windowOpen = secondsSince(openStart);
        runEventsFor(0.2);
        for (const auto& [key, box] : panel->spinBoxes())
        {
            BareRow row{key, editor->getToothReader(key), box};
            if (!row.reader || !box)
                continue;
            row.initial = readThrough(row, tooth);
            rows.push_back(row);
        }
        if (rows.empty() || !panel->spinBoxes().count(changedKey))
        {
            failure = "the Standard panel has no spin box the tooth readers answer";
            return;
        }
        // The user's change: through the spin box, solved on the tooth's parameter setter.
        panel->spinBoxes().at(changedKey)->setValue(changedOffset);
        window->currentCase()->getTooth(tooth)->stopParameterSetter();
        runEventsFor(0.2);
    }

    QByteArray designBytes() const
    {
        QFile file(QString::fromStdString((folder / (std::to_string(refreshCaseNumber) + ".qmf")).string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::string loadError() const
    {
        auto* label = window->findChild<QLabel*>("loadError");
        return label ? label->text().toStdString() : std::string();
    }

    void refreshAfterSolve()
    {
        brandel::NotifyEventCommand solverEnd("SolverEnd");
        brandel::CommandManager::current()->broadcast(solverEnd);
    }

    void bareReadAndSet()
    {
        for (const BareRow& row : rows)
        {
            const double value = readThrough(row, tooth);
            const double offset = std::fabs(value - row.initial) >= 0.01 ? value - row.initial : 0.0;
            const QSignalBlocker blocker(row.box);
            row.box->setValue(offset);
        }
    }

    std::map<std::string, double> shown() const
    {
        std::map<std::string, double> values;
        for (const BareRow& row : rows)
            values[row.key] = row.box->value();
        return values;
    }

    void setAll(const std::function<double(QDoubleSpinBox*)>& value)
    {
        for (const BareRow& row : rows)
        {
            const QSignalBlocker blocker(row.box);
            row.box->setValue(value(row.box));
        }
    }
};

WindowCase* openedWindow = nullptr;

WindowCase& windowCase()
{
    if (!openedWindow)
        openedWindow = new WindowCase;
    return *openedWindow;
}

// Empty when the refresh writes the changed width's offset back and the bare path leaves every spin
// box as the refresh did; else what differs.
std::string checkAnswers(WindowCase& w)
{
    if (!w.failure.empty())
        return w.failure;
    // The changed width's box elsewhere: the refresh must write the solved offset back.
    QDoubleSpinBox* changed = w.panel->spinBoxes().at(changedKey);
    const double elsewhere = changed->minimum();
    {
        const QSignalBlocker blocker(changed);
        changed->setValue(elsewhere);
    }
    w.refreshAfterSolve();
    const std::map<std::string, double> refreshed = w.shown();
    if (refreshed.at(changedKey) == elsewhere)
        return std::string("the refresh left ") + changedKey + " unwritten";
    w.changedShown = refreshed.at(changedKey);
    // Every box elsewhere first, so that the bare path must write each one.
    w.setAll([](QDoubleSpinBox* box) { return box->minimum() == 0.0 ? box->maximum() : box->minimum(); });
    w.bareReadAndSet();
    const std::map<std::string, double> bare = w.shown();
    for (const auto& [key, value] : refreshed)
        if (bare.at(key) != value)
            return key + ": the refresh shows " + std::to_string(value) + ", the bare path " +
                   std::to_string(bare.at(key));
    w.refreshAfterSolve();
    return "";
}

bool answersAgree(benchmark::State& state)
{
    static const std::string problem = checkAnswers(windowCase());
    if (!problem.empty())
        state.SkipWithError(problem.c_str());
    return problem.empty();
}

void BM_WindowRefreshAfterSolve(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    WindowCase& w = windowCase();
    for (auto _ : state)
        w.refreshAfterSolve();
    state.counters["spinBoxes"] = double(w.rows.size());
    state.SetLabel("tooth " + std::to_string(w.tooth) + ", " + changedKey + " offset " +
                   QString::number(w.changedShown).toStdString());
}
BENCHMARK(BM_WindowRefreshAfterSolve)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareReadAndSet(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    WindowCase& w = windowCase();
    for (auto _ : state)
        w.bareReadAndSet();
    state.counters["spinBoxes"] = double(w.rows.size());
}
BENCHMARK(BM_BareReadAndSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The render of the window's scenes alone, which the refresh ends with: its share of the refresh.
void BM_WindowScenesRender(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    WindowCase& w = windowCase();
    pelko::PelkoCaseEditor* editor = w.window->caseEditor();
    for (auto _ : state)
    {
        brandel::RenderCommand render(editor->getSceneManagerNames(), true);
        brandel::CommandManager::current()->send(render, pelko::PelkoCaseEditor::editorName());
    }
}
BENCHMARK(BM_WindowScenesRender)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The window's one open of the case, as measured when it was made.
void BM_WindowOpen(benchmark::State& state)
{
    if (!answersAgree(state))
        return;
    const double seconds = windowCase().windowOpen;
    for (auto _ : state)
        state.SetIterationTime(seconds);
    state.counters["teeth"] = double(KTV::bench::twentyEightTeeth().size());
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Cold headless opens of the same case, each in a process of its own.
void BM_HeadlessOpen(benchmark::State& state)
{
    WindowCase& w = windowCase();
    if (w.headlessOpen.empty())
        for (int i = 0; i < headlessOpens; ++i)
        {
            const double seconds = headlessOpenSeconds();
            if (seconds < 0)
            {
                state.SkipWithError("the headless open failed");
                return;
            }
            w.headlessOpen.push_back(seconds);
        }
    // Each repetition reports the next open.
    static std::size_t next = 0;
    for (auto _ : state)
        state.SetIterationTime(w.headlessOpen[next++ % w.headlessOpen.size()]);
}
BENCHMARK(BM_HeadlessOpen)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(headlessOpens);

} // namespace

int main(int argc, char** argv)
{
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    if (const char* only = std::getenv(headlessOnly); only && std::strcmp(only, "1") == 0)
        return openHeadless();
    launchEnvironment();
    const std::string refresh = "BM_WindowRefreshAfterSolve/repeats:5", bare = "BM_BareReadAndSet/repeats:5";
    const std::string open = "BM_WindowOpen/iterations:1/manual_time",
                      headless = "BM_HeadlessOpen/iterations:1/repeats:" + std::to_string(headlessOpens) +
                                 "/manual_time";
    const double inf = std::numeric_limits<double>::infinity();
    const int result = KTV::bench::runWithRatios(
        argc, argv,
        {{refresh, bare, 1.5, "refresh <= 1.5 x bare read and set", nullptr},
         {refresh, bare, 1.0, "refresh < one 16 ms frame (ratio: refresh / 16 ms)",
          [](double ours, double) { return ours / 0.016; }},
         {refresh, bare, 1.0, "refresh <= 100 ms (ratio: refresh / 100 ms)",
          [](double ours, double) { return ours / 0.1; }},
         {open, headless, 1.0, "window open <= 15 s (ratio: open / 15 s)",
          [](double ours, double) { return ours / 15.0; }},
         {open, headless, inf, "window open / headless open of the same case", nullptr}});
    if (openedWindow)
    {
        if (openedWindow->window && openedWindow->window->currentCase())
            openedWindow->window->currentCase()->stopParameterSetters();
        runEventsFor(0.2);
        const fs::path folder = openedWindow->folder;
        delete openedWindow;
        KTV::test::leaveGeneratedCaseFolder();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::fflush(stdout);
    return result;
}
