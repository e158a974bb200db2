/*
 * Defines the version text and DataObject's out-of-line virtual destructor.
 */
#include "data/records/DataObject.h"

namespace KTV
{

const char* const kRecordVersion = "12.7.3-1";

DataObject::~DataObject() = default;

} // namespace KTV
