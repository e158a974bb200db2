// Statements of the per-tooth design tables of the SQL Server design database.
#include "data/sql/SqlCatalogue_p.h"

namespace KTV::detail
{

namespace
{
using odbc::SqlType;

// Joins two bind lists with the left operand first. The left list is taken by value, so it can be
// extended in place while the caller's own list stays unchanged. Order matters because each entry
// gives the type of the marker at the same position in the statement text.
std::vector<SqlType> operator+(std::vector<SqlType> a, const std::vector<SqlType>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The same joining for column lists. Columns from the right operand land behind the existing ones,
// so the positions of the left-hand columns do not shift.
SqlColumns operator+(SqlColumns a, const SqlColumns& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The six forms of one table under "<owner>.<use>" names.
struct FormTable
{
    // Held by reference, so a FormTable must not outlive the builder. Here each one is a local of
    // the function that was handed the builder.
    SqlCatalogueBuilder& builder;
    std::string owner;
    std::string table;
    // This one list feeds the insert text, its bind types and the update text, so a column added
    // here changes all of them together. Its order is also the order in which callers have to bind
    // their values.
    SqlColumns columns;

    // Statement names are the lookup keys of the catalogue: owner "MsSqlArchParametersDAO" and use
    // "latest" give "MsSqlArchParametersDAO.latest".
    std::string name(const char* use) const { return owner + "." + use; }
    // Binds every column in list order, keys included. The result list is empty because a plain
    // insert returns no row.
    void insert() const { builder.add(name("create"), insertForm(table, columns), typesOf(columns), {}); }
    // Binds the tooth id alone. With versioned set, the text also carries the literal $VER_COND$,
    // which is not a marker and so has no entry in the bind list.
    void latest(bool versioned, const SqlColumns& select) const
    {
        builder.add(name("latest"), latestRowForm(table, select, versioned), types("I"), names(select));
    }
    // Binds the tooth id first and the sequence second. The update, delete and existence forms
    // expect the opposite order, and since both keys are integers the type list "II" cannot reveal
    // a swap.
    void oneSequence(bool versioned, const SqlColumns& select) const
    {
        builder.add(name("oneSequence"), oneSequenceForm(table, select, versioned), types("II"),
                    names(select));
    }
    // Binds the sequence first, then the tooth id. Existence shows as a returned row holding the
    // selected columns; no count is computed.
    void exists(const SqlColumns& select) const
    {
        builder.add(name("exists"), existenceForm(table, select), types("II"), names(select));
    }
    void update() const
    {
        // The keys are left out of SET and appear in WHERE, so the binds are the non-key types
        // followed by two integers, sequence then tooth id. The text and the bind list both pass
        // through withoutKeys, which keeps them aligned when columns change.
        builder.add(name("update"), updateForm(table, columns), typesOf(withoutKeys(columns)) + types("II"),
                    {});
    }
    void remove() const { builder.add(name("delete"), deleteForm(table), types("II"), {}); }
};

// Each row holds a 4 by 4 matrix beside its operation and status. The create statement takes all
// 21 values, while the two updates write separate parts of a row: one sets the version and the
// matrix, the other sets only the status. Neither changes Uf_operation.
void addTransformer(SqlCatalogueBuilder& b)
{
    // The qualifier is needed because the new variable is also called columns and already hides
    // the function inside its own initializer.
    const SqlColumns columns = detail::columns(
        "Uf_case_tooth_id:I, Uf_seq:I, Uf_version:T, Uf_operation:T, Uf_status:T, Uf_m00:D, Uf_m01:D, "
        "Uf_m02:D, "
        "Uf_m03:D, Uf_m10:D, Uf_m11:D, Uf_m12:D, Uf_m13:D, Uf_m20:D, Uf_m21:D, Uf_m22:D, Uf_m23:D, Uf_m30:D, "
        "Uf_m31:D, Uf_m32:D, Uf_m33:D");
    // Reads return operation, status, version, whereas the insert binds version, operation,
    // status. Code that goes by position must therefore follow this list when reading and the
    // column list above when writing.
    const std::string select =
        "Uf_case_tooth_id, Uf_seq, Uf_operation, Uf_status, Uf_version, Uf_m00, Uf_m01, "
        "Uf_m02, Uf_m03, Uf_m10, Uf_m11, Uf_m12, Uf_m13, Uf_m20, Uf_m21, Uf_m22, Uf_m23, "
        "Uf_m30, Uf_m31, Uf_m32, Uf_m33";
    // One letter per matrix cell, sixteen in all. The update thus binds 1 + 16 + 2 = 19 values:
    // the version, the cells row by row, the sequence and the tooth id.
    const std::string matrix = "DDDDDDDDDDDDDDDD";
    b.add("MsSqlTransformerDAO.create", insertForm("ozt_transformer", columns), typesOf(columns), {});
    b.add("MsSqlTransformerDAO.readAll",
          "SELECT " + select +
              " FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq",
          "I", select);
    b.add("MsSqlTransformerDAO.oneSequence",
          "SELECT " + select +
              " FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq",
          "II", select);
    // Returns just the highest sequence number of the tooth. A tooth without rows gives an empty
    // result, not a zero, so the caller has to handle the missing row.
    b.add("MsSqlTransformerDAO.latestSequence",
          "SELECT TOP(1) Uf_seq FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY "
          "Uf_seq DESC",
          "I", "Uf_seq");
    b.add("MsSqlTransformerDAO.update",
          "UPDATE ozt_transformer SET RecordDate=getdate(), Uf_version = ?, Uf_m00 = ?, Uf_m01 = ?, Uf_m02 = "
          "?, "
          "Uf_m03 = ?, Uf_m10 = ?, Uf_m11 = ?, Uf_m12 = ?, Uf_m13 = ?, Uf_m20 = ?, Uf_m21 = ?, Uf_m22 = ?, "
          "Uf_m23 = ?, Uf_m30 = ?, Uf_m31 = ?, Uf_m32 = ?, Uf_m33 = ? WHERE Uf_seq = ? AND Uf_case_tooth_id "
          "= ?",
          "T" + matrix + "II");
    // The new status is bound first, then the sequence and the tooth id, because markers are
    // numbered by their place in the text and SET comes before WHERE.
    b.add("MsSqlTransformerDAO.updateStatus",
          "UPDATE ozt_transformer SET RecordDate=getdate(), Uf_status = ? WHERE Uf_seq = ? AND "
          "Uf_case_tooth_id = ?",
          "TII");
    // Removes every row of the tooth, including the ones that the reset statement leaves in place.
    b.add("MsSqlTransformerDAO.destroy", "DELETE FROM ozt_transformer WHERE Uf_case_tooth_id = ?", "I");
    // Rows with sequence zero or below survive the reset. So do rows whose operation is NULL,
    // because comparing NULL with <> never yields true in SQL.
    b.add("MsSqlTransformerDAO.reset",
          "DELETE FROM ozt_transformer WHERE Uf_case_tooth_id = ? AND Uf_seq > 0 AND Uf_operation <> ''",
          "I");
}

void addArch(SqlCatalogueBuilder& b)
{
    FormTable t{b, "MsSqlArchParametersDAO", "ozt_arch_parameters",
                columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_num_teeth:I, "
                        "Uf_cost_per_tooth:D, Uf_pca_coef:T, Uf_teeth_fl_angle:D, Uf_teeth_height:D, "
                        "Uf_teeth_sharpness:D, Uf_site:T, Uf_operator_type:T")};
    t.insert();
    // No version token here, so the newest row is picked by sequence number alone.
    t.latest(false, t.columns);
    // Same twelve columns in the same order as the list above, so positions agree with the latest
    // form. The spelling differs in case for UF_pca_coef and for the table name below, so the two
    // forms name the same objects only under a case-insensitive collation.
    const std::string select = "Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_num_teeth, "
                               "Uf_cost_per_tooth, UF_pca_coef, Uf_teeth_fl_angle, Uf_teeth_height, "
                               "Uf_teeth_sharpness, Uf_site, Uf_operator_type";
    // Binds the tooth id and then the sequence, as oneSequenceForm does.
    b.add(t.name("oneSequence"),
          "SELECT TOP(1) " + select +
              " FROM ozt_Arch_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY "
              "Uf_seq DESC",
          "II", select);
    t.exists(t.columns);
    t.remove();
    t.update();
}

// The create and read statements share one column order, while the update binds in an order of its
// own. Both shared reads and the read by operation carry the version token.
void addTransformParameters(SqlCatalogueBuilder& b)
{
    FormTable t{b, "MsSqlTransformParametersDAO", "ozt_transform_parameters",
                columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_site:T, "
                        "Uf_operator_type:T, Uf_angle_fl:D, Uf_angle_md:D, Uf_center_md:D, Uf_center_fl:D, "
                        "Uf_hex_rotation:D")};
    t.insert();
    t.latest(true, t.columns);
    t.oneSequence(true, t.columns);
    // Site and operator type come last here, but directly after the operation in the insert. The
    // list holds no keys, so updateForm keeps all nine entries and typesOf(set) matches its
    // markers one for one; the two key integers bring the total to eleven.
    const SqlColumns set =
        columns("Uf_version:T, Uf_operation:T, Uf_angle_fl:D, Uf_angle_md:D, Uf_center_md:D, "
                "Uf_center_fl:D, Uf_hex_rotation:D, Uf_site:T, Uf_operator_type:T");
    b.add(t.name("update"), updateForm(t.table, set), typesOf(set) + types("II"), {});
    // Narrows the latest-row query to one operation. Binds the tooth id as an integer and the
    // operation as text; the version token stands after both markers, so their positions do not
    // depend on it.
    b.add(
        t.name("latestOfOperation"),
        "SELECT TOP(1) " + joinNames(t.columns) + " FROM " + t.table +
            " WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_operation = ? $VER_COND$ ORDER BY Uf_seq DESC",
        types("IT"), names(t.columns));
}

// In this table the tooth id precedes the sequence in the column list, so the create statement
// binds tooth id, then sequence, unlike most of the parameter tables in this file.
void addRestoration(SqlCatalogueBuilder& b)
{
    FormTable t{b, "MsSqlRestorationDAO", "ozt_restoration",
                columns("Uf_case_tooth_id:I, Uf_seq:I, Uf_version:T, Uf_operation:T, Uf_poi_x:D, Uf_poi_y:D, "
                        "Uf_poi_z:D, Uf_site:T")};
    b.add(t.name("create"),
          "INSERT INTO ozt_restoration (Uf_case_tooth_id, Uf_seq, Uf_version, Uf_operation, Uf_poi_x, "
          "Uf_poi_y, "
          "Uf_poi_z, Uf_site) values (?, ?, ?, ?, ?, ?, ?, ?)",
          typesOf(t.columns), {});
    t.latest(true, t.columns);
    t.oneSequence(true, t.columns);
    // WHERE names the tooth id before the sequence, the reverse of updateForm. Callers bind six
    // values, then tooth id, then sequence; switching this statement to the shared form would
    // silently exchange the two integer keys.
    b.add(t.name("update"),
          "UPDATE ozt_restoration SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_poi_x = ?, "
          "Uf_poi_y = ?, Uf_poi_z = ?, Uf_site = ? WHERE Uf_case_tooth_id = ? AND Uf_seq = ?",
          "TTDDDTII");
}

// Crown rows store the ids of a texture map and a bump map, but reads return the map data itself.
// Writing a crown therefore needs the map ids beforehand, either found by content or returned by a
// map insert, and those ids are then bound with the crown row.
void addCrown(SqlCatalogueBuilder& b)
{
    FormTable t{
        b, "MsSqlCrownParametersDAO", "ozt_crown_parameters",
        columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_facial_left_round:D, "
                "Uf_facial_right_round:D, Uf_lingual_left_round:D, Uf_lingual_right_round:D, "
                "Uf_cej_delta_height:D, Uf_cej_width_fl:D, Uf_cej_width_md:D, Uf_facial_extent:D, "
                "Uf_lingual_extent:D, Uf_contact_height_facial:D, Uf_contact_height_lingual:D, "
                "Uf_contact_width_md:D, Uf_contact_width_fl:D, Uf_contact_height_left:D, "
                "Uf_contact_height_right:D, Uf_contact_depth_left:D, Uf_contact_depth_right:D, "
                "Uf_lingual_contact_area:D, Uf_facial_contact_area:D, Uf_left_contact_area:D, "
                "Uf_right_contact_area:D, Uf_lingual_slope_depth:D, Uf_cusp_width_fl:D, "
                "Uf_cusp_width_md:D, Uf_cusp_middle_dip:D, Uf_cusp_angle:D, Uf_cusp_loc_facial:D, "
                "Uf_cusp_loc_lingual:D, Uf_cusp_height_facial:D, Uf_cusp_height_lingual:D, "
                "Uf_fossa_width:D, Uf_fossa_height:D, Uf_facial_roundness:D, Uf_top_cut:D, "
                "Uf_fossa_location:D, Uf_sharpness:D, Uf_incisaledge:D, Uf_lineangle:D, "
                "Uf_contact_index_left:I, Uf_contact_size_left:D, Uf_contact_shape_left:D, "
                "Uf_contact_angle_horz_left:D, Uf_contact_angle_vert_left:D, Uf_contact_index_right:I, "
                "Uf_contact_size_right:D, Uf_contact_shape_right:D, Uf_contact_angle_horz_right:D, "
                "Uf_contact_angle_vert_right:D, Uf_pca_coef:T, Uf_acm_coef:T, Uf_acm_warp:T, Uf_site:T, "
                "Uf_operator_type:T, Uf_texture_map_id:I, Bump_map_id:I")};
    // Copies the column list with three substitutions. The tooth id gets a table prefix because
    // the joined map tables have a column of the same name, and each map id gives way to the data
    // column of its joined table. Positions stay the same as in the insert, but the last two
    // values change from integer to binary.
    SqlColumns select;
    for (const SqlColumn& column : t.columns)
    {
        if (column.name == "Uf_case_tooth_id")
            select.push_back({"ozt_crown_parameters.Uf_case_tooth_id", odbc::SqlType::Integer});
        else if (column.name == "Uf_texture_map_id")
            select.push_back({"Uf_texture_map_data", odbc::SqlType::Binary});
        else if (column.name == "Bump_map_id")
            select.push_back({"Bump_map_data", odbc::SqlType::Binary});
        else
            select.push_back(column);
    }
    // Passed on as text rather than through names(select), which would keep the table prefix in
    // the name of the tooth id column.
    const std::string list = joinNames(select);
    // LEFT JOIN keeps crowns that have no texture or bump map; their data columns then come back
    // as NULL. The trailing space is needed because each statement appends its WHERE directly.
    const std::string from =
        " FROM ozt_crown_parameters WITH (NOLOCK) LEFT JOIN ozt_texture_maps WITH (NOLOCK) ON "
        "(ozt_crown_parameters.Uf_texture_map_id = ozt_texture_maps.Uf_texture_map_id) LEFT JOIN "
        "ozt_bump_maps WITH "
        "(NOLOCK) ON (ozt_crown_parameters.Bump_map_id = ozt_bump_maps.Bump_map_id) ";
    // The only crown read with the version token; the reads by sequence and by operation below
    // look at the rows of any version.
    b.add(t.name("latest"),
          "SELECT TOP(1) " + list + from +
              "WHERE ozt_crown_parameters.Uf_case_tooth_id = ? $VER_COND$ ORDER BY UF_seq DESC",
          "I", list);
    b.add(t.name("oneSequence"),
          "SELECT TOP(1) " + list + from +
              "WHERE ozt_crown_parameters.Uf_case_tooth_id = ? AND UF_seq = ? ORDER BY UF_seq DESC",
          "II", list);
    b.add(t.name("latestOfOperation"),
          "SELECT TOP(1) " + list + from +
              "WHERE ozt_crown_parameters.Uf_case_tooth_id = ? AND UF_operation = ? ORDER BY UF_seq DESC",
          "IT", list);
    // Binds the sequence before the tooth id, the reverse of the oneSequence statement above. It
    // returns the complete joined row, map data included.
    b.add(t.name("exists"),
          "SELECT " + list + from + "WHERE Uf_seq = ? AND ozt_crown_parameters.Uf_case_tooth_id = ?", "II",
          list);
    // The insert and the update work from t.columns, not from the select list, so they bind the
    // integer map ids.
    t.insert();
    t.update();
    t.remove();

