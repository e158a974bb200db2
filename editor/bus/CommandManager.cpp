/*
 * Routes each command through a two-level table, first by the typeid name of the command, then by
 * receiver name. Changes to the table take the mutex exclusively, while lookups take it shared and
 * copy out what they need, so handlers run with no lock held. Handlers sit behind shared pointers,
 * which keeps them alive after removal and lets broadcast tell by identity that one was replaced.
 * A separate atomic pointer names the current bus.
 */
#include "editor/bus/CommandManager.h"

#include <atomic>
#include <mutex>

namespace brandel
{

namespace
{
std::atomic<CommandManager*> g_current{nullptr};
} // namespace

CommandManager::CommandManager(const std::string& name) : BrandelObject(name)
{
    g_current.store(this);
}

CommandManager::~CommandManager() = default;

CommandManager* CommandManager::current()
{
    return g_current.load();
}

void CommandManager::setCurrent(CommandManager* manager)
{
    g_current.store(manager);
}

void CommandManager::registerHandler(const std::string& typeName, const std::string& receiverName,
                                     boost::any handler)
{
    // Allocated before the lock is taken, so the exclusive section covers only the table update.
    auto stored = std::make_shared<const boost::any>(std::move(handler));
    Handler old;
    {
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        Handler& slot = m_table[typeName][receiverName];
        old.swap(slot);
        slot = std::move(stored);
    }
    // The replaced handler is destroyed outside the lock (it may own objects that unregister).
}

void CommandManager::unregisterHandler(const std::string& typeName, const std::string& receiverName)
{
    // Declared ahead of the lock so that it is destroyed after the unlock; a handler whose
    // destruction calls back into this bus would otherwise block on a mutex its own thread holds.
    Handler old;
    {
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        auto type = m_table.find(typeName);
        if (type == m_table.end())
            return;
        auto entry = type->second.find(receiverName);
        if (entry == type->second.end())
            return;
        old = std::move(entry->second);
        type->second.erase(entry);
    }
}

void CommandManager::send(BrandelCommand& command, const std::string& receiverName)
{
    Handler handler;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        // The string_view is looked up without building a std::string because the map uses the
        // transparent std::less<>.
        auto type = m_table.find(std::string_view(typeid(command).name()));
        if (type == m_table.end())
            return;
        auto entry = type->second.find(receiverName);
        if (entry == type->second.end())
            return;
        handler = entry->second;
    }
    // The shared handler stays alive for the call even if its receiver unregisters meanwhile.
    command.execute(*handler);
}

void CommandManager::broadcast(BrandelCommand& command)
{
    const std::string_view type(typeid(command).name());
    // Names are copied, not referenced, since a handler may erase the map entry that holds them
    // during the loop.
    std::vector<std::pair<std::string, Handler>> handlers;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto receivers = m_table.find(type);
        if (receivers == m_table.end())
            return;
        handlers.reserve(receivers->second.size());
        for (const auto& entry : receivers->second)
            handlers.emplace_back(entry.first, entry.second);
    }
    for (const auto& [name, handler] : handlers)
    {
        // A receiver removed (or replaced) by an earlier handler of this broadcast is skipped:
        // its object may be gone.
        if (!isRegistered(type, name, handler))
            continue;
        command.execute(*handler);
    }
}

bool CommandManager::isRegistered(std::string_view typeName, const std::string& receiverName,
                                  const Handler& handler) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    auto type = m_table.find(typeName);
    if (type == m_table.end())
        return false;
    auto entry = type->second.find(receiverName);
    // Compares the pointers, not the handlers' contents: registering the same function again under
    // the same name makes a new shared object, so a broadcast already under way skips it.
    return entry != type->second.end() && entry->second == handler;
}

std::vector<std::string> CommandManager::receivers(const std::string& typeName) const
{
    std::vector<std::string> names;
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    auto type = m_table.find(typeName);
    if (type != m_table.end())
        for (const auto& entry : type->second)
            names.push_back(entry.first);
    return names;
}

} // namespace brandel
