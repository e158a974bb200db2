#pragma once
// Base of the three parameter panels: the registry of labelled spin boxes by parameter key (a spin
// box's object name is its key), their binding to the active tooth controller, and the approve,
// save and revert actions the main window enables and shows. Widgets belong to Qt's parent tree;
// the maps only index them. GUI thread only.

#include <QFrame>
#include <QString>

#include <map>
#include <string>

class QAction;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;

namespace pelko
{

class PelkoTooth;

class PelkoEditInterface : public QFrame
{
    Q_OBJECT

public:
    // Frame style Panel | Sunken.
    explicit PelkoEditInterface(QWidget* parent);
    ~PelkoEditInterface() override;

    // The label and the offset spin box of one parameter, in the grid row.
    void addParameterControl(const QString& labelText, const std::string& key, QWidget* parent,
                             QGridLayout* layout, int row, double step, double minimum, double maximum);
    // Nothing when the key has no label.
    void setParameterLabelText(const std::string& key, const QString& text);
    // Shows or hides the key's spin box and label.
    void setParameterControlVisible(bool visible, const std::string& key);
    std::map<std::string, QDoubleSpinBox*> spinBoxes() const;
    // The approve, save and revert tool bar, its actions triggering the window's slots.
    void buildToolBar(QWidget* panel, QObject* mainWindow);

public slots:
    // Each of the four does nothing while its action is null.
    void setSaveEnabled(bool enabled);
    void setRevertDesignEnabled(bool enabled);
    void setApproveEnabled(bool enabled);
    void setApproveVisibility(bool visible);
    // Rebinds every spin box to the tooth (not owned) and shows its offsets.
    void setActiveTooth(pelko::PelkoTooth* tooth);

private:
    std::map<std::string, QDoubleSpinBox*> m_spinBoxes;
    std::map<std::string, QLabel*> m_labels;
    QAction* m_saveAction = nullptr;
    QAction* m_revertAction = nullptr;
    QAction* m_approveAction = nullptr;
    PelkoTooth* m_activeTooth = nullptr;
};

} // namespace pelko
