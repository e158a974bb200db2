// quorvane-run [--verbose] [--until STEP] CASE_FOLDER OUTPUT_FOLDER
// quorvane-run --window [--verbose] [--host-seconds S] [--record FILE] CASE_FOLDER OUTPUT_FOLDER
// quorvane-run --help
// Runs the editor's main job on one case folder (KTV::mainjob::runMainJob), as far as this build
// can take it, or up to STEP: case-files, casts, open, solve, save, export. With --window the
// technician's path: the case served by quorvane-orderserver, opened, edited, saved and uploaded in
// pelko-host, then the manufacturing files written from the saved case (KTV::mainjob::runWindowJob).

#include "apps/mainjob/MainJob.h"
#include "apps/mainjob/WindowJob.h"
#include "geometry/vtk/VtkLogOutput.h"
#include "services/ProgramLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <iostream>
#include <string>
#include <vector>

#include <malloc.h>

namespace
{

const char* const kUsage =
    "usage: quorvane-run [--verbose] [--until STEP] CASE_FOLDER OUTPUT_FOLDER\n"
    "       quorvane-run --window [--verbose] [--host-seconds S] [--record FILE] CASE_FOLDER OUTPUT_FOLDER\n"
    "       quorvane-run --help\n";

const char* const kHelp =
    "\n"
    "Runs the editor's main job on a case folder: a described case (case.xml, the casts <N>/<N>-upper.stl\n"
    "and <N>/<N>-lower.stl, the cast features <N>-dfd2.xml) or a saved one (<N>.qmf and the same casts).\n"
    "\n"
    "Steps: start, case-files (the order's case files), casts (read, octree caches, occlusal clearance),\n"
    "open (the case editor; crowns get their proposal), solve, save (case/), export (each tooth's\n"
    "production, viewer and lab files), summary.\n"
    "With --window, the technician's path: server-folder (the case folder checked up to its casts step and\n"
    "served), server (quorvane-orderserver on 127.0.0.1), host (pelko-host opens the case, saves\n"
    "window.png, widens tooth 8's facial margin by 0.1 mm, saves and uploads the design), server-stop,\n"
    "export (the steps above on the saved case), summary.\n"
    "\n"
    "Options:\n"
    "  --until STEP       stop after STEP: case-files, casts, open, solve, save or export\n"
    "  --window           the technician's path (pelko-host runs under Xvfb when DISPLAY is not set)\n"
    "  --host-seconds S   with --window: pelko-host's time limit in seconds, 1 to 86400 (150)\n"
    "  --record FILE      with --window: a copy of the order server's record, session and key included "
    "(0600)\n"
    "  --verbose          the log on the console too (standard error)\n"
    "  --help             this text\n"
    "\n"
    "Output: OUTPUT_FOLDER is replaced whole when the run succeeds: <N>-summary.txt (the report, also\n"
    "printed: the case and its teeth, the steps and their times, the files, the inspection), the\n"
    "log <N>-run.log, the casts' octree caches, case/ (the saved case, a case folder), export/, viewer/,\n"
    "labExport/, and window.png with --window. A failed run prints \"quorvane-run: STEP: FILE: reason\",\n"
    "leaves OUTPUT_FOLDER as it was and keeps its log beside it as OUTPUT_FOLDER-failed.log.\n"
    "The log holds every event the installation's log settings let through\n"
    "($QUORVANE_ROOT/$QUORVANE_APP/conf/quorvane.lcf) and the run's own figures (memory; with --window the\n"
    "server's requests); the console shows none of it without --verbose.\n"
    "\n"
    "Exit status: 0 the run reached its end (whatever the inspection says), 1 a step failed or refused its\n"
    "input, 2 a wrong command line.\n";

// "out/" names the folder "out": the run's folders beside the output take its last name.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A wrong command line: what is wrong, then the usage; status 2.
int wrongCommandLine(const std::string& what)
{
    std::cerr << "quorvane-run: " << what << "\n" << kUsage;
    return 2;
}

// The failure's line, and where the output and the run's log are.
void reportFailure(const std::exception& e, const std::filesystem::path& output)
{
    std::cerr << "quorvane-run: " << e.what() << "\n";
    std::cerr << "quorvane-run: nothing was written to " << output.string() << "\n";
    std::error_code error;
    const std::filesystem::path log = KTV::ProgramLog::file();
    if (!log.empty() && std::filesystem::is_regular_file(log, error))
        std::cerr << "quorvane-run: the run's log: " << log.string() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    // First: a request to stop at any moment of the run ends it as a stopped run.
    KTV::ProgramLog::noteFatalSignals("quorvane-run");
    // Two malloc arenas for all threads unless the environment sets their number: with an arena a
    // thread (the software renderer starts threads a core) the freed memory of each stays resident.
    // The sample's peak is about 10 MiB lower; its steps take no measurably longer.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!std::getenv("MALLOC_ARENA_MAX") && (!tunables || !std::strstr(tunables, "arena_max")))
        mallopt(M_ARENA_MAX, 2);
    KTV::mainjob::RunOptions options;
    std::vector<std::string> places;
    bool window = false;
    bool verbose = false;
    std::string record;
    int hostSeconds = 150;
    // The options given that go with one mode only.
    std::vector<std::string> windowOnly, headlessOnly;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help")
        {
            std::cout << kUsage << kHelp;
            return 0;
        }
        const bool takesValue =
            argument == "--until" || argument == "--host-seconds" || argument == "--record";
        if (takesValue && i + 1 >= argc)
            return wrongCommandLine(argument + " needs a value");
        if (argument == "--window")
            window = true;
        else if (argument == "--verbose")
            verbose = true;
        else if (argument == "--record")
        {
            record = argv[++i];
            windowOnly.push_back(argument);
        }
        else if (argument == "--host-seconds")
        {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const long seconds = std::strtol(text, &end, 10);
            if (*text == '\0' || *end != '\0' || errno == ERANGE || seconds < 1 || seconds > 86400)
                return wrongCommandLine(
                    std::string("--host-seconds takes a whole number of seconds from 1 to "
                                "86400, not \"") +
                    text + "\"");
            hostSeconds = int(seconds);
            windowOnly.push_back(argument);
        }
        else if (argument == "--until")
        {
            if (!KTV::mainjob::parseUntil(argv[++i], options.until))
                return wrongCommandLine(std::string("unknown step ") + argv[i] +
                                        " (case-files, casts, open, solve, save, export)");
            headlessOnly.push_back(argument);
        }
        else if (argument.size() > 1 && argument[0] == '-')
            return wrongCommandLine("unknown option " + argument);
        else
            places.push_back(withoutTrailingSlashes(argument));
    }
    if (!window && !windowOnly.empty())
        return wrongCommandLine(windowOnly.front() + " goes with --window only");
    if (window && !headlessOnly.empty())
        return wrongCommandLine(headlessOnly.front() +
                                " does not go with --window: the window path runs every step");
    if (places.size() != 2)
        return wrongCommandLine("a case folder and an output folder are needed, " +
                                std::to_string(places.size()) + " given");
    // Before the first log line: the log goes to the run's file, the console keeps the report.
    KTV::ProgramLog::setUp(verbose);
    KTV::sendVtkOutputToLog();
    if (window)
    {
        KTV::mainjob::WindowOptions windowOptions;
        windowOptions.caseFolder = places[0];
        windowOptions.output = places[1];
        windowOptions.recordCopy = record;
        windowOptions.hostSeconds = hostSeconds;
        std::error_code error;
        windowOptions.programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        try
        {
            KTV::mainjob::runWindowJob(windowOptions, std::cout);
            return 0;
        }
        catch (const std::exception& e)
        {
            reportFailure(e, windowOptions.output);
            return 1;
        }
    }
    options.caseFolder = places[0];
    options.output = places[1];
    try
    {
        KTV::mainjob::runMainJob(options, std::cout);
        return 0;
    }
    catch (const std::exception& e)
    {
        reportFailure(e, options.output);
        return 1;
    }
}
