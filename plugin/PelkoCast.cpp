/*
 * Brings a cast's datafile into the cast folder, builds the tree component that shows it, and
 * passes display changes to its view. A PelkoCast requests its datafile from the worker on
 * construction, copies the delivered file under a name made from case number and kind, and reports
 * the outcome by signal. createCastComponent later finds the file by the same naming scheme, but
 * with its own kind numbering. View changes travel as commands to the main scene, addressed by
 * view name.
 */
#include "plugin/PelkoCast.h"

#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/ConusStructureComponent.h"
#include "editor/case/LowerBoneComponent.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/LowerRestorationComponent.h"
#include "editor/case/UpperBoneComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "editor/scene/SceneManager.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "services/Color.h"
#include "services/ConsoleLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace pelko
{
namespace
{

// Per kind, the scene view to address and the two parts that follow the case number in the file
// name: case 57 of kind 3 is stored as "57-lower-restore.vtk".
struct CastKind
{
    const char* viewName;
    const char* suffix;
    const char* extension;
};

// The controller's kinds 1 to 7.
const CastKind castKinds[] = {
    {"LowerCastView", "-lower", ".vtk"},
    {"UpperCastView", "-upper", ".vtk"},
    {"LowerRestorationView", "-lower-restore", ".vtk"},
    {"UpperRestorationView", "-upper-restore", ".vtk"},
    {"LowerBoneView", "-lower-bone", ".vtk"},
    {"UpperBoneView", "-upper-bone", ".vtk"},
    {"ConusStructureView", "-ConusStructure", ".stl"},
};

const CastKind& castKind(int kind)
{
    // Kinds start at 1 and the table at 0, so the range is checked before indexing; kind 7 reads
    // entry 6.
    if (kind < 1 || kind > 7)
        throw std::invalid_argument("PelkoCast: unknown cast kind " + std::to_string(kind));
    return castKinds[kind - 1];
}

// The component kinds 0 to 6 of createCastComponent: their file suffixes.
const char* const componentSuffixes[] = {"-upper",          "-lower",      "-upper-restore", "-lower-restore",
                                         "-ConusStructure", "-upper-bone", "-lower-bone"};

// Counts the first copy too, which leaves nine retries.
const int copyAttempts = 10;
// Atomic because detached copy threads read it while another thread may set it.
std::atomic<int> g_retryPauseMs{1000};

// After a failed first copy: the further attempts, a retry pause apart; true when one succeeded.
bool retryCopy(const QString& source, const QString& target)
{
    for (int retry = 0; retry < copyAttempts - 1; ++retry)
    {
        // Read anew for each retry, so a changed pause applies from the next wait. At 1000 ms,
        // nine failures take at least nine seconds, which is why this must stay off the GUI
        // thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(g_retryPauseMs.load()));
        KTV::writeConsoleLine(
            ("****** copying datafile on to " + target + " [retry " + QString::number(retry) + "]")
                .toStdString());
        if (QFile::copy(source, target))
            return true;
    }
    return false;
}

void sendToMainScene(brandel::BrandelCommand& command)
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->send(command, "MainSceneManager");
}

} // namespace

namespace detail
{
void setCastCopyRetryPause(int milliseconds)
{
    g_retryPauseMs = milliseconds;
}
} // namespace detail

// Returns null for a kind outside 0 to 6 or when neither file exists. An STL is preferred over a
// VTK: kind 2 of case 57 tries "57-upper-restore.stl", then "57-upper-restore.vtk".
brandel::CastComponent* createCastComponent(brandel::Component* parent, int kind, int caseNumber,
                                            const std::string& name)
{
    if (kind < 0 || kind > 6)
        return nullptr;
    // getenv gives null for an unset variable, and a std::string must not be built from null,
    // hence the empty fallback below.
    const char* castPath = std::getenv("3DAREVER_CASTPATH");
    const std::string base =
        std::string(castPath ? castPath : "") + "/" + std::to_string(caseNumber) + componentSuffixes[kind];
    std::string file = base + ".stl";
    int inInches = 0;
    // The flag is 1 only for an STL of a kind other than 4; the conus structure and every VTK get
    // 0.
    if (QFileInfo(QString::fromStdString(file)).isFile())
        inInches = kind == 4 ? 0 : 1;
    else
    {
        file = base + ".vtk";
        if (!QFileInfo(QString::fromStdString(file)).isFile())
            return nullptr;
    }
    // The length test keeps size() - 4 from wrapping around on a short name.
    const bool stl = file.size() > 4 && file.compare(file.size() - 4, 4, ".stl") == 0;
    const brandel::CaseId caseId(caseNumber);
    brandel::CastComponent* cast = nullptr;
    switch (kind)
    {
    case 0:
        cast = new brandel::UpperCastComponent(parent, name, caseId, file, inInches);
        break;
    case 1:
        cast = new brandel::LowerCastComponent(parent, name, caseId, file, inInches);
        break;
    case 2:
        cast = new brandel::UpperRestorationComponent(parent, name, caseId, file, inInches);
        break;
    case 3:
        cast = new brandel::LowerRestorationComponent(parent, name, caseId, file, inInches);
        break;
    case 4:
        cast = new brandel::ConusStructureComponent(parent, name, caseId, file, inInches);
        break;
    case 5:
        cast = new brandel::UpperBoneComponent(parent, name, caseId, file, inInches);
        break;
    // Only kind 6 gets here, as the range was checked above.
    default:
        cast = new brandel::LowerBoneComponent(parent, name, caseId, file, inInches);
        break;
    }
    // Scanned STL casts carry the scanner's placement; VTK casts are already placed.
    if (stl && kind <= 1)
        cast->getTransformToParent();
    return cast;
}

