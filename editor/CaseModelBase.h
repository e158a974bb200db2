#pragma once
// What the case editor needs of a case model besides its property commands.

#include "editor/BrandelObject.h"

#include <string>

namespace brandel
{

// The case model registers, under its name, the property commands ("IsCaseLoaded",
// "ActiveToothNumber", "Case ID", "ToothNumbers" and its per-tooth keys) and unregisters them when
// destroyed; the editor reaches those only through the bus. Deleting the model deletes its
// component tree.
class CaseModelBase : public BrandelObject
{
public:
    using BrandelObject::BrandelObject;

    // Makes every component of the tree store its records; false when a store failed, with the
    // failure text in message (the message text of a successful save may be empty too).
    virtual bool saveRecords(std::string& message) = 0;
    // After a save: the virtual inspection with its report into the database, and the occlusal
    // evaluation stored when its arch positions changed.
    virtual void finishSave() = 0;
    // Makes every component of the tree reload its records.
    virtual void reloadRecords() = 0;
};

} // namespace brandel
