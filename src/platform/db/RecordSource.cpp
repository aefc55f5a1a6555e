#include "platform/db/RecordSource.h"

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

using namespace detail;

namespace {

using platform::RuntimeError;

std::string lowerAscii(std::string_view s) { return platform::text::lower(s); }

}  // namespace

RecordSource::RecordSource() = default;

RecordSource::RecordSource(std::string databaseName, std::string recordSource)
    : databaseName_(std::move(databaseName)), recordSource_(std::move(recordSource)) {
    open();
}

RecordSource::~RecordSource() = default;

void RecordSource::setDatabaseName(std::string path) { databaseName_ = std::move(path); }
void RecordSource::setRecordSource(std::string table) { recordSource_ = std::move(table); }

bool RecordSource::isOpen() const { return conn_ != nullptr; }

void RecordSource::requireOpen() const {
    if (conn_) return;
    // What kept the last open from opening is what keeps this from working: told in its words.
    if (!openFailure_.empty()) throw RuntimeError(openFailure_);
    // The file as it is on disk, where its name can be resolved.
    std::string shown = databaseName_;
    try {
        if (!shown.empty()) shown = platform::files::resolvePath(shown);
    } catch (const std::exception&) {}
    throw RuntimeError(msg::notOpen(shown));
}

[[noreturn]] void RecordSource::raiseNoCurrent() const { throw RuntimeError("No current record."); }

void RecordSource::open(std::string databaseName, std::string recordSource) {
    databaseName_ = std::move(databaseName);
    recordSource_ = std::move(recordSource);
    open();
}

void RecordSource::open() {
    if (conn_) close();
    openFailure_.clear();
    try {
        openConnection();
    } catch (const std::exception& e) {
        openFailure_ = e.what();
        throw;
    }
}

void RecordSource::openConnection() {
    if (databaseName_.empty()) throw RuntimeError("No database name given.");
    if (recordSource_.empty()) throw RuntimeError("No table given for '" + databaseName_ + "'.");
    auto c = std::make_unique<Connection>();
    c->path = platform::files::resolvePath(databaseName_);
    if (!platform::files::isFile(c->path)) {
        // Hidden by a disk mounted on its way since the start: the file is not lost, and the
        // observer is told what brings it back.
        if (std::string hidden = platform::files::mountOnWay(c->path); !hidden.empty())
            throw RuntimeError(std::move(hidden));
        // What the last run had stored in it was kept: where, is said with it.
        const std::string kept = keptCopyOf(c->path);
        throw RuntimeError(kept.empty() ? msg::notFound(c->path)
                                        : msg::notFound(c->path) + msg::keptLine(kept));
    }
    // Not even read through a link out: the engine would keep its log and shared memory beside
    // the file the link leads to.
    platform::files::checkLinkOut(c->path);
    // A file whose check is under way is read meanwhile (the check only reads); a write to it
    // waits for the answer (damaged, which every write asks).
    c->shared = connection(c->path);
    c->refusal = c->shared->refusal;
    try {
        checkAtFirstOpen(c->path, c->db());
        const std::string key = lowerAscii(recordSource_);
        auto known = c->shared->tables.find(key);
        if (known == c->shared->tables.end())
            known = c->shared->tables.emplace(key, readTable(c->db(), recordSource_, c->path)).first;
        static_cast<TableInfo&>(*c) = known->second;
        // The first read prepares its statement now: a query the table cannot answer fails
        // the open, not a later move.
        c->prepared(c->moveSql[kFirst], c->moveStatements[kFirst]);
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c->path, c->handle());
    }
    conn_ = std::move(c);
    ++opening_;
    standOnFirst();
}

void RecordSource::standOnFirst() {
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    noMatch_ = false;
    pos_ = Position{};
    try {
        if (!load(kFirst, 0)) pos_ = Position{Place::BeforeFirst, true, true, 0};
    } catch (const DiskFault& e) {
        // The first record on a page the disk does not read: the table is not empty, and a move
        // goes on past it (movePastUnreadable). Told as the read met it.
        pos_ = Position{Place::BeforeFirst, false, false, 0};
        throw DiskFault(e.what());
    }
    notify(Notice::RecordChanged);
}

