// The moves of a record source: to a record, past the ends, by bookmark, and the finds.
#include <SQLiteCpp/SQLiteCpp.h>
#include <limits>
#include <optional>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"
#include "platform/db/RecordSourceParts.h"

namespace platform::db {

using namespace detail;

namespace {

using platform::RuntimeError;

constexpr std::int64_t kBeforeAll = std::numeric_limits<std::int64_t>::min();

// The smallest text greater than every text that starts with `prefix` (byte order), or
// nothing when no such bound exists (a prefix of 0xFF bytes only).
std::optional<std::string> prefixEnd(std::string prefix) {
    while (!prefix.empty()) {
        unsigned char last = static_cast<unsigned char>(prefix.back());
        if (last < 0xFF) {
            prefix.back() = static_cast<char>(last + 1);
            return prefix;
        }
        prefix.pop_back();
    }
    return std::nullopt;
}

}  // namespace

// ---- position ----

bool RecordSource::bof() const {
    requireOpen();
    return mode_ != EditMode::Add && pos_.bof;
}

bool RecordSource::eof() const {
    requireOpen();
    return mode_ != EditMode::Add && pos_.eof;
}

bool RecordSource::hasCurrent() const {
    if (!conn_) return false;
    if (mode_ == EditMode::Add) return true;
    readOwed();
    return pos_.place == Place::OnRecord;
}

void RecordSource::readOwed() const {
    if (!pos_.unread) return;
    // Only what the source stands on is read: the caller sees what it would have seen had the
    // record been read at the store. Never a const object: every source is a window's member
    // or a local.
    const_cast<RecordSource*>(this)->readNow();
}

void RecordSource::readNow() {
    pos_.unread = false;
    // A connection that let go has nothing to read again: the record shown before stays.
    if (!conn_->handle()) {
        valuesRead_.reset();
        return;
    }
    if (!load(kAt, pos_.key)) {
        values_.clear();
        pos_ = Position{Place::OnDeleted, false, false, pos_.key};
    }
}

bool RecordSource::load(int which, std::int64_t key) {
    SQLite::Statement* used = nullptr;
    try {
        // The record the connection last added, unchanged since: its key is read, and not
        // every field again.
        if (const auto& last = conn_->shared->lastStored;
            last.version && last.table == conn_->table && last.row.size() == conn_->fields.size()) {
            SQLite::Statement& st = conn_->prepared(conn_->keySql[which], conn_->keyStatements[which]);
            used = &st;
            st.tryReset();
            if (which >= kNext) st.bind(1, static_cast<int64_t>(key));
            const bool any = st.executeStep();
            const std::int64_t found = any ? st.getColumn(0).getInt64() : 0;
            st.tryReset();
            // The version read after the read began: a write by anyone else is counted by then.
            if (any && found == last.key && dataVersion(conn_->handle()) == last.version) {
                read_ = last.row;
                values_.swap(read_);
                pos_ = Position{Place::OnRecord, false, false, found};
                valuesRead_ = last.version;
                return true;
            }
        }
        used = &conn_->prepared(conn_->moveSql[which], conn_->moveStatements[which]);
        SQLite::Statement& st = *used;
        st.tryReset();
        if (which >= kNext) st.bind(1, static_cast<int64_t>(key));
        if (!st.executeStep()) {
            st.tryReset();
            return false;
        }
        // Read into the texts of an earlier record, whose room most values fit. A null has no
        // bytes: it reads as an empty text.
        const std::size_t n = conn_->fields.size();
        read_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SQLite::Column col = st.getColumn(static_cast<int>(i + 1));
            const auto* bytes = static_cast<const char*>(col.getBlob());
            read_[i].assign(bytes ? bytes : "", static_cast<std::size_t>(col.getBytes()));
        }
        const std::int64_t found = st.getColumn(0).getInt64();
        st.tryReset();  // ends the read, so that no snapshot is held between moves
        values_.swap(read_);
        pos_ = Position{Place::OnRecord, false, false, found};
        valuesRead_ = dataVersion(conn_->handle());
        return true;
    } catch (const SQLite::Exception& e) {
        if (used) used->tryReset();
        raiseDb(e, conn_->path, conn_->handle());
    }
}

bool RecordSource::tableEmpty() const {
    try {
        SQLite::Statement q(conn_->db(), "SELECT 1 FROM " + conn_->quotedTable + " LIMIT 1");
        return !q.executeStep();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

void RecordSource::placeAtEnd(Place place) {
    values_.clear();
    const bool empty = tableEmpty();
    if (place == Place::AfterLast)
        pos_ = Position{Place::AfterLast, empty, true, 0};
    else
        pos_ = Position{Place::BeforeFirst, true, empty, 0};
}

void RecordSource::moveFirst() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kFirst, 0)) raiseNoCurrent();
    });
    notify(Notice::RecordChanged);
}

