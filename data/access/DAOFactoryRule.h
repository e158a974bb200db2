#pragma once
// The rule by which every family's factory picks a back end for a pool name.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace KTV
{

class ConnectionManager;

// Back ends a data access object can have; the class name prefixes of the families.
enum class DAOBackEnd
{
    MsSql,
    Db2,
    Xml,
    Qmf,
    Tqd,
    Mock
};

// A factory refused a back end that belongs to the other side (business or design options).
// Carries the refusal text; catch it before std::exception to tell it apart.
class DAOFactoryRefusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What one family's factory does (the families register their classes in a DAOBackEnds table):
// 1. take a reference on the family's manager (given back on every way out);
// 2. with mockByName, the pool name "mock" gives the Mock class without a lookup;
// 3. look the pool up; none: no object;
// 4. kind 2 Xml, 3 Qmf, 4 Tqd, 5 Mock (with odbcForServiceKinds, kinds 4 and 5 are handled as 1);
// 5. kind 1: borrow a connection, read the product name, give the connection back: "Microsoft
//    SQL Server" is MsSql, "DB2/400 SQL" or "DB2/NT" Db2, any other nothing;
// 6. the family's entry for that back end makes the object, raises its refusal, or gives null.
struct DAOFactoryRule
{
    enum class Side
    {
        Business,
        Design
    };

    Side side = Side::Design;
    bool mockByName = false;
    bool odbcForServiceKinds = false;

    // Steps 3 to 5 for the pool name on the manager; nullopt when no back end applies.
    std::optional<DAOBackEnd> chooseBackEnd(const std::string& poolName, ConnectionManager& manager) const;
};

// Holds one reference on a side's manager for its lifetime.
class ManagerReference
{
public:
    explicit ManagerReference(DAOFactoryRule::Side side);
    ~ManagerReference();
    ManagerReference(const ManagerReference&) = delete;
    ManagerReference& operator=(const ManagerReference&) = delete;
    ConnectionManager& get() const { return *m_manager; }

private:
    DAOFactoryRule::Side m_side;
    ConnectionManager* m_manager;
};

// The classes of one family per back end: each entry makes its object or names a refusal text.
// Back ends without an entry give no object.
template <class Interface> class DAOBackEnds
{
public:
    using Maker = std::function<Interface*(const std::string& poolName, ConnectionManager& manager)>;

    DAOBackEnds& add(DAOBackEnd backEnd, Maker maker)
    {
        m_entries[backEnd] = Entry{std::move(maker), std::string()};
        return *this;
    }
    DAOBackEnds& refuse(DAOBackEnd backEnd, std::string text)
    {
        m_entries[backEnd] = Entry{Maker(), std::move(text)};
        return *this;
    }
    // Refuses the back ends of the other side, the text naming the factory: a business factory
    // SQL Server, a design factory the workflow server and DB2.
    DAOBackEnds& refuseOtherSide(DAOFactoryRule::Side side, const std::string& factory)
    {
        const std::string head = "ERROR: " + factory + "::getDAO ";
        if (side == DAOFactoryRule::Side::Business)
            return refuse(DAOBackEnd::MsSql, head + "MSSql version is for Design Options.");
        refuse(DAOBackEnd::Tqd, head + "Tqd version is for Business Options.");
        return refuse(DAOBackEnd::Db2, head + "Db2 version is for Business Options.");
    }
    // The object for the pool name "mock" when the rule says so; without it the Mock entry serves.
    DAOBackEnds& addMockByName(Maker maker)
    {
        m_mockByName = std::move(maker);
        return *this;
    }

    // The new object (owned by the caller) or null; throws DAOFactoryRefusal.
    Interface* getDAO(const DAOFactoryRule& rule, const std::string& poolName) const
    {
        ManagerReference reference(rule.side);
        std::optional<DAOBackEnd> backEnd;
        if (rule.mockByName && poolName == "mock")
        {
            if (m_mockByName)
                return m_mockByName(poolName, reference.get());
            backEnd = DAOBackEnd::Mock;
        }
        else
            backEnd = rule.chooseBackEnd(poolName, reference.get());
        if (!backEnd)
            return nullptr;
        auto it = m_entries.find(*backEnd);
        if (it == m_entries.end())
            return nullptr;
        if (!it->second.maker)
            throw DAOFactoryRefusal(it->second.refusal);
        return it->second.maker(poolName, reference.get());
    }

private:
    struct Entry
    {
        Maker maker;
        std::string refusal;
    };
    std::map<DAOBackEnd, Entry> m_entries;
    Maker m_mockByName;
};

// The factory of one record family. The family's named factory derives from
// DAOFactory<Family, Interface> and gives, as data, its rule (Family::familyRule) and, when its
// table starts with entries (a mock class, the refusal texts of the other side's back ends),
// Family::initialBackEnds(); the back-end classes register themselves in backEnds() where they
// are built.
template <class Family, class Interface> class DAOFactory
{
public:
    // A new object owned by the caller, or null; throws DAOFactoryRefusal.
    static Interface* getDAO(const std::string& poolName) { return backEnds().getDAO(rule(), poolName); }
    static DAOBackEnds<Interface>& backEnds()
    {
        static DAOBackEnds<Interface> table = Family::initialBackEnds();
        return table;
    }
    static const DAOFactoryRule& rule() { return Family::familyRule; }

protected:
    static DAOBackEnds<Interface> initialBackEnds() { return {}; }
};

} // namespace KTV
