/*
 * Builds the view panel and turns its check boxes, sliders and radio buttons into visibility and
 * translucency changes of the case's casts and teeth. Controls that act on the main window are
 * wired in the constructor, those of the casts in caseLoaded, once it is known which casts exist,
 * and those of a tooth move from tooth to tooth in setActiveTooth. setACM has to run before
 * caseLoaded, which reads its two flags to decide whether the wax-up controls act. A flag per jaw
 * tells whether the wax-up is on view, and the cast's handler uses it to choose between cast,
 * wax-up or both. Setting a widget in code can run its handler, so the order of connecting,
 * setting and blocking matters.
 */
#include "plugin/PelkoViewInterface.h"

#include "editor/base/RenderCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoCast.h"
#include "plugin/PelkoMainWindow.h"
#include "plugin/PelkoTooth.h"
#include "plugin/PelkoViewControlsWidget.h"
#include "plugin/UiText.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelko
{
namespace
{

// Cast kinds of the case session.
constexpr int kLowerCast = 1;
constexpr int kUpperCast = 2;
constexpr int kLowerRestoration = 3;
constexpr int kUpperRestoration = 4;
constexpr int kLowerBone = 5;
constexpr int kUpperBone = 6;
constexpr int kConusStructure = 7;

// The scene that renderMainScene addresses; updateEditorViews spells the same name in its fallback
// list, so the two have to change together.
const char* const kMainScene = "MainSceneManager";

// The range stays at Qt's default of 0 to 99, and setValue clamps to it, so a slider asked for 100
// stands at its right end, 99.
QSlider* makeSlider(QWidget* parent, int value)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    slider->setValue(value);
    return slider;
}

// A row of a check box and its slider.
QWidget* sliderRow(QWidget* parent, QCheckBox* check, QSlider* slider, int spacing)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check);
    layout->addWidget(slider);
    return row;
}

// The text of the id, or the fallback when the table answers the id itself or the legacy text.
QString textOr(const char* id, const QString& legacy, const QString& fallback)
{
    const QString text = uiText(id);
    return text == id || text == legacy ? fallback : text;
}

// Does nothing while no command manager exists, so handlers can call it at any time.
void renderMainScene()
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::RenderCommand render(kMainScene, true);
        bus->broadcast(render);
    }
}

// Refreshes the views of the scenes the case editor names; without an editor instance the two
// standard scene names are used. It does not draw by itself, so callers follow it with
// renderMainScene to show the result.
void updateEditorViews()
{
    brandel::CommandManager* bus = brandel::CommandManager::current();
    if (!bus)
        return;
    std::vector<std::string> names = {"MainSceneManager", "ViewControlSceneManager"};
    if (PelkoCaseEditor* editor = PelkoCaseEditor::instance())
        names = editor->getSceneManagerNames();
    brandel::UpdateComponentViewsCommand update(names, "");
    bus->send(update, PelkoCaseEditor::editorName());
}

// Universal numbering puts the upper jaw at 1 to 16 and the lower at 17 to 32, so 16 is upper and
// 17 is lower. The wax-up handlers below use the same limits.
bool isLowerTooth(int tooth)
{
    return tooth >= 17;
}

} // namespace

