#pragma once
// The XML library's process-wide start and the parse options every XML reader of the system uses.
// Every reader (data files, server answers, cast-feature files) calls startXmlPlatform before its
// first parser and configureSafeXmlParser on each parser; the library is never terminated.

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>

XERCES_CPP_NAMESPACE_BEGIN
class DOMConfiguration;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

// Most entity expansions one document may need; stops exponential entity bombs.
constexpr std::size_t xmlEntityExpansionLimit = 10000;

// Starts the XML library once per process; thread-safe. Throws std::runtime_error with the library's
// text when it cannot start.
void startXmlPlatform();

// Sets the options of a DOM load-and-save parser: no validation, nothing loaded from outside the
// document (no external DTD or entity), entity expansion bounded by xmlEntityExpansionLimit through
// ip_security, which the caller owns and keeps alive as long as the parser.
void configureSafeXmlParser(XERCES_CPP_NAMESPACE::DOMConfiguration& config,
                            XERCES_CPP_NAMESPACE::SecurityManager& ip_security);

} // namespace KTV
