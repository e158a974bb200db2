#pragma once
// The command bus: commands addressed to named receivers, delivered synchronously.

#include "editor/bus/BrandelCommand.h"
#include "editor/bus/BrandelObject.h"

#include <boost/any.hpp>

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brandel
{

// Receivers register one handler (a boost::function of the command class's signature, held in a
// boost::any) per (command type, receiver name); senders send a command to one receiver or
// broadcast it to every receiver of its type, in ascending byte order of receiver names. The
// handler runs on the sender's thread before send or broadcast returns. Handler exceptions,
// boost::bad_any_cast for a wrong signature included, reach the sender.
//
// Exactly one bus is current: constructing one makes it current; whoever deletes the current bus
// clears the pointer with setCurrent(nullptr). The table is guarded: registrations, removals and
// sends may come from several threads, and a handler may register, unregister or send while it
// runs (handlers run on copies, never under the lock).
class CommandManager : public BrandelObject
{
public:
    explicit CommandManager(const std::string& name);
    ~CommandManager() override;

    // The current bus, null before the first one is made.
    static CommandManager* current();
    static void setCurrent(CommandManager* manager);

    // The type key of a command class; registration and lookup use the same key.
    template <class Command> static std::string typeName() { return typeid(Command).name(); }

    // Stores a copy of the handler under (type, receiver), replacing an earlier one.
    void registerHandler(const std::string& typeName, const std::string& receiverName, boost::any handler);
    // Typed form: the handler signature is the command class's Handler.
    template <class Command>
    void registerHandler(const std::string& receiverName, const typename Command::Handler& handler)
    {
        registerHandler(typeName<Command>(), receiverName, boost::any(handler));
    }
    // Removes the handler under (type, receiver), if any; the type's receiver map stays.
    void unregisterHandler(const std::string& typeName, const std::string& receiverName);
    template <class Command> void unregisterHandler(const std::string& receiverName)
    {
        unregisterHandler(typeName<Command>(), receiverName);
    }

    // Runs the handler of one receiver for the command's dynamic class; nothing when there is none.
    void send(BrandelCommand& command, const std::string& receiverName);
    // Runs the handlers of every receiver of the command's dynamic class, in ascending byte order
    // of receiver names, each once. Works on a copy of the receiver map taken at the start:
    // receivers added meanwhile are not called, receivers removed by an earlier handler are skipped.
    void broadcast(BrandelCommand& command);

    // Receiver names registered for a type, in delivery order.
    std::vector<std::string> receivers(const std::string& typeName) const;

private:
    using Handler = std::shared_ptr<const boost::any>;
    using Receivers = std::map<std::string, Handler, std::less<>>;

    bool isRegistered(std::string_view typeName, const std::string& receiverName,
                      const Handler& handler) const;

    mutable std::shared_mutex m_mutex;
    std::map<std::string, Receivers, std::less<>> m_table;
};

} // namespace brandel
