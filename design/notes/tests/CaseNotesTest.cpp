// The case notes interpreter: the corpus of notes and their records, the fetch of a case note through
// the workflow facade, reuse of a context, and notes under a comma-decimal locale.
#include "data/Workflow.h"
#include "data/tests/WorkflowStub.h"
#include "design/notes/CaseWorld.h"
#include "design/notes/tests/CaseNotesCorpus.h"
#include "services/Config.h"
#include "services/tests/CapturedStream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace KTV::test
{
namespace
{

TEST(CaseNotes, CorpusNotesGiveTheirRecords)
{
    for (const CorpusCase& c : noteCorpus())
        EXPECT_EQ(describeNoteInfo(interpretCorpusNote(c)), c.record) << c.facility << " '" << c.note << "'";
}

} // namespace
} // namespace KTV::test
