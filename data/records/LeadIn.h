#pragma once
// The widened entry above an implant interface, in one or two steps.

namespace KTV
{

struct InterfaceParameters;

// Built by the abutment and conus components, abutment constraints and the implant tool from an
// interface record or explicit values. Radii and heights in mm. Normalised on construction: an
// interface radius below 1e-6 becomes 2; each lead-in radius is at least the one below it; a first
// step lower than 1e-6 means no lead-in at all; a second step of 1e-6 or less means none.
class LeadIn
{
public:
    // interfaceRadius 2, leadInRadius 2, leadInRadius2 2, heights 0, no steps.
    LeadIn() = default;
    // Half the interface, lead-in and second lead-in diameters; the two lead-in heights.
    explicit LeadIn(const InterfaceParameters& interface);
    LeadIn(double interfaceRadius, double leadInRadius, double leadInHeight, double leadInRadius2,
           double leadInHeight2);
    virtual ~LeadIn() = default;
    LeadIn(const LeadIn&) = default;
    LeadIn& operator=(const LeadIn&) = default;

    double getTotalHeight() const { return leadInHeight + leadInHeight2; }
    // Without a first step: leadInHeight := height, leadInRadius := interfaceRadius + height,
    // leadInRadius2 raised to leadInRadius; hasLeadIn stays false. With one: nothing.
    void setMissingLeadIn(double height);

    double interfaceRadius = 2.0;
    double leadInRadius = 2.0;
    double leadInHeight = 0.0;
    double leadInRadius2 = 2.0;
    double leadInHeight2 = 0.0;
    bool hasLeadIn = false;
    bool hasSecondLeadIn = false;

private:
    void normalise();
};

} // namespace KTV
