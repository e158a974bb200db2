#pragma once
// One margin template: the contour bias and weights of a template kind for a tooth.

namespace KTV
{

class MarginParameters;

// A plain value. A default item (tooth 0, kind 1, all values 0) means that no template was found.
class MarginTemplateItem
{
public:
    int toothNumber = 0;
    int kind = 1; // 0 square, 1 default, 2 round, 4 init
    float contourFaceBias = 0.0f;
    float contourFaceLeftWeight = 0.0f;
    float contourFaceRightWeight = 0.0f;
    float contourLingLeftWeight = 0.0f;
    float contourLingRightWeight = 0.0f;

    // Copies the five weights into the margin through its change-marking setters, so an unchanged
    // weight leaves the margin's modified flag alone.
    void applyTo(MarginParameters& margin) const;
    // True for the default item, the answer of a read that found no template.
    bool isNone() const;
    // The largest absolute difference of corresponding weights, in single precision.
    float distance(const MarginTemplateItem& other) const;
};

} // namespace KTV
