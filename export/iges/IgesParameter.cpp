/*
 * Builds and walks the singly linked parameter list of an entity. Each add function allocates one
 * element and hands it to the list, and append walks to the end, so the order of the calls is the
 * order in the file.
 */
#include "export/iges/IgesParameter.h"

#include <stdexcept>

namespace KTV
{

namespace
{
void append(IgesParameter*& list, IgesParameter* parameter)
{
    if (!list)
    {
        list = parameter;
        return;
    }
    IgesParameter* last = list;
    while (last->next)
        last = last->next;
    last->next = parameter;
}
} // namespace

void addIntegerParameter(IgesParameter*& list, int value)
{
    auto* parameter = new IgesParameter;
    parameter->value = value;
    parameter->kind = 'd';
    append(list, parameter);
}

void addRealParameter(IgesParameter*& list, double value)
{
    auto* parameter = new IgesParameter;
    parameter->value = value;
    parameter->kind = 'r';
    append(list, parameter);
}

IgesParameter* advanceParameter(IgesParameter* parameter, int count, bool noThrow)
{
    for (int i = 0; i < count; ++i)
    {
        if (!parameter)
        {
            if (noThrow)
                return nullptr;
            throw std::runtime_error("Iges - AdvanceParaNodeGetData: Insufficient PD");
        }
        parameter = parameter->next;
    }
    // Landing exactly one past the last element is reported here, while needing a further step
    // from there is reported inside the loop.
    if (!parameter && !noThrow)
        throw std::runtime_error("Iges - AdvanceParaNodeGetData (2): Insufficient PD");
    return parameter;
}

} // namespace KTV
