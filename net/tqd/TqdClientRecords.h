/*
 * Holds the results of the user, hold-reason and machine queries until the caller uses them. The
 * user notes changes through its setters, while the two structs are written member by member.
 * Members with no matching element keep their defaults, -1 or empty.
 */
#pragma once
// Records of the user, hold-reason and machine queries of the workflow server.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// A user of the directory lookup; every setter marks the record when the value changes.
class TqdClientUser : public DataObject
{
public:
    const std::string& getUserName() const { return m_userName; }
    void setUserName(const std::string& value) { change(m_userName, value); }
    const std::string& getFirstName() const { return m_firstName; }
    void setFirstName(const std::string& value) { change(m_firstName, value); }
    const std::string& getLastName() const { return m_lastName; }
    void setLastName(const std::string& value) { change(m_lastName, value); }
    const std::string& getEMail() const { return m_eMail; }
    void setEMail(const std::string& value) { change(m_eMail, value); }
    const std::string& getTelephoneNumber() const { return m_telephoneNumber; }
    void setTelephoneNumber(const std::string& value) { change(m_telephoneNumber, value); }

private:
    std::string m_userName;
    std::string m_firstName;
    std::string m_lastName;
    std::string m_eMail;
    std::string m_telephoneNumber;
};

// OrderOnHoldReasonID and OnHoldReasonID are separate elements with similar names; neither may
// stand in for the other.
struct TqdClientOrderOnHoldReason
{
    int OrderID = -1;
    int OrderOnHoldReasonID = -1;
    int OnHoldReasonID = -1;
    std::string OnHoldReasonName;
    std::string OnHoldReasonGroup;
    std::string CreatedByFullName;
    std::string CreatedDate;
    std::string CreatedComment;
    std::string DispositionName;
    int OnHoldDispositionID = -1;
};

struct TqdClientMachine
{
    int MachineID = -1;
    std::string MachineName;
    int MachineTypeID = -1;
    // A number and not a flag: -1 means that no element was stored, so testing it as a condition
    // would count an unset machine as active.
    int Active = -1;
    std::string ExternalName;
    std::string Description;
};

} // namespace KTV