PelkoViewInterface::PelkoViewInterface(PelkoMainWindow* mainWindow)
    : QFrame(mainWindow), m_mainWindow(mainWindow)
{
    // The window is addressed as a plain QObject with SIGNAL and SLOT strings, which Qt resolves
    // at run time: a slot renamed in the window still compiles here, but its control then does
    // nothing except log a warning. A null window leaves these controls unconnected.
    QObject* window = mainWindow;
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);

    // 1. Tool bar.
    auto* toolBar = new QToolBar(this);
    toolBar->setStyleSheet("spacing: 0px");
    const QString icons = QString::fromStdString(KTV::DataPaths::bitmaps());
    QAction* resetAction = toolBar->addAction(QIcon(icons + "/Reset.png"), uiText("grellan_reset_view"));
    m_noteAction = toolBar->addAction(QIcon(icons + "/Notes.png"), uiText("grellan_add_note"));
    m_measureAction = toolBar->addAction(QIcon(icons + "/Ruler.png"), uiText("grellan_take_measurement"));
    m_measureAction->setCheckable(true);
    QAction* eraseAction =
        toolBar->addAction(QIcon(icons + "/Eraser.png"), uiText("grellan_clear_measurements"));
    m_screenshotAction = toolBar->addAction(QIcon(icons + "/Camera.png"), uiText("grellan_send_screenshot"));
    QAction* cutawayAction = toolBar->addAction(QIcon(icons + "/Cut.png"), uiText("pelko_cutaway"));
    connect(m_noteAction, &QAction::triggered, this, &PelkoViewInterface::noteClicked);
    if (window)
    {
        connect(resetAction, SIGNAL(triggered()), window, SLOT(resetCamera()));
        connect(m_measureAction, SIGNAL(toggled(bool)), window, SLOT(setMeasurement(bool)));
        connect(eraseAction, SIGNAL(triggered()), window, SLOT(eraseMeasurements()));
        connect(m_screenshotAction, SIGNAL(triggered()), window, SLOT(showScreenshotView()));
        connect(cutawayAction, SIGNAL(triggered()), window, SLOT(setCutawayView()));
    }
    layout->addWidget(toolBar);

    // 2. The view-control view.
    auto* viewGroup = new QGroupBox(uiText("grellan_view_controls"), this);
    auto* viewLayout = new QVBoxLayout(viewGroup);
    m_viewControlsWidget = new PelkoViewControlsWidget(viewGroup);
    viewLayout->addWidget(m_viewControlsWidget);
    layout->addWidget(viewGroup);

    // 3. Tooth chooser.
    auto* toothRow = new QHBoxLayout();
    toothRow->setContentsMargins(0, 0, 0, 0);
    toothRow->addWidget(new QLabel(uiText("pelko_tooth"), this));
    // The activated signal comes from a user's choice only, so filling the list in caseLoaded or
    // clearing it in reverting does not switch the active tooth.
    m_toothCombo = new QComboBox(this);
    toothRow->addWidget(m_toothCombo);
    if (window)
        connect(m_toothCombo, SIGNAL(activated(QString)), window, SLOT(activeToothChanged(QString)));
    layout->addLayout(toothRow);

    // 4. and 5. Abutment, or the choice of abutment and healing abutment.
    m_abutmentCheck = new QCheckBox(uiText("grellan_abutment"), this);
    layout->addWidget(m_abutmentCheck);
    // Takes the place of the plain abutment check box for a tooth with a healing abutment;
    // resetView swaps the two. Both drive the tooth's setVisibility. The radio buttons exclude
    // each other because they share this group as parent.
    m_abutmentKindGroup = new QGroupBox(uiText("grellan_visible"), this);
    m_abutmentKindGroup->setCheckable(true);
    m_abutmentKindGroup->setChecked(false);
    auto* kindLayout = new QVBoxLayout(m_abutmentKindGroup);
    m_abutmentRadio = new QRadioButton(uiText("grellan_abutment"), m_abutmentKindGroup);
    m_abutmentRadio->setChecked(true);
    m_healingAbutmentRadio = new QRadioButton(uiText("pelko_healing_abutment"), m_abutmentKindGroup);
    kindLayout->addWidget(m_abutmentRadio);
    kindLayout->addWidget(m_healingAbutmentRadio);
    if (window)
    {
        // The clicked signal is not sent by setChecked, so code can move the radio buttons without
        // the window or the tooth taking it for a user's choice.
        connect(m_abutmentRadio, SIGNAL(clicked(bool)), window, SLOT(abutmentSelected(bool)));
        connect(m_healingAbutmentRadio, SIGNAL(clicked(bool)), window, SLOT(healingAbutmentSelected(bool)));
    }
    m_abutmentKindGroup->hide();
    layout->addWidget(m_abutmentKindGroup);

    // 6. and 7. Crowns.
    m_hardCrownCheck = new QCheckBox(uiText("pelko_hard_crown"), this);
    m_hardCrownSlider = makeSlider(this, 50);
    m_hardCrownRow = sliderRow(this, m_hardCrownCheck, m_hardCrownSlider, 1);
    layout->addWidget(m_hardCrownRow);
    m_tempCrownCheck = new QCheckBox(uiText("pelko_temp_crown"), this);
    m_tempCrownSlider = makeSlider(this, 50);
    m_tempCrownRow = sliderRow(this, m_tempCrownCheck, m_tempCrownSlider, 1);
    layout->addWidget(m_tempCrownRow);

    // 8. and 9. Implant and conus cap.
    m_implantCheck = new QCheckBox(uiText("grellan_show_implant"), this);
    layout->addWidget(m_implantCheck);
    m_conusCapCheck = new QCheckBox(uiText("pelko_show_conus_cap"), this);
    // Hidden until setActiveTooth meets a conus overdenture.
    m_conusCapCheck->hide();
    if (window)
        connect(m_conusCapCheck, SIGNAL(toggled(bool)), window, SLOT(toggleConusCap(bool)));
    layout->addWidget(m_conusCapCheck);

    // 10. and 11. Casts and their wax-ups.
    auto castGroup = [this, layout](const char* titleId, QCheckBox*& castCheck, QSlider*& castSlider,
                                    QCheckBox*& restorationCheck)
    {
        // The pointers come in by reference because the lambda fills the members of the jaw it is
        // called for. Nothing is connected here: caseLoaded connects the controls of casts that
        // exist.
        auto* group = new QGroupBox(uiText(titleId), this);
        auto* groupLayout = new QVBoxLayout(group);
        castCheck = new QCheckBox(uiText("grellan_visible"), group);
        castSlider = makeSlider(group, 100);
        groupLayout->addWidget(sliderRow(group, castCheck, castSlider, 4));
        restorationCheck = new QCheckBox(uiText("grellan_diagnostic_waxup"), group);
        groupLayout->addWidget(restorationCheck);
        layout->addWidget(group);
    };
    castGroup("grellan_upper_cast", m_upperCastCheck, m_upperCastSlider, m_upperRestorationCheck);
    castGroup("grellan_lower_cast", m_lowerCastCheck, m_lowerCastSlider, m_lowerRestorationCheck);

    // 12. to 14. Bones and the conus structure.
    auto surfaceGroup = [this, layout](const char* titleId, QCheckBox*& check, QSlider*& slider)
    {
        auto* group = new QGroupBox(uiText(titleId), this);
        auto* groupLayout = new QVBoxLayout(group);
        check = new QCheckBox(uiText("grellan_visible"), group);
        slider = makeSlider(group, 100);
        groupLayout->addWidget(sliderRow(group, check, slider, 4));
        layout->addWidget(group);
        return group;
    };
    m_upperBoneGroup = surfaceGroup("pelko_upper_bone", m_upperBoneCheck, m_upperBoneSlider);
    m_upperBoneGroup->hide();
    m_lowerBoneGroup = surfaceGroup("pelko_lower_bone", m_lowerBoneCheck, m_lowerBoneSlider);
    m_lowerBoneGroup->hide();
    // Starts visible, unlike the two bone groups; caseLoaded hides it when the case has no conus
    // structure.
    m_structureGroup = surfaceGroup("pelko_structure", m_structureCheck, m_structureSlider);

    // 15. and 16. Virtual-crown connection and heat map.
    m_acmCheck = new QCheckBox(textOr("pelko_connect_acm", "Connect Crowns", "Connect virtual crowns"), this);
    // Stays hidden until setACM reports an ACM in at least one jaw.
    m_acmCheck->hide();
    if (window)
        connect(m_acmCheck, SIGNAL(toggled(bool)), window, SLOT(setSnapCrowns(bool)));
    layout->addWidget(m_acmCheck);
    m_heatMapCheck = new QCheckBox(uiText("pelko_heat_map_tool"), this);
    m_heatMapCheck->hide();
    if (window)
        connect(m_heatMapCheck, SIGNAL(toggled(bool)), window, SLOT(toggleCrownHeatMap(bool)));
    layout->addWidget(m_heatMapCheck);

    // 17. and 18. Spacer and the editor button.
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_editorButton = new QPushButton(uiText("pelko_show_editor"), this);
    m_editorButton->hide();
    if (window)
        connect(m_editorButton, SIGNAL(clicked()), window, SLOT(toggleEditor()));
    layout->addWidget(m_editorButton);
}