    // Map rows: one family of statements per map kind.
    struct Map
    {
        const char* use;
        const char* table;
        const char* id;
        const char* data;
    };
    for (const Map& m : {Map{"TextureMap", "ozt_texture_maps", "Uf_texture_map_id", "Uf_texture_map_data"},
                         Map{"BumpMap", "ozt_bump_maps", "Bump_map_id", "Bump_map_data"}})
    {
        // Copied into std::string because the texts below start with a literal followed by +, and
        // two character pointers cannot be added.
        const std::string use = m.use, table = m.table, id = m.id, data = m.data;
        // Looks for a map of this tooth with identical content, so its id can be used again
        // instead of storing the data twice. The comparison covers the full binary value, and
        // several matching rows are possible since nothing limits the result.
        b.add(t.owner + ".find" + use,
              "SELECT " + id + " FROM " + table + " WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND " + data +
                  " = CAST(? AS varbinary(MAX))",
              "IX", id);
        // Returns the map id of one crown row only if no other crown row of the same tooth refers
        // to it. If sequences 1 and 2 both use map 7, the count is 2 and no row comes back; if
        // only sequence 1 uses it, the count is 1 and the result is 7. The inner alias is
        // essential: it lets the unaliased table name refer to the outer row.
        b.add(t.owner + ".findOwn" + use,
              "SELECT " + id + " FROM ozt_crown_parameters WHERE Uf_case_tooth_id = ? AND Uf_seq = ? AND " +
                  id + " IS NOT NULL AND (   SELECT COUNT(" + id +
                  ")   FROM ozt_crown_parameters ozt_crown_parameters2   WHERE Uf_case_tooth_id = "
                  "ozt_crown_parameters.Uf_case_tooth_id   AND " +
                  id + " = ozt_crown_parameters." + id + " ) = 1",
              "II", id);
        // Changes the data in place, so every crown row holding this id sees the new content. The
        // findOwn statement tells whether just one crown row of the tooth would be affected. The
        // data is bound before the id.
        b.add(t.owner + ".overwrite" + use,
              "UPDATE " + table + " SET " + data + " = CAST(? AS varbinary(MAX)) WHERE " + id + " = ?", "XI");
        // OUTPUT INSERTED hands back the id of the new row from the same statement, ready to be
        // written into the crown row.
        b.add(t.owner + ".insert" + use,
              "INSERT INTO " + table + " (Uf_case_tooth_id, " + data + ") OUTPUT INSERTED." + id +
                  " VALUES (?, CAST(? AS varbinary(MAX)))",
              "IX", id);
        // Deletes the maps of a tooth that none of its crown rows refer to. The IS NOT NULL filter
        // is essential: with a single NULL in the list, NOT IN is never true and nothing would be
        // deleted. Run it after the crown rows have been written, or a map just inserted still
        // counts as unused.
        b.add(t.owner + ".cleanUp" + use,
              "DELETE FROM " + table + " WHERE Uf_case_tooth_id = ? AND " + id + " NOT IN (SELECT " + id +
                  " FROM ozt_crown_parameters WHERE Uf_case_tooth_id = " + table + ".Uf_case_tooth_id AND " +
                  id + " IS NOT NULL)",
              "I");
    }
}

void addMargin(SqlCatalogueBuilder& b)
{
    FormTable t{
        b, "MsSqlMarginParametersDAO", "ozt_margin_parameters",
        columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_flat_margin:I, "
                "Uf_height_facial:D, Uf_height_lingual:D, Uf_height_left:D, Uf_height_right:D, "
                "Uf_width_fl:D, Uf_width_md:D, Uf_loc_facial:D, Uf_width_facial:D, Uf_width_lingual:D, "
                "Uf_pap_loc_left:D, Uf_pap_width_left:D, Uf_pap_weight_face_left:D, "
                "Uf_pap_weight_face_pap_left:D, Uf_pap_weight_ling_pap_left:D, Uf_pap_weight_ling_left:D, "
                "Uf_pap_loc_right:D, Uf_pap_width_right:D, Uf_pap_weight_face_right:D, "
                "Uf_pap_weight_face_pap_right:D, Uf_pap_weight_ling_pap_right:D, "
                "Uf_pap_weight_ling_right:D, Uf_contour_face_bias:D, Uf_contour_face_left_weight:D, "
                "Uf_contour_face_right_weight:D, Uf_contour_ling_left_weight:D, "
                "Uf_contour_ling_right_weight:D, Uf_site:T, Uf_operator_type:T, Uf_margin_height:D")};
    // Common start of both reads below. It ends in a space so that WHERE can follow directly.
    const std::string head =
        "SELECT TOP(1) " + joinNames(t.columns) + " FROM ozt_margin_parameters WITH (NOLOCK) ";
    t.insert();
    // Binds the tooth id and then the sequence, while the existence, delete and update forms of
    // this table take the sequence first.
    b.add(t.name("oneSequence"),
          head + "WHERE Uf_case_tooth_id = ? AND UF_seq = ? $VER_COND$ ORDER BY UF_seq DESC", types("II"),
          names(t.columns));
    b.add(t.name("latest"), head + "WHERE Uf_case_tooth_id = ? $VER_COND$ ORDER BY UF_seq DESC", types("I"),
          names(t.columns));
    t.exists(t.columns);
    t.remove();
    t.update();
}

