// Inspection criteria lookup: the table's in-place getCriterion against the same row choice as a
// prepared statement on an in-memory SQLite database, over a 50-item table with 4 to 6 rows per
// item and mixed tooth keys. Both sides end in the same limit steps, and every query is checked
// to give the same answer on both before timing. allocs_per_call counts operator new per lookup
// (expected 0 for the table).

#include "bench/CountingAllocator.h"
#include "bench/PeerRatios.h"
#include "data/inspection/InspectionCriteria.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
using KTV::InspectionCriterion;

// Builds one seeded set of criteria rows and loads it both into the in-memory table and into
// SQLite, then times the same 4096 queries against each. The shared Fixture holds the rows, the
// tooth keys, the queries and the two prepared statements, and it is built on first use, outside
// the timed loops. The table's benchmark first replays every query through both lookups and skips
// its timing if any result differs. Finally main compares the two benchmark times as a ratio.
struct Query
{
    int item;
    int tooth;
    double value;
    int selector;
    const char* condition;
};

class Fixture
{
public:
    Fixture()
    {
        // The fixed seed gives the same rows and queries on every run, so times from different
        // runs cover the same work.
        std::mt19937 random(26102);
        const char* keys[] = {"Default", "Upper",        "Lower",      "Anterior",       "Posterior",
                              "Molar",   "UpperCentral", "LowerMolar", "UpperPosterior", "Bicuspid"};
        for (int item = 0; item < 50; ++item)
        {
            const int rows = 4 + int(random() % 3);
            for (int r = 0; r < rows; ++r)
            {
                InspectionCriterion c;
                c.item = item;
                // The first two rows of an item are Default, so a tooth with no key of its own in
                // the item still has rows to fall back on.
                c.toothType = r < 2 ? "Default" : keys[random() % std::size(keys)];
                c.applyCond = r == rows - 1 && random() % 2 ? "Conus" : "Default";
                // Neighbouring rows share a bound: row 2 covers 4 to 6 and row 3 starts at 6, so a
                // value of 6 touches both.
                c.lowerBoundF1 = 2.0 * r;
                c.upperBoundF1 = 2.0 * r + 2;
                c.lowerBoundI1 = 0;
                // The upper bound is 5 to 9 while query selectors run from 0 to 7, so selectors 6
                // and 7 fall outside some rows.
                c.upperBoundI1 = 5 + int(random() % 5);
                c.lowerTol = double(random() % 50) / 100;
                c.upperTol = double(random() % 50) / 100;
                c.idealValue = double(random() % 100) / 10;
                table.addCriterion(c);
                rowsInOrder.push_back(c);
            }
        }
        // Indexed directly by tooth number. The queries use only 1 to 32, so each lookup stays
        // inside the 34 entries.
        for (int tooth = 0; tooth <= 33; ++tooth)
            toothKeys.push_back(KTV::detail::toothKeyTexts(tooth));
        // The count is a power of two so that the benchmarks can wrap their index with & 4095.
        // Values reach 12.9, past the last bound of even a six-row item, which is 12.
        for (int n = 0; n < 4096; ++n)
            queries.push_back({int(random() % 50), 1 + int(random() % 32),
                               random() % 8 == 0 ? 0.0 : double(random() % 130) / 10, int(random() % 8),
                               random() % 6 == 0 ? "Conus" : "Default"});
        // Must come after the rows are generated, because the inserts read rowsInOrder.
        openDatabase();
    }

    ~Fixture()
    {
        // Statements are finalized before the close, since sqlite3_close refuses with SQLITE_BUSY
        // while any are still open.
        sqlite3_finalize(m_range);
        sqlite3_finalize(m_simple);
        sqlite3_close(m_db);
    }

