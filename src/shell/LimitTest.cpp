#include "shell/LimitTest.h"

#include "platform/forms/Form.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"

namespace shell {

namespace txt = platform::text;
using platform::forms::mb::No;
using platform::forms::mb::Question;
using platform::forms::mb::YesNo;

bool ConfirmedValues::stands(const platform::forms::TextControl& box, const std::string& question) const {
    const auto it = yes_.find({&box, question});
    return it != yes_.end() && it->second == box.text();
}

void ConfirmedValues::forgetChanged() {
    std::erase_if(yes_, [](const auto& kept) { return kept.first.first->text() != kept.second; });
}

void ConfirmedValues::keep(const platform::forms::TextControl& box, const std::string& question) {
    yes_[{&box, question}] = box.text();
}

bool ValueConfirmed(platform::forms::TextControl& box, const std::string& question) {
    auto* kept = dynamic_cast<ConfirmsValues*>(&box.form());
    if (kept && kept->confirmedValues().stands(box, question)) return true;
    if (box.app().msgBox(question, YesNo + Question, std::string()) == No) return false;
    if (kept) kept->confirmedValues().keep(box, question);
    return true;
}

words::ElementLimits StationLimits(platform::forms::App& app, words::Element element) {
    FrmOption& o = app.form<FrmOption>();
    return words::ElementLimits::fromTexts(o.absoluteMaximumBox(element).text(), o.maximumBox(element).text(),
                                           o.minimumBox(element).text(),
                                           o.absoluteMinimumBox(element).text());
}

LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, const words::ElementLimits& limits,
                               const LimitCheckTexts& texts, const std::function<bool()>& beforeQuestion) {
    const std::string& t = box.text();
    if (t.empty()) return LimitVerdict::NotTested;
    if (texts.slashExempt && t == "/") return LimitVerdict::NotTested;
    const words::LimitOutcome o = words::LimitTest(txt::val(t), limits.absolutePair());
    if (words::isRefused(o)) {
        const std::string& refusal = o == words::LimitOutcome::BelowAbsolute && texts.refusalBelow
                                         ? *texts.refusalBelow
                                         : texts.refusal;
        // The box is emptied and focused before the dialog shows, which leaves the focus there.
        FrmERR& err = box.app().form<FrmERR>();
        err.Label1.setCaption(refusal);
        box.setText("");
        box.setFocus();
        ShowMessage(box.app(), refusal, false);
        return LimitVerdict::Refused;
    }
    if (beforeQuestion && !beforeQuestion()) return LimitVerdict::Refused;
    if (words::isDoubtful(words::LimitTest(txt::val(box.text()), limits.normalPair()))) {
        if (!ValueConfirmed(box, texts.question)) {
            box.setText("");
            box.setFocus();
            return LimitVerdict::Declined;
        }
        return LimitVerdict::Confirmed;
    }
    return LimitVerdict::Accepted;
}

LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, const words::ElementLimits& limits,
                               const LimitCheckTexts& texts) {
    return ElementLimitCheck(box, limits, texts, nullptr);
}

LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, words::Element element,
                               const LimitCheckTexts& texts) {
    return ElementLimitCheck(box, StationLimits(box.app(), element), texts);
}

}  // namespace shell