// The shared forms cover this table completely. The list has 24 columns, so the insert binds 24
// values, and the update binds 22 non-key values plus the two keys, again 24 but in a different
// order.
void addCrownOffset(SqlCatalogueBuilder& b)
{
    FormTable t{b, "MsSqlCrownOffsetParametersDAO", "ozt_srcrown_parameters",
                columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_shoulder_facial:D, "
                        "Uf_shoulder_lingual:D, Uf_shoulder_left:D, Uf_shoulder_right:D, Uf_offset_facial:D, "
                        "Uf_offset_lingual:D, Uf_offset_left:D, Uf_offset_right:D, Uf_offset_occlusal:D, "
                        "Uf_sharpness:D, Uf_incisaledge:D, Uf_lineangle:D, Uf_site:T, Uf_operator_type:T, "
                        "Uf_control_points_full_crown_left:T, Uf_control_points_full_crown_right:T, "
                        "Uf_control_points_cutback_crown_left:T, Uf_control_points_cutback_crown_right:T, "
                        "Uf_lingual_asa_angle:D, Uf_vertical_asa_angle:D")};
    t.insert();
    t.oneSequence(false, t.columns);
    t.latest(false, t.columns);
    t.exists(t.columns);
    t.remove();
    t.update();
}

void addCrownBottom(SqlCatalogueBuilder& b)
{
    // Kept apart from the keys so that the insert, the sequence read and the update share the same
    // ten columns in the same order.
    const SqlColumns values =
        columns("Uf_control_points_facial_bottom:T, Uf_control_points_lingual_bottom:T, "
                "Uf_control_points_left_bottom:T, "
                "Uf_control_points_right_bottom:T, Uf_bridge_tooth_bottom_indent_facial:D, "
                "Uf_bridge_tooth_bottom_indent_lingual:D, Uf_bridge_tooth_bottom_indent_MD:D, "
                "Uf_bridge_tooth_bottom_extent_facial:D, Uf_bridge_tooth_bottom_extent_lingual:D, "
                "Uf_bridge_tooth_bottom_extent_MD:D");
    FormTable t{b, "MsSqlCrownBottomParametersDAO", "ozt_crown_root_parameters",
                columns("Uf_seq:I, Uf_case_tooth_id:I") + values};
    t.insert();
    // Selects version and operation in addition, which puts the shared values at position five
    // instead of three as in the latest form. These two columns are read here but not written by
    // the create or update statement.
    t.oneSequence(false, columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T") + values);
    t.latest(false, t.columns);
    t.exists(t.columns);
    t.remove();
    // Unlike updateForm, this text does not set RecordDate. Its SET order must follow the values
    // list, because the bind types are derived from that list: ten values, then sequence and tooth
    // id.
    b.add(t.name("update"),
          "UPDATE ozt_crown_root_parameters SET Uf_control_points_facial_bottom = ?, "
          "Uf_control_points_lingual_bottom = ?, Uf_control_points_left_bottom = ?, "
          "Uf_control_points_right_bottom = ?, Uf_bridge_tooth_bottom_indent_facial = ?, "
          "Uf_bridge_tooth_bottom_indent_lingual = ?, Uf_bridge_tooth_bottom_indent_MD = ?, "
          "Uf_bridge_tooth_bottom_extent_facial = ?, Uf_bridge_tooth_bottom_extent_lingual = ?, "
          "Uf_bridge_tooth_bottom_extent_MD = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?",
          typesOf(values) + types("II"), {});
}

void addAbutment(SqlCatalogueBuilder& b)
{
    FormTable t{
        b, "MsSqlAbutmentParametersDAO", "ozt_abutment_parameters",
        columns(
            "Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_implant_id:I, Uf_screw_id:I, "
            "Uf_poi_draft:D, Uf_cusp_angle:D, Uf_shoulder_facial:D, Uf_shoulder_lingual:D, "
            "Uf_shoulder_left:D, "
            "Uf_shoulder_right:D, Uf_cusp_loc_facial:D, Uf_cusp_loc_lingual:D, Uf_bevel_facial:D, "
            "Uf_bevel_lingual:D, Uf_cusp_height_facial:D, Uf_cusp_height_lingual:D, Uf_fossa_height:D, "
            "Uf_fossa_location:D, Uf_cusp_round_height:D, Uf_cusp_round_width:D, Uf_cusp_radius:D, "
            "Uf_cingulum_radius:D, Uf_emerg_angle_face:D, Uf_emerg_angle_ling:D, Uf_emerg_angle_left:D, "
            "Uf_emerg_angle_right:D, Uf_emerg_radius_face:D, Uf_emerg_radius_ling:D, Uf_emerg_radius_left:D, "
            "Uf_emerg_radius_right:D, Uf_emerg_control_angle:D, Uf_emerg_start_height:D, "
            "Uf_emerg_start_diameter:D, Uf_emerg_transit_height:D, Uf_emerg_transit_diameter:D, "
            "Uf_emerg_axial_angle:D, Uf_emerg_orient_angle:D, Uf_emerg_fillet_radius:D, "
            "Uf_emerg_trans_curve_radius:D, Uf_eps_facial_width:D, Uf_eps_lingual_width:D, "
            "Uf_eps_left_width:D, Uf_eps_right_width:D, Uf_eps_facial_height:D, Uf_eps_lingual_height:D, "
            "Uf_eps_left_height:D, Uf_eps_right_height:D, Uf_eps_facial_radius:D, Uf_eps_lingual_radius:D, "
            "Uf_eps_left_radius:D, Uf_eps_right_radius:D, Uf_gingival_bevel:I, Uf_site:T, "
            "Uf_operator_type:T, Uf_emerg_height_face:D, Uf_emerg_height_ling:D, Uf_emerg_height_left:D, "
            "Uf_emerg_height_right:D, Uf_smooth_abutment:I, Uf_height_facial:D, Uf_height_lingual:D, "
            "Uf_height_left:D, Uf_height_right:D, Uf_healing_height_facial:D, Uf_healing_height_lingual:D, "
            "Uf_healing_height_left:D, Uf_healing_height_right:D, Uf_healing_height_bore:D")};
    // These 25 columns are only read, and only by the readAll statement; the insert and the update
    // leave them out.
    const SqlColumns older = columns(
        "Uf_fl_angle:D, Uf_md_angle:D, Uf_width_md:D, Uf_width_fl:D, Uf_center_md:D, Uf_center_fl:D, "
        "Uf_hex_rotation:D, Uf_margin_type:I, Uf_pap_type_left:I, Uf_pap_loc_left:D, "
        "Uf_pap_infl_face_left:D, "
        "Uf_pap_infl_ling_left:D, Uf_pap_pow_face_left:D, Uf_pap_pow_face_pap_left:D, "
        "Uf_pap_pow_ling_left:D, "
        "Uf_pap_pow_ling_pap_left:D, Uf_pap_type_right:I, Uf_pap_loc_right:D, Uf_pap_infl_face_right:D, "
        "Uf_pap_infl_ling_right:D, Uf_pap_pow_face_right:D, Uf_pap_pow_face_pap_right:D, "
        "Uf_pap_pow_ling_right:D, Uf_pap_pow_ling_pap_right:D, Uf_flat_margin:D");
    t.insert();
    t.oneSequence(true, t.columns);
    t.latest(true, t.columns);
    // The extra columns go at the end, so the common ones keep the same positions as in the other
    // reads of this table.
    const SqlColumns all = t.columns + older;
    // Returns all sequences of the tooth in ascending order, without the version token that both
    // single-row reads carry.
    b.add(t.name("readAll"),
          "SELECT " + joinNames(all) +
              " FROM ozt_abutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq",
          types("I"), names(all));
    t.update();
    t.exists(t.columns);
    t.remove();
}

void addConus(SqlCatalogueBuilder& b)
{
    FormTable t{b, "MsSqlConusAbutmentParametersDAO", "ozt_conusabutment_parameters",
                columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_operation:T, Uf_top_diameter:D, "
                        "Uf_core_height:D, Uf_poi_taper_angle:D, Uf_site:T, Uf_operator_type:T")};
    t.insert();
    t.oneSequence(false, t.columns);
    t.latest(false, t.columns);
    t.exists(t.columns);
    t.remove();
    // Written out because it leaves RecordDate alone, which updateForm would set. The letters
    // follow the SET order: two texts, three numbers, two texts, then sequence and tooth id.
    b.add(
        t.name("update"),
        "UPDATE ozt_conusabutment_parameters SET Uf_version = ?, Uf_operation = ?, Uf_top_diameter = ?, "
        "Uf_core_height = ?, Uf_poi_taper_angle = ?, Uf_site = ?, Uf_operator_type = ? WHERE Uf_seq = ? AND "
        "Uf_case_tooth_id = ?",
        "TTDDDTTII");
}

