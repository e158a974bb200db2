#pragma once
// Settings for the HTTP tests: a temporary application folder whose "defaults.txt" holds the given
// lines, made the process-wide settings for the life of the object.

#include "http/HttpDetail.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <string>

namespace KTV
{
namespace test
{

class ScopedSettings
{
public:
    explicit ScopedSettings(const std::string& defaultsText)
    {
        m_folder.write("public/defaults.txt", defaultsText);
        Session::reset();
        detail::resetTlsContext();
    }
    ~ScopedSettings()
    {
        Session::reset();
        detail::resetTlsContext();
    }
    const SettingsTempFolder& folder() const { return m_folder; }

private:
    SettingsTempFolder m_folder;
    ScopedEnv m_root{"QUORVANE_ROOT", m_folder.path()};
    ScopedEnv m_public{"QUORVANE_PUBLIC", m_folder.path() + "/public"};
    ScopedEnv m_app{"QUORVANE_APP", ""};
};

} // namespace test
} // namespace KTV
