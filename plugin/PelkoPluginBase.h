#pragma once
// Property host of the plug-in window: the page attributes as six Qt properties and the page values
// by name, where a value given to the window's constructor wins over the page's. Strings cross
// between QString and std::string as UTF-8. GUI thread only.

#include "browserplugin/PluginInstance.h"

#include <QFrame>
#include <QString>

#include <map>
#include <string>

namespace pelko
{

class PelkoPluginBase : public QFrame, public browserplugin::PluginInstance
{
    Q_OBJECT
    Q_CLASSINFO("MIME", "application/x-zpr:zpr:Abutment data")
    Q_PROPERTY(
        QString host READ hostProperty WRITE setHostProperty DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(
        QString order READ orderProperty WRITE setOrderProperty DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString allowEditor READ allowEditorProperty WRITE setAllowEditorProperty
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString numbering READ numberingProperty WRITE setNumberingProperty
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString session READ sessionProperty WRITE setSessionProperty
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString authKey READ authKeyProperty WRITE setAuthKeyProperty
                   DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit PelkoPluginBase(QWidget* parent);

    // Each getter reads its key ("host", "order", "alloweditor", "numbering", "session", "authKey") of
    // the page values; a missing key is added empty.
    QString hostProperty();
    QString orderProperty();
    QString allowEditorProperty();
    QString numberingProperty();
    QString sessionProperty();
    QString authKeyProperty();
    void setHostProperty(const QString& value);
    void setOrderProperty(const QString& value);
    void setAllowEditorProperty(const QString& value);
    void setNumberingProperty(const QString& value);
    void setSessionProperty(const QString& value);
    void setAuthKeyProperty(const QString& value);

    // The override of that name, else the page value, else empty.
    std::string parameter(const std::string& name) const;
    void setOverride(const std::string& name, const std::string& value);
    // Copies every parameter the host holds for this instance into the page values.
    void importPageParameters();

private:
    std::map<std::string, std::string> m_properties;
    std::map<std::string, std::string> m_overrides;
};

} // namespace pelko
