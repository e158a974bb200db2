/*
 * Looks up visible texts by id in one process-wide table that is filled on first use. A lookup on
 * an unloaded table triggers the load, which writes the built-in English texts first and then lays
 * the entries of a translation file over them, so an id the file omits keeps its English text. A
 * reset returns the table to the built-in texts and clears the loaded mark, so the next lookup
 * reads the file again. Nothing here takes a lock, so all calls must come from one thread.
 */
#include "plugin/UiText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QStandardPaths>

#include <map>
#include <string>

namespace pelko
{
namespace
{

// The map is keyed by the id's UTF-8 bytes. The flag says that a load was started by a lookup, not
// that a translation file was found.
struct TextTable
{
    std::map<std::string, QString> texts;
    bool loaded = false;
};

// A function-local static is built on the first call, so the table is ready even for a caller that
// runs during static initialisation. Every function here reaches the same instance by reference.
TextTable& table()
{
    static TextTable instance;
    return instance;
}

// The text contains an HTML anchor, so whatever shows it must render rich text for the link to
// work. It stands before the array because one of the rows refers to it.
const char* const upgradeMessage =
    "An updated version of QUORVANE 3D Arever is now available. Click "
    "<a href=\"https://download.quorvane.example/3d-arever/setup\">here</a> to upgrade.";

// One row of the built-in table. Both pointers refer to string literals, so nothing has to be
// freed, and the text must be UTF-8 because fillDefaultTexts decodes it as such. To add a text,
// add a row; the count and the fill follow the array's size.
struct DefaultText
{
    const char* id;
    const char* text;
};

// The built-in English texts, in their order.
const DefaultText defaultTexts[] = {
    {"grellan_view_controls", "View controls"},
    {"grellan_abutment", "Abutment"},
    {"grellan_visible", "Visible"},
    {"grellan_show_implant", "Show implant"},
    {"grellan_diagnostic_waxup", "Diagnostic wax-up"},
    {"grellan_upper_cast", "Upper arch"},
    {"grellan_lower_cast", "Lower arch"},
    {"grellan_reset_view", "Reset View"},
    {"grellan_add_note", "Add a note"},
    {"grellan_take_measurement", "Take a measurement"},
    {"grellan_clear_measurements", "Clear all measurements and notes"},
    {"grellan_send_screenshot", "Send this view to the abutment design technician"},
    {"grellan_adt_comments", "Comments to abutment design technician"},
    {"grellan_save_as", "Save As..."},
    {"grellan_cancel", "Cancel"},
    {"grellan_send_comment", "Send Comment"},
    {"pelko_show_editor", "Show Editor"},
    {"pelko_save_design", "Save Design"},
    {"pelko_revert_design", "Revert Design"},
    {"pelko_revert_message", "Do you want to reload your last saved design or our original design?"},
    {"pelko_last_saved", "Last Saved"},
    {"pelko_original_design", "Original Design"},
    {"pelko_margin", "Margin"},
    {"pelko_core", "Core"},
    {"pelko_shoulder", "Shoulder"},
    {"pelko_mesial_width", "Mesial Width"},
    {"pelko_distal_width", "Distal Width"},
    {"pelko_facial_width", "Facial Width"},
    {"pelko_lingual_width", "Lingual Width"},
    {"pelko_mesial_height", "Mesial Height"},
    {"pelko_distal_height", "Distal Height"},
    {"pelko_facial_height", "Facial Height"},
    {"pelko_lingual_height", "Lingual Height"},
    {"pelko_core_height", "Core Height"},
    {"pelko_md_angle", "MD Angle"},
    {"pelko_fl_angle", "FL Angle"},
    {"pelko_rotation_angle", "Rotation Angle"},
    {"pelko_cusp_angle", "Cusp Angle"},
    {"pelko_couldnt_connect", "Couldn't connect to server"},
    {"pelko_proxy_user", "Proxy username"},
    {"pelko_proxy_password", "Proxy password"},
    {"pelko_ok", "Ok"},
    {"pelko_hide_editor", "Hide Editor"},
    {"pelko_core_width", "Core Width"},
    {"pelko_core_taper", "Core Taper"},
    {"pelko_cut_back", "Cut-back"},
    {"pelko_connect_acm", "Connect crowns"},
    {"pelko_display_acm", "Virtual crowns"},
    {"pelko_eps", "EPS"},
    {"pelko_3d_handle_visible", "Show 3D handles"},
    {"pelko_crown_morphing_enable", "Enable crown morphing"},
    {"pelko_advanced_controls_visible", "Show advanced controls"},
    {"pelko_taper_angle", "Taper Angle"},
    {"pelko_show_conus_cap", "Show Ombrix cap"},
    {"pelko_cutback_crown", "Cut-back crown"},
    {"pelko_cutaway", "Cut-away"},
    {"pelko_occlusal_clearance", "Occlusal Clearance"},
    {"pelko_anatomy_detail", "Sharpness"},
    {"pelko_hard_crown", "Hard crown"},
    {"pelko_upgrade_message", upgradeMessage},
    {"pelko_occlusal_cutback", "Occlusal cut-back"},
    {"pelko_distal_cutback", "Distal cut-back"},
    {"pelko_mesial_cutback", "Mesial cut-back"},
    {"pelko_facial_cutback", "Facial cut-back"},
    {"pelko_lingual_cutback", "Lingual cut-back"},
    {"pelko_unsaved_changes", "You have unsaved changes in the 3D Arever."},
    {"pelko_exit_discard", "Do you want to exit and discard your changes?"},
    {"pelko_fullcontour_crown", "Full contour crown"},
    {"pelko_cej", "CEJ"},
    {"pelko_virtual_crown", "Virtual crown"},
    {"pelko_crown", "Crown"},
    {"pelko_height", "Height"},
    {"pelko_abutment_follows_crown", "Abutment follows crown"},
    {"pelko_force_upgrade_message",
     "This version of QUORVANE 3D Arever is no longer supported. Please upgrade.  "},
    {"pelko_asa_vertical", "ASA fac-lin angle"},
    {"pelko_asa_lingual", "ASA mes-dis angle"},
    {"pelko_mesial_offset", "Mesial Offset"},
    {"pelko_distal_offset", "Distal Offset"},
    {"pelko_facial_offset", "Facial Offset"},
    {"pelko_lingual_offset", "Lingual Offset"},
    {"pelko_heat_map_tool", "Crown heat map"},
    {"pelko_structure", "Structure"},
    {"pelko_upper_bone", "Upper bone surface"},
    {"pelko_lower_bone", "Lower bone surface"},
    {"pelko_temp_crown", "Temp crown"},
    {"pelko_tooth", "Tooth"},
    {"pelko_occlusal_reduction", "Occlusal reduction"},
    {"pelko_lingual_reduction", "Lingual reduction"},
    {"pelko_healing_abutment", "Healing abutment"},
    {"pelko_mesial_collar_height", "Mesial Collar Height"},
    {"pelko_distal_collar_height", "Distal Collar Height"},
    {"pelko_facial_collar_height", "Facial Collar Height"},
    {"pelko_lingual_collar_height", "Lingual Collar Height"},
    {"pelko_center_collar_height", "Center Collar Height"},
    {"pelko_collar", "Collar"},
    {"pelko_approve_order_question", "Do you want to approve this order?"},
    {"pelko_approve_design", "Approve Design"},
    {"pelko_design_approved_notify", "Design Approved"},
    {"pelko_failed_design_approval_notify", "Failed To Approve Design: "},
    {"pelko_failed_already_approved", "Order is not in hold for design approval or is already approved."},
    {"pelko_exit_prompt", "Do you want to exit 3D Arever?"},
    {"pelko_save_before_approving", "Please save any changes before approving design."},
    {"pelko_do_not_show_again", "Check to not show this dialog for future approval"},
    {"pelko_i_will_review", "Review the new design"},
    {"pelko_approve_now", "Approve now"},
    {"pelko_confirm_later_review", "We will let you know when the new design is available to review."},
    {"pelko_close_editor", "Close the editor"},
    {"pelko_confirm_approve_change",
     "Thank you! We'll proceed your case with requested changes and adopted restoration design."},
    {"pelko_approve_restoration_design", "Approve the design"},
    {"pelko_approve_design_question",
     "Do you want to approve the restoration design? Approval will send this case directly to milling."},
    {"pelko_approve", "Approve"},
    {"pelko_no_close_editor", "No, close the editor"},
    {"pelko_have_unsaved_changes", "You have unsaved changes"},
    {"pelko_how_to_proceed",
     "You have unsaved change on the restoration design. Do you want to save the change and approve the "
     "case? Approval will send this case directly to milling."},
    {"pelko_save_and_approve", "Save and approve"},
    {"pelko_confirm_discard_changes", "Your changes will be lost if you close the editor now."},
    {"pelko_confirm_approval", "Thank you! We'll proceed the case with the approved restoration design."},
    {"pelko_close_editor_question", "Do you want to close the Editor now?"},
    {"pelko_made_comment", "You have made design changes and/or comments"},
    {"pelko_comment_question",
     "We'll use your modified design and act on the requested changes. Do you want to review the new design "
     "when it is available? Approval without a request for review will send this case directly to milling."},
    {"pelko_save_change_question",
     "You have unsaved change on the restoration design. Do you want to save the change?"},
    {"pelko_save", "Save"},
};

QString textFilePath()
{
    // The generic location is shared between applications and has no application name in it. On a
    // typical Linux desktop it is ~/.local/share, which gives ~/.local/share/Corvel Tech/i18n.xml.
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    location.replace('\\', '/');
    return location + "/Corvel Tech/i18n.xml";
}

} // namespace

namespace detail
{
int defaultTextCount()
{
    // Counts rows, not distinct ids: two rows with the same id would count twice here but leave
    // one entry in the map.
    return int(sizeof(defaultTexts) / sizeof(defaultTexts[0]));
}
} // namespace detail

QString uiText(const QString& id)
{
    TextTable& texts = table();
    if (!texts.loaded)
    {
        // Marked before the load and whatever its outcome, so a missing or malformed file costs
        // one attempt and is not opened again on each lookup.
        texts.loaded = true;
        loadTexts();
    }
    const auto found = texts.texts.find(id.toStdString());
    // An unknown id comes back unchanged, so a missing entry shows up on screen as its own id. For
    // example, "pelko_ok" gives "Ok" unless the file replaces it, while "pelko_abc" gives
    // "pelko_abc".
    return found == texts.texts.end() ? id : found->second;
}

void resetTexts()
{
    TextTable& texts = table();
    if (!texts.loaded)
        return;
    // Emptying first matters for ids that only the translation file defined: the defaults would
    // not overwrite them, and they would survive the reset.
    texts.texts.clear();
    // The next uiText call sees the cleared flag and loads again, which picks up a translation
    // file that was changed or added in the meantime.
    texts.loaded = false;
    fillDefaultTexts();
}

void loadTexts()
{
    const QString path = textFilePath();
    // The defaults go in before the file is touched, so each early return below leaves a usable
    // table. Nothing is cleared here: on a second direct call, ids that came only from an earlier
    // file stay.
    fillDefaultTexts();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    // A malformed file counts as no file: the parser may keep what it read before the fault.
    if (!document.setContent(file.readAll(), false))
        return;
    // A document without a root gives a null element, whose tag name is empty and so fails the
    // comparison too.
    const QDomElement root = document.documentElement();
    if (root.tagName() != "ostrel")
        return;
    // Only the first child element counts. If another element comes before "translation", the
    // whole file is ignored, even though a "translation" follows.
    const QDomElement translation = root.firstChildElement();
    if (translation.tagName() != "translation")
        return;
    // Entries are assigned by id, so a file text replaces the default, an id without a default is
    // added, and of two entries with the same id the later one wins. An entry with no content
    // stores an empty text, which hides the default instead of falling back to it. Elements with
    // other tags are skipped.
    std::map<std::string, QString>& texts = table().texts;
    for (QDomElement entry = translation.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement())
        if (entry.tagName() == "string")
            texts[entry.attribute("id").toStdString()] = entry.text();
}

void fillDefaultTexts()
{
    std::map<std::string, QString>& texts = table().texts;
    // Assignment overwrites, so a call on a translated table turns the built-in ids back to
    // English and leaves the other ids alone.
    for (const DefaultText& entry : defaultTexts)
        texts[entry.id] = QString::fromUtf8(entry.text);
}

} // namespace pelko
