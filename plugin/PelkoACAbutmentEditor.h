#pragma once
// The parameter panel of screw-retained crowns: the abutment part through the "ACAbutment.Offset"
// keys and the crown's angles, with the 3D-handle and advanced-control check boxes and the tool bar.
// Made by the main window; GUI thread only.

#include "plugin/PelkoEditInterface.h"

class QCheckBox;
class QTabWidget;

namespace pelko
{

class PelkoACAbutmentEditor : public PelkoEditInterface
{
public:
    // The main window receives the panel's signals.
    PelkoACAbutmentEditor(QWidget* parent, QObject* mainWindow);
    ~PelkoACAbutmentEditor() override;

    // False removes the EPS tab; true inserts it at index 1 when absent.
    void setEpsTabVisible(bool visible);

    QCheckBox* handlesCheck() const { return m_handlesCheck; }
    QCheckBox* advancedControlsCheck() const { return m_advancedControlsCheck; }

private:
    QCheckBox* m_handlesCheck = nullptr;
    QCheckBox* m_advancedControlsCheck = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_epsPage = nullptr;
};

} // namespace pelko
