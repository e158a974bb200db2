/*
 * Describes four design records as lists of named columns, each column pairing a name with a
 * getter and a setter, and converts an older set of abutment values into margin and transform
 * records. The lists hold no record data: a record is passed to a column's functions, so one list
 * serves any number of records. Each list starts with the seq, the case-tooth id, the version and
 * the operation, is built on the first call of its function and is handed out by reference
 * afterwards. Three lists are written out in full, while the abutment list is merged from
 * hand-placed columns and the record's own field list. The legacy conversion uses none of the
 * lists; it asks a callback for each value by name and fills both records in a fixed order.
 */
#include "data/design/DesignRecordColumns_p.h"

#include "data/catalogues/MarginTemplatesSingleton.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace KTV::detail
{

// Eleven columns, two int, four text and five double. The site and the operator type stand here at
// places 4 and 5, ahead of the numbers, whereas the margin, abutment and crown lists carry them
// near or at the end. Code that works by position can therefore not carry a place over from one
// record type to another.
const RecordColumns<TransformParameters>& transformParameterColumns()
{
    // The order of the entries is the order of the list, counted from 0 for "Uf_seq". The helper
    // chosen must match the type the setter takes: int, double or string. None of the lambdas
    // captures anything, so a column depends only on the record it is given. Name, getter and
    // setter have to be changed together, since the compiler cannot tell that a getter and a
    // setter of the same type belong to different fields.
    static const RecordColumns<TransformParameters> columns{
        intColumn<TransformParameters>(
            "Uf_seq", [](const TransformParameters& r) { return r.getSeq(); },
            [](TransformParameters& r, int v) { r.setSeq(v); }),
        intColumn<TransformParameters>(
            "Uf_case_tooth_id", [](const TransformParameters& r) { return r.getCaseToothId(); },
            [](TransformParameters& r, int v) { r.setCaseToothId(v); }),
        textColumn<TransformParameters>(
            "Uf_version", [](const TransformParameters& r) { return r.getVersion(); },
            [](TransformParameters& r, const std::string& v) { r.setVersion(v); }),
        textColumn<TransformParameters>(
            "Uf_operation", [](const TransformParameters& r) { return r.getOperation(); },
            [](TransformParameters& r, const std::string& v) { r.setOperation(v); }),
        textColumn<TransformParameters>(
            "Uf_site", [](const TransformParameters& r) { return r.getSite(); },
            [](TransformParameters& r, const std::string& v) { r.setSite(v); }),
        textColumn<TransformParameters>(
            "Uf_operator_type", [](const TransformParameters& r) { return r.getOperatorType(); },
            [](TransformParameters& r, const std::string& v) { r.setOperatorType(v); }),
        doubleColumn<TransformParameters>(
            "Uf_angle_fl", [](const TransformParameters& r) { return r.getAngleFl(); },
            [](TransformParameters& r, double v) { r.setAngleFl(v); }),
        doubleColumn<TransformParameters>(
            "Uf_angle_md", [](const TransformParameters& r) { return r.getAngleMd(); },
            [](TransformParameters& r, double v) { r.setAngleMd(v); }),
        doubleColumn<TransformParameters>(
            "Uf_center_md", [](const TransformParameters& r) { return r.getCenterMd(); },
            [](TransformParameters& r, double v) { r.setCenterMd(v); }),
        doubleColumn<TransformParameters>(
            "Uf_center_fl", [](const TransformParameters& r) { return r.getCenterFl(); },
            [](TransformParameters& r, double v) { r.setCenterFl(v); }),
        doubleColumn<TransformParameters>(
            "Uf_hex_rotation", [](const TransformParameters& r) { return r.getHexRotation(); },
            [](TransformParameters& r, double v) { r.setHexRotation(v); }),
    };
    // The list is a function-local static, so C++ builds it once even if several threads make the
    // first call together, and the reference stays valid until the statics are destroyed at
    // program end. It is const, so a caller who needs a shorter or reordered list has to make a
    // copy.
    return columns;
}

// Holds 34 columns, of which twelve reach into the two papilla objects inside the record. Their
// setters call getLeftPapilla() or getRightPapilla() on the non-const record and change the object
// it refers to; if those accessors handed out copies for a non-const record, the values set would
// be lost without an error.
const RecordColumns<MarginParameters>& marginParameterColumns()
{
    // The left papilla takes places 14 to 19 and the right one places 20 to 25, both in the order
    // loc, width, weight face, weight face pap, weight ling pap, weight ling, so a right column
    // stands six places after its left twin. "Uf_flat_margin" at place 4 is an int among the
    // double measures. "Uf_margin_height" comes last, at place 33, after the site and the operator
    // type, and not beside the other heights.
    static const RecordColumns<MarginParameters> columns{
        intColumn<MarginParameters>(
            "Uf_seq", [](const MarginParameters& r) { return r.getSeq(); },
            [](MarginParameters& r, int v) { r.setSeq(v); }),
        intColumn<MarginParameters>(
            "Uf_case_tooth_id", [](const MarginParameters& r) { return r.getCaseToothId(); },
            [](MarginParameters& r, int v) { r.setCaseToothId(v); }),
        textColumn<MarginParameters>(
            "Uf_version", [](const MarginParameters& r) { return r.getVersion(); },
            [](MarginParameters& r, const std::string& v) { r.setVersion(v); }),
        textColumn<MarginParameters>(
            "Uf_operation", [](const MarginParameters& r) { return r.getOperation(); },
            [](MarginParameters& r, const std::string& v) { r.setOperation(v); }),
        intColumn<MarginParameters>(
            "Uf_flat_margin", [](const MarginParameters& r) { return r.getFlatMargin(); },
            [](MarginParameters& r, int v) { r.setFlatMargin(v); }),
        doubleColumn<MarginParameters>(
            "Uf_height_facial", [](const MarginParameters& r) { return r.getHeightFacial(); },
            [](MarginParameters& r, double v) { r.setHeightFacial(v); }),
        doubleColumn<MarginParameters>(
            "Uf_height_lingual", [](const MarginParameters& r) { return r.getHeightLingual(); },
            [](MarginParameters& r, double v) { r.setHeightLingual(v); }),
        doubleColumn<MarginParameters>(
            "Uf_height_left", [](const MarginParameters& r) { return r.getHeightLeft(); },
            [](MarginParameters& r, double v) { r.setHeightLeft(v); }),
        doubleColumn<MarginParameters>(
            "Uf_height_right", [](const MarginParameters& r) { return r.getHeightRight(); },
            [](MarginParameters& r, double v) { r.setHeightRight(v); }),
        doubleColumn<MarginParameters>(
            "Uf_width_fl", [](const MarginParameters& r) { return r.getWidthFl(); },
            [](MarginParameters& r, double v) { r.setWidthFl(v); }),
        doubleColumn<MarginParameters>(
            "Uf_width_md", [](const MarginParameters& r) { return r.getWidthMd(); },
            [](MarginParameters& r, double v) { r.setWidthMd(v); }),
        doubleColumn<MarginParameters>(
            "Uf_loc_facial", [](const MarginParameters& r) { return r.getLocFacial(); },
            [](MarginParameters& r, double v) { r.setLocFacial(v); }),
        doubleColumn<MarginParameters>(
            "Uf_width_facial", [](const MarginParameters& r) { return r.getWidthFacial(); },
            [](MarginParameters& r, double v) { r.setWidthFacial(v); }),
        doubleColumn<MarginParameters>(
            "Uf_width_lingual", [](const MarginParameters& r) { return r.getWidthLingual(); },
            [](MarginParameters& r, double v) { r.setWidthLingual(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_loc_left", [](const MarginParameters& r) { return r.getLeftPapilla().getLoc(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setLoc(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_width_left", [](const MarginParameters& r) { return r.getLeftPapilla().getWidth(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setWidth(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_face_left",
            [](const MarginParameters& r) { return r.getLeftPapilla().getWeightFace(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setWeightFace(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_face_pap_left",
            [](const MarginParameters& r) { return r.getLeftPapilla().getWeightFacePap(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setWeightFacePap(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_ling_pap_left",
            [](const MarginParameters& r) { return r.getLeftPapilla().getWeightLingPap(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setWeightLingPap(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_ling_left",
            [](const MarginParameters& r) { return r.getLeftPapilla().getWeightLing(); },
            [](MarginParameters& r, double v) { r.getLeftPapilla().setWeightLing(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_loc_right", [](const MarginParameters& r) { return r.getRightPapilla().getLoc(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setLoc(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_width_right", [](const MarginParameters& r) { return r.getRightPapilla().getWidth(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setWidth(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_face_right",
            [](const MarginParameters& r) { return r.getRightPapilla().getWeightFace(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setWeightFace(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_face_pap_right",
            [](const MarginParameters& r) { return r.getRightPapilla().getWeightFacePap(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setWeightFacePap(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_ling_pap_right",
            [](const MarginParameters& r) { return r.getRightPapilla().getWeightLingPap(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setWeightLingPap(v); }),
        doubleColumn<MarginParameters>(
            "Uf_pap_weight_ling_right",
            [](const MarginParameters& r) { return r.getRightPapilla().getWeightLing(); },
            [](MarginParameters& r, double v) { r.getRightPapilla().setWeightLing(v); }),
        doubleColumn<MarginParameters>(
            "Uf_contour_face_bias", [](const MarginParameters& r) { return r.getContourFaceBias(); },
            [](MarginParameters& r, double v) { r.setContourFaceBias(v); }),
        doubleColumn<MarginParameters>(
            "Uf_contour_face_left_weight",
            [](const MarginParameters& r) { return r.getContourFaceLeftWeight(); },
            [](MarginParameters& r, double v) { r.setContourFaceLeftWeight(v); }),
        doubleColumn<MarginParameters>(
            "Uf_contour_face_right_weight",
            [](const MarginParameters& r) { return r.getContourFaceRightWeight(); },
            [](MarginParameters& r, double v) { r.setContourFaceRightWeight(v); }),
        doubleColumn<MarginParameters>(
            "Uf_contour_ling_left_weight",
            [](const MarginParameters& r) { return r.getContourLingLeftWeight(); },
            [](MarginParameters& r, double v) { r.setContourLingLeftWeight(v); }),
        doubleColumn<MarginParameters>(
            "Uf_contour_ling_right_weight",
            [](const MarginParameters& r) { return r.getContourLingRightWeight(); },
            [](MarginParameters& r, double v) { r.setContourLingRightWeight(v); }),
        textColumn<MarginParameters>(
            "Uf_site", [](const MarginParameters& r) { return r.getSite(); },
            [](MarginParameters& r, const std::string& v) { r.setSite(v); }),
        textColumn<MarginParameters>(
            "Uf_operator_type", [](const MarginParameters& r) { return r.getOperatorType(); },
            [](MarginParameters& r, const std::string& v) { r.setOperatorType(v); }),
        doubleColumn<MarginParameters>(
            "Uf_margin_height", [](const MarginParameters& r) { return r.getMarginHeight(); },
            [](MarginParameters& r, double v) { r.setMarginHeight(v); }),
    };
    // A new margin column added at the end of the initialiser leaves the places of the existing
    // ones alone; one inserted further up moves every column behind it by one.
    return columns;
}

// Builds its list in three steps: collect pairs of place and column, sort them by place, then
// check that the places run from 0 without a gap or a repeat. A double field that the record adds
// to its own list with a column name and a free place turns up here without a change to this
// function.
const RecordColumns<AbutmentParameters>& abutmentParameterColumns()
{
    // The lambda is called on the spot, so the whole assembly is the initialiser of the static and
    // runs once. If it throws, the static counts as not initialised and the next call starts the
    // assembly again. The hand-placed columns take places 0 to 5, 53 to 55 and 60.
    // "Uf_smooth_abutment" at 60 is a flag kept as an int: it is read from the record as 1 or 0,
    // and any non-zero value, 2 or -1 for example, sets it to true.
    static const RecordColumns<AbutmentParameters> columns = []
    {
        // The columns that are no double field of the record, at their places in the row; the
        // double fields come from the record's field list.
        std::vector<std::pair<int, RecordColumn<AbutmentParameters>>> placed{
            {0, intColumn<AbutmentParameters>(
                    "Uf_seq", [](const AbutmentParameters& r) { return r.getSeq(); },
                    [](AbutmentParameters& r, int v) { r.setSeq(v); })},
            {1, intColumn<AbutmentParameters>(
                    "Uf_case_tooth_id", [](const AbutmentParameters& r) { return r.getCaseToothId(); },
                    [](AbutmentParameters& r, int v) { r.setCaseToothId(v); })},
            {2, textColumn<AbutmentParameters>(
                    "Uf_version", [](const AbutmentParameters& r) { return r.getVersion(); },
                    [](AbutmentParameters& r, const std::string& v) { r.setVersion(v); })},
            {3, textColumn<AbutmentParameters>(
                    "Uf_operation", [](const AbutmentParameters& r) { return r.getOperation(); },
                    [](AbutmentParameters& r, const std::string& v) { r.setOperation(v); })},
            {4, intColumn<AbutmentParameters>(
                    "Uf_implant_id", [](const AbutmentParameters& r) { return r.getImplantId(); },
                    [](AbutmentParameters& r, int v) { r.setImplantId(v); })},
            {5, intColumn<AbutmentParameters>(
                    "Uf_screw_id", [](const AbutmentParameters& r) { return r.getScrewId(); },
                    [](AbutmentParameters& r, int v) { r.setScrewId(v); })},
            {53, intColumn<AbutmentParameters>(
                     "Uf_gingival_bevel", [](const AbutmentParameters& r) { return r.getGingivalBevel(); },
                     [](AbutmentParameters& r, int v) { r.setGingivalBevel(v); })},
            {54, textColumn<AbutmentParameters>(
                     "Uf_site", [](const AbutmentParameters& r) { return r.getSite(); },
                     [](AbutmentParameters& r, const std::string& v) { r.setSite(v); })},
            {55, textColumn<AbutmentParameters>(
                     "Uf_operator_type", [](const AbutmentParameters& r) { return r.getOperatorType(); },
                     [](AbutmentParameters& r, const std::string& v) { r.setOperatorType(v); })},
            {60, intColumn<AbutmentParameters>(
                     "Uf_smooth_abutment",
                     [](const AbutmentParameters& r) { return r.getSmoothAbutment() ? 1 : 0; },
                     [](AbutmentParameters& r, int v) { r.setSmoothAbutment(v != 0); })}};
        // With the hand-placed columns fixed, the record's fields have to fill places 6 to 52 and
        // 56 to 59, which makes 51 double columns, and may go on from 61. Moving a hand-placed
        // column means moving the columnIndex of the fields around it as well.
        for (const AbutmentParameters::DoubleField& field : AbutmentParameters::doubleFields())
        {
            // A field without a column name belongs to the record but has no place in the row, so
            // its columnIndex is not looked at and leaves no gap in the check below.
            if (!field.column)
                continue;
            // The field holds pointers to member functions, which is why the calls are written
            // (r.*get)() and (r.*set)(v). Both pointers are captured by value, so the finished
            // column does not depend on the loop's reference to the field.
            placed.emplace_back(field.columnIndex,
                                doubleColumn<AbutmentParameters>(
                                    field.column,
                                    [get = field.get](const AbutmentParameters& r) { return (r.*get)(); },
                                    [set = field.set](AbutmentParameters& r, double v) { (r.*set)(v); }));
        }
        // The fields arrive in the order of the record's list, which need not be the order of the
        // row. Only the place is compared, as the columns themselves have no order. Entries with
        // equal places stay in the order they were added, so a hand-placed column comes before a
        // field that claims the same place.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Takes the columns without their places; from here on a column's position in the vector
        // is its place.
        RecordColumns<AbutmentParameters> ordered;
        // Bound by non-const reference so that each column can be moved out of the temporary list
        // instead of being copied.
        for (auto& [index, column] : placed)
        {
            // The number of columns accepted so far is the place the next one must have. With
            // places 0 to 5 taken and nothing at 6, the entry for 7 meets a size of 6 and the
            // message names 6. With two entries at 7, the second meets a size of 8 and the message
            // names 8. A negative place sorts to the front and fails at once against 0. The error
            // is a logic_error because it stems from the column tables in the code and not from
            // stored data.
            if (index != static_cast<int>(ordered.size()))
                throw std::logic_error("abutment parameter columns: no column or two at place " +
                                       std::to_string(ordered.size()));
            // Appended only after the check, so the size grows by exactly one for each accepted
            // place.
            ordered.push_back(std::move(column));
        }
        // Reaching this line means at least 61 columns, since the one placed by hand at 60 can
        // pass the check only when 0 to 59 are all filled.
        return ordered;
    }();
    return columns;
}

// Holds 57 columns. The surface maps and the bump scale have no entry, so code that walks this
// list alone neither reads nor writes them; the back ends must deal with the maps separately.
const RecordColumns<CrownParameters>& crownParameterColumns()
{
    // The contact values stand in two blocks of five, left at places 42 to 46 and right at 47 to
    // 51, each in the order index, size, shape, horizontal angle, vertical angle. The index that
    // opens each block is an int, the other four are doubles. The three coefficient columns at 52
    // to 54 go through the record's text accessors, so turning the text into numbers and back is
    // the record's task and not that of the column.
    static const RecordColumns<CrownParameters> columns{
        intColumn<CrownParameters>(
            "Uf_seq", [](const CrownParameters& r) { return r.getSeq(); },
            [](CrownParameters& r, int v) { r.setSeq(v); }),
        intColumn<CrownParameters>(
            "Uf_case_tooth_id", [](const CrownParameters& r) { return r.getCaseToothId(); },
            [](CrownParameters& r, int v) { r.setCaseToothId(v); }),
        textColumn<CrownParameters>(
            "Uf_version", [](const CrownParameters& r) { return r.getVersion(); },
            [](CrownParameters& r, const std::string& v) { r.setVersion(v); }),
        textColumn<CrownParameters>(
            "Uf_operation", [](const CrownParameters& r) { return r.getOperation(); },
            [](CrownParameters& r, const std::string& v) { r.setOperation(v); }),
        doubleColumn<CrownParameters>(
            "Uf_facial_left_round", [](const CrownParameters& r) { return r.getFacialLeftRound(); },
            [](CrownParameters& r, double v) { r.setFacialLeftRound(v); }),
        doubleColumn<CrownParameters>(
            "Uf_facial_right_round", [](const CrownParameters& r) { return r.getFacialRightRound(); },
            [](CrownParameters& r, double v) { r.setFacialRightRound(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lingual_left_round", [](const CrownParameters& r) { return r.getLingualLeftRound(); },
            [](CrownParameters& r, double v) { r.setLingualLeftRound(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lingual_right_round", [](const CrownParameters& r) { return r.getLingualRightRound(); },
            [](CrownParameters& r, double v) { r.setLingualRightRound(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cej_delta_height", [](const CrownParameters& r) { return r.getCejDeltaHeight(); },
            [](CrownParameters& r, double v) { r.setCejDeltaHeight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cej_width_fl", [](const CrownParameters& r) { return r.getCejWidthFl(); },
            [](CrownParameters& r, double v) { r.setCejWidthFl(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cej_width_md", [](const CrownParameters& r) { return r.getCejWidthMd(); },
            [](CrownParameters& r, double v) { r.setCejWidthMd(v); }),
        doubleColumn<CrownParameters>(
            "Uf_facial_extent", [](const CrownParameters& r) { return r.getFacialExtent(); },
            [](CrownParameters& r, double v) { r.setFacialExtent(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lingual_extent", [](const CrownParameters& r) { return r.getLingualExtent(); },
            [](CrownParameters& r, double v) { r.setLingualExtent(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_height_facial", [](const CrownParameters& r) { return r.getContactHeightFacial(); },
            [](CrownParameters& r, double v) { r.setContactHeightFacial(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_height_lingual", [](const CrownParameters& r) { return r.getContactHeightLingual(); },
            [](CrownParameters& r, double v) { r.setContactHeightLingual(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_width_md", [](const CrownParameters& r) { return r.getContactWidthMd(); },
            [](CrownParameters& r, double v) { r.setContactWidthMd(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_width_fl", [](const CrownParameters& r) { return r.getContactWidthFl(); },
            [](CrownParameters& r, double v) { r.setContactWidthFl(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_height_left", [](const CrownParameters& r) { return r.getContactHeightLeft(); },
            [](CrownParameters& r, double v) { r.setContactHeightLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_height_right", [](const CrownParameters& r) { return r.getContactHeightRight(); },
            [](CrownParameters& r, double v) { r.setContactHeightRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_depth_left", [](const CrownParameters& r) { return r.getContactDepthLeft(); },
            [](CrownParameters& r, double v) { r.setContactDepthLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_depth_right", [](const CrownParameters& r) { return r.getContactDepthRight(); },
            [](CrownParameters& r, double v) { r.setContactDepthRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lingual_contact_area", [](const CrownParameters& r) { return r.getLingualContactArea(); },
            [](CrownParameters& r, double v) { r.setLingualContactArea(v); }),
        doubleColumn<CrownParameters>(
            "Uf_facial_contact_area", [](const CrownParameters& r) { return r.getFacialContactArea(); },
            [](CrownParameters& r, double v) { r.setFacialContactArea(v); }),
        doubleColumn<CrownParameters>(
            "Uf_left_contact_area", [](const CrownParameters& r) { return r.getLeftContactArea(); },
            [](CrownParameters& r, double v) { r.setLeftContactArea(v); }),
        doubleColumn<CrownParameters>(
            "Uf_right_contact_area", [](const CrownParameters& r) { return r.getRightContactArea(); },
            [](CrownParameters& r, double v) { r.setRightContactArea(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lingual_slope_depth", [](const CrownParameters& r) { return r.getLingualSlopeDepth(); },
            [](CrownParameters& r, double v) { r.setLingualSlopeDepth(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_width_fl", [](const CrownParameters& r) { return r.getCuspWidthFl(); },
            [](CrownParameters& r, double v) { r.setCuspWidthFl(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_width_md", [](const CrownParameters& r) { return r.getCuspWidthMd(); },
            [](CrownParameters& r, double v) { r.setCuspWidthMd(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_middle_dip", [](const CrownParameters& r) { return r.getCuspMiddleDip(); },
            [](CrownParameters& r, double v) { r.setCuspMiddleDip(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_angle", [](const CrownParameters& r) { return r.getCuspAngle(); },
            [](CrownParameters& r, double v) { r.setCuspAngle(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_loc_facial", [](const CrownParameters& r) { return r.getCuspLocFacial(); },
            [](CrownParameters& r, double v) { r.setCuspLocFacial(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_loc_lingual", [](const CrownParameters& r) { return r.getCuspLocLingual(); },
            [](CrownParameters& r, double v) { r.setCuspLocLingual(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_height_facial", [](const CrownParameters& r) { return r.getCuspHeightFacial(); },
            [](CrownParameters& r, double v) { r.setCuspHeightFacial(v); }),
        doubleColumn<CrownParameters>(
            "Uf_cusp_height_lingual", [](const CrownParameters& r) { return r.getCuspHeightLingual(); },
            [](CrownParameters& r, double v) { r.setCuspHeightLingual(v); }),
        doubleColumn<CrownParameters>(
            "Uf_fossa_width", [](const CrownParameters& r) { return r.getFossaWidth(); },
            [](CrownParameters& r, double v) { r.setFossaWidth(v); }),
        doubleColumn<CrownParameters>(
            "Uf_fossa_height", [](const CrownParameters& r) { return r.getFossaHeight(); },
            [](CrownParameters& r, double v) { r.setFossaHeight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_facial_roundness", [](const CrownParameters& r) { return r.getFacialRoundness(); },
            [](CrownParameters& r, double v) { r.setFacialRoundness(v); }),
        doubleColumn<CrownParameters>(
            "Uf_top_cut", [](const CrownParameters& r) { return r.getTopCut(); },
            [](CrownParameters& r, double v) { r.setTopCut(v); }),
        doubleColumn<CrownParameters>(
            "Uf_fossa_location", [](const CrownParameters& r) { return r.getFossaLocation(); },
            [](CrownParameters& r, double v) { r.setFossaLocation(v); }),
        doubleColumn<CrownParameters>(
            "Uf_sharpness", [](const CrownParameters& r) { return r.getSharpness(); },
            [](CrownParameters& r, double v) { r.setSharpness(v); }),
        doubleColumn<CrownParameters>(
            "Uf_incisaledge", [](const CrownParameters& r) { return r.getIncisaledge(); },
            [](CrownParameters& r, double v) { r.setIncisaledge(v); }),
        doubleColumn<CrownParameters>(
            "Uf_lineangle", [](const CrownParameters& r) { return r.getLineangle(); },
            [](CrownParameters& r, double v) { r.setLineangle(v); }),
        intColumn<CrownParameters>(
            "Uf_contact_index_left", [](const CrownParameters& r) { return r.getContactIndexLeft(); },
            [](CrownParameters& r, int v) { r.setContactIndexLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_size_left", [](const CrownParameters& r) { return r.getContactSizeLeft(); },
            [](CrownParameters& r, double v) { r.setContactSizeLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_shape_left", [](const CrownParameters& r) { return r.getContactShapeLeft(); },
            [](CrownParameters& r, double v) { r.setContactShapeLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_angle_horz_left",
            [](const CrownParameters& r) { return r.getContactAngleHorzLeft(); },
            [](CrownParameters& r, double v) { r.setContactAngleHorzLeft(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_angle_vert_left",
            [](const CrownParameters& r) { return r.getContactAngleVertLeft(); },
            [](CrownParameters& r, double v) { r.setContactAngleVertLeft(v); }),
        intColumn<CrownParameters>(
            "Uf_contact_index_right", [](const CrownParameters& r) { return r.getContactIndexRight(); },
            [](CrownParameters& r, int v) { r.setContactIndexRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_size_right", [](const CrownParameters& r) { return r.getContactSizeRight(); },
            [](CrownParameters& r, double v) { r.setContactSizeRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_shape_right", [](const CrownParameters& r) { return r.getContactShapeRight(); },
            [](CrownParameters& r, double v) { r.setContactShapeRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_angle_horz_right",
            [](const CrownParameters& r) { return r.getContactAngleHorzRight(); },
            [](CrownParameters& r, double v) { r.setContactAngleHorzRight(v); }),
        doubleColumn<CrownParameters>(
            "Uf_contact_angle_vert_right",
            [](const CrownParameters& r) { return r.getContactAngleVertRight(); },
            [](CrownParameters& r, double v) { r.setContactAngleVertRight(v); }),
        textColumn<CrownParameters>(
            "Uf_pca_coef", [](const CrownParameters& r) { return r.getPcaCoefText(); },
            [](CrownParameters& r, const std::string& v) { r.setPcaCoefText(v); }),
        textColumn<CrownParameters>(
            "Uf_acm_coef", [](const CrownParameters& r) { return r.getAcmCoefText(); },
            [](CrownParameters& r, const std::string& v) { r.setAcmCoefText(v); }),
        textColumn<CrownParameters>(
            "Uf_acm_warp", [](const CrownParameters& r) { return r.getAcmWarpText(); },
            [](CrownParameters& r, const std::string& v) { r.setAcmWarpText(v); }),
        textColumn<CrownParameters>(
            "Uf_site", [](const CrownParameters& r) { return r.getSite(); },
            [](CrownParameters& r, const std::string& v) { r.setSite(v); }),
        textColumn<CrownParameters>(
            "Uf_operator_type", [](const CrownParameters& r) { return r.getOperatorType(); },
            [](CrownParameters& r, const std::string& v) { r.setOperatorType(v); }),
    };
    // The site and the operator type close this list at places 55 and 56, so a column appended
    // behind them is the only kind that shifts no other.
    return columns;
}

// Fills a margin and a transform record from values looked up by name, asking for 29 names, each
// once and regardless of the others. Both records are changed in place and step by step: if the
// callback throws, they keep what was set up to then, and an empty callback throws
// std::bad_function_call at the first value. The function itself sets no seq, case-tooth id,
// version, operation, site or operator type, so these remain the caller's business. The tooth
// number is used only for the template call at the end.
void readLegacyAbutmentValues(const std::function<double(const std::string&)>& value, int toothNumber,
                              MarginParameters& margin, TransformParameters& transform)
{
    // The two angles go by other names here than in the transform list: "Uf_fl_angle" and
    // "Uf_md_angle" against "Uf_angle_fl" and "Uf_angle_md". The centre and hex rotation names are
    // the same in both. The column lists can therefore not stand in for the names used in this
    // function.
    transform.setAngleFl(value("Uf_fl_angle"));
    transform.setAngleMd(value("Uf_md_angle"));
    transform.setCenterMd(value("Uf_center_md"));
    transform.setCenterFl(value("Uf_center_fl"));
    transform.setHexRotation(value("Uf_hex_rotation"));
    margin.setHeightFacial(value("Uf_height_facial"));
    margin.setHeightLingual(value("Uf_height_lingual"));
    margin.setHeightLeft(value("Uf_height_left"));
    margin.setHeightRight(value("Uf_height_right"));
    margin.setWidthMd(value("Uf_width_md"));
    margin.setWidthFl(value("Uf_width_fl"));
    // The callback delivers every value as a double, so the int ones are cut towards zero: 1.0
    // gives 1 and 0.9 gives 0. The value has to lie in the range of int, as the conversion is
    // undefined otherwise. The papilla types and the margin type below are converted in the same
    // way.
    margin.setFlatMargin(int(value("Uf_flat_margin")));
    // No value is looked up for this field; the zero replaces whatever the caller's record held
    // before.
    margin.setLocFacial(0.0);
    margin.getLeftPapilla().setLoc(value("Uf_pap_loc_left"));
    margin.getRightPapilla().setLoc(value("Uf_pap_loc_right"));
    // The four influences are read into locals because each sum below combines two of them, and
    // some of them are used more than once.
    const double faceLeft = value("Uf_pap_infl_face_left"), faceRight = value("Uf_pap_infl_face_right");
    const double lingLeft = value("Uf_pap_infl_ling_left"), lingRight = value("Uf_pap_infl_ling_right");
    // A quarter of the sum is half of the average of the two sides. With 2.0 on the left and 4.0
    // on the right the average is 3.0 and the facial width becomes 1.5. The lingual width is
    // formed in the same way from its own pair.
    margin.setWidthFacial((faceLeft + faceRight) * 0.25);
    margin.setWidthLingual((lingLeft + lingRight) * 0.25);
    // Here the quarter is taken across the facial and the lingual influence of the left side: 2.0
    // and 1.0 give a width of 0.75.
    margin.getLeftPapilla().setWidth((faceLeft + lingLeft) * 0.25);
    margin.getRightPapilla().setWidth((faceLeft + lingLeft) * 0.25);
    // Any type other than 0 triggers the update. It is called when the heights, the widths, the
    // locations and the papilla widths are already in the record but the papilla weights are not.
    // Should it touch one of the four weights, the loop below overwrites that value, so moving
    // these calls behind the loop could change the result.
    if (int(value("Uf_pap_type_left")) != 0)
        margin.updateLeftPapilla();
    if (int(value("Uf_pap_type_right")) != 0)
        margin.updateRightPapilla();
    // The pairs hold pointers to the papilla objects inside the margin record. The pair itself is
    // copied for each pass, but the pointer still leads to the record, so the weights land there.
    // The side text doubles as the ending of the value names.
    for (auto [side, papilla] :
         {std::pair<const char*, PapillaParameters*>{"left", &margin.getLeftPapilla()},
          std::pair<const char*, PapillaParameters*>{"right", &margin.getRightPapilla()}})
    {
        // Made a std::string so that it can be joined to the literals with +, which two plain
        // character pointers do not allow. For the left side the first name becomes
        // "Uf_pap_pow_face_left".
        const std::string s(side);
        // Each of the four weights is half of the stored power, so 3.0 becomes 1.5. Unlike the
        // widths, a weight comes from one value alone and mixes no sides.
        papilla->setWeightFace(value("Uf_pap_pow_face_" + s) * 0.5);
        papilla->setWeightFacePap(value("Uf_pap_pow_face_pap_" + s) * 0.5);
        papilla->setWeightLing(value("Uf_pap_pow_ling_" + s) * 0.5);
        papilla->setWeightLingPap(value("Uf_pap_pow_ling_pap_" + s) * 0.5);
    }
    // Read only now because it serves nothing but the choice of the template kind below.
    const int marginType = int(value("Uf_margin_type"));
    // Type 0 gives kind 0 and type 3 gives kind 2. Everything else, such as 1, 2, 4 or a negative
    // number, falls to kind 1, so an unknown type is accepted without an error.
    const int kind = marginType == 0 ? 0 : marginType == 3 ? 2 : 1;
    // Called last, with all values from the lookup already in the margin record, so whatever it
    // writes there stands. The cast gives the null pointer the type const Preference*, which tells
    // the compiler exactly which parameter type is meant; no preference object is passed.
    MarginTemplatesSingleton::getInstance().fillTemplateParameters(kind, toothNumber, margin,
                                                                   static_cast<const Preference*>(nullptr));
}

// Returns a new list without the two names that identify a row, the seq and the case-tooth id, and
// leaves the list passed in as it was. "Uf_seq", "Uf_case_tooth_id", "Uf_version" comes back as
// "Uf_version" alone. The comparison is exact and case-sensitive, so a differently spelled key
// name stays in.
std::vector<std::string> withoutKeyNames(const std::vector<std::string>& names)
{
    std::vector<std::string> kept;
    for (const std::string& name : names)
        if (name != "Uf_seq" && name != "Uf_case_tooth_id")
            kept.push_back(name);
    // The remaining names keep their order, and repeated names stay repeated. An empty list, or
    // one made of key names only, gives an empty result, which a caller building a statement from
    // it has to expect.
    return kept;
}

} // namespace KTV::detail
