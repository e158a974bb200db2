#include "plugin/PelkoEditInterface.h"

#include "services/Pending.h"

namespace pelko
{

PelkoEditInterface::PelkoEditInterface(QWidget* parent) : QFrame(parent)
{
    KTV_PENDING();
}

PelkoEditInterface::~PelkoEditInterface() = default;

void PelkoEditInterface::addParameterControl(const QString&, const std::string&, QWidget*, QGridLayout*, int,
                                             double, double, double)
{
    KTV_PENDING();
}

void PelkoEditInterface::setParameterLabelText(const std::string&, const QString&)
{
    KTV_PENDING();
}

void PelkoEditInterface::setParameterControlVisible(bool, const std::string&)
{
    KTV_PENDING();
}

std::map<std::string, QDoubleSpinBox*> PelkoEditInterface::spinBoxes() const
{
    return KTV_PENDING();
}

void PelkoEditInterface::buildToolBar(QWidget*, QObject*)
{
    KTV_PENDING();
}

void PelkoEditInterface::setSaveEnabled(bool)
{
    KTV_PENDING();
}

void PelkoEditInterface::setRevertDesignEnabled(bool)
{
    KTV_PENDING();
}

void PelkoEditInterface::setApproveEnabled(bool)
{
    KTV_PENDING();
}

void PelkoEditInterface::setApproveVisibility(bool)
{
    KTV_PENDING();
}

void PelkoEditInterface::setActiveTooth(pelko::PelkoTooth*)
{
    KTV_PENDING();
}

} // namespace pelko
