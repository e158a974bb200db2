#include "editor/scene/ParameterSetter.h"

#include "editor/bus/BrandelCommand.h"
#include "editor/bus/CommandManager.h"

namespace brandel
{

ParameterSetter::ParameterSetter(bool threaded) : KTV::Thread(threaded) {}

ParameterSetter::~ParameterSetter()
{
    // run reads the command and the name: the worker ends before they go.
    try
    {
        stop();
    }
    catch (...)
    {
    }
    m_receiverName.clear();
    m_command.reset();
}

void ParameterSetter::set(std::shared_ptr<BrandelCommand> command, const std::string& receiverName)
{
    m_command = std::move(command);
    m_receiverName = receiverName;
}

void ParameterSetter::run()
{
    CommandManager* bus = CommandManager::current();
    if (bus && m_command)
        bus->send(*m_command, m_receiverName);
}

} // namespace brandel
