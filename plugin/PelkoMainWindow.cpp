/*
 * Takes an order from the first show to approval. The constructor prepares overrides, environment,
 * bus and widgets; the first show starts a chain of signals from connection test through cache
 * update and case load to caseDataReady, which opens the case in the editor. From then on the
 * active tooth is the centre: its kind decides panel, tabs and 3D handle sets. Commands travel
 * over the bus by receiver name. Drawing waits for m_renderingAllowed, Save depends on m_modified
 * and m_valid, and solver results pass through a pending flag guarded by a mutex.
 */
#include "plugin/PelkoMainWindow.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/RestorationType.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/settings/StoredSettingsSource.h"
#include "design/constraints/CSolver.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/3DWidgets/measure/CMMTool.h"
#include "editor/base/CloseCaseCommand.h"
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/LoadProgressCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/ResetCameraCommand.h"
#include "editor/base/ResetCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPredefinedViewCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/base/XmlClearCacheCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/scene/SceneManager.h"
#include "net/ostrel/OstrelClient.h"
#include "plugin/HandleSets_p.h"
#include "plugin/HiddenTabWidget.h"
#include "plugin/PelkoACAbutmentEditor.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoCast.h"
#include "plugin/PelkoColorEditor.h"
#include "plugin/PelkoConusAbutmentEditor.h"
#include "plugin/PelkoDataManager.h"
#include "plugin/PelkoDialogs.h"
#include "plugin/PelkoLoadUi.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoNoteController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "plugin/PelkoScreenshotView.h"
#include "plugin/PelkoStandardAbutmentEditor.h"
#include "plugin/PelkoTooth.h"
#include "plugin/PelkoViewControlsWidget.h"
#include "plugin/PelkoViewInterface.h"
#include "plugin/PelkoViewWidget.h"
#include "plugin/UiText.h"
#include "plugin/WindowSetup_p.h"
#include "services/Color.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Pending.h"
#include "services/Session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <vtkFileOutputWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

const char* const kTitle = "QUORVANE 3D Arever";
const char* const kBuildNumber = "77938";
// The two scene names double as receiver names on the bus: CreateSceneManagerCommand creates the
// scenes under them, and later commands are sent to them directly.
const char* const kMainScene = "MainSceneManager";
const char* const kViewControlScene = "ViewControlSceneManager";
// Key of the NotifyEventCommand handler; the destructor has to unregister with the same text the
// constructor registered.
const char* const kReceiverName = "Pelko";
// designApproveFailed compares the server's text with this whole string, so a difference of one
// character turns the special case into an ordinary failure.
const char* const kAlreadyApproved =
    "Ostrel usage error: Order is not in hold for design approval or is already approved.";
const char* const kCommentSubject = "3D Arever comment";

// Arguments for PelkoCase::getCast. Where this code picks a cast for a tooth, numbers up to 16 go
// with the upper value and numbers from 17 with the lower one.
constexpr int kLowerRestoration = 3;
constexpr int kUpperRestoration = 4;

// The 32 constraint messages the plug-in shows.
const char* const shownMessages[] = {"brandel_cvm_emgprof_too_sharp",
                                     "brandel_cvm_core_impacts_keepoutzone",
                                     "brandel_cvm_faccusp_exceeds_blankwidth",
                                     "brandel_cvm_faccusp_exceeds_blankheight",
                                     "brandel_cvm_facbevel_exceeds_blankwidth",
                                     "brandel_cvm_facbevel_exceeds_blankheight",
                                     "brandel_cvm_linbevel_exceeds_blankwidth",
                                     "brandel_cvm_linbevel_exceeds_blankheight",
                                     "brandel_cvm_lincusp_exceeds_blankwidth",
                                     "brandel_cvm_lincusp_exceeds_blankheight",
                                     "brandel_cvm_core_exceeds_blankwidth",
                                     "brandel_cvm_mgn_exceeds_blankwidth",
                                     "brandel_cvm_screw_head_exposed",
                                     "brandel_cvm_abm_toohigh_formachining",
                                     "brandel_cvm_coreangle_exceeds_limit",
                                     "brandel_cvm_margin_width_too_small",
                                     "brandel_cvm_margin_height_too_low",
                                     "brandel_cvm_abmsolid_invalid_coresurface",
                                     "brandel_cvm_cborecut_intersect_morethanonce",
                                     "brandel_cvm_toolshank_interfere",
                                     "brandel_cvm_coretip_toofarfrom_cboreseating",
                                     "brandel_cvm_crown_exceeds_blankwidth",
                                     "brandel_cvm_crown_exceeds_blankheight",
                                     "brandel_cvm_cemented_crown_exceeds_blankwidth",
                                     "brandel_cvm_cemented_crown_exceeds_blankheight",
                                     "brandel_cvm_cemented_crown_wall_thickness",
                                     "brandel_cvm_cemented_taperangle_below_limit",
                                     "brandel_cvm_keepout_violation",
                                     "brandel_cvm_temp_crown_exceeds_blankwidth",
                                     "brandel_cvm_temp_crown_exceeds_blankheight",
                                     "brandel_cvm_temp_crown_wall_thickness",
                                     "brandel_cvm_temp_taperangle_below_limit"};

// Fetched anew on each use, because the constructor replaces the current manager. The callers test
// for null and then skip their command.
brandel::CommandManager* bus()
{
    return brandel::CommandManager::current();
}

// Reaches the load strip through its LoadProgressCommand handler: 0.1f shows it at 10 percent,
// 1.0f hides it and enables the controls again. That handler processes Qt events, so other slots
// can run before this call returns.
void broadcastProgress(float fraction)
{
    if (brandel::CommandManager* current = bus())
    {
        brandel::LoadProgressCommand progress(fraction);
        current->broadcast(progress);
    }
}

// Reading commands bring their answer back through a variable handed to their constructor, as with
// the boost::any in morphPointMoved. Without a bus nothing is sent and that variable keeps its
// initial content.
void sendTo(brandel::BrandelCommand& command, const std::string& receiver)
{
    if (brandel::CommandManager* current = bus())
        current->send(command, receiver);
}

bool readBool(const std::string& section, const std::string& name, bool fallback)
{
    // Any exception from getBool turns into the fallback, so a setting that can't be read leaves
    // the caller's default in force instead of stopping a load.
    try
    {
        return KTV::Config::getBool(section, name);
    }
    catch (...)
    {
        return fallback;
    }
}

QSettings frontEndSettings()
{
    // QSettings can't be copied; returning the temporary directly relies on C++17 building it in
    // the caller. The two names choose the store, so changing either would lose sight of the saved
    // proxy user and check box states.
    return QSettings("CorvelTech", "Quorvane 3D Arever");
}

PelkoDialogs::Button button(PelkoDialogs::Role role, const char* textId)
{
    return {role, uiText(textId)};
}

// The tooth's crown is a statistical model whose selected morph point left the origin while crown
// morphing is on.
bool morphPointMoved(PelkoCaseEditor* editor, int tooth)
{
    if (!editor)
        return false;
    // Crowns are looked up at the tooth number plus 200, so tooth 8 is component 208. The casts
    // give null for a component or model of another kind, and the answer is then false.
    auto* crown = dynamic_cast<KTV::CrownComp*>(editor->getComponentByNumber(tooth + 200));
    auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
    if (!model)
        return false;
    boost::any morphing;
    brandel::GetPropertyCommand read("MorphCrownShape", morphing);
    sendTo(read, PelkoCaseEditor::editorName());
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type; that counts as morphing off.
    const bool* on = boost::any_cast<bool>(&morphing);
    if (!on || !*on)
        return false;
    KTV::Point3 point;
    model->getSelectedMorphPointPosition(point);
    // Each coordinate is tested against 1e-6, so rounding noise doesn't count as a move: 0.0000001
    // is still at the origin, while 0.01 on a single axis is enough.
    return std::fabs(point.x) >= 1e-6 || std::fabs(point.y) >= 1e-6 || std::fabs(point.z) >= 1e-6;
}

// Front teeth in Universal numbering: 6 to 11 above and 22 to 27 below, so 5 and 28 are already
// posterior. handleSetNames uses the answer to give posterior teeth extra handles, setActiveTooth
// to offer the lingual control of a temporary crown.
bool isAnterior(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

} // namespace

// The order of the steps matters: environment and logging come first, the bus comes before the
// widgets because PelkoLoadUi registers its handler while it is being built, and the network
// controller has to exist before showEvent asks for its worker. The connection test itself waits
// for the first show.
PelkoMainWindow::PelkoMainWindow(QWidget* parent, unsigned int orderNumber, const std::string& host,
                                 const std::string& alloweditor, const std::string& numbering,
                                 const std::string& session, const std::string& authKey, int minimumVersion,
                                 int forcedMinimumVersion)
    : PelkoPluginBase(parent), m_minimumVersion(minimumVersion)
{
    // The stored settings join the settings store before anything reads it.
    KTV::installStoredSettingsSource();

    detail::redirectStandardOutput();
    detail::takeProcessLock();
    resetTexts();
    uiText(QString());

    // Both limits are build numbers, and one below 1 switches its check off. The forced limit is
    // tested first: with build 77938 and a forced minimum of 80000 the combined text appears and
    // showEvent later stops before connecting. With only minimumVersion at 80000 the message is a
    // hint and loading goes on.
    const int build = getVersion().toInt();
    std::cout << "Pelko version for minimum check: " << build << std::endl;
    if (forcedMinimumVersion >= 1 && build < forcedMinimumVersion)
    {
        PelkoDialogs::current().message(nullptr, PelkoDialogs::Icon::None, kTitle,
                                        uiText("pelko_force_upgrade_message") +
                                            uiText("pelko_upgrade_message"),
                                        QString(), {button(PelkoDialogs::Role::Ok, "pelko_ok")}, 0);
        m_mustUpgrade = true;
    }
    else if (minimumVersion >= 1 && build < minimumVersion)
    {
        PelkoDialogs::current().message(nullptr, PelkoDialogs::Icon::None, kTitle,
                                        uiText("pelko_upgrade_message"), QString(),
                                        {button(PelkoDialogs::Role::Ok, "pelko_ok")}, 0);
    }

    // With order 0 none of these overrides is set, and the parameters are left to
    // importPageParameters on the first show.
    if (orderNumber != 0)
    {
        setOverride("order", std::to_string(orderNumber));
        setOverride("host", host);
        setOverride("alloweditor", alloweditor);
        setOverride("numbering", numbering);
        setOverride("session", session);
        // An empty key sets no override, so it can't replace a key that comes from elsewhere.
        if (!authKey.empty())
            setOverride("authKey", authKey);
        if (host.empty())
        {
            // Stand-alone against a configured server: the endpoints and their session values are
            // deployment settings (none built in).
            setOverride("alloweditor", "yes");
            std::string endpoint;
            // Two environment variables pick one of four endpoint names. QUORVANE_ENV "production"
            // with QUORVANE_HOST "wvk" gives ProductionAlternative, and the host is then read from
            // StandAloneHost.ProductionAlternative. Any other QUORVANE_ENV is rewritten to "test".
            if (KTV::getEnv("QUORVANE_ENV") == "production")
            {
                endpoint = KTV::getEnv("QUORVANE_HOST") == "wvk" ? "ProductionAlternative" : "Production";
            }
            else
            {
                KTV::setEnv("QUORVANE_ENV", "test");
                endpoint = KTV::getEnv("QUORVANE_HOST") == "wvk" ? "TestAlternative" : "Test";
            }
            // Host and session replace the overrides set a few steps above. m_configuredHost lets
            // this host pass without the isHostAttribute test, both further down and in showEvent.
            setOverride("host", detail::configuredText("Pelko", "StandAloneHost." + endpoint));
            m_configuredHost = true;
            setOverride("session", detail::configuredText("Pelko", "StandAloneSession." + endpoint));
        }
    }

    // The installation tree and the application name: those the environment gives, else the
    // installed tree.
    std::string root = KTV::getEnv("QUORVANE_ROOT");
    if (root.empty())
        root = detail::installedRoot();
    // Backslashes become forward slashes, C:\App to C:/App, before the path is logged and
    // published in QUORVANE_ROOT.
    std::replace(root.begin(), root.end(), '\\', '/');
    std::cout << "Installed path: " << root << std::endl;
    // Null means that the variable isn't set, and the default name is used; a value that is set is
    // written back unchanged.
    const char* application = std::getenv("QUORVANE_APP");
    KTV::setEnv("QUORVANE_ROOT", root);
    KTV::setEnv("QUORVANE_APP", application ? std::string(application) : std::string("3D Arever"));
    KTV::setEnv("QUORVANE_FACILITY", "");
    KTV::setEnv("QUORVANE_DATA_DIR", detail::userDataFolder());
    KTV::setEnv("3DAREVER_CASTPATH", detail::publicFolder() + "/3D Arever");
    KTV::setEnv("QUORVANE_PUBLIC", detail::publicFolder());

    // A logging failure is reported on standard output and the window carries on without it.
    try
    {
        KTV::configureLogging();
    }
    catch (const std::exception& e)
    {
        std::cout << "Logging not configured: " << e.what() << std::endl;
    }

    // VTK keeps its own reference to the instance, so the smart pointer may go out of scope with
    // the constructor. VTK messages go to the log file from here on instead of an output window.
    vtkSmartPointer<vtkFileOutputWindow> vtkLog = vtkSmartPointer<vtkFileOutputWindow>::New();
    vtkLog->SetFileName(KTV::DataPaths::vtkOutputLog().c_str());
    vtkOutputWindow::SetInstance(vtkLog);

    // A manager left from earlier is detached before it is deleted, so code that asks for
    // current() during its destruction gets null and skips its command.
    if (brandel::CommandManager* previous = brandel::CommandManager::current())
    {
        brandel::CommandManager::setCurrent(nullptr);
        delete previous;
    }
    brandel::CommandManager* commands = new brandel::CommandManager("commandManager");
    brandel::CommandManager::setCurrent(commands);
    // The lambda captures this window, hence the unregister call in the destructor. Editor
    // notifications enter here and are sorted by name in handleEditorEvent.
    commands->registerHandler<brandel::NotifyEventCommand>(
        kReceiverName, [this](const std::string& eventName, const boost::any& payload)
        { handleEditorEvent(eventName, payload); });

    setGeometry(200, 200, 200, 200);

    const std::string pageHost = parameter("host");
    m_networkController = new PelkoNetworkController(
        "https://" + (m_configuredHost || detail::isHostAttribute(pageHost) ? pageHost : std::string()));
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(
        QUrl(QString::fromStdString(m_networkController->url())), QNetworkProxyQuery::UrlRequest));
    if (!proxies.isEmpty() && !proxies.front().hostName().isEmpty() && proxies.front().port() != 0)
    {
        const QNetworkProxy& proxy = proxies.front();
        m_networkController->setProxy(proxy);
        const std::string text =
            "http://" + proxy.hostName().toStdString() + ":" + std::to_string(proxy.port());
        {
            // This code uses the client singleton only while holding its session mutex. The inner
            // braces end the lock before the log output.
            const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
            KTV::OstrelClient::getInstance()->setProxy(text);
        }
        std::cout << "SETTING PROXY TO " << text << std::endl;
    }

    brandel::SessionData& sessionData = brandel::SessionData::getInstance();
    sessionData.interactionStyle = "InteractionStyleGrellan";
    sessionData.anatomicalCrownModelsAllowed = true;

    // The widgets.
    setGeometry(0, 30, 1000, 650);
    setFrameStyle(QFrame::Box);
    setLineWidth(1);
    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    m_viewStack = new QStackedWidget(centre);
    m_viewWidget = new PelkoViewWidget(m_viewStack);
    m_viewWidget->setMinimumSize(200, 200);
    m_viewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_screenshotView = new PelkoScreenshotView(m_viewStack);
    m_screenshotView->setMinimumSize(200, 200);
    // Page 0 is the 3D view and page 1 the screenshot. The show, hide and send methods switch by
    // these numbers, so the order of the two calls must stay.
    m_viewStack->addWidget(m_viewWidget);
    m_viewStack->addWidget(m_screenshotView);
    centreLayout->addWidget(m_viewStack);
    m_loadUi = new PelkoLoadUi(centre);
    centreLayout->addWidget(m_loadUi);
    connect(m_screenshotView, &PelkoScreenshotView::cancelClicked, this,
            &PelkoMainWindow::hideScreenshotView);
    connect(m_screenshotView, qOverload<QString>(&PelkoScreenshotView::sendClicked), this,
            &PelkoMainWindow::sendScreenshot);
    // The strip decides whether the editor tabs and the view panel can be used: disabled below 100
    // percent or after an error, enabled at 100.
    connect(m_loadUi, &PelkoLoadUi::enableControls, this, &PelkoMainWindow::setControlsEnabled);
    connect(m_loadUi, &PelkoLoadUi::proxyAuth, this, &PelkoMainWindow::proxyAuth);
    connect(m_loadUi, &PelkoLoadUi::proxyAuthCanceled, this, &PelkoMainWindow::proxyAuthCanceled);

    m_editorContainer = new QWidget(this);
    auto* containerLayout = new QHBoxLayout(m_editorContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_editorTabs = new HiddenTabWidget(m_editorContainer);
    m_editorTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_editorTabs->setDocumentMode(true);
    containerLayout->addWidget(m_editorTabs);
    m_standardEditor = new PelkoStandardAbutmentEditor(m_editorTabs, this);
    m_acaEditor = new PelkoACAbutmentEditor(m_editorTabs, this);
    m_conusEditor = new PelkoConusAbutmentEditor(m_editorTabs, this);
    // Tabs 0, 1 and 2 are addressed by number: setActiveTooth selects the page that way, and
    // toggleEditor takes index 1 to mean ACA.
    m_editorTabs->addTab(m_standardEditor, "Standard");
    m_editorTabs->addTab(m_acaEditor, "ACA");
    m_editorTabs->addTab(m_conusEditor, "Conus");
    // Used for states that concern the three panels alike, such as Save and Approve.
    m_editors = {m_standardEditor, m_acaEditor, m_conusEditor};

    m_viewInterface = new PelkoViewInterface(this);

    m_mainLayout->addWidget(m_editorContainer);
    m_mainLayout->addWidget(centre);
    m_mainLayout->addWidget(m_viewInterface);
    // The editor starts closed. handlesActive requires this container to be visible, so no 3D
    // handles count as active until toggleEditor opens it.
    m_editorContainer->hide();
    // A minimum version above 0 also turns on the questions in closeEvent; at 0 or below the
    // window closes without asking.
    if (m_minimumVersion > 0)
        showMaximized();
}

