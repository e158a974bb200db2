#pragma once
// Poly-data filter of the cross-section tool: mode 1 turns every line cell of more than three
// points into a polygon (a capped section once a triangle filter follows), mode 2 keeps only
// the longest line. Include only where the VTK pipeline is built.

#include <vtkPolyDataAlgorithm.h>

class vtkDataProcess : public vtkPolyDataAlgorithm
{
public:
    static vtkDataProcess* New();
    vtkTypeMacro(vtkDataProcess, vtkPolyDataAlgorithm);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    // Reported by PrintSelf only.
    vtkSetMacro(PassVerts, int);
    vtkGetMacro(PassVerts, int);
    vtkBooleanMacro(PassVerts, int);
    vtkSetMacro(PassLines, int);
    vtkGetMacro(PassLines, int);
    vtkBooleanMacro(PassLines, int);

    // 1 lines to polygons, 2 longest line; any other value produces nothing.
    vtkSetMacro(Mode, int);
    vtkGetMacro(Mode, int);

protected:
    vtkDataProcess();
    ~vtkDataProcess() override = default;

    int RequestData(vtkInformation* request, vtkInformationVector** inputVector,
                    vtkInformationVector* outputVector) override;

private:
    vtkDataProcess(const vtkDataProcess&) = delete;
    void operator=(const vtkDataProcess&) = delete;

    int Mode;
    int PassVerts;
    int PassLines;
};
