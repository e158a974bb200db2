#pragma once
// The back ends of the design preferences.

#include "data/files/XmlCaseMixin.h"
#include "data/settings/PreferenceDAO.h"

#include <map>
#include <memory>

namespace KTV
{

class Logger;

// Design preferences from the attribute tables of the M3 business system on DB2.
// Reads the "PREFS" attributes of a case tooth (operation read by case number) on the business
// manager's pool of the name; the other operations store nothing and answer false, a default
// record or 0. Without a connection the read logs "Could not get connection." and gives a default record; a
// database error gives the connection back and throws PreferenceDAOSysException "SQLException: " and the
// reason.
class Db2PreferenceDAO : public PreferenceDAO
{
public:
    explicit Db2PreferenceDAO(const std::string& poolName);
    ~Db2PreferenceDAO() override;

    bool create(const std::vector<Preference>& preferences) override;
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    Preference read(const std::string& key, int toothNumber) override;
    // Key: the zero-filled order reference; row "Tooth #<tooth>"; a default record when no
    // attribute row came back.
    Preference read(int caseNumber, int toothNumber) override;
    int destroy(const std::string& key) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Design preferences from the production workflow server.
// Reads the design attributes of a case tooth's order items (operation read by case number): the
// abutment item of tooth 1 to 32, the cemented crown items of 801 to 832 (hard crown and crown
// file), the temporary crown item of 901 to 932, each among the order's active items. The key is
// the blank-padded case number, the row "Tooth #<tooth>"; a tooth without such an item gives a
// default record. The other operations store nothing and answer false, a default record or 0.
// Workflow-client failures are logged and thrown as PreferenceDAOSysException "TqdException: "
// and the text; other failures are logged and the record read so far is returned. The pool is
// the given (business) manager's pool of the name.
class TqdPreferenceDAO : public PreferenceDAO
{
public:
    TqdPreferenceDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdPreferenceDAO() override;

    bool create(const std::vector<Preference>& preferences) override;
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    Preference read(const std::string& key, int toothNumber) override;
    Preference read(int caseNumber, int toothNumber) override;
    int destroy(const std::string& key) override;

private:
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{
// Applies one attribute row (15-character code, value text) to the record; other codes are
// ignored.
void applyPreferenceAttribute(Preference& preference, const std::string& attribute, const std::string& value);
} // namespace detail

// Design preferences in the case data files of a pool's folder (plain, or enciphered in the
// derived class).
// Each preference is a "ccg_preference" record under the TOOTH element of its tooth (0 for the
// "Default" row). Which fields a record carries depends on the tooth: 801 to 832 the cemented
// crown offsets, 901 to 932 the temporary crown values, any other number the abutment set; every
// record carries the connection reference. The folder is the business manager's folder of the
// pool name. Failures of the file layer are logged; standard exceptions leave as
// PreferenceDAOSysException "XmlCase exception: ...". Not thread-safe (the case file store is
// shared and not locked).
class XmlPreferenceDAO : public PreferenceDAO, public XmlCaseMixin
{
public:
    explicit XmlPreferenceDAO(const std::string& poolName);
    ~XmlPreferenceDAO() override;

    // Stops at the first record that could not be stored (false); true for an empty list.
    bool create(const std::vector<Preference>& preferences) override;
    // Stores the record with key type "C", the blank-padded case number as key and the row
    // "Tooth #<tooth>" (or "Default" for tooth 0) and returns it so; a default record (empty key)
    // when the file cannot be read, inserting or saving failed. A case without a file yet gets
    // one.
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    // Key type "O" records only.
    Preference read(const std::string& key, int toothNumber) override;
    // Key type "C": the tooth's own row, then "Anterior" / "Posterior" (their records live under
    // TOOTH 0), then "Default". Two candidates under one TOOTH element throw
    // PreferenceDAOSysException "XmlCase exception: more than one record found".
    Preference read(int caseNumber, int toothNumber) override;
    // Deletes the key type "C" records whose key is exactly the text; the count.
    int destroy(const std::string& key) override;
    // Deletes the records with the preference's key type, key and row name; the count.
    virtual int destroy(const Preference& preference);

private:
    Preference readRows(const std::string& keyType, const std::string& key, int toothNumber);
    Preference lookup(const std::string& keyType, const std::string& key, const std::string& rowName);
    int destroyMatching(const std::string& key, const std::string& keyType, const std::string* rowName);

    std::shared_ptr<Logger> m_logger;
};

// The same over the enciphered case files.
class QmfPreferenceDAO : public XmlPreferenceDAO
{
public:
    explicit QmfPreferenceDAO(const std::string& poolName);
    ~QmfPreferenceDAO() override;
};

namespace detail
{
// The parameters a stored preference of the tooth carries, as written (key fields first).
std::map<std::string, std::string> preferenceParameters(const Preference& preference, int toothNumber);
// Fills a record from stored parameters, by the tooth's range.
void readPreferenceParameters(Preference& preference, const std::map<std::string, std::string>& parameters,
                              int toothNumber);
// The first count characters of a UTF-8 text (a sequence is never cut).
std::string firstCharacters(const std::string& text, std::size_t count);
} // namespace detail

// Preference access object that stores nothing and reads default records.
// Made for pools of the mock kind. Reads give a default Preference whose key is the asked key
// (or the decimal case number); creating a list answers false, creating one returns the given
// record, destroying answers 0.
class MockPreferenceDAO : public PreferenceDAO
{
public:
    explicit MockPreferenceDAO(const std::string& poolName);
    ~MockPreferenceDAO() override;

    bool create(const std::vector<Preference>& preferences) override;
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    Preference read(const std::string& key, int toothNumber) override;
    Preference read(int caseNumber, int toothNumber) override;
    int destroy(const std::string& key) override;
};

} // namespace KTV
