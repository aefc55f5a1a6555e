// Answers about paths kept from one event to the next while the kernel tells of no change
// that could alter them. A folder's time of change cannot say as much: the program's own
// files change its folders at every save, within one step of the clock.
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <compare>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/files/Places.h"
#include "platform/text/Text.h"

namespace platform::files::detail {

namespace {

// A folder on a disk another computer may write: the kernel tells only of this computer's
// changes there (and through FUSE, of those it passes on).
bool sharedOverNetwork(const std::string& folder) {
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
        case FUSE_SUPER_MAGIC:
        case V9FS_MAGIC:
        case AFS_SUPER_MAGIC:
        case AFS_FS_MAGIC:
        case CEPH_SUPER_MAGIC:
        case CODA_SUPER_MAGIC:
        case NCP_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

class Kept;
Kept& kept();

class Kept {
public:
    // A child after a fork touches nothing: another thread may have held the lock.
    Kept() {
        ::pthread_atfork(nullptr, nullptr, [] { kept().forked(); });
    }

    std::string find(const std::string& key) {
        if (forked_) return "";
        const std::lock_guard lock(mutex_);
        if (fd_ < 0) return "";
        auto it = found_.find(key);
        // The news is read once in an event (which keeps its answers anyway), before its first
        // look-up: news read in the middle of one (the program's own last writes) would keep it
        // from being kept. Outside events only when there is an answer it may take back.
        if (placesKept > 0 ? !newsRead_ : it != found_.end()) {
            readNews();
            newsRead_ = placesKept > 0;
            it = found_.find(key);
        }
        askedAt_ = watchesMade_;
        newsAtAsking_ = newsReads_;
        return it == found_.end() ? "" : it->second.answer;
    }

    void keep(const std::string& key, const std::string& answer, const std::vector<KeptNeed>& needs) {
        if (forked_) return;
        const std::lock_guard lock(mutex_);
        keepLocked(key, answer, needs);
    }

    // The entry of `folder` spelled like `name`: the exact spelling, else the first in byte
    // order of those spelled so letter case aside, else "" (none); nothing when its names are
    // not kept.
    std::optional<std::string> entry(const std::string& folder, std::string_view name) {
        if (forked_) return std::nullopt;
        const std::lock_guard lock(mutex_);
        if (fd_ < 0) return std::nullopt;
        if (const auto f = byFolder_.find(folder); f == byFolder_.end() || !watches_[f->second].listed)
            return std::nullopt;
        // The program's own last change in it included.
        readNews();
        const auto f = byFolder_.find(folder);
        if (f == byFolder_.end() || !watches_[f->second].listed || !found_.contains(namesKey(folder)))
            return std::nullopt;
        const auto& names = watches_[f->second].names;
        const auto it = names.find(text::lower(name));
        if (it == names.end()) return std::string();
        if (it->second.contains(std::string(name))) return std::string(name);
        return *it->second.begin();
    }
    // The names of `folder`, listed after this thread's last find, kept while the kernel tells
    // of each one made, taken away or moved, and of no folder on its way moving (the path would
    // name another folder): only in a folder watched for its names since before.
    void keepNames(const std::string& folder, std::vector<std::string> listed) {
        if (forked_) return;
        const std::lock_guard lock(mutex_);
        if (fd_ < 0 || !folder.starts_with('/')) return;
        const auto f = byFolder_.find(folder);
        if (f == byFolder_.end() || !watches_[f->second].byName) return;
        if (!keepLocked(namesKey(folder), "listed", foldersStanding(folder))) return;
        Watch& w = watches_[f->second];
        w.names.clear();
        for (std::string& name : listed) w.names[text::lower(name)].insert(std::move(name));
        w.listed = true;
    }
    // Never again after a fork in the child: the kernel's news is shared with the parent.
    void forked() { forked_ = true; }
    void eventEnded() { newsRead_ = false; }

private:
    static std::string namesKey(const std::string& folder) { return "names " + folder; }

    // Whether the answer was kept.
    bool keepLocked(const std::string& key, const std::string& answer, const std::vector<KeptNeed>& needs) {
        if (forked_ || unwatchable_ || needs.empty()) return false;
        struct Watched {
            int wd;
            const KeptNeed* need;
        };
        std::vector<Watched> watched;
        bool before = true;
        for (const KeptNeed& need : needs) {
            const int wd = watch(need.folder, !need.name.empty(), before);
            if (wd >= 0) watched.push_back({wd, &need});
        }
        if (watched.size() != needs.size()) return false;
        // A folder watched only since the look-up began may have changed unseen before it was:
        // looked up again next time, when its news covers the whole look-up. News read since
        // (by another thread) may have told of a change before the answer could be dropped.
        if (!before || newsReads_ != newsAtAsking_) return false;
        forget(key);
        if (found_.size() >= 4096) forgetAll();
        Answer& a = found_[key];
        a.answer = answer;
        for (const auto& [wd, need] : watched) {
            watches_[wd].needs.insert(
                {key, need->caseless ? text::lower(need->name) : need->name, need->caseless});
            a.watches.push_back(wd);
        }
        // A change since the look-up is in the news still unread: it drops the answer before
        // it is given.
        return true;
    }

    struct Need {
        std::string key;
        std::string name;  // "" for the folder itself
        bool caseless = false;
        auto operator<=>(const Need&) const = default;
    };
    struct Answer {
        std::string answer;
        std::vector<int> watches;  // those holding its needs
    };
    struct Watch {
        std::string folder;
        bool byName = false;
        unsigned long made = 0;
        std::set<Need> needs;  // by key: an answer's are found at once
        // The folder's names by their lower case, once listed: kept up to date by the news.
        bool listed = false;
        std::unordered_map<std::string, std::set<std::string>> names;
    };

    // The watch of `folder` (-1 when there is none yet); `before` false when there is none or
    // it is newer than the look-up. A missing one is asked for aside: a watch for the names of a
    // folder with many (a temporary folder, years of reports) makes the kernel mark each of them,
    // and no event, the start's least of all, is to wait for that.
    int watch(const std::string& folder, bool byName, bool& before) {
        if (const auto it = byFolder_.find(folder); it != byFolder_.end()) {
            Watch& w = watches_[it->second];
            if (w.byName || !byName) {
                before = before && w.made <= askedAt_;
                return it->second;
            }
        }
        before = false;
        if (std::find(wanted_.begin(), wanted_.end(), std::pair(folder, byName)) == wanted_.end())
            wanted_.emplace_back(folder, byName);
        if (!working_) {
            try {
                std::thread([this] { makeWatches(); }).detach();
                working_ = true;
            } catch (const std::system_error&) {
                // No thread to be had: nothing is kept, and the look-ups go on as they are.
                unwatchable_ = true;
                wanted_.clear();
            }
        }
        return -1;
    }

    // Aside: the news opened, and the watches asked for made.
    void makeWatches() {
        std::unique_lock lock(mutex_);
        if (fd_ < 0 && !forked_) {
            lock.unlock();
            const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            lock.lock();
            if (fd < 0 || forked_) {
                if (fd >= 0) ::close(fd);
                unwatchable_ = true;
            } else {
                fd_ = fd;
            }
        }
        while (fd_ >= 0 && !forked_ && !wanted_.empty()) {
            const auto [folder, byName] = wanted_.back();
            wanted_.pop_back();
            // A folder watched for its names is told of attributes as well: its own include its
            // count of names, and an empty folder put in its place by a rename is told of that way.
            // One watched only for standing where it is holds the next folder on the way, and
            // cannot be replaced so; its names' attributes (a busy temporary folder's) are not asked.
            std::uint32_t mask = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_ADD;
            if (byName) mask |= IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
            const int fd = fd_;
            lock.unlock();
            const int wd = sharedOverNetwork(folder) ? -1 : ::inotify_add_watch(fd, folder.c_str(), mask);
            lock.lock();
            if (wd < 0) continue;
            Watch& w = watches_[wd];
            if (!w.folder.empty() && w.folder != folder) byFolder_.erase(w.folder);
            w.folder = folder;
            w.byName = w.byName || byName;
            w.made = ++watchesMade_;
            byFolder_[folder] = wd;
        }
        wanted_.clear();
        working_ = false;
    }

    void forgetAll() {
        found_.clear();
        for (auto& [wd, w] : watches_) {
            w.needs.clear();
            w.listed = false;
            w.names.clear();
        }
    }
    // The answer of `key` and its needs in every watch: none is left behind to be searched.
    void forget(const std::string& key) {
        const auto it = found_.find(key);
        if (it == found_.end()) return;
        for (int wd : it->second.watches)
            if (const auto w = watches_.find(wd); w != watches_.end()) {
                auto& needs = w->second.needs;
                auto from = needs.lower_bound(Need{key, "", false});
                auto to = from;
                while (to != needs.end() && to->key == key) ++to;
                needs.erase(from, to);
            }
        found_.erase(it);
    }
    void dropAll(int wd) {
        const auto it = watches_.find(wd);
        if (it == watches_.end()) return;
        std::vector<std::string> keys;
        for (const Need& need : it->second.needs) keys.push_back(need.key);
        for (const std::string& key : keys) forget(key);
        it->second.listed = false;
        it->second.names.clear();
    }
    void forgetWatch(int wd) {
        dropAll(wd);
        const auto it = watches_.find(wd);
        if (it == watches_.end()) return;
        if (const auto f = byFolder_.find(it->second.folder); f != byFolder_.end() && f->second == wd)
            byFolder_.erase(f);
        watches_.erase(it);
    }
    void dropNamed(int wd, const char* name, std::uint32_t mask) {
        const auto it = watches_.find(wd);
        if (it == watches_.end()) return;
        const std::string exact = name, lower = text::lower(exact);
        if (it->second.listed) {
            auto& names = it->second.names;
            if (mask & (IN_CREATE | IN_MOVED_TO)) {
                names[lower].insert(exact);
            } else if (mask & (IN_DELETE | IN_MOVED_FROM)) {
                if (const auto n = names.find(lower);
                    n != names.end() && n->second.erase(exact) > 0 && n->second.empty())
                    names.erase(n);
            }
        }
        std::vector<std::string> keys;
        for (const Need& need : it->second.needs)
            if (!need.name.empty() && need.name == (need.caseless ? lower : exact)) keys.push_back(need.key);
        for (const std::string& key : keys) forget(key);
    }

    // Counted only when it told of something: news read by a look-up that was empty cannot have
    // taken a change away from an answer about to be kept.
    void readNews() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                // Nothing more, or the news cannot be read: then nothing may be trusted.
                if (n < 0 && errno != EAGAIN) {
                    ++newsReads_;
                    forgetAll();
                }
                return;
            }
            ++newsReads_;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {
                    forgetAll();
                } else if (e->mask & (IN_IGNORED | IN_UNMOUNT)) {
                    forgetWatch(e->wd);
                } else if (e->mask & (IN_MOVE_SELF | IN_DELETE_SELF)) {
                    // Where the folder was is another folder now, or none.
                    ::inotify_rm_watch(fd_, e->wd);
                    forgetWatch(e->wd);
                } else if (e->len > 0) {
                    dropNamed(e->wd, e->name, e->mask);
                } else if (e->mask & IN_ATTRIB) {
                    dropAll(e->wd);
                }
            }
            // The kernel gives as many whole events as fit: with room left for the longest
            // there were no more.
            if (static_cast<std::size_t>(n) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer) return;
        }
    }

    std::mutex mutex_;
    int fd_ = -1;
    bool unwatchable_ = false;                          // the news cannot be had
    std::vector<std::pair<std::string, bool>> wanted_;  // watches asked for: folder, by name
    bool working_ = false;                              // they are being made aside
    std::atomic<bool> forked_ = false;
    unsigned long watchesMade_ = 0;
    unsigned long newsReads_ = 0;
    static thread_local unsigned long askedAt_;       // watches made before this thread's last find
    static thread_local unsigned long newsAtAsking_;  // news read before it
    static thread_local bool newsRead_;               // in this thread's event
    std::unordered_map<std::string, Answer> found_;
    std::unordered_map<int, Watch> watches_;
    std::unordered_map<std::string, int> byFolder_;
};
thread_local unsigned long Kept::askedAt_ = 0;
thread_local unsigned long Kept::newsAtAsking_ = 0;
thread_local bool Kept::newsRead_ = false;

// Never destroyed: the watches are made aside, by a thread that may end after the statics.
Kept& kept() {
    static Kept* const k = new Kept;
    return *k;
}

}  // namespace

std::vector<KeptNeed> foldersStanding(const std::string& folder) {
    std::vector<KeptNeed> needs;
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        needs.push_back({folder.substr(0, at), "", false});
        if (at == std::string::npos) break;
    }
    return needs;
}

std::string findKept(const std::string& key) { return kept().find(key); }

// Only in an event (a save, a commit): the start keeps nothing, and waits for no watch.
void keepAnswer(const std::string& key, const std::string& answer, const std::vector<KeptNeed>& needs) {
    if (placesKept > 0) kept().keep(key, answer, needs);
}

void keptEventEnded() { kept().eventEnded(); }

std::optional<std::string> keptEntry(const std::string& folder, std::string_view name) {
    return kept().entry(folder, name);
}

void keepNames(const std::string& folder, std::vector<std::string> listed) {
    if (placesKept > 0) kept().keepNames(folder, std::move(listed));
}

}  // namespace platform::files::detail
