/*
 * Holds the state and pointer logic shared by the 2D and 3D rulers: handles, pick tolerance, label
 * format, colours and the last distance. A press puts both points at the same pixel and further
 * movement drags the second one, all through virtual display-position setters that the subclasses
 * supply. Subclasses also provide the prototype handle, and InstantiateHandleRepresentation must
 * run before either point can be placed. Setters that call Modified make the next build refresh
 * the label.
 */
#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"

#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

#include <algorithm>
#include <cstring>

CmmDistanceRepresentation::CmmDistanceRepresentation()
{
    InteractionState = Outside;
    Tolerance = 5;
    // Three significant digits, left-aligned in six columns, with trailing zeros kept: 12.5 prints
    // as 12.5 and two spaces, 1234.5 as 1.23e+03. Going through the setter puts the text on the
    // heap, as the destructor's delete[] requires.
    SetLabelFormat("%-#6.3g");
    Distance = 0.0;
}

CmmDistanceRepresentation::~CmmDistanceRepresentation()
{
    // Any of the three may be null, as a subclass supplies the prototype and the points are made
    // later on request.
    if (HandleRepresentation)
        HandleRepresentation->Delete();
    if (Point1Representation)
        Point1Representation->Delete();
    if (Point2Representation)
        Point2Representation->Delete();
    delete[] LabelFormat;
}

