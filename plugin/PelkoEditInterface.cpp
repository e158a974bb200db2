/*
 * Gives parameter panels their spin boxes, their tool bar and the link between the boxes and the
 * tooth being edited. A panel registers its controls by key first; setActiveTooth then walks that
 * registry, shows the tooth's values and connects each box to it. The key decides whether a box
 * carries an absolute value or an offset. A control added after a tooth was set stays unbound
 * until the next setActiveTooth call.
 */
#include "plugin/PelkoEditInterface.h"

#include "plugin/PelkoTooth.h"
#include "plugin/UiText.h"
#include "services/DataPaths.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolBar>

namespace pelko
{
namespace
{

// The conus core keys show and edit absolute values; every other key an offset.
bool isAbsoluteKey(const std::string& key)
{
    return key == "Conus.Core.Taper" || key == "Conus.Core.Width" || key == "Conus.Core.Height";
}

} // namespace

PelkoEditInterface::PelkoEditInterface(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

PelkoEditInterface::~PelkoEditInterface()
{
    m_spinBoxes.clear();
    m_labels.clear();
}

void PelkoEditInterface::addParameterControl(const QString& labelText, const std::string& key,
                                             QWidget* parent, QGridLayout* layout, int row, double step,
                                             double minimum, double maximum)
{
    auto* label = new QLabel(labelText, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* spinBox = new QDoubleSpinBox(parent);
    // Set before the range, because the box rounds its limits and values to this precision: a
    // value of 1.26 shows as 1.3.
    spinBox->setDecimals(1);
    spinBox->setSingleStep(step);
    spinBox->setMinimum(minimum);
    spinBox->setMaximum(maximum);
    layout->addWidget(label, row, 0, 1, 2);
    layout->addWidget(spinBox, row, 2);
    // valueChanged carries only the number, so the object name keeps the parameter key with the
    // box.
    spinBox->setObjectName(QString::fromStdString(key));
    // Adding a key twice makes the maps point to the newer widgets; the earlier ones stay in the
    // layout but are no longer bound or hidden from here.
    m_spinBoxes[key] = spinBox;
    m_labels[key] = label;
}

void PelkoEditInterface::setParameterLabelText(const std::string& key, const QString& text)
{
    const auto found = m_labels.find(key);
    if (found != m_labels.end())
        found->second->setText(text);
}

void PelkoEditInterface::setParameterControlVisible(bool visible, const std::string& key)
{
    const auto spinBox = m_spinBoxes.find(key);
    if (spinBox != m_spinBoxes.end())
        spinBox->second->setVisible(visible);
    const auto label = m_labels.find(key);
    if (label != m_labels.end())
        label->second->setVisible(visible);
}

std::map<std::string, QDoubleSpinBox*> PelkoEditInterface::spinBoxes() const
{
    return m_spinBoxes;
}

void PelkoEditInterface::buildToolBar(QWidget* panel, QObject* mainWindow)
{
    auto* toolBar = new QToolBar(panel);
    const QString icons = QString::fromStdString(KTV::DataPaths::bitmaps());
    m_approveAction = toolBar->addAction(QIcon(icons + "/Approve.png"), uiText("pelko_approve_design"));
    toolBar->addSeparator();
    m_saveAction = toolBar->addAction(QIcon(icons + "/Save.png"), uiText("pelko_save_design"));
    m_revertAction = toolBar->addAction(QIcon(icons + "/Revert.png"), uiText("pelko_revert_design"));
    if (mainWindow)
    {
        // Slots are looked up by name at run time, so the window's type is not needed here.
        // Renaming one of them still compiles, but the connection then fails with only a Qt
        // warning.
        connect(m_approveAction, SIGNAL(triggered()), mainWindow, SLOT(approveDesign()));
        connect(m_saveAction, SIGNAL(triggered()), mainWindow, SLOT(saveCase()));
        connect(m_revertAction, SIGNAL(triggered()), mainWindow, SLOT(revertDesign()));
    }
}

void PelkoEditInterface::setSaveEnabled(bool enabled)
{
    if (m_saveAction)
        m_saveAction->setEnabled(enabled);
}

void PelkoEditInterface::setRevertDesignEnabled(bool enabled)
{
    if (m_revertAction)
        m_revertAction->setEnabled(enabled);
}

void PelkoEditInterface::setApproveEnabled(bool enabled)
{
    if (m_approveAction)
        m_approveAction->setEnabled(enabled);
}

void PelkoEditInterface::setApproveVisibility(bool visible)
{
    if (m_approveAction)
        m_approveAction->setVisible(visible);
}

void PelkoEditInterface::setActiveTooth(pelko::PelkoTooth* tooth)
{
    const auto valueChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    // The old tooth is disconnected before new values are shown; otherwise setValue would write
    // them into it. The pointer is not owned, so this must be called with another tooth or null
    // before the active one is destroyed.
    if (m_activeTooth)
    {
        for (const auto& [key, spinBox] : m_spinBoxes)
        {
            // Must pick the same slot as the connect below, or the old connection would survive.
            if (isAbsoluteKey(key))
                disconnect(spinBox, valueChanged, m_activeTooth, &PelkoTooth::setParam);
            else
                disconnect(spinBox, valueChanged, m_activeTooth, &PelkoTooth::setParamOffset);
        }
    }
    m_activeTooth = tooth;
    // With null the boxes stay unbound and keep the numbers they last showed.
    if (!tooth)
        return;
    for (const auto& [key, spinBox] : m_spinBoxes)
    {
        if (isAbsoluteKey(key))
        {
            // Set before connecting, so showing a value does not count as an edit. The box limits
            // what it shows: with a maximum of 10, a value of 12 appears as 10 while the tooth
            // keeps 12.
            spinBox->setValue(tooth->getParamValue(key));
            connect(spinBox, valueChanged, tooth, &PelkoTooth::setParam);
        }
        else
        {
            spinBox->setValue(tooth->getParamOffset(key));
            connect(spinBox, valueChanged, tooth, &PelkoTooth::setParamOffset);
        }
    }
}

} // namespace pelko
