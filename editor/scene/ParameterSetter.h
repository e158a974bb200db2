#pragma once
// Sends one parameter-change command of a tooth through the command bus, on its own thread when
// multithreading is on.

#include "services/Thread.h"

#include <memory>
#include <string>

namespace brandel
{

class BrandelCommand;

// Held through a shared pointer by its tooth; stop, set, start for each change.
class ParameterSetter : public KTV::Thread
{
public:
    explicit ParameterSetter(bool threaded);
    ~ParameterSetter() override;

    // Replaces the command (the previous one is released) and the receiver name.
    void set(std::shared_ptr<BrandelCommand> command, const std::string& receiverName);
    // Sends the command to the receiver.
    void run() override;

private:
    std::shared_ptr<BrandelCommand> m_command;
    std::string m_receiverName;
};

} // namespace brandel
