/*
 * Translates between constraint violation texts and the tokens that stand for them, from one fixed
 * table of rows. The first lookup builds two maps, filtered by a configured list, and later
 * lookups read the same maps without locking. cvmLookupToken goes from a violation text to its
 * token, and cvmDisplayText turns a token into text to show. The filter affects only the first
 * direction, since the key map holds every row whatever the list says.
 */
#include "editor/scene/case/ConstraintMessageCatalogue.h"

#include "services/Config.h"

#include <map>
#include <mutex>
#include <vector>

namespace brandel
{

namespace
{

// The fields must not be null, because key and text become strings and the first character of
// display is read; a row without a display text uses "" instead.
struct CatalogueRow
{
    const char* key;
    const char* text;
    const char* display; // empty: none
};

// In build order.
const CatalogueRow kCatalogueRows[] = {
    {"brandel_cvm_emgprof_too_sharp", "emergence profile too sharp", "Margin too low"},
    {"brandel_cvm_invalid_mgnpoints", "invalid margin points", ""},
    {"brandel_cvm_cannot_compute_mgnpoints", "cannot compute core margin points", ""},
    {"brandel_cvm_coretop_not_exists", "core top surface does not exists", ""},
    {"brandel_cvm_cannot_create_coreblend", "cannot create core blend", ""},
    {"brandel_cvm_mgnundercut_poidir", "margin undercut in POI direction", ""},
    {"brandel_cvm_cannot_create_bevel", "cannot create bevel points", ""},
    {"brandel_cvm_cannot_create_facialcusp", "cannot create facial cusp", ""},
    {"brandel_cvm_cannot_create_lingualcusp", "cannot create lingual cusp", ""},
    {"brandel_cvm_abmsolid_invalid_coresurface", "invalid core surface", "Invalid core surface"},
    {"brandel_cvm_abmsolid_invalid_occlusalsurface", "invalid core occlusal surface", ""},
    {"brandel_cvm_abmsolid_failed_coresurface", "failed to compute core surface", ""},
    {"brandel_cvm_abmsolid_failed_occlusalsurface", "failed to compute occlusal surface", ""},
    {"brandel_cvm_invalid_crown_mdshape", "invalid crown Mesial/Distal shape", ""},
    {"brandel_cvm_invalid_crown_flshape", "invalid crown Facial/Lingual shape", ""},
    {"brandel_cvm_crown_self_intersection", "crown self-intersection", ""},
    {"brandel_cvm_emgprof_too_low", "emergence profile too low", ""},
    {"brandel_cvm_noroom_epscontrol", "no room for EPS control", ""},
    {"brandel_cvm_keepout_violation", "keep out violation", "Keep out violation"},
    {"brandel_cvm_cborecut_intersect_morethanonce", "counterbore may self-intersect",
     "Counterbore may self-intersect"},
    {"brandel_cvm_cborecut_failed_compute_cbore", "failed to compute counterbore intersection", ""},
    {"brandel_cvm_cborecut_failed_compute_thinwallcut", "failed to compute thin counterbore wall cut", ""},
    {"brandel_cvm_cborecut_failed_toolcut", "failed tool cut", ""},
    {"brandel_cvm_cannot_compute_csup", "cannot compute cusp", ""},
    {"brandel_cvm_occundercut_poidir", "occlsal undercut in POI direction", ""},
    {"brandel_cvm_wrong_curve_sizes", "wrong curve sizes", ""},
    {"brandel_cvm_basesurf_undercut", "base surface undercut (Zirconia specific)", ""},
    {"brandel_cvm_faccusp_exceeds_blankwidth", "facial cusp exceeds blank width",
     "Facial cusp exceeds blank width"},
    {"brandel_cvm_faccusp_exceeds_blankheight", "facial cusp exceeds blank height",
     "Facial cusp exceeds blank height"},
    {"brandel_cvm_facbevel_exceeds_blankwidth", "facial bevel exceeds blank width",
     "Facial bevel exceeds blank width"},
    {"brandel_cvm_facbevel_exceeds_blankheight", "facial bevel exceeds blank height",
     "Facial bevel exceeds blank height"},
    {"brandel_cvm_linbevel_exceeds_blankwidth", "lingual bevel exceeds blank width",
     "Lingual bevel exceeds blank width"},
    {"brandel_cvm_linbevel_exceeds_blankheight", "lingual bevel exceeds blank height",
     "Lingual bevel exceeds blank height"},
    {"brandel_cvm_lincusp_exceeds_blankwidth", "lingual cusp exceeds blank width",
     "Lingual cusp exceeds blank width"},
    {"brandel_cvm_lincusp_exceeds_blankheight", "lingual cusp exceeds blank height",
     "Lingual cusp exceeds blank height"},
    {"brandel_cvm_core_exceeds_blankwidth", "core exceeds blank width", "Core exceeds blank width"},
    {"brandel_cvm_mgn_exceeds_blankwidth", "margin exceeds blank width", "Margin exceeds blank width"},
    {"brandel_cvm_margin_width_too_small", "margin width too small", "Margin width too small"},
    {"brandel_cvm_margin_height_too_low", "margin height too low", "Margin height too low"},
    {"brandel_cvm_coreangle_exceeds_limit", "core to implant angle exceeds limit",
     "Abutment is too angled from implant"},
    {"brandel_cvm_corecompletion_inadequate", "core completion is inadequate", ""},
    {"brandel_cvm_toolshank_interfere", "tool shank interferes with counterbore (Zirconia specific)",
     "Tool shank interferes with counterbore (Zirconia specific)"},
    {"brandel_cvm_coretip_toofarfrom_cboreseating",
     "core tip too far from counterbore seating (Zirconia specific)",
     "Core tip too far from counterbore seating (Zirconia specific)"},
    {"brandel_cvm_cbore_tooclose_tocore", "counterbore too close to core", ""},
    {"brandel_cvm_cbore_tooclose_tomgn", "counterbore too close to margin", ""},
    {"brandel_cvm_cbore_toodeep_formachining", "counterbore too deep for machining",
     "Counterbore too deep for machining"},
    {"brandel_cvm_cusp_geometry_invalid", "cusp geometry invalid", ""},
    {"brandel_cvm_core_impacts_keepoutzone", "core impacts keep out zone", "Abutment width too small"},
    {"brandel_cvm_abm_toohigh_formachining", "abutment too high for machining",
     "Abutment too high for machining"},
    {"brandel_cvm_mgn_tooclose_tointerface", "margin too close to interface or EPS start level", ""},
    {"brandel_cvm_occcut_interferes_withmgn", "occlusal cut inteferes with margin", ""},
    {"brandel_cvm_mgn_intersects_nbrmgn", "margin intersects with neighboring margins", ""},
    {"brandel_cvm_crown_exceeds_blankwidth", "crown control point exceeds blank width",
     "Crown exceeds blank width"},
    {"brandel_cvm_crown_exceeds_blankheight", "crown control point exceeds blank height",
     "Crown exceeds blank height"},
    {"brandel_cvm_cemented_crown_exceeds_blankwidth", "cemented crown exceeds blank width",
     "Cemented crown exceeds blank width"},
    {"brandel_cvm_cemented_crown_exceeds_blankheight", "cemented crown exceeds blank height",
     "Cemented crown exceeds blank height"},
    {"brandel_cvm_screw_head_exposed", "screw head exposed", "Screw head exposed"},
    {"brandel_cvm_cemented_crown_wall_thickness", "cemented crown wall is too thin",
     "Cemented crown wall is too thin"},
    {"brandel_cvm_cemented_taperangle_below_limit", "taper angle below limit for cemented crown",
     "Abutment taper angle below limit for cemented crown"},
    {"brandel_cvm_temp_crown_exceeds_blankwidth", "temp crown exceeds blank width",
     "Temp crown exceeds blank width"},
    {"brandel_cvm_temp_crown_exceeds_blankheight", "temp crown exceeds blank height",
     "Temp crown exceeds blank height"},
    {"brandel_cvm_temp_crown_wall_thickness", "temp crown wall is too thin", "Temp crown wall is too thin"},
    {"brandel_cvm_temp_taperangle_below_limit", "taper angle below limit for temp crown",
     "Abutment taper angle below limit for temp crown"},
    {"brandel_cvm_crown_poi_invalid", "invalid crown poi", "Invalid crown POI"},
    {"brandel_cvm_crown overhangs margin", "crown overhangs margin", "crown overhangs margin"},
};

// The "|" separated list without its empty pieces.
std::vector<std::string> splitTokens(const std::string& list)
{
    // Splits on "|" without trimming, so a space beside a bar becomes part of the piece. "a||b|"
    // gives "a" and "b".
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    // After a trailing bar start equals the size; the loop then runs once more, finds an empty
    // piece and stops.
    while (start <= list.size())
    {
        const std::string::size_type bar = list.find('|', start);
        const std::string::size_type end = bar == std::string::npos ? list.size() : bar;
        // Equal positions mean an empty piece, which is dropped here, so an empty list gives no
        // tokens at all.
        if (end > start)
            tokens.push_back(list.substr(start, end - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return tokens;
}

} // namespace

// Depends only on its argument and the table, so the filter can be tried with other lists without
// touching the process-wide catalogue. It fills the text map completely and then overwrites and
// erases entries, in that order.
detail::CvmCatalogue detail::buildCvmCatalogue(const std::string& list)
{
    CvmCatalogue catalogue;
    for (const CatalogueRow& row : kCatalogueRows)
        catalogue.keys.emplace(row.key, row.text);
    // The texts have to be unique among the rows. If two keys shared a text, the later key in sort
    // order would take the entry, and filtering out either key would erase it for both.
    for (const auto& [key, text] : catalogue.keys)
        catalogue.tokens[text] = key;
    // The whole value must equal "ShowAll". As one piece of a longer list it is compared with the
    // keys like any other piece and matches none. In this mode the display texts go unused:
    // "emergence profile too sharp" maps to "brandel_cvm_emgprof_too_sharp".
    if (list == "ShowAll")
        return catalogue;
    // Replaces the key by the display text where the row has one; the other rows keep their key as
    // the token. "emergence profile too sharp" now maps to "Margin too low", while "invalid margin
    // points" still maps to "brandel_cvm_invalid_mgnpoints".
    for (const CatalogueRow& row : kCatalogueRows)
        if (*row.display)
            catalogue.tokens[row.text] = row.display;
    const std::vector<std::string> listed = splitTokens(list);
    // Walks the key map, which is left whole, and erases from the text map, so no iterator in use
    // is invalidated. With the list "brandel_cvm_emgprof_too_sharp|brandel_cvm_invalid_mgnpoints"
    // just two texts remain; an empty list leaves none.
    for (const auto& [key, text] : catalogue.keys)
    {
        bool found = false;
        // The match is exact and case-sensitive, and a listed name that is no key has no effect.
        for (const std::string& token : listed)
            if (token == key)
            {
                found = true;
                break;
            }
        if (!found)
            catalogue.tokens.erase(text);
    }
    return catalogue;
}

namespace
{

// Built exactly once, whichever thread asks first; read-only afterwards.
const detail::CvmCatalogue& catalogue()
{
    static detail::CvmCatalogue instance;
    static std::once_flag built;
    // The setting is read once, so a change to it has no effect on lookups until the process
    // restarts. If the build throws, the flag stays unset and the next caller tries again.
    std::call_once(built,
                   [] {
                       instance = detail::buildCvmCatalogue(
                           KTV::Config::getString("ConstraintMessage", "ShowMessageList"));
                   });
    return instance;
}

} // namespace

// The text must match a row's violation text exactly. An empty result also covers a known
// violation that the configured list filters out, so callers can't tell that apart from an unknown
// text.
std::string cvmLookupToken(const std::string& text)
{
    const detail::CvmCatalogue& tables = catalogue();
    if (text.empty())
        return std::string();
    auto entry = tables.tokens.find(text);
    return entry == tables.tokens.end() ? std::string() : entry->second;
}

// Works for both kinds of token. The key "brandel_cvm_invalid_mgnpoints" becomes "invalid margin
// points", whereas "Margin too low" is no key and comes back unchanged, which is what the filtered
// catalogue needs.
std::string cvmDisplayText(const std::string& token)
{
    const detail::CvmCatalogue& tables = catalogue();
    auto entry = tables.keys.find(token);
    return entry == tables.keys.end() ? token : entry->second;
}

} // namespace brandel
