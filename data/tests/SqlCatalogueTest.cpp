// The statement texts of the database back ends, character for character, with their bound
// types and the names their select lists are read by.
#include "data/sql/SqlCatalogue.h"

#include "data/production/TavishDAO.h"

#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

using KTV::SqlCatalogue;
using KTV::SqlStatement;

namespace
{
// Pins the SQL statement catalogue to a table of expected rows and checks the steps that turn a
// stored text into one that can be run. A row is looked up by name, and the catalogue's text, bind
// types and read names are compared with it through the two small helpers letters and joined.
// Further tests follow the version marker, which getVersioned replaces with a condition built from
// a setting, and the table name that TavishDAO puts into its query. Completed versions are kept in
// the catalogue for the whole program, so tests that look at the marker call forgetVersions first.
// Settings are shared in the same way, and the version fixture gives each of its tests a fresh
// session and settings folder.
struct Golden
{
    // Lookup key in the form class, dot, statement. The beginning tells the back end: names
    // starting with "Db2" can be rendered by getDb2, the others are the SQL Server statements. The
    // rows stand in ASCII order of this key, which makes a gap easy to find, but no test relies on
    // the order, since rows are looked up by name or gathered in a set.
    const char* name;
    // The text as get returns it, before anything is filled in, so __LIBRARY__, $VER_COND$ and
    // $TAVISHTABLE stand here literally. The comparison is exact: double blanks, a blank before
    // the end, the mix of Uf_ and UF_ and a column selected twice are all part of the expected
    // value. Tidying a statement in the catalogue therefore means changing its row here as well.
    // Raw string literals let the SQL stand unescaped on one line, and the sequence of a closing
    // bracket and a double quote ends them.
    const char* text;
    // One letter for each question mark, in the order of the text. Values the server computes have
    // no letter: MsSqlProcessTimingDAO.create fills ten columns but binds six texts, because the
    // dates and the two zeros are written in the statement. The order differs between statements
    // on one table: MsSqlRestorationDAO.create is "IITTDDDT" with the keys first, its update
    // "TTDDDTII" with the keys last. Letters cannot show two swapped values of one type:
    // MsSqlArchParametersDAO.exists binds sequence then case tooth, oneSequence case tooth then
    // sequence, and both are "II". Only the text tells them apart.
    const char* binds;   // I integer, D double, T text, B Boolean, S date-time, X binary
    // Empty for a statement that returns no rows. An INSERT with an OUTPUT clause does return one,
    // so MsSqlCrownParametersDAO.insertBumpMap lists Bump_map_id. TOP(1) and DISTINCT are not part
    // of a name, a table prefix is dropped and an alias replaces the expression: "t1.ahridn as
    // conum" is listed as conum. Repeats stay, as with ZOMATZ in Db2CoDAO.readItemFlags, so that a
    // position in this list is still the position in the select list. Upper and lower case follow
    // the statement, hence UF_pca_coef in one of the arch reads.
    const char* columns; // read names, comma-separated
};

// Binds: I integer, D double, T text, B Boolean, S date-time, X binary.
const Golden
    kGolden[] =
        {
            {"Db2BusinessOptionsCaseItemDAO.readTeeth",
             R"(select ahatan as tooth_number from __LIBRARY__.MOATTR where ahcono = 1 and ahorca = '311' and ahridn = ? and ahridl <> 0 and ahatid = 'IMPLL')",
             "T", "tooth_number"},
            {"Db2BusinessOptionsCoItemDAO.read",
             R"(select oborno as co_num, obitno as item, ahatnr as case_tooth_id, obcodt as due_date from __LIBRARY__.ooline, __LIBRARY__.MOATTR where obcono = 1 and oborno = ? and obatnr = ahatnr and obcono= ahcono and ahatid='IMPLL' and ahanuf=?)",
             "TI", "co_num,item,case_tooth_id,due_date"},
            {"Db2BusinessOptionsCoOptionDAO.read",
             R"(select t1.ahridn as conum, t1.ahanuf as location, t1.ahatnr, t2.ahatid as attribute, t3.aaatvc as type, t2.ahanuf as numeric, t2.ahaalf as alphanumeric from __LIBRARY__.MOATTR t1, __LIBRARY__.MOATTR t2, __LIBRARY__.MATRMA t3 where t1.ahatnr = t2.ahatnr and t3.aaatid = t2.ahatid and t1.ahatid = 'IMPLL' and t1.ahcono = 1 and t3.aaatgr = 'OPTN' and t2.ahatid <> 'IMPLL' and t1.ahridn = ? and t1.ahridl <> 0 and t1.ahorca = '311' and t1.ahcono = t2.ahcono and t1.ahcono = t3.aacono)",
             "T", "conum,location,ahatnr,attribute,type,numeric,alphanumeric"},
            {"Db2CaseScheduleDAO.readMachineDate",
             R"(SELECT min(vostdt) as machine_date FROM __LIBRARY__.mwoope JOIN __LIBRARY__.mwohed ON vhcono=vocono AND vhfaci=vofaci AND vhprno=voprno AND vhmfno=vomfno WHERE vocono=1 AND vofaci=? and voplgr=? and vhrorc=3 and vhrorn=?)",
             "TTT", "machine_date"},
            {"Db2CoDAO.readEmail", R"(SELECT ozemal FROM __LIBRARY__.ozhead WHERE ozcono=1 AND ozorno=?)",
             "T", "ozemal"},
            {"Db2CoDAO.readHeader",
             R"(SELECT t1.oaorno, t1.oaorsl FROM __LIBRARY__.OOHEAD t1 WHERE t1.oacono = 1 AND t1.oaorno = ?)",
             "T", "oaorno,oaorsl"},
            {"Db2CoDAO.readItemFlags",
             R"(SELECT ZOARTZ, ZOBITZ, ZOLANZ, ZOLCAZ, ZOLMOZ, ZOLWAZ, ZOLFIZ, ZOLFSZ, ZOLIMZ, ZOLCOZ, ZOLISZ, ZOLOCZ, ZOLSOZ, ZOLVAZ, ZOMATZ, ZOMATZ, ZOPHOZ, ZOUANZ, ZOUCAZ, ZOUCAZ, ZOUMOZ, ZOUWAZ, ZOUFIZ, ZOUIMZ, ZOUCOZ, ZOUISZ, ZOUOCZ, ZOUSOZ, ZOUVAZ FROM __LIBRARY__.ZORECV WHERE zocono = 1 AND zoorno = ?)",
             "T",
             "ZOARTZ,ZOBITZ,ZOLANZ,ZOLCAZ,ZOLMOZ,ZOLWAZ,ZOLFIZ,ZOLFSZ,ZOLIMZ,ZOLCOZ,ZOLISZ,ZOLOCZ,ZOLSOZ,"
             "ZOLVAZ,ZOMATZ,ZOMATZ,ZOPHOZ,ZOUANZ,ZOUCAZ,ZOUCAZ,ZOUMOZ,ZOUWAZ,ZOUFIZ,ZOUIMZ,ZOUCOZ,ZOUISZ,"
             "ZOUOCZ,ZOUSOZ,ZOUVAZ"},
            {"Db2CoDAO.readOfno", R"(SELECT oaofno FROM __LIBRARY__.oohead WHERE oacono=1 AND oaorno=?)", "T",
             "oaofno"},
            {"Db2CoDAO.readOpenOrders",
             R"(SELECT DISTINCT t1.oborno FROM __LIBRARY__.OOLINE t1, __LIBRARY__.MITMAS t2 WHERE t1.obcono = t2.mmcono AND t1.obitno = t2.mmitno AND t1.obcono = 1 AND t2.mmitgr LIKE 'DA%' AND t1.oborst < 66)",
             "", "oborno"},
            {"Db2PreferenceDAO.read",
             R"(select t1.ahridn as conum, t1.ahanuf as location, t1.ahatnr, t2.ahatid as attribute, t3.aaatvc as type, t2.ahanuf as numeric, t2.ahaalf as alphanumeric from __LIBRARY__.MOATTR t1, __LIBRARY__.MOATTR t2, __LIBRARY__.MATRMA t3 where t1.ahatnr = t2.ahatnr and t1.ahatid = 'IMPLL' and t3.aaatid = t2.ahatid and t3.aaatgr = 'PREFS' and t2.ahatid <> 'IMPLL' and t1.ahridn = ? and t1.ahorca = '311' and t1.ahanuf = ? and t1.ahcono = 1 and t1.ahcono = t2.ahcono and t1.ahcono = t3.aacono)",
             "TI", "conum,location,ahatnr,attribute,type,numeric,alphanumeric"},
            {"MsSqlAbutmentParametersDAO.create",
             R"(INSERT INTO ozt_abutment_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_implant_id, Uf_screw_id, Uf_poi_draft, Uf_cusp_angle, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_bevel_facial, Uf_bevel_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_height, Uf_fossa_location, Uf_cusp_round_height, Uf_cusp_round_width, Uf_cusp_radius, Uf_cingulum_radius, Uf_emerg_angle_face, Uf_emerg_angle_ling, Uf_emerg_angle_left, Uf_emerg_angle_right, Uf_emerg_radius_face, Uf_emerg_radius_ling, Uf_emerg_radius_left, Uf_emerg_radius_right, Uf_emerg_control_angle, Uf_emerg_start_height, Uf_emerg_start_diameter, Uf_emerg_transit_height, Uf_emerg_transit_diameter, Uf_emerg_axial_angle, Uf_emerg_orient_angle, Uf_emerg_fillet_radius, Uf_emerg_trans_curve_radius, Uf_eps_facial_width, Uf_eps_lingual_width, Uf_eps_left_width, Uf_eps_right_width, Uf_eps_facial_height, Uf_eps_lingual_height, Uf_eps_left_height, Uf_eps_right_height, Uf_eps_facial_radius, Uf_eps_lingual_radius, Uf_eps_left_radius, Uf_eps_right_radius, Uf_gingival_bevel, Uf_site, Uf_operator_type, Uf_emerg_height_face, Uf_emerg_height_ling, Uf_emerg_height_left, Uf_emerg_height_right, Uf_smooth_abutment, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_healing_height_facial, Uf_healing_height_lingual, Uf_healing_height_left, Uf_healing_height_right, Uf_healing_height_bore) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTIIDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDITTDDDDIDDDDDDDDD", ""},
            {"MsSqlAbutmentParametersDAO.delete",
             R"(DELETE FROM ozt_abutment_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlAbutmentParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_implant_id, Uf_screw_id, Uf_poi_draft, Uf_cusp_angle, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_bevel_facial, Uf_bevel_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_height, Uf_fossa_location, Uf_cusp_round_height, Uf_cusp_round_width, Uf_cusp_radius, Uf_cingulum_radius, Uf_emerg_angle_face, Uf_emerg_angle_ling, Uf_emerg_angle_left, Uf_emerg_angle_right, Uf_emerg_radius_face, Uf_emerg_radius_ling, Uf_emerg_radius_left, Uf_emerg_radius_right, Uf_emerg_control_angle, Uf_emerg_start_height, Uf_emerg_start_diameter, Uf_emerg_transit_height, Uf_emerg_transit_diameter, Uf_emerg_axial_angle, Uf_emerg_orient_angle, Uf_emerg_fillet_radius, Uf_emerg_trans_curve_radius, Uf_eps_facial_width, Uf_eps_lingual_width, Uf_eps_left_width, Uf_eps_right_width, Uf_eps_facial_height, Uf_eps_lingual_height, Uf_eps_left_height, Uf_eps_right_height, Uf_eps_facial_radius, Uf_eps_lingual_radius, Uf_eps_left_radius, Uf_eps_right_radius, Uf_gingival_bevel, Uf_site, Uf_operator_type, Uf_emerg_height_face, Uf_emerg_height_ling, Uf_emerg_height_left, Uf_emerg_height_right, Uf_smooth_abutment, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_healing_height_facial, Uf_healing_height_lingual, Uf_healing_height_left, Uf_healing_height_right, Uf_healing_height_bore FROM ozt_abutment_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_implant_id,Uf_screw_id,Uf_poi_draft,Uf_cusp_"
             "angle,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_shoulder_left,Uf_shoulder_right,Uf_cusp_loc_"
             "facial,Uf_cusp_loc_lingual,Uf_bevel_facial,Uf_bevel_lingual,Uf_cusp_height_facial,Uf_cusp_"
             "height_lingual,Uf_fossa_height,Uf_fossa_location,Uf_cusp_round_height,Uf_cusp_round_width,Uf_"
             "cusp_radius,Uf_cingulum_radius,Uf_emerg_angle_face,Uf_emerg_angle_ling,Uf_emerg_angle_left,Uf_"
             "emerg_angle_right,Uf_emerg_radius_face,Uf_emerg_radius_ling,Uf_emerg_radius_left,Uf_emerg_"
             "radius_right,Uf_emerg_control_angle,Uf_emerg_start_height,Uf_emerg_start_diameter,Uf_emerg_"
             "transit_height,Uf_emerg_transit_diameter,Uf_emerg_axial_angle,Uf_emerg_orient_angle,Uf_emerg_"
             "fillet_radius,Uf_emerg_trans_curve_radius,Uf_eps_facial_width,Uf_eps_lingual_width,Uf_eps_left_"
             "width,Uf_eps_right_width,Uf_eps_facial_height,Uf_eps_lingual_height,Uf_eps_left_height,Uf_eps_"
             "right_height,Uf_eps_facial_radius,Uf_eps_lingual_radius,Uf_eps_left_radius,Uf_eps_right_radius,"
             "Uf_gingival_bevel,Uf_site,Uf_operator_type,Uf_emerg_height_face,Uf_emerg_height_ling,Uf_emerg_"
             "height_left,Uf_emerg_height_right,Uf_smooth_abutment,Uf_height_facial,Uf_height_lingual,Uf_"
             "height_left,Uf_height_right,Uf_healing_height_facial,Uf_healing_height_lingual,Uf_healing_"
             "height_left,Uf_healing_height_right,Uf_healing_height_bore"},
            {"MsSqlAbutmentParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_implant_id, Uf_screw_id, Uf_poi_draft, Uf_cusp_angle, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_bevel_facial, Uf_bevel_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_height, Uf_fossa_location, Uf_cusp_round_height, Uf_cusp_round_width, Uf_cusp_radius, Uf_cingulum_radius, Uf_emerg_angle_face, Uf_emerg_angle_ling, Uf_emerg_angle_left, Uf_emerg_angle_right, Uf_emerg_radius_face, Uf_emerg_radius_ling, Uf_emerg_radius_left, Uf_emerg_radius_right, Uf_emerg_control_angle, Uf_emerg_start_height, Uf_emerg_start_diameter, Uf_emerg_transit_height, Uf_emerg_transit_diameter, Uf_emerg_axial_angle, Uf_emerg_orient_angle, Uf_emerg_fillet_radius, Uf_emerg_trans_curve_radius, Uf_eps_facial_width, Uf_eps_lingual_width, Uf_eps_left_width, Uf_eps_right_width, Uf_eps_facial_height, Uf_eps_lingual_height, Uf_eps_left_height, Uf_eps_right_height, Uf_eps_facial_radius, Uf_eps_lingual_radius, Uf_eps_left_radius, Uf_eps_right_radius, Uf_gingival_bevel, Uf_site, Uf_operator_type, Uf_emerg_height_face, Uf_emerg_height_ling, Uf_emerg_height_left, Uf_emerg_height_right, Uf_smooth_abutment, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_healing_height_facial, Uf_healing_height_lingual, Uf_healing_height_left, Uf_healing_height_right, Uf_healing_height_bore FROM ozt_abutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? $VER_COND$ ORDER BY Uf_seq DESC)", "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_implant_id,Uf_screw_id,Uf_poi_draft,Uf_cusp_"
             "angle,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_shoulder_left,Uf_shoulder_right,Uf_cusp_loc_"
             "facial,Uf_cusp_loc_lingual,Uf_bevel_facial,Uf_bevel_lingual,Uf_cusp_height_facial,Uf_cusp_"
             "height_lingual,Uf_fossa_height,Uf_fossa_location,Uf_cusp_round_height,Uf_cusp_round_width,Uf_"
             "cusp_radius,Uf_cingulum_radius,Uf_emerg_angle_face,Uf_emerg_angle_ling,Uf_emerg_angle_left,Uf_"
             "emerg_angle_right,Uf_emerg_radius_face,Uf_emerg_radius_ling,Uf_emerg_radius_left,Uf_emerg_"
             "radius_right,Uf_emerg_control_angle,Uf_emerg_start_height,Uf_emerg_start_diameter,Uf_emerg_"
             "transit_height,Uf_emerg_transit_diameter,Uf_emerg_axial_angle,Uf_emerg_orient_angle,Uf_emerg_"
             "fillet_radius,Uf_emerg_trans_curve_radius,Uf_eps_facial_width,Uf_eps_lingual_width,Uf_eps_left_"
             "width,Uf_eps_right_width,Uf_eps_facial_height,Uf_eps_lingual_height,Uf_eps_left_height,Uf_eps_"
             "right_height,Uf_eps_facial_radius,Uf_eps_lingual_radius,Uf_eps_left_radius,Uf_eps_right_radius,"
             "Uf_gingival_bevel,Uf_site,Uf_operator_type,Uf_emerg_height_face,Uf_emerg_height_ling,Uf_emerg_"
             "height_left,Uf_emerg_height_right,Uf_smooth_abutment,Uf_height_facial,Uf_height_lingual,Uf_"
             "height_left,Uf_height_right,Uf_healing_height_facial,Uf_healing_height_lingual,Uf_healing_"
             "height_left,Uf_healing_height_right,Uf_healing_height_bore"},
            {"MsSqlAbutmentParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_implant_id, Uf_screw_id, Uf_poi_draft, Uf_cusp_angle, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_bevel_facial, Uf_bevel_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_height, Uf_fossa_location, Uf_cusp_round_height, Uf_cusp_round_width, Uf_cusp_radius, Uf_cingulum_radius, Uf_emerg_angle_face, Uf_emerg_angle_ling, Uf_emerg_angle_left, Uf_emerg_angle_right, Uf_emerg_radius_face, Uf_emerg_radius_ling, Uf_emerg_radius_left, Uf_emerg_radius_right, Uf_emerg_control_angle, Uf_emerg_start_height, Uf_emerg_start_diameter, Uf_emerg_transit_height, Uf_emerg_transit_diameter, Uf_emerg_axial_angle, Uf_emerg_orient_angle, Uf_emerg_fillet_radius, Uf_emerg_trans_curve_radius, Uf_eps_facial_width, Uf_eps_lingual_width, Uf_eps_left_width, Uf_eps_right_width, Uf_eps_facial_height, Uf_eps_lingual_height, Uf_eps_left_height, Uf_eps_right_height, Uf_eps_facial_radius, Uf_eps_lingual_radius, Uf_eps_left_radius, Uf_eps_right_radius, Uf_gingival_bevel, Uf_site, Uf_operator_type, Uf_emerg_height_face, Uf_emerg_height_ling, Uf_emerg_height_left, Uf_emerg_height_right, Uf_smooth_abutment, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_healing_height_facial, Uf_healing_height_lingual, Uf_healing_height_left, Uf_healing_height_right, Uf_healing_height_bore FROM ozt_abutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_implant_id,Uf_screw_id,Uf_poi_draft,Uf_cusp_"
             "angle,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_shoulder_left,Uf_shoulder_right,Uf_cusp_loc_"
             "facial,Uf_cusp_loc_lingual,Uf_bevel_facial,Uf_bevel_lingual,Uf_cusp_height_facial,Uf_cusp_"
             "height_lingual,Uf_fossa_height,Uf_fossa_location,Uf_cusp_round_height,Uf_cusp_round_width,Uf_"
             "cusp_radius,Uf_cingulum_radius,Uf_emerg_angle_face,Uf_emerg_angle_ling,Uf_emerg_angle_left,Uf_"
             "emerg_angle_right,Uf_emerg_radius_face,Uf_emerg_radius_ling,Uf_emerg_radius_left,Uf_emerg_"
             "radius_right,Uf_emerg_control_angle,Uf_emerg_start_height,Uf_emerg_start_diameter,Uf_emerg_"
             "transit_height,Uf_emerg_transit_diameter,Uf_emerg_axial_angle,Uf_emerg_orient_angle,Uf_emerg_"
             "fillet_radius,Uf_emerg_trans_curve_radius,Uf_eps_facial_width,Uf_eps_lingual_width,Uf_eps_left_"
             "width,Uf_eps_right_width,Uf_eps_facial_height,Uf_eps_lingual_height,Uf_eps_left_height,Uf_eps_"
             "right_height,Uf_eps_facial_radius,Uf_eps_lingual_radius,Uf_eps_left_radius,Uf_eps_right_radius,"
             "Uf_gingival_bevel,Uf_site,Uf_operator_type,Uf_emerg_height_face,Uf_emerg_height_ling,Uf_emerg_"
             "height_left,Uf_emerg_height_right,Uf_smooth_abutment,Uf_height_facial,Uf_height_lingual,Uf_"
             "height_left,Uf_height_right,Uf_healing_height_facial,Uf_healing_height_lingual,Uf_healing_"
             "height_left,Uf_healing_height_right,Uf_healing_height_bore"},
            {"MsSqlAbutmentParametersDAO.readAll",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_implant_id, Uf_screw_id, Uf_poi_draft, Uf_cusp_angle, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_bevel_facial, Uf_bevel_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_height, Uf_fossa_location, Uf_cusp_round_height, Uf_cusp_round_width, Uf_cusp_radius, Uf_cingulum_radius, Uf_emerg_angle_face, Uf_emerg_angle_ling, Uf_emerg_angle_left, Uf_emerg_angle_right, Uf_emerg_radius_face, Uf_emerg_radius_ling, Uf_emerg_radius_left, Uf_emerg_radius_right, Uf_emerg_control_angle, Uf_emerg_start_height, Uf_emerg_start_diameter, Uf_emerg_transit_height, Uf_emerg_transit_diameter, Uf_emerg_axial_angle, Uf_emerg_orient_angle, Uf_emerg_fillet_radius, Uf_emerg_trans_curve_radius, Uf_eps_facial_width, Uf_eps_lingual_width, Uf_eps_left_width, Uf_eps_right_width, Uf_eps_facial_height, Uf_eps_lingual_height, Uf_eps_left_height, Uf_eps_right_height, Uf_eps_facial_radius, Uf_eps_lingual_radius, Uf_eps_left_radius, Uf_eps_right_radius, Uf_gingival_bevel, Uf_site, Uf_operator_type, Uf_emerg_height_face, Uf_emerg_height_ling, Uf_emerg_height_left, Uf_emerg_height_right, Uf_smooth_abutment, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_healing_height_facial, Uf_healing_height_lingual, Uf_healing_height_left, Uf_healing_height_right, Uf_healing_height_bore, Uf_fl_angle, Uf_md_angle, Uf_width_md, Uf_width_fl, Uf_center_md, Uf_center_fl, Uf_hex_rotation, Uf_margin_type, Uf_pap_type_left, Uf_pap_loc_left, Uf_pap_infl_face_left, Uf_pap_infl_ling_left, Uf_pap_pow_face_left, Uf_pap_pow_face_pap_left, Uf_pap_pow_ling_left, Uf_pap_pow_ling_pap_left, Uf_pap_type_right, Uf_pap_loc_right, Uf_pap_infl_face_right, Uf_pap_infl_ling_right, Uf_pap_pow_face_right, Uf_pap_pow_face_pap_right, Uf_pap_pow_ling_right, Uf_pap_pow_ling_pap_right, Uf_flat_margin FROM ozt_abutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq)", "I", "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_implant_id,Uf_screw_id,Uf_poi_draft,Uf_cusp_angle,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_shoulder_left,Uf_shoulder_right,Uf_cusp_loc_facial,Uf_cusp_loc_lingual,Uf_bevel_facial,Uf_bevel_lingual,Uf_cusp_height_facial,Uf_cusp_height_lingual,Uf_fossa_height,Uf_fossa_location,Uf_cusp_round_height,Uf_cusp_round_width,Uf_cusp_radius,Uf_cingulum_radius,Uf_emerg_angle_face,Uf_emerg_angle_ling,Uf_emerg_angle_left,Uf_emerg_angle_right,Uf_emerg_radius_face,Uf_emerg_radius_ling,Uf_emerg_radius_left,Uf_emerg_radius_right,Uf_emerg_control_angle,Uf_emerg_start_height,Uf_emerg_start_diameter,Uf_emerg_transit_height,Uf_emerg_transit_diameter,Uf_emerg_axial_angle,Uf_emerg_orient_angle,Uf_emerg_fillet_radius,Uf_emerg_trans_curve_radius,Uf_eps_facial_width,Uf_eps_lingual_width,Uf_eps_left_width,Uf_eps_right_width,Uf_eps_facial_height,Uf_eps_lingual_height,Uf_eps_left_height,Uf_eps_right_height,Uf_eps_facial_radius,Uf_eps_lingual_radius,Uf_eps_left_radius,Uf_eps_right_radius,Uf_gingival_bevel,Uf_site,Uf_operator_type,Uf_emerg_height_face,Uf_emerg_height_ling,Uf_emerg_height_left,Uf_emerg_height_right,Uf_smooth_abutment,Uf_height_facial,Uf_height_lingual,Uf_height_left,Uf_height_right,Uf_healing_height_facial,Uf_healing_height_lingual,Uf_healing_height_left,Uf_healing_height_right,Uf_healing_height_bore,Uf_fl_angle,Uf_md_angle,Uf_width_md,Uf_width_fl,Uf_center_md,Uf_center_fl,Uf_hex_rotation,Uf_margin_type,Uf_pap_type_left,Uf_pap_loc_left,Uf_pap_infl_face_left,Uf_pap_infl_ling_left,Uf_pap_pow_face_left,Uf_pap_pow_face_pap_left,Uf_pap_pow_ling_left,Uf_pap_pow_ling_pap_left,Uf_pap_type_right,Uf_pap_loc_right,Uf_pap_infl_face_right,Uf_pap_infl_ling_right,Uf_pap_pow_face_right,Uf_pap_pow_face_pap_right,Uf_pap_pow_ling_right,Uf_pap_pow_ling_pap_right,Uf_flat_margin"},
            {"MsSqlAbutmentParametersDAO.update",
             R"(UPDATE ozt_abutment_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_implant_id = ?, Uf_screw_id = ?, Uf_poi_draft = ?, Uf_cusp_angle = ?, Uf_shoulder_facial = ?, Uf_shoulder_lingual = ?, Uf_shoulder_left = ?, Uf_shoulder_right = ?, Uf_cusp_loc_facial = ?, Uf_cusp_loc_lingual = ?, Uf_bevel_facial = ?, Uf_bevel_lingual = ?, Uf_cusp_height_facial = ?, Uf_cusp_height_lingual = ?, Uf_fossa_height = ?, Uf_fossa_location = ?, Uf_cusp_round_height = ?, Uf_cusp_round_width = ?, Uf_cusp_radius = ?, Uf_cingulum_radius = ?, Uf_emerg_angle_face = ?, Uf_emerg_angle_ling = ?, Uf_emerg_angle_left = ?, Uf_emerg_angle_right = ?, Uf_emerg_radius_face = ?, Uf_emerg_radius_ling = ?, Uf_emerg_radius_left = ?, Uf_emerg_radius_right = ?, Uf_emerg_control_angle = ?, Uf_emerg_start_height = ?, Uf_emerg_start_diameter = ?, Uf_emerg_transit_height = ?, Uf_emerg_transit_diameter = ?, Uf_emerg_axial_angle = ?, Uf_emerg_orient_angle = ?, Uf_emerg_fillet_radius = ?, Uf_emerg_trans_curve_radius = ?, Uf_eps_facial_width = ?, Uf_eps_lingual_width = ?, Uf_eps_left_width = ?, Uf_eps_right_width = ?, Uf_eps_facial_height = ?, Uf_eps_lingual_height = ?, Uf_eps_left_height = ?, Uf_eps_right_height = ?, Uf_eps_facial_radius = ?, Uf_eps_lingual_radius = ?, Uf_eps_left_radius = ?, Uf_eps_right_radius = ?, Uf_gingival_bevel = ?, Uf_site = ?, Uf_operator_type = ?, Uf_emerg_height_face = ?, Uf_emerg_height_ling = ?, Uf_emerg_height_left = ?, Uf_emerg_height_right = ?, Uf_smooth_abutment = ?, Uf_height_facial = ?, Uf_height_lingual = ?, Uf_height_left = ?, Uf_height_right = ?, Uf_healing_height_facial = ?, Uf_healing_height_lingual = ?, Uf_healing_height_left = ?, Uf_healing_height_right = ?, Uf_healing_height_bore = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTIIDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDITTDDDDIDDDDDDDDDII", ""},
            {"MsSqlArchParametersDAO.create",
             R"(INSERT INTO ozt_arch_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_num_teeth, Uf_cost_per_tooth, Uf_pca_coef, Uf_teeth_fl_angle, Uf_teeth_height, Uf_teeth_sharpness, Uf_site, Uf_operator_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTIDTDDDTT", ""},
            {"MsSqlArchParametersDAO.delete",
             R"(DELETE FROM ozt_arch_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlArchParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_num_teeth, Uf_cost_per_tooth, Uf_pca_coef, Uf_teeth_fl_angle, Uf_teeth_height, Uf_teeth_sharpness, Uf_site, Uf_operator_type FROM ozt_arch_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_num_teeth,Uf_cost_per_tooth,Uf_pca_coef,Uf_"
             "teeth_fl_angle,Uf_teeth_height,Uf_teeth_sharpness,Uf_site,Uf_operator_type"},
            {"MsSqlArchParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_num_teeth, Uf_cost_per_tooth, Uf_pca_coef, Uf_teeth_fl_angle, Uf_teeth_height, Uf_teeth_sharpness, Uf_site, Uf_operator_type FROM ozt_arch_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_num_teeth,Uf_cost_per_tooth,Uf_pca_coef,Uf_"
             "teeth_fl_angle,Uf_teeth_height,Uf_teeth_sharpness,Uf_site,Uf_operator_type"},
            {"MsSqlArchParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_num_teeth, Uf_cost_per_tooth, UF_pca_coef, Uf_teeth_fl_angle, Uf_teeth_height, Uf_teeth_sharpness, Uf_site, Uf_operator_type FROM ozt_Arch_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_num_teeth,Uf_cost_per_tooth,UF_pca_coef,Uf_"
             "teeth_fl_angle,Uf_teeth_height,Uf_teeth_sharpness,Uf_site,Uf_operator_type"},
            {"MsSqlArchParametersDAO.update",
             R"(UPDATE ozt_arch_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_num_teeth = ?, Uf_cost_per_tooth = ?, Uf_pca_coef = ?, Uf_teeth_fl_angle = ?, Uf_teeth_height = ?, Uf_teeth_sharpness = ?, Uf_site = ?, Uf_operator_type = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTIDTDDDTTII", ""},
            {"MsSqlAutomationCPPDAO.readItems",
             R"(SELECT uf_id, uf_name, uf_type FROM ozt_automation_cpp_items WHERE uf_autoinit = 1 )", "",
             "uf_id,uf_name,uf_type"},
            {"MsSqlAutomationCPPDAO.readValues",
             R"(SELECT uf_ezqr_item_id, uf_value, uf_teeth_numbers FROM ozt_automation_cpp WHERE uf_customer_id = ? )",
             "I", "uf_ezqr_item_id,uf_value,uf_teeth_numbers"},
            {"MsSqlBlankDAO.findBlank",
             R"(SELECT Uf_blank_id, Uf_dia, Uf_height, Uf_number, Uf_item FROM ozt_blanks WITH (NOLOCK) WHERE Uf_blank_id = ?)",
             "I", "Uf_blank_id,Uf_dia,Uf_height,Uf_number,Uf_item"},
            {"MsSqlBlankDAO.readAll",
             R"(SELECT Uf_blank_id, Uf_dia, Uf_height, Uf_number, Uf_item FROM ozt_blanks WITH (NOLOCK))", "",
             "Uf_blank_id,Uf_dia,Uf_height,Uf_number,Uf_item"},
            {"MsSqlBlankDAO.readBlank",
             R"(SELECT Uf_blank_id, Uf_dia, Uf_height, Uf_number, Uf_item FROM ozt_blanks WITH (NOLOCK) WHERE Uf_item = ?)",
             "T", "Uf_blank_id,Uf_dia,Uf_height,Uf_number,Uf_item"},
            {"MsSqlCaseScheduleDAO.findOperation",
             R"(SELECT job, suffix, oper_num, wc FROM jobroute WITH (NOLOCK) WHERE job = ? AND wc LIKE ?)",
             "TT", "job,suffix,oper_num,wc"},
            {"MsSqlCaseScheduleDAO.hold",
             R"(UPDATE CCGRouting SET Uf_HoldOp = ? , CreatedBy = ? WHERE job = ? AND suffix = ? AND opernum = ?)",
             "ITTII", ""},
            {"MsSqlCaseScheduleDAO.read",
             R"(SELECT job, suffix, opernum, Uf_EndDate, Uf_OpComplete, Uf_HoldOp, CreatedBy FROM CCGRouting WITH (NOLOCK) WHERE job = ? AND suffix = ? AND opernum = ?)",
             "TII", "job,suffix,opernum,Uf_EndDate,Uf_OpComplete,Uf_HoldOp,CreatedBy"},
            {"MsSqlCaseToothIndexDAO.create",
             R"(INSERT into ccg_co_tooth_index (co_num, tooth_num) VALUES (?, ?))", "TI", ""},
            {"MsSqlCaseToothIndexDAO.find",
             R"(SELECT case_tooth_id FROM ccg_co_tooth_index WITH (NOLOCK) WHERE co_num = ? AND tooth_num = ?)",
             "TI", "case_tooth_id"},
            {"MsSqlCaseToothIndexDAO.read",
             R"(SELECT case_tooth_id, co_num, tooth_num FROM ccg_co_tooth_index WITH (NOLOCK) where case_tooth_id = ?)",
             "I", "case_tooth_id,co_num,tooth_num"},
            {"MsSqlCaseToothIndexDAO.readOrder",
             R"(SELECT case_tooth_id, co_num, tooth_num FROM ccg_co_tooth_index WITH (NOLOCK) where co_num = ?)",
             "T", "case_tooth_id,co_num,tooth_num"},
            {"MsSqlCoDAO.read",
             R"(SELECT type, co_num, cust_num, cust_seq, Uf_OrderByNum, contact, phone, stat, Uf_GPCoNum, Uf_Articulator, Uf_BiteReg, Uf_IncomingNotes, Uf_Matrix, Uf_Photos, Uf_Email, Uf_CreditCard1, Uf_CreditCompany1, Uf_CreditName1, Uf_ExpirationDate1, terms_code, ship_code, charfld1, charfld2, datefld, Uf_LowerAnalog, Uf_LowerCast, Uf_LowerDiagModel, Uf_LowerDiagWaxUp, Uf_LowerFixtureLevelIndex, Uf_LowerFLIScrew, Uf_LowerImpressionTray, Uf_LowerITCoping, Uf_LowerITScrew, Uf_LowerOcclusalBiteRim, Uf_LowerSoftTissue, Uf_LowerVacuumStent, Uf_UpperAnalog, Uf_UpperCast, Uf_UpperDiagModel, Uf_UpperDiagWaxUp, Uf_UpperFixtureLevelIndex, Uf_UpperFLIScrew, Uf_UpperImpressionTray, Uf_UpperITCoping, Uf_UpperITScrew, Uf_UpperOcclusalBiteRim, Uf_UpperSoftTissue, Uf_UpperVacuumStent, Uf_ZimmerProduct, slsman, pricecode, Uf_ConfigDate, Uf_ship_notice, Uf_hold_not_visible_to_customer, Uf_helddate FROM co WITH (NOLOCK) WHERE co_num = ?)",
             "T",
             "type,co_num,cust_num,cust_seq,Uf_OrderByNum,contact,phone,stat,Uf_GPCoNum,Uf_Articulator,Uf_"
             "BiteReg,Uf_IncomingNotes,Uf_Matrix,Uf_Photos,Uf_Email,Uf_CreditCard1,Uf_CreditCompany1,Uf_"
             "CreditName1,Uf_ExpirationDate1,terms_code,ship_code,charfld1,charfld2,datefld,Uf_LowerAnalog,"
             "Uf_LowerCast,Uf_LowerDiagModel,Uf_LowerDiagWaxUp,Uf_LowerFixtureLevelIndex,Uf_LowerFLIScrew,Uf_"
             "LowerImpressionTray,Uf_LowerITCoping,Uf_LowerITScrew,Uf_LowerOcclusalBiteRim,Uf_"
             "LowerSoftTissue,Uf_LowerVacuumStent,Uf_UpperAnalog,Uf_UpperCast,Uf_UpperDiagModel,Uf_"
             "UpperDiagWaxUp,Uf_UpperFixtureLevelIndex,Uf_UpperFLIScrew,Uf_UpperImpressionTray,Uf_"
             "UpperITCoping,Uf_UpperITScrew,Uf_UpperOcclusalBiteRim,Uf_UpperSoftTissue,Uf_UpperVacuumStent,"
             "Uf_ZimmerProduct,slsman,pricecode,Uf_ConfigDate,Uf_ship_notice,Uf_hold_not_visible_to_customer,"
             "Uf_helddate"},
            {"MsSqlCoDAO.readStatus", R"(SELECT co_num FROM co WITH (NOLOCK) WHERE stat = ? ORDER BY co_num)",
             "T", "co_num"},
            {"MsSqlCoDAO.update",
             R"(UPDATE co SET type = ?, cust_num = ?, cust_seq = ?, Uf_OrderByNum = ?, contact = ?, phone = ?, stat = ?, Uf_GPCoNum = ?, Uf_Articulator = ?, Uf_BiteReg = ?, Uf_IncomingNotes = ?, Uf_Matrix = ?, Uf_Photos = ?, Uf_Email = ?, terms_code = ?, ship_code = ?, charfld1 = ?, charfld2 = ?, datefld = ?, Uf_CreditCard1 = ?, Uf_CreditCompany1 = ?, Uf_CreditName1 = ?, Uf_ExpirationDate1 = ?, Uf_LowerAnalog = ?, Uf_LowerCast = ?, Uf_LowerDiagModel = ?, Uf_LowerDiagWaxUp = ?, Uf_LowerFixtureLevelIndex = ?, Uf_LowerFLIScrew = ?, Uf_LowerImpressionTray = ?, Uf_LowerITCoping = ?, Uf_LowerITScrew = ?, Uf_LowerOcclusalBiteRim = ?, Uf_LowerSoftTissue = ?, Uf_LowerVacuumStent = ?, Uf_UpperAnalog = ?, Uf_UpperCast = ?, Uf_UpperDiagModel = ?, Uf_UpperDiagWaxUp = ?, Uf_UpperFixtureLevelIndex = ?, Uf_UpperFLIScrew = ?, Uf_UpperImpressionTray = ?, Uf_UpperITCoping = ?, Uf_UpperITScrew = ?, Uf_UpperOcclusalBiteRim = ?, Uf_UpperSoftTissue = ?, Uf_UpperVacuumStent = ?, Uf_ZimmerProduct = ?, slsman = ?, pricecode = ?, Uf_ConfigDate = ?, Uf_ship_notice = ?, cust_po = ?, Uf_helddate = ? WHERE co_num = ?)",
             "TTITTTTTIITIITTTTTTTTTTIIIIIIIIIIIIIIIIIIIIIIIIITTTTTTT", ""},
            {"MsSqlConusAbutmentParametersDAO.create",
             R"(INSERT INTO ozt_conusabutment_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_top_diameter, Uf_core_height, Uf_poi_taper_angle, Uf_site, Uf_operator_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTDDDTT", ""},
            {"MsSqlConusAbutmentParametersDAO.delete",
             R"(DELETE FROM ozt_conusabutment_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II",
             ""},
            {"MsSqlConusAbutmentParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_top_diameter, Uf_core_height, Uf_poi_taper_angle, Uf_site, Uf_operator_type FROM ozt_conusabutment_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_top_diameter,Uf_core_height,Uf_poi_taper_"
             "angle,Uf_site,Uf_operator_type"},
            {"MsSqlConusAbutmentParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_top_diameter, Uf_core_height, Uf_poi_taper_angle, Uf_site, Uf_operator_type FROM ozt_conusabutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_top_diameter,Uf_core_height,Uf_poi_taper_"
             "angle,Uf_site,Uf_operator_type"},
            {"MsSqlConusAbutmentParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_top_diameter, Uf_core_height, Uf_poi_taper_angle, Uf_site, Uf_operator_type FROM ozt_conusabutment_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_top_diameter,Uf_core_height,Uf_poi_taper_"
             "angle,Uf_site,Uf_operator_type"},
            {"MsSqlConusAbutmentParametersDAO.update",
             R"(UPDATE ozt_conusabutment_parameters SET Uf_version = ?, Uf_operation = ?, Uf_top_diameter = ?, Uf_core_height = ?, Uf_poi_taper_angle = ?, Uf_site = ?, Uf_operator_type = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTDDDTTII", ""},
            {"MsSqlCrownBottomParametersDAO.create",
             R"(INSERT INTO ozt_crown_root_parameters (Uf_seq, Uf_case_tooth_id, Uf_control_points_facial_bottom, Uf_control_points_lingual_bottom, Uf_control_points_left_bottom, Uf_control_points_right_bottom, Uf_bridge_tooth_bottom_indent_facial, Uf_bridge_tooth_bottom_indent_lingual, Uf_bridge_tooth_bottom_indent_MD, Uf_bridge_tooth_bottom_extent_facial, Uf_bridge_tooth_bottom_extent_lingual, Uf_bridge_tooth_bottom_extent_MD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTTTDDDDDD", ""},
            {"MsSqlCrownBottomParametersDAO.delete",
             R"(DELETE FROM ozt_crown_root_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlCrownBottomParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_control_points_facial_bottom, Uf_control_points_lingual_bottom, Uf_control_points_left_bottom, Uf_control_points_right_bottom, Uf_bridge_tooth_bottom_indent_facial, Uf_bridge_tooth_bottom_indent_lingual, Uf_bridge_tooth_bottom_indent_MD, Uf_bridge_tooth_bottom_extent_facial, Uf_bridge_tooth_bottom_extent_lingual, Uf_bridge_tooth_bottom_extent_MD FROM ozt_crown_root_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_control_points_facial_bottom,Uf_control_points_lingual_bottom,Uf_"
             "control_points_left_bottom,Uf_control_points_right_bottom,Uf_bridge_tooth_bottom_indent_facial,"
             "Uf_bridge_tooth_bottom_indent_lingual,Uf_bridge_tooth_bottom_indent_MD,Uf_bridge_tooth_bottom_"
             "extent_facial,Uf_bridge_tooth_bottom_extent_lingual,Uf_bridge_tooth_bottom_extent_MD"},
            {"MsSqlCrownBottomParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_control_points_facial_bottom, Uf_control_points_lingual_bottom, Uf_control_points_left_bottom, Uf_control_points_right_bottom, Uf_bridge_tooth_bottom_indent_facial, Uf_bridge_tooth_bottom_indent_lingual, Uf_bridge_tooth_bottom_indent_MD, Uf_bridge_tooth_bottom_extent_facial, Uf_bridge_tooth_bottom_extent_lingual, Uf_bridge_tooth_bottom_extent_MD FROM ozt_crown_root_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_control_points_facial_bottom,Uf_control_points_lingual_bottom,Uf_"
             "control_points_left_bottom,Uf_control_points_right_bottom,Uf_bridge_tooth_bottom_indent_facial,"
             "Uf_bridge_tooth_bottom_indent_lingual,Uf_bridge_tooth_bottom_indent_MD,Uf_bridge_tooth_bottom_"
             "extent_facial,Uf_bridge_tooth_bottom_extent_lingual,Uf_bridge_tooth_bottom_extent_MD"},
            {"MsSqlCrownBottomParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_control_points_facial_bottom, Uf_control_points_lingual_bottom, Uf_control_points_left_bottom, Uf_control_points_right_bottom, Uf_bridge_tooth_bottom_indent_facial, Uf_bridge_tooth_bottom_indent_lingual, Uf_bridge_tooth_bottom_indent_MD, Uf_bridge_tooth_bottom_extent_facial, Uf_bridge_tooth_bottom_extent_lingual, Uf_bridge_tooth_bottom_extent_MD FROM ozt_crown_root_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_control_points_facial_bottom,Uf_control_"
             "points_lingual_bottom,Uf_control_points_left_bottom,Uf_control_points_right_bottom,Uf_bridge_"
             "tooth_bottom_indent_facial,Uf_bridge_tooth_bottom_indent_lingual,Uf_bridge_tooth_bottom_indent_"
             "MD,Uf_bridge_tooth_bottom_extent_facial,Uf_bridge_tooth_bottom_extent_lingual,Uf_bridge_tooth_"
             "bottom_extent_MD"},
            {"MsSqlCrownBottomParametersDAO.update",
             R"(UPDATE ozt_crown_root_parameters SET Uf_control_points_facial_bottom = ?, Uf_control_points_lingual_bottom = ?, Uf_control_points_left_bottom = ?, Uf_control_points_right_bottom = ?, Uf_bridge_tooth_bottom_indent_facial = ?, Uf_bridge_tooth_bottom_indent_lingual = ?, Uf_bridge_tooth_bottom_indent_MD = ?, Uf_bridge_tooth_bottom_extent_facial = ?, Uf_bridge_tooth_bottom_extent_lingual = ?, Uf_bridge_tooth_bottom_extent_MD = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTTTDDDDDDII", ""},
            {"MsSqlCrownOffsetParametersDAO.create",
             R"(INSERT INTO ozt_srcrown_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_offset_facial, Uf_offset_lingual, Uf_offset_left, Uf_offset_right, Uf_offset_occlusal, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_site, Uf_operator_type, Uf_control_points_full_crown_left, Uf_control_points_full_crown_right, Uf_control_points_cutback_crown_left, Uf_control_points_cutback_crown_right, Uf_lingual_asa_angle, Uf_vertical_asa_angle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTDDDDDDDDDDDDTTTTTTDD", ""},
            {"MsSqlCrownOffsetParametersDAO.delete",
             R"(DELETE FROM ozt_srcrown_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlCrownOffsetParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_offset_facial, Uf_offset_lingual, Uf_offset_left, Uf_offset_right, Uf_offset_occlusal, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_site, Uf_operator_type, Uf_control_points_full_crown_left, Uf_control_points_full_crown_right, Uf_control_points_cutback_crown_left, Uf_control_points_cutback_crown_right, Uf_lingual_asa_angle, Uf_vertical_asa_angle FROM ozt_srcrown_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_"
             "shoulder_left,Uf_shoulder_right,Uf_offset_facial,Uf_offset_lingual,Uf_offset_left,Uf_offset_"
             "right,Uf_offset_occlusal,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_site,Uf_operator_type,Uf_"
             "control_points_full_crown_left,Uf_control_points_full_crown_right,Uf_control_points_cutback_"
             "crown_left,Uf_control_points_cutback_crown_right,Uf_lingual_asa_angle,Uf_vertical_asa_angle"},
            {"MsSqlCrownOffsetParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_offset_facial, Uf_offset_lingual, Uf_offset_left, Uf_offset_right, Uf_offset_occlusal, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_site, Uf_operator_type, Uf_control_points_full_crown_left, Uf_control_points_full_crown_right, Uf_control_points_cutback_crown_left, Uf_control_points_cutback_crown_right, Uf_lingual_asa_angle, Uf_vertical_asa_angle FROM ozt_srcrown_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_"
             "shoulder_left,Uf_shoulder_right,Uf_offset_facial,Uf_offset_lingual,Uf_offset_left,Uf_offset_"
             "right,Uf_offset_occlusal,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_site,Uf_operator_type,Uf_"
             "control_points_full_crown_left,Uf_control_points_full_crown_right,Uf_control_points_cutback_"
             "crown_left,Uf_control_points_cutback_crown_right,Uf_lingual_asa_angle,Uf_vertical_asa_angle"},
            {"MsSqlCrownOffsetParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_shoulder_facial, Uf_shoulder_lingual, Uf_shoulder_left, Uf_shoulder_right, Uf_offset_facial, Uf_offset_lingual, Uf_offset_left, Uf_offset_right, Uf_offset_occlusal, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_site, Uf_operator_type, Uf_control_points_full_crown_left, Uf_control_points_full_crown_right, Uf_control_points_cutback_crown_left, Uf_control_points_cutback_crown_right, Uf_lingual_asa_angle, Uf_vertical_asa_angle FROM ozt_srcrown_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_shoulder_facial,Uf_shoulder_lingual,Uf_"
             "shoulder_left,Uf_shoulder_right,Uf_offset_facial,Uf_offset_lingual,Uf_offset_left,Uf_offset_"
             "right,Uf_offset_occlusal,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_site,Uf_operator_type,Uf_"
             "control_points_full_crown_left,Uf_control_points_full_crown_right,Uf_control_points_cutback_"
             "crown_left,Uf_control_points_cutback_crown_right,Uf_lingual_asa_angle,Uf_vertical_asa_angle"},
            {"MsSqlCrownOffsetParametersDAO.update",
             R"(UPDATE ozt_srcrown_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_shoulder_facial = ?, Uf_shoulder_lingual = ?, Uf_shoulder_left = ?, Uf_shoulder_right = ?, Uf_offset_facial = ?, Uf_offset_lingual = ?, Uf_offset_left = ?, Uf_offset_right = ?, Uf_offset_occlusal = ?, Uf_sharpness = ?, Uf_incisaledge = ?, Uf_lineangle = ?, Uf_site = ?, Uf_operator_type = ?, Uf_control_points_full_crown_left = ?, Uf_control_points_full_crown_right = ?, Uf_control_points_cutback_crown_left = ?, Uf_control_points_cutback_crown_right = ?, Uf_lingual_asa_angle = ?, Uf_vertical_asa_angle = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTDDDDDDDDDDDDTTTTTTDDII", ""},
            {"MsSqlCrownParametersDAO.cleanUpBumpMap",
             R"(DELETE FROM ozt_bump_maps WHERE Uf_case_tooth_id = ? AND Bump_map_id NOT IN (SELECT Bump_map_id FROM ozt_crown_parameters WHERE Uf_case_tooth_id = ozt_bump_maps.Uf_case_tooth_id AND Bump_map_id IS NOT NULL))",
             "I", ""},
            {"MsSqlCrownParametersDAO.cleanUpTextureMap",
             R"(DELETE FROM ozt_texture_maps WHERE Uf_case_tooth_id = ? AND Uf_texture_map_id NOT IN (SELECT Uf_texture_map_id FROM ozt_crown_parameters WHERE Uf_case_tooth_id = ozt_texture_maps.Uf_case_tooth_id AND Uf_texture_map_id IS NOT NULL))",
             "I", ""},
            {"MsSqlCrownParametersDAO.create",
             R"(INSERT INTO ozt_crown_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_facial_left_round, Uf_facial_right_round, Uf_lingual_left_round, Uf_lingual_right_round, Uf_cej_delta_height, Uf_cej_width_fl, Uf_cej_width_md, Uf_facial_extent, Uf_lingual_extent, Uf_contact_height_facial, Uf_contact_height_lingual, Uf_contact_width_md, Uf_contact_width_fl, Uf_contact_height_left, Uf_contact_height_right, Uf_contact_depth_left, Uf_contact_depth_right, Uf_lingual_contact_area, Uf_facial_contact_area, Uf_left_contact_area, Uf_right_contact_area, Uf_lingual_slope_depth, Uf_cusp_width_fl, Uf_cusp_width_md, Uf_cusp_middle_dip, Uf_cusp_angle, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_width, Uf_fossa_height, Uf_facial_roundness, Uf_top_cut, Uf_fossa_location, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_contact_index_left, Uf_contact_size_left, Uf_contact_shape_left, Uf_contact_angle_horz_left, Uf_contact_angle_vert_left, Uf_contact_index_right, Uf_contact_size_right, Uf_contact_shape_right, Uf_contact_angle_horz_right, Uf_contact_angle_vert_right, Uf_pca_coef, Uf_acm_coef, Uf_acm_warp, Uf_site, Uf_operator_type, Uf_texture_map_id, Bump_map_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))", "IITTDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDIDDDDIDDDDTTTTTII",
             ""},
            {"MsSqlCrownParametersDAO.delete",
             R"(DELETE FROM ozt_crown_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlCrownParametersDAO.exists",
             R"(SELECT Uf_seq, ozt_crown_parameters.Uf_case_tooth_id, Uf_version, Uf_operation, Uf_facial_left_round, Uf_facial_right_round, Uf_lingual_left_round, Uf_lingual_right_round, Uf_cej_delta_height, Uf_cej_width_fl, Uf_cej_width_md, Uf_facial_extent, Uf_lingual_extent, Uf_contact_height_facial, Uf_contact_height_lingual, Uf_contact_width_md, Uf_contact_width_fl, Uf_contact_height_left, Uf_contact_height_right, Uf_contact_depth_left, Uf_contact_depth_right, Uf_lingual_contact_area, Uf_facial_contact_area, Uf_left_contact_area, Uf_right_contact_area, Uf_lingual_slope_depth, Uf_cusp_width_fl, Uf_cusp_width_md, Uf_cusp_middle_dip, Uf_cusp_angle, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_width, Uf_fossa_height, Uf_facial_roundness, Uf_top_cut, Uf_fossa_location, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_contact_index_left, Uf_contact_size_left, Uf_contact_shape_left, Uf_contact_angle_horz_left, Uf_contact_angle_vert_left, Uf_contact_index_right, Uf_contact_size_right, Uf_contact_shape_right, Uf_contact_angle_horz_right, Uf_contact_angle_vert_right, Uf_pca_coef, Uf_acm_coef, Uf_acm_warp, Uf_site, Uf_operator_type, Uf_texture_map_data, Bump_map_data FROM ozt_crown_parameters WITH (NOLOCK) LEFT JOIN ozt_texture_maps WITH (NOLOCK) ON (ozt_crown_parameters.Uf_texture_map_id = ozt_texture_maps.Uf_texture_map_id) LEFT JOIN ozt_bump_maps WITH (NOLOCK) ON (ozt_crown_parameters.Bump_map_id = ozt_bump_maps.Bump_map_id) WHERE Uf_seq = ? AND ozt_crown_parameters.Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_facial_left_round,Uf_facial_right_round,Uf_"
             "lingual_left_round,Uf_lingual_right_round,Uf_cej_delta_height,Uf_cej_width_fl,Uf_cej_width_md,"
             "Uf_facial_extent,Uf_lingual_extent,Uf_contact_height_facial,Uf_contact_height_lingual,Uf_"
             "contact_width_md,Uf_contact_width_fl,Uf_contact_height_left,Uf_contact_height_right,Uf_contact_"
             "depth_left,Uf_contact_depth_right,Uf_lingual_contact_area,Uf_facial_contact_area,Uf_left_"
             "contact_area,Uf_right_contact_area,Uf_lingual_slope_depth,Uf_cusp_width_fl,Uf_cusp_width_md,Uf_"
             "cusp_middle_dip,Uf_cusp_angle,Uf_cusp_loc_facial,Uf_cusp_loc_lingual,Uf_cusp_height_facial,Uf_"
             "cusp_height_lingual,Uf_fossa_width,Uf_fossa_height,Uf_facial_roundness,Uf_top_cut,Uf_fossa_"
             "location,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_contact_index_left,Uf_contact_size_left,"
             "Uf_contact_shape_left,Uf_contact_angle_horz_left,Uf_contact_angle_vert_left,Uf_contact_index_"
             "right,Uf_contact_size_right,Uf_contact_shape_right,Uf_contact_angle_horz_right,Uf_contact_"
             "angle_vert_right,Uf_pca_coef,Uf_acm_coef,Uf_acm_warp,Uf_site,Uf_operator_type,Uf_texture_map_"
             "data,Bump_map_data"},
            {"MsSqlCrownParametersDAO.findBumpMap",
             R"(SELECT Bump_map_id FROM ozt_bump_maps WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Bump_map_data = CAST(? AS varbinary(MAX)))",
             "IX", "Bump_map_id"},
            {"MsSqlCrownParametersDAO.findOwnBumpMap",
             R"(SELECT Bump_map_id FROM ozt_crown_parameters WHERE Uf_case_tooth_id = ? AND Uf_seq = ? AND Bump_map_id IS NOT NULL AND (   SELECT COUNT(Bump_map_id)   FROM ozt_crown_parameters ozt_crown_parameters2   WHERE Uf_case_tooth_id = ozt_crown_parameters.Uf_case_tooth_id   AND Bump_map_id = ozt_crown_parameters.Bump_map_id ) = 1)",
             "II", "Bump_map_id"},
            {"MsSqlCrownParametersDAO.findOwnTextureMap",
             R"(SELECT Uf_texture_map_id FROM ozt_crown_parameters WHERE Uf_case_tooth_id = ? AND Uf_seq = ? AND Uf_texture_map_id IS NOT NULL AND (   SELECT COUNT(Uf_texture_map_id)   FROM ozt_crown_parameters ozt_crown_parameters2   WHERE Uf_case_tooth_id = ozt_crown_parameters.Uf_case_tooth_id   AND Uf_texture_map_id = ozt_crown_parameters.Uf_texture_map_id ) = 1)",
             "II", "Uf_texture_map_id"},
            {"MsSqlCrownParametersDAO.findTextureMap",
             R"(SELECT Uf_texture_map_id FROM ozt_texture_maps WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_texture_map_data = CAST(? AS varbinary(MAX)))",
             "IX", "Uf_texture_map_id"},
            {"MsSqlCrownParametersDAO.insertBumpMap",
             R"(INSERT INTO ozt_bump_maps (Uf_case_tooth_id, Bump_map_data) OUTPUT INSERTED.Bump_map_id VALUES (?, CAST(? AS varbinary(MAX))))",
             "IX", "Bump_map_id"},
            {"MsSqlCrownParametersDAO.insertTextureMap",
             R"(INSERT INTO ozt_texture_maps (Uf_case_tooth_id, Uf_texture_map_data) OUTPUT INSERTED.Uf_texture_map_id VALUES (?, CAST(? AS varbinary(MAX))))",
             "IX", "Uf_texture_map_id"},
            {"MsSqlCrownParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, ozt_crown_parameters.Uf_case_tooth_id, Uf_version, Uf_operation, Uf_facial_left_round, Uf_facial_right_round, Uf_lingual_left_round, Uf_lingual_right_round, Uf_cej_delta_height, Uf_cej_width_fl, Uf_cej_width_md, Uf_facial_extent, Uf_lingual_extent, Uf_contact_height_facial, Uf_contact_height_lingual, Uf_contact_width_md, Uf_contact_width_fl, Uf_contact_height_left, Uf_contact_height_right, Uf_contact_depth_left, Uf_contact_depth_right, Uf_lingual_contact_area, Uf_facial_contact_area, Uf_left_contact_area, Uf_right_contact_area, Uf_lingual_slope_depth, Uf_cusp_width_fl, Uf_cusp_width_md, Uf_cusp_middle_dip, Uf_cusp_angle, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_width, Uf_fossa_height, Uf_facial_roundness, Uf_top_cut, Uf_fossa_location, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_contact_index_left, Uf_contact_size_left, Uf_contact_shape_left, Uf_contact_angle_horz_left, Uf_contact_angle_vert_left, Uf_contact_index_right, Uf_contact_size_right, Uf_contact_shape_right, Uf_contact_angle_horz_right, Uf_contact_angle_vert_right, Uf_pca_coef, Uf_acm_coef, Uf_acm_warp, Uf_site, Uf_operator_type, Uf_texture_map_data, Bump_map_data FROM ozt_crown_parameters WITH (NOLOCK) LEFT JOIN ozt_texture_maps WITH (NOLOCK) ON (ozt_crown_parameters.Uf_texture_map_id = ozt_texture_maps.Uf_texture_map_id) LEFT JOIN ozt_bump_maps WITH (NOLOCK) ON (ozt_crown_parameters.Bump_map_id = ozt_bump_maps.Bump_map_id) WHERE ozt_crown_parameters.Uf_case_tooth_id = ? $VER_COND$ ORDER BY UF_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_facial_left_round,Uf_facial_right_round,Uf_"
             "lingual_left_round,Uf_lingual_right_round,Uf_cej_delta_height,Uf_cej_width_fl,Uf_cej_width_md,"
             "Uf_facial_extent,Uf_lingual_extent,Uf_contact_height_facial,Uf_contact_height_lingual,Uf_"
             "contact_width_md,Uf_contact_width_fl,Uf_contact_height_left,Uf_contact_height_right,Uf_contact_"
             "depth_left,Uf_contact_depth_right,Uf_lingual_contact_area,Uf_facial_contact_area,Uf_left_"
             "contact_area,Uf_right_contact_area,Uf_lingual_slope_depth,Uf_cusp_width_fl,Uf_cusp_width_md,Uf_"
             "cusp_middle_dip,Uf_cusp_angle,Uf_cusp_loc_facial,Uf_cusp_loc_lingual,Uf_cusp_height_facial,Uf_"
             "cusp_height_lingual,Uf_fossa_width,Uf_fossa_height,Uf_facial_roundness,Uf_top_cut,Uf_fossa_"
             "location,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_contact_index_left,Uf_contact_size_left,"
             "Uf_contact_shape_left,Uf_contact_angle_horz_left,Uf_contact_angle_vert_left,Uf_contact_index_"
             "right,Uf_contact_size_right,Uf_contact_shape_right,Uf_contact_angle_horz_right,Uf_contact_"
             "angle_vert_right,Uf_pca_coef,Uf_acm_coef,Uf_acm_warp,Uf_site,Uf_operator_type,Uf_texture_map_"
             "data,Bump_map_data"},
            {"MsSqlCrownParametersDAO.latestOfOperation",
             R"(SELECT TOP(1) Uf_seq, ozt_crown_parameters.Uf_case_tooth_id, Uf_version, Uf_operation, Uf_facial_left_round, Uf_facial_right_round, Uf_lingual_left_round, Uf_lingual_right_round, Uf_cej_delta_height, Uf_cej_width_fl, Uf_cej_width_md, Uf_facial_extent, Uf_lingual_extent, Uf_contact_height_facial, Uf_contact_height_lingual, Uf_contact_width_md, Uf_contact_width_fl, Uf_contact_height_left, Uf_contact_height_right, Uf_contact_depth_left, Uf_contact_depth_right, Uf_lingual_contact_area, Uf_facial_contact_area, Uf_left_contact_area, Uf_right_contact_area, Uf_lingual_slope_depth, Uf_cusp_width_fl, Uf_cusp_width_md, Uf_cusp_middle_dip, Uf_cusp_angle, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_width, Uf_fossa_height, Uf_facial_roundness, Uf_top_cut, Uf_fossa_location, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_contact_index_left, Uf_contact_size_left, Uf_contact_shape_left, Uf_contact_angle_horz_left, Uf_contact_angle_vert_left, Uf_contact_index_right, Uf_contact_size_right, Uf_contact_shape_right, Uf_contact_angle_horz_right, Uf_contact_angle_vert_right, Uf_pca_coef, Uf_acm_coef, Uf_acm_warp, Uf_site, Uf_operator_type, Uf_texture_map_data, Bump_map_data FROM ozt_crown_parameters WITH (NOLOCK) LEFT JOIN ozt_texture_maps WITH (NOLOCK) ON (ozt_crown_parameters.Uf_texture_map_id = ozt_texture_maps.Uf_texture_map_id) LEFT JOIN ozt_bump_maps WITH (NOLOCK) ON (ozt_crown_parameters.Bump_map_id = ozt_bump_maps.Bump_map_id) WHERE ozt_crown_parameters.Uf_case_tooth_id = ? AND UF_operation = ? ORDER BY UF_seq DESC)", "IT",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_facial_left_round,Uf_facial_right_round,Uf_"
             "lingual_left_round,Uf_lingual_right_round,Uf_cej_delta_height,Uf_cej_width_fl,Uf_cej_width_md,"
             "Uf_facial_extent,Uf_lingual_extent,Uf_contact_height_facial,Uf_contact_height_lingual,Uf_"
             "contact_width_md,Uf_contact_width_fl,Uf_contact_height_left,Uf_contact_height_right,Uf_contact_"
             "depth_left,Uf_contact_depth_right,Uf_lingual_contact_area,Uf_facial_contact_area,Uf_left_"
             "contact_area,Uf_right_contact_area,Uf_lingual_slope_depth,Uf_cusp_width_fl,Uf_cusp_width_md,Uf_"
             "cusp_middle_dip,Uf_cusp_angle,Uf_cusp_loc_facial,Uf_cusp_loc_lingual,Uf_cusp_height_facial,Uf_"
             "cusp_height_lingual,Uf_fossa_width,Uf_fossa_height,Uf_facial_roundness,Uf_top_cut,Uf_fossa_"
             "location,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_contact_index_left,Uf_contact_size_left,"
             "Uf_contact_shape_left,Uf_contact_angle_horz_left,Uf_contact_angle_vert_left,Uf_contact_index_"
             "right,Uf_contact_size_right,Uf_contact_shape_right,Uf_contact_angle_horz_right,Uf_contact_"
             "angle_vert_right,Uf_pca_coef,Uf_acm_coef,Uf_acm_warp,Uf_site,Uf_operator_type,Uf_texture_map_"
             "data,Bump_map_data"},
            {"MsSqlCrownParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, ozt_crown_parameters.Uf_case_tooth_id, Uf_version, Uf_operation, Uf_facial_left_round, Uf_facial_right_round, Uf_lingual_left_round, Uf_lingual_right_round, Uf_cej_delta_height, Uf_cej_width_fl, Uf_cej_width_md, Uf_facial_extent, Uf_lingual_extent, Uf_contact_height_facial, Uf_contact_height_lingual, Uf_contact_width_md, Uf_contact_width_fl, Uf_contact_height_left, Uf_contact_height_right, Uf_contact_depth_left, Uf_contact_depth_right, Uf_lingual_contact_area, Uf_facial_contact_area, Uf_left_contact_area, Uf_right_contact_area, Uf_lingual_slope_depth, Uf_cusp_width_fl, Uf_cusp_width_md, Uf_cusp_middle_dip, Uf_cusp_angle, Uf_cusp_loc_facial, Uf_cusp_loc_lingual, Uf_cusp_height_facial, Uf_cusp_height_lingual, Uf_fossa_width, Uf_fossa_height, Uf_facial_roundness, Uf_top_cut, Uf_fossa_location, Uf_sharpness, Uf_incisaledge, Uf_lineangle, Uf_contact_index_left, Uf_contact_size_left, Uf_contact_shape_left, Uf_contact_angle_horz_left, Uf_contact_angle_vert_left, Uf_contact_index_right, Uf_contact_size_right, Uf_contact_shape_right, Uf_contact_angle_horz_right, Uf_contact_angle_vert_right, Uf_pca_coef, Uf_acm_coef, Uf_acm_warp, Uf_site, Uf_operator_type, Uf_texture_map_data, Bump_map_data FROM ozt_crown_parameters WITH (NOLOCK) LEFT JOIN ozt_texture_maps WITH (NOLOCK) ON (ozt_crown_parameters.Uf_texture_map_id = ozt_texture_maps.Uf_texture_map_id) LEFT JOIN ozt_bump_maps WITH (NOLOCK) ON (ozt_crown_parameters.Bump_map_id = ozt_bump_maps.Bump_map_id) WHERE ozt_crown_parameters.Uf_case_tooth_id = ? AND UF_seq = ? ORDER BY UF_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_facial_left_round,Uf_facial_right_round,Uf_"
             "lingual_left_round,Uf_lingual_right_round,Uf_cej_delta_height,Uf_cej_width_fl,Uf_cej_width_md,"
             "Uf_facial_extent,Uf_lingual_extent,Uf_contact_height_facial,Uf_contact_height_lingual,Uf_"
             "contact_width_md,Uf_contact_width_fl,Uf_contact_height_left,Uf_contact_height_right,Uf_contact_"
             "depth_left,Uf_contact_depth_right,Uf_lingual_contact_area,Uf_facial_contact_area,Uf_left_"
             "contact_area,Uf_right_contact_area,Uf_lingual_slope_depth,Uf_cusp_width_fl,Uf_cusp_width_md,Uf_"
             "cusp_middle_dip,Uf_cusp_angle,Uf_cusp_loc_facial,Uf_cusp_loc_lingual,Uf_cusp_height_facial,Uf_"
             "cusp_height_lingual,Uf_fossa_width,Uf_fossa_height,Uf_facial_roundness,Uf_top_cut,Uf_fossa_"
             "location,Uf_sharpness,Uf_incisaledge,Uf_lineangle,Uf_contact_index_left,Uf_contact_size_left,"
             "Uf_contact_shape_left,Uf_contact_angle_horz_left,Uf_contact_angle_vert_left,Uf_contact_index_"
             "right,Uf_contact_size_right,Uf_contact_shape_right,Uf_contact_angle_horz_right,Uf_contact_"
             "angle_vert_right,Uf_pca_coef,Uf_acm_coef,Uf_acm_warp,Uf_site,Uf_operator_type,Uf_texture_map_"
             "data,Bump_map_data"},
            {"MsSqlCrownParametersDAO.overwriteBumpMap",
             R"(UPDATE ozt_bump_maps SET Bump_map_data = CAST(? AS varbinary(MAX)) WHERE Bump_map_id = ?)",
             "XI", ""},
            {"MsSqlCrownParametersDAO.overwriteTextureMap",
             R"(UPDATE ozt_texture_maps SET Uf_texture_map_data = CAST(? AS varbinary(MAX)) WHERE Uf_texture_map_id = ?)",
             "XI", ""},
            {"MsSqlCrownParametersDAO.update",
             R"(UPDATE ozt_crown_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_facial_left_round = ?, Uf_facial_right_round = ?, Uf_lingual_left_round = ?, Uf_lingual_right_round = ?, Uf_cej_delta_height = ?, Uf_cej_width_fl = ?, Uf_cej_width_md = ?, Uf_facial_extent = ?, Uf_lingual_extent = ?, Uf_contact_height_facial = ?, Uf_contact_height_lingual = ?, Uf_contact_width_md = ?, Uf_contact_width_fl = ?, Uf_contact_height_left = ?, Uf_contact_height_right = ?, Uf_contact_depth_left = ?, Uf_contact_depth_right = ?, Uf_lingual_contact_area = ?, Uf_facial_contact_area = ?, Uf_left_contact_area = ?, Uf_right_contact_area = ?, Uf_lingual_slope_depth = ?, Uf_cusp_width_fl = ?, Uf_cusp_width_md = ?, Uf_cusp_middle_dip = ?, Uf_cusp_angle = ?, Uf_cusp_loc_facial = ?, Uf_cusp_loc_lingual = ?, Uf_cusp_height_facial = ?, Uf_cusp_height_lingual = ?, Uf_fossa_width = ?, Uf_fossa_height = ?, Uf_facial_roundness = ?, Uf_top_cut = ?, Uf_fossa_location = ?, Uf_sharpness = ?, Uf_incisaledge = ?, Uf_lineangle = ?, Uf_contact_index_left = ?, Uf_contact_size_left = ?, Uf_contact_shape_left = ?, Uf_contact_angle_horz_left = ?, Uf_contact_angle_vert_left = ?, Uf_contact_index_right = ?, Uf_contact_size_right = ?, Uf_contact_shape_right = ?, Uf_contact_angle_horz_right = ?, Uf_contact_angle_vert_right = ?, Uf_pca_coef = ?, Uf_acm_coef = ?, Uf_acm_warp = ?, Uf_site = ?, Uf_operator_type = ?, Uf_texture_map_id = ?, Bump_map_id = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "TTDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDIDDDDIDDDDTTTTTIIII",
             ""},
            {"MsSqlDesignOptionsCoOptionDAO.create",
             R"(INSERT INTO ccg_co_options (case_tooth_id, opt_code, opt_value) VALUES (?, ?, ?))", "ITT",
             ""},
            {"MsSqlDesignOptionsCoOptionDAO.destroyCaseTooth",
             R"(DELETE FROM ccg_co_options WHERE case_tooth_id = ?)", "I", ""},
            {"MsSqlDesignOptionsCoOptionDAO.destroyOption",
             R"(DELETE FROM ccg_co_options WHERE case_tooth_id = ? AND opt_code = ?)", "IT", ""},
            {"MsSqlDesignOptionsCoOptionDAO.readOption",
             R"(SELECT b.opt_code, b.opt_value, b.case_tooth_id, a.co_num, a.tooth_num FROM ccg_co_tooth_index a WITH (NOLOCK), ccg_co_options b WITH (NOLOCK) WHERE a.case_tooth_id = b.case_tooth_id AND a.co_num = ? AND a.tooth_num = ? AND b.opt_code = ?)",
             "TIT", "opt_code,opt_value,case_tooth_id,co_num,tooth_num"},
            {"MsSqlDesignOptionsCoOptionDAO.readOrder",
             R"(SELECT ccg_co_options.opt_code, ccg_co_options.opt_value, ccg_co_options.case_tooth_id, ccg_co_tooth_index.co_num, ccg_co_tooth_index.tooth_num FROM ccg_co_tooth_index WITH (NOLOCK), ccg_co_options WITH (NOLOCK) WHERE ccg_co_tooth_index.case_tooth_id = ccg_co_options.case_tooth_id AND ccg_co_tooth_index.co_num = ?)",
             "T", "opt_code,opt_value,case_tooth_id,co_num,tooth_num"},
            {"MsSqlDesignOptionsCoOptionDAO.readTooth",
             R"(SELECT t2.opt_code, t2.opt_value, t1.case_tooth_id, t1.co_num, t1.tooth_num FROM ccg_co_tooth_index t1 WITH (NOLOCK), ccg_co_options t2 WITH (NOLOCK) WHERE t1.case_tooth_id = t2.case_tooth_id AND t1.co_num = ? AND t1.tooth_num = ?)",
             "TI", "opt_code,opt_value,case_tooth_id,co_num,tooth_num"},
            {"MsSqlDesignOptionsCoOptionDAO.update",
             R"(UPDATE ccg_co_options SET opt_value = ? WHERE case_tooth_id = ? AND opt_code = ?)", "TIT",
             ""},
            {"MsSqlExportValueDAO.create",
             R"(INSERT INTO ozt_export_values (Uf_created, Uf_case_tooth_id, Uf_abutment_parameters_seq, Uf_restoration_cti, Uf_restoration_seq, Uf_margin_cti, Uf_margin_parameters_seq, Uf_transform_parameters_seq, Uf_format, Uf_material_id, Uf_revision, Uf_version, Uf_file_posted, Uf_package_created, Uf_site, Uf_manufacturing_order_number, Uf_quick_change_version, Uf_crown_cti, Uf_crown_seq, Uf_srcrown_cti, Uf_srcrown_seq, Uf_conus_cti, Uf_conus_seq, Uf_crown_transform_seq, Uf_unit_to_parent_transform_seq, Uf_guide_ref, Uf_height, Uf_diameter) VALUES (getdate(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))", "IIIIIIITITTBBTIIIIIIIIIIIDD",
             ""},
            {"MsSqlExportValueDAO.read",
             R"(SELECT Uf_export_values_id, Uf_created, Uf_case_tooth_id, Uf_abutment_parameters_seq, Uf_restoration_cti, Uf_restoration_seq, Uf_margin_cti, Uf_margin_parameters_seq, Uf_transform_parameters_seq, Uf_format, Uf_material_id, Uf_revision, Uf_version, Uf_file_posted, Uf_package_created, Uf_site, Uf_manufacturing_order_number, Uf_quick_change_version, Uf_crown_cti, Uf_crown_seq, Uf_srcrown_cti, Uf_srcrown_seq, Uf_conus_cti, Uf_conus_seq, Uf_crown_transform_seq, Uf_unit_to_parent_transform_seq, Uf_guide_ref, Uf_height, Uf_diameter FROM ozt_export_values WITH (NOLOCK) WHERE Uf_export_values_id = ? ORDER BY Uf_export_values_id)",
             "I",
             "Uf_export_values_id,Uf_created,Uf_case_tooth_id,Uf_abutment_parameters_seq,Uf_restoration_cti,"
             "Uf_restoration_seq,Uf_margin_cti,Uf_margin_parameters_seq,Uf_transform_parameters_seq,Uf_"
             "format,Uf_material_id,Uf_revision,Uf_version,Uf_file_posted,Uf_package_created,Uf_site,Uf_"
             "manufacturing_order_number,Uf_quick_change_version,Uf_crown_cti,Uf_crown_seq,Uf_srcrown_cti,Uf_"
             "srcrown_seq,Uf_conus_cti,Uf_conus_seq,Uf_crown_transform_seq,Uf_unit_to_parent_transform_seq,"
             "Uf_guide_ref,Uf_height,Uf_diameter"},
            {"MsSqlExportValueDAO.readBetween",
             R"(SELECT i.co_num, i.tooth_num, Uf_export_values_id, Uf_created, Uf_case_tooth_id, Uf_abutment_parameters_seq, Uf_restoration_cti, Uf_restoration_seq, Uf_margin_cti, Uf_margin_parameters_seq, Uf_transform_parameters_seq, Uf_format, Uf_material_id, Uf_revision, Uf_version, Uf_file_posted, Uf_package_created, Uf_site, Uf_manufacturing_order_number, Uf_quick_change_version, Uf_crown_cti, Uf_crown_seq, Uf_srcrown_cti, Uf_srcrown_seq, Uf_conus_cti, Uf_conus_seq, Uf_crown_transform_seq, Uf_unit_to_parent_transform_seq, Uf_guide_ref, Uf_height, Uf_diameter FROM ozt_export_values e WITH (NOLOCK), ccg_co_tooth_index i WITH (NOLOCK) WHERE e.Uf_case_tooth_id = i.case_tooth_id AND Uf_created > ? AND Uf_created < ? ORDER BY Uf_export_values_id DESC)",
             "TT",
             "co_num,tooth_num,Uf_export_values_id,Uf_created,Uf_case_tooth_id,Uf_abutment_parameters_seq,Uf_"
             "restoration_cti,Uf_restoration_seq,Uf_margin_cti,Uf_margin_parameters_seq,Uf_transform_"
             "parameters_seq,Uf_format,Uf_material_id,Uf_revision,Uf_version,Uf_file_posted,Uf_package_"
             "created,Uf_site,Uf_manufacturing_order_number,Uf_quick_change_version,Uf_crown_cti,Uf_crown_"
             "seq,Uf_srcrown_cti,Uf_srcrown_seq,Uf_conus_cti,Uf_conus_seq,Uf_crown_transform_seq,Uf_unit_to_"
             "parent_transform_seq,Uf_guide_ref,Uf_height,Uf_diameter"},
            {"MsSqlExportValueDAO.readCaseTooth",
             R"(SELECT Uf_export_values_id, Uf_created, Uf_case_tooth_id, Uf_abutment_parameters_seq, Uf_restoration_cti, Uf_restoration_seq, Uf_margin_cti, Uf_margin_parameters_seq, Uf_transform_parameters_seq, Uf_format, Uf_material_id, Uf_revision, Uf_version, Uf_file_posted, Uf_package_created, Uf_site, Uf_manufacturing_order_number, Uf_quick_change_version, Uf_crown_cti, Uf_crown_seq, Uf_srcrown_cti, Uf_srcrown_seq, Uf_conus_cti, Uf_conus_seq, Uf_crown_transform_seq, Uf_unit_to_parent_transform_seq, Uf_guide_ref, Uf_height, Uf_diameter FROM ozt_export_values WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_export_values_id)",
             "I",
             "Uf_export_values_id,Uf_created,Uf_case_tooth_id,Uf_abutment_parameters_seq,Uf_restoration_cti,"
             "Uf_restoration_seq,Uf_margin_cti,Uf_margin_parameters_seq,Uf_transform_parameters_seq,Uf_"
             "format,Uf_material_id,Uf_revision,Uf_version,Uf_file_posted,Uf_package_created,Uf_site,Uf_"
             "manufacturing_order_number,Uf_quick_change_version,Uf_crown_cti,Uf_crown_seq,Uf_srcrown_cti,Uf_"
             "srcrown_seq,Uf_conus_cti,Uf_conus_seq,Uf_crown_transform_seq,Uf_unit_to_parent_transform_seq,"
             "Uf_guide_ref,Uf_height,Uf_diameter"},
            {"MsSqlExportValueDAO.updateFlags",
             R"(UPDATE ozt_export_values SET RecordDate=getdate(), Uf_file_posted = ?, Uf_package_created = ? WHERE Uf_export_values_id = ? )",
             "BBI", ""},
            {"MsSqlImplantDataDAO.read",
             R"(SELECT Uf_implant_id, Uf_description FROM ozt_implants WITH (NOLOCK) WHERE Uf_implant_id = ?)",
             "I", "Uf_implant_id,Uf_description"},
            {"MsSqlImplantDataDAO.readAll",
             R"(SELECT Uf_implant_id, Uf_description FROM ozt_implants WITH (NOLOCK))", "",
             "Uf_implant_id,Uf_description"},
            {"MsSqlImplantDataDAO.readByDescription",
             R"(SELECT Uf_implant_id, Uf_description FROM ozt_implants WITH (NOLOCK) WHERE Uf_description = ?)",
             "T", "Uf_implant_id,Uf_description"},
            {"MsSqlInspectionCriteriaDAO.read",
             R"(SELECT Uf_insp_item, Uf_lower_bound_f1, Uf_upper_bound_f1, Uf_lower_bound_i1, Uf_upper_bound_i1, Uf_lower_tol, Uf_upper_tol, Uf_ideal_value, Uf_tooth_type, Uf_apply_cond FROM ozt_inspection_criteria WITH (NOLOCK) ORDER BY Uf_insp_item)",
             "",
             "Uf_insp_item,Uf_lower_bound_f1,Uf_upper_bound_f1,Uf_lower_bound_i1,Uf_upper_bound_i1,Uf_lower_"
             "tol,Uf_upper_tol,Uf_ideal_value,Uf_tooth_type,Uf_apply_cond"},
            {"MsSqlInspectionReportDAO.createInspection",
             R"(INSERT INTO ozt_inspection_model_parameters (Uf_version, Uf_operation, Uf_abutment_id, Uf_abutment_seq, Uf_crown_id, Uf_crown_seq, Uf_margin_id, Uf_margin_seq, Uf_abutment_transform_seq, Uf_crown_transform_seq, Uf_margin_use_abutment_transform, Uf_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "TTIIIIIIIIIT", ""},
            {"MsSqlInspectionReportDAO.createResult",
             R"(INSERT INTO ozt_inspection_results (Uf_insp_id, Uf_insp_item, Uf_measurement, Uf_min_value, Uf_ideal_value, Uf_max_value, Uf_status, Uf_accept_reason, Uf_accept_details) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "ITDDDDTTT", ""},
            {"MsSqlInspectionReportDAO.deleteResults",
             R"(DELETE FROM ozt_inspection_results WHERE Uf_insp_id = ?)", "I", ""},
            {"MsSqlInspectionReportDAO.findInspection",
             R"(SELECT Uf_insp_id FROM ozt_inspection_model_parameters WITH(NOLOCK) WHERE Uf_abutment_id = ? AND Uf_abutment_seq = ? AND Uf_margin_id = ? AND Uf_margin_seq = ? AND Uf_abutment_transform_seq = ? ORDER BY Uf_insp_id DESC)",
             "IIIII", "Uf_insp_id"},
            {"MsSqlInspectionReportDAO.readLatestOfAbutment",
             R"(SELECT Uf_insp_id, Uf_version, Uf_operation, Uf_abutment_id, Uf_abutment_seq, Uf_crown_id, Uf_crown_seq, Uf_margin_id, Uf_margin_seq, Uf_abutment_transform_seq, Uf_crown_transform_seq, Uf_margin_use_abutment_transform FROM ozt_inspection_model_parameters WITH(NOLOCK) WHERE Uf_abutment_id = ? ORDER BY Uf_insp_id DESC)",
             "I",
             "Uf_insp_id,Uf_version,Uf_operation,Uf_abutment_id,Uf_abutment_seq,Uf_crown_id,Uf_crown_seq,Uf_"
             "margin_id,Uf_margin_seq,Uf_abutment_transform_seq,Uf_crown_transform_seq,Uf_margin_use_"
             "abutment_transform"},
            {"MsSqlInspectionReportDAO.readResults",
             R"(SELECT Uf_insp_item, Uf_measurement, Uf_min_value, Uf_ideal_value, Uf_max_value, Uf_status, Uf_accept_reason, Uf_accept_details FROM ozt_inspection_results WHERE Uf_insp_id = ?)",
             "I",
             "Uf_insp_item,Uf_measurement,Uf_min_value,Uf_ideal_value,Uf_max_value,Uf_status,Uf_accept_"
             "reason,Uf_accept_details"},
            {"MsSqlInspectionReportDAO.updateInspection",
             R"(UPDATE ozt_inspection_model_parameters SET Uf_status = ?, Uf_version = ?, Uf_operation = ? WHERE Uf_insp_id = ?)",
             "TTTI", ""},
            {"MsSqlInspectionReportDAO.writeExportID",
             R"(UPDATE ozt_inspection_model_parameters SET Uf_export_id = ? WHERE Uf_insp_id = ?)", "II", ""},
            {"MsSqlInterfaceMaterialXrefDAO.create",
             R"(INSERT INTO ozt_interface_material_xref (Uf_interface_id, Uf_material_item) VALUES (?, ?))",
             "IT", ""},
            {"MsSqlInterfaceMaterialXrefDAO.readAll",
             R"(SELECT Uf_interface_id, Uf_material_item FROM ozt_interface_material_xref WITH (NOLOCK))", "",
             "Uf_interface_id,Uf_material_item"},
            {"MsSqlInterfaceMaterialXrefDAO.readMaterialItems",
             R"(SELECT Uf_interface_id, Uf_material_item FROM ozt_interface_material_xref WITH (NOLOCK) WHERE Uf_interface_id = ?)",
             "I", "Uf_interface_id,Uf_material_item"},
            {"MsSqlInterfaceParametersDAO.read",
             R"(SELECT Uf_implant_id, Uf_interface_id, Uf_interface_dia, Uf_hex_depth, Uf_hex_size, Uf_cbore_dia, Uf_cbore_height, Uf_thru_bore_dia, Uf_ko_dia, Uf_ko_height, Uf_ko_dia_2nd, Uf_ko_height_2nd, Uf_leadin_dia, Uf_leadin_height, Uf_leadin_dia_2nd, Uf_leadin_height_2nd, Uf_cap_angle, Uf_cap_dia, Uf_name, Uf_interface_angle, Uf_eps_start_height,  Uf_trans_dia_1st, Uf_trans_dia, Uf_trans_height, Uf_curve_rad, uf_max_asa_angle FROM ozt_interface_parameters WITH (NOLOCK), ozt_materials WITH (NOLOCK) WHERE ozt_interface_parameters.Uf_material_id = ozt_materials.Uf_material_id AND ozt_interface_parameters.Uf_interface_id = ?)",
             "I",
             "Uf_implant_id,Uf_interface_id,Uf_interface_dia,Uf_hex_depth,Uf_hex_size,Uf_cbore_dia,Uf_cbore_"
             "height,Uf_thru_bore_dia,Uf_ko_dia,Uf_ko_height,Uf_ko_dia_2nd,Uf_ko_height_2nd,Uf_leadin_dia,Uf_"
             "leadin_height,Uf_leadin_dia_2nd,Uf_leadin_height_2nd,Uf_cap_angle,Uf_cap_dia,Uf_name,Uf_"
             "interface_angle,Uf_eps_start_height,Uf_trans_dia_1st,Uf_trans_dia,Uf_trans_height,Uf_curve_rad,"
             "uf_max_asa_angle"},
            {"MsSqlInterfaceParametersDAO.readByImplant", R"(SELECT Uf_implant_id, Uf_interface_id, Uf_interface_dia, Uf_hex_depth, Uf_hex_size, Uf_cbore_dia, Uf_cbore_height, Uf_thru_bore_dia, Uf_ko_dia, Uf_ko_height, Uf_ko_dia_2nd, Uf_ko_height_2nd, Uf_leadin_dia, Uf_leadin_height, Uf_leadin_dia_2nd, Uf_leadin_height_2nd, Uf_cap_angle, Uf_cap_dia, Uf_name, Uf_interface_angle, Uf_eps_start_height,  Uf_trans_dia_1st, Uf_trans_dia, Uf_trans_height, Uf_curve_rad, uf_max_asa_angle FROM ozt_interface_parameters WITH (NOLOCK), ozt_materials WITH (NOLOCK) WHERE ozt_interface_parameters.Uf_material_id = ozt_materials.Uf_material_id AND ozt_interface_parameters.Uf_implant_id = ? AND ozt_materials.Uf_name = ? ORDER BY Uf_interface_id)",
             "IT",
             "Uf_implant_id,Uf_interface_id,Uf_interface_dia,Uf_hex_depth,Uf_hex_size,Uf_cbore_dia,Uf_cbore_"
             "height,Uf_thru_bore_dia,Uf_ko_dia,Uf_ko_height,Uf_ko_dia_2nd,Uf_ko_height_2nd,Uf_leadin_dia,Uf_"
             "leadin_height,Uf_leadin_dia_2nd,Uf_leadin_height_2nd,Uf_cap_angle,Uf_cap_dia,Uf_name,Uf_"
             "interface_angle,Uf_eps_start_height,Uf_trans_dia_1st,Uf_trans_dia,Uf_trans_height,Uf_curve_rad,"
             "uf_max_asa_angle"},
            {"MsSqlInterfaceScrewXrefDAO.read",
             R"(SELECT Uf_interface_id, Uf_screw_id, Uf_default FROM ozt_interface_screw_xref WITH (NOLOCK) WHERE Uf_interface_id = ? AND Uf_default = ?)",
             "II", "Uf_interface_id,Uf_screw_id,Uf_default"},
            {"MsSqlMarginParametersDAO.create",
             R"(INSERT INTO ozt_margin_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_flat_margin, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_width_fl, Uf_width_md, Uf_loc_facial, Uf_width_facial, Uf_width_lingual, Uf_pap_loc_left, Uf_pap_width_left, Uf_pap_weight_face_left, Uf_pap_weight_face_pap_left, Uf_pap_weight_ling_pap_left, Uf_pap_weight_ling_left, Uf_pap_loc_right, Uf_pap_width_right, Uf_pap_weight_face_right, Uf_pap_weight_face_pap_right, Uf_pap_weight_ling_pap_right, Uf_pap_weight_ling_right, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight, Uf_contour_ling_left_weight, Uf_contour_ling_right_weight, Uf_site, Uf_operator_type, Uf_margin_height) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTIDDDDDDDDDDDDDDDDDDDDDDDDDDTTD", ""},
            {"MsSqlMarginParametersDAO.delete",
             R"(DELETE FROM ozt_margin_parameters WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlMarginParametersDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_flat_margin, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_width_fl, Uf_width_md, Uf_loc_facial, Uf_width_facial, Uf_width_lingual, Uf_pap_loc_left, Uf_pap_width_left, Uf_pap_weight_face_left, Uf_pap_weight_face_pap_left, Uf_pap_weight_ling_pap_left, Uf_pap_weight_ling_left, Uf_pap_loc_right, Uf_pap_width_right, Uf_pap_weight_face_right, Uf_pap_weight_face_pap_right, Uf_pap_weight_ling_pap_right, Uf_pap_weight_ling_right, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight, Uf_contour_ling_left_weight, Uf_contour_ling_right_weight, Uf_site, Uf_operator_type, Uf_margin_height FROM ozt_margin_parameters WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_flat_margin,Uf_height_facial,Uf_height_"
             "lingual,Uf_height_left,Uf_height_right,Uf_width_fl,Uf_width_md,Uf_loc_facial,Uf_width_facial,"
             "Uf_width_lingual,Uf_pap_loc_left,Uf_pap_width_left,Uf_pap_weight_face_left,Uf_pap_weight_face_"
             "pap_left,Uf_pap_weight_ling_pap_left,Uf_pap_weight_ling_left,Uf_pap_loc_right,Uf_pap_width_"
             "right,Uf_pap_weight_face_right,Uf_pap_weight_face_pap_right,Uf_pap_weight_ling_pap_right,Uf_"
             "pap_weight_ling_right,Uf_contour_face_bias,Uf_contour_face_left_weight,Uf_contour_face_right_"
             "weight,Uf_contour_ling_left_weight,Uf_contour_ling_right_weight,Uf_site,Uf_operator_type,Uf_"
             "margin_height"},
            {"MsSqlMarginParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_flat_margin, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_width_fl, Uf_width_md, Uf_loc_facial, Uf_width_facial, Uf_width_lingual, Uf_pap_loc_left, Uf_pap_width_left, Uf_pap_weight_face_left, Uf_pap_weight_face_pap_left, Uf_pap_weight_ling_pap_left, Uf_pap_weight_ling_left, Uf_pap_loc_right, Uf_pap_width_right, Uf_pap_weight_face_right, Uf_pap_weight_face_pap_right, Uf_pap_weight_ling_pap_right, Uf_pap_weight_ling_right, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight, Uf_contour_ling_left_weight, Uf_contour_ling_right_weight, Uf_site, Uf_operator_type, Uf_margin_height FROM ozt_margin_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? $VER_COND$ ORDER BY UF_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_flat_margin,Uf_height_facial,Uf_height_"
             "lingual,Uf_height_left,Uf_height_right,Uf_width_fl,Uf_width_md,Uf_loc_facial,Uf_width_facial,"
             "Uf_width_lingual,Uf_pap_loc_left,Uf_pap_width_left,Uf_pap_weight_face_left,Uf_pap_weight_face_"
             "pap_left,Uf_pap_weight_ling_pap_left,Uf_pap_weight_ling_left,Uf_pap_loc_right,Uf_pap_width_"
             "right,Uf_pap_weight_face_right,Uf_pap_weight_face_pap_right,Uf_pap_weight_ling_pap_right,Uf_"
             "pap_weight_ling_right,Uf_contour_face_bias,Uf_contour_face_left_weight,Uf_contour_face_right_"
             "weight,Uf_contour_ling_left_weight,Uf_contour_ling_right_weight,Uf_site,Uf_operator_type,Uf_"
             "margin_height"},
            {"MsSqlMarginParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_flat_margin, Uf_height_facial, Uf_height_lingual, Uf_height_left, Uf_height_right, Uf_width_fl, Uf_width_md, Uf_loc_facial, Uf_width_facial, Uf_width_lingual, Uf_pap_loc_left, Uf_pap_width_left, Uf_pap_weight_face_left, Uf_pap_weight_face_pap_left, Uf_pap_weight_ling_pap_left, Uf_pap_weight_ling_left, Uf_pap_loc_right, Uf_pap_width_right, Uf_pap_weight_face_right, Uf_pap_weight_face_pap_right, Uf_pap_weight_ling_pap_right, Uf_pap_weight_ling_right, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight, Uf_contour_ling_left_weight, Uf_contour_ling_right_weight, Uf_site, Uf_operator_type, Uf_margin_height FROM ozt_margin_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND UF_seq = ? $VER_COND$ ORDER BY UF_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_flat_margin,Uf_height_facial,Uf_height_"
             "lingual,Uf_height_left,Uf_height_right,Uf_width_fl,Uf_width_md,Uf_loc_facial,Uf_width_facial,"
             "Uf_width_lingual,Uf_pap_loc_left,Uf_pap_width_left,Uf_pap_weight_face_left,Uf_pap_weight_face_"
             "pap_left,Uf_pap_weight_ling_pap_left,Uf_pap_weight_ling_left,Uf_pap_loc_right,Uf_pap_width_"
             "right,Uf_pap_weight_face_right,Uf_pap_weight_face_pap_right,Uf_pap_weight_ling_pap_right,Uf_"
             "pap_weight_ling_right,Uf_contour_face_bias,Uf_contour_face_left_weight,Uf_contour_face_right_"
             "weight,Uf_contour_ling_left_weight,Uf_contour_ling_right_weight,Uf_site,Uf_operator_type,Uf_"
             "margin_height"},
            {"MsSqlMarginParametersDAO.update",
             R"(UPDATE ozt_margin_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_flat_margin = ?, Uf_height_facial = ?, Uf_height_lingual = ?, Uf_height_left = ?, Uf_height_right = ?, Uf_width_fl = ?, Uf_width_md = ?, Uf_loc_facial = ?, Uf_width_facial = ?, Uf_width_lingual = ?, Uf_pap_loc_left = ?, Uf_pap_width_left = ?, Uf_pap_weight_face_left = ?, Uf_pap_weight_face_pap_left = ?, Uf_pap_weight_ling_pap_left = ?, Uf_pap_weight_ling_left = ?, Uf_pap_loc_right = ?, Uf_pap_width_right = ?, Uf_pap_weight_face_right = ?, Uf_pap_weight_face_pap_right = ?, Uf_pap_weight_ling_pap_right = ?, Uf_pap_weight_ling_right = ?, Uf_contour_face_bias = ?, Uf_contour_face_left_weight = ?, Uf_contour_face_right_weight = ?, Uf_contour_ling_left_weight = ?, Uf_contour_ling_right_weight = ?, Uf_site = ?, Uf_operator_type = ?, Uf_margin_height = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTIDDDDDDDDDDDDDDDDDDDDDDDDDDTTDII", ""},
            {"MsSqlMarginTemplatesDAO.read",
             R"(SELECT Uf_type, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight,Uf_contour_ling_left_weight, Uf_contour_ling_right_weight FROM ozt_margin_templates WITH (NOLOCK) WHERE Uf_type = ?)",
             "T",
             "Uf_type,Uf_contour_face_bias,Uf_contour_face_left_weight,Uf_contour_face_right_weight,Uf_"
             "contour_ling_left_weight,Uf_contour_ling_right_weight"},
            {"MsSqlMarginTemplatesDAO.readForWidthOption",
             R"(SELECT Uf_type, Uf_contour_face_bias, Uf_contour_face_left_weight, Uf_contour_face_right_weight,Uf_contour_ling_left_weight, Uf_contour_ling_right_weight FROM ozt_margin_templates WITH (NOLOCK) WHERE Uf_type = ? AND Uf_MarginWidthOption = ?)",
             "TT",
             "Uf_type,Uf_contour_face_bias,Uf_contour_face_left_weight,Uf_contour_face_right_weight,Uf_"
             "contour_ling_left_weight,Uf_contour_ling_right_weight"},
            {"MsSqlModelValuesDAO.create",
             R"(INSERT INTO ozt_model_values (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_implant_id, Uf_screw_id, Uf_hf, Uf_hl, Uf_h1, Uf_h2, Uf_ho, Uf_bl_angle, Uf_md_angle, Uf_x1, Uf_x2, Uf_y1, Uf_y2, Uf_hex_rotation, Uf_taper_angle, Uf_occ_rotation, Uf_sf, Uf_sl, Uf_s1, Uf_s2, Uf_buccal_cusp, Uf_lingual_cusp, Uf_tooth_id_angle, Uf_buccal_cut_height, Uf_lingual_cut_height, Uf_ho_buccal, Uf_ho_lingual) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITIIDDDDDDDDDDDDDDDDDDDDDDDDD", ""},
            {"MsSqlModelValuesDAO.delete",
             R"(DELETE FROM ozt_model_values WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)", "II", ""},
            {"MsSqlModelValuesDAO.exists",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_implant_id, Uf_screw_id, Uf_hf, Uf_hl, Uf_h1, Uf_h2, Uf_ho, Uf_bl_angle, Uf_md_angle, Uf_x1, Uf_x2, Uf_y1, Uf_y2, Uf_hex_rotation, Uf_taper_angle, Uf_occ_rotation, Uf_sf, Uf_sl, Uf_s1, Uf_s2, Uf_buccal_cusp, Uf_lingual_cusp, Uf_tooth_id_angle, Uf_buccal_cut_height, Uf_lingual_cut_height, Uf_ho_buccal, Uf_ho_lingual FROM ozt_model_values WITH (NOLOCK) WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_implant_id,Uf_screw_id,Uf_hf,Uf_hl,Uf_h1,Uf_h2,Uf_ho,Uf_"
             "bl_angle,Uf_md_angle,Uf_x1,Uf_x2,Uf_y1,Uf_y2,Uf_hex_rotation,Uf_taper_angle,Uf_occ_rotation,Uf_"
             "sf,Uf_sl,Uf_s1,Uf_s2,Uf_buccal_cusp,Uf_lingual_cusp,Uf_tooth_id_angle,Uf_buccal_cut_height,Uf_"
             "lingual_cut_height,Uf_ho_buccal,Uf_ho_lingual"},
            {"MsSqlModelValuesDAO.readAll",
             R"(SELECT Uf_seq, Uf_case_tooth_id, Uf_version, Uf_implant_id, Uf_screw_id, Uf_hf, Uf_hl, Uf_h1, Uf_h2, Uf_ho, Uf_bl_angle, Uf_md_angle, Uf_x1, Uf_x2, Uf_y1, Uf_y2, Uf_hex_rotation, Uf_taper_angle, Uf_occ_rotation, Uf_sf, Uf_sl, Uf_s1, Uf_s2, Uf_buccal_cusp, Uf_lingual_cusp, Uf_tooth_id_angle, Uf_buccal_cut_height, Uf_lingual_cut_height, Uf_ho_buccal, Uf_ho_lingual FROM ozt_model_values WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_implant_id,Uf_screw_id,Uf_hf,Uf_hl,Uf_h1,Uf_h2,Uf_ho,Uf_"
             "bl_angle,Uf_md_angle,Uf_x1,Uf_x2,Uf_y1,Uf_y2,Uf_hex_rotation,Uf_taper_angle,Uf_occ_rotation,Uf_"
             "sf,Uf_sl,Uf_s1,Uf_s2,Uf_buccal_cusp,Uf_lingual_cusp,Uf_tooth_id_angle,Uf_buccal_cut_height,Uf_"
             "lingual_cut_height,Uf_ho_buccal,Uf_ho_lingual"},
            {"MsSqlModelValuesDAO.update",
             R"(UPDATE ozt_model_values SET Uf_implant_id = ?, Uf_screw_id = ?, Uf_hf = ?, Uf_hl = ?, Uf_h1 = ?, Uf_h2 = ?, Uf_ho = ?, Uf_bl_angle = ?, Uf_md_angle = ?, Uf_x1 = ?, Uf_x2 = ?, Uf_y1 = ?, Uf_y2 = ?, Uf_hex_rotation = ?, Uf_taper_angle = ?, Uf_occ_rotation = ?, Uf_sf = ?, Uf_sl = ?, Uf_s1 = ?, Uf_s2 = ?, Uf_buccal_cusp = ?, Uf_lingual_cusp = ?, Uf_tooth_id_angle = ?, Uf_buccal_cut_height = ?, Uf_lingual_cut_height = ?, Uf_ho_buccal = ?, Uf_ho_lingual = ?, Uf_version = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "IIDDDDDDDDDDDDDDDDDDDDDDDDDTII", ""},
            {"MsSqlOccEvalDAO.create",
             R"(INSERT INTO ozt_occ_evals (Uf_co_num, Uf_scan_date, Uf_occ_min_dist, Uf_num_contact_points, Uf_num_contact_area, Uf_contact_regions, Uf_roll, Uf_pitch, Uf_move_FB, Uf_move_UD, Uf_result, Uf_status, Uf_scan_site, Uf_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "TSDIITDDDDTTTT", ""},
            {"MsSqlOccEvalDAO.createError",
             R"(INSERT INTO ozt_occ_evals (Uf_co_num, Uf_scan_date, Uf_status, Uf_error_msg, Uf_scan_site, Uf_login) VALUES (?, ?, ?, ?, ?, ?))",
             "TSTTTT", ""},
            {"MsSqlOccEvalDAO.read",
             R"(SELECT Uf_co_num, Uf_scan_date, Uf_scan_site, Uf_move_amount, Uf_occ_min_dist, Uf_dist_bt_after_move, Uf_decision, Uf_comments, Uf_override_reason, Uf_scanner_comments, Uf_roll, Uf_pitch, Uf_move_FB, Uf_move_UD, Uf_status, Uf_result, Uf_login, Uf_error_msg FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_occ_id = ?)",
             "I",
             "Uf_co_num,Uf_scan_date,Uf_scan_site,Uf_move_amount,Uf_occ_min_dist,Uf_dist_bt_after_move,Uf_"
             "decision,Uf_comments,Uf_override_reason,Uf_scanner_comments,Uf_roll,Uf_pitch,Uf_move_FB,Uf_"
             "move_UD,Uf_status,Uf_result,Uf_login,Uf_error_msg"},
            {"MsSqlOccEvalDAO.readAll",
             R"(SELECT Uf_co_num, Uf_scan_date, Uf_scan_site, Uf_move_amount, Uf_occ_min_dist, Uf_dist_bt_after_move, Uf_decision, Uf_comments, Uf_override_reason, Uf_scanner_comments, Uf_roll, Uf_pitch, Uf_move_FB, Uf_move_UD, Uf_status, Uf_result, Uf_login, Uf_error_msg FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_co_num = ? ORDER BY Uf_occ_id DESC)",
             "T",
             "Uf_co_num,Uf_scan_date,Uf_scan_site,Uf_move_amount,Uf_occ_min_dist,Uf_dist_bt_after_move,Uf_"
             "decision,Uf_comments,Uf_override_reason,Uf_scanner_comments,Uf_roll,Uf_pitch,Uf_move_FB,Uf_"
             "move_UD,Uf_status,Uf_result,Uf_login,Uf_error_msg"},
            {"MsSqlOccEvalDAO.readIds",
             R"(SELECT Uf_occ_id FROM ozt_occ_evals WITH (NOLOCK) WHERE Uf_co_num = ? ORDER BY RecordDate)",
             "T", "Uf_occ_id"},
            {"MsSqlOccEvalDAO.readOverrideDescription",
             R"(SELECT Uf_override_description FROM ozt_occ_override_reasons WITH (NOLOCK) WHERE Uf_override_reason = ?)",
             "T", "Uf_override_description"},
            {"MsSqlOccEvalDAO.update",
             R"(UPDATE ozt_occ_evals SET Uf_decision = ?, Uf_comments = ? WHERE Uf_occ_id = ?)", "ITI", ""},
            {"MsSqlProcessTimingDAO.close",
             R"(UPDATE ozt_process_timing SET Uf_end = DATEDIFF(ss,CAST (CONVERT(NVARCHAR, getdate(), 112) AS DATETIME),getdate()), Uf_close = ? WHERE Uf_transaction = ?)",
             "II", ""},
            {"MsSqlProcessTimingDAO.create",
             R"(INSERT INTO ozt_process_timing (Uf_version, Uf_employee, Uf_postdate, Uf_job, Uf_operation, Uf_login, Uf_site, Uf_start, Uf_end, Uf_close ) VALUES (?, ?,  CAST (CONVERT(NVARCHAR, getdate(), 120) AS DATETIME), ?, ?, ?, ?, DATEDIFF(ss,CAST (CONVERT(NVARCHAR, getdate(), 112) AS DATETIME),getdate()), 0, 0))",
             "TTTTTT", ""},
            {"MsSqlProcessTimingDAO.readByJob",
             R"(SELECT Uf_transaction, Uf_employee, Uf_postdate, Uf_job, Uf_operation, Uf_start, Uf_end, Uf_close, Uf_login, Uf_site, Uf_version FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_job = ? ORDER BY Uf_transaction DESC)",
             "T",
             "Uf_transaction,Uf_employee,Uf_postdate,Uf_job,Uf_operation,Uf_start,Uf_end,Uf_close,Uf_login,"
             "Uf_site,Uf_version"},
            {"MsSqlProcessTimingDAO.readByJobOperation",
             R"(SELECT Uf_transaction, Uf_employee, Uf_postdate, Uf_job, Uf_operation, Uf_start, Uf_end, Uf_close, Uf_login, Uf_site, Uf_version FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_job = ? AND Uf_operation = ? ORDER BY Uf_postdate DESC, Uf_start DESC)",
             "TT",
             "Uf_transaction,Uf_employee,Uf_postdate,Uf_job,Uf_operation,Uf_start,Uf_end,Uf_close,Uf_login,"
             "Uf_site,Uf_version"},
            {"MsSqlProcessTimingDAO.readByLoginDay",
             R"(SELECT Uf_transaction, Uf_employee, Uf_postdate, Uf_job, Uf_operation, Uf_start, Uf_end, Uf_close, Uf_login, Uf_site, Uf_version FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_login = ? AND Uf_operation = ? AND Uf_postdate BETWEEN ? AND ? ORDER BY Uf_transaction ASC)",
             "TTTT",
             "Uf_transaction,Uf_employee,Uf_postdate,Uf_job,Uf_operation,Uf_start,Uf_end,Uf_close,Uf_login,"
             "Uf_site,Uf_version"},
            {"MsSqlProcessTimingDAO.readPostDates",
             R"(SELECT Uf_postdate FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_job = ? ORDER BY Uf_postdate DESC)",
             "T", "Uf_postdate"},
            {"MsSqlRestorationDAO.create",
             R"(INSERT INTO ozt_restoration (Uf_case_tooth_id, Uf_seq, Uf_version, Uf_operation, Uf_poi_x, Uf_poi_y, Uf_poi_z, Uf_site) values (?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTDDDT", ""},
            {"MsSqlRestorationDAO.latest",
             R"(SELECT TOP(1) Uf_case_tooth_id, Uf_seq, Uf_version, Uf_operation, Uf_poi_x, Uf_poi_y, Uf_poi_z, Uf_site FROM ozt_restoration WITH (NOLOCK) WHERE Uf_case_tooth_id = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "I", "Uf_case_tooth_id,Uf_seq,Uf_version,Uf_operation,Uf_poi_x,Uf_poi_y,Uf_poi_z,Uf_site"},
            {"MsSqlRestorationDAO.oneSequence",
             R"(SELECT TOP(1) Uf_case_tooth_id, Uf_seq, Uf_version, Uf_operation, Uf_poi_x, Uf_poi_y, Uf_poi_z, Uf_site FROM ozt_restoration WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "II", "Uf_case_tooth_id,Uf_seq,Uf_version,Uf_operation,Uf_poi_x,Uf_poi_y,Uf_poi_z,Uf_site"},
            {"MsSqlRestorationDAO.update",
             R"(UPDATE ozt_restoration SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_poi_x = ?, Uf_poi_y = ?, Uf_poi_z = ?, Uf_site = ? WHERE Uf_case_tooth_id = ? AND Uf_seq = ?)",
             "TTDDDTII", ""},
            {"MsSqlScrewDataDAO.read",
             R"(SELECT Uf_screw_id, Uf_head_height, Uf_head_dia, Uf_chamfer_height, Uf_chamfer_angle FROM ozt_screws WITH (NOLOCK) WHERE Uf_screw_id = ?)",
             "I", "Uf_screw_id,Uf_head_height,Uf_head_dia,Uf_chamfer_height,Uf_chamfer_angle"},
            {"MsSqlScrewDataDAO.readAll",
             R"(SELECT Uf_screw_id, Uf_head_height, Uf_head_dia, Uf_chamfer_height, Uf_chamfer_angle FROM ozt_screws WITH (NOLOCK))",
             "", "Uf_screw_id,Uf_head_height,Uf_head_dia,Uf_chamfer_height,Uf_chamfer_angle"},
            {"MsSqlSettingDAO.create",
             R"(INSERT INTO ozt_settings (Uf_type, Uf_name, Uf_value) VALUES (?, ?, ?))", "TTT", ""},
            {"MsSqlSettingDAO.readAll",
             R"(SELECT Uf_setting_id, Uf_type, Uf_name, Uf_value FROM ozt_settings WITH (NOLOCK))", "",
             "Uf_setting_id,Uf_type,Uf_name,Uf_value"},
            {"MsSqlSettingDAO.readType",
             R"(SELECT Uf_setting_id, Uf_type, Uf_name, Uf_value FROM ozt_settings WITH (NOLOCK) WHERE Uf_type = ?)",
             "T", "Uf_setting_id,Uf_type,Uf_name,Uf_value"},
            {"MsSqlSettingDAO.update",
             R"(UPDATE ozt_settings SET Uf_value = ? WHERE Uf_type = ? AND Uf_name = ?)", "TTT", ""},
            {"MsSqlTavishDAO.exportInProcess",
             R"(SELECT ozt_tavish_export.uf_case_number FROM ozt_tavish_export WITH (NOLOCK) INNER JOIN ozt_export_values WITH (NOLOCK) ON ozt_tavish_export.uf_case_number=ozt_export_values.uf_export_values_id INNER JOIN ccg_co_tooth_index WITH (NOLOCK) ON ozt_export_values.uf_case_tooth_id=ccg_co_tooth_index.case_tooth_id WHERE ccg_co_tooth_index.co_num = ? AND uf_end_time IS NULL)",
             "T", "uf_case_number"},
            {"MsSqlTavishDAO.orderInProcess",
             R"( SELECT    uf_case_number FROM      $TAVISHTABLE WITH (NOLOCK) WHERE     uf_case_number = ? AND uf_end_time IS NULL)",
             "I", "uf_case_number"},
            {"MsSqlToothDataDAO.read",
             R"(SELECT Uf_tooth_data_id, Uf_occ_clearance, Uf_min_occ_clearance, Uf_max_occ_clearance FROM ozt_tooth_data WITH (NOLOCK) WHERE Uf_tooth_data_id = ?)",
             "I", "Uf_tooth_data_id,Uf_occ_clearance,Uf_min_occ_clearance,Uf_max_occ_clearance"},
            {"MsSqlTransformParametersDAO.create",
             R"(INSERT INTO ozt_transform_parameters (Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_site, Uf_operator_type, Uf_angle_fl, Uf_angle_md, Uf_center_md, Uf_center_fl, Uf_hex_rotation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTTTDDDDD", ""},
            {"MsSqlTransformParametersDAO.latest",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_site, Uf_operator_type, Uf_angle_fl, Uf_angle_md, Uf_center_md, Uf_center_fl, Uf_hex_rotation FROM ozt_transform_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "I",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_site,Uf_operator_type,Uf_angle_fl,Uf_angle_"
             "md,Uf_center_md,Uf_center_fl,Uf_hex_rotation"},
            {"MsSqlTransformParametersDAO.latestOfOperation",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_site, Uf_operator_type, Uf_angle_fl, Uf_angle_md, Uf_center_md, Uf_center_fl, Uf_hex_rotation FROM ozt_transform_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_operation = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "IT",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_site,Uf_operator_type,Uf_angle_fl,Uf_angle_"
             "md,Uf_center_md,Uf_center_fl,Uf_hex_rotation"},
            {"MsSqlTransformParametersDAO.oneSequence",
             R"(SELECT TOP(1) Uf_seq, Uf_case_tooth_id, Uf_version, Uf_operation, Uf_site, Uf_operator_type, Uf_angle_fl, Uf_angle_md, Uf_center_md, Uf_center_fl, Uf_hex_rotation FROM ozt_transform_parameters WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? $VER_COND$ ORDER BY Uf_seq DESC)",
             "II",
             "Uf_seq,Uf_case_tooth_id,Uf_version,Uf_operation,Uf_site,Uf_operator_type,Uf_angle_fl,Uf_angle_"
             "md,Uf_center_md,Uf_center_fl,Uf_hex_rotation"},
            {"MsSqlTransformParametersDAO.update", R"(UPDATE ozt_transform_parameters SET RecordDate=getdate(), Uf_version = ?, Uf_operation = ?, Uf_angle_fl = ?, Uf_angle_md = ?, Uf_center_md = ?, Uf_center_fl = ?, Uf_hex_rotation = ?, Uf_site = ?, Uf_operator_type = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TTDDDDDTTII", ""},
            {"MsSqlTransformerDAO.create",
             R"(INSERT INTO ozt_transformer (Uf_case_tooth_id, Uf_seq, Uf_version, Uf_operation, Uf_status, Uf_m00, Uf_m01, Uf_m02, Uf_m03, Uf_m10, Uf_m11, Uf_m12, Uf_m13, Uf_m20, Uf_m21, Uf_m22, Uf_m23, Uf_m30, Uf_m31, Uf_m32, Uf_m33) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
             "IITTTDDDDDDDDDDDDDDDD", ""},
            {"MsSqlTransformerDAO.destroy", R"(DELETE FROM ozt_transformer WHERE Uf_case_tooth_id = ?)", "I",
             ""},
            {"MsSqlTransformerDAO.latestSequence",
             R"(SELECT TOP(1) Uf_seq FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq DESC)",
             "I", "Uf_seq"},
            {"MsSqlTransformerDAO.oneSequence",
             R"(SELECT Uf_case_tooth_id, Uf_seq, Uf_operation, Uf_status, Uf_version, Uf_m00, Uf_m01, Uf_m02, Uf_m03, Uf_m10, Uf_m11, Uf_m12, Uf_m13, Uf_m20, Uf_m21, Uf_m22, Uf_m23, Uf_m30, Uf_m31, Uf_m32, Uf_m33 FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? ORDER BY Uf_seq)",
             "II",
             "Uf_case_tooth_id,Uf_seq,Uf_operation,Uf_status,Uf_version,Uf_m00,Uf_m01,Uf_m02,Uf_m03,Uf_m10,"
             "Uf_m11,Uf_m12,Uf_m13,Uf_m20,Uf_m21,Uf_m22,Uf_m23,Uf_m30,Uf_m31,Uf_m32,Uf_m33"},
            {"MsSqlTransformerDAO.readAll",
             R"(SELECT Uf_case_tooth_id, Uf_seq, Uf_operation, Uf_status, Uf_version, Uf_m00, Uf_m01, Uf_m02, Uf_m03, Uf_m10, Uf_m11, Uf_m12, Uf_m13, Uf_m20, Uf_m21, Uf_m22, Uf_m23, Uf_m30, Uf_m31, Uf_m32, Uf_m33 FROM ozt_transformer WITH (NOLOCK) WHERE Uf_case_tooth_id = ? ORDER BY Uf_seq)",
             "I",
             "Uf_case_tooth_id,Uf_seq,Uf_operation,Uf_status,Uf_version,Uf_m00,Uf_m01,Uf_m02,Uf_m03,Uf_m10,"
             "Uf_m11,Uf_m12,Uf_m13,Uf_m20,Uf_m21,Uf_m22,Uf_m23,Uf_m30,Uf_m31,Uf_m32,Uf_m33"},
            {"MsSqlTransformerDAO.reset",
             R"(DELETE FROM ozt_transformer WHERE Uf_case_tooth_id = ? AND Uf_seq > 0 AND Uf_operation <> '')",
             "I", ""},
            {"MsSqlTransformerDAO.update",
             R"(UPDATE ozt_transformer SET RecordDate=getdate(), Uf_version = ?, Uf_m00 = ?, Uf_m01 = ?, Uf_m02 = ?, Uf_m03 = ?, Uf_m10 = ?, Uf_m11 = ?, Uf_m12 = ?, Uf_m13 = ?, Uf_m20 = ?, Uf_m21 = ?, Uf_m22 = ?, Uf_m23 = ?, Uf_m30 = ?, Uf_m31 = ?, Uf_m32 = ?, Uf_m33 = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TDDDDDDDDDDDDDDDDII", ""},
            {"MsSqlTransformerDAO.updateStatus",
             R"(UPDATE ozt_transformer SET RecordDate=getdate(), Uf_status = ? WHERE Uf_seq = ? AND Uf_case_tooth_id = ?)",
             "TII", ""},
};

// Turns the bind types of a statement into the letter code of the golden table, one letter after
// the other in bind order. Two statements with the same types in a different order give different
// strings, and a missing or extra bind shows as a shorter or longer one. A statement without binds
// gives an empty string, which is what rows such as MsSqlBlankDAO.readAll expect.
std::string letters(const SqlStatement& statement)
{
    std::string text;
    for (odbc::SqlType type : statement.binds)
        text += KTV::detail::typeLetter(type);
    return text;
}

// Writes a list of names in the form of the golden column field. The comma goes in front of a name
// and depends on whether anything has been written yet, so there is none at the start or the end:
// Uf_seq and Uf_version become "Uf_seq,Uf_version". An empty list gives an empty string, the value
// expected for statements that return no rows. Names are not escaped, which is enough as long as a
// read name holds no comma itself.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    // The brackets are needed: without them the conditional would take the addition into its
    // second branch, and the first name would not be appended at all.
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}
} // namespace

// Walks from the golden table to the catalogue, so it proves that the expected statements are
// there and right. It cannot notice a statement that exists only in the catalogue;
// HoldsExactlyTheGoldenStatements covers that direction.
TEST(SqlCatalogue, EveryStatementMatchesItsGoldenTextBindsAndColumns)
{
    // The texts as built, whatever versions earlier tests of the program completed.
    SqlCatalogue::forgetVersions();
    // The checks in the loop are of the EXPECT kind, so a wrong row is reported and the walk goes
    // on, and one run lists all the differences. A name the catalogue does not know is another
    // matter: get throws, and the test ends at that row.
    for (const Golden& golden : kGolden)
    {
        // Plain get, not getVersioned or getDb2, because the markers and placeholders must still
        // be in the text when it is compared.
        SqlStatement statement = SqlCatalogue::get(golden.name);
        // The left side is a std::string, so this compares characters and not pointers. The row
        // name is added to each message because the texts are long and many of them begin alike.
        EXPECT_EQ(statement.text, golden.text) << golden.name;
        // Compared as one string, so that a failure shows at once at which position a type
        // differs, for instance "IITTD" against "IITDD" at the fourth bind.
        EXPECT_EQ(letters(statement), golden.binds) << golden.name;
        // A reader asks for a column by the name held here. A changed alias or a renamed column
        // therefore shows up in this check even when the statement itself would still run.
        EXPECT_EQ(joined(statement.columns), golden.columns) << golden.name;
    }
}

// Compares the two sets of names as wholes, in both directions. A statement added to the catalogue
// without a golden row fails here, and so does a row whose statement was removed. Whoever adds a
// statement has to write down its text, binds and columns in the table.
TEST(SqlCatalogue, HoldsExactlyTheGoldenStatements)
{
    // A set drops order and repeats, so neither the order in which the catalogue lists its names
    // nor the place of a row in the table matters.
    std::set<std::string> golden;
    for (const Golden& g : kGolden)
        golden.insert(g.name);
    // Kept in a local variable so that begin and end below come from one and the same vector. Two
    // separate calls of names() could give iterators of two different objects, which must not be
    // combined.
    std::vector<std::string> names = SqlCatalogue::names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), golden);
}

// The class part of the name exists and only the statement part is wrong, so a partial match is
// not accepted either. The lookup throws instead of returning an empty statement, which means that
// a misspelt name is found at the call and not later at the database.
TEST(SqlCatalogue, UnknownNameIsAnError)
{
    EXPECT_THROW(SqlCatalogue::get("MsSqlArchParametersDAO.nothing"), std::out_of_range);
}

// Finds the marked statements by searching the texts and compares them with a written list, so a
// marker that is added or lost by accident is seen. The list is not simply all reads called latest
// or oneSequence: the arch, conus and both other crown tables have none, and
// MsSqlCrownParametersDAO.oneSequence and latestOfOperation are unmarked although its latest is
// marked. For those statements the version setting makes no difference.
TEST(SqlCatalogue, TenReadsCarryTheVersionMarker)
{
    // Needed because getVersioned leaves its completed texts in the catalogue. A statement
    // completed by an earlier test would have no marker any more and would be missing from the
    // result, so the outcome would depend on the order of the tests.
    SqlCatalogue::forgetVersions();
    std::set<std::string> marked;
    // The scan takes in the DB2 statements too, and the list below shows that none of them is
    // expected to carry the marker.
    for (const std::string& name : SqlCatalogue::names())
        if (SqlCatalogue::get(name).text.find("$VER_COND$") != std::string::npos)
            marked.insert(name);
    // Held as a set like the result, so the lines may stand in any order. When a statement gains
    // or loses the marker, this list, the count in the test name and the golden text change
    // together.
    const std::set<std::string> expected = {"MsSqlAbutmentParametersDAO.latest",
                                            "MsSqlAbutmentParametersDAO.oneSequence",
                                            "MsSqlCrownParametersDAO.latest",
                                            "MsSqlMarginParametersDAO.latest",
                                            "MsSqlMarginParametersDAO.oneSequence",
                                            "MsSqlRestorationDAO.latest",
                                            "MsSqlRestorationDAO.oneSequence",
                                            "MsSqlTransformParametersDAO.latest",
                                            "MsSqlTransformParametersDAO.latestOfOperation",
                                            "MsSqlTransformParametersDAO.oneSequence"};
    EXPECT_EQ(marked, expected);
}

// A settings store whose "defaults.txt" holds the record version setting.
class SqlCatalogueVersionTest : public ::testing::Test
{
protected:
    // Prepares a private settings folder and then clears what the program remembers. The order
    // counts: the file is written and the variables point to it before the session is reset and
    // the versions are forgotten, so whatever reads the settings from then on finds version
    // 12.7.3-1. With the steps the other way round, a setting could be read from the place an
    // earlier test had used.
    void SetUp() override
    {
        // The process number keeps two runs of the program at the same time apart, and the test
        // name keeps the tests of one run apart. Process 4711 would get a folder such as
        // ktv-sql-4711-VersionConditionIsCompletedOnceWithTheFirstSetting under the temporary
        // directory. The name part is the test alone, without its suite, so another fixture that
        // used the same prefix would need test names of its own.
        folder = std::filesystem::temp_directory_path() /
                 ("ktv-sql-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Accepts a folder that is already there, for example one left by a stopped run with the
        // same process number; the settings file in it is then overwritten by the next line.
        std::filesystem::create_directories(folder);
        // The stream is a temporary object, so it is flushed and closed at the end of this
        // statement and the file is complete before the session is reset. A named stream would
        // stay open until the end of SetUp, with the line possibly still in its buffer. The words
        // dbselect and version are the same group and item that the tests later pass to
        // Config::overrideItem.
        std::ofstream(folder / "defaults.txt") << "*dbselect*version: 12.7.3-1\n";
        KTV::setEnv("QUORVANE_PUBLIC", folder.string());
        // Set explicitly so that a value from the environment in which the tests are started has
        // no influence.
        KTV::setEnv("QUORVANE_APP", "");
        // Drops the session of whatever ran before, so that the settings come from the folder just
        // written. The first versioned read in the tests relies on this, since it expects
        // 12.7.3-1.
        KTV::Session::reset();
        // The completed texts live in the catalogue and not in the session, so they need this call
        // of their own. Without it, a statement completed in an earlier test would keep that
        // test's version.
        SqlCatalogue::forgetVersions();
    }
    // Runs after a failed ASSERT as well, so a broken test does not pass its completed texts or
    // settings on. Both kinds of state are cleared here and again in SetUp: here for the tests
    // outside this fixture, there for whatever an earlier test left behind.
    void TearDown() override
    {
        SqlCatalogue::forgetVersions();
        KTV::Session::reset();
        // The overload with an error code reports a failed removal in this variable instead of
        // throwing. It is not examined, because a folder left in the temporary directory says
        // nothing about the catalogue and should not fail the test.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Filled in SetUp and used again in TearDown to remove the same folder. GoogleTest builds a
    // new fixture object for each test, so the path is not carried from one test to the next.
    std::filesystem::path folder;
};

// Shows that getVersioned stores its result. The first call replaces the marker with a condition
// from the current setting, and later calls for that statement return the stored text, even if the
// setting has changed meanwhile. Completion is separate for each statement, so one that is first
// asked for after the change follows the new setting. A program that changes the version while
// running must call forgetVersions for the change to reach statements already in use.
TEST_F(SqlCatalogueVersionTest, VersionConditionIsCompletedOnceWithTheFirstSetting)
{
    // The stored text has "Uf_case_tooth_id = ? $VER_COND$ ORDER BY". With the setting from the
    // fixture, the marker becomes and Uf_version = '12.7.3-1', joined to the existing condition by
    // its own "and".
    SqlStatement first = SqlCatalogue::getVersioned("MsSqlRestorationDAO.latest");
    // The search text includes the words on both sides of the condition, so it also proves that
    // the condition stands inside the WHERE clause and that the ordering still follows. Without
    // "ORDER BY Uf_seq DESC" after it, TOP(1) would not mean the newest sequence.
    EXPECT_NE(first.text.find("WHERE Uf_case_tooth_id = ? and Uf_version = '12.7.3-1' ORDER BY Uf_seq DESC"),
              std::string::npos)
        << first.text;
    // An ASSERT and not an EXPECT, because the lines below mean nothing if the setting was not
    // changed. Zero is the result for a successful override.
    ASSERT_EQ(KTV::Config::overrideItem("dbselect", "version", ""), 0);
    // The whole text is compared with the first answer, not just the version in it, so any second
    // round of completion would be noticed.
    EXPECT_EQ(SqlCatalogue::getVersioned("MsSqlRestorationDAO.latest").text, first.text);
    // A statement completed for the first time now loses its marker.
    SqlStatement other = SqlCatalogue::getVersioned("MsSqlRestorationDAO.oneSequence");
    // Two blanks before ORDER BY are right: one stood before the marker and one after it, and both
    // remain when nothing is put between them. The statement then reads the newest row of whatever
    // version.
    EXPECT_NE(other.text.find("AND Uf_seq = ?  ORDER BY Uf_seq DESC"), std::string::npos) << other.text;
    // The two binds are the case tooth and the sequence. The version is written into the text as a
    // quoted literal and adds no question mark, so callers bind the same values whether or not a
    // version is set.
    EXPECT_EQ(other.binds.size(), 2u);
    // No statement of this table was completed here, and get does not complete one by itself. Code
    // that runs a marked statement has to fetch it through getVersioned, because the marker is not
    // valid SQL.
    EXPECT_NE(SqlCatalogue::get("MsSqlTransformParametersDAO.latest").text.find("$VER_COND$"),
              std::string::npos)
        << "the plain read keeps the marker";
}

// The counterpart of the test above: after forgetVersions the stored completion is gone, and the
// next getVersioned uses the setting valid at that moment. The steps follow the life of one
// statement, from completed to marked again to completed with another version.
TEST_F(SqlCatalogueVersionTest, ForgottenVersionsAreCompletedAgainWithTheSettingOfTheirTime)
{
    // Called for its effect on the catalogue; the returned statement is not needed. Without this
    // call there would be nothing to forget, and the checks below would pass even if
    // forgetVersions did nothing.
    SqlCatalogue::getVersioned("MsSqlRestorationDAO.latest");
    SqlCatalogue::forgetVersions();
    // Looks at the text between the two completions. It shows that forgetting brings the marker
    // itself back, which the next completion needs as the place to write its condition.
    EXPECT_NE(SqlCatalogue::get("MsSqlRestorationDAO.latest").text.find("$VER_COND$"), std::string::npos);
    // The override comes after forgetVersions, but what counts is that it comes before the next
    // getVersioned, since the setting is read when a statement is completed.
    ASSERT_EQ(KTV::Config::overrideItem("dbselect", "version", "3.1"), 0);
    const std::string text = SqlCatalogue::getVersioned("MsSqlRestorationDAO.latest").text;
    // The version sits between single quotes in the text, so the closing quote in the search makes
    // sure that the value is exactly 3.1 and not just something that begins with it.
    EXPECT_NE(text.find("and Uf_version = '3.1'"), std::string::npos) << text;
    // Guards against a completion that adds the new condition and leaves the old one in place,
    // which would ask for two versions at once and find no row.
    EXPECT_EQ(text.find("12.7.3-1"), std::string::npos) << text;
}

// A version is written into the SQL between single quotes, so a value that itself contains a quote
// would end the literal early and turn the rest into SQL. Such a value is refused with an
// exception. The second half shows that the refusal has no lasting effect: once the setting is
// corrected, the same statement can be completed without a call of forgetVersions.
TEST_F(SqlCatalogueVersionTest, VersionThatCannotBeQuotedLeavesTheMarkerForALaterTry)
{
    // Put between quotes, this value would give Uf_version = '1' OR '1'='1', a condition that no
    // longer restricts the read to one case tooth.
    ASSERT_EQ(KTV::Config::overrideItem("dbselect", "version", "1' OR '1'='1"), 0);
    // The exception leaves getVersioned before a completed text is stored. Callers get no
    // statement at all, neither one without the condition nor one with the marker still in it.
    EXPECT_THROW(SqlCatalogue::getVersioned("MsSqlMarginParametersDAO.latest"), std::invalid_argument);
    // An ordinary value with digits and a dot; the fixture's 12.7.3-1 shows that a hyphen is
    // accepted too.
    ASSERT_EQ(KTV::Config::overrideItem("dbselect", "version", "2.0"), 0);
    // This would fail if the refused attempt had been remembered in any form, because a stored
    // text is returned as it is and would not contain 2.0.
    EXPECT_NE(
        SqlCatalogue::getVersioned("MsSqlMarginParametersDAO.latest").text.find("and Uf_version = '2.0'"),
        std::string::npos);
}

// Covers the rule by which the column names of the golden table come from the select lists. An
// alias wins if there is one, otherwise a table prefix is cut off, and blanks around the item are
// ignored. DAOs read result columns by these names, so a change of the rule reaches every select
// in the catalogue.
TEST(SqlCatalogue, SelectItemsAreReadByAliasOrUnqualifiedName)
{
    // The cases are forms found in the statements. The crown reads must qualify Uf_case_tooth_id
    // because the joined map tables have a column of that name. The expression min(vostdt) has no
    // usable name without its alias. The two leading blanks come from the interface reads, where
    // the list has a double blank after a comma. The last case has AS in capitals, while the
    // aliases in the golden texts are written with a small as.
    const std::pair<const char*, const char*> cases[] = {
        {"ozt_crown_parameters.Uf_case_tooth_id", "Uf_case_tooth_id"},
        {"t1.ahridn as conum", "conum"},
        {"min(vostdt) as machine_date", "machine_date"},
        {"  Uf_trans_dia_1st", "Uf_trans_dia_1st"},
        {"ahatan AS tooth_number", "tooth_number"},
    };
    // Calls the helper directly, so a failure names the item at fault; through the golden table
    // the same mistake would show as a long list of columns.
    for (const auto& [item, name] : cases)
        EXPECT_EQ(KTV::detail::readName(item), name) << item;
}

// The tables come from one setting, with their names separated by vertical bars. The first check
// has to stand before the override, as it describes the list in force while the test has set
// nothing itself.
TEST(TavishDAO, TablesToCheckComeFromTheSetting)
{
    // The comparison is between vectors, so the order of the tables is fixed as well as their
    // names. The extra brackets keep the preprocessor from reading the comma in the braces as
    // another macro argument.
    EXPECT_EQ(KTV::TavishDAO::tablesToCheck(),
              (std::vector<std::string>{"ozt_tavish_export", "ozt_tavish_grellan"}));
    // Has a doubled bar in the middle and one at the end. Splitting gives ozt_a, an empty piece,
    // ozt_b and another empty piece; the empty ones must be left out, since tableQuery refuses an
    // empty table name.
    ASSERT_EQ(KTV::Config::overrideItem("TavishDAO", "DefaultTablesToCheck", "ozt_a||ozt_b|"), 0);
    // Two names and no empty string. The new setting also replaces the former list completely and
    // is not added to it, as the two ozt_tavish tables are gone.
    EXPECT_EQ(KTV::TavishDAO::tablesToCheck(), (std::vector<std::string>{"ozt_a", "ozt_b"}));
}

// A table name cannot be a bound parameter, so tableQuery writes it into the text in place of
// $TAVISHTABLE, and for that it has to be a plain name. One table is special: ozt_tavish_export
// gets a statement of its own and not the general one with the name filled in.
TEST(TavishDAO, TableToCheckMustBeAPlainName)
{
    // The expected text is the golden row of MsSqlTavishDAO.orderInProcess with the name in place
    // of the marker. Its leading blank and the runs of blanks between the words are kept, since
    // nothing but the marker is replaced. The three literals are joined by the compiler into one
    // string.
    EXPECT_EQ(KTV::TavishDAO::tableQuery("ozt_tavish_grellan").text,
              " SELECT    uf_case_number FROM      ozt_tavish_grellan WITH (NOLOCK) WHERE     uf_case_number "
              "= ? AND "
              "uf_end_time IS NULL");
    // Checked by statement name because the difference matters to the caller: exportInProcess
    // joins its way to the order index and binds the order number as text, while orderInProcess
    // binds the case number as an integer. Whoever runs the result must choose the value to bind
    // by the table.
    EXPECT_EQ(KTV::TavishDAO::tableQuery("ozt_tavish_export").name, "MsSqlTavishDAO.exportInProcess");
    // Refused are an empty name, a second statement after a semicolon, a schema prefix, a blank in
    // the middle, square brackets and a blank at the end. The last one shows that names are not
    // trimmed to make them fit. As the names come from a setting, a stray blank beside a bar there
    // ends in this exception rather than in a query on a wrong table.
    for (const char* table :
         {"", "ozt_x; DELETE FROM co", "dbo.ozt_x", "ozt x", "[ozt]", "OZT_TAVISH_EXPORT "})
        EXPECT_THROW(KTV::TavishDAO::tableQuery(table), std::invalid_argument) << table;
}