PelkoCast::PelkoCast(int kind, int datafile, PelkoCase* caseSession)
    : QObject(nullptr), m_kind(kind), m_datafile(datafile), m_case(caseSession), m_visible(true)
{
    // Throws on an unknown kind before anything is connected or requested.
    const CastKind& description = castKind(kind);
    m_viewName = brandel::makeViewName(description.viewName, 0);
    m_filePath = m_case->castFolder() + "/" + QString::number(m_case->caseNumber()) + description.suffix +
                 description.extension;
    if (m_datafile != -1)
    {
        PelkoOstrelClientThread* worker = m_case->networkController()->workerThread();
        // Connected before the request is made, so the answer cannot be missed. The worker's
        // signal reaches every connected cast, and each picks out its own datafile number.
        connect(worker, &PelkoOstrelClientThread::receivedDatafile, this,
                &PelkoCast::datafileRequestCompleted);
        worker->requestDatafile(m_case->orderNumber(), uint(m_datafile));
    }
}

PelkoCast::~PelkoCast() = default;

int PelkoCast::kind() const
{
    return m_kind;
}

std::string PelkoCast::viewName() const
{
    return m_viewName;
}

QString PelkoCast::filePath() const
{
    return m_filePath;
}

void PelkoCast::setTranslucency(int value)
{
    // Maps the value to a fraction that starts above zero: 0 gives 0.01, 49 gives 0.5 and 99 gives
    // 1.0.
    brandel::SetComponentViewPropertyCommand command(m_viewName, "Transparency", (value + 1) / 100.0);
    sendToMainScene(command);
}

void PelkoCast::setVisibility(bool visible)
{
    // An unchanged state sends no command and triggers no render. The first call with true does
    // nothing, since a cast starts visible.
    if (visible == m_visible)
        return;
    m_visible = visible;
    brandel::SetComponentViewPropertyCommand command(m_viewName, "Visibility", visible);
    sendToMainScene(command);
    // The new visibility is followed by a render request; the translucency and colour setters send
    // only their property.
    brandel::RenderCommand render("MainSceneManager", true);
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->broadcast(render);
}

void PelkoCast::setColor(QColor color)
{
    // Scales each channel from 0..255 to 0..1, so 51 becomes 0.2. The colour's own alpha is
    // ignored and 1.0 sent.
    brandel::SetComponentViewPropertyCommand command(
        m_viewName, "Color",
        brandel::Color(color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0, "Color"));
    sendToMainScene(command);
}

void PelkoCast::datafileRequestCompleted(uint, uint datafile, QString filename)
{
    // The -1 test is needed because uint(-1) is a valid unsigned value that a datafile number
    // could equal. Answers meant for other casts end here.
    if (m_datafile == -1 || datafile != uint(m_datafile))
        return;
    if (!QFileInfo(filename).isFile())
    {
        KTV::writeConsoleLine(("PelkoCast: no datafile at " + filename).toStdString());
        emit datafileLoadFailed();
        return;
    }
    // QFile::copy does not overwrite, so a file left from an earlier download has to go first.
    if (QFileInfo::exists(m_filePath))
        QFile::remove(m_filePath);
    if (QFile::copy(filename, m_filePath))
    {
        emit datafileLoaded();
        return;
    }
    // The retries wait between attempts: off the GUI thread, the result comes back queued.
    QPointer<PelkoCast> self(this);
    // The thread gets its own copy of the path, because the cast may be deleted while retries are
    // still running.
    const QString target = m_filePath;
    std::thread(
        [self, filename, target]
        {
            // Uses only captured strings; the cast itself is not touched on this thread.
            const bool copied = retryCopy(filename, target);
            // Posted to the application object, which outlives a deleted cast. The lambda then
            // runs on that object's thread, where the cast can be tested and used without being
            // deleted in between.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, copied, target]
                {
                    // The cast was deleted during the retries, so nobody is told the result; a
                    // file already copied stays in place.
                    if (!self)
                        return;
                    if (copied)
                        emit self->datafileLoaded();
                    else
                    {
                        KTV::writeConsoleLine(
                            ("PelkoCast: could not copy the datafile to " + target).toStdString());
                        emit self->datafileLoadFailed();
                    }
                },
                Qt::QueuedConnection);
        })
        .detach();
}

} // namespace pelko
