#include <SQLiteCpp/SQLiteCpp.h>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSourceParts.h"

namespace platform::db {

using namespace detail;

namespace {

constexpr const char* kJournalTable = "_journal";
const std::string kExistsSql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1";
const std::string kReadSql =
    std::string("SELECT id, batch, kind, target, content, mark FROM ") + kJournalTable + " ORDER BY id";
const std::string kMakeSql = std::string("CREATE TABLE IF NOT EXISTS ") + kJournalTable +
                             " (id INTEGER PRIMARY KEY AUTOINCREMENT, batch TEXT, kind TEXT,"
                             " target TEXT, content TEXT, mark INTEGER)";
const std::string kAddSql = std::string("INSERT INTO ") + kJournalTable +
                            " (batch, kind, target, content, mark) VALUES (?, ?, ?, ?, ?)";
const std::string kForgetSql = std::string("DELETE FROM ") + kJournalTable + " WHERE id = ?1";

}  // namespace

// ---- the journal of owed writes ----

void RecordSource::addToJournal(const std::vector<JournalEntry>& owed) {
    // Prepared once per connection, and stepped every time: a journal made in a transaction
    // that was then rolled back (or dropped by someone else) is made again.
    SQLite::Statement& make = conn_->prepared(kMakeSql, conn_->journalStatements.make);
    {
        ScopeExit reset([&] { make.tryReset(); });
        make.tryReset();
        make.exec();
    }
    SQLite::Statement& st = conn_->prepared(kAddSql, conn_->journalStatements.add);
    ScopeExit reset([&] { st.tryReset(); });
    for (const JournalEntry& e : owed) {
        st.tryReset();
        // `owed` stands until the statement is stepped, and each use binds every parameter.
        st.bindNoCopy(1, e.batch);
        st.bindNoCopy(2, e.kind);
        st.bindNoCopy(3, e.target);
        st.bindNoCopy(4, e.content);
        st.bind(5, static_cast<int64_t>(e.mark));
        st.exec();
    }
}

void RecordSource::update(const std::vector<JournalEntry>& owed) {
    requireOpen();
    if (mode_ == EditMode::None) notify(Notice::BeforeUpdate);
    if (mode_ == EditMode::None) {
        // Nothing of the record to store: the journal alone, in its own transaction.
        refuseWrites();
        try {
            Transaction tx(*conn_);
            addToJournal(owed);
            tx.commit();
            written();
        } catch (const SQLite::Exception& e) {
            raiseDb(e, conn_->path, conn_->handle(), Use::Writing);
        }
        return;
    }
    owedWithUpdate_ = &owed;
    ScopeExit done([&] { owedWithUpdate_ = nullptr; });
    update();
}

std::vector<JournalEntry> RecordSource::journal() const {
    requireOpen();
    std::vector<JournalEntry> entries;
    auto exists = [&] {
        SQLite::Statement& st = conn_->prepared(kExistsSql, conn_->journalStatements.exists);
        ScopeExit reset([&] { st.tryReset(); });
        st.tryReset();
        st.bind(1, kJournalTable);
        return st.executeStep();
    };
    try {
        // Asked until the journal is found once: one dropped since fails its read, and is asked then.
        if (!conn_->journalStatements.read && !exists()) return entries;
        SQLite::Statement& q = conn_->prepared(kReadSql, conn_->journalStatements.read);
        // Reset at once: a statement left stepping would hold the file's read lock.
        ScopeExit reset([&] { q.tryReset(); });
        q.tryReset();
        while (q.executeStep()) {
            JournalEntry e;
            e.id = q.getColumn(0).getInt64();
            e.batch = q.getColumn(1).getString();
            e.kind = q.getColumn(2).getString();
            e.target = q.getColumn(3).getString();
            e.content = q.getColumn(4).getString();
            e.mark = q.getColumn(5).getInt64();
            entries.push_back(std::move(e));
        }
    } catch (const SQLite::Exception& e) {
        bool gone = false;
        try {
            gone = !exists();
        } catch (const SQLite::Exception&) {
            // The read's own failure is the one told.
        }
        if (!gone) raiseDb(e, conn_->path, conn_->handle());
        entries.clear();
    }
    return entries;
}

void RecordSource::forget(const std::vector<std::int64_t>& journalIds) {
    requireOpen();
    if (journalIds.empty()) return;
    refuseWrites();
    try {
        // Forgetting need not wait for the disk: an entry forgotten and then lost again is
        // found done when it is replayed. Run as text each time: the engine sets this pragma
        // when it prepares it, so a statement kept would set it once only.
        conn_->db().exec("PRAGMA synchronous = NORMAL");
        struct Full {
            SQLite::Database& db;
            ~Full() {
                try {
                    db.exec("PRAGMA synchronous = FULL");
                } catch (const SQLite::Exception&) {}
            }
        } full{conn_->db()};
        Transaction tx(*conn_);
        SQLite::Statement& st = conn_->prepared(kForgetSql, conn_->journalStatements.forget);
        ScopeExit reset([&] { st.tryReset(); });
        for (std::int64_t id : journalIds) {
            st.tryReset();
            st.bind(1, static_cast<int64_t>(id));
            st.exec();
        }
        tx.commit();
        written();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle(), Use::Writing);
    }
}

std::uint32_t RecordSource::writeMark() const {
    requireOpen();
    try {
        SQLite::Statement& read = conn_->prepared("PRAGMA user_version");
        read.tryReset();
        ScopeExit reset([&] { read.tryReset(); });
        return read.executeStep() ? static_cast<std::uint32_t>(read.getColumn(0).getInt()) : 0U;
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

}  // namespace platform::db