PelkoMainWindow::~PelkoMainWindow()
{
    // Only the exact value "no" skips the restore; an unset variable or any other value runs it.
    if (KTV::getEnv("3DAREVER_DEBUG") != "no")
        detail::restoreStandardOutput();
    // Taken down from user to used: the parameter setters stop, the editor closes the case, the
    // case object goes, and only then the network controller with which it was constructed.
    if (m_currentCase)
    {
        m_currentCase->stopParameterSetters();
        brandel::CloseCaseCommand close(m_currentCase->caseNumber());
        sendTo(close, PelkoCaseEditor::editorName());
        delete m_currentCase;
        m_currentCase = nullptr;
    }
    // The bus itself stays current, so child widgets destroyed after this body, the load strip
    // among them, can still unregister their handlers.
    if (brandel::CommandManager* current = bus())
        current->unregisterHandler<brandel::NotifyEventCommand>(kReceiverName);
    delete m_networkController;
    m_networkController = nullptr;
    // Deleted by hand while the view widget on which it was built still exists; the child widgets
    // go later, in the base class destructor.
    delete m_measureTool;
    m_measureTool = nullptr;
}

QString PelkoMainWindow::getVersion()
{
    return QString(kBuildNumber);
}

void PelkoMainWindow::cancelLoad()
{
    // Only raises a flag. caseDataReady looks at it once, before it sends OpenCaseCommand, so a
    // cancel that comes later leaves that load running.
    m_loadCancelled = true;
}

void PelkoMainWindow::proxyAuthRequired()
{
    std::cout << "Proxy authentication required" << std::endl;
    // The first request tries the stored login without asking; a later one means that this attempt
    // didn't get through, so the form opens. Raising the flag before the attempt keeps a refused
    // stored login from being tried over and over.
    if (m_proxyLoginTried)
    {
        m_loadUi->getProxyAuth();
        return;
    }
    m_proxyLoginTried = true;
    QSettings settings = frontEndSettings();
    const QString user = settings.value("proxyUser").toString();
    if (user.isEmpty())
    {
        m_loadUi->getProxyAuth();
        return;
    }
    proxyAuth(user, detail::storedProxyPassword(settings, user));
}

void PelkoMainWindow::proxyAuth(QString username, QString password)
{
    // The system proxy is looked up again instead of being kept from the constructor, so a change
    // made since then is picked up.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(
        QUrl(QString::fromStdString(m_networkController->url())), QNetworkProxyQuery::UrlRequest));
    std::cout << "Have " << proxies.size() << " proxies" << std::endl;
    if (!proxies.isEmpty() && !proxies.front().hostName().isEmpty() && proxies.front().port() != 0 &&
        !username.isEmpty())
    {
        const QNetworkProxy& proxy = proxies.front();
        m_networkController->setProxy(proxy);
        // User and password are percent-encoded because they sit inside a URL: the password
        // "a@b:c" becomes "a%40b%3Ac", so its signs can't be taken for the separators around host
        // and port.
        const std::string text = "http://" + QUrl::toPercentEncoding(username).toStdString() + ":" +
                                 QUrl::toPercentEncoding(password).toStdString() + "@" +
                                 proxy.hostName().toStdString() + ":" + std::to_string(proxy.port());
        const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
        KTV::OstrelClient::getInstance()->setProxy(text);
    }
    // Stored before the test has confirmed the login. If it is refused, proxyAuthRequired comes
    // again and opens the form, because m_proxyLoginTried is already set.
    QSettings settings = frontEndSettings();
    settings.setValue("proxyUser", username);
    detail::storeProxyPassword(settings, username, password);
    // Starts the chain again: the answer comes as connectionOk, connectionFailed or another
    // proxyAuthRequired.
    m_networkController->workerThread()->testConnection();
}

void PelkoMainWindow::proxyAuthCanceled()
{
    setErrorMessage("Proxy authentication failed");
}

void PelkoMainWindow::showEvent(QShowEvent* event)
{
    PelkoPluginBase::showEvent(event);
    // A window gets a show event each time it reappears. The start-up below may run only once, or
    // a second data manager, case editor and set of connections would be made.
    if (m_started)
        return;
    m_started = true;
    // Comes before the first parameter() call of this method, so the tests below see the page's
    // values.
    importPageParameters();

    // Created only here, which is why loadCase and showScreenshotView check for a null manager.
    m_dataManager = new PelkoDataManager(m_networkController);
    m_dataManager->cleanCaches();

    const std::string host = parameter("host");
    const bool hostAccepted = m_configuredHost || detail::isHostAttribute(host);
    if (!parameter("order").empty())
    {
        std::cout << "host: " << host << std::endl;
        QString lowered = QString::fromStdString(host).toLower();
        // A host that contains "www", in upper or lower case, selects production, any other
        // selects test. This replaces the value the constructor may have left in QUORVANE_ENV.
        KTV::setEnv("QUORVANE_ENV", lowered.contains("www") ? "production" : "test");
        const std::string cache = m_dataManager->dataFolder().toStdString();
        // Both pools point at the same cache folder, so the choice between test and production
        // doesn't change which local files are meant. Each pool takes one line of the text.
        const std::string pools = "test.url=DRIVER={QMF File};PATH=" + cache +
                                  "\nproduction.url=DRIVER={QMF File};PATH=" + cache + "\n";
        KTV::DesignConnectionManager::getInstance()->addPools(pools);
        KTV::BusinessConnectionManager::getInstance()->addPools(pools);
        KTV::DesignConnectionManager::releaseInstance();
        KTV::BusinessConnectionManager::releaseInstance();
    }

    broadcastProgress(0.1f);
    m_caseEditor = new PelkoCaseEditor(PelkoCaseEditor::editorName());
    if (brandel::CommandManager* current = bus())
    {
        brandel::CreateSceneManagerCommand mainScene(kMainScene, m_viewWidget);
        current->broadcast(mainScene);
        brandel::CreateSceneManagerCommand controlScene(kViewControlScene,
                                                        m_viewInterface->viewControlsWidget());
        current->broadcast(controlScene);
        const brandel::Color white(1, 1, 1, 1, "Color");
        // Two keys for two scenes make four commands. Both ends of the background gradient are
        // white, so the scenes look evenly white.
        for (const char* key : {"Color.Background", "Color.BackgroundGradient"})
            for (const char* scene : {kMainScene, kViewControlScene})
            {
                brandel::SetPropertyCommand background(key, white);
                current->send(background, scene);
            }
    }

    // The connections are made before testConnection further down, so no answer of the worker is
    // missed.
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    connect(m_dataManager, &PelkoDataManager::cachesUpdated, this, &PelkoMainWindow::cachesUpdated);
    connect(m_dataManager, &PelkoDataManager::cacheUpdateFailed, this, &PelkoMainWindow::cacheUpdateFailed);
    connect(worker, &PelkoOstrelClientThread::connectionOk, this, &PelkoMainWindow::connectionOk);
    connect(worker, &PelkoOstrelClientThread::connectionFailed, this, &PelkoMainWindow::connectionFailed);
    connect(worker, &PelkoOstrelClientThread::proxyAuthRequired, this, &PelkoMainWindow::proxyAuthRequired);
    connect(worker, &PelkoOstrelClientThread::reverted, this, [this](uint) { loadCase(false); });
    connect(worker, &PelkoOstrelClientThread::addedImage, this, [this](uint, QString) { screenshotSent(); });
    // The window signals itself: with the default connection type Qt runs the slot in the window's
    // own thread, even when the solver's event arrived on another one.
    connect(this, &PelkoMainWindow::requestUpdateGui, this, &PelkoMainWindow::onUpdateGui);
    connect(worker, &PelkoOstrelClientThread::designApproved, this, &PelkoMainWindow::designApproved);
    connect(worker, &PelkoOstrelClientThread::designApproveFailed, this,
            &PelkoMainWindow::designApproveFailed);

    // The first condition that holds supplies the message, and no connection test is started; only
    // the last branch does that. A session or an authKey is enough, so a page that gives only an
    // authKey passes.
    if (m_mustUpgrade)
        setErrorMessage(uiText("pelko_force_upgrade_message"));
    else if (host.empty())
        setErrorMessage("No hostname given");
    else if (!hostAccepted)
        setErrorMessage("The page attribute host is not a host name");
    else if (parameter("order").empty())
        setErrorMessage("No case number given");
    else if (parameter("session").empty() && parameter("authKey").empty())
        setErrorMessage("Invalid session");
    else
    {
        {
            // The lock covers key and server address as one step and ends before the connection
            // test begins.
            const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
            KTV::OstrelClient* client = KTV::OstrelClient::getInstance();
            if (!parameter("authKey").empty())
                client->setAuthKey(parameter("authKey"));
            client->setServerUrl("https://" + host);
        }
        broadcastProgress(0.1f);
        worker->testConnection();
    }

    m_viewInterface->setAllowEditing(parameter("alloweditor") == "yes");
    m_viewInterface->setValidUser(!parameter("session").empty());
    // Either box counts for both panels, so they start with the same tab visibility.
    const bool advanced = m_standardEditor->advancedControlsCheck()->isChecked() ||
                          m_acaEditor->advancedControlsCheck()->isChecked();
    m_standardEditor->setEpsTabVisible(advanced);
    m_acaEditor->setEpsTabVisible(advanced);
    setWindowTitle(kTitle);
}

void PelkoMainWindow::connectionOk()
{
    std::cout << "Connection to the order server confirmed" << std::endl;
    // The controller gets the session before the cache update starts. The chain continues in
    // cachesUpdated or cacheUpdateFailed.
    m_networkController->setSession(parameter("session"));
    m_dataManager->updateCaches();
}

void PelkoMainWindow::connectionFailed()
{
    std::cout << "Connection to the order server failed" << std::endl;
    setErrorMessage(uiText("pelko_couldnt_connect"));
}