    // The lookup through SQLite: the statement chooses the rows, the limit steps run on them.
    void lookupInSqlite(const Query& q, double& lowerTol, double& upperTol, double& ideal)
    {
        // A value of exactly zero takes the statement without the selector test, which returns at
        // most one row.
        const bool simple = q.value == 0.0;
        sqlite3_stmt* statement = simple ? m_simple : m_range;
        // SQLite rejects new bindings on a statement that has been stepped and not reset. Reset
        // keeps the old bindings, so each parameter is bound again below.
        sqlite3_reset(statement);
        const std::array<std::string, 5>& keys = toothKeys[q.tooth];
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. The strings
        // live in toothKeys, which does not change after construction.
        for (int k = 0; k < 5; ++k)
            sqlite3_bind_text(statement, k + 1, keys[k].c_str(), int(keys[k].size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 6, q.item);
        sqlite3_bind_text(statement, 7, q.condition, -1, SQLITE_STATIC);
        // Only the range statement has a parameter 8.
        if (!simple)
            sqlite3_bind_int(statement, 8, q.selector);
        m_kept.clear();
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            InspectionCriterion c;
            c.lowerBoundF1 = sqlite3_column_double(statement, 0);
            c.upperBoundF1 = sqlite3_column_double(statement, 1);
            c.lowerTol = sqlite3_column_double(statement, 2);
            c.upperTol = sqlite3_column_double(statement, 3);
            c.idealValue = sqlite3_column_double(statement, 4);
            m_kept.push_back(c);
        }
        if (simple)
        {
            // With no row kept the outputs stay as the caller set them.
            if (!m_kept.empty())
                lowerTol = m_kept[0].lowerTol, upperTol = m_kept[0].upperTol, ideal = m_kept[0].idealValue;
            return;
        }
        // Pointers are taken only once m_kept is complete, because a push_back could move its
        // elements and leave earlier pointers dangling.
        m_pointers.clear();
        for (const InspectionCriterion& c : m_kept)
            m_pointers.push_back(&c);
        KTV::detail::limitsOfKeptRows(q.item, q.value, m_pointers.data(), m_pointers.size(), lowerTol,
                                      upperTol, ideal);
    }

