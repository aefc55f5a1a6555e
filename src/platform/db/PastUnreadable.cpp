// The walk of a record source past the records the disk does not read (movePastUnreadable).
#include <SQLiteCpp/SQLiteCpp.h>
#include <limits>
#include <optional>

#include "platform/db/RecordSource.h"
#include "platform/db/RecordSourceParts.h"

namespace platform::db {

using namespace detail;

std::optional<std::int64_t> RecordSource::keyBeside(std::int64_t key, bool forward) {
    const int which = forward ? kNext : kPrevious;
    SQLite::Statement& st = conn_->prepared(conn_->keySql[which], conn_->keyStatements[which]);
    try {
        st.tryReset();
        st.bind(1, static_cast<int64_t>(key));
        const bool any = st.executeStep();
        const std::int64_t found = any ? st.getColumn(0).getInt64() : 0;
        st.tryReset();
        return any ? std::optional<std::int64_t>(found) : std::nullopt;
    } catch (const SQLite::Exception& e) {
        st.tryReset();
        raiseDb(e, conn_->path, conn_->handle());
    }
}

bool RecordSource::movePastUnreadable(bool forward, bool fromTheEnd) {
    requireOpen();
    constexpr std::int64_t kFirstKey = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kLastKey = std::numeric_limits<std::int64_t>::max();
    const int beside = forward ? kNext : kPrevious;
    // Only a read the disk failed is gone past; anything else fails the move.
    auto reads = [&](auto&& read) {
        try {
            read();
            return true;
        } catch (const DiskFault&) {
            return false;
        }
    };
    bool moved = false;
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        std::int64_t from = forward ? kFirstKey : kLastKey;
        const bool onRecord = pos_.place == Place::OnRecord || pos_.place == Place::OnDeleted;
        if (!fromTheEnd && onRecord)
            from = pos_.key;
        else if (!fromTheEnd && (pos_.place == Place::AfterLast) == forward)
            return;
        // Each round goes past one record or one run of keys the disk does not read.
        for (int round = 0; round < 64; ++round) {
            bool found = false;
            if (reads([&] { found = load(beside, from); })) {
                moved = found;
                return;
            }
            // Where its key reads, the record's own pages fail (a long field's): past it alone.
            std::optional<std::int64_t> key;
            if (reads([&] { key = keyBeside(from, forward); })) {
                if (!key) return;
                from = *key;
                continue;
            }
            // The page of the keys beside `from` fails: the nearest bound past it whose key reads,
            // by steps that double, then halve. No key of the page is read on the way.
            const auto past = [&](std::int64_t bound) { return reads([&] { keyBeside(bound, forward); }); };
            std::int64_t failing = from, step = 1, reading = 0;
            for (;;) {
                const std::int64_t bound = forward
                                               ? (failing > kLastKey - step ? kLastKey : failing + step)
                                               : (failing < kFirstKey + step ? kFirstKey : failing - step);
                if (past(bound)) {
                    reading = bound;
                    break;
                }
                if (bound == (forward ? kLastKey : kFirstKey)) return;
                failing = bound;
                if (step < kLastKey / 2) step *= 2;
            }
            while (forward ? reading - failing > 1 : failing - reading > 1) {
                const std::int64_t half = failing / 2 + reading / 2 + (failing % 2 + reading % 2) / 2;
                (past(half) ? reading : failing) = half;
            }
            // The keys from `reading` on lie past the page: the record at that key, or beside it.
            if (reads([&] { found = load(kAt, reading); }) && found) {
                moved = true;
                return;
            }
            from = reading;
        }
    });
    notify(Notice::RecordChanged);
    return moved;
}

}  // namespace platform::db
