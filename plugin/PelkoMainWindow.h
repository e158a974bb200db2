#pragma once
// The plug-in window: one per embedded instance. Its constructor prepares the process (standard
// output log, environment, logging, command bus, network controller and proxy) and builds the
// widgets; the first show checks the page, makes the case editor and the two scenes and starts the
// chain of queued signals that downloads and opens one case. Its slots drive the panels, the view
// controls, the 3D handles, saving, screenshots, approval and revert. GUI thread, except the editor
// event handler, which runs on the broadcasting thread and reaches widgets only through
// requestUpdateGui.

#include "plugin/PelkoPluginBase.h"

#include <QMutex>
#include <QString>

#include <string>
#include <vector>

class QCloseEvent;
class QHBoxLayout;
class QShowEvent;
class QStackedWidget;

namespace boost
{
class any;
}

namespace brandel
{
class CMMTool;
}

namespace pelko
{

class HiddenTabWidget;
class PelkoACAbutmentEditor;
class PelkoCase;
class PelkoCaseEditor;
class PelkoConusAbutmentEditor;
class PelkoDataManager;
class PelkoEditInterface;
class PelkoLoadUi;
class PelkoNetworkController;
class PelkoNoteController;
class PelkoScreenshotView;
class PelkoStandardAbutmentEditor;
class PelkoTooth;
class PelkoViewInterface;
class PelkoViewWidget;
enum class HandleSet;

class PelkoMainWindow : public PelkoPluginBase
{
    Q_OBJECT

public:
    // The plug-in factory passes no parent, 0, five empty strings, 0 and 0. A non-zero order number
    // overrides the page values with the arguments.
    PelkoMainWindow(QWidget* parent, unsigned int orderNumber, const std::string& host,
                    const std::string& alloweditor, const std::string& numbering, const std::string& session,
                    const std::string& authKey, int minimumVersion, int forcedMinimumVersion);
    // Closes the redirected standard output, closes the open case, unregisters the event handler and
    // deletes the network controller and the measurement tool.
    ~PelkoMainWindow() override;

    // The window's handler of editor events (receiver "Pelko").
    void handleEditorEvent(const std::string& eventName, const boost::any& payload);

    // The order-server side of the window; owned by it.
    PelkoNetworkController* networkController() const { return m_networkController; }
    // The case being opened or open; null before the first load.
    PelkoCase* currentCase() const { return m_currentCase; }
    // The window's case editor; null before the first show.
    PelkoCaseEditor* caseEditor() const { return m_caseEditor; }

signals:
    void caseChanged();
    void caseSaved();
    void requestUpdateGui();

public slots:
    // The build number "77938".
    QString getVersion();
    void cancelLoad();
    void setSnapCrowns(bool snap);
    void toggle3DHandles(bool visible, bool doRender = true);
    void click3DHandles(bool isClicked);
    void clickAdvancedControls(bool isClicked);
    void clickEnableCrownMorphing(bool isClicked);
    void toggleAdvancedControls(bool visible, bool doRender = true);
    void onStandardEditorTabChanged(int tabId, bool check3DHandle = true);
    void updateGui(bool updateGuiControls = true);
    void onUpdateGui();
    void toggleAbutmentFollowsCrown(bool checked);
    void toggleEnableCrownMorphing(bool checked);
    void toggleVirtualCrowns(bool visible);
    void toggleCrownHeatMap(bool visible, bool doRender = true);

protected slots:
    void showColorEditor();
    void showScreenshotView();
    void hideScreenshotView();
    void sendScreenshot(QString comment);
    void screenshotSent();
    void setActiveTooth(int tooth, bool doRender = true);
    void activeToothChanged(QString text);
    void connectionOk();
    void connectionFailed();
    void proxyAuthRequired();
    void proxyAuth(QString username, QString password);
    void proxyAuthCanceled();
    void cachesUpdated();
    void cacheUpdateFailed();
    void toggleEditor();
    void revertDesign();
    void setMeasurement(bool measure);
    void setErrorMessage(QString message);
    void measureModeChanged(int mode);
    void measurementCompleted();
    void eraseMeasurements();
    void resetCamera(bool resetView = true);
    void caseDataReady();
    void loadCase(bool orig = false);
    void update(bool mainSceneOnly = false);
    void render(bool mainSceneOnly = false);
    void saveCase();
    void caseInvalid();
    void caseValid();
    void caseModified();
    void setControlsEnabled(bool enabled);
    void setNormalAbutment3DHandlesVisibility(bool visible);
    void setNormalHealingAbutment3DHandlesVisibility(bool visible);
    void setAdvancedAbutment3DHandlesVisibility(bool visible);
    void setAdvancedHealingAbutment3DHandlesVisibility(bool visible);
    void set3DHandlesVisibility(std::vector<std::string> handleNames, bool visible);
    void sync3DHandleChangesToSpinBoxes(bool updateSpinBox = true);
    void toggleConusCap(bool checked);
    void setCutawayView();
    void setNormalCutback3DHandlesVisibility(bool visible);
    void setNormalCrown3DHandlesVisibility(bool visible);
    void setAdvancedCrown3DHandlesVisibility(bool visible);
    void setNormalTempCrown3DHandlesVisibility(bool visible);
    void approveDesign();
    void doApproveDesign();
    void designApproved(uint orderNo, QString url);
    void disableApproveAndEditingControls();
    void designApproveFailed(uint orderNo, QString failedMessage);
    void healingAbutmentSelected(bool selected);
    void abutmentSelected(bool selected);

protected:
    // Asks the stand-alone window's close questions (change request, approve, save, discard).
    void closeEvent(QCloseEvent* event) override;
    // The start-up, once per window.
    void showEvent(QShowEvent* event) override;

private:
    // Steps of opening a case: virtual crowns, the view panel, the first abutment tooth, Save and
    // Approve states.
    void finishCaseOpening();
    // Marks a GUI refresh pending under the mutex and emits requestUpdateGui.
    void markUpdatePending();
    // Stops the active tooth's parameter setter, updates and renders now, clears the pending mark.
    void refreshViewsNow();
    void adjustCrownWarpRange(bool increase);

