/*
 * Keeps one handle point in two forms, a display coordinate and a world coordinate, with a time
 * stamp for each that tells which was set last. Setting the display position runs it through the
 * point placer, which may reject it, and derives the world point at once. Setting the world
 * position stores the world value, and the display value is projected from it later, when it is
 * read with a renderer present. The placer is a counted reference that can be replaced at run
 * time, and its kind is recorded separately as a number.
 */
#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

#include <vtkBoundedPlanePointPlacer.h>
#include <vtkCoordinate.h>
#include <vtkFocalPlanePointPlacer.h>
#include <vtkPointPlacer.h>
#include <vtkRenderer.h>

#include <algorithm>

CmmPointHandleRepresentation::CmmPointHandleRepresentation()
{
    InteractionState = Outside;
    DisplayPosition = vtkCoordinate::New();
    DisplayPosition->SetCoordinateSystemToDisplay();
    WorldPosition = vtkCoordinate::New();
    WorldPosition->SetCoordinateSystemToWorld();
    // The reference from New belongs to this object and is dropped by SetPointPlacer, either on
    // replacement or in the destructor.
    PointPlacer = vtkPointPlacer::New();
    DisplayPositionTime.Modified();
    // Stamped after the display time, so the world value counts as the newer one at the start and
    // the first display read with a renderer projects it.
    WorldPositionTime.Modified();
}

CmmPointHandleRepresentation::~CmmPointHandleRepresentation()
{
    DisplayPosition->Delete();
    WorldPosition->Delete();
    // Passing null releases the placer through the same path as a replacement, so the reference is
    // given up exactly once.
    SetPointPlacer(nullptr);
}

void CmmPointHandleRepresentation::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    double p[3];
    GetDisplayPosition(p);
    os << indent << "Display Position: (" << p[0] << ", " << p[1] << ", " << p[2] << ")\n";
    GetWorldPosition(p);
    os << indent << "World Position: (" << p[0] << ", " << p[1] << ", " << p[2] << ")\n";
    os << indent << "Constrained: " << (Constrained ? "On" : "Off") << "\n";
    os << indent << "Tolerance: " << Tolerance << "\n";
    os << indent << "Active Representation: " << (ActiveRepresentation ? "On" : "Off") << "\n";
    if (PointPlacer)
    {
        os << indent << "PointPlacer:\n";
        PointPlacer->PrintSelf(os, indent.GetNextIndent());
    }
    else
    {
        os << indent << "PointPlacer: (none)\n";
    }
}

void CmmPointHandleRepresentation::SetDisplayPosition(double pos[3])
{
    if (Renderer && PointPlacer)
    {
        // A rejected position returns before anything is stored, so both coordinates keep their
        // last accepted, matching pair.
        if (!PointPlacer->ValidateDisplayPosition(Renderer, pos))
            return;
        double world[3];
        double orientation[9];
        if (!PointPlacer->ComputeWorldPosition(Renderer, pos, world, orientation))
            return;
        DisplayPosition->SetValue(pos);
        WorldPosition->SetValue(world);
        // Only the display stamp moves, although both values were written. The display value then
        // counts as newer, and GetDisplayPosition returns the accepted position instead of
        // projecting the world point back.
        DisplayPositionTime.Modified();
        return;
    }
    // Without a renderer or placer no world point can be derived, so the world value stays as it
    // was.
    DisplayPosition->SetValue(pos);
    DisplayPositionTime.Modified();
}

void CmmPointHandleRepresentation::GetDisplayPosition(double pos[3])
{
    // DisplayPositionTime is deliberately not touched by this refresh: as long as the world value
    // is newer, each call projects again and so follows camera changes. The stored depth is set to
    // 0. A projection that differs from the stored one also raises the modification time reported
    // by GetMTime.
    if (Renderer && WorldPositionTime > DisplayPositionTime)
    {
        double* display = WorldPosition->GetComputedDoubleDisplayValue(Renderer);
        DisplayPosition->SetValue(display[0], display[1], 0.0);
    }
    DisplayPosition->GetValue(pos);
}

double* CmmPointHandleRepresentation::GetDisplayPosition()
{
    return DisplayPosition->GetValue();
}

void CmmPointHandleRepresentation::SetWorldPosition(double pos[3])
{
    // Validation needs both a renderer and a placer; otherwise the value is stored unchecked. A
    // rejected position is dropped without any signal to the caller.
    if (Renderer && PointPlacer && !PointPlacer->ValidateWorldPosition(pos))
        return;
    WorldPosition->SetValue(pos);
    WorldPositionTime.Modified();
}

void CmmPointHandleRepresentation::GetWorldPosition(double pos[3])
{
    WorldPosition->GetValue(pos);
}

double* CmmPointHandleRepresentation::GetWorldPosition()
{
    return WorldPosition->GetValue();
}

void CmmPointHandleRepresentation::SetTolerance(int tolerance)
{
    // Clamping comes before the comparison, so 150 becomes 100, and asking for 150 again changes
    // nothing and does not mark the object modified.
    const int clamped = std::clamp(tolerance, 1, 100);
    if (clamped != Tolerance)
    {
        Tolerance = clamped;
        Modified();
    }
}

int CmmPointHandleRepresentation::GetToleranceMinValue()
{
    return 1;
}

int CmmPointHandleRepresentation::GetToleranceMaxValue()
{
    return 100;
}

int CmmPointHandleRepresentation::GetTolerance()
{
    return Tolerance;
}