void PelkoMainWindow::cachesUpdated()
{
    broadcastProgress(0.2f);
    std::cout << "Requesting case" << std::endl;
    const QString order = QString::fromStdString(parameter("order"));
    // toUInt alone would ignore blanks around the number, so each character is checked first. An
    // empty text and "12a" fail here. "4294967296" consists of digits but exceeds 32 bits, and
    // toUInt then clears the flag. "007" is accepted as 7.
    bool decimal = !order.isEmpty();
    for (const QChar c : order)
        decimal = decimal && c >= '0' && c <= '9';
    const uint number = decimal ? order.toUInt(&decimal) : 0;
    if (!decimal)
    {
        setErrorMessage("The page attribute order is not an order number");
        return;
    }
    m_orderNumber = number;
    std::cout << "cachesUpdated() done" << std::endl;
    loadCase(false);
}

void PelkoMainWindow::cacheUpdateFailed()
{
    std::cout << "Cache update failed" << std::endl;
    setErrorMessage("Network error");
}

void PelkoMainWindow::loadCase(bool orig)
{
    // The case keeps its files in the cache of the first show.
    if (!m_dataManager)
        return;
    // Only the exact text "EU" turns on European numbering, here and in activeToothChanged.
    const bool euNumbering = parameter("numbering") == "EU";
    m_currentCase = new PelkoCase(m_orderNumber, m_networkController, m_dataManager, euNumbering, orig);
    // Stays false until caseValid arrives; until then caseModified records a change but leaves
    // Save disabled.
    m_valid = false;
    connect(m_currentCase, &PelkoCase::caseLoaded, this, &PelkoMainWindow::caseDataReady);
    connect(m_currentCase, &PelkoCase::caseValid, this, &PelkoMainWindow::caseValid);
    connect(m_currentCase, &PelkoCase::caseInvalid, this, &PelkoMainWindow::caseInvalid);
    connect(m_currentCase, &PelkoCase::modified, this, &PelkoMainWindow::caseModified);
    // caseSaveFailed has two receivers: this one shows the text, the lambda below restores the
    // unsaved state. Qt calls them in the order in which they were connected.
    connect(m_currentCase, &PelkoCase::caseSaveFailed, this, &PelkoMainWindow::setErrorMessage);
    // A failed upload leaves the design unsaved: Save comes back.
    connect(m_currentCase, &PelkoCase::caseSaveFailed, this,
            [this](QString)
            {
                m_modified = true;
                if (m_valid)
                    for (PelkoEditInterface* editor : m_editors)
                        editor->setSaveEnabled(true);
            });
    connect(
        m_currentCase, &PelkoCase::caseLoadFailed, this,
        [this]
        { setErrorMessage("The case of order " + QString::number(m_orderNumber) + " could not be loaded"); });
}

void PelkoMainWindow::caseDataReady()
{
    // Holds back render, renderAllScenes and the other drawing that tests this flag while the case
    // is half open. It goes up again near the end, once the measuring tool has been rebuilt.
    m_renderingAllowed = false;
    // Lets the setup below run once per load, even if caseLoaded is signalled again.
    if (m_caseDataHandled)
        return;
    m_caseDataHandled = true;

    KTV::Session::reset();
    // This and the other overrides in this method are set before OpenCaseCommand is sent, so the
    // editor opens the case with them in force.
    const std::string inactive = "5, 130, 255, 1.0";
    for (const char* key :
         {"Color.Inactive", "Color.Shade00Inactive", "Color.Shade10Inactive", "Color.Shade20Inactive",
          "Color.Shade30Inactive", "Color.TitaniumInactive", "Color.SunveilInactive"})
        KTV::Config::overrideItem("Abutment", key, inactive);
    KTV::Config::overrideItem("ConstraintMessage", "Enabled", "yes");
    std::string messages;
    // Joins the identifiers with "|" and puts none in front of the first: three names give
    // "a|b|c".
    for (const char* id : shownMessages)
        messages += (messages.empty() ? "" : "|") + std::string(id);
    KTV::Config::overrideItem("ConstraintMessage", "ShowMessageList", messages);
    KTV::Config::overrideItem("QuintorUi", "Color.Cast.Upper", "252, 238, 212, 1.0");
    KTV::Config::overrideItem("QuintorUi", "Color.Cast.Lower", "184, 201, 233, 1.0");
    KTV::Config::overrideItem("Pelko", "LoadDFDFromPelko", "yes");
    KTV::Config::overrideItem("Crown", "ContactThreshold", "0.0");
    // Custom morphing is turned off unless the setting can be read and is true.
    if (!readBool("Pelko", "UseZprCustomMorphingEnable", false))
        KTV::Config::overrideItem("AnatomicalCrownModel", "EnableCustomMorphing", "no");

    // The last point at which cancelLoad takes effect. This return and the one for an absent
    // design file leave the error page showing and the controls disabled.
    if (m_loadCancelled)
    {
        setErrorMessage("Case load canceled");
        return;
    }
    broadcastProgress(0.6f);
    if (!m_currentCase->hasDesignFile())
    {
        std::cout << "MainWindow: invalid case" << std::endl;
        setErrorMessage("No data found for order " + QString::number(m_orderNumber));
        return;
    }
    std::cout << "MainWindow: case data ready" << std::endl;

    const std::string editor = PelkoCaseEditor::editorName();
    try
    {
        brandel::OpenCaseCommand open(m_currentCase->caseNumber());
        sendTo(open, editor);
        broadcastProgress(0.7f);

        // The editor's own numbers tell which teeth have an abutment, while toothNumbers() lists
        // the teeth to add. A tooth found only in the second list is added with hasAbutment false.
        const std::vector<int> abutments = m_caseEditor->getToothNumbers();
        bool srCrownFound = false;
        bool conusFound = false;
        for (int number : toothNumbers())
        {
            const bool hasAbutment = std::find(abutments.begin(), abutments.end(), number) != abutments.end();
            m_currentCase->addTooth(number, hasAbutment);
            if (PelkoTooth* tooth = m_currentCase->getTooth(number))
            {
                boost::any type;
                static const std::string abutmentName = "Abutment";
                static const std::string restorationTypeKey = "AbutmentRestorationType";
                brandel::GetComponentPropertyCommand read(abutmentName, number, restorationTypeKey, type);
                sendTo(read, editor);
                // The editor answers its restoration type; a plain int is taken as well.
                const auto* typed = boost::any_cast<KTV::RestorationType>(&type);
                // The by-value any_cast throws if the answer is of neither type, and an empty
                // answer counts as such. The catch below then ends the tooth loop and skips
                // finishCaseOpening, while the steps after it still run.
                const int restorationType = typed ? int(*typed) : boost::any_cast<int>(type);
                // Type 2 marks an SR crown, 3 a conus overdenture and 4 a conus bridge; other
                // values mark nothing. The two found flags cover the whole case and later decide
                // about the heat map.
                if (restorationType == 2)
                {
                    tooth->setSRCrown(true);
                    srCrownFound = true;
                }
                else if (restorationType == 3)
                {
                    tooth->setConusOverdenture(true);
                    conusFound = true;
                }
                else if (restorationType == 4)
                {
                    tooth->setConusBridge(true);
                    conusFound = true;
                }
                tooth->setHighResolution(true);
                // One object answers all questions about the kind of tooth. The flags are set
                // independently, so a tooth can carry several of them; setActiveTooth combines
                // them to choose tabs and controls.
                KTV::DetermineMaterial material(m_currentCase->caseNumber(), number);
                if (material.isDovrenCrown())
                    tooth->setDovrenCrown(true);
                if (material.isCutbackCrown())
                    tooth->setCutbackCrown(true);
                if (material.isFullContourCrown())
                    tooth->setFullContourCrown(true);
                if (material.isCoreFileDovren())
                    tooth->setCoreFileDovren(true);
                if (material.isAngulatedScrewAccess())
                    tooth->setAngulatedScrewAccess(true);
                if (material.isHardCementedCrown())
                    tooth->setHardCrown(true);
                if (material.isTempCrown())
                    tooth->setTempCrown(true);
                if (material.isInOcclusionTempCrown())
                    tooth->setInOcclusionTempCrown(true);
                if (material.isOutOfOcclusionTempCrown())
                    tooth->setOutOfOcclusionTempCrown(true);
                // Must stand before the healing test, which replaces this flag by
                // material.isAbutment(). With hasAbutment true but isAbutment() false, a healing
                // tooth ends up with the abutment flag false.
                if (hasAbutment)
                    tooth->setAbutment(true);
                if (material.isHealingAbutment())
                {
                    tooth->setHealingAbutment(true);
                    tooth->setAbutment(material.isAbutment());
                }
            }
            boost::any loaded;
            static const std::string crownName = "Crown";
            static const std::string anatomicalLoadedKey = "AnatomicalCrownParametersLoaded";
            brandel::GetComponentPropertyCommand anatomical(crownName, number, anatomicalLoadedKey, loaded);
            sendTo(anatomical, editor);
            const bool* isLoaded = boost::any_cast<bool>(&loaded);
            // An empty or differently typed answer counts as not loaded. The flag for the jaw is
            // raised even if the case object has no such tooth: numbers above 16 mean the lower
            // jaw. finishCaseOpening reads both flags.
            if (isLoaded && *isLoaded)
            {
                if (PelkoTooth* tooth = m_currentCase->getTooth(number))
                    tooth->setAnatomicalCrownLoaded(true);
                (number > 16 ? m_anatomicalCrownLower : m_anatomicalCrownUpper) = true;
            }
        }
        broadcastProgress(0.8f);

        // Needs cast features, the setting switched on and no conus tooth. An SR crown is accepted
        // only while AnatomicalSRCrown/Enable is on; with it off, a single SR crown keeps the map
        // off for the whole case.
        if (m_currentCase->castFeaturesReceived() && readBool("Pelko", "EnableCrownHeatMap", false) &&
            !(srCrownFound && !readBool("AnatomicalSRCrown", "Enable", true)) && !conusFound)
        {
            QCheckBox* heatMap = m_viewInterface->heatMapCheck();
            heatMap->setVisible(true);
            {
                // The blocker keeps the box from calling its own handler. The map is then switched
                // on directly and without drawing, since rendering is still held back.
                const QSignalBlocker blocker(heatMap);
                heatMap->setChecked(true);
            }
            toggleCrownHeatMap(true, false);
        }
        broadcastProgress(0.9f);
        updateWindowTitle(true);
        finishCaseOpening();
    }
    catch (const std::exception& e)
    {
        std::cout << "CAUGHT: " << e.what() << std::endl;
    }

    // Sent after a caught exception too, so the strip hides and the controls come back in either
    // case.
    broadcastProgress(1.0f);
    if (brandel::CommandManager* current = bus())
    {
        brandel::SetComponentViewPropertyCommand axis("Axis", "Visibility", false);
        current->broadcast(axis);
    }
    // The single-abutment re-application of "Abutment.POIMatchCore" reads a property no receiver
    // answers, so it has no effect and is left out.
    if (!m_noteController)
    {
        // Built once and kept across reloads, so noteClicked is connected only once. The measuring
        // tool below is made anew for each opened case.
        m_noteController = new PelkoNoteController(m_viewWidget, m_viewWidget->getRenderer());
        connect(m_viewInterface, &PelkoViewInterface::noteClicked, m_noteController,
                &PelkoNoteController::addNote);
    }
    delete m_measureTool;
    m_measureTool = new brandel::CMMTool("MainCMMTool", m_viewWidget, m_viewWidget->getRenderer());
    connect(m_measureTool, &brandel::CMMTool::measurementCompleted, this,
            &PelkoMainWindow::measurementCompleted);
    // Drawing commands pass from here on. The solver runs first, then the views are updated and
    // rendered, and the camera comes last; rendering before the update would show the state before
    // the solve.
    m_renderingAllowed = true;
    if (KTV::CSolver* solver = m_caseEditor->getSolver())
    {
        try
        {
            solver->solve(false);
        }
        catch (const std::exception& e)
        {
            std::cout << "CAUGHT: " << e.what() << std::endl;
        }
    }
    update(false);
    render(false);
    resetCamera(true);
    // Casts start hidden. getCast gives null for a jaw without one, and that jaw is passed over.
    if (PelkoCast* upper = m_currentCase->getCast(kUpperRestoration))
        upper->setVisibility(false);
    if (PelkoCast* lower = m_currentCase->getCast(kLowerRestoration))
        lower->setVisibility(false);
}

void PelkoMainWindow::finishCaseOpening()
{
    // The editor switches to the anatomical crown only when such a crown was loaded and neither
    // jaw has a cast; a cast in one jaw is enough to prevent it.
    if ((m_anatomicalCrownUpper || m_anatomicalCrownLower) && !m_currentCase->getCast(kUpperRestoration) &&
        !m_currentCase->getCast(kLowerRestoration))
    {
        m_caseEditor->setAnatomicalCrown(true);
        m_viewInterface->setACM(m_anatomicalCrownLower, m_anatomicalCrownUpper);
        brandel::SetPropertyCommand anatomical("AnatomicalCrown", true);
        sendTo(anatomical, PelkoCaseEditor::editorName());
    }
    m_viewInterface->caseLoaded(m_currentCase);
    // A std::map is ordered by key, so begin() is the abutment tooth with the lowest number. It is
    // selected without drawing, which caseDataReady does afterwards.
    const std::map<int, PelkoTooth*> abutments = m_currentCase->getAbutmentTeeth();
    if (!abutments.empty())
        setActiveTooth(abutments.begin()->first, false);
    // Cleared at this late point, so that nothing done while opening the case counts as a change
    // by the user.
    m_modified = false;
    // A revert to the original design starts as modified with Save enabled, so that the user can
    // store it. The flag is used up by this one opening.
    if (m_reopenAsModified)
    {
        for (PelkoEditInterface* editor : m_editors)
            editor->setSaveEnabled(true);
        m_modified = true;
        m_reopenAsModified = false;
    }
    else
    {
        for (PelkoEditInterface* editor : m_editors)
            editor->setSaveEnabled(false);
    }
    // The page parameter enables Approve and the setting makes it visible; a user can click it
    // only when both agree.
    const bool allowEditor = parameter("alloweditor") == "yes";
    const bool showApprove = readBool("Pelko", "ShowApproveButton", false);
    for (PelkoEditInterface* editor : m_editors)
        editor->setApproveEnabled(allowEditor);
    for (PelkoEditInterface* editor : m_editors)
        editor->setApproveVisibility(showApprove);
}

