/*
 * Defines New() through VTK's object factory, which may substitute an override.
 */
#include "editor/scene/vtkHandleWidget1.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(vtkHandleWidget1);