// This table has no operation column in its list and no single-row reads by tooth; callers get all
// sequences in ascending order and pick from them.
void addModelValues(SqlCatalogueBuilder& b)
{
    FormTable t{
        b, "MsSqlModelValuesDAO", "ozt_model_values",
        columns("Uf_seq:I, Uf_case_tooth_id:I, Uf_version:T, Uf_implant_id:I, Uf_screw_id:I, Uf_hf:D, "
                "Uf_hl:D, Uf_h1:D, Uf_h2:D, Uf_ho:D, Uf_bl_angle:D, Uf_md_angle:D, Uf_x1:D, Uf_x2:D, "
                "Uf_y1:D, Uf_y2:D, Uf_hex_rotation:D, Uf_taper_angle:D, Uf_occ_rotation:D, Uf_sf:D, "
                "Uf_sl:D, Uf_s1:D, Uf_s2:D, Uf_buccal_cusp:D, Uf_lingual_cusp:D, Uf_tooth_id_angle:D, "
                "Uf_buccal_cut_height:D, Uf_lingual_cut_height:D, Uf_ho_buccal:D, Uf_ho_lingual:D")};
    t.insert();
    b.add(t.name("readAll"),
          "SELECT " + joinNames(t.columns) +
              " FROM ozt_model_values WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq",
          types("I"), names(t.columns));
    t.exists(t.columns);
    t.remove();
    // The version is bound after the measurements here, but third in the insert. The binds are 2
    // ids, 25 numbers, 1 version and 2 keys, 30 in all, so a new measurement needs both a new
    // marker and a higher repeat count.
    b.add(
        t.name("update"),
        "UPDATE ozt_model_values SET Uf_implant_id = ?, Uf_screw_id = ?, Uf_hf = ?, Uf_hl = ?, Uf_h1 = ?, "
        "Uf_h2 = ?, Uf_ho = ?, Uf_bl_angle = ?, Uf_md_angle = ?, Uf_x1 = ?, Uf_x2 = ?, Uf_y1 = ?, Uf_y2 = ?, "
        "Uf_hex_rotation = ?, Uf_taper_angle = ?, Uf_occ_rotation = ?, Uf_sf = ?, Uf_sl = ?, Uf_s1 = ?, "
        "Uf_s2 = ?, Uf_buccal_cusp = ?, Uf_lingual_cusp = ?, Uf_tooth_id_angle = ?, Uf_buccal_cut_height = "
        "?, "
        "Uf_lingual_cut_height = ?, Uf_ho_buccal = ?, Uf_ho_lingual = ?, Uf_version = ? WHERE Uf_seq = ? AND "
        "Uf_case_tooth_id = ?",
        "II" + std::string(25, 'D') + "TII");
}