// Sorts the editor's notifications by name and ignores names it doesn't know. "SolverEnd" only
// marks an update as pending and leaves the work to onUpdateGui, while "RequestViewUpdate"
// refreshes the main scene at once.
void PelkoMainWindow::handleEditorEvent(const std::string& eventName, const boost::any& payload)
{
    if (eventName == "SetPredefinedView")
    {
        // Null if the payload isn't a pair of view name and tooth number; the event is then
        // dropped.
        const auto* request = boost::any_cast<std::pair<std::string, int>>(&payload);
        if (!request)
            return;
        const std::string view = request->first;
        setPredefinedView(view, request->second);
        // Teeth hidden for the previous view come back before others are hidden; otherwise more
        // and more teeth would vanish with each change between the side views.
        restoreHiddenTeeth();
        if ((view == "MesialView" || view == "DistalView") && m_activeTooth && m_currentCase)
        {
            const int t = m_activeTooth->toothNumber();
            const int a = std::min(t, 31);
            const int b = std::max(t, 31);
            const bool between = (view == "MesialView" && a <= 8) || (view == "DistalView" && a > 8);
            std::vector<int> hidden;
            for (const auto& [number, tooth] : m_currentCase->getTeeth())
            {
                if (between ? (number > a && number < b) : (number < a || number > b))
                    hidden.push_back(number);
                hideTeeth(hidden, false);
            }
        }
    }
    else if (eventName == "AbutmentSelectedControlView")
        resetSelectedControlView();
    else if (eventName == "SolverEnd")
        markUpdatePending();
    else if (eventName == "RequestViewUpdate")
        refreshViewsNow();
    else if (eventName == "RequestThreadStop")
    {
        if (m_activeTooth)
            m_activeTooth->stopParameterSetter();
    }
    else if (eventName == "MouseWheelForwardString")
        adjustCrownWarpRange(true);
    else if (eventName == "MouseWheelBackwardString")
        adjustCrownWarpRange(false);
}

void PelkoMainWindow::markUpdatePending()
{
    {
        // The lock has to end before the signal goes out: onUpdateGui takes the same mutex, and if
        // this call already runs in the window's thread, the slot runs inside the emit.
        QMutexLocker locker(&m_updateMutex);
        m_updatePending = true;
    }
    emit requestUpdateGui();
}

void PelkoMainWindow::refreshViewsNow()
{
    // The setter stops first, so parameters don't change while the views are rebuilt. Clearing the
    // flag at the end makes an onUpdateGui that is still queued return without work.
    if (m_activeTooth)
        m_activeTooth->stopParameterSetter();
    update(true);
    render(true);
    QMutexLocker locker(&m_updateMutex);
    m_updatePending = false;
}

void PelkoMainWindow::adjustCrownWarpRange(bool increase)
{
    if (!m_activeTooth)
        return;
    // True comes from the forward wheel event and false from the backward one; the direction
    // travels as the value of the property.
    brandel::SetComponentPropertyCommand adjust("ToothUnit", m_activeTooth->toothNumber(),
                                                "AdjustCrownWarpRange", increase);
    sendTo(adjust, PelkoCaseEditor::editorName());
    update(false);
    if (m_renderingAllowed && m_caseEditor)
    {
        brandel::RenderCommand renderAll(m_caseEditor->getSceneManagerNames(), true);
        sendTo(renderAll, PelkoCaseEditor::editorName());
    }
}

void PelkoMainWindow::onUpdateGui()
{
    // The flag is copied under the lock and acted on after it, because updateGui locks the mutex
    // itself. When several solver events queue up, the first call does the update and clears the
    // flag, and the others find it false.
    bool pending = false;
    {
        QMutexLocker locker(&m_updateMutex);
        pending = m_updatePending;
    }
    if (pending)
        updateGui(true);
}

// --- Approval, close and revert ---

int PelkoMainWindow::runChangeRequest()
{
    using Role = PelkoDialogs::Role;
    // message answers with the position of the chosen button in its list, counted from 0. The
    // comparisons in this and the other dialogs rely on that, so a change to the order of a button
    // list needs a change to them too.
    PelkoDialogs& dialogs = PelkoDialogs::current();
    // Unsaved changes are stored before the comment that refers to them is sent. Declining ends
    // the request with nothing saved and nothing sent.
    if (m_modified)
    {
        const int answer =
            dialogs.message(this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_have_unsaved_changes"),
                            uiText("pelko_save_change_question"),
                            {button(Role::Yes, "pelko_save"), button(Role::Cancel, "grellan_cancel")}, 1);
        if (answer != 0)
            return kRequestCancelled;
        saveCase();
    }
    // Stands after the save step: a repeated request can still save changes, but it sends no
    // second comment.
    if (m_editingFinished)
        return kRequestCancelled;
    const int answer =
        dialogs.message(this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_made_comment"),
                        uiText("pelko_comment_question"),
                        {button(Role::Yes, "pelko_i_will_review"), button(Role::No, "pelko_approve_now"),
                         button(Role::Cancel, "grellan_cancel")},
                        0);
    if (answer != 0 && answer != 1)
        return kRequestCancelled;
    const bool review = answer == 0;
    // Answer 0 asks for a new design to look at, answer 1 asks for approval once the changes are
    // made. Either way the order only gets a comment here; approveDesign of the worker isn't
    // called.
    m_networkController->workerThread()->comment(
        m_orderNumber, kCommentSubject,
        review ? "Please send new design for approval."
               : "Please approve design after requested changes have been made.");
    const int notice =
        dialogs.message(this, PelkoDialogs::Icon::Information, kTitle,
                        uiText(review ? "pelko_confirm_later_review" : "pelko_confirm_approve_change"),
                        QString(), {button(Role::Ok, "pelko_close_editor")}, 0);
    // The comment has already been sent by now. Dismissing the notice gives kRequestFinished,
    // which closeEvent takes as leave to close, while approveDesign keeps the window open.
    if (notice != 0)
        return kRequestFinished;
    // Editing is over from here on, whatever the last question brings; a cancel there only keeps
    // the window open for viewing.
    m_editingFinished = true;
    disableApproveAndEditingControls();
    const int closeAnswer = dialogs.message(
        this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_close_editor_question"), QString(),
        {button(Role::Yes, "pelko_close_editor"), button(Role::Cancel, "grellan_cancel")}, 0);
    return closeAnswer == 0 ? kRequestCloseNow : kRequestCancelled;
}

void PelkoMainWindow::approveDesign()
{
    using Role = PelkoDialogs::Role;
    PelkoDialogs& dialogs = PelkoDialogs::current();
    // Both flags together mean that a screenshot and a comment have gone out from this window.
    // Plain approval would contradict that request for changes, so the change request runs
    // instead; closeEvent makes the same choice.
    if (m_commentSent && m_screenshotSentFlag)
    {
        if (runChangeRequest() == kRequestCloseNow)
            close();
        return;
    }
    if (m_modified)
    {
        const int answer = dialogs.message(
            this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_have_unsaved_changes"),
            uiText("pelko_how_to_proceed"),
            {button(Role::Yes, "pelko_save_and_approve"), button(Role::Cancel, "grellan_cancel")}, 1);
        // The save comes before the approval, so the design on record is the one being approved.
        // m_approveAfterSave selects the wording of the notice in designApproved.
        if (answer == 0)
        {
            saveCase();
            doApproveDesign();
            m_approveAfterSave = true;
        }
        return;
    }
    const int answer =
        dialogs.message(this, PelkoDialogs::Icon::Question, kTitle,
                        uiText("pelko_approve_restoration_design"), uiText("pelko_approve_design_question"),
                        {button(Role::Yes, "pelko_approve"), button(Role::Cancel, "grellan_cancel")}, -1);
    if (answer == 0)
        doApproveDesign();
}

void PelkoMainWindow::doApproveDesign()
{
    // Shows the strip and disables the controls until designApproved or designApproveFailed
    // broadcasts 1.0f.
    broadcastProgress(0.1f);
    m_networkController->workerThread()->approveDesign(m_orderNumber);
}

