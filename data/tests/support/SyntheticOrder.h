#pragma once
// One synthetic order and the case items every back end must give for it (test helper).

#include "data/options/CaseItem.h"
#include "services/Conversions.h"

#include <sstream>
#include <string>
#include <vector>

namespace KTV::test::order
{

inline const int caseNumber = 12345;
inline const std::string padded = "     12345";

struct Option
{
    int tooth;
    const char* code;
    const char* value;
};

// The order: implants on teeth 8 and 9 carrying a bridge whose pontic is tooth 10, tooth 11 a
// neighbour with a healing abutment; a zirconia line on tooth 8.
inline const std::vector<Option> businessOptions = {
    {8, "IMPLANT", "57"}, {8, "INTERFACE", "12"}, {8, "PARALLEL", "1"}, {8, "PARVEX", "1"},
    {9, "IMPLANT", "61"}, {9, "INTERFACE", "14"}, {9, "PARALLEL", "1"}, {9, "MATERIAL", "ZR"},
};
inline const std::vector<Option> designOptions = {
    {8, "H_OPPOSING", "1"},
    {10, "H_NEIGHBOR", "2"},
    {11, "H_NEIGHBOR", "3"},
    {11, "HEALINGABUTMENTDIAMETER", "4.1"},
};

// Every field the case-item readers set; the case number by its value (the DB2 text is
// zero-padded, the others blank-padded).
inline std::string describe(const std::vector<KTV::CaseItem>& items)
{
    std::ostringstream out;
    for (const KTV::CaseItem& i : items)
        out << "case " << toInt(i.getCoNum()) << " tooth " << i.getToothNumber() << " implant "
            << i.getImplantId() << " interface " << i.getInterfaceId() << " group " << i.getParallel() << "/"
            << i.getNumber2() << " zirconia " << i.getZirconia() << " parvex " << i.getParvex() << " n2 "
            << i.getNeighborKind2() << " n3 " << i.getNeighborKind3() << " healing "
            << i.getHealingAbutmentDiameter() << " scan " << i.getRemoteScan() << "/" << i.getRemoteScanType()
            << " ostrel " << i.getOstrelOrder() << "\n";
    return out.str();
}

inline std::string expected()
{
    KTV::CaseItem t8, t9, t10, t11;
    for (KTV::CaseItem* item : {&t8, &t9, &t10, &t11})
        item->setCoNum(padded);
    t8.setToothNumber(8), t8.setImplantId(57), t8.setInterfaceId(12), t8.setParallel(1), t8.setNumber2(2);
    t8.setParvex(true), t8.setZirconia(true);
    t9.setToothNumber(9), t9.setImplantId(61), t9.setInterfaceId(14), t9.setParallel(1), t9.setNumber2(2);
    t9.setZirconia(true);
    t10.setToothNumber(10), t10.setNeighborKind2(true);
    t11.setToothNumber(11), t11.setNeighborKind3(true);
    t11.setHealingAbutmentDiameter(static_cast<double>(4.1f));
    return describe({t8, t9, t10, t11});
}

// The ERP tables of the order (DB2 back ends); library: "" or a schema name and ".".
inline std::vector<std::string> erpStatements(const std::string& library)
{
    return {
        "CREATE TABLE " + library +
            "MOATTR (ahcono INTEGER, ahorca TEXT, ahridn TEXT, ahridl INTEGER, ahatid TEXT, "
            "ahatnr INTEGER, ahanuf NUMERIC, ahaalf TEXT, ahatan INTEGER)",
        "CREATE TABLE " + library + "MATRMA (aacono INTEGER, aaatid TEXT, aaatgr TEXT, aaatvc INTEGER)",
        "CREATE TABLE " + library +
            "ooline (obcono INTEGER, oborno TEXT, obitno TEXT, obatnr INTEGER, obcodt TEXT)",
        // Implant positions (location: ISO number) and their attributes.
        "INSERT INTO " + library + "MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 801, 11, '', 8)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 901, 21, '', 9)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '311', '0000099999', 1, 'IMPLL', 990, 11, '', 8)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 801, 0, 'IMP57', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'INTFC          ', 801, 12, '', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'PRGRP          ', 801, 1, '', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'PVX00          ', 801, 1, '', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 901, 0, 'IMP61', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'INTFC          ', 901, 14, '', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'PRGRP          ', 901, 1, '', 0)",
        "INSERT INTO " + library +
            "MOATTR VALUES (1, '', '', 0, 'MTRL           ', 901, 0, 'ZR             ', 0)",
        "INSERT INTO " + library + "MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 990, 0, 'IMP99', 0)",
        "INSERT INTO " + library + "MATRMA VALUES (1, 'IMPTP          ', 'OPTN', 1)",
        "INSERT INTO " + library + "MATRMA VALUES (1, 'INTFC          ', 'OPTN', 2)",
        "INSERT INTO " + library + "MATRMA VALUES (1, 'PRGRP          ', 'OPTN', 2)",
        "INSERT INTO " + library + "MATRMA VALUES (1, 'PVX00          ', 'OPTN', 2)",
        "INSERT INTO " + library + "MATRMA VALUES (1, 'MTRL           ', 'OPTN', 1)",
        "INSERT INTO " + library + "ooline VALUES (1, '0000012345', 'ZRX-1', 801, '2026-12-20')",
        "INSERT INTO " + library + "ooline VALUES (1, '0000012345', 'PRI-1000', 901, '2026-12-20')",
    };
}

// The empty design tables (SQL Server back ends); key: the type of the generated id column.
inline std::vector<std::string> designStatements(const std::string& key)
{
    return {"CREATE TABLE ccg_co_tooth_index (case_tooth_id " + key + ", co_num TEXT, tooth_num INTEGER)",
            "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT)"};
}

} // namespace KTV::test::order