void RecordSource::moveLast() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kLast, 0)) raiseNoCurrent();
    });
    notify(Notice::RecordChanged);
}

void RecordSource::moveNext() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (pos_.eof) raiseNoCurrent();
        const bool moved = pos_.place == Place::BeforeFirst ? load(kFirst, 0) : load(kNext, pos_.key);
        if (!moved) placeAtEnd(Place::AfterLast);
    });
    notify(Notice::RecordChanged);
}

void RecordSource::movePrevious() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (pos_.bof) raiseNoCurrent();
        const bool moved = pos_.place == Place::AfterLast ? load(kLast, 0) : load(kPrevious, pos_.key);
        if (!moved) placeAtEnd(Place::BeforeFirst);
    });
    notify(Notice::RecordChanged);
}

Bookmark RecordSource::bookmark() const {
    requireOpen();
    if (mode_ != EditMode::Add) readOwed();
    const Position& p = mode_ == EditMode::Add ? beforeAdd_ : pos_;
    if (p.place == Place::OnRecord) return Bookmark(p.key);
    if (p.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    raiseNoCurrent();
}

void RecordSource::moveTo(const Bookmark& mark) {
    requireOpen();
    if (!mark.isSet()) throw RuntimeError("Not a valid bookmark.");
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kAt, mark.key_)) throw RuntimeError("Record is deleted.");
    });
    notify(Notice::RecordChanged);
}

Bookmark RecordSource::lastModified() const {
    requireOpen();
    if (!lastModified_.isSet()) throw RuntimeError("No record has been stored.");
    return lastModified_;
}

std::int64_t RecordSource::recordCount() const {
    requireOpen();
    try {
        SQLite::Statement q(conn_->db(), "SELECT count(*) FROM " + conn_->quotedTable);
        q.executeStep();
        return q.getColumn(0).getInt64();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

// ---- finding ----

std::string RecordSource::findSql(const Criterion& criterion, std::size_t field) const {
    const std::string& o = conn_->order;
    const std::string f = quoteIdent(conn_->fields[field]);
    const std::string& t = conn_->quotedTable;
    if (criterion.kind == Criterion::Kind::Contains) {
        // lower() folds ASCII letters only, which is the rule wanted here.
        return "SELECT " + o + " FROM " + t + " WHERE instr(lower(coalesce(" + f +
               ", '')), lower(?2)) > 0 AND " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    }
    if (criterion.text.empty())
        return "SELECT " + o + " FROM " + t + " WHERE " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    // A range on the field, so that its index is used: [text, first text after the prefix).
    std::string sql = "SELECT min(" + o + ") FROM " + t + " WHERE " + f + " >= ?2";
    if (prefixEnd(criterion.text)) sql += " AND " + f + " < ?3";
    // The unary + keeps the planner from walking the key instead of the field's index.
    return sql + " AND +" + o + " > ?1";
}

std::optional<std::int64_t> RecordSource::findKey(const Criterion& criterion, std::int64_t after) const {
    const std::size_t field = fieldIndex(criterion.field);
    try {
        SQLite::Statement q(conn_->db(), findSql(criterion, field));
        q.bind(1, static_cast<int64_t>(after));
        if (q.getBindParameterCount() >= 2) q.bind(2, criterion.text);
        if (q.getBindParameterCount() >= 3) q.bind(3, *prefixEnd(criterion.text));
        if (!q.executeStep() || q.getColumn(0).isNull()) return std::nullopt;
        return q.getColumn(0).getInt64();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

std::string RecordSource::queryPlan(const Criterion& criterion) const {
    requireOpen();
    const std::size_t field = fieldIndex(criterion.field);
    try {
        SQLite::Statement q(conn_->db(), "EXPLAIN QUERY PLAN " + findSql(criterion, field));
        std::string plan;
        while (q.executeStep()) {
            if (!plan.empty()) plan += "; ";
            plan += q.getColumn(3).getString();
        }
        return plan;
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

void RecordSource::findFirst(const Criterion& criterion) {
    requireOpen();
    fieldIndex(criterion.field);
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        auto key = findKey(criterion, kBeforeAll);
        noMatch_ = !(key && load(kAt, *key));
    });
    notify(Notice::RecordChanged);
}

void RecordSource::findNext(const Criterion& criterion) {
    requireOpen();
    fieldIndex(criterion.field);
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        std::optional<std::int64_t> key;
        if (pos_.place == Place::BeforeFirst)
            key = findKey(criterion, kBeforeAll);
        else if (pos_.place != Place::AfterLast)
            key = findKey(criterion, pos_.key);
        noMatch_ = !(key && load(kAt, *key));
    });
    notify(Notice::RecordChanged);
}

}  // namespace platform::db