void CmmDistanceRepresentation::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "Distance: " << GetDistance() << "\n";
    os << indent << "Tolerance: " << Tolerance << "\n";
    os << indent << "Handle Representation: " << HandleRepresentation << "\n";
    os << indent << "Label Format: ";
    if (LabelFormat)
        os << LabelFormat << "\n";
    else
        os << "(none)\n";
    os << indent << "Point1 Representation: ";
    if (Point1Representation)
        Point1Representation->PrintSelf(os, indent.GetNextIndent());
    else
        os << "(none)\n";
    os << indent << "Point2 Representation: ";
    if (Point2Representation)
        Point2Representation->PrintSelf(os, indent.GetNextIndent());
    else
        os << "(none)\n";
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetPoint1Representation()
{
    return Point1Representation;
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetPoint2Representation()
{
    return Point2Representation;
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetHandleRepresentation()
{
    return HandleRepresentation;
}

void CmmDistanceRepresentation::SetTolerance(int tolerance)
{
    // Clamping comes before the comparison, so asking for 500 when the tolerance is already 100
    // changes nothing and causes no rebuild.
    const int clamped = std::clamp(tolerance, GetToleranceMinValue(), GetToleranceMaxValue());
    if (clamped != Tolerance)
    {
        Tolerance = clamped;
        Modified();
    }
}

int CmmDistanceRepresentation::GetToleranceMinValue()
{
    return 1;
}

int CmmDistanceRepresentation::GetToleranceMaxValue()
{
    return 100;
}

int CmmDistanceRepresentation::GetTolerance()
{
    return Tolerance;
}

void CmmDistanceRepresentation::SetLabelFormat(const char* format)
{
    if (!format && !LabelFormat)
        return;
    // Equal text returns before anything is freed. This also covers a caller passing back the
    // pointer from GetLabelFormat, which would otherwise be deleted before being copied.
    if (format && LabelFormat && std::strcmp(format, LabelFormat) == 0)
        return;
    delete[] LabelFormat;
    LabelFormat = nullptr;
    if (format)
    {
        LabelFormat = new char[std::strlen(format) + 1];
        std::strcpy(LabelFormat, format);
    }
    Modified();
}

char* CmmDistanceRepresentation::GetLabelFormat()
{
    return LabelFormat;
}

// Gives the stored value and computes nothing, so a moved point shows up here after the subclass
// has rebuilt.
double CmmDistanceRepresentation::GetDistance()
{
    return Distance;
}

void CmmDistanceRepresentation::SetHandleShape(int shape)
{
    HandleShape = shape;
}

int CmmDistanceRepresentation::GetHandleShape()
{
    return HandleShape;
}

void CmmDistanceRepresentation::SetLineColor(double color[3])
{
    SetLineColor(color[0], color[1], color[2]);
}

// Stores the values without calling Modified; a subclass override has to pass them on to its
// actors.
void CmmDistanceRepresentation::SetLineColor(double red, double green, double blue)
{
    LineColor[0] = red;
    LineColor[1] = green;
    LineColor[2] = blue;
}

void CmmDistanceRepresentation::GetLineColor(double color[3])
{
    std::copy(LineColor, LineColor + 3, color);
}

void CmmDistanceRepresentation::GetLineColor(double& red, double& green, double& blue)
{
    red = LineColor[0];
    green = LineColor[1];
    blue = LineColor[2];
}

double* CmmDistanceRepresentation::GetLineColor()
{
    return LineColor;
}

void CmmDistanceRepresentation::SetLabelColor(double color[3])
{
    SetLabelColor(color[0], color[1], color[2]);
}

void CmmDistanceRepresentation::SetLabelColor(double red, double green, double blue)
{
    LabelColor[0] = red;
    LabelColor[1] = green;
    LabelColor[2] = blue;
}

void CmmDistanceRepresentation::GetLabelColor(double color[3])
{
    std::copy(LabelColor, LabelColor + 3, color);
}

void CmmDistanceRepresentation::GetLabelColor(double& red, double& green, double& blue)
{
    red = LabelColor[0];
    green = LabelColor[1];
    blue = LabelColor[2];
}

double* CmmDistanceRepresentation::GetLabelColor()
{
    return LabelColor;
}

// Subclasses call this first, then derive their own geometry from the handles.
void CmmDistanceRepresentation::BuildRepresentation()
{
    if (Point1Representation)
        Point1Representation->BuildRepresentation();
    if (Point2Representation)
        Point2Representation->BuildRepresentation();
}

// Tests in display pixels which end point the pointer is on. The first point is tested first, so
// it wins when both are within reach, as they are while the ruler has no length.
int CmmDistanceRepresentation::ComputeInteractionState(int X, int Y, int)
{
    if (!Point1Representation || !Point2Representation)
    {
        InteractionState = Outside;
        return InteractionState;
    }
    double p1[3];
    double p2[3];
    GetPoint1DisplayPosition(p1);
    GetPoint2DisplayPosition(p2);
    // Squared distances avoid a square root. With a tolerance of 5, an offset of (3, 4) gives 25
    // and hits, while (4, 4) gives 32 and misses.
    const double tolerance2 = static_cast<double>(Tolerance) * Tolerance;
    const auto near = [&](const double* p)
    { return (X - p[0]) * (X - p[0]) + (Y - p[1]) * (Y - p[1]) <= tolerance2; };
    if (near(p1))
        InteractionState = NearP1;
    else if (near(p2))
        InteractionState = NearP2;
    else
        InteractionState = Outside;
    return InteractionState;
}

// Both ends start at the pressed pixel; WidgetInteraction then moves just the second one,
// stretching the ruler from there.
void CmmDistanceRepresentation::StartWidgetInteraction(double eventPos[2])
{
    double pos[3] = {eventPos[0], eventPos[1], 0.0};
    SetPoint1DisplayPosition(pos);
    SetPoint2DisplayPosition(pos);
}

void CmmDistanceRepresentation::WidgetInteraction(double eventPos[2])
{
    double pos[3] = {eventPos[0], eventPos[1], 0.0};
    SetPoint2DisplayPosition(pos);
}

void CmmDistanceRepresentation::SetLabelUnitFactor(double factor)
{
    // Zero, negative and NaN factors fail the first test and leave the old factor in place.
    if (factor > 0.0 && factor != LabelUnitFactor)
    {
        LabelUnitFactor = factor;
        Modified();
    }
}

// Clones the prototype for whichever point is still missing. Existing points are kept, so a
// repeated call does not reset them, nor does it bring them later changes to the prototype.
void CmmDistanceRepresentation::InstantiateHandleRepresentation()
{
    if (!HandleRepresentation)
        return;
    if (!Point1Representation)
    {
        // NewInstance creates an object of the prototype's actual class, so this base needs no
        // knowledge of the 2D or 3D handle type. The new reference is released in the destructor.
        Point1Representation =
            static_cast<CmmPointHandleRepresentation*>(HandleRepresentation->NewInstance());
        Point1Representation->ShallowCopy(HandleRepresentation);
    }
    if (!Point2Representation)
    {
        Point2Representation =
            static_cast<CmmPointHandleRepresentation*>(HandleRepresentation->NewInstance());
        Point2Representation->ShallowCopy(HandleRepresentation);
    }
}
