#pragma once
// Binds one optimisation parameter to its design value: a getter and setter of a parameter record
// (or a plain number) and a chain of converters between the design value and the optimiser's value.

#include <vector>

namespace KTV
{

class AbutmentParameters;
class CrownOffsetParameters;
class CrownParameters;
class DataObject;
class MarginParameters;
class MetricConverter;
class PapillaParameters;
class TransformParameters;

// Binding kinds: 0 crown record, 1 crown offset record (never bound), 2 margin record, 3 abutment
// record, 4 papilla record, 5 transform record, 6 a plain number; any other kind writes nothing and
// reads 0. The kinds' own adapters use the default constructor and override both operations. The
// target and the number are not owned; the converters are (deleted with the adapter).
class OptParamAdapter
{
public:
    template <class Record> using Getter = double (Record::*)() const;
    template <class Record> using Setter = void (Record::*)(const double&);
    template <class Record> struct Accessor
    {
        Getter<Record> getter = nullptr;
        Setter<Record> setter = nullptr;
    };

    OptParamAdapter();
    // A non-null converter becomes the first entry of the chain.
    OptParamAdapter(CrownParameters* target, Getter<CrownParameters> getter, Setter<CrownParameters> setter,
                    MetricConverter* converter);
    OptParamAdapter(MarginParameters* target, Getter<MarginParameters> getter,
                    Setter<MarginParameters> setter, MetricConverter* converter);
    OptParamAdapter(AbutmentParameters* target, Getter<AbutmentParameters> getter,
                    Setter<AbutmentParameters> setter, MetricConverter* converter);
    OptParamAdapter(PapillaParameters* target, Getter<PapillaParameters> getter,
                    Setter<PapillaParameters> setter, MetricConverter* converter);
    OptParamAdapter(TransformParameters* target, Getter<TransformParameters> getter,
                    Setter<TransformParameters> setter, MetricConverter* converter);
    explicit OptParamAdapter(double* targetNumber);
    // Deletes the converters.
    virtual ~OptParamAdapter();
    OptParamAdapter(const OptParamAdapter&) = delete;
    OptParamAdapter& operator=(const OptParamAdapter&) = delete;

    // Writes the design value (no converters).
    virtual void setRawValue(double x);
    // Reads the design value (no converters).
    virtual double getRawValue();

    // Appends the converter (taking ownership) when it is not null.
    void addConverter(MetricConverter* converter);
    // The converters' forward in chain order.
    double toNormalized(double x) const;
    // The converters' backward in reverse order.
    double fromNormalized(double x) const;
    bool hasConverters() const;
    // toNormalized of getRawValue.
    double getValue();
    // setRawValue of fromNormalized(x).
    void setValue(double x);

private:
    DataObject* m_target = nullptr;
    // One pair per binding kind, in the order of the kinds 5, 0, 1, 2, 3, 4.
    Accessor<TransformParameters> m_transformAccessor;
    Accessor<CrownParameters> m_crownAccessor;
    Accessor<CrownOffsetParameters> m_crownOffsetAccessor;
    Accessor<MarginParameters> m_marginAccessor;
    Accessor<AbutmentParameters> m_abutmentAccessor;
    Accessor<PapillaParameters> m_papillaAccessor;
    int m_bindingKind = -1;
    double* m_targetNumber = nullptr;
    std::vector<MetricConverter*> m_converters; // owned
};

} // namespace KTV
