#pragma once
// Every name constant of the editor: design parameter keys, component and view names, display
// settings names, event names and property names. Each text is defined once, in one of these
// headers, and compared by whole text.

#include "services/names/ComponentNames.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/DisplaySettingsNames.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"
