#pragma once
// The messages a web service puts into its XML answers, as the order server and the workflow
// server send them: "warning" and "error" elements among the root's direct children, whose
// attribute "type" gives the kind and whose direct text and character data give the text.

#include <xercesc/util/XercesDefs.hpp>

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

// The concatenated text and character-data children of the element, in document order.
std::string directTextOf(const XERCES_CPP_NAMESPACE::DOMElement& element);

// Walks the root's direct children in order. Each warning is written as one standard-output line,
// service followed by " protocol warning: ", " deprecated API warning: " or (any other type)
// " usage warning: " and its text. Returns the first error as service followed by
// " protocol error: ", " server error: " or " usage error: " and its text; warnings after it are
// not written. Empty when the answer holds no error.
std::string serviceAnswerError(const XERCES_CPP_NAMESPACE::DOMElement& root, const std::string& service);

} // namespace KTV
