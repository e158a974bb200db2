#include "plugin/PelkoViewInterface.h"

#include "plugin/PelkoMainWindow.h"
#include "services/Pending.h"

namespace pelko
{

PelkoViewInterface::PelkoViewInterface(PelkoMainWindow* mainWindow)
    : QFrame(mainWindow), m_mainWindow(mainWindow)
{
    KTV_PENDING();
}

PelkoViewInterface::~PelkoViewInterface() = default;

QCheckBox* PelkoViewInterface::restorationCheck(bool) const
{
    return KTV_PENDING();
}

bool PelkoViewInterface::isEditButtonVisible() const
{
    return KTV_PENDING();
}

void PelkoViewInterface::setAllowEditing(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setValidUser(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setACM(bool, bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::caseLoaded(pelko::PelkoCase*)
{
    KTV_PENDING();
}

void PelkoViewInterface::setActiveTooth(pelko::PelkoTooth*)
{
    KTV_PENDING();
}

void PelkoViewInterface::reverting()
{
    KTV_PENDING();
}

void PelkoViewInterface::resetView()
{
    KTV_PENDING();
}

void PelkoViewInterface::setEditButtonText(QString)
{
    KTV_PENDING();
}

void PelkoViewInterface::endMeasurement()
{
    KTV_PENDING();
}

void PelkoViewInterface::showUpperCast(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::showLowerCast(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setUpperTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::setLowerTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::showUpperRestoration(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::showLowerRestoration(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setUpperRestorationTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::setLowerRestorationTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::showUpperBone(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setUpperBoneTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::showLowerBone(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setLowerBoneTranslucency(int)
{
    KTV_PENDING();
}

void PelkoViewInterface::showStructure(bool)
{
    KTV_PENDING();
}

void PelkoViewInterface::setStructureTranslucency(int)
{
    KTV_PENDING();
}

} // namespace pelko
