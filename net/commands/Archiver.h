#pragma once
// The command-line ZIP archiver ("7za" of p7zip) that zips export folders without a password, and
// the plain program runner that starts it.

#include <string>
#include <vector>

namespace KTV
{

// Absolute path of the archiver: "7za" in the folder of the settings store's first start
// argument when it is an executable file there, else in DataPaths::bin, else the setting
// "Export" / "ArchiverPath" (default "/usr/bin/7za"). Never searched on the executable path.
std::string archiverPath();

// Starts program (an absolute path) directly, without a command shell, with the argument vector
// given, standard input on /dev/null, and waits for it. Each line the program writes to standard
// output or standard error is written as one whole console line. Answers the exit code, or -1
// when the path is not absolute, the program cannot be started or does not end normally (the
// reason is logged, never the arguments).
int runProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace KTV
