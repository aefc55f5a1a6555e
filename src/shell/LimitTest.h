#pragma once
// The entry box's check against the station's element limits (words/ElementLimits.h):
// a refusal shows the message dialog, a doubtful value asks the observer.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/App.h"
#include "platform/forms/Control.h"
#include "words/ElementLimits.h"

namespace shell {

// The four limits of an element as the station store holds them now (loading the
// settings window unseen when it is not loaded), each read by the number-reading rule.
// Boxes without a field (rain and wind minima, evaporation minimum) hold nothing and read 0:
// callers that must not test them take maximaOnly() or the like.
words::ElementLimits StationLimits(platform::forms::App& app, words::Element element);

// What the observer confirmed of the values a window's boxes hold: his Yes to a question about a
// box's value stands for that value, so that the question is not asked again while the box holds
// it, however the box is passed (its leave, the arrival of the box after it); only a value typed
// since meets the question, and with it a No.
class ConfirmedValues {
public:
    // The observer answered Yes to this question for the text the box holds now.
    bool stands(const platform::forms::TextControl& box, const std::string& question) const;
    void keep(const platform::forms::TextControl& box, const std::string& question);
    // At the end of every event of the window: a Yes goes with a change of its box's text, so that
    // the same value typed again is a value typed since.
    void forgetChanged();

private:
    std::map<std::pair<const platform::forms::TextControl*, std::string>, std::string> yes_;
};

// A window that keeps what was confirmed of its boxes' values, for as long as it lives.
class ConfirmsValues {
public:
    virtual ConfirmedValues& confirmedValues() = 0;

protected:
    ~ConfirmsValues() = default;
};

// The one way a question about the value a box holds is asked (a Yes/No message box with the
// question icon and an empty title): not asked while a Yes of the observer's stands for that
// value in the box's window (ConfirmsValues); a Yes is kept there. True for Yes.
bool ValueConfirmed(platform::forms::TextControl& box, const std::string& question);

// What the entry box check did.
enum class LimitVerdict {
    NotTested,  // the box was empty (or an exempt "/")
    Accepted,   // inside the limits
    Confirmed,  // outside the normal limits, the observer answered Yes
    Refused,    // outside the absolute limits: message dialog, box emptied and focused
    Declined,   // outside the normal limits, the observer answered No: box emptied and focused
};

// The box kept its value: the handler goes on.
inline bool isKept(LimitVerdict v) {
    return v == LimitVerdict::NotTested || v == LimitVerdict::Accepted || v == LimitVerdict::Confirmed;
}

struct LimitCheckTexts {
    std::string refusal;   // shown in the message dialog, modeless
    std::string question;  // asked in a Yes/No message box (style 36, empty title)
    // A refusal below the absolute minimum, when it has words of its own; else `refusal`.
    std::optional<std::string> refusalBelow;
    // "/" (not observed) is not tested.
    bool slashExempt = false;
};

// A refusal and a question, each in its own words.
inline LimitCheckTexts limitTexts(std::string_view refusal, std::string_view question) {
    return {std::string(refusal), std::string(question), std::nullopt, false};
}

// The check of an entry box: an empty box is not tested; the value is the box's text read
// by the number-reading rule ("-", "." and "-." read 0). A refusal puts the text into the
// message dialog, empties the box, gives it the focus and shows the dialog modeless; a
// doubtful value asks the question (ValueConfirmed), and No empties the box and gives it the
// focus.
LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, const words::ElementLimits& limits,
                               const LimitCheckTexts& texts);
// The same with a step between the refusal and the question, which is then asked of the
// box's text as the step left it (a temperature is rounded to a tenth there). A step that
// returns false has refused the value itself and ends the check: Refused.
LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, const words::ElementLimits& limits,
                               const LimitCheckTexts& texts, const std::function<bool()>& beforeQuestion);
// The same with both pairs of the station's limits of the element.
LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, words::Element element,
                               const LimitCheckTexts& texts);

}  // namespace shell
