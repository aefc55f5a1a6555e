#include "shell/LimitTest.h"

#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"

namespace shell {

namespace txt = platform::text;
using platform::forms::mb::No;
using platform::forms::mb::Question;
using platform::forms::mb::YesNo;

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
        if (box.app().msgBox(texts.question, YesNo + Question, std::string()) == No) {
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
