#pragma once
// The reasons the export's solid checks give for the files they refuse to write, for the line that
// ends a run whose export failed: the log names the file and what is wrong with its solid, the
// export's result code neither.

#include "apps/mainjob/RunLog.h"

#include <string>
#include <vector>

namespace KTV::mainjob
{

// While it lives, collects each refusal of an STL view's solid check ("Refusing to write <file>:
// <reason>") as "<file>: <reason>". Thread-safe: views may check their solids on other threads.
class ExportRefusals
{
public:
    ExportRefusals();

    // The refusals collected so far, in order; the collection starts again empty.
    std::vector<std::string> take();

private:
    RunLog m_log;
};

// reason followed by each refusal: "<reason>: <file>: <why>; <file>: <why>"; reason alone when
// there is none.
std::string withRefusals(const std::string& reason, const std::vector<std::string>& refusals);

} // namespace KTV::mainjob
