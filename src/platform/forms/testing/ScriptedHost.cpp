#include "platform/forms/testing/ScriptedHost.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/ScopeGuard.h"
#include "platform/text/Text.h"

namespace platform::forms::testing {

namespace txt = platform::text;
using namespace std::chrono;

namespace {
std::string answerName(int a) {
    switch (a) {
        case mb::OK:
            return "OK";
        case mb::Cancel:
            return "Cancel";
        case mb::Yes:
            return "Yes";
        case mb::No:
            return "No";
        default:
            return std::to_string(a);
    }
}

bool answerFits(int answer, int buttons) {
    switch (buttons & 7) {
        case mb::OKOnly:
            return answer == mb::OK;
        case mb::OKCancel:
            return answer == mb::OK || answer == mb::Cancel;
        case mb::YesNoCancel:
            return answer == mb::Yes || answer == mb::No || answer == mb::Cancel;
        case mb::YesNo:
            return answer == mb::Yes || answer == mb::No;
        default:
            return true;
    }
}
// The button Enter presses: the first, or the one DefaultButton2 names.
int defaultAnswer(int buttons) {
    static const std::map<int, std::vector<int>> kOrder = {{mb::OKOnly, {mb::OK}},
                                                           {mb::OKCancel, {mb::OK, mb::Cancel}},
                                                           {mb::YesNoCancel, {mb::Yes, mb::No, mb::Cancel}},
                                                           {mb::YesNo, {mb::Yes, mb::No}}};
    auto it = kOrder.find(buttons & 7);
    if (it == kOrder.end()) throw ScriptError("a key in a box of style " + std::to_string(buttons));
    const auto index = std::min(static_cast<size_t>((buttons >> 8) & 3), it->second.size() - 1);
    return it->second[index];
}
}  // namespace

ScriptedHost::ScriptedHost() { setNow({2026, 12, 14, 9, 0, 0}); }

void ScriptedHost::answerNext(int answer) { answers_.push_back(answer); }

void ScriptedHost::keyInNextBox(int keyAscii, int afterMs) { boxKeys_.emplace_back(keyAscii, afterMs); }

void ScriptedHost::onNextModal(std::function<void(Form&)> action) { modals_.push_back(std::move(action)); }

void ScriptedHost::chooseNextFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

void ScriptedHost::chooseNextColor(std::optional<Color> color) { colors_.push_back(color); }

bool ScriptedHost::scriptDone() const {
    return answers_.empty() && boxKeys_.empty() && modals_.empty() && files_.empty() && colors_.empty();
}

std::vector<std::string> ScriptedHost::messages() const {
    std::vector<std::string> v;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message || s.kind == Shown::Question) v.push_back(s.text);
    return v;
}

std::vector<std::string> ScriptedHost::windowsShown() const {
    std::vector<std::string> v;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Window || s.kind == Shown::ModalWindow) v.push_back(s.text);
    return v;
}

void ScriptedHost::formShown(Form& f, bool modal) {
    shown_.push_back({modal ? Shown::ModalWindow : Shown::Window, f.name(), {}, 0, 0});
}

void ScriptedHost::formDestroyed(Form& f) {
    for (auto it = timers_.begin(); it != timers_.end();)
        it = &it->first->form() == &f ? timers_.erase(it) : std::next(it);
    if (focusedControl && &focusedControl->form() == &f) focusedControl = nullptr;
}

void ScriptedHost::runModal(Form& f) {
    if (modals_.empty())
        throw ScriptError("modal window " + f.name() + " shown, and the test says nothing to do in it");
    auto action = std::move(modals_.front());
    modals_.pop_front();
    action(f);
    if (app_ && app_->ended()) return;
    if (f.loaded() && f.visible())
        throw ScriptError("modal window " + f.name() + " still open after the test's actions");
}

int ScriptedHost::msgBox(const std::string& prompt, int buttons, const std::string& title) {
    bool question = (buttons & 7) != mb::OKOnly;
    int answer = mb::OK;
    int heldBack = 0;
    std::optional<int> keyed;
    keys::NoticeKeys typed;
    for (auto [key, afterMs] : std::exchange(boxKeys_, {})) {
        if (keyed) break;
        const auto verdict = typed.key(key, afterMs);
        if (verdict == keys::NoticeKeys::Verdict::NotTaken) continue;
        if (verdict == keys::NoticeKeys::Verdict::HeldBack) {
            ++heldBack;
            continue;
        }
        if (key == keys::Escape)
            keyed = (buttons & 7) == mb::OKOnly ? mb::OK : (buttons & 7) == mb::YesNo ? mb::No : mb::Cancel;
        else if (key == keys::Return || key == keys::Space)
            keyed = defaultAnswer(buttons);
    }
    if (keyed) {
        answer = *keyed;
    } else if (question) {
        if (answers_.empty()) throw ScriptError("question without a scripted answer: " + prompt);
        answer = answers_.front();
        answers_.pop_front();
        if (!answerFits(answer, buttons))
            throw ScriptError("answer " + answerName(answer) + " does not fit the question: " + prompt);
    }
    enterFirst_ = typed.enterFirstHeldBack();
    shown_.push_back({question ? Shown::Question : Shown::Message, prompt, title, buttons, answer, heldBack,
                      typed.typedAhead()});
    if (onMessage) onMessage(prompt);
    return answer;
}

