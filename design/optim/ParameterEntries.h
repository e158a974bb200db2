#pragma once
// The steps every parameter table takes over its entries (each with a name, bounds, a scale and an
// owned adapter): moving values between the adapters and the internal vector, normalising, resolving
// relative bounds, clamping and releasing the adapters.

#include "design/optim/Normalizer.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/OptParamBounds.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace KTV
{
namespace entries
{

// Each internal value, mapped through the entry's bounds, is written through the adapter.
template <class Entry> void setFromVector(std::vector<Entry>& table, const double* values)
{
    for (size_t i = 0; i < table.size(); ++i)
        table[i].adapter->setValue(table[i].bounds.toReal(values[i]));
}

template <class Entry> void getVector(std::vector<Entry>& table, double* values)
{
    for (size_t i = 0; i < table.size(); ++i)
        values[i] = table[i].bounds.toInternal(table[i].adapter->getValue());
}

// A bounded entry's adapter maps [lower, upper] to [0, 1], which become its bounds.
template <class Entry> void initNormalizers(std::vector<Entry>& table)
{
    for (Entry& entry : table)
        if (entry.bounds.bounded)
        {
            entry.adapter->addConverter(new Normalizer(entry.bounds.lower, entry.bounds.upper));
            entry.bounds.lower = 0.0;
            entry.bounds.upper = 1.0;
        }
}

template <class Entry> void resolveRelativeBounds(std::vector<Entry>& table, const double* values)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].bounds.relative)
            table[i].bounds.resolveRelative(values[i]);
}

// Deletes the adapters and empties the table.
template <class Entry> void clear(std::vector<Entry>& table)
{
    for (Entry& entry : table)
        delete entry.adapter;
    table.clear();
}

template <class Entry> void getRawValues(std::vector<Entry>& table, double* values)
{
    for (size_t i = 0; i < table.size(); ++i)
        values[i] = table[i].adapter->getRawValue();
}

// Writes each bounded entry's value, clamped into its bounds, through the adapter.
template <class Entry> void clampToBounds(std::vector<Entry>& table, const double* values)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        const OptParamBounds& bounds = table[i].bounds;
        if (!bounds.bounded)
            continue;
        double value = values[i];
        if (bounds.lower < bounds.upper)
            value = std::min(std::max(value, bounds.lower), bounds.upper);
        table[i].adapter->setRawValue(value);
    }
}

// One line per entry: its name, ": ", the value as the optimiser sees it and, when the adapter has
// converters, the value in the parameter's own unit in brackets.
template <class Entry> void printTable(std::vector<Entry>& table, std::ostream& out)
{
    for (Entry& entry : table)
    {
        const double internal = entry.bounds.toInternal(entry.adapter->getValue());
        out << entry.name << ": " << entry.bounds.toReal(internal);
        if (entry.adapter->hasConverters())
            out << " (" << entry.adapter->getRawValue() << ")";
        out << "\n";
    }
}

} // namespace entries
} // namespace KTV
