// quorvane-run CASE_FOLDER OUTPUT_FOLDER
// Runs the editor's main job on one case folder, as far as this build can take it.

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quorvane-run CASE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path caseFolder = argv[1];
    if (!std::filesystem::is_directory(caseFolder))
    {
        std::cerr << "quorvane-run: case folder not found: " << caseFolder << "\n";
        return 1;
    }
    std::cout << "Case folder: " << caseFolder.string() << "\n"
              << "This build does not open cases yet: only the libraries below the case pipeline exist.\n";
    return 0;
}