bool RecordSource::openedAsAnOpenWould() const {
    if (!conn_->refusal.empty() || !conn_->handle()) return false;
    if (!IgnoringCase{}(recordSource_, conn_->table)) return false;
    try {
        if (platform::files::resolvePath(databaseName_) != conn_->path) return false;
    } catch (const std::exception&) {
        return false;
    }
    return keptAsIs(*conn_->shared);
}

void RecordSource::close() {
    if (!conn_) return;
    showOnFailure([&] { leave(Notice::BeforeClose); });
    conn_.reset();
    mode_ = EditMode::None;
    values_.clear();
    pending_.clear();
    pos_ = Position{};
}

void RecordSource::refresh() {
    showOnFailure([&] {
        if (conn_) {
            leave(Notice::BeforeRefresh);
            // The file is still the one the run keeps the connection for: read again, not
            // opened anew (an open checks the file, its links and its medium, and reads its
            // table's description).
            if (openedAsAnOpenWould()) {
                standOnFirst();
                return;
            }
            conn_.reset();
            values_.clear();
            pos_ = Position{};
        }
        open();
    });
}

// ---- fields ----

const std::vector<std::string>& RecordSource::fieldNames() const {
    requireOpen();
    return conn_->fields;
}

bool RecordSource::hasField(std::string_view name) const {
    requireOpen();
    return conn_->byLowerName.contains(name);
}

std::size_t RecordSource::fieldIndex(std::string_view name) const {
    requireOpen();
    auto it = conn_->byLowerName.find(name);
    if (it == conn_->byLowerName.end())
        throw RuntimeError("Field '" + std::string(name) + "' not found in table '" + conn_->table + "'.");
    return it->second;
}

std::string RecordSource::field(std::string_view name) const { return valueAt(fieldIndex(name)); }

std::optional<std::size_t> RecordSource::fieldIndexIfAny(std::string_view name) const {
    requireOpen();
    const auto it = conn_->byLowerName.find(name);
    if (it == conn_->byLowerName.end()) return std::nullopt;
    return it->second;
}

const std::string& RecordSource::fieldAt(std::size_t index) const {
    requireOpen();
    if (index >= conn_->fields.size()) throw std::out_of_range("field index");
    return valueAt(index);
}

void RecordSource::setFieldAt(std::size_t index, std::string_view value) {
    requireOpen();
    if (index >= conn_->fields.size()) throw std::out_of_range("field index");
    setAt(index, value);
}

const std::string& RecordSource::valueAt(std::size_t i) const {
    if (mode_ == EditMode::Add) return pending_[i];
    readOwed();
    if (pos_.place == Place::OnRecord) {
        if (mode_ == EditMode::Edit && dirty_[i]) return pending_[i];
        return values_[i];
    }
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    raiseNoCurrent();
}

void RecordSource::setField(std::string_view name, std::string_view value) { setAt(fieldIndex(name), value); }

void RecordSource::setAt(std::size_t i, std::string_view value) {
    if (mode_ == EditMode::Add) {
        pending_[i].assign(value);
        dirty_[i] = true;
        return;
    }
    readOwed();
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    if (pos_.place != Place::OnRecord) raiseNoCurrent();
    if (mode_ == EditMode::None) {
        if (values_[i] == value) return;
        mode_ = EditMode::Edit;
        pending_ = values_;
        editedFrom_ = valuesRead_;
        dirty_.assign(values_.size(), false);
    }
    if (pending_[i] != value) {
        pending_[i].assign(value);
        dirty_[i] = true;
    }
}

// ---- changes ----

std::int64_t RecordSource::nextNumber(std::size_t field) const {
    SQLite::Statement q(conn_->db(), "SELECT coalesce(max(CAST(" + quoteIdent(conn_->fields[field]) +
                                         " AS INTEGER)), 0) + 1 FROM " + conn_->quotedTable);
    q.executeStep();
    return q.getColumn(0).getInt64();
}

