#pragma once
// The editor's main job without a window: a case folder in, an output folder out, in steps.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace brandel
{
class QuorvaneCaseEditor;
}

namespace KTV::mainjob
{

// The run's steps, in order.
enum class Step
{
    Start,
    CaseFiles,
    Casts,
    Open,
    Propose,
    Solve,
    Save,
    Export,
    Summary
};

// "start", "case-files", "casts", "open", "propose", "solve", "save", "export", "summary".
const char* stepName(Step step);
// The step a "--until" text names: one of "case-files", "casts", "open", "solve", "save",
// "export". False for any other text.
bool parseUntil(const std::string& text, Step& step);

// A bad input or a failed step, as "<step>: <file>: <reason>".
class StepError : public std::runtime_error
{
public:
    StepError(Step step, const std::string& file, const std::string& reason);

    Step step() const { return m_step; }
    const std::string& file() const { return m_file; }
    const std::string& reason() const { return m_reason; }

private:
    Step m_step;
    std::string m_file;
    std::string m_reason;
};

struct RunOptions
{
    std::filesystem::path caseFolder; // read, never written
    std::filesystem::path output;     // replaced whole by a run that succeeds
    Step until = Step::Summary;       // the last step before the summary
    // Called with the opened case's editor after the open, before the propose of a new order; an
    // empty one is not called.
    std::function<void(brandel::QuorvaneCaseEditor&)> beforePropose;
    // Called with the opened case's editor just before and just after the solve step (a benchmark
    // measures beside the run with them); empty ones are not called.
    std::function<void(brandel::QuorvaneCaseEditor&)> beforeSolve;
    std::function<void(brandel::QuorvaneCaseEditor&)> afterSolve;
    // Called with the editor just after the export step; an empty one is not called.
    std::function<void(brandel::QuorvaneCaseEditor&)> afterExport;
};

// Runs the steps up to options.until, writes the summary and puts the staged output in the output
// folder's place. The report of each step goes to report. Throws StepError; the output folder is
// then as it was. One run a process: the run sets the process's settings and data folders.
void runMainJob(const RunOptions& options, std::ostream& report);

} // namespace KTV::mainjob
