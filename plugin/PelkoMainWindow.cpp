#include "plugin/PelkoMainWindow.h"

#include "services/Pending.h"

namespace pelko
{

PelkoMainWindow::PelkoMainWindow(QWidget* parent, unsigned int, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&,
                                 int minimumVersion, int)
    : PelkoPluginBase(parent), m_minimumVersion(minimumVersion)
{
    KTV_PENDING();
}

PelkoMainWindow::~PelkoMainWindow()
{
    KTV_PENDING();
}

void PelkoMainWindow::handleEditorEvent(const std::string&, const boost::any&)
{
    KTV_PENDING();
}

QString PelkoMainWindow::getVersion()
{
    return KTV_PENDING();
}

void PelkoMainWindow::cancelLoad()
{
    KTV_PENDING();
}

void PelkoMainWindow::setSnapCrowns(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggle3DHandles(bool, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::click3DHandles(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::clickAdvancedControls(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::clickEnableCrownMorphing(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleAdvancedControls(bool, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::onStandardEditorTabChanged(int, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::updateGui(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::onUpdateGui()
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleAbutmentFollowsCrown(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleEnableCrownMorphing(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleVirtualCrowns(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleCrownHeatMap(bool, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::showColorEditor()
{
    KTV_PENDING();
}

void PelkoMainWindow::showScreenshotView()
{
    KTV_PENDING();
}

void PelkoMainWindow::hideScreenshotView()
{
    KTV_PENDING();
}

void PelkoMainWindow::sendScreenshot(QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::screenshotSent()
{
    KTV_PENDING();
}

void PelkoMainWindow::setActiveTooth(int, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::activeToothChanged(QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::connectionOk()
{
    KTV_PENDING();
}

void PelkoMainWindow::connectionFailed()
{
    KTV_PENDING();
}

void PelkoMainWindow::proxyAuthRequired()
{
    KTV_PENDING();
}

void PelkoMainWindow::proxyAuth(QString, QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::proxyAuthCanceled()
{
    KTV_PENDING();
}

void PelkoMainWindow::cachesUpdated()
{
    KTV_PENDING();
}

void PelkoMainWindow::cacheUpdateFailed()
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleEditor()
{
    KTV_PENDING();
}

void PelkoMainWindow::revertDesign()
{
    KTV_PENDING();
}

void PelkoMainWindow::setMeasurement(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setErrorMessage(QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::measureModeChanged(int)
{
    KTV_PENDING();
}

void PelkoMainWindow::measurementCompleted()
{
    KTV_PENDING();
}

void PelkoMainWindow::eraseMeasurements()
{
    KTV_PENDING();
}

void PelkoMainWindow::resetCamera(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::caseDataReady()
{
    KTV_PENDING();
}

void PelkoMainWindow::loadCase(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::update(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::render(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::saveCase()
{
    KTV_PENDING();
}

void PelkoMainWindow::caseInvalid()
{
    KTV_PENDING();
}

void PelkoMainWindow::caseValid()
{
    KTV_PENDING();
}

void PelkoMainWindow::caseModified()
{
    KTV_PENDING();
}

void PelkoMainWindow::setControlsEnabled(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setNormalAbutment3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setNormalHealingAbutment3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setAdvancedAbutment3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setAdvancedHealingAbutment3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::set3DHandlesVisibility(std::vector<std::string>, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::sync3DHandleChangesToSpinBoxes(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::toggleConusCap(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setCutawayView()
{
    KTV_PENDING();
}

void PelkoMainWindow::setNormalCutback3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setNormalCrown3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setAdvancedCrown3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::setNormalTempCrown3DHandlesVisibility(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::approveDesign()
{
    KTV_PENDING();
}

void PelkoMainWindow::doApproveDesign()
{
    KTV_PENDING();
}

void PelkoMainWindow::designApproved(uint, QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::disableApproveAndEditingControls()
{
    KTV_PENDING();
}

void PelkoMainWindow::designApproveFailed(uint, QString)
{
    KTV_PENDING();
}

void PelkoMainWindow::healingAbutmentSelected(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::abutmentSelected(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::closeEvent(QCloseEvent*)
{
    KTV_PENDING();
}

void PelkoMainWindow::showEvent(QShowEvent*)
{
    KTV_PENDING();
}

void PelkoMainWindow::finishCaseOpening()
{
    KTV_PENDING();
}

void PelkoMainWindow::markUpdatePending()
{
    KTV_PENDING();
}

void PelkoMainWindow::refreshViewsNow()
{
    KTV_PENDING();
}

void PelkoMainWindow::adjustCrownWarpRange(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::revertToOriginal()
{
    KTV_PENDING();
}

void PelkoMainWindow::revertToLastSaved()
{
    KTV_PENDING();
}

void PelkoMainWindow::update3DHandlesVisibility()
{
    KTV_PENDING();
}

void PelkoMainWindow::syncCoreHeightSpinBox(double, double, double, double, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::refreshSpinBox(std::string)
{
    KTV_PENDING();
}

void PelkoMainWindow::setSpinBoxRange(std::string)
{
    KTV_PENDING();
}

void PelkoMainWindow::updateSpinBoxRanges()
{
    KTV_PENDING();
}

void PelkoMainWindow::setPredefinedView(std::string, int)
{
    KTV_PENDING();
}

void PelkoMainWindow::hideTeeth(std::vector<int>, bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::restoreHiddenTeeth()
{
    KTV_PENDING();
}

void PelkoMainWindow::resetSelectedControlView()
{
    KTV_PENDING();
}

void PelkoMainWindow::setIncreaseTextureHeight(bool)
{
    KTV_PENDING();
}

void PelkoMainWindow::updateWindowTitle(bool)
{
    KTV_PENDING();
}

std::vector<int> PelkoMainWindow::toothNumbers()
{
    return KTV_PENDING();
}

bool PelkoMainWindow::viewExists(std::string, std::string, int)
{
    return KTV_PENDING();
}

void PelkoMainWindow::relabelSideRows()
{
    KTV_PENDING();
}

} // namespace pelko