PelkoViewInterface::~PelkoViewInterface() = default;

QCheckBox* PelkoViewInterface::restorationCheck(bool upper) const
{
    return upper ? m_upperRestorationCheck : m_lowerRestorationCheck;
}

// QWidget::isVisible is also false while the panel or its window is hidden, so this tells what is
// on screen, not the last value given to setAllowEditing.
bool PelkoViewInterface::isEditButtonVisible() const
{
    return m_editorButton->isVisible();
}

void PelkoViewInterface::setAllowEditing(bool allow)
{
    m_editorButton->setVisible(allow);
}

void PelkoViewInterface::setValidUser(bool valid)
{
    m_screenshotAction->setEnabled(valid);
}

// Call it before caseLoaded: the flags stored here make that method connect and enable the wax-up
// check box of a jaw that has no restoration cast. One jaw is enough to show the connection box:
// with an ACM only in the lower jaw, the lower check box gets the crown label, the upper one keeps
// the wax-up label, and the box appears.
void PelkoViewInterface::setACM(bool hasACMInLower, bool hasACMInUpper)
{
    m_lowerACM = hasACMInLower;
    m_upperACM = hasACMInUpper;
    const QString label = textOr("pelko_display_acm", "Crowns", "Virtual crowns");
    m_acmCheck->hide();
    {
        // The box starts out checked for each case; unblocked, the change would call the window's
        // setSnapCrowns.
        const QSignalBlocker blocker(m_acmCheck);
        m_acmCheck->setChecked(true);
    }
    if (m_upperACM)
    {
        m_upperRestorationCheck->setText(label);
        m_acmCheck->show();
    }
    else
    {
        m_upperRestorationCheck->setText(uiText("grellan_diagnostic_waxup"));
    }
    if (m_lowerACM)
    {
        m_lowerRestorationCheck->setText(label);
        m_acmCheck->show();
    }
    else
    {
        m_lowerRestorationCheck->setText(uiText("grellan_diagnostic_waxup"));
    }
}