void PelkoMainWindow::designApproved(uint, QString url)
{
    using Role = PelkoDialogs::Role;
    PelkoDialogs& dialogs = PelkoDialogs::current();
    // Set first, so that the close at the end of this method passes closeEvent without another
    // question.
    m_approved = true;
    broadcastProgress(1.0f);
    bool closing = false;
    const int notice = dialogs.message(
        this, PelkoDialogs::Icon::Information, kTitle,
        uiText(m_approveAfterSave ? "pelko_confirm_approve_change" : "pelko_confirm_approval"), QString(),
        {button(Role::Ok, "pelko_close_editor")}, 0);
    // Dismissing the notice skips the question about closing, and the window stays open.
    if (notice == 0)
    {
        const int answer = dialogs.message(
            this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_close_editor_question"), QString(),
            {button(Role::Yes, "pelko_close_editor"), button(Role::Cancel, "grellan_cancel")}, 0);
        closing = answer == 0;
    }
    // Only a web address with a host goes to the browser.
    const QUrl address(url, QUrl::StrictMode);
    // The prefix test alone would let a text such as "httpfoo:bar" through; the tests of scheme
    // and host stop it. An empty url opens nothing.
    if (url.startsWith("http") && address.isValid() &&
        (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty())
        detail::openInBrowser(address);
    if (closing)
        close();
    else
        disableApproveAndEditingControls();
}

void PelkoMainWindow::designApproveFailed(uint, QString failedMessage)
{
    QString message = failedMessage;
    // Already approved is a final state, so editing is shut off as after a success. Any other
    // failure leaves approval and editing available for a new attempt.
    if (failedMessage == kAlreadyApproved)
    {
        message = uiText("pelko_failed_already_approved");
        disableApproveAndEditingControls();
        m_editingFinished = true;
    }
    // Needed after a failure as well: below 100 percent the strip would stay and the controls
    // remain disabled.
    broadcastProgress(1.0f);
    PelkoDialogs::current().message(this, PelkoDialogs::Icon::Question, kTitle,
                                    uiText("pelko_failed_design_approval_notify"), message,
                                    {button(PelkoDialogs::Role::Ok, "pelko_ok")}, 0);
}

void PelkoMainWindow::disableApproveAndEditingControls()
{
    for (PelkoEditInterface* editor : m_editors)
        editor->setApproveEnabled(false);
    for (PelkoEditInterface* editor : m_editors)
        editor->setRevertDesignEnabled(false);
    // toggleEditor flips the state, so it is called only while the editor is open; otherwise this
    // would open it.
    if (m_editorContainer->isVisible())
        toggleEditor();
    m_viewInterface->setAllowEditing(false);
    m_screenshotView->disableSending();
}

void PelkoMainWindow::closeEvent(QCloseEvent* event)
{
    using Role = PelkoDialogs::Role;
    // Three cases close without a question: no minimum version was given, the edit button isn't
    // visible, or the design is approved.
    if (m_minimumVersion <= 0 || !m_viewInterface->isEditButtonVisible() || m_approved)
    {
        event->accept();
        return;
    }
    PelkoDialogs& dialogs = PelkoDialogs::current();
    if (m_commentSent && m_screenshotSentFlag)
    {
        if (runChangeRequest() == kRequestCancelled)
            event->ignore();
        else
            event->accept();
        return;
    }
    if (!m_modified)
    {
        const int answer = dialogs.message(
            this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_approve_restoration_design"),
            uiText("pelko_approve_design_question"),
            {button(Role::Yes, "pelko_approve"), button(Role::Cancel, "grellan_cancel"),
             button(Role::No, "pelko_no_close_editor")},
            2);
        // The list runs approve, cancel, close, so 0 approves and 2 closes; cancel and any other
        // answer keep the window. Approving also refuses this close, because designApproved asks
        // about closing once the server has answered.
        if (answer == 0)
        {
            doApproveDesign();
            event->ignore();
        }
        else if (answer == 2)
            event->accept();
        else
            event->ignore();
        return;
    }
    const int answer =
        dialogs.message(this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_have_unsaved_changes"),
                        uiText("pelko_how_to_proceed"),
                        {button(Role::Yes, "pelko_save_and_approve"), button(Role::Cancel, "grellan_cancel"),
                         button(Role::No, "pelko_no_close_editor")},
                        2);
    // saveCase clears m_modified, so another attempt to close before the server's answer meets the
    // approval question above instead of this one.
    if (answer == 0)
    {
        saveCase();
        doApproveDesign();
        m_approveAfterSave = true;
        event->ignore();
    }
    else if (answer == 2)
    {
        // Nothing saves the changes on this path, so closing takes a second confirmation; a cancel
        // there keeps the window open.
        const int discard = dialogs.message(
            this, PelkoDialogs::Icon::Question, kTitle, uiText("pelko_have_unsaved_changes"),
            uiText("pelko_confirm_discard_changes"),
            {button(Role::Yes, "pelko_close_editor"), button(Role::Cancel, "grellan_cancel")}, 0);
        if (discard == 0)
            event->accept();
        else
            event->ignore();
    }
    else
        event->ignore();
}

void PelkoMainWindow::revertToOriginal()
{
    std::cout << "Reverting to original" << std::endl;
    reloadCase(true);
}

void PelkoMainWindow::revertToLastSaved()
{
    std::cout << "Reverting to user" << std::endl;
    reloadCase(false);
}

void PelkoMainWindow::reloadCase(bool original)
{
    // Brings the strip back and disables the controls while the objects behind them are replaced.
    m_loadUi->setProgress(0);
    // Read by finishCaseOpening once the new case has opened, so it is set before loadCase.
    m_reopenAsModified = original;
    const std::string editor = PelkoCaseEditor::editorName();
    if (m_currentCase)
    {
        // The setters stop before the editor closes the case on which they work.
        m_currentCase->stopParameterSetters();
        brandel::CloseCaseCommand close(m_currentCase->caseNumber());
        sendTo(close, editor);
    }
    delete m_measureTool;
    m_measureTool = nullptr;
    m_viewInterface->reverting();
    // The tooth pointers come from the case, so the window, the view panel and the editors let go
    // of them before the case is deleted.
    m_activeTooth = nullptr;
    m_viewInterface->setActiveTooth(nullptr);
    for (PelkoEditInterface* panel : m_editors)
        panel->setActiveTooth(nullptr);
    delete m_currentCase;
    m_currentCase = nullptr;
    // Emptied between closing and loading, so the same order isn't answered from entries of the
    // case just closed.
    brandel::XmlClearCacheCommand clear;
    sendTo(clear, editor);
    loadCase(original);
    // Marks the case as modified while it is still loading; finishCaseOpening sets the final state
    // from m_reopenAsModified.
    if (original)
        m_modified = true;
}

// --- Reactions to tabs, selections, case state and tools ---

void PelkoMainWindow::onStandardEditorTabChanged(int tabId, bool check3DHandle)
{
    if (!m_activeTooth)
        return;
    PelkoTooth* tooth = m_activeTooth;
    QCheckBox* hardCrown = m_viewInterface->hardCrownCheck();
    QCheckBox* tempCrown = m_viewInterface->tempCrownCheck();
    // toggle() changes the box as a click would, so its toggled handlers run and box and scene
    // stay in step.
    const auto toggle = [](QCheckBox* check) { check->toggle(); };
    const auto hideWaxUpAndHardCrown = [&]
    {
        // Teeth up to 16 use the upper box and cast, the others the lower ones. The wax-up box is
        // switched off only when that jaw has no cast; with one it stays as the user left it.
        const bool upper = tooth->toothNumber() <= 16;
        QCheckBox* waxUp = m_viewInterface->restorationCheck(upper);
        if (!m_currentCase->getCast(upper ? kUpperRestoration : kLowerRestoration) && waxUp->isChecked())
            toggle(waxUp);
        if (hardCrown->isChecked())
            toggle(hardCrown);
    };

    // The tabs bring the part being edited into view and take away others. For a cutback tooth
    // this tab turns the virtual crown off and the hard crown on, and the crown tab turns the
    // virtual crown on again.
    if (tabId == m_standardEditor->cutbackTabIndex())
    {
        if (tooth->isTempCrown() && tempCrown->isChecked())
            toggle(tempCrown);
        if (tooth->isCutbackCrown())
        {
            toggleVirtualCrowns(false);
            if (!hardCrown->isChecked())
                toggle(hardCrown);
        }
    }
    if (tabId == m_standardEditor->crownTabIndex())
    {
        if (tooth->isTempCrown() && tempCrown->isChecked())
            toggle(tempCrown);
        // For a full-contour tooth that matches neither kind in this test, the hard crown box is
        // switched on instead of the virtual crown.
        if (tooth->isCutbackCrown() || tooth->isTempCrownOnAbutment())
            toggleVirtualCrowns(true);
        else if (tooth->isFullContourCrown() && !hardCrown->isChecked())
            toggle(hardCrown);
    }
    if (tabId == m_standardEditor->tempCrownTabIndex())
    {
        if (tooth->isCutbackCrown() || tooth->isFullContourCrown() || tooth->isTempCrownOnAbutment())
            hideWaxUpAndHardCrown();
        if (tooth->isTempCrown() && !tempCrown->isChecked())
            toggle(tempCrown);
    }
    if (tabId == m_standardEditor->collarTabIndex())
    {
        if (tooth->isCutbackCrown() || tooth->isFullContourCrown() || tooth->isTempCrownOnAbutment())
            hideWaxUpAndHardCrown();
        if (tooth->isTempCrown() && tempCrown->isChecked())
            toggle(tempCrown);
        // The collar tab goes with the healing abutment, and the shoulder and core tabs below go
        // with the plain abutment. abutmentSelected and healingAbutmentSelected work the other way
        // round and open the matching tab.
        if (tooth->isHealingAbutment() && !m_viewInterface->healingAbutmentRadio()->isChecked())
        {
            m_viewInterface->healingAbutmentRadio()->setChecked(true);
            tooth->setHealingAbutmentSelected(true);
        }
    }
    if (tabId == m_standardEditor->shoulderTabIndex() || tabId == m_standardEditor->coreTabIndex())
    {
        if (tooth->isHealingAbutment() && m_viewInterface->healingAbutmentRadio()->isChecked())
        {
            m_viewInterface->abutmentRadio()->setChecked(true);
            tooth->setAbutmentSelected(true);
        }
    }
    // setActiveTooth passes false, because it has settled the handles itself and draws at its end.
    // The kinds listed are those whose handles depend on the current tab.
    if (check3DHandle && (tooth->isCutbackCrown() || tooth->isFullContourCrown() || tooth->isTempCrown() ||
                          tooth->isHealingAbutment()))
    {
        update3DHandlesVisibility();
        update(false);
        renderAllScenes();
    }
}

void PelkoMainWindow::abutmentSelected(bool)
{
    // The tab changes first, because update3DHandlesVisibility picks the handle set by the current
    // tab.
    m_standardEditor->showCoreTab();
    update3DHandlesVisibility();
}

void PelkoMainWindow::healingAbutmentSelected(bool)
{
    // The collar tab has to be current before the handles are chosen, or the healing set might not
    // be picked.
    m_standardEditor->showCollarTab();
    update3DHandlesVisibility();
}

void PelkoMainWindow::activeToothChanged(QString text)
{
    bool ok = false;
    int number = text.toInt(&ok);
    // Text that isn't a number, an empty one included, leaves the active tooth as it is.
    if (!ok)
        return;
    // The rest of this window works with Universal numbers, such as 1 to 16 for the upper jaw, so
    // European ones are converted here at the entrance.
    if (parameter("numbering") == "EU")
        number = toUniversalNumber(number);
    setActiveTooth(number, true);
}

void PelkoMainWindow::caseInvalid()
{
    // Save needs a case that is both valid and modified. m_modified is left alone here, so that
    // caseValid can enable Save again without a further change.
    m_valid = false;
    for (PelkoEditInterface* editor : m_editors)
        editor->setSaveEnabled(false);
}

void PelkoMainWindow::caseValid()
{
    m_valid = true;
    if (m_modified)
        for (PelkoEditInterface* editor : m_editors)
            editor->setSaveEnabled(true);
}

void PelkoMainWindow::caseModified()
{
    // Only the first change after a save or an opening gets past this test, so caseChanged is sent
    // at most once per unsaved period.
    if (m_modified)
        return;
    m_modified = true;
    if (m_valid)
        for (PelkoEditInterface* editor : m_editors)
            editor->setSaveEnabled(true);
    emit caseChanged();
}

void PelkoMainWindow::click3DHandles(bool)
{
    // Stores "yes" only while the editor is open and one of the two boxes is checked. toggleEditor
    // reads the value on the next opening.
    const bool checked = m_editorContainer->isVisible() && (m_standardEditor->handlesCheck()->isChecked() ||
                                                            m_acaEditor->handlesCheck()->isChecked());
    frontEndSettings().setValue("is3DHandlesChecked", checked ? "yes" : "no");
}

void PelkoMainWindow::clickAdvancedControls(bool)
{
    const bool checked = m_standardEditor->advancedControlsCheck()->isChecked() ||
                         m_acaEditor->advancedControlsCheck()->isChecked();
    frontEndSettings().setValue("isAdvancedControlsChecked", checked ? "yes" : "no");
}

void PelkoMainWindow::clickEnableCrownMorphing(bool)
{
    // The morphing box may be null, so it is tested before use.
    const bool checked = m_editorContainer->isVisible() && m_standardEditor->crownMorphingCheck() &&
                         m_standardEditor->crownMorphingCheck()->isChecked();
    frontEndSettings().setValue("isCrownMorphingChecked", checked ? "yes" : "no");
}

void PelkoMainWindow::measurementCompleted()
{
    m_viewInterface->endMeasurement();
}

void PelkoMainWindow::eraseMeasurements()
{
    if (m_measureTool)
    {
        // Finished measurements are removed before the tool is ended. The notes have their own
        // controller and are cleared separately.
        m_measureTool->clearWidgets();
        m_measureTool->finishTool();
    }
    if (m_noteController)
        m_noteController->clear();
    renderAllScenes();
}

void PelkoMainWindow::hideScreenshotView()
{
    m_viewStack->setCurrentIndex(0);
    m_screenshotView->clear();
    // After a cancel the panels are enabled here directly. When a screenshot is sent they stay
    // disabled until screenshotSent broadcasts 1.0f.
    m_editorTabs->setEnabled(true);
    m_viewInterface->setEnabled(true);
}

void PelkoMainWindow::measureModeChanged(int) {}

// --- Controls ---

void PelkoMainWindow::renderAllScenes()
{
    if (!m_renderingAllowed || !m_caseEditor)
        return;
    // The scene list is asked for on each call, so scenes added later are drawn as well.
    brandel::RenderCommand renderAll(m_caseEditor->getSceneManagerNames(), true);
    sendTo(renderAll, PelkoCaseEditor::editorName());
}

std::vector<std::string> PelkoMainWindow::sceneNames(bool mainSceneOnly) const
{
    if (mainSceneOnly)
        return {kMainScene};
    // Without an editor the list is empty, and a command built from it names no scene.
    return m_caseEditor ? m_caseEditor->getSceneManagerNames() : std::vector<std::string>();
}

void PelkoMainWindow::update(bool mainSceneOnly)
{
    // Refreshes the component views; callers follow it with render or renderAllScenes to draw
    // them. Unlike those two it isn't held back by m_renderingAllowed.
    brandel::UpdateComponentViewsCommand command(sceneNames(mainSceneOnly), "");
    sendTo(command, PelkoCaseEditor::editorName());
}

void PelkoMainWindow::render(bool mainSceneOnly)
{
    if (!m_renderingAllowed)
        return;
    brandel::RenderCommand command(sceneNames(mainSceneOnly), true);
    sendTo(command, PelkoCaseEditor::editorName());
}

void PelkoMainWindow::setPredefinedView(std::string viewName, int tooth)
{
    // The view command goes to the main scene only, yet all scenes are redrawn afterwards. Callers
    // in this window pass tooth 0 when no tooth is active.
    brandel::SetPredefinedViewCommand command(viewName, tooth);
    sendTo(command, kMainScene);
    renderAllScenes();
}

void PelkoMainWindow::setCutawayView()
{
    setPredefinedView("CutawayView", m_activeTooth ? m_activeTooth->toothNumber() : 0);
}

void PelkoMainWindow::resetCamera(bool resetView)
{
    // With resetView the cameras of all scenes are reset first, and the facial view is applied on
    // top. Without it only the facial view is set, which is what a change of tooth uses.
    if (resetView)
    {
        m_viewInterface->resetView();
        brandel::ResetCameraCommand command(sceneNames(false), std::list<std::string>());
        sendTo(command, PelkoCaseEditor::editorName());
    }
    setPredefinedView("FacialView", m_activeTooth ? m_activeTooth->toothNumber() : 0);
}

void PelkoMainWindow::resetSelectedControlView()
{
    brandel::ResetCommand command;
    sendTo(command, kMainScene);
    renderAllScenes();
}

void PelkoMainWindow::hideTeeth(std::vector<int> toothNumbers, bool visible)
{
    if (!m_currentCase)
        return;
    for (int number : toothNumbers)
    {
        PelkoTooth* tooth = m_currentCase->getTooth(number);
        // Only a tooth whose state changes is remembered, because restoreHiddenTeeth undoes the
        // change by flipping it. A tooth already in the wanted state is skipped, so repeated calls
        // with a growing list don't record it again.
        if (!tooth || tooth->isVisible() == visible)
            continue;
        tooth->setVisibility(visible);
        tooth->setImplantVisibility(visible);
        m_hiddenTeeth.push_back(tooth);
    }
}

void PelkoMainWindow::restoreHiddenTeeth()
{
    // Walks the teeth of the current case and only compares the remembered pointers, so a tooth
    // that stands in the list twice is still flipped once.
    if (m_currentCase)
        for (const auto& [number, tooth] : m_currentCase->getTeeth())
            if (std::find(m_hiddenTeeth.begin(), m_hiddenTeeth.end(), tooth) != m_hiddenTeeth.end())
            {
                tooth->setVisibility(!tooth->isVisible());
                tooth->setImplantVisibility(!tooth->implantVisible());
            }
    m_hiddenTeeth.clear();
    // The two boxes are set back to checked to agree with teeth and implants being shown again.
    m_viewInterface->abutmentCheck()->setChecked(true);
    m_viewInterface->implantCheck()->setChecked(true);
}

void PelkoMainWindow::updateWindowTitle(bool withOrder)
{
    QString title = kTitle;
    if (withOrder)
        title += " - Order# " + QString::number(m_currentCase ? m_currentCase->orderNumber() : m_orderNumber);
    setWindowTitle(title);
}

std::vector<int> PelkoMainWindow::toothNumbers()
{
    // The by-value any_cast throws boost::bad_any_cast if the editor didn't fill in a list of int.
    // In caseDataReady the surrounding try block catches that.
    boost::any out;
    brandel::GetPropertyCommand command("ToothNumbers", out);
    sendTo(command, PelkoCaseEditor::editorName());
    return boost::any_cast<std::vector<int>>(out);
}

bool PelkoMainWindow::viewExists(std::string sceneName, std::string viewName, int tooth)
{
    // Preset to false, so a scene that doesn't answer counts as having no such view. View names
    // consist of the view, "#" and the tooth, for example "ConusCapView#5".
    boost::any out = false;
    brandel::GetComponentViewPropertyCommand command(viewName + "#" + std::to_string(tooth), "Exists", out);
    sendTo(command, sceneName);
    const bool* exists = boost::any_cast<bool>(&out);
    return exists && *exists;
}

void PelkoMainWindow::setErrorMessage(QString message)
{
    // Besides showing the text, setError emits enableControls(false), so an error message also
    // locks the editor tabs and the view panel.
    m_loadUi->setError(message.toStdString());
    std::cout << "Error: " << message.toStdString() << std::endl;
}

void PelkoMainWindow::setControlsEnabled(bool enabled)
{
    m_editorTabs->setEnabled(enabled);
    m_viewInterface->setEnabled(enabled);
}

void PelkoMainWindow::setSnapCrowns(bool snap)
{
    // While this flag is up, updateGui neither checks validity nor marks the case as modified.
    // m_heatMapBusy does the same for the heat map.
    m_snapBusy = true;
    brandel::SetPropertyCommand command("AnatomicalCrownSnapMargin", snap);
    sendTo(command, PelkoCaseEditor::editorName());
    update(true);
    if (m_renderingAllowed)
    {
        brandel::RenderCommand renderMain(std::vector<std::string>{kMainScene}, true);
        sendTo(renderMain, PelkoCaseEditor::editorName());
    }
    m_snapBusy = false;
}

void PelkoMainWindow::toggleAbutmentFollowsCrown(bool checked)
{
    brandel::SetPropertyCommand command("AbutmentFollowCrownString", checked);
    sendTo(command, PelkoCaseEditor::editorName());
}

void PelkoMainWindow::toggleCrownHeatMap(bool visible, bool doRender)
{
    m_heatMapBusy = true;
    brandel::SetPropertyCommand command("CrownHeatMap", visible);
    sendTo(command, PelkoCaseEditor::editorName());
    // caseDataReady passes false, because it switches the map on before drawing is allowed.
    if (doRender)
    {
        update(true);
        render(true);
    }
    m_heatMapBusy = false;
}

void PelkoMainWindow::setIncreaseTextureHeight(bool increase)
{
    brandel::SetPropertyCommand command("IncreaseTextureHeight", increase);
    sendTo(command, PelkoCaseEditor::editorName());
    // The heat map goes off for either value of increase, and the main scene is redrawn with it.
    toggleCrownHeatMap(false, true);
}

void PelkoMainWindow::toggleEnableCrownMorphing(bool checked)
{
    // Switching morphing on first takes the texture height back, and with it the heat map. The
    // property set afterwards is the one that morphPointMoved reads.
    if (checked)
        setIncreaseTextureHeight(false);
    brandel::SetPropertyCommand command("MorphCrownShape", checked);
    sendTo(command, PelkoCaseEditor::editorName());
}

void PelkoMainWindow::toggleConusCap(bool checked)
{
    // With a conus structure one view per tooth is switched, otherwise the cap and its range view.
    // viewExists passes over teeth that lack a view.
    const bool structure = m_currentCase && m_currentCase->conusStructureReceived();
    for (int number : toothNumbers())
    {
        const std::vector<std::string> views =
            structure ? std::vector<std::string>{"ConusCapNonretentiveView"}
                      : std::vector<std::string>{"ConusCapView", "ConusCapRangeView"};
        for (const std::string& view : views)
        {
            if (!viewExists(kMainScene, view, number))
                continue;
            brandel::SetComponentViewPropertyCommand command(view + "#" + std::to_string(number),
                                                             "Visibility", checked);
            sendTo(command, kMainScene);
        }
    }
    update(false);
    renderAllScenes();
}

void PelkoMainWindow::toggleVirtualCrowns(bool visible)
{
    if (!m_activeTooth || !m_currentCase)
        return;
    // Works through the wax-up box of the active tooth's jaw. The box is toggled only if it
    // differs from the wanted state, and not at all if that jaw has a cast.
    const bool lower = m_activeTooth->toothNumber() > 16;
    QCheckBox* waxUp = m_viewInterface->restorationCheck(!lower);
    if (!m_currentCase->getCast(lower ? kLowerRestoration : kUpperRestoration) &&
        waxUp->isChecked() != visible)
        waxUp->toggle();
}

void PelkoMainWindow::showColorEditor()
{
    // One editor serves the whole process. It is built on the first call with the tooth active at
    // that moment, or 0, and later calls show it again.
    static PelkoColorEditor* colours = nullptr;
    if (!colours)
        colours = new PelkoColorEditor(m_activeTooth ? m_activeTooth->toothNumber() : 0);
    colours->show();
}

QString PelkoMainWindow::screenshotPath() const
{
    // The file name is fixed: each screenshot replaces the one before, and sendScreenshot uploads
    // whichever was saved last.
    return (m_dataManager ? m_dataManager->dataFolder() : QString()) + "/screenshot.png";
}

void PelkoMainWindow::showScreenshotView()
{
    // The screenshot goes into the cache folder, which exists from the first show on.
    if (!m_dataManager)
        return;
    const QString path = screenshotPath();
    // The image has to be on disk before setScreenshot is given its path.
    m_viewWidget->saveImage(path);
    m_screenshotView->setScreenshot(path);
    m_viewStack->setCurrentIndex(1);
    m_editorTabs->setEnabled(false);
    m_viewInterface->setEnabled(false);
}

void PelkoMainWindow::sendScreenshot(QString comment)
{
    m_viewStack->setCurrentIndex(0);
    broadcastProgress(0.1f);
    PelkoOstrelClientThread* worker = m_networkController->workerThread();
    worker->addImage(m_orderNumber, screenshotPath());
    // An empty comment isn't sent and leaves m_commentSent as it was. A screenshot alone therefore
    // doesn't turn approval into a change request.
    if (!comment.isEmpty())
    {
        worker->comment(m_orderNumber, kCommentSubject, comment);
        m_commentSent = true;
    }
}

void PelkoMainWindow::screenshotSent()
{
    // Runs on the worker's addedImage signal. The strip closes, the panels are enabled again, and
    // only now does the screenshot count for the change request.
    broadcastProgress(1.0f);
    m_screenshotSentFlag = true;
}

void PelkoMainWindow::saveCase()
{
    broadcastProgress(0.1f);
    // A change still recomputing on a setter's thread would be read half done, beside the save's own
    // reads of the design: the save stores the finished edit.
    if (m_currentCase)
        m_currentCase->finishParameterChanges();
    // The editor's save comes before upload(), so that the upload carries the finished design.
    brandel::SaveCaseCommand save;
    sendTo(save, PelkoCaseEditor::editorName());
    // With false the offsets and the morphed mark are gathered without writing any spin box.
    if (handlesActive())
        sync3DHandleChangesToSpinBoxes(false);
    if (m_currentCase)
    {
        m_currentCase->upload();
        emit caseSaved();
        // The sync above may have set the morphed mark, so it is cleared only after the upload has
        // been called.
        m_currentCase->setCrownMorphed(false);
    }
    // Cleared without waiting for the outcome of the upload. If that fails, the caseSaveFailed
    // handler connected in loadCase sets the flag again and brings Save back.
    m_modified = false;
    for (PelkoEditInterface* editor : m_editors)
        editor->setSaveEnabled(false);
}

void PelkoMainWindow::revertDesign()
{
    using Role = PelkoDialogs::Role;
    const int answer = PelkoDialogs::current().message(
        this, PelkoDialogs::Icon::None, kTitle, uiText("pelko_revert_message"), QString(),
        {button(Role::Action, "pelko_last_saved"), button(Role::Action, "pelko_original_design"),
         button(Role::Action, "grellan_cancel")},
        -1);
    // While this flag is up caseDataReady returns at once, so it has to be down before a reload,
    // or the reopened case would never be set up.
    m_caseDataHandled = false;
    if (answer == 0)
        revertToLastSaved();
    else if (answer == 1)
        revertToOriginal();
    else
    {
        std::cout << "Revert canceled" << std::endl;
        return;
    }
    if (m_currentCase)
        m_currentCase->setCrownMorphed(false);
}

void PelkoMainWindow::setMeasurement(bool measure)
{
    // There is no tool before the first case is open or during a reload; the request is then
    // dropped.
    if (m_measureTool)
        m_measureTool->setMeasureMode(measure ? 1 : 3, 0);
}

bool PelkoMainWindow::handlesActive() const
{
    // The box of either panel counts, but only while the editor is open. When this is false,
    // update3DHandlesVisibility hides all handle sets.
    return m_editorContainer->isVisible() &&
           (m_standardEditor->handlesCheck()->isChecked() || m_acaEditor->handlesCheck()->isChecked());
}

bool PelkoMainWindow::advancedActive() const
{
    // Doesn't look at whether the editor is open; where handles are concerned, callers combine it
    // with handlesActive.
    return m_standardEditor->advancedControlsCheck()->isChecked() ||
           m_acaEditor->advancedControlsCheck()->isChecked();
}

void PelkoMainWindow::toggleEditor()
{
    if (m_editorContainer->isVisible())
    {
        // The boxes are cleared on closing and checked again from the stored setting on the next
        // opening.
        for (QCheckBox* handles : {m_standardEditor->handlesCheck(), m_acaEditor->handlesCheck()})
            if (handles->isChecked())
                handles->setChecked(false);
        m_editorContainer->hide();
        m_viewInterface->setEditButtonText(uiText("pelko_show_editor"));
        return;
    }
    // setActiveTooth fills in the initial values only while the tabs are visible, so a tooth
    // chosen with the editor closed gets them now.
    if (m_activeTooth)
        m_activeTooth->setInitialValues();
    // Has to come before the handle box is checked further down: handlesActive is false for a
    // hidden container, and the handles would stay off.
    m_editorContainer->show();
    m_viewInterface->setEditButtonText(uiText("pelko_hide_editor"));
    updateSpinBoxRanges();
    QSettings settings = frontEndSettings();
    // Index 1 is the ACA tab. The conus tab has no branch of its own here and uses the boxes of
    // the standard panel.
    const bool aca = m_editorTabs->currentIndex() == 1;
    QCheckBox* advanced =
        aca ? m_acaEditor->advancedControlsCheck() : m_standardEditor->advancedControlsCheck();
    QCheckBox* handles = aca ? m_acaEditor->handlesCheck() : m_standardEditor->handlesCheck();
    // Only "yes" changes a box; a setting that was never stored reads as empty text and leaves it
    // alone.
    if (settings.value("isAdvancedControlsChecked").toString() == "yes")
        advanced->setChecked(true);
    if (settings.value("is3DHandlesChecked").toString() == "yes")
        handles->setChecked(true);
}

void PelkoMainWindow::toggleAdvancedControls(bool visible, bool doRender)
{
    // For these kinds the handles depend on the current tab, so the full selection runs and reads
    // the advanced boxes itself. Other teeth need only the advanced abutment set switched.
    if (m_activeTooth && (m_activeTooth->isCutbackCrown() || m_activeTooth->isFullContourCrown() ||
                          m_activeTooth->isTempCrown() || m_activeTooth->isHealingAbutment()))
        update3DHandlesVisibility();
    else
        setAdvancedAbutment3DHandlesVisibility(visible && handlesActive());
    m_standardEditor->setEpsTabVisible(visible);
    m_acaEditor->setEpsTabVisible(visible);
    m_standardEditor->setParameterControlVisible(visible, "Abutment.POI.Draft");
    if (doRender)
    {
        update(false);
        renderAllScenes();
    }
}

void PelkoMainWindow::updateGui(bool updateGuiControls)
{
    // The setter is stopped first, so the offsets read below don't change while they are being
    // collected.
    if (m_activeTooth)
        m_activeTooth->stopParameterSetter();
    if (updateGuiControls)
    {
        if (handlesActive())
        {
            // Skipped while the tooth is applying an offset, so a spin box isn't written back to
            // in the middle of its own change.
            if (m_activeTooth && !m_activeTooth->isApplyingOffset())
                sync3DHandleChangesToSpinBoxes(true);
            update(false);
            updateSpinBoxRanges();
            // An update that comes from switching the snap option or the heat map isn't counted as
            // an edit, so validity and the modified state are left alone.
            if (!m_snapBusy && !m_heatMapBusy)
            {
                if (m_activeTooth)
                    m_activeTooth->updateValidity();
                caseModified();
            }
        }
        renderAllScenes();
    }
    else
    {
        update(true);
        render(true);
    }
    QMutexLocker locker(&m_updateMutex);
    m_updatePending = false;
}

void PelkoMainWindow::setActiveTooth(int tooth, bool doRender)
{
    if (!m_currentCase)
        return;
    PelkoTooth* next = m_currentCase->getTooth(tooth);
    // A tooth the case lacks is ignored.
    if (!next || next == m_activeTooth)
        return;
    // Must happen before m_activeTooth changes: showHandleSet appends the number of the active
    // tooth to the handle names, so a later call would address the new tooth.
    if (m_activeTooth)
        setAdvancedCrown3DHandlesVisibility(false);

    m_activeTooth = next;
    brandel::SetPropertyCommand active("ActiveToothNumber", tooth);
    sendTo(active, PelkoCaseEditor::editorName());
    m_viewInterface->setActiveTooth(next);

    // An SR crown uses the ACA panel on page 1, a conus overdenture the conus panel on page 2,
    // anything else the standard panel. SR is tested first, and a conus bridge alone stays on page
    // 0.
    PelkoEditInterface* panel = m_standardEditor;
    int page = 0;
    if (next->isSRCrown())
    {
        panel = m_acaEditor;
        page = 1;
    }
    else if (next->isConusOverdenture())
    {
        panel = m_conusEditor;
        page = 2;
    }
    panel->setActiveTooth(next);
    m_editorTabs->setCurrentIndex(page);

    std::list<std::string> others;
    for (const auto& [number, each] : m_currentCase->getTeeth())
    {
        // In the control scene only the active tooth stays visible. With tooth 8 active,
        // "AbutmentCoreView#8" gets true and "AbutmentCoreView#9" gets false.
        const bool shown = number == tooth;
        const std::string suffix = "#" + std::to_string(number);
        const std::vector<std::string> views =
            each->isSRCrown() ? std::vector<std::string>{"SRCAbutmentView"}
                              : std::vector<std::string>{"AbutmentCoreView", "AbutmentBaseView"};
        for (const std::string& view : views)
        {
            brandel::SetComponentViewPropertyCommand visibility(view + suffix, "Visibility", shown);
            sendTo(visibility, kViewControlScene);
        }
        if (!shown)
        {
            others.push_back("AbutmentCoreView" + suffix);
            others.push_back("AbutmentBaseView" + suffix);
        }
    }
    brandel::SetPropertyCommand selection("Selection", others);
    sendTo(selection, PelkoCaseEditor::editorName());

    // showHandleSet does nothing when its memory already equals the wanted state. These memories
    // still describe the previous tooth, so they go back to hidden; a leftover true would keep the
    // new tooth's handles from being shown.
    m_standardEditor->setNormalAbutmentHandlesShown(false);
    m_standardEditor->setAdvancedAbutmentHandlesShown(false);
    m_standardEditor->setNormalCutbackHandlesShown(false);
    m_standardEditor->setNormalCrownHandlesShown(false);
    m_standardEditor->setAdvancedCrownHandlesShown(false);
    m_standardEditor->setNormalTempCrownHandlesShown(false);

    // Teeth of these kinds choose their handles by tab. The others have only the abutment sets,
    // with the advanced one bound to both boxes.
    if (next->isCutbackCrown() || next->isFullContourCrown() || next->isTempCrown() ||
        next->isHealingAbutment())
    {
        update3DHandlesVisibility();
    }
    else
    {
        setNormalAbutment3DHandlesVisibility(handlesActive());
        setAdvancedAbutment3DHandlesVisibility(advancedActive() && handlesActive());
    }
    // Sets the tabs and the draft control that depend on the advanced boxes. Drawing is left to
    // the end of this method.
    toggleAdvancedControls(advancedActive(), false);
    if (m_editorTabs->isVisible())
        next->setInitialValues();
    relabelSideRows();

    const bool dovrenOffsets = readBool("Pelko", "ShowDovrenMarginOffsetControls", false);
    const bool tempOnly = next->isTempCrownOnAbutment();
    // The "pelko_cej" text is used only for a dovren crown while its offset controls are switched
    // off; with them on, the tab is named margin as for other teeth.
    m_standardEditor->setMarginTabText(
        uiText(next->isDovrenCrown() && !dovrenOffsets ? "pelko_cej" : "pelko_margin"));
    m_standardEditor->setDovrenMarginControlsVisible(dovrenOffsets && next->isDovrenCrown());
    m_standardEditor->setCutbackTabVisible(next->isCutbackCrown());
    m_standardEditor->setCutbackAsaControlsVisible(next->isCutbackCrown() && next->isAngulatedScrewAccess());
    // A cutback tooth and a temporary crown on an abutment use this tab for their virtual crown,
    // hence the different tab text below.
    m_standardEditor->setCrownTabVisible(next->isCutbackCrown() || next->isFullContourCrown() || tempOnly);
    if (next->isCutbackCrown() || tempOnly)
        m_standardEditor->setCrownTabText(uiText("pelko_virtual_crown"));
    m_standardEditor->setTempCrownTabVisible(next->isTempCrown());
    m_standardEditor->setTempCrownOcclusalControlVisible(next->isOutOfOcclusionTempCrown());
    // Front teeth only: tooth 8 gets the lingual control, tooth 19 doesn't. handleSetNames shows
    // the lingual 3D handle by the same rule.
    m_standardEditor->setTempCrownLingualControlVisible(next->isOutOfOcclusionTempCrown() &&
                                                        isAnterior(tooth));
    m_standardEditor->setCrownAsaControlsVisible(next->isFullContourCrown() &&
                                                 next->isAngulatedScrewAccess());
    m_standardEditor->setAbutmentFollowsCrownVisible(next->isCutbackCrown() || next->isFullContourCrown());
    m_standardEditor->setCollarTabVisible(next->isHealingAbutment());
    // A tooth that is only a healing abutment loses the core and shoulder tabs, while one that
    // also has a plain abutment keeps them beside the collar tab.
    m_standardEditor->setCoreTabVisible(!next->isHealingAbutmentOnly());
    m_standardEditor->setShoulderTabVisible(!next->isHealingAbutmentOnly());

    // Which parts are shown depends on tooth and tab together, so the tab rules run again although
    // the tab itself may not have changed.
    onStandardEditorTabChanged(m_standardEditor->currentTabIndex(), false);

    if (doRender)
    {
        // Teeth still hidden for a side view of the previous tooth return before the new tooth's
        // facial view is set.
        if (!m_hiddenTeeth.empty())
            restoreHiddenTeeth();
        update(false);
        render(false);
        resetCamera(false);
    }
}

void PelkoMainWindow::relabelSideRows()
{
    if (!m_activeTooth)
        return;
    const int tooth = m_activeTooth->toothNumber();
    // Parameters are named Left and Right, but the user reads mesial and distal. Left is mesial
    // for teeth 1 to 8 and 17 to 24: on tooth 8 "Margin.Height.Left" gets the mesial text, on
    // tooth 9 the distal one.
    const bool leftIsMesial = (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
    const auto relabel = [leftIsMesial](PelkoEditInterface* panel, const std::string& stem,
                                        const char* mesialId, const char* distalId)
    {
        panel->setParameterLabelText(stem + "Left", uiText(leftIsMesial ? mesialId : distalId));
        panel->setParameterLabelText(stem + "Right", uiText(leftIsMesial ? distalId : mesialId));
    };
    if (m_activeTooth->isSRCrown())
    {
        relabel(m_acaEditor, "Margin.Height.", "pelko_mesial_height", "pelko_distal_height");
        relabel(m_acaEditor, "Abutment.Shoulder.", "pelko_mesial_width", "pelko_distal_width");
        relabel(m_acaEditor, "ACAbutment.Offset.", "pelko_mesial_width", "pelko_distal_width");
        return;
    }
    if (m_activeTooth->isConusOverdenture())
        return;
    relabel(m_standardEditor, "Margin.Height.", "pelko_mesial_height", "pelko_distal_height");
    relabel(m_standardEditor, "Abutment.Shoulder.", "pelko_mesial_width", "pelko_distal_width");
    if (m_activeTooth->isCutbackCrown())
        relabel(m_standardEditor, "CementedCrown.Offset.", "pelko_mesial_cutback", "pelko_distal_cutback");
    if (m_activeTooth->isHealingAbutment())
        relabel(m_standardEditor, "Abutment.Healing.Height.", "pelko_mesial_collar_height",
                "pelko_distal_collar_height");
}

// --- Handle sets and spin boxes ---

namespace
{

// Used for the advanced abutment and the advanced healing set alike.
const char* const marginNames[] = {"Base.EPSFacial",
                                   "Base.EPSLingual",
                                   "Base.EPSLeft",
                                   "Base.EPSRight",
                                   "Margin.MarginWidthFacialRight",
                                   "Margin.MarginWidthFacialLeft",
                                   "Margin.MarginWidthLingualRight",
                                   "Margin.MarginWidthLingualLeft",
                                   "Margin.PapillaWidthLeftFace",
                                   "Margin.PapillaWidthRightFace",
                                   "Margin.PapillaWidthLeftLing",
                                   "Margin.PapillaWidthRightLing",
                                   "Margin.WeightFaceLeft",
                                   "Margin.WeightFaceRight",
                                   "Margin.WeightLingLeft",
                                   "Margin.WeightLingRight",
                                   "Margin.WeightLeftFace",
                                   "Margin.WeightRightFace",
                                   "Margin.WeightLeftLing",
                                   "Margin.WeightRightLing"};

std::vector<std::string> margins()
{
    return std::vector<std::string>(std::begin(marginNames), std::end(marginNames));
}

} // namespace

// Gives the handle names without the tooth number, which showHandleSet appends. An empty result
// means that the set doesn't apply to this kind of tooth. The visible argument matters for the
// temporary crown set only.
std::vector<std::string> handleSetNames(HandleSet set, const PelkoTooth& tooth, bool visible)
{
    const bool sr = tooth.isSRCrown();
    const bool conus = tooth.isConusOverdenture();
    // Posterior teeth get additional handles in the advanced sets: tooth 19 has
    // "Crown.OcclusalLingual", tooth 8 doesn't.
    const bool posterior = !isAnterior(tooth.toothNumber());
    // One condition for both crown sets, so the normal and the advanced crown handles go with the
    // same kinds of tooth.
    const bool crowned =
        tooth.isCutbackCrown() || tooth.isFullContourCrown() || tooth.isTempCrownOnAbutment();
    std::vector<std::string> names;
    switch (set)
    {
    // An SR crown gets offset handles where other teeth get core handles. A conus overdenture has
    // no names in either abutment set, so no handles appear for it.
    case HandleSet::NormalAbutment:
        if (sr)
            names = {"Margin.MarginFacial", "Margin.MarginLingual", "Margin.MarginLeft",
                     "Margin.MarginRight",  "SRC.FacialOffset",     "SRC.LingualOffset",
                     "SRC.LeftOffset",      "SRC.RightOffset",      "SRC.OcclusalOffset"};
        else if (!conus)
            names = {"Margin.MarginFacial", "Margin.MarginLingual", "Margin.MarginLeft",
                     "Margin.MarginRight",  "Abutment.CoreFacial",  "Abutment.CoreLingual",
                     "Abutment.CoreLeft",   "Abutment.CoreRight",   "Abutment.OcclusalCenter"};
        break;
    case HandleSet::AdvancedAbutment:
        if (sr)
            names = margins();
        else if (!conus)
        {
            names = margins();
            names.push_back("Abutment.OcclusalFacial");
            if (posterior)
            {
                names.push_back("Abutment.OcclusalLingual");
                names.push_back("Abutment.OcclusalFossa");
            }
        }
        break;
    // Shares its four margin handles with the normal abutment set, so one of the two has to be
    // hidden before the other is shown, never after.
    case HandleSet::NormalHealing:
        if (tooth.isHealingAbutment())
            names = {"Margin.MarginFacial",  "Margin.MarginLingual",   "Margin.MarginLeft",
                     "Margin.MarginRight",   "Abutment.HealingFacial", "Abutment.HealingLingual",
                     "Abutment.HealingLeft", "Abutment.HealingRight",  "Abutment.HealingCenter"};
        break;
    case HandleSet::AdvancedHealing:
        if (tooth.isHealingAbutment())
            names = margins();
        break;
    case HandleSet::NormalCrown:
        if (crowned)
        {
            names = {"Crown.ContactFacial", "Crown.ContactLingual", "Crown.ContactLeft",
                     "Crown.ContactRight",  "Crown.OcclusalCenter", "Crown.OcclusalFossa"};
            if (tooth.isFullContourCrown() && tooth.isAngulatedScrewAccess())
                names.push_back("SRC.ASA");
        }
        break;
    case HandleSet::AdvancedCrown:
        if (crowned)
        {
            names = {"Crown.ContactFacialMove",   "Crown.ContactLingualMove",  "Crown.ContactLeftMove",
                     "Crown.ContactRightMove",    "Crown.OcclusalFacialMove",  "Crown.OcclusalFacial",
                     "Crown.OcclusalFacialLeft",  "Crown.OcclusalFacialRight", "Crown.ContactFacialUpper",
                     "Crown.ContactFacialLower",  "Crown.ContactLingualUpper", "Crown.ContactLingualLower",
                     "Crown.ContactLowerLeft",    "Crown.ContactLowerRight",   "Crown.OcclusalCornerLeft",
                     "Crown.OcclusalCornerRight", "Crown.FossaAngleLeft",      "Crown.FossaAngleRight"};
            if (posterior)
            {
                names.push_back("Crown.OcclusalLingual");
                names.push_back("Crown.OcclusalLingualLeft");
                names.push_back("Crown.OcclusalLingualRight");
            }
        }
        break;
    case HandleSet::NormalCutback:
        if (tooth.isCutbackCrown())
        {
            names = {"SRC.FacialOffset", "SRC.LingualOffset", "SRC.LeftOffset", "SRC.RightOffset",
                     "SRC.OcclusalOffset"};
            if (tooth.isAngulatedScrewAccess())
                names.push_back("SRC.ASA");
        }
        break;
    case HandleSet::NormalTempCrown:
        // On a posterior tooth only the occlusal handle is shown, but hiding names the lingual one
        // as well, so none is left over. Tooth 3 gives one name for showing and two for hiding;
        // tooth 8 gives two either way.
        if (tooth.isTempCrown() && tooth.isOutOfOcclusionTempCrown())
        {
            names = {"SRCT.OcclusalOffset"};
            if (!posterior || !visible)
                names.push_back("SRCT.LingualOffset");
        }
        break;
    }
    return names;
}

void PelkoMainWindow::showHandleSet(HandleSet set, bool visible)
{
    // Pairs the remembered state of the set with the member function that stores it. The memory
    // lives in the standard editor even for a tooth edited in the ACA panel.
    const auto memory = [this, set]() -> std::pair<bool, void (PelkoStandardAbutmentEditor::*)(bool)>
    {
        PelkoStandardAbutmentEditor& e = *m_standardEditor;
        switch (set)
        {
        case HandleSet::NormalAbutment:
            return {e.normalAbutmentHandlesShown(),
                    &PelkoStandardAbutmentEditor::setNormalAbutmentHandlesShown};
        case HandleSet::AdvancedAbutment:
            return {e.advancedAbutmentHandlesShown(),
                    &PelkoStandardAbutmentEditor::setAdvancedAbutmentHandlesShown};
        case HandleSet::NormalHealing:
            return {e.normalHealingHandlesShown(),
                    &PelkoStandardAbutmentEditor::setNormalHealingHandlesShown};
        case HandleSet::AdvancedHealing:
            return {e.advancedHealingHandlesShown(),
                    &PelkoStandardAbutmentEditor::setAdvancedHealingHandlesShown};
        case HandleSet::NormalCrown:
            return {e.normalCrownHandlesShown(), &PelkoStandardAbutmentEditor::setNormalCrownHandlesShown};
        case HandleSet::AdvancedCrown:
            return {e.advancedCrownHandlesShown(),
                    &PelkoStandardAbutmentEditor::setAdvancedCrownHandlesShown};
        case HandleSet::NormalCutback:
            return {e.normalCutbackHandlesShown(),
                    &PelkoStandardAbutmentEditor::setNormalCutbackHandlesShown};
        case HandleSet::NormalTempCrown:
            return {e.normalTempCrownHandlesShown(),
                    &PelkoStandardAbutmentEditor::setNormalTempCrownHandlesShown};
        }
        return {false, nullptr};
    }();
    // Returns when nothing changes, so update3DHandlesVisibility can go through all eight sets
    // each time without touching the scene needlessly. In return the memory has to be reset when
    // another tooth becomes active.
    if (memory.first == visible)
        return;
    (m_standardEditor->*memory.second)(visible);
    if (!m_activeTooth)
        return;
    std::vector<std::string> names = handleSetNames(set, *m_activeTooth, visible);
    if (names.empty())
        return;
    // Handles in the scene carry the tooth number: "Crown.ContactLeft" on tooth 8 becomes
    // "Crown.ContactLeft#8".
    const std::string suffix = "#" + std::to_string(m_activeTooth->toothNumber());
    for (std::string& name : names)
        name += suffix;
    set3DHandlesVisibility(names, visible);
}

void PelkoMainWindow::setNormalAbutment3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::NormalAbutment, visible);
}

