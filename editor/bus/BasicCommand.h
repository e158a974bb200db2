#pragma once
// Root of the domain commands: a failure flag and failure messages.

#include <string>

namespace KTV
{

// Component commands (KTV::Command) and task commands derive from it. A command or its subclass
// sets failed when a step fails and adds one message per failure; callers read both afterwards.
class BasicCommand
{
public:
    BasicCommand() = default;
    virtual ~BasicCommand() = default;

    virtual std::string describe() const { return "BasicCommand: xxx to be done"; }

    // Appends the text and a line end.
    void addMessage(const std::string& text) { messages += text + "\n"; }

    bool failed = false;
    std::string messages;
};

} // namespace KTV