    void revertToOriginal();
    void revertToLastSaved();

    // The handle sets for the Standard panel's current tab.
    void update3DHandlesVisibility();
    void syncCoreHeightSpinBox(double coreHeightScale, double facialCuspHeight, double lingualCuspHeight,
                               double fossaHeight, bool updateSpinBox);
    void refreshSpinBox(std::string key);
    // The range 0 to 100 relative to the key's value, after refreshSpinBox.
    void setSpinBoxRange(std::string key);
    void updateSpinBoxRanges();

    void setPredefinedView(std::string viewName, int tooth);
    void hideTeeth(std::vector<int> toothNumbers, bool visible);
    void restoreHiddenTeeth();
    void resetSelectedControlView();
    void setIncreaseTextureHeight(bool increase);
    // "QUORVANE 3D Arever", with " - Order# " and the order number when withOrder.
    void updateWindowTitle(bool withOrder);
    // The case editor property "ToothNumbers".
    std::vector<int> toothNumbers();
    // The scene manager's answer to "Exists" for the view name, "#" and the tooth.
    bool viewExists(std::string sceneName, std::string viewName, int tooth);
    // Mesial and distal captions of the active tooth's panel by the tooth's side.
    void relabelSideRows();

    // How a change-request sequence ended.
    static constexpr int kRequestCancelled = 0;
    static constexpr int kRequestCloseNow = 1;
    static constexpr int kRequestFinished = 2; // a notice closed another way: no close question
    // The change-request sequence of approval and close (save question, comment, notice, close
    // question).
    int runChangeRequest();
    // The revert steps shared by both reverts: close, detach, reload the original or the last saved
    // design.
    void reloadCase(bool original);
    // RenderCommand with all scenes to the case editor, only when rendering is allowed.
    void renderAllScenes();
    std::vector<std::string> sceneNames(bool mainSceneOnly) const;
    // The cache folder's "screenshot.png".
    QString screenshotPath() const;
    // The editor is shown and a 3D-handles box of the Standard or the ACA panel is checked.
    bool handlesActive() const;
    // An advanced-controls box of the Standard or the ACA panel is checked.
    bool advancedActive() const;
    // One handle set's shown state: returns at once when it is already so.
    void showHandleSet(HandleSet set, bool visible);
    // The panel of the active tooth: ACA for a screw-retained crown, else Standard.
    PelkoEditInterface* toothPanel() const;

    unsigned int m_orderNumber = 0;
    PelkoViewWidget* m_viewWidget = nullptr;
    PelkoScreenshotView* m_screenshotView = nullptr;
    QStackedWidget* m_viewStack = nullptr;
    QHBoxLayout* m_mainLayout = nullptr;
    std::vector<PelkoEditInterface*> m_editors;
    std::vector<PelkoTooth*> m_hiddenTeeth;
    PelkoViewInterface* m_viewInterface = nullptr;
    HiddenTabWidget* m_editorTabs = nullptr;
    QWidget* m_editorContainer = nullptr;
    PelkoStandardAbutmentEditor* m_standardEditor = nullptr;
    PelkoACAbutmentEditor* m_acaEditor = nullptr;
    PelkoConusAbutmentEditor* m_conusEditor = nullptr;
    PelkoLoadUi* m_loadUi = nullptr;
    PelkoNetworkController* m_networkController = nullptr;
    PelkoDataManager* m_dataManager = nullptr;
    brandel::CMMTool* m_measureTool = nullptr;
    PelkoNoteController* m_noteController = nullptr;
    PelkoCaseEditor* m_caseEditor = nullptr;
    PelkoCase* m_currentCase = nullptr;
    bool m_proxyLoginTried = false;
    bool m_started = false;
    bool m_valid = false;
    bool m_modified = false;
    bool m_caseDataHandled = false;
    bool m_anatomicalCrownUpper = false;
    bool m_anatomicalCrownLower = false;
    PelkoTooth* m_activeTooth = nullptr;
    bool m_reopenAsModified = false;
    bool m_loadCancelled = false;
    bool m_renderingAllowed = true;
    int m_minimumVersion = 0;
    bool m_mustUpgrade = false;
    bool m_snapBusy = false;
    bool m_heatMapBusy = false;
    bool m_commentSent = false;
    bool m_screenshotSentFlag = false;
    bool m_approved = false;
    bool m_editingFinished = false;
    bool m_approveAfterSave = false;
    bool m_updatePending = false;
    QMutex m_updateMutex;
    // The host came from the stand-alone configuration (trusted, may carry a path), not the page.
    bool m_configuredHost = false;
};

} // namespace pelko
