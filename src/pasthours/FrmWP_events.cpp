// The past-hours editor's handlers: the Enter chain, the focus and restore protocol of the
// value boxes, their checks, the hour box, "Save Exit" and a close without saving.
#include <utility>

#include "pasthours/FrmWP.h"
#include "pasthours/PastHoursChecks.h"
#include "pasthours/messages.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Host.h"
#include "platform/text/Text.h"
#include "shell/DisplayMode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"

namespace pasthours {

namespace txt = platform::text;

namespace {
constexpr Color kFocusColour = rgb(0, 255, 0);
constexpr Color kRestingColour = rgb(255, 255, 255);
}  // namespace

void FrmWP::wireEvents() {
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    // Esc is the way out where no window manager gives the window a close box: the editor
    // closes without storing anything, and the program goes on.
    setKeyPreview(true);
    onKeyDown = [this](int& keyCode, int) {
        if (keyCode != keys::Escape) return;
        keyCode = 0;
        unload();
    };
    Command1.onClick = [this] { Command1_Click(); };
    Command1.onGotFocus = [this] { Command1_GotFocus(); };
    Text25.onChange = [this] { Text25_Change(); };
    Text25.onGotFocus = [this] { Text25_GotFocus(); };
    Text25.onLostFocus = [this] { Text25_LostFocus(); };
    for (int k = 1; k <= 25; ++k) {
        box(k).onKeyDown = [this, k](int& keyCode, int) { boxKeyDown(k, keyCode); };
        if (k == 25) break;
        box(k).onChange = [this, k] { valueBoxChange(k); };
        box(k).onGotFocus = [this, k] { valueBoxGotFocus(k); };
        box(k).onLostFocus = [this, k] { valueBoxLostFocus(k); };
    }
}

void FrmWP::trap(const std::function<void()>& step) {
    try {
        step();
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& e) {
        shell::ShowMessage(app(), e.what());
    }
}

void FrmWP::boxKeyDown(int k, int keyCode) {
    if (keyCode != keys::Return) return;
    if (k == 25)
        Text1.setFocus();
    else if (k == 24)
        Command1.setFocus();
    else
        box(k + 1).setFocus();
}

// ---------------------------------------------------------------- focus and restore

void FrmWP::EnterValueBox(TextBox& b) {
    b.setBackColor(kFocusColour);
    // Back in a box just refused: Txt still holds the value it had before.
    const bool refused = keepEntry_ == &b;
    keepEntry_ = nullptr;
    if (!(refused && b.text().empty())) Txt.setText(b.text());
    lastEntered_ = &b;
    // The observer sees the value he is about to correct; what he types replaces it.
    b.selectAll();
    if (refused) dialogToFront();
}

void FrmWP::dialogToFront() {
    // The box's return raised the editor over a dialog that was open already.
    if (auto* err = app().peek<shell::FrmERR>(); err && err->visible()) err->show();
}

void FrmWP::RestoreValueBox(TextBox& b) {
    b.setBackColor(kRestingColour);
    // Txt never gives a box another box's text.
    if (b.text().empty() && lastEntered_ == &b) b.setText(Txt.text());
}

void FrmWP::refuse(TextBox& b, const std::string& message) {
    // The text the box had when it was entered: Txt for the value box entered last, a text
    // of its own for the hour box.
    const bool hour = &b == &Text25;
    if (hour || lastEntered_ == &b) {
        // A refused earlier value does not come back; a refused new text leaves the earlier
        // value to come back when the box is left empty, also past the box's next entry.
        if (b.text() == (hour ? hourEntry_ : Txt.text())) {
            if (hour)
                hourEntry_.clear();
            else
                Txt.setText("");
        }
        keepEntry_ = &b;
    }
    b.setText("");
    b.setFocus();
    // The box stands focused again, even where the dialog took the move's GotFocus.
    if (activeControl() == &b) b.setBackColor(kFocusColour);
    // A stored text refused while the editor loads: the message waits for the editor to be
    // on screen, or it would lie hidden behind it.
    if (!visible()) {
        pendingMessage_ = message;
        return;
    }
    shell::ShowMessage(app(), message);
}

void FrmWP::valueBoxGotFocus(int k) { EnterValueBox(box(k)); }

void FrmWP::valueBoxChange(int k) {
    TextBox& b = box(k);
    trap([&] {
        const Verdict v = NumberTypingCheck(rowOfBox(k), b.text());
        if (v.refused())
            refuse(b, v.message);
        else if (v.text != b.text()) {
            b.setText(v.text);
            // The caret after the trace mark: a key typed next follows it.
            b.setSelStart(txt::len(v.text));
        }
    });
}

void FrmWP::valueBoxLostFocus(int k) {
    TextBox& b = box(k);
    keepEntry_ = nullptr;
    trap([&] {
        RestoreValueBox(b);
        const Verdict v = NumberLeaveCheck(rowOfBox(k), b.text());
        if (v.refused()) refuse(b, v.message);
    });
}

void FrmWP::Command1_GotFocus() {
    if (Text24.text().empty() && lastEntered_ == &Text24) Text24.setText(Txt.text());
}

// ---------------------------------------------------------------- hour box

void FrmWP::Text25_Change() { Text25.setText(hourBoxText(Text25.text())); }

void FrmWP::Text25_GotFocus() {
    Text25.setBackColor(kFocusColour);
    Text25.selectAll();
    const bool refused = keepEntry_ == &Text25;
    keepEntry_ = nullptr;
    if (!(refused && Text25.text().empty())) hourEntry_ = Text25.text();
    if (!pendingMessage_.empty())
        shell::ShowMessage(app(), std::exchange(pendingMessage_, {}));
    else if (refused)
        dialogToFront();
}

void FrmWP::Text25_LostFocus() {
    Text25.setBackColor(kRestingColour);
    keepEntry_ = nullptr;
    trap([&] {
        // An hour erased or cleared by its check is not an hour: the one it had comes back.
        if (Text25.text().empty()) Text25.setText(hourEntry_);
        if (isPartialHour(Text25.text())) refuse(Text25, msg::kHourCheck);
    });
}

// ---------------------------------------------------------------- Save Exit and closing

void FrmWP::Command1_Click() {
    // The box being left refused its text and kept the focus: that refusal stands, and the
    // observer corrects the box before anything is stored.
    if (activeControl() != &Command1) return;
    if (isPartialHour(Text25.text())) {
        refuse(Text25, msg::kHourCheck);
        return;
    }
    bool stored = false;
    trap([&] {
        if (!Data1.isOpen() || !Data1.recordset().hasCurrent())
            throw platform::RuntimeError("No current record.");
        // What the boxes show, also a stored text that a check changed when it was shown.
        for (int k = 1; k <= 25; ++k) box(k).setDataChanged(true);
        Data1.updateRecord();
        stored = true;
    });
    if (!stored) return;
    saved_ = true;
    // The record is stored: the observer is told so (a dialog still open from a refusal is
    // closed first), and nothing keeps the program from ending.
    try {
        shell::ShowMessage(app(), msg::kSavedRestart, true);
        unload();
    } catch (const platform::RuntimeError&) {}
    shell::EndProgram(app());
}

void FrmWP::Form_Unload(int&) {
    if (saved_) return;
    // Closed without "Save Exit": the edits are dropped and the main window comes back.
    for (int k = 1; k <= 25; ++k) box(k).setDataChanged(false);
    if (auto* main = app().peek<shell::FrmMain>(); main && main->visible()) {
        main->setWindowState(WindowState::Normal);
        main->show();
    }
}

}  // namespace pasthours
