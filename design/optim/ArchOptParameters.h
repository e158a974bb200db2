#pragma once
// The arch optimiser's parameter table: the rigid placement shared by both arches (three rotation
// angles in radians, three shifts in mm) and the PCA coefficients of the arch shape model.

#include "design/optim/ArchOptParameter.h"
#include "design/optim/OptParameters.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
class XForm;

// Each entry's adapter is bound to the table's own member value. Empty until reset.
class ArchOptParameters : public OptParameters
{
public:
    // Takes the angles and shifts from transform; one eigenvalue (variance) per coefficient.
    ArchOptParameters(const XForm& transform, const std::vector<double>& coefficients,
                      const std::vector<double>& eigenvalues);
    // clearParameters.
    ~ArchOptParameters() override;

    void setFromVector(const double* values) override;
    int getVector(double* values) override;
    double getScale(int i) override;
    OptParamBounds getBounds(int i) override;
    void initNormalizers() override;

    virtual void resolveRelativeBounds(const double* values);
    // Rotations and shifts relative (narrow: 10 degrees and 3 mm), coefficients within three
    // standard deviations.
    virtual void buildTable();
    // Deletes every adapter and empties the entries.
    virtual void clearParameters();
    // Appends an entry (taking ownership of the adapter); the bounds are rebuilt, which checks them.
    virtual void addParameter(const std::string& name, const OptParamBounds& bounds, OptParamAdapter* adapter,
                              double scale);
    virtual void getRawValues(double* values);
    virtual void clampToBounds(const double* values);

    // Rebuilds the table for a new starting placement; zeroCoefficients sets every coefficient to 0.
    void reset(const XForm& transform, bool zeroCoefficients);
    // The three angles (R = Rz Ry Rx) and the shifts of the transform; the entries and their bounds
    // stay as they are until the next reset.
    void setPlacement(const XForm& transform);

    // Entry i's name and adapter (owned by the table); throw std::out_of_range.
    std::string getParameterName(int i) const;
    OptParamAdapter* getAdapter(int i) const;
    // One line per parameter: name, value as the optimiser sees it, its own unit in brackets.
    void printTable(std::ostream& out);

    double getRotationX() const { return _rotationX; }
    double getRotationY() const { return _rotationY; }
    double getRotationZ() const { return _rotationZ; }
    double getShiftX() const { return _shiftX; }
    double getShiftY() const { return _shiftY; }
    double getShiftZ() const { return _shiftZ; }
    const std::vector<double>& getCoefficients() const { return _coefficients; }
    const std::vector<double>& getEigenvalues() const { return _eigenvalues; }

private:
    std::vector<ArchOptParameter> _entries;
    std::shared_ptr<Logger> m_logger;
    double _rotationX = 0.0;
    double _rotationY = 0.0;
    double _rotationZ = 0.0;
    double _shiftX = 0.0;
    double _shiftY = 0.0;
    double _shiftZ = 0.0;
    std::vector<double> _coefficients;
    std::vector<double> _eigenvalues;
    bool _narrowBounds = true;
};

} // namespace KTV
