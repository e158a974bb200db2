-- Synthetic design schema of the reference tables and the restoration, conus and crown-part
-- records for the SQL Server back ends run on SQLite (tests only).
CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER PRIMARY KEY AUTOINCREMENT, co_num TEXT, tooth_num INTEGER);
CREATE TABLE ozt_materials (Uf_material_id INTEGER, Uf_name TEXT);
CREATE TABLE ozt_interface_parameters (Uf_interface_id INTEGER, Uf_implant_id INTEGER, Uf_material_id INTEGER,
  Uf_interface_dia REAL, Uf_hex_size REAL, Uf_hex_depth REAL, Uf_cbore_dia REAL, Uf_cbore_height REAL,
  Uf_thru_bore_dia REAL, Uf_ko_height REAL, Uf_ko_dia REAL, Uf_ko_height_2nd REAL, Uf_ko_dia_2nd REAL,
  Uf_leadin_height REAL, Uf_leadin_dia REAL, Uf_leadin_height_2nd REAL, Uf_leadin_dia_2nd REAL, Uf_cap_angle REAL,
  Uf_cap_dia REAL, Uf_interface_angle REAL, Uf_eps_start_height REAL, Uf_trans_dia_1st REAL, Uf_trans_dia REAL,
  Uf_trans_height REAL, Uf_curve_rad REAL, Uf_max_asa_angle REAL);
CREATE TABLE ozt_tooth_data (Uf_tooth_data_id INTEGER, Uf_occ_clearance REAL, Uf_min_occ_clearance REAL,
  Uf_max_occ_clearance REAL);
CREATE TABLE ozt_margin_templates (Uf_type TEXT, Uf_MarginWidthOption TEXT, Uf_contour_face_bias REAL,
  Uf_contour_face_left_weight REAL, Uf_contour_face_right_weight REAL, Uf_contour_ling_left_weight REAL,
  Uf_contour_ling_right_weight REAL);
CREATE TABLE ozt_restoration (Uf_case_tooth_id INTEGER, Uf_seq INTEGER, Uf_version TEXT, Uf_operation TEXT,
  Uf_poi_x REAL, Uf_poi_y REAL, Uf_poi_z REAL, Uf_site TEXT, RecordDate TEXT, UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_conusabutment_parameters (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, Uf_version TEXT,
  Uf_operation TEXT, Uf_top_diameter REAL, Uf_core_height REAL, Uf_poi_taper_angle REAL, Uf_site TEXT,
  Uf_operator_type TEXT, UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_srcrown_parameters (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, Uf_version TEXT, Uf_operation TEXT,
  Uf_shoulder_facial REAL, Uf_shoulder_lingual REAL, Uf_shoulder_left REAL, Uf_shoulder_right REAL,
  Uf_offset_facial REAL, Uf_offset_lingual REAL, Uf_offset_left REAL, Uf_offset_right REAL, Uf_offset_occlusal REAL,
  Uf_sharpness REAL, Uf_incisaledge REAL, Uf_lineangle REAL, Uf_site TEXT, Uf_operator_type TEXT,
  Uf_control_points_full_crown_left TEXT, Uf_control_points_full_crown_right TEXT,
  Uf_control_points_cutback_crown_left TEXT, Uf_control_points_cutback_crown_right TEXT,
  Uf_lingual_asa_angle REAL, Uf_vertical_asa_angle REAL, RecordDate TEXT, UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_arch_parameters (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, Uf_version TEXT, Uf_operation TEXT,
  Uf_num_teeth INTEGER, Uf_cost_per_tooth REAL, Uf_pca_coef TEXT, Uf_teeth_fl_angle REAL, Uf_teeth_height REAL,
  Uf_teeth_sharpness REAL, Uf_site TEXT, Uf_operator_type TEXT, RecordDate TEXT, UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_crown_root_parameters (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, Uf_version TEXT, Uf_operation TEXT,
  Uf_control_points_facial_bottom TEXT, Uf_control_points_lingual_bottom TEXT, Uf_control_points_left_bottom TEXT,
  Uf_control_points_right_bottom TEXT, Uf_bridge_tooth_bottom_indent_facial REAL,
  Uf_bridge_tooth_bottom_indent_lingual REAL, Uf_bridge_tooth_bottom_indent_MD REAL,
  Uf_bridge_tooth_bottom_extent_facial REAL, Uf_bridge_tooth_bottom_extent_lingual REAL,
  Uf_bridge_tooth_bottom_extent_MD REAL, UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_automation_cpp_items (uf_id INTEGER, uf_name TEXT, uf_type TEXT, uf_autoinit INTEGER);
CREATE TABLE ozt_automation_cpp (uf_customer_id INTEGER, uf_ezqr_item_id INTEGER, uf_value TEXT,
  uf_teeth_numbers TEXT);
CREATE TABLE ozt_model_values (Uf_seq INTEGER, Uf_case_tooth_id INTEGER, Uf_version TEXT, Uf_implant_id INTEGER,
  Uf_screw_id REAL, Uf_hf REAL, Uf_hl REAL, Uf_h1 REAL, Uf_h2 REAL, Uf_ho REAL, Uf_bl_angle REAL, Uf_md_angle REAL,
  Uf_x1 REAL, Uf_x2 REAL, Uf_y1 REAL, Uf_y2 REAL, Uf_hex_rotation REAL, Uf_taper_angle REAL, Uf_occ_rotation REAL,
  Uf_sf REAL, Uf_sl REAL, Uf_s1 REAL, Uf_s2 REAL, Uf_buccal_cusp REAL, Uf_lingual_cusp REAL, Uf_tooth_id_angle REAL,
  Uf_buccal_cut_height REAL, Uf_lingual_cut_height REAL, Uf_ho_buccal REAL, Uf_ho_lingual REAL,
  UNIQUE (Uf_case_tooth_id, Uf_seq));
CREATE TABLE ozt_export_values (Uf_export_values_id INTEGER PRIMARY KEY AUTOINCREMENT, Uf_created TEXT,
  Uf_case_tooth_id INTEGER, Uf_abutment_parameters_seq INTEGER, Uf_restoration_cti INTEGER,
  Uf_restoration_seq INTEGER, Uf_margin_cti INTEGER, Uf_margin_parameters_seq INTEGER,
  Uf_transform_parameters_seq INTEGER, Uf_format TEXT, Uf_material_id INTEGER, Uf_revision TEXT, Uf_version TEXT,
  Uf_file_posted INTEGER, Uf_package_created INTEGER, Uf_site TEXT, Uf_manufacturing_order_number INTEGER,
  Uf_quick_change_version INTEGER, Uf_crown_cti INTEGER, Uf_crown_seq INTEGER, Uf_srcrown_cti INTEGER,
  Uf_srcrown_seq INTEGER, Uf_conus_cti INTEGER, Uf_conus_seq INTEGER, Uf_crown_transform_seq INTEGER,
  Uf_unit_to_parent_transform_seq INTEGER, Uf_guide_ref INTEGER, Uf_height REAL, Uf_diameter REAL,
  RecordDate TEXT);
