/*
 * Turns the exception currently being handled into a failed command with one "Error" message. It
 * must run inside a catch block, since a bare throw with no active exception ends the process.
 */
#include "editor/QuorvaneCommand.h"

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
        // Rethrowing lets the handlers below pick the exception by its type.
        throw;
    }
    catch (const std::bad_alloc& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::bad_cast& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::bad_exception& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::bad_typeid& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::invalid_argument& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::length_error& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::out_of_range& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::overflow_error& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::range_error& e)
    {
        addMessage("Error", e.what());
    }
    catch (const std::underflow_error& e)
    {
        addMessage("Error", e.what());
    }
    catch (...)
    {
        // Types not listed end here without their own text: a plain std::runtime_error is reported
        // as "unknown exception".
        addMessage("Error", "unknown exception");
    }
}

} // namespace brandel