void CmmPointHandleRepresentation::SetActiveRepresentation(vtkTypeBool active)
{
    if (active != ActiveRepresentation)
    {
        ActiveRepresentation = active;
        Modified();
    }
}

vtkTypeBool CmmPointHandleRepresentation::GetActiveRepresentation()
{
    return ActiveRepresentation;
}

void CmmPointHandleRepresentation::ActiveRepresentationOn()
{
    SetActiveRepresentation(1);
}

void CmmPointHandleRepresentation::ActiveRepresentationOff()
{
    SetActiveRepresentation(0);
}

void CmmPointHandleRepresentation::SetInteractionState(int state)
{
    // The limits are the first and last enumerators, 0 and 4, so a state of 7 is stored as
    // Scaling. An enumerator added after Scaling would be cut off here.
    const int clamped = std::clamp(state, static_cast<int>(Outside), static_cast<int>(Scaling));
    if (clamped != InteractionState)
    {
        InteractionState = clamped;
        Modified();
    }
}

void CmmPointHandleRepresentation::SetConstrained(vtkTypeBool constrained)
{
    if (constrained != Constrained)
    {
        Constrained = constrained;
        Modified();
    }
}

vtkTypeBool CmmPointHandleRepresentation::GetConstrained()
{
    return Constrained;
}

void CmmPointHandleRepresentation::ConstrainedOn()
{
    SetConstrained(1);
}

void CmmPointHandleRepresentation::ConstrainedOff()
{
    SetConstrained(0);
}

void CmmPointHandleRepresentation::SetPointPlacerType(int type)
{
    // Out-of-range types go to the nearest limit, so 5 becomes 2, whereas CreatePointPlacer turns
    // 5 into 0. CreatePointPlacer also compares against the number stored here and does nothing
    // when it matches.
    const int clamped = std::clamp(type, GetPointPlacerTypeMinValue(), GetPointPlacerTypeMaxValue());
    if (clamped != PointPlacerType)
    {
        PointPlacerType = clamped;
        Modified();
    }
}

int CmmPointHandleRepresentation::GetPointPlacerTypeMinValue()
{
    return 0;
}

int CmmPointHandleRepresentation::GetPointPlacerTypeMaxValue()
{
    return 2;
}

int CmmPointHandleRepresentation::GetPointPlacerType()
{
    return PointPlacerType;
}

int CmmPointHandleRepresentation::CheckConstraint(vtkRenderer*, double*)
{
    return 1;
}

void CmmPointHandleRepresentation::ShallowCopy(vtkProp* prop)
{
    // A prop of another type skips these settings and gets just the superclass copy. Going through
    // the setters marks this object modified only where a value differs.
    if (auto* other = CmmPointHandleRepresentation::SafeDownCast(prop))
    {
        SetTolerance(other->GetTolerance());
        SetActiveRepresentation(other->GetActiveRepresentation());
        SetConstrained(other->GetConstrained());
    }
    Superclass::ShallowCopy(prop);
}

void CmmPointHandleRepresentation::DeepCopy(vtkProp* prop)
{
    // The qualified name bypasses virtual dispatch, so an override of ShallowCopy in a derived
    // class does not run from here.
    CmmPointHandleRepresentation::ShallowCopy(prop);
}

void CmmPointHandleRepresentation::SetRenderer(vtkRenderer* renderer)
{
    DisplayPosition->SetViewport(renderer);
    WorldPosition->SetViewport(renderer);
    Superclass::SetRenderer(renderer);
}

void CmmPointHandleRepresentation::SetPointPlacer(vtkPointPlacer* placer)
{
    if (placer == PointPlacer)
        return;
    vtkPointPlacer* old = PointPlacer;
    PointPlacer = placer;
    // The new placer is registered before the old one is released, so an object kept alive only
    // through the old placer cannot vanish in between. Null is accepted and turns off validation
    // in both position setters.
    if (PointPlacer)
        PointPlacer->Register(this);
    if (old)
        old->UnRegister(this);
    Modified();
}

vtkPointPlacer* CmmPointHandleRepresentation::GetPointPlacer()
{
    return PointPlacer;
}

vtkMTimeType CmmPointHandleRepresentation::GetMTime()
{
    vtkMTimeType time = Superclass::GetMTime();
    // The position setters change the coordinates without calling Modified on this object, so
    // their times must be merged in for a moved handle to be seen as changed.
    time = std::max(time, WorldPosition->GetMTime());
    time = std::max(time, DisplayPosition->GetMTime());
    return time;
}

void CmmPointHandleRepresentation::CreatePointPlacer(int type, bool oblique)
{
    if (type < GetPointPlacerTypeMinValue() || type > GetPointPlacerTypeMaxValue())
        type = 0;
    // The constructor installs a plain vtkPointPlacer and the type starts at 0, so a first request
    // for type 0 keeps that one. The oblique flag is not looked at on this path.
    if (type == GetPointPlacerType())
        return;
    vtkPointPlacer* placer = nullptr;
    if (type == 1)
    {
        placer = vtkFocalPlanePointPlacer::New();
    }
    else if (type == 2)
    {
        vtkBoundedPlanePointPlacer* bounded = vtkBoundedPlanePointPlacer::New();
        if (oblique)
            bounded->SetProjectionNormal(vtkBoundedPlanePointPlacer::Oblique);
        placer = bounded;
    }
    else
    {
        placer = vtkPointPlacer::New();
    }
    SetPointPlacer(placer);
    // New gave one reference and SetPointPlacer added another; dropping the creator's leaves the
    // representation as sole owner.
    placer->Delete();
    SetPointPlacerType(type);
}