// With a null case only the pointer changes: widgets and connections keep their state. Otherwise
// each control is connected before it is checked, because the toggled signal sent by setChecked is
// what makes the cast visible through its handler.
void PelkoViewInterface::caseLoaded(pelko::PelkoCase* c)
{
    m_currentCase = c;
    if (!c)
        return;

    if (c->getCast(kUpperCast))
    {
        connect(m_upperCastSlider, &QSlider::valueChanged, this, &PelkoViewInterface::setUpperTranslucency);
        connect(m_upperCastCheck, &QCheckBox::toggled, this, &PelkoViewInterface::showUpperCast);
        // Runs showUpperCast(true) when the box was unchecked. That handler may also disable the
        // wax-up check box, which is why the wax-up blocks come after both casts and have the last
        // word.
        m_upperCastCheck->setChecked(true);
    }
    else
    {
        m_upperCastCheck->setEnabled(false);
    }
    if (c->getCast(kLowerCast))
    {
        connect(m_lowerCastSlider, &QSlider::valueChanged, this, &PelkoViewInterface::setLowerTranslucency);
        connect(m_lowerCastCheck, &QCheckBox::toggled, this, &PelkoViewInterface::showLowerCast);
        m_lowerCastCheck->setChecked(true);
    }
    else
    {
        m_lowerCastCheck->setEnabled(false);
    }

    if (m_upperACM || c->getCast(kUpperRestoration))
    {
        // The wax-up has no slider of its own: one move of the cast's slider runs both the cast's
        // and the wax-up's translucency handler.
        connect(m_upperCastSlider, &QSlider::valueChanged, this,
                &PelkoViewInterface::setUpperRestorationTranslucency);
        connect(m_upperRestorationCheck, &QCheckBox::toggled, this,
                &PelkoViewInterface::showUpperRestoration);
        m_upperRestorationCheck->setEnabled(true);
    }
    else
    {
        m_upperRestorationCheck->setEnabled(false);
    }
    // Either source is enough. With an ACM the check box acts on the crowns of teeth 17 to 32,
    // without one on the restoration cast; with neither it is disabled.
    if (m_lowerACM || c->getCast(kLowerRestoration))
    {
        connect(m_lowerCastSlider, &QSlider::valueChanged, this,
                &PelkoViewInterface::setLowerRestorationTranslucency);
        connect(m_lowerRestorationCheck, &QCheckBox::toggled, this,
                &PelkoViewInterface::showLowerRestoration);
        m_lowerRestorationCheck->setEnabled(true);
    }
    else
    {
        m_lowerRestorationCheck->setEnabled(false);
    }

    bool showBones = false;
    // A setting that cannot be read counts as off, so the bone groups stay hidden and the case
    // still loads.
    try
    {
        showBones = KTV::Config::getBool("Pelko", "ShowBoneSurface");
    }
    catch (...)
    {
        showBones = false;
    }
    if (showBones)
    {
        if (c->getCast(kUpperBone))
        {
            // The group is hidden by default and appears only when the setting is on and the case
            // has this bone.
            m_upperBoneGroup->show();
            connect(m_upperBoneSlider, &QSlider::valueChanged, this,
                    &PelkoViewInterface::setUpperBoneTranslucency);
            connect(m_upperBoneCheck, &QCheckBox::toggled, this, &PelkoViewInterface::showUpperBone);
            m_upperBoneCheck->setChecked(true);
        }
        if (c->getCast(kLowerBone))
        {
            m_lowerBoneGroup->show();
            connect(m_lowerBoneSlider, &QSlider::valueChanged, this,
                    &PelkoViewInterface::setLowerBoneTranslucency);
            connect(m_lowerBoneCheck, &QCheckBox::toggled, this, &PelkoViewInterface::showLowerBone);
            m_lowerBoneCheck->setChecked(true);
        }
    }

    if (c->getCast(kConusStructure))
    {
        connect(m_structureSlider, &QSlider::valueChanged, this,
                &PelkoViewInterface::setStructureTranslucency);
        connect(m_structureCheck, &QCheckBox::toggled, this, &PelkoViewInterface::showStructure);
        // Sent after the connection, so the first check shows the structure through showStructure.
        m_structureCheck->setChecked(true);
        if (!KTV::Config::getBool("Pelko", "AllowConusStructureEdit"))
            m_editorButton->setEnabled(false);
    }
    else
    {
        m_structureGroup->hide();
    }

    // Only the labels change with the numbering: tooth 9 is listed as 21 with "EU" and as 9
    // otherwise, while the case keeps universal numbers.
    const bool fdi = m_mainWindow && m_mainWindow->parameter("numbering") == "EU";
    for (const auto& [number, tooth] : c->getAbutmentTeeth())
        m_toothCombo->addItem(QString::number(fdi ? toFdiNumber(number) : number));
    for (const auto& [number, tooth] : c->getAbutmentTeeth())
    {
        tooth->setCrownVisibility(false);
        // Waits for a parameter change still running on that tooth, so this loop can hold up the
        // GUI thread.
        tooth->updateValidity();
    }
}

