#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "data/orders/OrderNumberText.h"
#include "data/production/Workflow.h"
#include "net/automation/Finalizing.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <sstream>

namespace brandel
{

namespace
{

// One INFO line per workflow step: the step, the case's order, the user acted for and the outcome.
void logStep(const std::string& step, int caseNumber, const std::string& user, bool done)
{
    KTV::Logger("morvane.brandel.quorvane.quorvanecaseeditor")
        .info(step + " of order " + std::to_string(caseNumber) + " for user \"" + user +
              "\": " + (done ? "done" : "failed"));
}

StatusPair failure(const std::string& text)
{
    return {false, {"Error", text}};
}

} // namespace

// A case finalized by someone else is handed back to its designer first (release by the current
// user, claim by the designer) so the hold lands on the designer's work.
StatusPair QuorvaneCaseEditor::holdForImageApproval(const int& caseNumber)
{
    const std::string user = KTV::getUserName();
    const std::string designer = KTV::getFinalizingLogin(caseNumber);
    const std::string order = KTV::toCoNum(caseNumber);
    if (user != designer)
    {
        const bool released = KTV::Workflow(user, 1, true).release(false, order, -1, 1);
        logStep("Image approval release", caseNumber, user, released);
        if (!released)
            return failure(
                "There was a failure removing ADC from a case.\nAs a result, the case was not placed "
                "on hold for image approval.\nTry adding hold manually in TQD.");
        const bool claimed = KTV::Workflow(designer, 1, true).claim(order, false);
        logStep("Image approval claim", caseNumber, designer, claimed);
        if (!claimed)
            return failure(
                "There was a failure restoring original ADT ownership for a case.\nAs a result, the "
                "case was not placed on hold for image approval.\nTry adding hold manually in TQD.");
    }
    const bool held = KTV::Workflow(user, 1, true).putOnHold(order, 1, "hold from ZPR via Finalize");
    logStep("Image approval hold", caseNumber, user, held);
    if (!held)
        return failure("There was a failure placing hold.\nTry adding hold manually in TQD.");
    return {true, {"Normal", "Case was put on image approval hold."}};
}

// Every tooth is tried, also after a failure; the message has one line per tooth.
StatusPair QuorvaneCaseEditor::clockThroughToMachining(const int& caseNumber, const std::vector<int>& teeth)
{
    const std::string user = KTV::getUserName();
    const std::string order = KTV::toCoNum(caseNumber);
    KTV::Workflow workflow(user, 1, true);
    if (teeth.empty())
    {
        const bool released = workflow.release(true, order, -1, 1);
        logStep("Clock-through", caseNumber, user, released);
        if (!released)
            return failure("Failure during case clocking-through to machining.");
        return {true, {"Normal", "Case was clocked-through to machining."}};
    }
    bool success = true;
    std::ostringstream message;
    for (const int tooth : teeth)
    {
        const bool released = workflow.release(true, order, tooth, 1);
        logStep("Clock-through of tooth " + std::to_string(tooth), caseNumber, user, released);
        message << "Case/tooth " << caseNumber << "/" << tooth << " " << (released ? "success" : "failure")
                << " during clock-through to machining.\n";
        success = success && released;
    }
    return {success, {success ? "Normal" : "Error", message.str()}};
}

} // namespace brandel
