// The process-wide store of margin templates.
#include "data/catalogues/MarginTemplatesDAOFactory.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KTV
{

// Only the five contour values are handed over; the template's tooth number and kind stay behind.
void MarginTemplateItem::applyTo(MarginParameters& margin) const
{
    // Widening float to double is exact, so the margin receives the single-precision value: a
    // weight of 0.1 arrives as about 0.100000001, not as the double nearest to 0.1.
    margin.setContourFaceBias(double(contourFaceBias));
    margin.setContourFaceLeftWeight(double(contourFaceLeftWeight));
    margin.setContourFaceRightWeight(double(contourFaceRightWeight));
    margin.setContourLingLeftWeight(double(contourLingLeftWeight));
    margin.setContourLingRightWeight(double(contourLingRightWeight));
}

bool MarginTemplateItem::isNone() const
{
    // Comparing with a freshly built item keeps this test in step with the defaults in the class.
    // The tooth number matters most: an item for tooth 11 whose five weights are all 0 still
    // counts as a found template, because a default item has tooth 0.
    const MarginTemplateItem none;
    return toothNumber == none.toothNumber && kind == none.kind && contourFaceBias == none.contourFaceBias &&
           contourFaceLeftWeight == none.contourFaceLeftWeight &&
           contourFaceRightWeight == none.contourFaceRightWeight &&
           contourLingLeftWeight == none.contourLingLeftWeight &&
           contourLingRightWeight == none.contourLingRightWeight;
}

// Tooth number and kind take no part, which lets classify compare a template with an item that has
// only weights. If the bias differs by 0.1, the left lingual weight by 0.3 and the rest not at
// all, the result is 0.3.
float MarginTemplateItem::distance(const MarginTemplateItem& other) const
{
    return std::max({std::fabs(other.contourFaceBias - contourFaceBias),
                     std::fabs(other.contourFaceLeftWeight - contourFaceLeftWeight),
                     std::fabs(other.contourFaceRightWeight - contourFaceRightWeight),
                     std::fabs(other.contourLingLeftWeight - contourLingLeftWeight),
                     std::fabs(other.contourLingRightWeight - contourLingRightWeight)});
}

MarginTemplatesSingleton::MarginTemplatesSingleton()
    : m_logger(std::make_shared<Logger>("morvane.data.margintemplatessingleton"))
{
}

MarginTemplatesSingleton::~MarginTemplatesSingleton() = default;

MarginTemplatesSingleton& MarginTemplatesSingleton::getInstance()
{
    // The language builds a function-local static once, even when several threads make the first
    // call together.
    static MarginTemplatesSingleton instance;
    return instance;
}

// Each call creates an access object and reads again; no template is kept between calls. Failures
// derived from std::exception are logged and answered with false, so callers need only test the
// result.
bool MarginTemplatesSingleton::getItem(int kind, int toothNumber, std::shared_ptr<MarginTemplateItem>& item,
                                       const Preference* preference)
{
    // Cleared before anything can fail, so no false answer leaves an earlier template in the
    // caller's pointer.
    item.reset();
    // Teeth 0 and 33, for instance, are turned away before any data access. The check also
    // guarantees that a template found below has a tooth number other than 0, on which isNone
    // depends.
    if (toothNumber < 1 || toothNumber > 32)
    {
        m_logger->debug("MarginTemplatesSingleton: **ERROR** getItem called for toothnum " +
                        std::to_string(toothNumber));
        return false;
    }
    try
    {
        // The factory's object belongs to the caller; the unique_ptr deletes it on each way out,
        // exceptions included.
        std::unique_ptr<MarginTemplatesDAO> dao(MarginTemplatesDAOFactory::getDAO(""));
        if (!dao)
            throw std::runtime_error("Can't access database.");
        const MarginTemplateItem read = dao->read(kind, toothNumber, preference);
        // The access object answers its default item when it found no template: that is none.
        if (read.isNone())
        {
            m_logger->debug("MarginTemplatesSingleton: no template " +
                            MarginTemplatesDAO::typeText(kind, toothNumber) + " for tooth " +
                            std::to_string(toothNumber));
            return false;
        }
        item = std::make_shared<MarginTemplateItem>(read);
        return true;
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("MarginTemplatesSingleton: Database error: ") + e.what());
        return false;
    }
}

