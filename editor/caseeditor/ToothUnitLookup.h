#pragma once
// The one lookup of a tooth's unit in a case model, shared by the product editor's routing, panel
// readers and panel writers; included only by this folder.

namespace KTV
{
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

class CaseModel;

namespace detail
{

// The "ToothUnit" component of the tooth in the model; null without a model, a unit or when the
// component is of another class.
KTV::ToothUnitComp* findToothUnit(const CaseModel* model, int toothNumber);

} // namespace detail
} // namespace brandel
