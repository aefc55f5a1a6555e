/*
 * Builds a new database complete with tables, indexes and first records, and gives it its final
 * name only once it is whole. The caller's path is resolved and checked, then the engine works on
 * a temporary file, which fillTables fills in a single transaction. Closing the engine, syncing
 * the file, renaming it and syncing the folder must follow in that order. A failure on the way
 * removes the temporary file and its companions, and errors name the path asked for.
 */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"

namespace platform::db {

using namespace detail;

// ---- creating databases ----

void detail::fillTables(SQLite::Database& db, const std::vector<TableDef>& tables) {
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    // Born with a mark of its own: no two files the program makes start alike.
    db.exec("PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(nextWriteMark(0))));
    for (const auto& table : tables) {
        const std::string t = quoteIdent(table.name);
        std::string create =
            "CREATE TABLE " + t + " (" + quoteIdent(kOrderColumn) + " INTEGER PRIMARY KEY AUTOINCREMENT";
        std::string insert = "INSERT INTO " + t + " (";
        std::string params;
        // Columns a and b, b numbered, add a TEXT and b TEXT AUTONUMBER to the table, and both
        // names with "?, ?" to the insert. The order column stays out of the insert, so the engine
        // numbers the rows itself.
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const auto& col = table.columns[i];
            create += ", " + quoteIdent(col.name) + (col.numbered ? " TEXT AUTONUMBER" : " TEXT");
            insert += (i ? ", " : "") + quoteIdent(col.name);
            params += (i ? ", ?" : "?");
        }
        db.exec(create + ")");
        for (const auto& col : table.indexed) {
            db.exec("CREATE INDEX " + quoteIdent(table.name + "_" + col) + " ON " + t + " (" +
                    quoteIdent(col) + ")");
        }
        if (table.rows.empty()) continue;
        SQLite::Statement st(db, insert + ") VALUES (" + params + ")");
        for (const auto& row : table.rows) {
            // Checked before binding: a reset keeps the old bindings, so a shorter row would
            // silently take values from the row before. The throw leaves the transaction
            // uncommitted, which rolls it back.
            if (row.size() != table.columns.size())
                throw RuntimeError("A first record of table '" + table.name + "' does not match its fields.");
            st.reset();
            for (std::size_t i = 0; i < row.size(); ++i) st.bind(static_cast<int>(i + 1), row[i]);
            st.exec();
        }
    }
    tx.commit();
}

void createDatabase(std::string_view path, const std::vector<TableDef>& tables) {
    const std::string resolved = platform::files::resolvePath(path);
    if (platform::files::exists(resolved)) throw RuntimeError("File already exists: " + resolved);
    const std::string folder = parentOf(resolved);
    if (!platform::files::isFolder(folder)) throw RuntimeError(platform::files::msg::pathNotFound(resolved));
    // Must lie on the target's file system, as a rename cannot cross to another. mkstemp writes
    // the name it chose into this string.
    std::string temp = platform::files::temporaryTemplate(resolved);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw RuntimeError(msg::cannotCreate(resolved));
    ::close(fd);
    auto removeTemp = [&] {
        ::unlink(temp.c_str());
        ::unlink((temp + "-wal").c_str());
        ::unlink((temp + "-shm").c_str());
    };
    try {
        // Gone before the failure is judged, so that a full disk is told as it is.
        platform::ScopeFail dropTemp(removeTemp);
        {
            // The inner block closes this connection before the sync: the close folds the log into
            // the file, and the rename moves that file alone.
            SQLite::Database db(temp, SQLite::OPEN_READWRITE);
            db.exec("PRAGMA journal_mode = WAL");
            db.exec("PRAGMA synchronous = FULL");
            fillTables(db, tables);
        }
        syncPath(temp, false);
        // Never over a file that appeared meanwhile (another start of the program): the
        // rename refuses to replace; where the file system cannot refuse, check first.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, resolved.c_str(), RENAME_NOREPLACE) != 0) {
            const int err = errno;
            if (err == EEXIST) throw RuntimeError("File already exists: " + resolved);
            if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
                throw RuntimeError(msg::cannotCreate(resolved));
            if (platform::files::exists(resolved)) throw RuntimeError("File already exists: " + resolved);
            if (::rename(temp.c_str(), resolved.c_str()) != 0)
                throw RuntimeError(msg::cannotCreate(resolved));
        }
        // Makes the new name itself durable; syncing the file covered only its contents.
        syncPath(folder, true);
    } catch (const SQLite::Exception& e) {
        raiseDb(e, resolved);
    }
}

}  // namespace platform::db