void PelkoMainWindow::setNormalHealingAbutment3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::NormalHealing, visible);
}

void PelkoMainWindow::setAdvancedAbutment3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::AdvancedAbutment, visible);
}

void PelkoMainWindow::setAdvancedHealingAbutment3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::AdvancedHealing, visible);
}

void PelkoMainWindow::setNormalCutback3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::NormalCutback, visible);
}

void PelkoMainWindow::setNormalCrown3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::NormalCrown, visible);
}

void PelkoMainWindow::setAdvancedCrown3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::AdvancedCrown, visible);
}

void PelkoMainWindow::setNormalTempCrown3DHandlesVisibility(bool visible)
{
    showHandleSet(HandleSet::NormalTempCrown, visible);
}

void PelkoMainWindow::set3DHandlesVisibility(std::vector<std::string> handleNames, bool visible)
{
    if (!m_caseEditor)
        return;
    brandel::SceneManager* scene = m_caseEditor->getSceneManager(kMainScene);
    if (!scene)
        return;
    // A name without a view, or a view that isn't a handle, gives null and is skipped. The name
    // lists may therefore contain handles that a given tooth lacks.
    for (const std::string& name : handleNames)
        if (auto* handle = dynamic_cast<brandel::HandleWidget*>(scene->getComponentView(name)))
            handle->setVisible(visible);
}

