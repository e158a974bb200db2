#pragma once
// Small steps shared by the product editor's panel writers: sending named parameters to a tooth
// unit in one update, the quadrant side test and the case model's per-tooth memory.

#include "editor/caseeditor/ToothUnitLookup.h"

#include <boost/any.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace KTV
{
class MarginParameters;
class ToothUnitComp;
class TransformParameters;
} // namespace KTV

namespace brandel
{

class CaseModel;

namespace detail
{

using NamedValue = std::pair<std::string_view, double>;

// One KTV::UpdateToothUnit with the named parameters in order, then compute(solve, notify).
// values must not be empty.
void updateUnit(KTV::ToothUnitComp& unit, std::initializer_list<NamedValue> values, bool solve = true,
                bool notify = true);

// updateUnit of the tooth's unit with one parameter, solving; nothing without a unit.
void updateUnit(const CaseModel* model, int toothNumber, std::string_view parameter, double value);

inline double flagValue(bool value)
{
    return value ? 1.0 : 0.0;
}

// The side test of the unit's abutment part (teeth 1-8 and 17-24: mesial is the records' left
// side); nullopt when the unit has no abutment part.
std::optional<bool> isFirstOrThirdQuadrant(KTV::ToothUnitComp& unit);

// A side of the margin and crown records; mesial and distal map to left and right by quadrant.
enum class RecordSide
{
    Facial,
    Lingual,
    Left,
    Right
};

// Distal is the right side for the first and third quadrants, mesial the left; the reverse elsewhere.
inline RecordSide recordSide(bool firstOrThirdQuadrant, bool distal)
{
    return firstOrThirdQuadrant == distal ? RecordSide::Right : RecordSide::Left;
}

// The distance (mm) of the margin's side from the axis of the part placing it, as the panel shows
// it: half the width less (facial, left) or plus (lingual, right) the placement's centre offset.
double marginSideWidth(RecordSide side, const KTV::MarginParameters& margin,
                       const KTV::TransformParameters& placement);

// True when the height scale is a finite number above 0; otherwise logs an ERROR naming the key and
// the tooth on "morvane.brandel.quorvane.quorvanecaseeditor" (a scale of 0 would make the next
// relative scale divide by zero).
bool isUsableScale(double scale, std::string_view key, int toothNumber);

// Writes or reads a "ToothUnit" property of the tooth in the model through the bus (the model
// answers under its own name). Nothing is sent without a model or a bus.
void setModelProperty(const CaseModel* model, int toothNumber, std::string_view key, const boost::any& value);
boost::any getModelProperty(const CaseModel* model, int toothNumber, std::string_view key);

} // namespace detail
} // namespace brandel
