// Statements of the catalogue, inspection, evaluation, timing, export hand-over and settings tables.
#include "data/sql/SqlCatalogue_p.h"

namespace KTV::detail
{

namespace
{
// Where a list string is shared, it goes both into the text and into add as the select list, so
// the columns read stay those selected. NOLOCK lets a SELECT run without waiting for writers, at
// the price that it may see rows not yet committed.
void addCatalogues(SqlCatalogueBuilder& b)
{
    // A complete statement by itself; the two keyed reads only append their WHERE clause to it.
    const std::string implants = "SELECT Uf_implant_id, Uf_description FROM ozt_implants WITH (NOLOCK)";
    b.add("MsSqlImplantDataDAO.readAll", implants, "", "Uf_implant_id, Uf_description");
    b.add("MsSqlImplantDataDAO.readByDescription", implants + " WHERE Uf_description = ?", "T",
          "Uf_implant_id, Uf_description");
    b.add("MsSqlImplantDataDAO.read", implants + " WHERE Uf_implant_id = ?", "I",
          "Uf_implant_id, Uf_description");

    const std::string interfaceList =
        "Uf_implant_id, Uf_interface_id, Uf_interface_dia, Uf_hex_depth, Uf_hex_size, Uf_cbore_dia, "
        "Uf_cbore_height, Uf_thru_bore_dia, Uf_ko_dia, Uf_ko_height, Uf_ko_dia_2nd, Uf_ko_height_2nd, "
        "Uf_leadin_dia, Uf_leadin_height, Uf_leadin_dia_2nd, Uf_leadin_height_2nd, Uf_cap_angle, Uf_cap_dia, "
        "Uf_name, Uf_interface_angle, Uf_eps_start_height,  Uf_trans_dia_1st, Uf_trans_dia, Uf_trans_height, "
        "Uf_curve_rad, uf_max_asa_angle";
    // The text already ends inside a WHERE clause, so whatever is appended must start with AND.
    // The inner join drops an interface whose material id has no row in ozt_materials.
    const std::string interfaces =
        "SELECT " + interfaceList +
        " FROM ozt_interface_parameters WITH (NOLOCK), ozt_materials WITH (NOLOCK) WHERE "
        "ozt_interface_parameters.Uf_material_id = ozt_materials.Uf_material_id";
    b.add("MsSqlInterfaceParametersDAO.read",
          interfaces + " AND ozt_interface_parameters.Uf_interface_id = ?", "I", interfaceList);
    // Binds the implant id first and the material name second. Uf_interface_id needs no table name
    // in ORDER BY because it refers to the selected column.
    b.add("MsSqlInterfaceParametersDAO.readByImplant",
          interfaces + " AND ozt_interface_parameters.Uf_implant_id = ? AND ozt_materials.Uf_name = ? ORDER "
                       "BY Uf_interface_id",
          "IT", interfaceList);

    // An insert has no result columns, so the select list is left at its empty default.
    b.add("MsSqlInterfaceMaterialXrefDAO.create",
          "INSERT INTO ozt_interface_material_xref (Uf_interface_id, Uf_material_item) VALUES (?, ?)", "IT");
    const std::string xref =
        "SELECT Uf_interface_id, Uf_material_item FROM ozt_interface_material_xref WITH (NOLOCK)";
    b.add("MsSqlInterfaceMaterialXrefDAO.readMaterialItems", xref + " WHERE Uf_interface_id = ?", "I",
          "Uf_interface_id, Uf_material_item");
    b.add("MsSqlInterfaceMaterialXrefDAO.readAll", xref, "", "Uf_interface_id, Uf_material_item");

    // Uf_default is a marker and not a fixed value, so the caller decides whether the default
    // screws or the others of an interface are read.
    b.add("MsSqlInterfaceScrewXrefDAO.read",
          "SELECT Uf_interface_id, Uf_screw_id, Uf_default FROM ozt_interface_screw_xref WITH (NOLOCK) WHERE "
          "Uf_interface_id = ? AND Uf_default = ?",
          "II", "Uf_interface_id, Uf_screw_id, Uf_default");

    const std::string screwList =
        "Uf_screw_id, Uf_head_height, Uf_head_dia, Uf_chamfer_height, Uf_chamfer_angle";
    const std::string screws = "SELECT " + screwList + " FROM ozt_screws WITH (NOLOCK)";
    b.add("MsSqlScrewDataDAO.read", screws + " WHERE Uf_screw_id = ?", "I", screwList);
    b.add("MsSqlScrewDataDAO.readAll", screws, "", screwList);

    // The blank can be found by its id (bind "I") or by its item (bind "T"); both give the same
    // columns as readAll.
    const std::string blankList = "Uf_blank_id, Uf_dia, Uf_height, Uf_number, Uf_item";
    const std::string blanks = "SELECT " + blankList + " FROM ozt_blanks WITH (NOLOCK)";
    b.add("MsSqlBlankDAO.findBlank", blanks + " WHERE Uf_blank_id = ?", "I", blankList);
    b.add("MsSqlBlankDAO.readBlank", blanks + " WHERE Uf_item = ?", "T", blankList);
    b.add("MsSqlBlankDAO.readAll", blanks, "", blankList);

    const std::string toothList =
        "Uf_tooth_data_id, Uf_occ_clearance, Uf_min_occ_clearance, Uf_max_occ_clearance";
    b.add("MsSqlToothDataDAO.read",
          "SELECT " + toothList + " FROM ozt_tooth_data WITH (NOLOCK) WHERE Uf_tooth_data_id = ?", "I",
          toothList);

    const std::string templateList = "Uf_type, Uf_contour_face_bias, Uf_contour_face_left_weight, "
                                     "Uf_contour_face_right_weight,Uf_contour_ling_left_weight, "
                                     "Uf_contour_ling_right_weight";
    const std::string templates = "SELECT " + templateList + " FROM ozt_margin_templates WITH (NOLOCK)";
    b.add("MsSqlMarginTemplatesDAO.read", templates + " WHERE Uf_type = ?", "T", templateList);
    // Narrows the read above by a second text value. Uf_MarginWidthOption is only a condition and
    // does not come back in the row.
    b.add("MsSqlMarginTemplatesDAO.readForWidthOption",
          templates + " WHERE Uf_type = ? AND Uf_MarginWidthOption = ?", "TT", templateList);

    // Only items with uf_autoinit = 1 are listed; the others cannot be reached through this
    // statement.
    b.add("MsSqlAutomationCPPDAO.readItems",
          "SELECT uf_id, uf_name, uf_type FROM ozt_automation_cpp_items WHERE uf_autoinit = 1 ", "",
          "uf_id, uf_name, uf_type");
    b.add("MsSqlAutomationCPPDAO.readValues",
          "SELECT uf_ezqr_item_id, uf_value, uf_teeth_numbers FROM ozt_automation_cpp WHERE uf_customer_id = "
          "? ",
          "I", "uf_ezqr_item_id, uf_value, uf_teeth_numbers");

    const std::string criteriaList =
        "Uf_insp_item, Uf_lower_bound_f1, Uf_upper_bound_f1, Uf_lower_bound_i1, "
        "Uf_upper_bound_i1, Uf_lower_tol, Uf_upper_tol, Uf_ideal_value, Uf_tooth_type, "
        "Uf_apply_cond";
    // Reads the whole table without a key; the order by item keeps several rows of one item next
    // to each other.
    b.add("MsSqlInspectionCriteriaDAO.read",
          "SELECT " + criteriaList + " FROM ozt_inspection_criteria WITH (NOLOCK) ORDER BY Uf_insp_item", "",
          criteriaList);
}

// The statements meet in Uf_insp_id. createInspection does not supply it, so the table has to;
// findInspection gets it back from the abutment, margin and transform keys, and the result, update
// and export statements are then keyed by it.
void addInspectionReports(SqlCatalogueBuilder& b)
{
    // Several inspections may share the five keys. The highest id comes first: with ids 12 and 40
    // the first row is 40.
    b.add("MsSqlInspectionReportDAO.findInspection",
          "SELECT Uf_insp_id FROM ozt_inspection_model_parameters WITH(NOLOCK) WHERE Uf_abutment_id = ? AND "
          "Uf_abutment_seq = ? AND Uf_margin_id = ? AND Uf_margin_seq = ? AND Uf_abutment_transform_seq = ? "
          "ORDER "
          "BY Uf_insp_id DESC",
          "IIIII", "Uf_insp_id");
    const std::string resultList =
        "Uf_insp_item, Uf_measurement, Uf_min_value, Uf_ideal_value, Uf_max_value, "
        "Uf_status, Uf_accept_reason, Uf_accept_details";
    b.add("MsSqlInspectionReportDAO.readResults",
          "SELECT " + resultList + " FROM ozt_inspection_results WHERE Uf_insp_id = ?", "I", resultList);
    const std::string modelList = "Uf_insp_id, Uf_version, Uf_operation, Uf_abutment_id, Uf_abutment_seq, "
                                  "Uf_crown_id, Uf_crown_seq, Uf_margin_id, Uf_margin_seq, "
                                  "Uf_abutment_transform_seq, Uf_crown_transform_seq, "
                                  "Uf_margin_use_abutment_transform";
    // The text does not limit the rows: all inspections of the abutment come back, and the latest
    // is the one in the first row.
    b.add("MsSqlInspectionReportDAO.readLatestOfAbutment",
          "SELECT " + modelList +
              " FROM ozt_inspection_model_parameters WITH(NOLOCK) WHERE Uf_abutment_id = ? ORDER BY "
              "Uf_insp_id DESC",
          "I", modelList);
    b.add("MsSqlInspectionReportDAO.createInspection",
          "INSERT INTO ozt_inspection_model_parameters (Uf_version, Uf_operation, Uf_abutment_id, "
          "Uf_abutment_seq, "
          "Uf_crown_id, Uf_crown_seq, Uf_margin_id, Uf_margin_seq, Uf_abutment_transform_seq, "
          "Uf_crown_transform_seq, Uf_margin_use_abutment_transform, Uf_status) VALUES (?, ?, ?, ?, ?, ?, ?, "
          "?, ?, "
          "?, ?, ?)",
          "TTIIIIIIIIIT");
    // The markers of SET come before that of WHERE, so the inspection id is bound last, unlike in
    // createResult where it comes first.
    b.add("MsSqlInspectionReportDAO.updateInspection",
          "UPDATE ozt_inspection_model_parameters SET Uf_status = ?, Uf_version = ?, Uf_operation = ? WHERE "
          "Uf_insp_id = ?",
          "TTTI");
    // Removes all results of the inspection at once. createResult only inserts and replaces
    // nothing, so results that are written again need this delete before them.
    b.add("MsSqlInspectionReportDAO.deleteResults", "DELETE FROM ozt_inspection_results WHERE Uf_insp_id = ?",
          "I");
    // One row for each inspected item. The four D are measurement, minimum, ideal and maximum, in
    // that order; swapping two of them would still pass the marker check in add.
    b.add("MsSqlInspectionReportDAO.createResult",
          "INSERT INTO ozt_inspection_results (Uf_insp_id, Uf_insp_item, Uf_measurement, Uf_min_value, "
          "Uf_ideal_value, Uf_max_value, Uf_status, Uf_accept_reason, Uf_accept_details) VALUES (?, ?, ?, ?, "
          "?, ?, "
          "?, ?, ?)",
          "ITDDDDTTT");
    b.add("MsSqlInspectionReportDAO.writeExportID",
          "UPDATE ozt_inspection_model_parameters SET Uf_export_id = ? WHERE Uf_insp_id = ?", "II");
}

// An evaluation is stored by create or, when it failed, by createError. Both write to the same
// table, so the reads return the two kinds mixed, told apart by the status and error columns.
void addOcclusalEvaluations(SqlCatalogueBuilder& b)
{
    b.add("MsSqlOccEvalDAO.create",
          "INSERT INTO ozt_occ_evals (Uf_co_num, Uf_scan_date, Uf_occ_min_dist, Uf_num_contact_points, "
          "Uf_num_contact_area, Uf_contact_regions, Uf_roll, Uf_pitch, Uf_move_FB, Uf_move_UD, Uf_result, "
          "Uf_status, Uf_scan_site, Uf_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          "TSDIITDDDDTTTT");
    // Names no measurement columns, so these take the table's defaults, NULL where there is none;
    // a reader of such a row must expect that.
    b.add("MsSqlOccEvalDAO.createError",
          "INSERT INTO ozt_occ_evals (Uf_co_num, Uf_scan_date, Uf_status, Uf_error_msg, Uf_scan_site, "
          "Uf_login) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          "TSTTTT");
    // Uf_occ_id is not in this list, so a row from readAll does not tell its own id; the ids come
    // from readIds.
    const std::string list =
        "Uf_co_num, Uf_scan_date, Uf_scan_site, Uf_move_amount, Uf_occ_min_dist, "
        "Uf_dist_bt_after_move, Uf_decision, Uf_comments, Uf_override_reason, "
        "Uf_scanner_comments, Uf_roll, Uf_pitch, Uf_move_FB, Uf_move_UD, Uf_status, Uf_result, "
        "Uf_login, Uf_error_msg";
    b.add("MsSqlOccEvalDAO.readAll",
          "SELECT " + list + " FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_co_num = ? ORDER BY Uf_occ_id DESC",
          "T", list);
    b.add("MsSqlOccEvalDAO.read", "SELECT " + list + " FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_occ_id = ?",
          "I", list);
    b.add("MsSqlOccEvalDAO.readOverrideDescription",
          "SELECT Uf_override_description FROM ozt_occ_override_reasons WITH (NOLOCK) WHERE "
          "Uf_override_reason = ?",
          "T", "Uf_override_description");
    // Oldest first by RecordDate, while readAll gives the highest id first. The two results must
    // not be paired by position: ids 5 and 9 written in that order come as 5, 9 here, but their
    // rows as 9, 5 there.
    b.add("MsSqlOccEvalDAO.readIds",
          "SELECT Uf_occ_id FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_co_num = ? ORDER BY RecordDate", "T",
          "Uf_occ_id");
    // Changes only the decision and the comments; the measured values stay as create wrote them.
    b.add("MsSqlOccEvalDAO.update",
          "UPDATE ozt_occ_evals SET Uf_decision = ?, Uf_comments = ? WHERE Uf_occ_id = ?", "ITI");
}

// Times of day are kept as whole seconds since midnight: style 112 turns the current time into a
// bare date, and DATEDIFF counts from there. At 08:15:30 the value is 8 * 3600 + 15 * 60 + 30 =
// 29730. The clock is the database server's, not the client's.
void addProcessTimings(SqlCatalogueBuilder& b)
{
    // Ten columns but six markers: the server sets the post date and the start, and end and close
    // begin at 0. Style 120 cuts the post date to whole seconds.
    b.add("MsSqlProcessTimingDAO.create",
          "INSERT INTO ozt_process_timing (Uf_version, Uf_employee, Uf_postdate, Uf_job, Uf_operation, "
          "Uf_login, "
          "Uf_site, Uf_start, Uf_end, Uf_close ) VALUES (?, ?,  CAST (CONVERT(NVARCHAR, getdate(), 120) AS "
          "DATETIME), ?, ?, ?, ?, DATEDIFF(ss,CAST (CONVERT(NVARCHAR, getdate(), 112) AS "
          "DATETIME),getdate()), 0, "
          "0)",
          "TTTTTT");
    // The end is counted from midnight of the day on which the row is closed. The row is found by
    // Uf_transaction, which create does not return, so it has to be read first.
    b.add("MsSqlProcessTimingDAO.close",
          "UPDATE ozt_process_timing SET Uf_end = DATEDIFF(ss,CAST (CONVERT(NVARCHAR, getdate(), 112) AS "
          "DATETIME),getdate()), Uf_close = ? WHERE Uf_transaction = ?",
          "II");
    const std::string list =
        "Uf_transaction, Uf_employee, Uf_postdate, Uf_job, Uf_operation, Uf_start, Uf_end, "
        "Uf_close, Uf_login, Uf_site, Uf_version";
    // Ends with a space, so the clauses appended below can start directly with WHERE.
    const std::string head = "SELECT " + list + " FROM ozt_process_timing WITH (NOLOCK) ";
    b.add("MsSqlProcessTimingDAO.readByJob", head + "WHERE Uf_job = ? ORDER BY Uf_transaction DESC", "T",
          list);
    // BETWEEN includes both ends, and the post date holds a time of day. An upper bound given as a
    // bare date means its midnight, so a row of 10:00 on that day falls outside; a whole day needs
    // an upper bound with a time.
    b.add("MsSqlProcessTimingDAO.readByLoginDay",
          head + "WHERE Uf_login = ? AND Uf_operation = ? AND Uf_postdate BETWEEN ? AND ? ORDER BY "
                 "Uf_transaction ASC",
          "TTTT", list);
    // Newest first; Uf_start decides between rows with the same post date.
    b.add("MsSqlProcessTimingDAO.readByJobOperation",
          head + "WHERE Uf_job = ? AND Uf_operation = ? ORDER BY Uf_postdate DESC, Uf_start DESC", "TT",
          list);
    b.add(
        "MsSqlProcessTimingDAO.readPostDates",
        "SELECT Uf_postdate FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_job = ? ORDER BY Uf_postdate DESC",
        "T", "Uf_postdate");
}

void addOthers(SqlCatalogueBuilder& b)
{
    // The order number is reached over two joins: the export's case number is the id of an export
    // value, whose tooth id leads to the index row with co_num. A row means an export that has no
    // end time yet; no row means none is running for the order.
    b.add(
        "MsSqlTavishDAO.exportInProcess",
        "SELECT ozt_tavish_export.uf_case_number FROM ozt_tavish_export WITH (NOLOCK) INNER JOIN "
        "ozt_export_values "
        "WITH (NOLOCK) ON ozt_tavish_export.uf_case_number=ozt_export_values.uf_export_values_id INNER JOIN "
        "ccg_co_tooth_index WITH (NOLOCK) ON "
        "ozt_export_values.uf_case_tooth_id=ccg_co_tooth_index.case_tooth_id "
        "WHERE ccg_co_tooth_index.co_num = ? AND uf_end_time IS NULL",
        "T", "uf_case_number");
    // A table name cannot be bound as a parameter, so $TAVISHTABLE stands in the text and is not
    // counted as a marker. The catalogue returns it unchanged; it must be replaced before the
    // statement is run.
    b.add("MsSqlTavishDAO.orderInProcess",
          " SELECT    uf_case_number FROM      $TAVISHTABLE WITH (NOLOCK) WHERE     uf_case_number = ? AND "
          "uf_end_time IS NULL",
          "I", "uf_case_number");
    b.add("MsSqlSettingDAO.create", "INSERT INTO ozt_settings (Uf_type, Uf_name, Uf_value) VALUES (?, ?, ?)",
          "TTT");
    const std::string list = "Uf_setting_id, Uf_type, Uf_name, Uf_value";
    b.add("MsSqlSettingDAO.readAll", "SELECT " + list + " FROM ozt_settings WITH (NOLOCK)", "", list);
    b.add("MsSqlSettingDAO.readType", "SELECT " + list + " FROM ozt_settings WITH (NOLOCK) WHERE Uf_type = ?",
          "T", list);
    // The value is bound first here but last in create, and all three are T, so a mixed-up order
    // would not be noticed by the check in add. When type and name match no row, nothing is
    // changed and nothing inserted.
    b.add("MsSqlSettingDAO.update", "UPDATE ozt_settings SET Uf_value = ? WHERE Uf_type = ? AND Uf_name = ?",
          "TTT");
}
} // namespace

// The order of these calls does not matter, but names must be unique across all groups: a name
// used twice makes add throw, and the catalogue is then not built.
void addCatalogueTableStatements(SqlCatalogueBuilder& builder)
{
    addCatalogues(builder);
    addInspectionReports(builder);
    addOcclusalEvaluations(builder);
    addProcessTimings(builder);
    addOthers(builder);
}

} // namespace KTV::detail
