#pragma once
// The view controls column beside the 3D view: tool bar (camera reset, note, measurement,
// screenshot, cut-away), the small view-control view, the tooth chooser and the check boxes and
// translucency sliders of the active tooth's parts, the casts, the diagnostic wax-ups, the bones
// and the conus structure, and the button that shows the editor panels. Forwards changes to the
// cast and tooth controllers and the main window. Widgets belong to the panel; GUI thread only.

#include <QFrame>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace pelko
{

class PelkoCase;
class PelkoMainWindow;
class PelkoTooth;
class PelkoViewControlsWidget;

class PelkoViewInterface : public QFrame
{
    Q_OBJECT

public:
    // The main window is the parent and receives most control signals.
    explicit PelkoViewInterface(PelkoMainWindow* mainWindow);
    ~PelkoViewInterface() override;

    // upperRestorationCheck or lowerRestorationCheck.
    QCheckBox* restorationCheck(bool upper) const;
    bool isEditButtonVisible() const;

    PelkoViewControlsWidget* viewControlsWidget() const { return m_viewControlsWidget; }
    QCheckBox* abutmentCheck() const { return m_abutmentCheck; }
    QCheckBox* hardCrownCheck() const { return m_hardCrownCheck; }
    QCheckBox* tempCrownCheck() const { return m_tempCrownCheck; }
    QCheckBox* implantCheck() const { return m_implantCheck; }
    QRadioButton* abutmentRadio() const { return m_abutmentRadio; }
    QRadioButton* healingAbutmentRadio() const { return m_healingAbutmentRadio; }
    QCheckBox* heatMapCheck() const { return m_heatMapCheck; }

signals:
    void noteClicked();
    void measureClicked();

public slots:
    void setAllowEditing(bool allow);
    void setValidUser(bool valid);
    void setACM(bool hasACMInLower, bool hasACMInUpper);
    void caseLoaded(pelko::PelkoCase* c);
    void setActiveTooth(pelko::PelkoTooth* tooth);
    void reverting();
    void resetView();
    void setEditButtonText(QString text);
    void endMeasurement();
    void showUpperCast(bool show);
    void showLowerCast(bool show);
    void setUpperTranslucency(int translucency);
    void setLowerTranslucency(int translucency);
    void showUpperRestoration(bool show);
    void showLowerRestoration(bool show);
    void setUpperRestorationTranslucency(int translucency);
    void setLowerRestorationTranslucency(int translucency);
    void showUpperBone(bool show);
    void setUpperBoneTranslucency(int translucency);
    void showLowerBone(bool show);
    void setLowerBoneTranslucency(int translucency);
    void showStructure(bool show);
    void setStructureTranslucency(int translucency);

private:
    PelkoMainWindow* m_mainWindow = nullptr;
    PelkoCase* m_currentCase = nullptr;
    PelkoTooth* m_activeTooth = nullptr;
    QComboBox* m_toothCombo = nullptr;
    QCheckBox* m_abutmentCheck = nullptr;
    QWidget* m_hardCrownRow = nullptr;
    QWidget* m_tempCrownRow = nullptr;
    QCheckBox* m_hardCrownCheck = nullptr;
    QSlider* m_hardCrownSlider = nullptr;
    QCheckBox* m_tempCrownCheck = nullptr;
    QSlider* m_tempCrownSlider = nullptr;
    QCheckBox* m_implantCheck = nullptr;
    QCheckBox* m_conusCapCheck = nullptr;
    QGroupBox* m_abutmentKindGroup = nullptr;
    QRadioButton* m_abutmentRadio = nullptr;
    QRadioButton* m_healingAbutmentRadio = nullptr;
    QCheckBox* m_upperCastCheck = nullptr;
    QSlider* m_upperCastSlider = nullptr;
    QCheckBox* m_upperRestorationCheck = nullptr;
    QCheckBox* m_lowerCastCheck = nullptr;
    QSlider* m_lowerCastSlider = nullptr;
    QCheckBox* m_lowerRestorationCheck = nullptr;
    QGroupBox* m_upperBoneGroup = nullptr;
    QCheckBox* m_upperBoneCheck = nullptr;
    QSlider* m_upperBoneSlider = nullptr;
    QGroupBox* m_lowerBoneGroup = nullptr;
    QCheckBox* m_lowerBoneCheck = nullptr;
    QSlider* m_lowerBoneSlider = nullptr;
    QGroupBox* m_structureGroup = nullptr;
    QCheckBox* m_structureCheck = nullptr;
    QSlider* m_structureSlider = nullptr;
    QCheckBox* m_acmCheck = nullptr;
    QCheckBox* m_heatMapCheck = nullptr;
    PelkoViewControlsWidget* m_viewControlsWidget = nullptr;
    QPushButton* m_editorButton = nullptr;
    bool m_upperRestorationShown = false;
    bool m_lowerRestorationShown = false;
    bool m_upperACM = false;
    bool m_lowerACM = false;
    QAction* m_measureAction = nullptr;
    QAction* m_noteAction = nullptr;
    QAction* m_screenshotAction = nullptr;
};

} // namespace pelko
