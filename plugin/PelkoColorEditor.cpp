/*
 * Builds a window of colour rows and keeps it in step with the main scene over the command bus.
 * The constructor asks the scene for the current colours, and each row then stores its colour and
 * spin boxes under one string key. That key is also the object name of the row's widgets, so a
 * slot learns from sender() which row has changed. Edits from spin boxes and from the shared
 * dialog end in applyColor, which sends the stored colour and asks for a redraw. The bus must
 * exist before the window is made.
 */
#include "plugin/PelkoColorEditor.h"

#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "services/Color.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <boost/any.hpp>

#include <stdexcept>

namespace pelko
{
namespace
{

const char* const kMainScene = "MainSceneManager";
const char* const kBackground = "Color.Background";
const char* const kAbutmentView = "AbutmentView";

// The one colour dialog of the process; gone with the window that parents it.
QPointer<QColorDialog>& colorDialog()
{
    // A QPointer turns null by itself when the dialog is deleted with its parent, so pickColor can
    // then make a new one instead of using a dangling pointer.
    static QPointer<QColorDialog> dialog;
    return dialog;
}

brandel::CommandManager& bus()
{
    brandel::CommandManager* current = brandel::CommandManager::current();
    if (!current)
        throw std::logic_error("PelkoColorEditor: no command bus");
    return *current;
}

std::string viewName(const std::string& kind, int number)
{
    // Joins kind and number to the name the scene is asked for, for example "AbutmentView" and 14
    // to "AbutmentView#14".
    return kind + "#" + std::to_string(number);
}

QColor toQColor(const brandel::Color& color)
{
    // Channels run from 0 to 1 and the cast cuts off the fraction: 0.5 * 255 = 127.5 becomes 127.
    // Alpha is fixed at opaque.
    return QColor(static_cast<int>(color.red() * 255), static_cast<int>(color.green() * 255),
                  static_cast<int>(color.blue() * 255), 255);
}

// A view's colour from the main scene; a missing answer throws boost::bad_any_cast.
QColor viewColor(const std::string& view)
{
    // The command writes its answer into out, so out must outlive the send; if it stays empty, the
    // cast below throws.
    boost::any out;
    brandel::GetComponentViewPropertyCommand command(view, "Color", out);
    bus().send(command, kMainScene);
    return toQColor(boost::any_cast<brandel::Color>(out));
}

} // namespace

PelkoColorEditor::PelkoColorEditor(int tooth) : QWidget(nullptr), m_toothNumber(tooth)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Color Editor", this));

    // All colours are read before the first row is made, so a view that does not answer ends the
    // constructor with an exception. The casts use number 0, the abutment the tooth number.
    const QColor upper = viewColor(viewName("UpperCastView", 0));
    const QColor lower = viewColor(viewName("LowerCastView", 0));
    const QColor abutment = viewColor(viewName(kAbutmentView, tooth));
    boost::any out;
    brandel::GetPropertyCommand command(kBackground, out);
    bus().send(command, kMainScene);
    const QColor background = toQColor(boost::any_cast<brandel::Color>(out));

    addColorRow(layout, "Background", kBackground, background);
    addColorRow(layout, "Abutment", kAbutmentView, abutment);
    addColorRow(layout, "Upper Cast", "UpperCastView", upper);
    addColorRow(layout, "Lower Cast", "LowerCastView", lower);
}

PelkoColorEditor::~PelkoColorEditor() = default;

void PelkoColorEditor::addColorRow(QLayout* layout, std::string label, std::string key, QColor color)
{
    const QString name = QString::fromStdString(key);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(new QLabel(QString::fromStdString(label), row));

    // The value is set before the signals are connected below, so filling a row sends nothing to
    // the scene.
    auto makeSpinBox = [&](int value)
    {
        auto* spinBox = new QSpinBox(row);
        spinBox->setRange(0, 255);
        spinBox->setValue(value);
        spinBox->setObjectName(name);
        rowLayout->addWidget(spinBox);
        return spinBox;
    };
    QSpinBox* red = makeSpinBox(color.red());
    QSpinBox* green = makeSpinBox(color.green());
    QSpinBox* blue = makeSpinBox(color.blue());
    m_redSpinBoxes[key] = red;
    m_greenSpinBoxes[key] = green;
    m_blueSpinBoxes[key] = blue;
    connect(red, qOverload<int>(&QSpinBox::valueChanged), this, &PelkoColorEditor::setRed);
    connect(green, qOverload<int>(&QSpinBox::valueChanged), this, &PelkoColorEditor::setGreen);
    connect(blue, qOverload<int>(&QSpinBox::valueChanged), this, &PelkoColorEditor::setBlue);

    auto* button = new QPushButton("...", row);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, &PelkoColorEditor::pickColor);
    rowLayout->addWidget(button);

    layout->addWidget(row);
    m_colors[key] = color;
}

void PelkoColorEditor::applyColor(std::string key)
{
    // The key must belong to an existing row, since operator[] would otherwise add an entry with
    // an invalid colour.
    const QColor& color = m_colors[key];
    const brandel::Color value(color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0, "");
    // The background is a property of the scene itself, while the other keys name a component view
    // and need its number.
    if (key == kBackground)
    {
        brandel::SetPropertyCommand command(kBackground, value);
        bus().send(command, kMainScene);
    }
    else
    {
        const int number = key == kAbutmentView ? m_toothNumber : 0;
        brandel::SetComponentViewPropertyCommand command(viewName(key, number), "Color", value);
        bus().send(command, kMainScene);
    }
    brandel::RenderCommand render(kMainScene, true);
    bus().broadcast(render);
}

void PelkoColorEditor::setRed(int r)
{
    // Without a sender there is no row to change, so a direct call does nothing.
    if (!sender())
        return;
    const std::string key = sender()->objectName().toStdString();
    m_colors[key].setRed(r);
    applyColor(key);
}

void PelkoColorEditor::setGreen(int g)
{
    if (!sender())
        return;
    const std::string key = sender()->objectName().toStdString();
    m_colors[key].setGreen(g);
    applyColor(key);
}

void PelkoColorEditor::setBlue(int b)
{
    if (!sender())
        return;
    const std::string key = sender()->objectName().toStdString();
    m_colors[key].setBlue(b);
    applyColor(key);
}

void PelkoColorEditor::pickColor()
{
    if (!sender())
        return;
    QPointer<QColorDialog>& dialog = colorDialog();
    if (!dialog)
    {
        // Connected only here, once per dialog, so reopening it does not make colorPicked run
        // twice for one change.
        dialog = new QColorDialog(this);
        connect(dialog.data(), &QColorDialog::currentColorChanged, this, &PelkoColorEditor::colorPicked);
    }
    // The dialog is shared by the rows, so it takes the key of the clicked button before it opens.
    // open() returns at once, and colours arrive later through colorPicked.
    dialog->setObjectName(sender()->objectName());
    dialog->open();
}

void PelkoColorEditor::colorPicked(QColor color)
{
    if (!sender())
        return;
    const std::string key = sender()->objectName().toStdString();
    // Stops an unknown key here, because operator[] on the spin box maps would add null pointers
    // that are then dereferenced.
    if (m_colors.find(key) == m_colors.end())
        return;
    // Stored before the spin boxes are set: each setValue that changes a number runs setRed,
    // setGreen or setBlue, and these already send the complete new colour instead of a mix of old
    // and new channels.
    m_colors[key] = color;
    m_redSpinBoxes[key]->setValue(color.red());
    m_greenSpinBoxes[key]->setValue(color.green());
    m_blueSpinBoxes[key]->setValue(color.blue());
    applyColor(key);
}

} // namespace pelko