bool MarginTemplatesSingleton::fillTemplateParameters(int kind, int toothNumber, MarginParameters& margin,
                                                      const Preference* preference)
{
    std::shared_ptr<MarginTemplateItem> item;
    // The margin is written only after a successful lookup, so a false answer leaves it untouched.
    if (!getItem(kind, toothNumber, item, preference))
    {
        m_logger->debug("MarginTemplatesSingleton: **ERROR failed to fill template parameters");
        return false;
    }
    item->applyTo(margin);
    return true;
}

bool MarginTemplatesSingleton::fill(int toothNumber, MarginParameters& margin)
{
    // The nullptr selects the overload that takes a Preference. A literal 0 would select the int
    // overload instead and mean margin width option 0.
    return fillTemplateParameters(1, toothNumber, margin, nullptr);
}

// Tries the default, round and square templates in that order and returns the first that is close
// enough, even if a later one would be closer. With threshold 0.05 and distances 0.2 for kind 1
// and 0.01 for kind 2, the answer is 2 and kind 0 is not read.
int MarginTemplatesSingleton::classify(int toothNumber, float threshold, float faceBias, float faceLeft,
                                       float faceRight, float lingLeft, float lingRight)
{
    MarginTemplateItem given;
    given.contourFaceBias = faceBias;
    given.contourFaceLeftWeight = faceLeft;
    given.contourFaceRightWeight = faceRight;
    given.contourLingLeftWeight = lingLeft;
    given.contourLingRightWeight = lingRight;
    for (int kind : {1, 2, 0})
    {
        std::shared_ptr<MarginTemplateItem> item;
        // The comparison is strict, so a threshold of 0 matches nothing, not even equal weights. A
        // kind without a template is passed over.
        if (getItem(kind, toothNumber, item, nullptr) && threshold > item->distance(given))
            return kind;
    }
    return 3;
}

namespace
{
// Turns the plain option of the interface into the Preference that the access object expects. A
// null result means no option; 0 is an option like any other value but -1.
std::unique_ptr<Preference> preferenceWithOption(int marginWidthOption)
{
    if (marginWidthOption == -1)
        return nullptr;
    auto preference = std::make_unique<Preference>();
    preference->setMarginWidthOption(marginWidthOption);
    return preference;
}
} // namespace

bool MarginTemplatesSingleton::getItem(int style, int toothNumber, std::shared_ptr<MarginTemplateItem>& item,
                                       int flag)
{
    // The local pointer owns the Preference for the length of the call, as the overload below
    // receives only a raw pointer.
    const std::unique_ptr<Preference> preference = preferenceWithOption(flag);
    return getItem(style, toothNumber, item, preference.get());
}

// A unit number outside 1 to 32 fails all three lookups in classify and so yields 3.
int MarginTemplatesSingleton::match(int unitNumber, float tolerance, float contourFaceBias,
                                    float faceLeftWeight, float faceRightWeight, float lingLeftWeight,
                                    float lingRightWeight)
{
    return classify(unitNumber, tolerance, contourFaceBias, faceLeftWeight, faceRightWeight, lingLeftWeight,
                    lingRightWeight);
}

bool MarginTemplatesSingleton::fillTemplateParameters(int templateKind, int toothNumber,
                                                      MarginParameters& margin, int marginWidthOption)
{
    const std::unique_ptr<Preference> preference = preferenceWithOption(marginWidthOption);
    return fillTemplateParameters(templateKind, toothNumber, margin, preference.get());
}

} // namespace KTV
