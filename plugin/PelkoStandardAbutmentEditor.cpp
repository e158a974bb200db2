#include "plugin/PelkoStandardAbutmentEditor.h"

#include "services/Pending.h"

namespace pelko
{

PelkoStandardAbutmentEditor::PelkoStandardAbutmentEditor(QWidget* parent, QObject*)
    : PelkoEditInterface(parent)
{
    KTV_PENDING();
}

PelkoStandardAbutmentEditor::~PelkoStandardAbutmentEditor() = default;

void PelkoStandardAbutmentEditor::setEpsTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCoreTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setShoulderTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCollarTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCutbackTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCrownTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setTempCrownTabVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::showCoreTab()
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::showCollarTab()
{
    KTV_PENDING();
}

int PelkoStandardAbutmentEditor::coreTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::crownTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::cutbackTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::collarTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::shoulderTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::tempCrownTabIndex() const
{
    return KTV_PENDING();
}

int PelkoStandardAbutmentEditor::currentTabIndex() const
{
    return KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setMarginTabText(QString)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCrownTabText(QString)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setDovrenMarginControlsVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCrownAsaControlsVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setCutbackAsaControlsVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setTempCrownLingualControlVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setTempCrownOcclusalControlVisible(bool)
{
    KTV_PENDING();
}

void PelkoStandardAbutmentEditor::setAbutmentFollowsCrownVisible(bool)
{
    KTV_PENDING();
}

} // namespace pelko
