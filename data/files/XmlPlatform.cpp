/*
 * Starts the XML library under a once-flag and puts the shared restrictions on a parser's
 * configuration, which can only be created after that start.
 */
#include "data/files/XmlPlatform.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <mutex>
#include <stdexcept>
#include <string>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{

void startXmlPlatform()
{
    static std::once_flag once;
    // If the start throws, call_once leaves the flag unset, so the exception reaches the caller
    // and the next call tries again.
    std::call_once(once,
                   []
                   {
                       try
                       {
                           XMLPlatformUtils::Initialize("en_US");
                       }
                       catch (const XMLException& e)
                       {
                           char* text = XMLString::transcode(e.getMessage());
                           // The text is copied because release frees the transcoded buffer before
                           // the throw.
                           const std::string message = text ? text : "";
                           XMLString::release(&text);
                           throw std::runtime_error("Error initializing Xerces: " + message);
                       }
                   });
}

void configureSafeXmlParser(DOMConfiguration& config, SecurityManager& security)
{
    config.setParameter(XMLUni::fgDOMValidate, false);
    config.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    security.setEntityExpansionLimit(static_cast<XMLSize_t>(xmlEntityExpansionLimit));
    // Only the pointer is stored, so the limit set above holds while security lives.
    config.setParameter(XMLUni::fgXercesSecurityManager, &security);
}

} // namespace KTV
