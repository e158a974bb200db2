#pragma once
// An Xvfb server of one run's own, for its children when no display is set. The server picks a free
// display itself (-displayfd) and names it once it takes connections, so that servers started side by
// side never share one; a fresh cookie in the run's private folder admits only the clients given it.
// The owner starts it on its thread and passes display() and authority() to its children's
// DISPLAY and XAUTHORITY; the destructor stops the server, as a fatal signal of the run does.

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace KTV::mainjob
{

class VirtualDisplay
{
public:
    // Starts /usr/bin/Xvfb with one screen of screen ("1024x768x24") and no TCP listener, its cookie
    // in folder/Xauthority (folder exists and is private to the run) and its output in folder/Xvfb.log.
    // Throws std::runtime_error naming the server and the last line of its output when it ends,
    // names no display or cannot be started within seconds (it is stopped then).
    VirtualDisplay(const std::filesystem::path& folder, const std::string& screen, double seconds);
    // Stops the server: SIGTERM, then SIGKILL after two seconds.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N".
    const std::string& display() const { return m_display; }
    // The file of the server's cookie, for XAUTHORITY (an entry for any display number).
    const std::filesystem::path& authority() const { return m_authority; }

private:
    void stop();

    pid_t m_pid = -1;
    std::string m_display;
    std::filesystem::path m_authority;
};

} // namespace KTV::mainjob
