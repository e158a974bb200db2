#pragma once
// The process-wide store of margin templates: reads a template of a margin style, copies it into
// a margin, and tells which style a margin's weights correspond to.

#include "data/catalogues/MarginTemplateItem.h"
#include "data/catalogues/MarginTemplateSource.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

class Preference;

// One instance, built on first use of getInstance and registered as the margin template source
// when the library loads. Every read goes through the margin template data access object of the
// default pool. Holds no state besides its logger.
class MarginTemplatesSingleton : public MarginTemplateSource
{
public:
    static MarginTemplatesSingleton& getInstance();
    ~MarginTemplatesSingleton() override;

    // The template of a kind for a tooth 1 to 32; false (item left empty) outside that range,
    // when no template of that kind exists for the tooth, without a data access object or when
    // reading fails (logged).
    bool getItem(int kind, int toothNumber, std::shared_ptr<MarginTemplateItem>& item,
                 const Preference* preference);
    // Copies the template's weights into the margin; false (margin unchanged) when there is none
    // or it cannot be read.
    bool fillTemplateParameters(int kind, int toothNumber, MarginParameters& margin,
                                const Preference* preference);
    // fillTemplateParameters of the default template (kind 1).
    bool fill(int toothNumber, MarginParameters& margin);
    // The first of the kinds 1, 2 and 0 whose template lies strictly within the threshold of the
    // weights (largest weight difference), else 3.
    int classify(int toothNumber, float threshold, float faceBias, float faceLeft, float faceRight,
                 float lingLeft, float lingRight);

    // The source interface; a margin width option of -1 means no preference.
    bool getItem(int style, int toothNumber, std::shared_ptr<MarginTemplateItem>& item, int flag) override;
    int match(int unitNumber, float tolerance, float contourFaceBias, float faceLeftWeight,
              float faceRightWeight, float lingLeftWeight, float lingRightWeight) override;
    bool fillTemplateParameters(int templateKind, int toothNumber, MarginParameters& margin,
                                int marginWidthOption = -1) override;

private:
    MarginTemplatesSingleton();
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