void ScriptedHost::timerChanged(Timer& t) {
    if (t.running())
        timers_[&t] = clock_ + milliseconds(t.interval());
    else
        timers_.erase(&t);
}

void ScriptedHost::setNow(const DateTime& t) {
    auto date = sys_days(year_month_day(year(t.year), month(t.month), day(t.day)));
    clock_ = time_point_cast<milliseconds>(date) + hours(t.hour) + minutes(t.minute) + seconds(t.second);
}

DateTime ScriptedHost::now() {
    auto date = floor<days>(clock_);
    year_month_day ymd(date);
    hh_mm_ss<milliseconds> hms(clock_ - date);
    return {int(ymd.year()),          int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())};
}

void ScriptedHost::advance(int ms) {
    auto until = clock_ + milliseconds(ms);
    for (;;) {
        Timer* next = nullptr;
        for (auto& [t, due] : timers_)
            if (due <= until && (!next || due < timers_[next])) next = t;
        if (!next) break;
        clock_ = timers_[next];
        timers_[next] = clock_ + milliseconds(next->interval());
        fire(*next);
    }
    // A nested advance (inside a modal window a tick opened) may have gone further.
    clock_ = std::max(clock_, until);
}

void ScriptedHost::waitOutside(int ms) {
    ++waitSteps;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    advance(ms);
    if (duringWait) duringWait();
}

void ScriptedHost::tick(Timer& t) {
    if (t.running()) fire(t);
}

void ScriptedHost::fire(Timer& t) {
    // A handler still running (it waits in a modal window) is not entered again.
    if (!app_ || firing_.count(&t)) return;
    firing_.insert(&t);
    ScopeExit fired([&] { firing_.erase(&t); });
    app_->timerFired(t);
}

void ScriptedHost::setScreen(int width, int height) {
    mode_.width = width;
    mode_.height = height;
}

int ScriptedHost::testDisplayMode(const DisplayMode& m) {
    if (supported_.empty()) return displaychange::Successful;
    for (const DisplayMode& s : supported_)
        if (s.width == m.width && s.height == m.height) return displaychange::Successful;
    return displaychange::BadMode;
}

int ScriptedHost::applyDisplayMode(const DisplayMode& m) {
    if (testDisplayMode(m) != displaychange::Successful) return displaychange::BadMode;
    applied_.push_back(m);
    if (applyResult_ == displaychange::Successful) mode_ = m;
    return applyResult_;
}

std::optional<std::string> ScriptedHost::chooseFile(const FileChooserRequest& r) {
    if (files_.empty()) throw ScriptError("file chooser \"" + r.title + "\" without a scripted choice");
    if (whileChoosing) whileChoosing();
    auto a = files_.front();
    files_.pop_front();
    shown_.push_back({Shown::FileChooser, r.title, {}, 0, 0});
    return a;
}

std::optional<Color> ScriptedHost::chooseColor(Color) {
    if (colors_.empty()) throw ScriptError("colour chooser without a scripted choice");
    if (whileChoosing) whileChoosing();
    auto a = colors_.front();
    colors_.pop_front();
    shown_.push_back({Shown::ColorChooser, {}, {}, 0, 0});
    return a;
}

// ---------------------------------------------------------------- Ui

void Ui::type(const std::string& text) {
    for (char32_t c : txt::toU32(text)) {
        if (c == U'\n' || c == U'\r')
            press(keys::Return);
        else
            app_.userChar(txt::fromCodePoint(c));
    }
}

void Ui::type(Control& box, const std::string& text) {
    focus(box);
    type(text);
}

void Ui::press(int keyCode, int shift) {
    int ascii = -1;
    if (keyCode == keys::Return || keyCode == keys::Escape || keyCode == keys::Back || keyCode == keys::Space)
        ascii = keyCode;
    app_.userKey(keyCode, shift, ascii);
}

void Ui::pick(Control& c, const std::string& item) {
    int i = -1;
    if (c.kind() == Kind::ComboBox)
        i = static_cast<ComboBox&>(c).find(item);
    else if (c.kind() == Kind::ListBox)
        i = static_cast<ListBox&>(c).find(item);
    if (i < 0) throw ScriptError("no item \"" + item + "\" in " + c.name());
    pick(c, i);
}

void Ui::selectAll(TextControl& c) { select(c, 0, txt::len(c.text())); }

}  // namespace platform::forms::testing
