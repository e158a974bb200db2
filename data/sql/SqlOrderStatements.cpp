// Statements of the SQL Server order tables shared with the order-management system.
#include "data/sql/SqlCatalogue_p.h"

namespace KTV::detail
{

namespace
{
void addOrderHeader(SqlCatalogueBuilder& b)
{
    // Used both as the select text and as the list of result columns, so the two cannot drift
    // apart.
    const std::string list =
        "type, co_num, cust_num, cust_seq, Uf_OrderByNum, contact, phone, stat, Uf_GPCoNum, Uf_Articulator, "
        "Uf_BiteReg, Uf_IncomingNotes, Uf_Matrix, Uf_Photos, Uf_Email, Uf_CreditCard1, Uf_CreditCompany1, "
        "Uf_CreditName1, Uf_ExpirationDate1, terms_code, ship_code, charfld1, charfld2, datefld, "
        "Uf_LowerAnalog, "
        "Uf_LowerCast, Uf_LowerDiagModel, Uf_LowerDiagWaxUp, Uf_LowerFixtureLevelIndex, Uf_LowerFLIScrew, "
        "Uf_LowerImpressionTray, Uf_LowerITCoping, Uf_LowerITScrew, Uf_LowerOcclusalBiteRim, "
        "Uf_LowerSoftTissue, "
        "Uf_LowerVacuumStent, Uf_UpperAnalog, Uf_UpperCast, Uf_UpperDiagModel, Uf_UpperDiagWaxUp, "
        "Uf_UpperFixtureLevelIndex, Uf_UpperFLIScrew, Uf_UpperImpressionTray, Uf_UpperITCoping, "
        "Uf_UpperITScrew, "
        "Uf_UpperOcclusalBiteRim, Uf_UpperSoftTissue, Uf_UpperVacuumStent, Uf_ZimmerProduct, slsman, "
        "pricecode, "
        "Uf_ConfigDate, Uf_ship_notice, Uf_hold_not_visible_to_customer, Uf_helddate";
    b.add("MsSqlCoDAO.read", "SELECT " + list + " FROM co WITH (NOLOCK) WHERE co_num = ?", "T", list);
    // Returns order numbers only, sorted; the full header has to be fetched separately through the
    // read statement.
    b.add("MsSqlCoDAO.readStatus", "SELECT co_num FROM co WITH (NOLOCK) WHERE stat = ? ORDER BY co_num", "T",
          "co_num");
    // Not the same set as the one read above: the order number is only the key here,
    // Uf_hold_not_visible_to_customer is read but not written, and cust_po is written but not
    // read. The order differs too, so values cannot be passed from read to update by position.
    // Dates are bound as text.
    const SqlColumns set = columns(
        "type:T, cust_num:T, cust_seq:I, Uf_OrderByNum:T, contact:T, phone:T, stat:T, Uf_GPCoNum:T, "
        "Uf_Articulator:I, Uf_BiteReg:I, Uf_IncomingNotes:T, Uf_Matrix:I, Uf_Photos:I, Uf_Email:T, "
        "terms_code:T, "
        "ship_code:T, charfld1:T, charfld2:T, datefld:T, Uf_CreditCard1:T, Uf_CreditCompany1:T, "
        "Uf_CreditName1:T, "
        "Uf_ExpirationDate1:T, Uf_LowerAnalog:I, Uf_LowerCast:I, Uf_LowerDiagModel:I, Uf_LowerDiagWaxUp:I, "
        "Uf_LowerFixtureLevelIndex:I, Uf_LowerFLIScrew:I, Uf_LowerImpressionTray:I, Uf_LowerITCoping:I, "
        "Uf_LowerITScrew:I, Uf_LowerOcclusalBiteRim:I, Uf_LowerSoftTissue:I, Uf_LowerVacuumStent:I, "
        "Uf_UpperAnalog:I, Uf_UpperCast:I, Uf_UpperDiagModel:I, Uf_UpperDiagWaxUp:I, "
        "Uf_UpperFixtureLevelIndex:I, "
        "Uf_UpperFLIScrew:I, Uf_UpperImpressionTray:I, Uf_UpperITCoping:I, Uf_UpperITScrew:I, "
        "Uf_UpperOcclusalBiteRim:I, Uf_UpperSoftTissue:I, Uf_UpperVacuumStent:I, Uf_ZimmerProduct:I, "
        "slsman:T, "
        "pricecode:T, Uf_ConfigDate:T, Uf_ship_notice:T, cust_po:T, Uf_helddate:T");
    // updateForm does not fit because it adds RecordDate and the sequence and tooth id keys, so
    // the SET list is joined here. It names every column in the set, so a caller has to supply all
    // values even to change a single one.
    std::string text;
    for (const SqlColumn& column : set)
        text += (text.empty() ? "" : ", ") + column.name + " = ?";
    std::vector<odbc::SqlType> binds = typesOf(set);
    // The order number in WHERE is the last marker, so its type goes behind those of the SET
    // columns.
    binds.push_back(odbc::SqlType::Text);
    b.add("MsSqlCoDAO.update", "UPDATE co SET " + text + " WHERE co_num = ?", binds, {});
}

// Translates between an order number with a tooth number and the single case_tooth_id, the value
// that the design tables and the order options are keyed by.
void addCaseToothIndex(SqlCatalogueBuilder& b)
{
    b.add("MsSqlCaseToothIndexDAO.find",
          "SELECT case_tooth_id FROM ccg_co_tooth_index WITH (NOLOCK) WHERE co_num = ? AND tooth_num = ?",
          "TI", "case_tooth_id");
    // The new case_tooth_id is not returned; the find statement with the same order and tooth
    // number retrieves it.
    b.add("MsSqlCaseToothIndexDAO.create", "INSERT into ccg_co_tooth_index (co_num, tooth_num) VALUES (?, ?)",
          "TI");
    const std::string list = "case_tooth_id, co_num, tooth_num";
    b.add("MsSqlCaseToothIndexDAO.readOrder",
          "SELECT " + list + " FROM ccg_co_tooth_index WITH (NOLOCK) where co_num = ?", "T", list);
    b.add("MsSqlCaseToothIndexDAO.read",
          "SELECT " + list + " FROM ccg_co_tooth_index WITH (NOLOCK) where case_tooth_id = ?", "I", list);
}

// Options are stored by case_tooth_id, while the reads start from an order number and join the
// index table to reach them. All three reads return the same five columns in the same order and
// differ only in table prefixes. A tooth without options yields no row.
void addDesignOptions(SqlCatalogueBuilder& b)
{
    const std::string owner = "MsSqlDesignOptionsCoOptionDAO.";
    b.add(owner + "create",
          "INSERT INTO ccg_co_options (case_tooth_id, opt_code, opt_value) VALUES (?, ?, ?)", "ITT");
    const std::string orderList =
        "ccg_co_options.opt_code, ccg_co_options.opt_value, ccg_co_options.case_tooth_id, "
        "ccg_co_tooth_index.co_num, ccg_co_tooth_index.tooth_num";
    b.add(owner + "readOrder",
          "SELECT " + orderList +
              " FROM ccg_co_tooth_index WITH (NOLOCK), ccg_co_options WITH (NOLOCK) WHERE "
              "ccg_co_tooth_index.case_tooth_id = ccg_co_options.case_tooth_id AND ccg_co_tooth_index.co_num "
              "= ?",
          "T", orderList);
    const std::string toothList = "t2.opt_code, t2.opt_value, t1.case_tooth_id, t1.co_num, t1.tooth_num";
    b.add(owner + "readTooth",
          "SELECT " + toothList +
              " FROM ccg_co_tooth_index t1 WITH (NOLOCK), ccg_co_options t2 WITH (NOLOCK) WHERE "
              "t1.case_tooth_id = "
              "t2.case_tooth_id AND t1.co_num = ? AND t1.tooth_num = ?",
          "TI", toothList);
    const std::string optionList = "b.opt_code, b.opt_value, b.case_tooth_id, a.co_num, a.tooth_num";
    // The narrowest read, by order, tooth and option code, for a caller that does not know the
    // case_tooth_id yet.
    b.add(owner + "readOption",
          "SELECT " + optionList +
              " FROM ccg_co_tooth_index a WITH (NOLOCK), ccg_co_options b WITH (NOLOCK) WHERE "
              "a.case_tooth_id = "
              "b.case_tooth_id AND a.co_num = ? AND a.tooth_num = ? AND b.opt_code = ?",
          "TIT", optionList);
    // The value is bound before the keys. With no matching row nothing is changed, so a new option
    // has to go through the create statement.
    b.add(owner + "update",
          "UPDATE ccg_co_options SET opt_value = ? WHERE case_tooth_id = ? AND opt_code = ?", "TIT");
    b.add(owner + "destroyCaseTooth", "DELETE FROM ccg_co_options WHERE case_tooth_id = ?", "I");
    b.add(owner + "destroyOption", "DELETE FROM ccg_co_options WHERE case_tooth_id = ? AND opt_code = ?",
          "IT");
}

void addCaseSchedule(SqlCatalogueBuilder& b)
{
    // The work center is matched with LIKE, so the bound text may contain wildcards such as %.
    // Several rows can match and their order is not fixed. The job, suffix and operation number
    // found here are the three keys that the read and hold statements take.
    b.add("MsSqlCaseScheduleDAO.findOperation",
          "SELECT job, suffix, oper_num, wc FROM jobroute WITH (NOLOCK) WHERE job = ? AND wc LIKE ?", "TT",
          "job, suffix, oper_num, wc");
    const std::string list = "job, suffix, opernum, Uf_EndDate, Uf_OpComplete, Uf_HoldOp, CreatedBy";
    b.add("MsSqlCaseScheduleDAO.read",
          "SELECT " + list + " FROM CCGRouting WITH (NOLOCK) WHERE job = ? AND suffix = ? AND opernum = ?",
          "TII", list);
    // Sets the hold value and replaces CreatedBy in the same step, so the earlier name is lost.
    // The binds are these two values, then job, suffix and operation number.
    b.add("MsSqlCaseScheduleDAO.hold",
          "UPDATE CCGRouting SET Uf_HoldOp = ? , CreatedBy = ? WHERE job = ? AND suffix = ? AND opernum = ?",
          "ITTII");
}
} // namespace

// Registers the order statements in the given builder. The helpers share nothing but the builder
// and can run in any order.
void addOrderTableStatements(SqlCatalogueBuilder& builder)
{
    addOrderHeader(builder);
    addCaseToothIndex(builder);
    addDesignOptions(builder);
    addCaseSchedule(builder);
}

} // namespace KTV::detail
