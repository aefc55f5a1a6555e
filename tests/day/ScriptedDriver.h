#pragma once
// Runs a day script on the scripted host. Every step is checked as it is done: the window
// and control must be loaded and reachable, an item must exist, an announced message must be
// the one on the screen.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "DayScript.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "shell/FrmERR.h"

namespace day {

using platform::forms::App;
using platform::forms::Control;
using platform::forms::Form;
using platform::forms::testing::ScriptedHost;
using platform::forms::testing::ScriptError;
using platform::forms::testing::Ui;

inline std::string describe(const Step& s) {
    static const char* kinds[] = {"click",   "type",    "key",   "pick",   "pick at", "answer",    "modal",
                                  "message", "advance", "hover", "select", "box",     "on message"};
    std::ostringstream o;
    o << kinds[s.kind];
    if (!s.form.empty()) o << " " << s.form;
    if (!s.control.empty()) o << "." << s.control;
    if (!s.text.empty()) o << " \"" << s.text << "\"";
    if (s.kind == Step::Key || s.kind == Step::PickAt || s.kind == Step::Answer || s.kind == Step::Advance)
        o << " " << s.number;
    return o.str();
}

class ScriptedDriver : public Driver {
public:
    ScriptedDriver(App& app, ScriptedHost& host, Ui& ui) : app_(app), host_(host), ui_(ui) {}

    void perform(const Step& s) override {
        if (std::getenv("MORVAK_DAY_TRACE")) {
            Control* f = ui_.focused();
            std::cerr << "[" << (f ? f->form().name() + "." + f->name() : "-") << "] " << describe(s) << "\n";
        }
        switch (s.kind) {
            case Step::Click: {
                Control& c = control(s);
                if (!c.shown() || !c.effectivelyEnabled()) fail(s, "the control cannot be clicked");
                ui_.click(c);
                break;
            }
            case Step::Type:
                if (!ui_.focused()) fail(s, "nothing has the focus");
                ui_.type(s.text);
                break;
            case Step::Key:
                ui_.press(s.number);
                break;
            case Step::Pick:
                ui_.pick(control(s), s.text);
                break;
            case Step::PickAt:
                ui_.pick(control(s), s.number);
                break;
            case Step::Answer:
                host_.answerNext(s.number);
                break;
            case Step::Modal: {
                const Step outer = s;
                host_.onNextModal([this, outer](Form& w) {
                    if (w.name() != outer.form) fail(outer, "the modal window is " + w.name());
                    run(outer.inside);
                });
                break;
            }
            case Step::Message: {
                auto* err = app_.peek<shell::FrmERR>();
                if (!err || !err->visible()) fail(s, "no message is open");
                if (err->shownText() != s.text) fail(s, "the message is \"" + err->shownText() + "\"");
                ui_.click(err->Command1);
                break;
            }
            case Step::Advance:
                ui_.advance(s.number);
                break;
            case Step::Hover:
                ui_.hover(control(s));
                break;
            case Step::Box:
            case Step::OnMessage:
                break;
            case Step::Select: {
                auto* box = dynamic_cast<platform::forms::TextControl*>(&control(s));
                if (!box) fail(s, "not a text box");
                ui_.selectAll(*box);
                break;
            }
        }
    }

    std::vector<std::string> newBoxes() override {
        std::vector<std::string> texts;
        const auto& shown = host_.shown();
        for (; seen_ < shown.size(); ++seen_)
            if (shown[seen_].kind == platform::forms::testing::Shown::Message)
                texts.push_back(shown[seen_].text);
        return texts;
    }
    std::string openMessage() override {
        auto* err = app_.peek<shell::FrmERR>();
        return err && err->visible() ? err->shownText() : std::string();
    }
    [[noreturn]] void fail(const Step& s, const std::string& why) override {
        std::ostringstream o;
        o << describe(s) << ": " << why << "; shown:";
        for (const auto& m : host_.messages()) o << " [" << m << "]";
        throw ScriptError(o.str());
    }

    Form& form(const Step& s) {
        for (Form* f : app_.loadedForms())
            if (f->name() == s.form) return *f;
        fail(s, "the window is not loaded");
        throw;
    }

private:
    App& app_;
    ScriptedHost& host_;
    Ui& ui_;
    size_t seen_ = 0;

    Control& control(const Step& s) {
        Form& f = form(s);
        Control* c = f.findControl(s.control);
        if (!c) fail(s, "no such control");
        return *c;
    }
};

}  // namespace day
