#pragma once
// The archive of a station that has kept it for years, for the benchmarks that need one.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <string>

namespace bench {

// `records` short reports added to table KASHF of `db`, in one transaction.
inline void fillArchive(SQLite::Database& db, std::int64_t records) {
    SQLite::Transaction t(db);
    SQLite::Statement insert(db, "INSERT INTO KASHF (yymmddttgg, TYPEREPORT, COODSYN) VALUES (?, ?, ?)");
    for (std::int64_t n = 0; n < records; ++n) {
        insert.bind(1, std::to_string(80000000 + n) + "  ");
        insert.bind(2, "SYNOP    ");
        insert.bind(3, std::string(120, 'S') + std::to_string(n));
        insert.exec();
        insert.reset();
    }
    t.commit();
}

}  // namespace bench