// Moves the tooth controls from the previous tooth to the given one, then brings the widgets to
// the new tooth's state. Null only detaches the previous tooth and leaves the widgets as they
// stand.
void PelkoViewInterface::setActiveTooth(pelko::PelkoTooth* tooth)
{
    const auto sliderChanged = &QSlider::valueChanged;
    if (m_activeTooth)
    {
        // The old tooth has to be detached before any widget is set below; otherwise the new
        // tooth's values would be written into the old tooth. Each connection made further down
        // needs its counterpart here, or a tooth left behind keeps reacting to the panel.
        disconnect(m_abutmentCheck, &QCheckBox::toggled, m_activeTooth, &PelkoTooth::setVisibility);
        disconnect(m_abutmentKindGroup, &QGroupBox::toggled, m_activeTooth, &PelkoTooth::setVisibility);
        disconnect(m_implantCheck, &QCheckBox::toggled, m_activeTooth, &PelkoTooth::setImplantVisibility);
        disconnect(m_hardCrownCheck, &QCheckBox::toggled, m_activeTooth, &PelkoTooth::setHardCrownVisibility);
        disconnect(m_hardCrownSlider, sliderChanged, m_activeTooth,
                   &PelkoTooth::setCementedCrownTranslucency);
        disconnect(m_tempCrownCheck, &QCheckBox::toggled, m_activeTooth, &PelkoTooth::setTempCrownVisibility);
        disconnect(m_tempCrownSlider, sliderChanged, m_activeTooth, &PelkoTooth::setTempCrownTranslucency);
        disconnect(m_abutmentRadio, &QRadioButton::clicked, m_activeTooth, &PelkoTooth::setAbutmentSelected);
        disconnect(m_healingAbutmentRadio, &QRadioButton::clicked, m_activeTooth,
                   &PelkoTooth::setHealingAbutmentSelected);
    }
    m_activeTooth = tooth;
    if (!tooth)
        return;

    connect(m_abutmentCheck, &QCheckBox::toggled, tooth, &PelkoTooth::setVisibility);
    connect(m_abutmentKindGroup, &QGroupBox::toggled, tooth, &PelkoTooth::setVisibility);
    connect(m_implantCheck, &QCheckBox::toggled, tooth, &PelkoTooth::setImplantVisibility);
    connect(m_hardCrownCheck, &QCheckBox::toggled, tooth, &PelkoTooth::setHardCrownVisibility);
    connect(m_hardCrownSlider, sliderChanged, tooth, &PelkoTooth::setCementedCrownTranslucency);
    connect(m_tempCrownCheck, &QCheckBox::toggled, tooth, &PelkoTooth::setTempCrownVisibility);
    connect(m_tempCrownSlider, sliderChanged, tooth, &PelkoTooth::setTempCrownTranslucency);
    connect(m_abutmentRadio, &QRadioButton::clicked, tooth, &PelkoTooth::setAbutmentSelected);
    connect(m_healingAbutmentRadio, &QRadioButton::clicked, tooth, &PelkoTooth::setHealingAbutmentSelected);

    // The new tooth is already connected, so a widget that changes here sends the tooth the value
    // just read from it. A widget already at that value sends nothing.
    m_abutmentCheck->setChecked(tooth->isVisible());
    m_abutmentKindGroup->setChecked(tooth->isVisible());
    m_implantCheck->setChecked(tooth->implantVisible());
    m_hardCrownCheck->setChecked(tooth->hardCrownViewShown());
    m_hardCrownSlider->setValue(tooth->cementedCrownTranslucency());
    m_tempCrownCheck->setChecked(tooth->tempCrownViewShown());
    m_tempCrownSlider->setValue(tooth->tempCrownTranslucency());

    m_conusCapCheck->setVisible(tooth->isConusOverdenture());

    // The Dovren text wins over the other two, but only when both the crown and its core file are
    // Dovren; a Dovren crown alone keeps the cutback or full-contour text.
    QString crownText = uiText(tooth->isCutbackCrown() ? "pelko_cutback_crown" : "pelko_fullcontour_crown");
    if (tooth->isDovrenCrown() && tooth->isCoreFileDovren())
        crownText = uiText("pelko_virtual_crown");
    m_hardCrownCheck->setText(crownText);

    m_hardCrownRow->setVisible(tooth->isCutbackCrown() || tooth->isFullContourCrown());
    m_tempCrownRow->setVisible(tooth->isTempCrown());

    // Conus teeth leave the wax-up check box as it is. For others it is disabled only when a
    // full-contour crown meets a missing restoration cast: a full-contour tooth 30 looks for the
    // lower restoration and without it the lower box is disabled, while a cutback tooth 30 keeps
    // it enabled either way.
    if (!tooth->isConusOverdenture() && !tooth->isConusBridge())
    {
        const bool lower = isLowerTooth(tooth->toothNumber());
        const int restorationKind = lower ? kLowerRestoration : kUpperRestoration;
        const bool hasRestoration = m_currentCase && m_currentCase->getCast(restorationKind);
        QCheckBox* check = lower ? m_lowerRestorationCheck : m_upperRestorationCheck;
        check->setEnabled(!(tooth->isFullContourCrown() && !hasRestoration));
    }

    m_acmCheck->setEnabled(!tooth->isFullContourCrown());
}

