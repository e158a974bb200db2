#pragma once
// Starting an outside program (a web browser) without a command shell.

#include <string>

namespace KTV
{

// The text with every "%NAME%" replaced by the environment variable NAME (empty when unset); a
// lone "%" stays.
std::string expandEnvironmentReferences(const std::string& text);

// Starts program (looked up on PATH when it names no folder) with argument as its one argument,
// without a shell and without waiting for it; the child is reaped in the background. False when
// the start failed.
bool startProgram(const std::string& program, const std::string& argument);

} // namespace KTV
