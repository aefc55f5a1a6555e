#pragma once
// What an observer does, as data: "click box X, type 'abc', press Enter, answer Yes". Any
// host's driver can run a script; windows and controls are named as the program names them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Types.h"

namespace day {

struct Step {
    enum Kind {
        Click,      // a click on a control (a box takes the focus)
        Type,       // characters typed, one key each, into the focused control
        Key,        // one key without a character of its own (Enter, Esc, Back, Tab)
        Pick,       // a list or combo item, by its text
        PickAt,     // a list or combo item, by its index
        Answer,     // the answer of the next Yes/No question
        Modal,      // what the observer does in the next modal window (steps inside)
        Message,    // the message dialog is open with this text: read it, press OK
        Advance,    // time passes (timers fire)
        Hover,      // the mouse over a control
        Select,     // the whole text of a box selected (typing replaces it)
        Box,        // a message box with only OK was shown with this text (it closes itself)
        OnMessage,  // the message dialog is open with this text: the steps inside are done on it
    };
    Kind kind;
    std::string form;
    std::string control;
    std::string text;
    int number = 0;
    std::vector<Step> inside;

    static Step of(Kind kind, std::string form = {}, std::string control = {}, std::string text = {},
                   int number = 0) {
        return Step{kind, std::move(form), std::move(control), std::move(text), number, {}};
    }
};

// A script built the way the observer reads it.
class Script {
public:
    Script& click(const std::string& form, const std::string& control) {
        return add(Step::of(Step::Click, form, control));
    }
    Script& type(const std::string& text) { return add(Step::of(Step::Type, "", "", text)); }
    // Click the box, then type into it.
    Script& box(const std::string& form, const std::string& control, const std::string& text) {
        click(form, control);
        return type(text);
    }
    // Click the box, select what it holds, type over it.
    Script& replace(const std::string& form, const std::string& control, const std::string& text) {
        click(form, control);
        add(Step::of(Step::Select, form, control));
        return type(text);
    }
    Script& key(int code) { return add(Step::of(Step::Key, "", "", "", code)); }
    Script& enter() { return key(platform::forms::keys::Return); }
    Script& pick(const std::string& form, const std::string& control, const std::string& item) {
        return add(Step::of(Step::Pick, form, control, item));
    }
    Script& pickAt(const std::string& form, const std::string& control, int index) {
        return add(Step::of(Step::PickAt, form, control, "", index));
    }
    // The next question is answered so (platform::forms::mb::Yes or No).
    Script& answer(int answer) { return add(Step::of(Step::Answer, "", "", "", answer)); }
    Script& modal(const std::string& form, const Script& inside) {
        Step s = Step::of(Step::Modal, form);
        s.inside = inside.steps;
        return add(std::move(s));
    }
    Script& message(const std::string& text) {
        return add(Step::of(Step::Message, "FrmERR", "Command1", text));
    }
    Script& box(const std::string& text) { return add(Step::of(Step::Box, "", "", text)); }
    // Keys typed while the message is open (an observer typing on without looking).
    Script& onMessage(const std::string& text, const Script& inside) {
        Step s = Step::of(Step::OnMessage, "FrmERR", "", text);
        s.inside = inside.steps;
        return add(std::move(s));
    }
    Script& advance(int ms) { return add(Step::of(Step::Advance, "", "", "", ms)); }
    Script& hover(const std::string& form, const std::string& control) {
        return add(Step::of(Step::Hover, form, control));
    }
    Script& then(const Script& more) {
        steps.insert(steps.end(), more.steps.begin(), more.steps.end());
        return *this;
    }

    std::vector<Step> steps;

private:
    Script& add(Step s) {
        steps.push_back(std::move(s));
        return *this;
    }
};

// Runs a script on one host. A step the program does not allow (a hidden box, a missing
// item, a dialog that is not there) is a failure of the run, reported with the step.
// A message the program shows that the script does not announce by the next step is a
// surprise of the day and fails the run.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void perform(const Step& s) = 0;
    // The text of the open message dialog, "" when none is open.
    virtual std::string openMessage() = 0;
    // Texts of the message boxes with only OK shown since the last call.
    virtual std::vector<std::string> newBoxes() = 0;
    [[noreturn]] virtual void fail(const Step& s, const std::string& why) = 0;

    void run(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind == Step::Box) continue;
            if (steps[i].kind == Step::OnMessage) {
                if (openMessage() != steps[i].text)
                    fail(steps[i], "the message is \"" + openMessage() + "\"");
                for (const Step& on : steps[i].inside) perform(on);
            } else {
                perform(steps[i]);
            }
            size_t next = i + 1;
            for (const std::string& shown : newBoxes()) {
                if (next >= steps.size() || steps[next].kind != Step::Box || steps[next].text != shown)
                    fail(steps[i], "unexpected message box \"" + shown + "\"");
                ++next;
            }
            const bool announced = i + 1 < steps.size() && (steps[i + 1].kind == Step::Message ||
                                                            steps[i + 1].kind == Step::OnMessage);
            const std::string open = openMessage();
            if (!open.empty() && !announced && steps[i].kind != Step::Modal && steps[i].kind != Step::Answer)
                fail(steps[i], "unexpected message \"" + open + "\"");
        }
    }
    void run(const Script& script) { run(script.steps); }
};

}  // namespace day