void RecordSource::addNew() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        const std::size_t n = conn_->fields.size();
        std::vector<std::string> pending(n);
        std::vector<std::int64_t> numbered(n, 0);
        std::vector<bool> dirty(n, false);
        try {
            for (std::size_t i = 0; i < n; ++i) {
                if (!conn_->numbered[i]) continue;
                numbered[i] = nextNumber(i);
                pending[i] = std::to_string(numbered[i]);
                dirty[i] = true;
            }
        } catch (const SQLite::Exception& e) {
            raiseDb(e, conn_->path, conn_->handle());
        }
        pending_ = std::move(pending);
        dirty_ = std::move(dirty);
        numbered_ = std::move(numbered);
        beforeAdd_ = pos_;
        mode_ = EditMode::Add;
    });
    notify(Notice::RecordChanged);
}

void RecordSource::update() {
    requireOpen();
    notify(Notice::BeforeUpdate);
    if (mode_ == EditMode::None) return;
    showOnFailure([&] { storePending(); });
    notify(Notice::RecordChanged);
}

void RecordSource::cancelUpdate() {
    requireOpen();
    if (mode_ == EditMode::None) return;
    dropPending();
    notify(Notice::RecordChanged);
}

void RecordSource::restoreAfterAdd() {
    pos_ = beforeAdd_;
    // A connection that let go has nothing to read again: the record shown before stays.
    if (!conn_->handle()) return;
    if (pos_.place == Place::OnRecord) {
        // Read when it is used: a commit moves on to the stored record at once.
        pos_.unread = true;
    } else if (pos_.place == Place::BeforeFirst || pos_.place == Place::AfterLast) {
        placeAtEnd(pos_.place);
    }
}

void RecordSource::dropPending() {
    const EditMode was = mode_;
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    if (was == EditMode::Add) restoreAfterAdd();
}

bool RecordSource::damaged() const {
    // A check of the file under way answers first: nothing is written before it has.
    awaitCheck();
    const FileRecord* f = run().find(conn_->path);
    return f && f->damaged();
}

void RecordSource::awaitCheck() const {
    requireOpen();
    awaitAside(conn_->path, whileLockWaits);
}

void RecordSource::storePending() {
    Connection& c = *conn_;
    refuseWrites();
    try {
        if (mode_ == EditMode::Add) {
            Transaction tx(c);
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                // A number handed out by add new is taken again inside the transaction, in
                // case another source stored a record meanwhile.
                if (c.numbered[i] && pending_[i] == std::to_string(numbered_[i]))
                    pending_[i] = std::to_string(nextNumber(i));
            }
            SQLite::Statement& st = c.prepared(c.insertSql, c.insertStatement);
            st.tryReset();
            // Every parameter is bound, a field not given as null; the texts are read from
            // `pending_`, which stands until the statement is reset.
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                if (dirty_[i])
                    st.bindNoCopy(static_cast<int>(i + 1), pending_[i]);
                else
                    st.bind(static_cast<int>(i + 1));
            }
            const auto changesBefore = sqlite3_total_changes64(c.handle()->getHandle());
            {
                ScopeExit reset([&] { st.tryReset(); });
                st.exec();
            }
            // The one record added, and nothing else changed (by a trigger).
            const bool alone = sqlite3_total_changes64(c.handle()->getHandle()) == changesBefore + 1;
            const std::int64_t key = c.db().getLastInsertRowid();
            if (owedWithUpdate_) addToJournal(*owedWithUpdate_);
            tx.commit();
            remember(key, &pending_, true);
            written();
            // In the log of a file the disk does not read whole: kept beside it as well, before
            // anybody is told it was stored.
            if (FileRecord& f = run().file(c.path); f.heldUnreadable() && owesAdded(c.path, c.table)) {
                try {
                    f.oweWhatTheRunAdded(true);
                } catch (const std::exception& e) {
                    run().notices.push_back(e.what());
                }
            }
            if (alone) lastStored(key, std::move(pending_));
            lastModified_ = Bookmark(key);
            mode_ = EditMode::None;
            pending_.clear();
            dirty_.clear();
            restoreAfterAdd();
            return;
        }
        if (mode_ == EditMode::Edit) {
            std::string sql;
            std::vector<std::size_t> changed;
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                if (!dirty_[i]) continue;
                sql += (changed.empty() ? "" : ", ") + quoteIdent(c.fields[i]) + " = ?";
                changed.push_back(i);
            }
            const std::int64_t key = pos_.key;
            if (!changed.empty()) {
                Transaction tx(c);
                // The record edited is the file's as it is now (nobody has written it since it was
                // read): stored, it is known whole.
                const bool fromNow = editedFrom_ && dataVersion(c.handle()) == editedFrom_;
                const auto changesBefore = sqlite3_total_changes64(c.handle()->getHandle());
                // Kept for the connection: the past hours change the same fields at every report.
                SQLite::Statement& st =
                    c.prepared("UPDATE " + c.quotedTable + " SET " + sql + " WHERE " + c.order + " = ?");
                st.tryReset();
                ScopeExit reset([&] { st.tryReset(); });
                int p = 1;
                for (std::size_t i : changed) st.bindNoCopy(p++, pending_[i]);
                st.bind(p, static_cast<int64_t>(key));
                if (st.exec() == 0) {
                    // Deleted behind this source's back: there is nothing to write into.
                    mode_ = EditMode::None;
                    pending_.clear();
                    dirty_.clear();
                    values_.clear();
                    pos_ = Position{Place::OnDeleted, false, false, key};
                    throw RuntimeError("Record is deleted.");
                }
                const bool alone = sqlite3_total_changes64(c.handle()->getHandle()) == changesBefore + 1;
                if (owedWithUpdate_) addToJournal(*owedWithUpdate_);
                tx.commit();
                remember(key, &pending_);
                // The observer's correction stands over the form an end before tied at this key.
                if (owesAdded(c.path, c.table)) {
                    try {
                        dropTiedAt(c.path, c.table, key);
                    } catch (const std::exception& e) {
                        // Left tied: the next start keeps the form found here aside, and tells it.
                        run().notices.push_back(e.what());
                    }
                }
                written();
                if (fromNow && alone) lastStored(key, pending_);
                lastModified_ = Bookmark(key);
            } else if (owedWithUpdate_) {
                Transaction tx(c);
                addToJournal(*owedWithUpdate_);
                tx.commit();
                written();
            }
            mode_ = EditMode::None;
            // What was stored, until the record is read again at its next use (the engine may
            // hold a value otherwise than it was given).
            if (!pending_.empty()) values_ = std::move(pending_);
            valuesRead_.reset();
            pending_.clear();
            dirty_.clear();
            pos_.unread = true;
        }
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c.path, c.handle(), Use::Writing);
    }
}