// Drops the case pointer, so that handlers reaching casts and teeth through it find null and leave
// them alone until the next caseLoaded.
void PelkoViewInterface::reverting()
{
    m_toothCombo->clear();
    m_currentCase = nullptr;
}

// Brings casts, teeth and widgets back to the standard view. The order counts: wax-ups go first,
// then casts, then teeth, and the tooth widgets are synchronised last from the teeth's new state.
void PelkoViewInterface::resetView()
{
    // Every tooth's views switch: one refresh and one frame at the end.
    const PelkoTooth::ViewBatch batch;
    // The wax-up has to be off before showUpperCast(true) runs below. With its flag still set and
    // no ACM, that call would show the wax-up again and hide the cast.
    if (m_upperRestorationShown)
    {
        showUpperRestoration(false);
        m_upperRestorationCheck->setChecked(false);
    }
    if (m_lowerRestorationShown)
    {
        showLowerRestoration(false);
        m_lowerRestorationCheck->setChecked(false);
    }

    if (m_currentCase)
    {
        if (PelkoCast* upper = m_currentCase->getCast(kUpperCast))
        {
            // Called directly as well as through the check box, because setChecked sends no signal
            // when the box is already checked. The translucency below is set directly for the same
            // reason.
            showUpperCast(true);
            m_upperCastCheck->setChecked(true);
            m_upperCastSlider->setValue(100);
            upper->setTranslucency(100);
        }
        if (PelkoCast* lower = m_currentCase->getCast(kLowerCast))
        {
            showLowerCast(true);
            m_lowerCastCheck->setChecked(true);
            m_lowerCastSlider->setValue(100);
            lower->setTranslucency(100);
        }
        if (PelkoCast* structure = m_currentCase->getCast(kConusStructure))
        {
            structure->setVisibility(true);
            m_structureCheck->setChecked(true);
            m_structureSlider->setValue(100);
            structure->setTranslucency(100);
        }

        // Runs over every universal number, not only the abutment teeth, and skips numbers for
        // which the case has no tooth.
        for (int number = 1; number <= 32; ++number)
        {
            PelkoTooth* tooth = m_currentCase->getTooth(number);
            if (!tooth)
                continue;
            if (tooth->isHealingAbutment())
            {
                // The healing abutment is chosen only when the tooth has no abutment; a tooth with
                // both returns to the abutment, and the group stays available for switching.
                if (tooth->isHealingAbutmentOnly())
                {
                    tooth->setHealingAbutmentSelected(true);
                    const QSignalBlocker blocker(m_healingAbutmentRadio);
                    m_healingAbutmentRadio->setChecked(true);
                }
                else
                {
                    tooth->setAbutmentSelected(true);
                    const QSignalBlocker blocker(m_abutmentRadio);
                    m_abutmentRadio->setChecked(true);
                }
                m_abutmentKindGroup->show();
                m_abutmentCheck->hide();
            }
            else
            {
                tooth->setAbutmentSelected(true);
                {
                    const QSignalBlocker blocker(m_abutmentRadio);
                    m_abutmentRadio->setChecked(true);
                }
                m_abutmentCheck->show();
                m_abutmentKindGroup->hide();
            }
            tooth->setImplantVisibility(true);
            tooth->resetCrownViewState();
            tooth->applyCrownViewState();
        }
    }

    // These blockers last until the method returns. The teeth have been reset directly above, so
    // the widgets only have to follow; unblocked, each change would go to the active tooth as if
    // the user had made it.
    const QSignalBlocker implantBlocker(m_implantCheck);
    const QSignalBlocker abutmentBlocker(m_abutmentCheck);
    const QSignalBlocker groupBlocker(m_abutmentKindGroup);
    const QSignalBlocker hardCheckBlocker(m_hardCrownCheck);
    const QSignalBlocker hardSliderBlocker(m_hardCrownSlider);
    const QSignalBlocker tempCheckBlocker(m_tempCrownCheck);
    const QSignalBlocker tempSliderBlocker(m_tempCrownSlider);
    m_implantCheck->setChecked(true);
    m_abutmentCheck->setChecked(true);
    m_abutmentKindGroup->setChecked(true);
    // Without an active tooth there is no state to copy, so the two crown check boxes keep theirs.
    if (m_activeTooth)
    {
        m_hardCrownCheck->setChecked(m_activeTooth->hardCrownViewShown());
        m_tempCrownCheck->setChecked(m_activeTooth->tempCrownViewShown());
    }
    // 50 is also the value PelkoTooth gives both crown translucencies at creation.
    m_hardCrownSlider->setValue(50);
    m_tempCrownSlider->setValue(50);
}

