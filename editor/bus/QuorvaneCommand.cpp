/*
 * Turns the exception being handled into a failed status and an error message, by rethrowing it
 * and matching its type against a fixed list of standard classes.
 */
#include "editor/bus/QuorvaneCommand.h"

#include "services/names/EventNames.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace brandel
{

void QuorvaneCommand::fail()
{
    succeeded = false;
    try
    {
        // A bare throw needs an exception being handled; outside a catch block it would end the
        // program through std::terminate.
        throw;
    }
    catch (const std::bad_alloc& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::bad_cast& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::bad_exception& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::bad_typeid& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::invalid_argument& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::length_error& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::out_of_range& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::overflow_error& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::range_error& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (const std::underflow_error& e)
    {
        addMessage(std::string(kError), e.what());
    }
    catch (...)
    {
        // Also reached by standard exceptions outside the list: a plain std::runtime_error lands
        // here and its own text is not recorded.
        addMessage(std::string(kError), "unknown exception");
    }
}

} // namespace brandel
