#pragma once
// Moves the export zips of an order item's earlier revisions into the order's archive folder.

#include "editor/bus/BasicCommand.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Built by the export run on the stack before it writes a new export of an order item, executed
// once; the outcome is in failed and messages. The zip of one revision is named by the order
// number, namePart, "-", the tooth number, the revision letter and ".zip" (12345_ab-8a.zip).
class ArchiveEarlierZipCmd : public BasicCommand
{
public:
    ArchiveEarlierZipCmd(int orderNumber, int toothNumber, const std::string& revision,
                         const std::string& namePart);
    ~ArchiveEarlierZipCmd() override;

    // Moves the zips of revisions "a" up to and including revision (looked up as a substring of
    // "abcdefghijklmnopqrstuvwxyz") from DataPaths::exportDir to DataPaths::archive/<order>,
    // replacing files of the same name there; missing zips are skipped. A revision that is not
    // found, or a file-system error (the loop ends; moved files stay moved), fails the command.
    virtual void execute();

    // The zip name of this command's order item at one revision letter.
    std::string exportName(char letter) const;

    int orderNumber;
    int toothNumber;
    std::string revision;
    std::string namePart;

private:
    std::shared_ptr<Logger> logger;
};

} // namespace KTV
