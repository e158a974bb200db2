/*
 * Keeps a set of named values whose names are fixed by a mode number. Construction looks up the
 * mode's name list and enters each name with the kNotEstimated marker, so a name exists before it
 * has an estimate. getNames then reports the names held, and getEstimate tells a real value from
 * the marker. The name strings are the keys that tie these steps together, so a caller has to
 * spell them exactly as the lists do.
 */
#include "data/records/MLParameters.h"

#include <stdexcept>

namespace KTV
{
namespace
{
// Returns a reference to a function-local static, so callers may keep it without copying the list.
// The five lists are built once, on the first call, whichever mode that call asks for.
const std::vector<std::string>& namesOfMode(int mode)
{
    static const std::vector<std::string> kMode0 = {"uf_hex_rotation"};
    static const std::vector<std::string> kMode1 = {"uf_angle_fl", "uf_angle_md", "uf_center_fl",
                                                    "uf_center_md"};
    // Shares its two angle names with mode 1 but has shifts where mode 1 has centers. The shift
    // names carry no "uf_" prefix, and a lookup has to leave it out as well.
    static const std::vector<std::string> kMode2 = {"uf_angle_fl", "uf_angle_md", "shift_x", "shift_z"};
    // Keep the comma after each entry when editing: adjacent string literals join without an
    // error, which would turn two names into one that no lookup finds.
    static const std::vector<std::string> kMode3 = {"uf_cusp_height_facial",
                                                    "uf_cusp_height_lingual",
                                                    "uf_fossa_height",
                                                    "uf_cusp_angle",
                                                    "uf_bevel_facial",
                                                    "uf_bevel_lingual",
                                                    "uf_cingulum_radius",
                                                    "uf_cusp_loc_facial",
                                                    "uf_cusp_loc_lingual",
                                                    "uf_fossa_location",
                                                    "uf_poi_draft",
                                                    "uf_shoulder_facial",
                                                    "uf_shoulder_lingual",
                                                    "uf_shoulder_left",
                                                    "uf_shoulder_right",
                                                    "uf_eps_facial_width",
                                                    "uf_eps_lingual_width",
                                                    "uf_eps_left_width",
                                                    "uf_eps_right_width",
                                                    "uf_eps_facial_height",
                                                    "uf_eps_lingual_height",
                                                    "uf_eps_left_height",
                                                    "uf_eps_right_height",
                                                    "uf_eps_facial_radius",
                                                    "uf_eps_lingual_radius",
                                                    "uf_eps_left_radius",
                                                    "uf_eps_right_radius",
                                                    "uf_width_md",
                                                    "uf_width_fl",
                                                    "uf_height_facial",
                                                    "uf_height_lingual",
                                                    "uf_height_left",
                                                    "uf_height_right",
                                                    "uf_contour_face_bias",
                                                    "uf_contour_face_left_weight",
                                                    "uf_contour_face_right_weight",
                                                    "uf_contour_ling_left_weight",
                                                    "uf_contour_ling_right_weight",
                                                    "uf_loc_facial",
                                                    "uf_width_facial",
                                                    "uf_width_lingual",
                                                    "uf_pap_loc_left",
                                                    "uf_pap_loc_right",
                                                    "uf_pap_width_left",
                                                    "uf_pap_width_right",
                                                    "uf_pap_weight_face_left",
                                                    "uf_pap_weight_face_pap_left",
                                                    "uf_pap_weight_ling_left",
                                                    "uf_pap_weight_ling_pap_left",
                                                    "uf_pap_weight_face_right",
                                                    "uf_pap_weight_face_pap_right",
                                                    "uf_pap_weight_ling_right",
                                                    "uf_pap_weight_ling_pap_right"};
    // The cusp names also occur in mode 3, so a name alone does not tell which mode a record has.
    static const std::vector<std::string> kMode4 = {"uf_contact_width_fl", "uf_contact_width_md",
                                                    "uf_cusp_height_facial", "uf_cusp_height_lingual",
                                                    "uf_cusp_angle"};
    switch (mode)
    {
    case 0:
        return kMode0;
    case 1:
        return kMode1;
    case 2:
        return kMode2;
    case 3:
        return kMode3;
    case 4:
        return kMode4;
    default:
        // Reached for a negative mode or one above 4. The exception passes through the
        // MLParameters constructor, so no object with an unknown mode comes into being.
        throw std::runtime_error("Unsupported MLParameters mode.");
    }
}
} // namespace

// Each name gets an entry straight away, which lets getNames list the full set before anything has
// been estimated.
MLParameters::MLParameters(int mode) : m_mode(mode)
{
    for (const std::string& name : namesOfMode(mode))
        m_values[name] = kNotEstimated;
}

// The names come in the iteration order of m_values, which need not be the order of the lists
// above.
std::vector<std::string> MLParameters::getNames() const
{
    std::vector<std::string> names;
    names.reserve(m_values.size());
    for (const auto& entry : m_values)
        names.push_back(entry.first);
    return names;
}

// Gives false both for a name the mode does not have and for one still without an estimate, and
// leaves value untouched in either case. A caller can therefore preset a default.
bool MLParameters::getEstimate(const std::string& name, double& value) const
{
    const auto found = m_values.find(name);
    // The end test must come first, as found may not be dereferenced there. The marker is matched
    // exactly, which works because the constructor stored that same constant; an estimate equal to
    // it would read as missing.
    if (found == m_values.end() || found->second == kNotEstimated)
        return false;
    value = found->second;
    return true;
}

} // namespace KTV
