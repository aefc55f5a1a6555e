#pragma once
// The archive of a station that has kept it for years, for the benchmarks that need one.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/Tables.h"

namespace bench {

// The statement that adds a report to table KASHF with the fields `fields`, in their order.
inline std::string insertInto(const std::vector<std::string_view>& fields) {
    std::string sql = "INSERT INTO KASHF (";
    std::string params;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sql += (i ? ", \"" : "\"") + std::string(fields[i]) + "\"";
        params += i ? ", ?" : "?";
    }
    return sql + ") VALUES (" + params + ")";
}

// Every field of a report, in the table's order.
inline std::vector<std::string_view> allFields() {
    std::vector<std::string_view> fields;
    for (const auto& f : records::kKashfFields) fields.push_back(f.name);
    return fields;
}

// `count` reports added to table KASHF of `db`, in one transaction: the fields `fields`,
// field i of report n holding `value(n, i)`.
template <class Value>
void fillArchive(SQLite::Database& db, std::int64_t count, const std::vector<std::string_view>& fields,
                 Value value) {
    SQLite::Transaction t(db);
    SQLite::Statement insert(db, insertInto(fields));
    for (std::int64_t n = 0; n < count; ++n) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string v = value(n, i);
            insert.bind(static_cast<int>(i + 1), v);
        }
        insert.exec();
        insert.reset();
    }
    t.commit();
}

// `count` short reports: a key, a type and a SYNOP each.
inline void fillArchive(SQLite::Database& db, std::int64_t count) {
    fillArchive(db, count, {"yymmddttgg", "TYPEREPORT", "COODSYN"}, [](std::int64_t n, std::size_t i) {
        switch (i) {
            case 0:
                return std::to_string(80000000 + n) + "  ";
            case 1:
                return std::string("SYNOP    ");
            default:
                return std::string(120, 'S') + std::to_string(n);
        }
    });
}

}  // namespace bench
