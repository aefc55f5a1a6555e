// What a connection knows of its tables: their fields, their order and the statements that read
// and add their records (readTable), and the engine's version of a file (dataVersion).
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <optional>
#include <string>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/text/Text.h"

namespace platform::db::detail {

// Identifiers cannot be bound as parameters, so names go into the SQL text through here. Doubling
// an inner quote keeps it part of the name: a"b becomes "a""b".
std::string quoteIdent(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q.push_back('"');
        q.push_back(c);
    }
    q.push_back('"');
    return q;
}

// Gives no value for a null connection or when SQLite refuses the request. The number means
// something only when compared with an earlier one from the same connection.
std::optional<unsigned> dataVersion(SQLite::Database* db) {
    unsigned version = 0;
    if (!db ||
        sqlite3_file_control(db->getHandle(), "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return version;
}

TableInfo readTable(SQLite::Database& db, const std::string& recordSource, const std::string& path) {
    TableInfo c;
    {
        SQLite::Statement q(db,
                            "SELECT name FROM sqlite_master WHERE type = 'table' "
                            "AND name = ?1 COLLATE NOCASE");
        q.bind(1, recordSource);
        if (!q.executeStep()) throw RuntimeError(msg::missingTable(recordSource, path));
        // Keeps the spelling the schema uses, which may differ in case from the requested one; the
        // statements below are built from it.
        c.table = q.getColumn(0).getString();
    }
    c.quotedTable = quoteIdent(c.table);
    // Stands unless the loop finds kOrderColumn as an INTEGER primary key.
    c.order = "rowid";
    {
        SQLite::Statement q(db, "PRAGMA table_info(" + c.quotedTable + ")");
        while (q.executeStep()) {
            const std::string name = q.getColumn(1).getString();
            const std::string type = platform::text::upper(q.getColumn(2).getString());
            const bool pk = q.getColumn(5).getInt() != 0;
            if (platform::text::lower(name) == kOrderColumn) {
                if (pk && type == "INTEGER") {
                    c.order = quoteIdent(name);
                    // Skipping the column keeps it out of fields, so the insert does not name it
                    // and SQLite assigns its value. Without that key and type it is an ordinary
                    // field.
                    continue;
                }
            }
            // A text given to a column of another affinity may be kept as a number.
            const bool textAffinity =
                type.find("INT") == std::string::npos &&
                (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
                 type.find("TEXT") != std::string::npos);
            const bool noAffinity = type.empty() || (type.find("BLOB") != std::string::npos &&
                                                     type.find("INT") == std::string::npos);
            if (!textAffinity && !noAffinity) c.storedAsGiven = false;
            // The size before push_back is the index this field is about to take.
            c.byLowerName.emplace(platform::text::lower(name), c.fields.size());
            c.fields.push_back(name);
            c.numbered.push_back(type.find("AUTONUMBER") != std::string::npos);
        }
    }
    // The order value is result column 0, so fields[i] is read from column i + 1.
    std::string select = "SELECT " + c.order;
    for (const auto& f : c.fields) select += ", " + quoteIdent(f);
    select += " FROM " + c.quotedTable;
    const std::string& o = c.order;
    std::array<std::string, 5> where;
    where[kFirst] = " ORDER BY " + o + " LIMIT 1";
    where[kLast] = " ORDER BY " + o + " DESC LIMIT 1";
    where[kNext] = " WHERE " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    where[kPrevious] = " WHERE " + o + " < ?1 ORDER BY " + o + " DESC LIMIT 1";
    where[kAt] = " WHERE " + o + " = ?1";
    // Both statements of a move share one tail, so they pick the same record; keySql reads only
    // its order value.
    for (std::size_t i = 0; i < where.size(); ++i) {
        c.moveSql[i] = select + where[i];
        c.keySql[i] = "SELECT " + o + " FROM " + c.quotedTable + where[i];
    }
    std::string insert = "INSERT INTO " + c.quotedTable + " (";
    std::string params;
    // Two fields A and B give ("A", "B") VALUES (?, ?), so fields[i] binds to parameter i + 1.
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
        insert += (i ? ", " : "") + quoteIdent(c.fields[i]);
        params += (i ? ", ?" : "?");
    }
    insert += ") VALUES (" + params + ")";
    // SQLite does not accept an empty column list.
    if (c.fields.empty()) insert = "INSERT INTO " + c.quotedTable + " DEFAULT VALUES";
    c.insertSql = insert;
    return c;
}

}  // namespace platform::db::detail
