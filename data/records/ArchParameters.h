#pragma once
// Fit of the statistical arch model to one arch.

#include "data/access/ArrayString.h"
#include "data/records/DataObject.h"

#include <string>
#include <vector>

namespace KTV
{

// Used by the arch model, arch component and arch optimiser; stored as one row of the arch
// parameter table ("Uf_pca_coef" holds the coefficients as text with two decimals).
class ArchParameters : public DataObject
{
public:
    ArchParameters() = default;
    ArchParameters(const ArchParameters& other);
    ArchParameters& operator=(const ArchParameters& other);
    ~ArchParameters() override;

    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, CostPerTooth, m_costPerTooth)
    KTV_RECORD_FIELD(int, NumTeeth, m_numTeeth)
    KTV_RECORD_FIELD(double, TeethFlAngle, m_teethFlAngle)
    KTV_RECORD_FIELD(double, TeethHeight, m_teethHeight)
    KTV_RECORD_FIELD(double, TeethSharpness, m_teethSharpness)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    int getSeq() const { return m_seq; }
    void setSeq(int seq) { m_seq = seq; }
    int getCaseToothId() const { return m_caseToothId; }
    void setCaseToothId(int id) { m_caseToothId = id; }

    // Identity fields copied silently; version, operation, counts, coefficients and teeth values
    // through their marking setters; site and operator type are not copied.
    void assign(const ArchParameters& other);
    // Version exactly, teeth values and every coefficient within 1e-6, same coefficient count.
    bool equals(const ArchParameters& other) const;
    bool operator!=(const ArchParameters& other) const { return !equals(other); }

    const std::vector<double>& getCoefficients() const { return m_pcaCoef; }
    // Marks the record when the length or any coefficient (exactly) differs; stores the vector.
    void setCoefficients(const std::vector<double>& coefficients);
    // "%.2f" of each coefficient, separated by one blank; empty for no coefficients.
    ArrayString getCoefficientsText() const;
    // The white-space separated numbers of the text; does not mark the record.
    void setCoefficientsFromText(const ArrayString& text);

private:
    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version = kRecordVersion;
    std::string m_operation = "initialize";
    double m_costPerTooth = 0.0;
    int m_numTeeth = 0;
    std::vector<double> m_pcaCoef = std::vector<double>(5, 0.0);
    double m_teethFlAngle = 0.0;
    double m_teethHeight = 1.0;
    double m_teethSharpness = 50.0;
    std::string m_site;
    std::string m_operatorType;
};

} // namespace KTV