void PelkoViewInterface::setEditButtonText(QString text)
{
    m_editorButton->setText(text);
}

// Unchecking the action sends toggled(false), which ends the measurement through the window's
// setMeasurement; nothing is sent when it was already unchecked.
void PelkoViewInterface::endMeasurement()
{
    m_measureAction->setChecked(false);
}

// Handles the upper cast's check box. While the wax-up is on view the box also acts on the wax-up,
// and without an ACM it acts on the wax-up alone. Afterwards it decides whether the wax-up box can
// be used.
void PelkoViewInterface::showUpperCast(bool show)
{
    if (!m_currentCase)
        return;
    PelkoCast* cast = m_currentCase->getCast(kUpperCast);
    if (!cast)
        return;
    bool touchCast = true;
    if (m_upperRestorationShown)
    {
        showUpperRestoration(show);
        // showUpperRestoration(false) has just cleared the flag. It is set again to remember that
        // the wax-up was on view, so the next showUpperCast(true) brings the wax-up back.
        if (!show)
            m_upperRestorationShown = true;
        // Without an ACM showUpperRestoration has already set the cast's visibility, and showing
        // the cast here too would put both on view at once. With an ACM the crowns sit on the
        // cast, so both follow the box.
        touchCast = m_upperACM;
    }
    if (touchCast)
        cast->setVisibility(show);
    // A restoration cast replaces the cast, so its box is usable only while the jaw is shown.
    // Crowns of an ACM skip this test and stay selectable with the cast hidden.
    if (!m_upperACM)
    {
        if (!m_currentCase->getCast(kUpperRestoration) || !show)
        {
            m_upperRestorationCheck->setEnabled(false);
            return;
        }
    }
    if (m_activeTooth)
        m_upperRestorationCheck->setEnabled(
            !(m_activeTooth->isFullContourCrown() && !m_currentCase->getCast(kUpperRestoration)));
    else
        m_upperRestorationCheck->setEnabled(true);
}

// Mirrors showUpperCast for the lower jaw, so a change to one belongs in the other. Traced with an
// ACM and the wax-up on view: show = false hides the crowns, sets the flag back to true and hides
// the cast; show = true then finds the flag and shows both again.
void PelkoViewInterface::showLowerCast(bool show)
{
    if (!m_currentCase)
        return;
    PelkoCast* cast = m_currentCase->getCast(kLowerCast);
    if (!cast)
        return;
    bool touchCast = true;
    if (m_lowerRestorationShown)
    {
        showLowerRestoration(show);
        if (!show)
            m_lowerRestorationShown = true;
        touchCast = m_lowerACM;
    }
    if (touchCast)
        cast->setVisibility(show);
    if (!m_lowerACM)
    {
        if (!m_currentCase->getCast(kLowerRestoration) || !show)
        {
            m_lowerRestorationCheck->setEnabled(false);
            return;
        }
    }
    if (m_activeTooth)
        m_lowerRestorationCheck->setEnabled(
            !(m_activeTooth->isFullContourCrown() && !m_currentCase->getCast(kLowerRestoration)));
    else
        m_lowerRestorationCheck->setEnabled(true);
}

// The frame is requested for every slider step, even when there is no cast to change.
void PelkoViewInterface::setUpperTranslucency(int translucency)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kUpperCast))
            cast->setTranslucency(translucency);
    renderMainScene();
}

void PelkoViewInterface::setLowerTranslucency(int translucency)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kLowerCast))
            cast->setTranslucency(translucency);
    renderMainScene();
}

