#include "design/optim/OptParamAdapter.h"

#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/PapillaParameters.h"
#include "data/records/TransformParameters.h"
#include "design/optim/MetricConverter.h"

namespace KTV
{
namespace
{

template <class Record>
void write(DataObject* target, const OptParamAdapter::Accessor<Record>& accessor, double x)
{
    if (target && accessor.setter)
        (static_cast<Record*>(target)->*accessor.setter)(x);
}

template <class Record> double read(DataObject* target, const OptParamAdapter::Accessor<Record>& accessor)
{
    return target && accessor.getter ? (static_cast<Record*>(target)->*accessor.getter)() : 0.0;
}

} // namespace

OptParamAdapter::OptParamAdapter() = default;

OptParamAdapter::OptParamAdapter(CrownParameters* target, Getter<CrownParameters> getter,
                                 Setter<CrownParameters> setter, MetricConverter* converter)
    : m_target(target), m_crownAccessor{getter, setter}, m_bindingKind(0)
{
    addConverter(converter);
}

OptParamAdapter::OptParamAdapter(MarginParameters* target, Getter<MarginParameters> getter,
                                 Setter<MarginParameters> setter, MetricConverter* converter)
    : m_target(target), m_marginAccessor{getter, setter}, m_bindingKind(2)
{
    addConverter(converter);
}

OptParamAdapter::OptParamAdapter(AbutmentParameters* target, Getter<AbutmentParameters> getter,
                                 Setter<AbutmentParameters> setter, MetricConverter* converter)
    : m_target(target), m_abutmentAccessor{getter, setter}, m_bindingKind(3)
{
    addConverter(converter);
}

OptParamAdapter::OptParamAdapter(PapillaParameters* target, Getter<PapillaParameters> getter,
                                 Setter<PapillaParameters> setter, MetricConverter* converter)
    : m_target(target), m_papillaAccessor{getter, setter}, m_bindingKind(4)
{
    addConverter(converter);
}

OptParamAdapter::OptParamAdapter(TransformParameters* target, Getter<TransformParameters> getter,
                                 Setter<TransformParameters> setter, MetricConverter* converter)
    : m_target(target), m_transformAccessor{getter, setter}, m_bindingKind(5)
{
    addConverter(converter);
}

OptParamAdapter::OptParamAdapter(double* targetNumber) : m_bindingKind(6), m_targetNumber(targetNumber) {}

OptParamAdapter::~OptParamAdapter()
{
    for (MetricConverter* converter : m_converters)
        delete converter;
}

void OptParamAdapter::setRawValue(double x)
{
    switch (m_bindingKind)
    {
    case 0:
        write(m_target, m_crownAccessor, x);
        break;
    case 1:
        write(m_target, m_crownOffsetAccessor, x);
        break;
    case 2:
        write(m_target, m_marginAccessor, x);
        break;
    case 3:
        write(m_target, m_abutmentAccessor, x);
        break;
    case 4:
        write(m_target, m_papillaAccessor, x);
        break;
    case 5:
        write(m_target, m_transformAccessor, x);
        break;
    case 6:
        if (m_targetNumber)
            *m_targetNumber = x;
        break;
    default:
        break;
    }
}

double OptParamAdapter::getRawValue()
{
    switch (m_bindingKind)
    {
    case 0:
        return read(m_target, m_crownAccessor);
    case 1:
        return read(m_target, m_crownOffsetAccessor);
    case 2:
        return read(m_target, m_marginAccessor);
    case 3:
        return read(m_target, m_abutmentAccessor);
    case 4:
        return read(m_target, m_papillaAccessor);
    case 5:
        return read(m_target, m_transformAccessor);
    case 6:
        return m_targetNumber ? *m_targetNumber : 0.0;
    default:
        return 0.0;
    }
}

void OptParamAdapter::addConverter(MetricConverter* converter)
{
    if (converter)
        m_converters.push_back(converter);
}

double OptParamAdapter::toNormalized(double x) const
{
    for (const MetricConverter* converter : m_converters)
        x = converter->forward(x);
    return x;
}

double OptParamAdapter::fromNormalized(double x) const
{
    for (auto converter = m_converters.rbegin(); converter != m_converters.rend(); ++converter)
        x = (*converter)->backward(x);
    return x;
}

bool OptParamAdapter::hasConverters() const
{
    return !m_converters.empty();
}

double OptParamAdapter::getValue()
{
    return toNormalized(getRawValue());
}

void OptParamAdapter::setValue(double x)
{
    setRawValue(fromNormalized(x));
}

} // namespace KTV
