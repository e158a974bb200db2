// Statements of the DB2 order back ends (M3 enterprise tables); "__LIBRARY__" stands for the library.
#include "data/sql/SqlCatalogue_p.h"

namespace KTV::detail
{

// Every text here fixes its cono column at 1, so that value takes no marker and no bind letter.
// The bind letters follow the question marks from left to right.
void addDb2Statements(SqlCatalogueBuilder& b)
{
    b.add("Db2CoDAO.readHeader",
          "SELECT t1.oaorno, t1.oaorsl FROM __LIBRARY__.OOHEAD t1 WHERE t1.oacono = 1 AND t1.oaorno = ?", "T",
          "t1.oaorno, t1.oaorsl");
    // One string makes both the select list and the read names, so the two keep the same order and
    // a column changed here changes in both.
    const std::string items =
        "ZOARTZ, ZOBITZ, ZOLANZ, ZOLCAZ, ZOLMOZ, ZOLWAZ, ZOLFIZ, ZOLFSZ, ZOLIMZ, ZOLCOZ, "
        "ZOLISZ, ZOLOCZ, ZOLSOZ, ZOLVAZ, ZOMATZ, ZOMATZ, ZOPHOZ, ZOUANZ, ZOUCAZ, ZOUCAZ, "
        "ZOUMOZ, ZOUWAZ, ZOUFIZ, ZOUIMZ, ZOUCOZ, ZOUISZ, ZOUOCZ, ZOUSOZ, ZOUVAZ";
    b.add("Db2CoDAO.readItemFlags",
          "SELECT " + items + " FROM __LIBRARY__.ZORECV WHERE zocono = 1 AND zoorno = ?", "T", items);
    b.add("Db2CoDAO.readEmail", "SELECT ozemal FROM __LIBRARY__.ozhead WHERE ozcono=1 AND ozorno=?", "T",
          "ozemal");
    b.add("Db2CoDAO.readOfno", "SELECT oaofno FROM __LIBRARY__.oohead WHERE oacono=1 AND oaorno=?", "T",
          "oaofno");
    // DISTINCT because the join gives a row for each matching OOLINE record: an order with three
    // lines below status 66 in item groups starting with "DA" comes back once.
    b.add("Db2CoDAO.readOpenOrders",
          "SELECT DISTINCT t1.oborno FROM __LIBRARY__.OOLINE t1, __LIBRARY__.MITMAS t2 WHERE t1.obcono = "
          "t2.mmcono "
          "AND t1.obitno = t2.mmitno AND t1.obcono = 1 AND t2.mmitgr LIKE 'DA%' AND t1.oborst < 66",
          "", "t1.oborno");
    const std::string attributes =
        "t1.ahridn as conum, t1.ahanuf as location, t1.ahatnr, t2.ahatid as attribute, "
        "t3.aaatvc as type, t2.ahanuf as numeric, t2.ahaalf as alphanumeric";
    // MOATTR is joined to itself on ahatnr: t1 is the 'IMPLL' row that carries the location, t2
    // any other attribute of the same number, and t3 keeps only those of group 'OPTN'. One 'IMPLL'
    // row with two such attributes gives two rows, both with t1's location.
    b.add("Db2BusinessOptionsCoOptionDAO.read",
          "select " + attributes +
              " from __LIBRARY__.MOATTR t1, __LIBRARY__.MOATTR t2, __LIBRARY__.MATRMA t3 where t1.ahatnr = "
              "t2.ahatnr and t3.aaatid = t2.ahatid and t1.ahatid = 'IMPLL' and t1.ahcono = 1 and t3.aaatgr = "
              "'OPTN' "
              "and t2.ahatid <> 'IMPLL' and t1.ahridn = ? and t1.ahridl <> 0 and t1.ahorca = '311' and "
              "t1.ahcono = "
              "t2.ahcono and t1.ahcono = t3.aacono",
          "T", attributes);
    // The same self-join for group 'PREFS', narrowed by the second marker to one location.
    b.add("Db2PreferenceDAO.read",
          "select " + attributes +
              " from __LIBRARY__.MOATTR t1, __LIBRARY__.MOATTR t2, __LIBRARY__.MATRMA t3 where t1.ahatnr = "
              "t2.ahatnr and t1.ahatid = 'IMPLL' and t3.aaatid = t2.ahatid and t3.aaatgr = 'PREFS' and "
              "t2.ahatid <> "
              "'IMPLL' and t1.ahridn = ? and t1.ahorca = '311' and t1.ahanuf = ? and t1.ahcono = 1 and "
              "t1.ahcono = "
              "t2.ahcono and t1.ahcono = t3.aacono",
          "TI", attributes);
    b.add("Db2BusinessOptionsCaseItemDAO.readTeeth",
          "select ahatan as tooth_number from __LIBRARY__.MOATTR where ahcono = 1 and ahorca = '311' and "
          "ahridn = ? "
          "and ahridl <> 0 and ahatid = 'IMPLL'",
          "T", "ahatan as tooth_number");
    // The 'IMPLL' condition belongs with the second marker: without it the number would be
    // compared with ahanuf of other attributes too.
    b.add("Db2BusinessOptionsCoItemDAO.read",
          "select oborno as co_num, obitno as item, ahatnr as case_tooth_id, obcodt as due_date from "
          "__LIBRARY__.ooline, __LIBRARY__.MOATTR where obcono = 1 and oborno = ? and obatnr = ahatnr and "
          "obcono= "
          "ahcono and ahatid='IMPLL' and ahanuf=?",
          "TI", "oborno as co_num, obitno as item, ahatnr as case_tooth_id, obcodt as due_date");
    // min without GROUP BY gives exactly one row even when nothing matches; its value is then
    // NULL, so a reader must test the value and not the presence of a row.
    b.add("Db2CaseScheduleDAO.readMachineDate",
          "SELECT min(vostdt) as machine_date FROM __LIBRARY__.mwoope JOIN __LIBRARY__.mwohed ON "
          "vhcono=vocono AND "
          "vhfaci=vofaci AND vhprno=voprno AND vhmfno=vomfno WHERE vocono=1 AND vofaci=? and voplgr=? and "
          "vhrorc=3 "
          "and vhrorn=?",
          "TTT", "min(vostdt) as machine_date");
}

} // namespace KTV::detail