    KTV::InspectionCriteria table;
    std::vector<InspectionCriterion> rowsInOrder;
    std::vector<std::array<std::string, 5>> toothKeys;
    std::vector<Query> queries;

private:
    void openDatabase()
    {
        sqlite3_open(":memory:", &m_db);
        sqlite3_exec(
            m_db,
            "CREATE TABLE criteria (seq INTEGER PRIMARY KEY, item INTEGER, tooth_type TEXT, apply_cond TEXT, "
            "lf1 REAL, uf1 REAL, li1 INTEGER, ui1 INTEGER, ltol REAL, utol REAL, ideal REAL);"
            "CREATE INDEX criteria_item ON criteria (item, seq);",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO criteria VALUES (?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
        // Numbers the rows in the order they were added to the table, so ORDER BY seq returns them
        // in that order.
        int seq = 0;
        for (const InspectionCriterion& c : rowsInOrder)
        {
            sqlite3_reset(insert);
            sqlite3_bind_int(insert, 1, seq++);
            sqlite3_bind_int(insert, 2, c.item);
            sqlite3_bind_text(insert, 3, c.toothType.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, c.applyCond.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 5, c.lowerBoundF1);
            sqlite3_bind_double(insert, 6, c.upperBoundF1);
            sqlite3_bind_int(insert, 7, c.lowerBoundI1);
            sqlite3_bind_int(insert, 8, c.upperBoundI1);
            sqlite3_bind_double(insert, 9, c.lowerTol);
            sqlite3_bind_double(insert, 10, c.upperTol);
            sqlite3_bind_double(insert, 11, c.idealValue);
            sqlite3_step(insert);
        }
        sqlite3_finalize(insert);
        // Ranks each row of the item by the first of the five tooth keys it equals, with Default
        // at 5 and anything else at 6, which is excluded. The minimum is taken over all the item's
        // rows before the condition is tested. If the best row has rank 1 but its condition is
        // Conus, a Default query gets nothing rather than falling back to rank 5.
        const std::string ranked =
            "WITH r AS (SELECT seq, apply_cond, li1, ui1, lf1, uf1, ltol, utol, ideal, CASE tooth_type "
            "WHEN ?1 THEN 0 WHEN ?2 THEN 1 WHEN ?3 THEN 2 WHEN ?4 THEN 3 WHEN ?5 THEN 4 WHEN 'Default' THEN "
            "5 "
            "ELSE 6 END AS rank FROM criteria WHERE item = ?6) "
            "SELECT lf1, uf1, ltol, utol, ideal FROM r WHERE rank = (SELECT MIN(rank) FROM r) AND rank < 6 "
            "AND apply_cond = ?7";
        // Parameter 8 appears twice but is bound once; both bounds are inclusive.
        sqlite3_prepare_v2(m_db, (ranked + " AND li1 <= ?8 AND ?8 <= ui1 ORDER BY seq").c_str(), -1, &m_range,
                           nullptr);
        sqlite3_prepare_v2(m_db, (ranked + " ORDER BY seq LIMIT 1").c_str(), -1, &m_simple, nullptr);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_range = nullptr;
    sqlite3_stmt* m_simple = nullptr;
    std::vector<InspectionCriterion> m_kept;
    std::vector<const InspectionCriterion*> m_pointers;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Every query gives the same answer both ways; false (and a line on stderr) at the first mismatch.
bool sameAnswers()
{
    Fixture& f = fixture();
    for (const Query& q : f.queries)
    {
        // Both sides start from -1, so an output that one lookup sets and the other leaves alone
        // shows up as a difference.
        double a[3] = {-1, -1, -1}, b[3] = {-1, -1, -1};
        f.table.getCriterion(q.item, q.tooth, q.value, q.selector, a[0], a[1], a[2], q.condition);
        f.lookupInSqlite(q, b[0], b[1], b[2]);
        if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
        {
            std::fprintf(stderr, "answers differ: item %d tooth %d value %g\n", q.item, q.tooth, q.value);
            return false;
        }
    }
    return true;
}

void BM_GetCriterion(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!sameAnswers())
    {
        state.SkipWithError("the two lookups disagree");
        return;
    }
    // Made before the loop so that no lookup has to build a string from the query's const char
    // pointer.
    const std::string conditions[] = {"Default", "Conus"};
    std::size_t n = 0;
    // Read after the fixture and the comparison, whose own allocations would otherwise be counted.
    const long before = KTV::bench::allocationCount();
    for (auto _ : state)
    {
        const Query& q = f.queries[n++ & 4095];
        double lowerTol = 0, upperTol = 0, ideal = 0;
        // The comparison yields 0 or 1: "Conus" starts with C and picks index 1, "Default" picks
        // index 0.
        f.table.getCriterion(q.item, q.tooth, q.value, q.selector, lowerTol, upperTol, ideal,
                             conditions[q.condition[0] == 'C']);
        benchmark::DoNotOptimize(ideal);
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(double(KTV::bench::allocationCount() - before) / double(state.iterations()));
}
// The fixed count goes through the query set about 244 times and adds "/iterations:1000000" to the
// benchmark's name. The names in main include that suffix, so a change here must be made there
// too.
BENCHMARK(BM_GetCriterion)->Iterations(1000000);

void BM_GetCriterionSqlite(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
    {
        const Query& q = f.queries[n++ & 4095];
        double lowerTol = 0, upperTol = 0, ideal = 0;
        f.lookupInSqlite(q, lowerTol, upperTol, ideal);
        benchmark::DoNotOptimize(ideal);
    }
}
BENCHMARK(BM_GetCriterionSqlite)->Iterations(1000000);

} // namespace

int main(int argc, char** argv)
{
    // At least 20 times faster than the prepared statement: ours / SQLite at most 0.05.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_GetCriterion/iterations:1000000",
                                       "BM_GetCriterionSqlite/iterations:1000000",
                                       0.05,
                                       "<= 0.05",
                                       {}}});
}
