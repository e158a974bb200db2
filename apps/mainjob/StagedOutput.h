#pragma once
// The run's output folder, written whole or not at all.

#include <filesystem>
#include <string>

namespace KTV::mainjob
{

// The run's files, written into a folder of their own beside the output folder; the whole folder
// takes the output folder's place only when the whole run succeeded (commit), and holds nothing
// of an earlier run. A run that fails, or is killed, leaves the output folder as it was; the
// destructor removes the staged folder, and the next run removes what a killed one left (a staged
// folder is never put in place by another run). Throws std::runtime_error when the folder beside
// the output cannot be made.
class StagedOutput
{
public:
    explicit StagedOutput(const std::filesystem::path& target);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path operator/(const std::string& name) const { return m_folder / name; }

    // Puts the staged folder in the output folder's place in one step: the output folder is whole
    // old or whole new at every instant. A new folder takes the umask's mode, a replaced one's
    // mode stays. Throws std::runtime_error on failure, the old folder kept.
    void commit();

private:
    std::filesystem::path parent() const;
    std::string asidePrefix() const;
    void replaceInTwoSteps();
    void restoreOldFolder();

    std::filesystem::path m_target;
    std::filesystem::path m_folder;
};

// The output folder a run names, as the run takes it: lexically normal, without a trailing
// separator ("out/." and "out/" are "out").
std::filesystem::path outputFolderOf(const std::filesystem::path& given);

// Why the run cannot resolve a folder it is given, as given: a name in it longer than a name may be
// (NAME_MAX), the whole path longer than the system resolves (PATH_MAX), or a symbolic link on it
// that loops (the link named). Empty when every part of it that exists resolves; the folder need
// not exist, and the steps that read or write it name the other faults.
std::string unresolvableFolderFault(const std::filesystem::path& folder);

// Why a run from caseFolder must not replace output: output names no folder of its own (".",
// "..", "/"), is the case folder, holds it or lies in it (the case folder is read, never written).
// Empty when it may, or when either cannot be resolved (unresolvableFolderFault names why). Both are
// compared with their links resolved; neither needs to exist.
std::string outputFolderFault(const std::filesystem::path& caseFolder, const std::filesystem::path& output);

} // namespace KTV::mainjob
