#pragma once
// A processing component that wraps filters with an output port and an input from another component.

#include "components/DataComp.h"

class vtkAlgorithmOutput;
class vtkDataObject;

namespace KTV
{

class FilterComp : public DataComp
{
public:
    FilterComp();
    ~FilterComp() override;
    virtual vtkAlgorithmOutput* getOutputPort(int port) = 0;
    virtual vtkDataObject* getOutput() = 0;
    virtual void setInputFrom(Component* component) = 0;
};

} // namespace KTV