void PelkoMainWindow::update3DHandlesVisibility()
{
    const bool adv = advancedActive();
    const int tab = m_standardEditor->currentTabIndex();
    // A negative index stands for no tab and must not match, even if the current index is negative
    // too.
    const auto is = [tab](int index) { return index >= 0 && tab == index; };
    const auto hideAbutmentSets = [this]
    {
        setNormalAbutment3DHandlesVisibility(false);
        setAdvancedAbutment3DHandlesVisibility(false);
        setNormalHealingAbutment3DHandlesVisibility(false);
        setAdvancedHealingAbutment3DHandlesVisibility(false);
    };
    // In each branch the hiding calls come before the showing ones, because sets share handles:
    // "Margin.MarginFacial" belongs to the normal abutment and the normal healing set. Hiding last
    // would remove handles that had just been shown.
    if (!handlesActive())
    {
        setNormalCutback3DHandlesVisibility(false);
        setNormalCrown3DHandlesVisibility(false);
        setAdvancedCrown3DHandlesVisibility(false);
        setNormalAbutment3DHandlesVisibility(false);
        setAdvancedAbutment3DHandlesVisibility(false);
        setNormalTempCrown3DHandlesVisibility(false);
        setNormalHealingAbutment3DHandlesVisibility(false);
        setAdvancedHealingAbutment3DHandlesVisibility(false);
    }
    else if (is(m_standardEditor->cutbackTabIndex()))
    {
        hideAbutmentSets();
        setNormalCrown3DHandlesVisibility(false);
        setAdvancedCrown3DHandlesVisibility(false);
        setNormalTempCrown3DHandlesVisibility(false);
        setNormalCutback3DHandlesVisibility(true);
    }
    else if (is(m_standardEditor->crownTabIndex()))
    {
        hideAbutmentSets();
        setNormalCutback3DHandlesVisibility(false);
        setNormalTempCrown3DHandlesVisibility(false);
        setNormalCrown3DHandlesVisibility(true);
        setAdvancedCrown3DHandlesVisibility(adv);
    }
    else if (is(m_standardEditor->tempCrownTabIndex()))
    {
        hideAbutmentSets();
        setNormalCrown3DHandlesVisibility(false);
        setAdvancedCrown3DHandlesVisibility(false);
        setNormalCutback3DHandlesVisibility(false);
        setNormalTempCrown3DHandlesVisibility(true);
    }
    else
    {
        setNormalCutback3DHandlesVisibility(false);
        setNormalCrown3DHandlesVisibility(false);
        setAdvancedCrown3DHandlesVisibility(false);
        setNormalTempCrown3DHandlesVisibility(false);
        // A tooth that is only a healing abutment gets the healing handles on whichever tab
        // remains at this point; other teeth get them on the collar tab alone.
        if (is(m_standardEditor->collarTabIndex()) ||
            (m_activeTooth && m_activeTooth->isHealingAbutmentOnly()))
        {
            setNormalAbutment3DHandlesVisibility(false);
            setAdvancedAbutment3DHandlesVisibility(false);
            setNormalHealingAbutment3DHandlesVisibility(true);
            setAdvancedHealingAbutment3DHandlesVisibility(adv);
        }
        else
        {
            setNormalHealingAbutment3DHandlesVisibility(false);
            setAdvancedHealingAbutment3DHandlesVisibility(false);
            setNormalAbutment3DHandlesVisibility(true);
            setAdvancedAbutment3DHandlesVisibility(adv);
        }
    }
}

