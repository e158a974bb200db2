#pragma once
// What the records and the editor need of the process-wide margin template store. The store
// class derives from this interface and registers the accessor of its single instance (a
// function-local static, built on first use) with setMarginTemplateSource.

#include <memory>

namespace KTV
{

class MarginParameters;
class MarginTemplateItem;

class MarginTemplateSource
{
public:
    virtual ~MarginTemplateSource();

    // The template of a margin style (0 "Square", 1 "Default", 2 "Round", 3 "Custom", 4 "Init")
    // for a tooth 1 to 32; false and item left empty when there is none.
    virtual bool getItem(int style, int toothNumber, std::shared_ptr<MarginTemplateItem>& item, int flag) = 0;
    // The style whose template lies within the tolerance of the given contour (1, then 2, then
    // 0), else 3.
    virtual int match(int unitNumber, float tolerance, float contourFaceBias, float faceLeftWeight,
                      float faceRightWeight, float lingLeftWeight, float lingRightWeight) = 0;
    // Sets the margin's five contour values from the template through their change-marking
    // setters; false when no template is found. marginWidthOption -1 means none given.
    virtual bool fillTemplateParameters(int templateKind, int toothNumber, MarginParameters& margin,
                                        int marginWidthOption = -1) = 0;
};

using MarginTemplateSourceAccessor = MarginTemplateSource& (*)();

// Registers the accessor of the store's single instance; a later call replaces it.
void setMarginTemplateSource(MarginTemplateSourceAccessor accessor);
// The registered store (the accessor's instance, the same on every call), or null when no store
// has been registered.
MarginTemplateSource* marginTemplateSource();

} // namespace KTV