void addExportValues(SqlCatalogueBuilder& b)
{
    // The columns a caller supplies on creation. The creation time is kept out because the server
    // fills it in, and the row id is only read.
    const SqlColumns bound = columns(
        "Uf_case_tooth_id:I, Uf_abutment_parameters_seq:I, Uf_restoration_cti:I, Uf_restoration_seq:I, "
        "Uf_margin_cti:I, Uf_margin_parameters_seq:I, Uf_transform_parameters_seq:I, Uf_format:T, "
        "Uf_material_id:I, Uf_revision:T, Uf_version:T, Uf_file_posted:B, Uf_package_created:B, Uf_site:T, "
        "Uf_manufacturing_order_number:I, Uf_quick_change_version:I, Uf_crown_cti:I, Uf_crown_seq:I, "
        "Uf_srcrown_cti:I, Uf_srcrown_seq:I, Uf_conus_cti:I, Uf_conus_seq:I, Uf_crown_transform_seq:I, "
        "Uf_unit_to_parent_transform_seq:I, Uf_guide_ref:I, Uf_height:D, Uf_diameter:D");
    // insertForm would produce a marker for the creation time as well, so the markers are built
    // here: 27 for the bound columns, behind the getdate() call that fills the first of the 28
    // listed columns.
    std::string markers;
    for (size_t i = 0; i < bound.size(); ++i)
        markers += i == 0 ? "?" : ", ?";
    const SqlColumns created = columns("Uf_created:S");
    b.add("MsSqlExportValueDAO.create",
          "INSERT INTO ozt_export_values (" + joinNames(created + bound) + ") VALUES (getdate(), " + markers +
              ")",
          typesOf(bound), {});
    // Row id and creation time come first, followed by the bound columns in insert order, so each
    // bound value is read two positions further on than it was written.
    const SqlColumns select = columns("Uf_export_values_id:I") + created + bound;
    b.add("MsSqlExportValueDAO.read",
          "SELECT " + joinNames(select) +
              " FROM ozt_export_values WITH (NOLOCK) WHERE Uf_export_values_id = ? ORDER BY "
              "Uf_export_values_id",
          types("I"), names(select));
    b.add("MsSqlExportValueDAO.readCaseTooth",
          "SELECT " + joinNames(select) +
              " FROM ozt_export_values WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_export_values_id",
          types("I"), names(select));
    const SqlColumns between = columns("i.co_num:T, i.tooth_num:I") + select;
    // Joins each export to its order and tooth number. Both time limits are exclusive and are
    // bound as text, and the newest row id comes first. An export whose tooth is missing from the
    // index table does not appear.
    b.add("MsSqlExportValueDAO.readBetween",
          "SELECT " + joinNames(between) +
              " FROM ozt_export_values e WITH (NOLOCK), ccg_co_tooth_index i WITH (NOLOCK) WHERE "
              "e.Uf_case_tooth_id "
              "= i.case_tooth_id AND Uf_created > ? AND Uf_created < ? ORDER BY Uf_export_values_id DESC",
          types("TT"), readNames(joinNames(between)));
    // Addresses a row by its own id rather than by tooth and sequence, and sets both flags at
    // once, so a caller changing one has to supply the current value of the other.
    b.add(
        "MsSqlExportValueDAO.updateFlags",
        "UPDATE ozt_export_values SET RecordDate=getdate(), Uf_file_posted = ?, Uf_package_created = ? WHERE "
        "Uf_export_values_id = ? ",
        "BBI");
}
} // namespace

// Registers the statements of all design tables in the given builder. Each helper uses its own
// owner prefix, so their statement names cannot collide and no helper relies on another having run
// first.
void addDesignTableStatements(SqlCatalogueBuilder& builder)
{
    addTransformer(builder);
    addArch(builder);
    addTransformParameters(builder);
    addRestoration(builder);
    addCrown(builder);
    addMargin(builder);
    addCrownOffset(builder);
    addCrownBottom(builder);
    addAbutment(builder);
    addConus(builder);
    addModelValues(builder);
    addExportValues(builder);
}

} // namespace KTV::detail
