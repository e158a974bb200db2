/*
 * Keeps two string maps: the page values, written by the property setters and
 * importPageParameters(), and the overrides, written by setOverride(). The property getters read
 * only the page values, while parameter() looks in the overrides first, so the two can answer
 * differently for one name. Nothing here removes an entry; a value stays until its key is written
 * again.
 */
#include "plugin/PelkoPluginBase.h"

#include <algorithm>
#include <cctype>

namespace pelko
{
namespace
{

// operator[] may insert, so the getters that call this cannot be const, unlike parameter(), which
// uses find().
QString valueOf(std::map<std::string, std::string>& values, const char* key)
{
    return QString::fromStdString(values[key]);
}

} // namespace

PelkoPluginBase::PelkoPluginBase(QWidget* parent) : QFrame(parent, Qt::WindowFlags()) {}

QString PelkoPluginBase::hostProperty()
{
    return valueOf(m_properties, "host");
}

QString PelkoPluginBase::orderProperty()
{
    return valueOf(m_properties, "order");
}

QString PelkoPluginBase::allowEditorProperty()
{
    return valueOf(m_properties, "alloweditor");
}

QString PelkoPluginBase::numberingProperty()
{
    return valueOf(m_properties, "numbering");
}

QString PelkoPluginBase::sessionProperty()
{
    return valueOf(m_properties, "session");
}

QString PelkoPluginBase::authKeyProperty()
{
    return valueOf(m_properties, "authKey");
}

void PelkoPluginBase::setHostProperty(const QString& value)
{
    m_properties["host"] = value.toStdString();
}

void PelkoPluginBase::setOrderProperty(const QString& value)
{
    m_properties["order"] = value.toStdString();
}

void PelkoPluginBase::setAllowEditorProperty(const QString& value)
{
    m_properties["alloweditor"] = value.toStdString();
}

void PelkoPluginBase::setNumberingProperty(const QString& value)
{
    m_properties["numbering"] = value.toStdString();
}

void PelkoPluginBase::setSessionProperty(const QString& value)
{
    m_properties["session"] = value.toStdString();
}

void PelkoPluginBase::setAuthKeyProperty(const QString& value)
{
    m_properties["authKey"] = value.toStdString();
}

std::string PelkoPluginBase::parameter(const std::string& name) const
{
    const auto overridden = m_overrides.find(name);
    if (overridden != m_overrides.end())
        return overridden->second;
    const auto page = m_properties.find(name);
    return page == m_properties.end() ? std::string() : page->second;
}

// An empty value is an override too, as parameter() tests for the key and not for content: after
// setOverride("order", "") it returns an empty string even if the page gave "12".
void PelkoPluginBase::setOverride(const std::string& name, const std::string& value)
{
    m_overrides[name] = value;
}

void PelkoPluginBase::importPageParameters()
{
    // The host keeps attribute names in lower case; a name that reached it otherwise is lowered here.
    for (const auto& [name, value] : parameters())
    {
        std::string key = name;
        // std::tolower is undefined for negative char values, hence the unsigned char parameter.
        // Names that differ only in case share one key, and the later one in the loop wins.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        m_properties[key] = value;
    }
}

} // namespace pelko