void RecordSource::deleteCurrent() {
    requireOpen();
    if (mode_ == EditMode::Add) {
        dropPending();
        notify(Notice::RecordChanged);
        return;
    }
    readOwed();
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    if (pos_.place != Place::OnRecord) raiseNoCurrent();
    refuseWrites();
    try {
        Transaction tx(*conn_);
        SQLite::Statement st(conn_->db(),
                             "DELETE FROM " + conn_->quotedTable + " WHERE " + conn_->order + " = ?1");
        st.bind(1, static_cast<int64_t>(pos_.key));
        st.exec();
        tx.commit();
        remember(pos_.key, nullptr);
        written();
        // Deleted by the observer: no longer owed to a file the disk did not read.
        if (owesAdded(conn_->path, conn_->table)) {
            try {
                dropOwed(conn_->path, conn_->table, conn_->fields, values_);
            } catch (const std::exception& e) {
                run().notices.push_back(e.what());
            }
        }
    } catch (const SQLite::Exception& e) {
        // Nothing deleted: an edit pending on the record stays pending.
        raiseDb(e, conn_->path, conn_->handle(), Use::Writing);
    }
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    values_.clear();
    pos_.place = Place::OnDeleted;
    notify(Notice::RecordChanged);
}

// ---- watchers ----

int RecordSource::watch(Watcher watcher) {
    const int id = nextWatcher_++;
    watchers_.emplace(id, std::move(watcher));
    return id;
}

void RecordSource::unwatch(int id) { watchers_.erase(id); }

void RecordSource::notify(Notice notice) {
    // A copy: a watcher may add or remove watchers while it runs.
    std::vector<Watcher> current;
    current.reserve(watchers_.size());
    for (const auto& [id, w] : watchers_) current.push_back(w);
    for (const auto& w : current) w(notice);
}

void RecordSource::leave(Notice notice) {
    notify(notice);
    if (mode_ == EditMode::None) return;
    if (pendingOnLeave_ == PendingOnLeave::Store)
        storePending();
    else
        dropPending();
}

}  // namespace platform::db
