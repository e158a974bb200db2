#pragma once
// The parameter panel of teeth with a regular abutment (custom abutment with or without crowns,
// healing abutment, conus bridge): tabs of offset spin boxes for margin, EPS, core, shoulder,
// cut-back, crown, temporary crown and collar, the 3D-handle, advanced-control, abutment-follows-
// crown and crown-morphing check boxes, and the tool bar. Holds no design data; the handle-set
// memory only records what the main window switched on. Made by the main window; GUI thread only.

#include "plugin/PelkoEditInterface.h"

#include <QString>

class QCheckBox;
class QTabWidget;

namespace pelko
{

class PelkoStandardAbutmentEditor : public PelkoEditInterface
{
public:
    // The main window receives the panel's signals.
    PelkoStandardAbutmentEditor(QWidget* parent, QObject* mainWindow);
    ~PelkoStandardAbutmentEditor() override;

    // Tabs: a tab already in the wanted state is left alone; an inserted tab takes its title from
    // the text table.
    void setEpsTabVisible(bool visible);
    void setCoreTabVisible(bool visible);
    void setShoulderTabVisible(bool visible);
    void setCollarTabVisible(bool visible);
    void setCutbackTabVisible(bool visible);
    void setCrownTabVisible(bool visible);
    void setTempCrownTabVisible(bool visible);
    // Make the tab current without emitting currentChanged.
    void showCoreTab();
    void showCollarTab();
    // Index of the page in the tab widget; -1 when removed.
    int coreTabIndex() const;
    int crownTabIndex() const;
    int cutbackTabIndex() const;
    int collarTabIndex() const;
    int shoulderTabIndex() const;
    int tempCrownTabIndex() const;
    int currentTabIndex() const;
    void setMarginTabText(QString text);
    void setCrownTabText(QString text);
    void setDovrenMarginControlsVisible(bool visible);
    void setCrownAsaControlsVisible(bool visible);
    void setCutbackAsaControlsVisible(bool visible);
    void setTempCrownLingualControlVisible(bool visible);
    void setTempCrownOcclusalControlVisible(bool visible);
    void setAbutmentFollowsCrownVisible(bool visible);

    QCheckBox* handlesCheck() const { return m_handlesCheck; }
    QCheckBox* advancedControlsCheck() const { return m_advancedControlsCheck; }
    // Null when crown morphing is not allowed.
    QCheckBox* crownMorphingCheck() const { return m_crownMorphingCheck; }

    bool normalAbutmentHandlesShown() const { return m_normalAbutmentHandlesShown; }
    void setNormalAbutmentHandlesShown(bool shown) { m_normalAbutmentHandlesShown = shown; }
    bool advancedAbutmentHandlesShown() const { return m_advancedAbutmentHandlesShown; }
    void setAdvancedAbutmentHandlesShown(bool shown) { m_advancedAbutmentHandlesShown = shown; }
    bool normalCrownHandlesShown() const { return m_normalCrownHandlesShown; }
    void setNormalCrownHandlesShown(bool shown) { m_normalCrownHandlesShown = shown; }
    bool advancedCrownHandlesShown() const { return m_advancedCrownHandlesShown; }
    void setAdvancedCrownHandlesShown(bool shown) { m_advancedCrownHandlesShown = shown; }
    bool normalHealingHandlesShown() const { return m_normalHealingHandlesShown; }
    void setNormalHealingHandlesShown(bool shown) { m_normalHealingHandlesShown = shown; }
    bool advancedHealingHandlesShown() const { return m_advancedHealingHandlesShown; }
    void setAdvancedHealingHandlesShown(bool shown) { m_advancedHealingHandlesShown = shown; }
    bool normalTempCrownHandlesShown() const { return m_normalTempCrownHandlesShown; }
    void setNormalTempCrownHandlesShown(bool shown) { m_normalTempCrownHandlesShown = shown; }
    bool normalCutbackHandlesShown() const { return m_normalCutbackHandlesShown; }
    void setNormalCutbackHandlesShown(bool shown) { m_normalCutbackHandlesShown = shown; }

private:
    QCheckBox* m_handlesCheck = nullptr;
    QCheckBox* m_advancedControlsCheck = nullptr;
    QCheckBox* m_crownMorphingCheck = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_marginPage = nullptr;
    QWidget* m_epsPage = nullptr;
    QWidget* m_corePage = nullptr;
    QWidget* m_shoulderPage = nullptr;
    QWidget* m_cutbackPage = nullptr;
    QWidget* m_crownPage = nullptr;
    QWidget* m_tempCrownPage = nullptr;
    QWidget* m_collarPage = nullptr;
    bool m_normalCutbackHandlesShown = false;
    bool m_normalCrownHandlesShown = false;
    bool m_advancedCrownHandlesShown = false;
    bool m_normalAbutmentHandlesShown = false;
    bool m_advancedAbutmentHandlesShown = false;
    bool m_normalHealingHandlesShown = false;
    bool m_advancedHealingHandlesShown = false;
    QCheckBox* m_abutmentFollowsCrownCheck = nullptr;
    bool m_normalTempCrownHandlesShown = false;
};

} // namespace pelko
