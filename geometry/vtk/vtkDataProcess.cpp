/*
 * Rebuilds the line cells of a poly data either as polygons or as one surviving line, depending on
 * Mode. RequestData fetches input and output and hands them to one of two helpers, which both walk
 * the lines through forEachLine and copy coordinates into new points of the input's precision.
 * Point and cell data are carried over only where the whole input is copied.
 */
#include "geometry/vtk/vtkDataProcess.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkIdList.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

vtkStandardNewMacro(vtkDataProcess);

namespace
{
// The ids may point into the cell array or the iterator's own buffer, so visit must use them
// before it returns. Without points visit is not called, so the callbacks can read the input's
// points unchecked.
template <typename Visit> void forEachLine(vtkPolyData* input, Visit visit)
{
    vtkCellArray* lines = input->GetLines();
    if (!lines || !input->GetPoints())
        return;
    auto it = vtk::TakeSmartPointer(lines->NewIterator());
    for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell())
    {
        vtkIdType size = 0;
        const vtkIdType* ids = nullptr;
        it->GetCurrentCell(size, ids);
        visit(size, ids);
    }
}

// Needs an input that has points. A new vtkPoints holds floats, which would round double
// coordinates, hence the copied data type.
vtkSmartPointer<vtkPoints> pointsLike(vtkPolyData* input)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataType(input->GetPoints()->GetDataType());
    return points;
}

void linesToPolygons(vtkPolyData* input, vtkPolyData* output)
{
    if (!input->GetPoints())
        return;
    auto points = pointsLike(input);
    vtkNew<vtkCellArray> polygons;
    vtkPoints* source = input->GetPoints();
    forEachLine(input,
                [&](vtkIdType size, const vtkIdType* ids)
                {
                    // A loop that repeats its first point needs four ids to enclose a triangle, as
                    // in a, b, c, a.
                    if (size <= 3)
                        return;
                    // Points are copied line by line, so ids run on across polygons: lines of 5
                    // and 4 points give ids 0 to 4 and 5 to 8. A point shared by two lines is
                    // stored twice.
                    polygons->InsertNextCell(size);
                    for (vtkIdType k = 0; k < size; ++k)
                        polygons->InsertCellPoint(points->InsertNextPoint(source->GetPoint(ids[k])));
                });
    output->SetPoints(points);
    output->SetPolys(polygons);
}

void keepLongestLine(vtkPolyData* input, vtkPolyData* output)
{
    vtkPoints* source = input->GetPoints();
    std::vector<vtkSmartPointer<vtkPolyData>> lines;
    vtkIdType longest = -1;
    std::size_t longestIndex = 0;
    forEachLine(input,
                [&](vtkIdType size, const vtkIdType* ids)
                {
                    auto points = pointsLike(input);
                    vtkNew<vtkCellArray> cell;
                    cell->InsertNextCell(size);
                    for (vtkIdType k = 0; k < size; ++k)
                    {
                        points->InsertNextPoint(source->GetPoint(ids[k]));
                        cell->InsertCellPoint(k);
                    }
                    auto line = vtkSmartPointer<vtkPolyData>::New();
                    line->SetPoints(points);
                    line->SetLines(cell);
                    // Length is the number of points, not the distance. The strict comparison
                    // keeps the first of equals: sizes 2, 5, 5 select index 1.
                    if (size > longest)
                    {
                        longest = size;
                        longestIndex = lines.size();
                    }
                    lines.push_back(line);
                });
    // A single line is the longest one too.
    if (lines.empty())
        return;
    // If no line has more than two points, the whole input passes through with its lines and data.
    if (longest > 2)
        output->DeepCopy(lines[longestIndex]);
    else
        output->DeepCopy(input);
}
} // namespace

vtkDataProcess::vtkDataProcess() : Mode(1), PassVerts(1), PassLines(1) {}

void vtkDataProcess::PrintSelf(ostream& os, vtkIndent indent)
{
    this->Superclass::PrintSelf(os, indent);
    os << indent << "Pass Verts: " << (this->PassVerts ? "On\n" : "Off\n");
    os << indent << "Pass Lines: " << (this->PassLines ? "On\n" : "Off\n");
}

int vtkDataProcess::RequestData(vtkInformation* vtkNotUsed(request), vtkInformationVector** inputVector,
                                vtkInformationVector* outputVector)
{
    vtkPolyData* input = vtkPolyData::GetData(inputVector[0], 0);
    vtkPolyData* output = vtkPolyData::GetData(outputVector, 0);
    // Returning 1 reports success, so a missing input does not make the pipeline fail.
    if (!input || !output)
        return 1;
    if (this->Mode == 1)
        linesToPolygons(input, output);
    else if (this->Mode == 2)
        keepLongestLine(input, output);
    return 1;
}
