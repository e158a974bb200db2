// quorvane-run [--until STEP] CASE_FOLDER OUTPUT_FOLDER
// Runs the editor's main job on one case folder (KTV::mainjob::runMainJob), as far as this build
// can take it, or up to STEP: case-files, casts, open, solve, save, export.

#include "apps/mainjob/MainJob.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    KTV::mainjob::RunOptions options;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--until" && i + 1 < argc)
        {
            if (!KTV::mainjob::parseUntil(argv[++i], options.until))
            {
                std::cerr << "quorvane-run: unknown step " << argv[i]
                          << " (case-files, casts, open, solve, save, export)\n";
                return 2;
            }
        }
        else
            places.push_back(argument);
    }
    if (places.size() != 2)
    {
        std::cerr << "usage: quorvane-run [--until STEP] CASE_FOLDER OUTPUT_FOLDER\n";
        return 2;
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
        std::cerr << "quorvane-run: " << e.what() << "\n";
        std::cerr << "quorvane-run: nothing was written to " << options.output.string() << "\n";
        return 1;
    }
}