// Shows or hides the upper wax-up, which is either the crowns of the jaw's teeth (ACM) or a
// separate restoration cast. With neither, nothing happens and the flag keeps its value.
void PelkoViewInterface::showUpperRestoration(bool show)
{
    if (!m_currentCase)
        return;
    if (m_upperACM)
    {
        // Full-contour crowns are left out, so this box does not change their visibility; they
        // have their own crown check box.
        for (const auto& [number, tooth] : m_currentCase->getTeeth())
            if (number >= 1 && number <= 16 && tooth->isAnatomicalCrownLoaded() &&
                !tooth->isFullContourCrown())
                tooth->setCrownVisibility(show);
        // Keeps the box in step when the call comes from showUpperCast or resetView. A change of
        // the box calls this method once more; the nested call finds the box already at the value,
        // so it sends no further signal and the recursion ends there.
        if (m_upperRestorationShown)
            m_upperRestorationCheck->setChecked(show);
        m_upperRestorationShown = show;
        updateEditorViews();
        renderMainScene();
    }
    else if (PelkoCast* restoration = m_currentCase->getCast(kUpperRestoration))
    {
        // The restoration and the cast take turns: showing one hides the other.
        m_upperRestorationShown = show;
        restoration->setVisibility(show);
        if (PelkoCast* cast = m_currentCase->getCast(kUpperCast))
            cast->setVisibility(!show);
    }
}

// Works as showUpperRestoration does, on teeth 17 to 32 and the lower casts. Without an ACM, show
// = true makes the restoration visible and the cast hidden, and show = false swaps them back.
void PelkoViewInterface::showLowerRestoration(bool show)
{
    if (!m_currentCase)
        return;
    if (m_lowerACM)
    {
        for (const auto& [number, tooth] : m_currentCase->getTeeth())
            if (number >= 17 && number <= 32 && tooth->isAnatomicalCrownLoaded() &&
                !tooth->isFullContourCrown())
                tooth->setCrownVisibility(show);
        if (m_lowerRestorationShown)
            m_lowerRestorationCheck->setChecked(show);
        m_lowerRestorationShown = show;
        updateEditorViews();
        renderMainScene();
    }
    else if (PelkoCast* restoration = m_currentCase->getCast(kLowerRestoration))
    {
        m_lowerRestorationShown = show;
        restoration->setVisibility(show);
        if (PelkoCast* cast = m_currentCase->getCast(kLowerCast))
            cast->setVisibility(!show);
    }
}

// Driven by the upper cast's slider. With an ACM the value goes to every upper tooth, including
// those whose crown is not loaded or is full-contour, a wider set than showUpperRestoration
// switches.
void PelkoViewInterface::setUpperRestorationTranslucency(int translucency)
{
    if (!m_currentCase)
        return;
    if (m_upperACM)
    {
        for (const auto& [number, tooth] : m_currentCase->getTeeth())
            if (number >= 1 && number <= 16)
                tooth->setCrownTranslucency(translucency);
    }
    else if (PelkoCast* restoration = m_currentCase->getCast(kUpperRestoration))
    {
        restoration->setTranslucency(translucency);
    }
    // The views are refreshed first, so that the frame drawn next is based on them.
    updateEditorViews();
    renderMainScene();
}

// The lower counterpart, for teeth 17 to 32; it is connected in caseLoaded only when the lower jaw
// has an ACM or a restoration cast.
void PelkoViewInterface::setLowerRestorationTranslucency(int translucency)
{
    if (!m_currentCase)
        return;
    if (m_lowerACM)
    {
        for (const auto& [number, tooth] : m_currentCase->getTeeth())
            if (number >= 17 && number <= 32)
                tooth->setCrownTranslucency(translucency);
    }
    else if (PelkoCast* restoration = m_currentCase->getCast(kLowerRestoration))
    {
        restoration->setTranslucency(translucency);
    }
    updateEditorViews();
    renderMainScene();
}

// Connected only when the bone setting is on and the cast exists, but the cast is looked up on
// each call because reverting can clear the case while the connection remains.
void PelkoViewInterface::showUpperBone(bool show)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kUpperBone))
            cast->setVisibility(show);
}

void PelkoViewInterface::setUpperBoneTranslucency(int translucency)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kUpperBone))
            cast->setTranslucency(translucency);
    renderMainScene();
}

void PelkoViewInterface::showLowerBone(bool show)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kLowerBone))
            cast->setVisibility(show);
}

void PelkoViewInterface::setLowerBoneTranslucency(int translucency)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kLowerBone))
            cast->setTranslucency(translucency);
    renderMainScene();
}

// Reached through the check box; resetView sets the structure's visibility on the cast itself and
// then checks the box.
void PelkoViewInterface::showStructure(bool show)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kConusStructure))
            cast->setVisibility(show);
}

// resetView also sets the cast's value directly after moving the slider, because an unchanged
// slider does not call this handler.
void PelkoViewInterface::setStructureTranslucency(int translucency)
{
    if (m_currentCase)
        if (PelkoCast* cast = m_currentCase->getCast(kConusStructure))
            cast->setTranslucency(translucency);
    renderMainScene();
}

} // namespace pelko