void PelkoMainWindow::toggle3DHandles(bool visible, bool doRender)
{
    // For these kinds visible isn't used, because update3DHandlesVisibility reads the handle boxes
    // itself.
    if (m_activeTooth && (m_activeTooth->isCutbackCrown() || m_activeTooth->isFullContourCrown() ||
                          m_activeTooth->isTempCrown() || m_activeTooth->isHealingAbutment()))
        update3DHandlesVisibility();
    else
    {
        setNormalAbutment3DHandlesVisibility(visible);
        setAdvancedAbutment3DHandlesVisibility(advancedActive() && visible);
    }
    if (doRender)
    {
        update(false);
        renderAllScenes();
    }
}

PelkoEditInterface* PelkoMainWindow::toothPanel() const
{
    // Only an SR crown uses the boxes of the ACA panel; other teeth, conus overdentures included,
    // and the case of no active tooth get the standard one.
    return m_activeTooth && m_activeTooth->isSRCrown() ? static_cast<PelkoEditInterface*>(m_acaEditor)
                                                       : static_cast<PelkoEditInterface*>(m_standardEditor);
}

void PelkoMainWindow::sync3DHandleChangesToSpinBoxes(bool updateSpinBox)
{
    if (!m_activeTooth)
        return;
    const std::map<std::string, double> offsets = m_activeTooth->collectOffsets();
    // The crown is marked as morphed only if there are offsets and the selected morph point has
    // also left the origin. The mark is only set here; saveCase and revertDesign clear it.
    if (!offsets.empty() && m_currentCase && morphPointMoved(m_caseEditor, m_activeTooth->toothNumber()))
        m_currentCase->setCrownMorphed(true);
    const std::map<std::string, QDoubleSpinBox*> boxes = toothPanel()->spinBoxes();
    // The blocker keeps setValue from sending valueChanged, which would come back as a new edit.
    // With updateSpinBox false the loop below still gathers the heights but writes no box.
    const auto show = [updateSpinBox](QDoubleSpinBox* box, double value)
    {
        if (!box || !updateSpinBox)
            return;
        const QSignalBlocker blocker(box);
        box->setValue(value);
    };
    // Heights without an entry in the offsets count as 0 in the calculation after the loop.
    double core = 0, facial = 0, lingual = 0, fossa = 0;
    for (const auto& [key, offset] : offsets)
    {
        const auto found = boxes.find(key);
        // The occlusal offset of the ACA panel is shown with the opposite sign: 0.3 from the tooth
        // appears as -0.3.
        if (found != boxes.end())
            show(found->second, key == "ACAbutment.Offset.Occlusal" ? -offset : offset);
        // On a cutback tooth these two angles can have a second box, filed under the same key with
        // "cutback" in front; both then show the same offset.
        if ((key == "CementedCrown.LingualASAAngle" || key == "CementedCrown.VerticalASAAngle") &&
            m_activeTooth->isCutbackCrown())
        {
            const auto cutback = boxes.find("cutback" + key);
            if (cutback != boxes.end())
                show(cutback->second, offset);
        }
        // The core height depends on all four offsets, so they are collected here and combined
        // after the loop in syncCoreHeightSpinBox.
        if (key == "Abutment.Core.Height.Scale")
            core = offset;
        else if (key == "Abutment.FacialCusp.Height")
            facial = offset;
        else if (key == "Abutment.LingualCusp.Height")
            lingual = offset;
        else if (key == "Abutment.FossaHeight")
            fossa = offset;
    }
    syncCoreHeightSpinBox(core, facial, lingual, fossa, updateSpinBox);
}

void PelkoMainWindow::syncCoreHeightSpinBox(double coreHeightScale, double facialCuspHeight,
                                            double lingualCuspHeight, double fossaHeight, bool updateSpinBox)
{
    if (!m_activeTooth)
        return;
    // Called before the box is looked up, so the tooth works out its height even if the panel has
    // no such box.
    const double height = m_activeTooth->updateCoreHeightFromCusps(coreHeightScale, facialCuspHeight,
                                                                   lingualCuspHeight, fossaHeight);
    const std::map<std::string, QDoubleSpinBox*> boxes = toothPanel()->spinBoxes();
    const auto found = boxes.find("Abutment.Core.Height.Scale");
    if (found == boxes.end() || !found->second)
        return;
    QDoubleSpinBox* box = found->second;
    // Compared as text with one decimal, the way the user reads it: 1.23 and 1.18 both give "1.2",
    // and the box is left as it is.
    const QString shown = QString::asprintf("%.1f", box->value());
    const QString wanted = QString::asprintf("%.1f", height);
    if (shown != wanted && updateSpinBox && std::fabs(box->value() + height) >= 0.099)
    {
        const QSignalBlocker blocker(box);
        box->setValue(height);
    }
}

void PelkoMainWindow::refreshSpinBox(std::string key)
{
    if (!m_activeTooth)
        return;
    const std::map<std::string, QDoubleSpinBox*> boxes = m_standardEditor->spinBoxes();
    const auto found = boxes.find(key);
    if (found == boxes.end() || !found->second)
        return;
    // Read back from the tooth, so the box shows what the tooth now holds. It is written only on a
    // difference and with signals blocked, so the refresh doesn't look like an edit.
    const double offset = m_activeTooth->refreshParamOffset(key);
    if (found->second->value() != offset)
    {
        const QSignalBlocker blocker(found->second);
        found->second->setValue(offset);
    }
}

void PelkoMainWindow::setSpinBoxRange(std::string key)
{
    // The offset is refreshed before the range is set, because a spin box moves a value outside
    // its range to the nearest limit.
    refreshSpinBox(key);
    if (!m_activeTooth)
        return;
    struct Limits
    {
        const char* key;
        double low;
        double high;
    };
    // These limits apply to the value of the parameter itself and are turned into offsets at the
    // end. A key that is neither in this table nor one of the two special cases keeps its present
    // range.
    static const Limits limits[] = {{"CementedCrown.Sharpness", 0, 100},
                                    {"Crown.Sharpness", 0, 100},
                                    {"TempCrown.Sharpness", 0, 100},
                                    {"CementedCrown.Offset.Occlusal", 0, 2.5},
                                    {"CementedCrown.Offset.Left", 0, 2.5},
                                    {"CementedCrown.Offset.Right", 0, 2.5},
                                    {"CementedCrown.Offset.Facial", 0, 2.5},
                                    {"CementedCrown.Offset.Lingual", 0, 2.5},
                                    {"Crown.Height", 0, 15},
                                    {"Crown.Width.Distal", 0, 15},
                                    {"Crown.Width.Mesial", 0, 15},
                                    {"Crown.Width.Facial", 0, 15},
                                    {"Crown.Width.Lingual", 0, 15},
                                    {"Crown.LRAngle", 60, 120},
                                    {"Crown.FLAngle", 60, 120},
                                    {"TempCrown.Offset.Occlusal", 0, 2.5},
                                    {"TempCrown.Offset.Lingual", 0, 2.5},
                                    {"Dovren.Margin.Height.Distal", 0.1, 10},
                                    {"Dovren.Margin.Height.Mesial", 0.1, 10},
                                    {"Dovren.Margin.Height.Facial", 0.1, 10},
                                    {"Dovren.Margin.Height.Lingual", 0.1, 10}};
    // The draft box is taken from the panel of the active tooth, the boxes for other keys from the
    // standard editor.
    const bool draft = key == "Abutment.POI.Draft";
    const std::map<std::string, QDoubleSpinBox*> boxes =
        (draft ? toothPanel() : m_standardEditor)->spinBoxes();
    const auto found = boxes.find(key);
    if (found == boxes.end() || !found->second)
        return;
    const double value = m_activeTooth->getParamValue(key);
    double low = 0, high = 0;
    if (draft)
    {
        low = 1;
        high = 10;
    }
    else if (key == "Crown.Rotation")
    {
        // The rotation has no fixed limits: the range moves with the value, so the offset can run
        // from -150 to 150 wherever the crown stands.
        low = value - 150;
        high = value + 150;
    }
    else
    {
        const auto limit = std::find_if(std::begin(limits), std::end(limits),
                                        [&key](const Limits& each) { return key == each.key; });
        if (limit == std::end(limits))
            return;
        low = limit->low;
        high = limit->high;
    }
    // The box holds an offset, so the value is subtracted from both ends. Crown.Height at 9 with
    // limits 0 to 15 gives -9 to 6; the draft at 4 with limits 1 to 10 gives -3 to 6.
    found->second->setRange(low - value, high - value);
}

void PelkoMainWindow::updateSpinBoxRanges()
{
    if (!m_activeTooth)
        return;
    // The draft is handled for every kind of tooth. The groups after it add up instead of
    // excluding each other: a cutback tooth gets the cutback keys and the crown keys.
    setSpinBoxRange("Abutment.POI.Draft");
    if (m_activeTooth->isCutbackCrown())
        for (const char* key :
             {"CementedCrown.Sharpness", "CementedCrown.Offset.Occlusal", "CementedCrown.Offset.Left",
              "CementedCrown.Offset.Right", "CementedCrown.Offset.Facial", "CementedCrown.Offset.Lingual"})
            setSpinBoxRange(key);
    if (m_activeTooth->isFullContourCrown() || m_activeTooth->isCutbackCrown() ||
        m_activeTooth->isTempCrown())
        for (const char* key : {"Crown.Sharpness", "Crown.Height", "Crown.Width.Distal", "Crown.Width.Mesial",
                                "Crown.Width.Facial", "Crown.Width.Lingual", "Crown.LRAngle", "Crown.FLAngle",
                                "Crown.Rotation"})
            setSpinBoxRange(key);
    if (m_activeTooth->isTempCrown())
        for (const char* key :
             {"TempCrown.Sharpness", "TempCrown.Offset.Occlusal", "TempCrown.Offset.Lingual"})
            setSpinBoxRange(key);
    // Tests the same setting as setActiveTooth, so these ranges are set only when that method also
    // shows the controls.
    if (m_activeTooth->isDovrenCrown() && readBool("Pelko", "ShowDovrenMarginOffsetControls", false))
        for (const char* key : {"Dovren.Margin.Height.Distal", "Dovren.Margin.Height.Mesial",
                                "Dovren.Margin.Height.Facial", "Dovren.Margin.Height.Lingual"})
            setSpinBoxRange(key);
}

} // namespace pelko
