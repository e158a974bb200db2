#include "plugin/PelkoPluginBase.h"

#include "services/Pending.h"

namespace pelko
{

PelkoPluginBase::PelkoPluginBase(QWidget* parent) : QFrame(parent)
{
    KTV_PENDING();
}

QString PelkoPluginBase::hostProperty()
{
    return KTV_PENDING();
}

QString PelkoPluginBase::orderProperty()
{
    return KTV_PENDING();
}

QString PelkoPluginBase::allowEditorProperty()
{
    return KTV_PENDING();
}

QString PelkoPluginBase::numberingProperty()
{
    return KTV_PENDING();
}

QString PelkoPluginBase::sessionProperty()
{
    return KTV_PENDING();
}

QString PelkoPluginBase::authKeyProperty()
{
    return KTV_PENDING();
}

void PelkoPluginBase::setHostProperty(const QString&)
{
    KTV_PENDING();
}

void PelkoPluginBase::setOrderProperty(const QString&)
{
    KTV_PENDING();
}

void PelkoPluginBase::setAllowEditorProperty(const QString&)
{
    KTV_PENDING();
}

void PelkoPluginBase::setNumberingProperty(const QString&)
{
    KTV_PENDING();
}

void PelkoPluginBase::setSessionProperty(const QString&)
{
    KTV_PENDING();
}

void PelkoPluginBase::setAuthKeyProperty(const QString&)
{
    KTV_PENDING();
}

std::string PelkoPluginBase::parameter(const std::string&) const
{
    return KTV_PENDING();
}

void PelkoPluginBase::setOverride(const std::string&, const std::string&)
{
    KTV_PENDING();
}

void PelkoPluginBase::importPageParameters()
{
    KTV_PENDING();
}

} // namespace pelko
