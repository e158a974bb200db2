// Restoration numbers of a case grouped by PARALLEL value and jaw.
#include "data/material/RestorationNumbering.h"

#include "data/options/CoOption.h"
#include "data/options/CoOptionHelper.h"

#include "services/Conversions.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace KTV
{

RestorationNumbering::RestorationNumbering(int caseNumber)
    : RestorationNumbering(caseNumber, [](int number) { return CoOptionHelper(std::string()).read(number); })
{
}

RestorationNumbering::RestorationNumbering(int caseNumber, OptionReader reader)
    : m_caseNumber(caseNumber), m_reader(std::move(reader))
{
}

void RestorationNumbering::build()
{
    CoOptionList options = m_reader(m_caseNumber);
    options.erase(std::remove(options.begin(), options.end(), nullptr), options.end());
    std::stable_sort(options.begin(), options.end(),
                     [](const CoOptionPtr& a, const CoOptionPtr& b)
                     {
                         if (a->getToothNum() != b->getToothNum())
                             return a->getToothNum() < b->getToothNum();
                         return a->getOptCode() < b->getOptCode();
                     });

    // The restoration of each tooth: its first PARALLEL value in its jaw, else its own implant.
    struct Key
    {
        bool parallel;
        bool lowerJaw;
        int value; // the PARALLEL value, or the tooth of a single implant
        bool operator<(const Key& o) const
        {
            return std::make_tuple(parallel, lowerJaw, value) <
                   std::make_tuple(o.parallel, o.lowerJaw, o.value);
        }
    };
    std::map<int, Key> keyOfTooth;
    for (const CoOptionPtr& option : options)
    {
        const int tooth = option->getToothNum();
        if (option->isParallel())
        {
            auto it = keyOfTooth.find(tooth);
            if (it == keyOfTooth.end() || !it->second.parallel)
                keyOfTooth[tooth] = Key{true, tooth > 16, toInt(option->getOptValue())};
        }
        else if (option->isOnImplant() && !keyOfTooth.count(tooth))
            keyOfTooth[tooth] = Key{false, tooth > 16, tooth};
    }

    // Ascending teeth: a restoration takes the next number at its lowest tooth.
    std::map<Key, int> numberOfKey;
    int next = 300;
    m_numbers.clear();
    for (const auto& [tooth, key] : keyOfTooth)
    {
        auto found = numberOfKey.find(key);
        if (found == numberOfKey.end())
            found = numberOfKey.emplace(key, ++next).first;
        m_numbers[tooth] = found->second;
    }
    m_highest = next;
    m_built = true;
}

int RestorationNumbering::getNumber(int toothNumber)
{
    if (!m_built)
        build();
    auto it = m_numbers.find(toothNumber);
    return it == m_numbers.end() ? m_highest : it->second;
}

} // namespace KTV
