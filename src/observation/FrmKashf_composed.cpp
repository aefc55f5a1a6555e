// The entry window: what the composers made stands while what it was made from does. A press
// that composed keeps the print of every input it read; at the end of every event, and before
// the save, an output whose inputs no longer give that print is withdrawn as if never made, and
// the save waits for its button to be pressed again.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "observation/FrmKashf.h"
#include "words/ReportType.h"

namespace observation {

namespace {

using Composer = FrmKashf::Composer;

constexpr Composer kComposers[] = {Composer::Synop, Composer::Reduced, Composer::Metar, Composer::Speci};

constexpr std::size_t slotOf(Composer c) { return static_cast<std::size_t>(c); }

}  // namespace

void FrmKashf::wireComposed() {
    onEventEnd = [this] {
        composedFollowInputs();
        confirmedValues_.forgetChanged();
    };
}

void FrmKashf::composedStands(Composer c, ComposerInputs inputs) {
    std::string print = inputs.print();
    composedFrom_[slotOf(c)] = StandsOn{std::move(inputs), std::move(print)};
    if (c == Composer::Reduced) reducedMade_ = true;
}

void FrmKashf::composedFollowInputs() {
    // While nothing stands (every key typed before the first press) there is nothing to read.
    if (std::none_of(composedFrom_.begin(), composedFrom_.end(), [](const auto& p) { return p.has_value(); }))
        return;
    // Every print read before any output goes: a withdrawal writes no input of another.
    std::vector<Composer> moved;
    for (Composer c : kComposers)
        if (const auto& on = composedFrom_[slotOf(c)]; on && !on->inputs.give(on->print)) moved.push_back(c);
    for (Composer c : moved) withdrawComposed(c);
}

void FrmKashf::withdrawComposed(Composer c) {
    composedFrom_[slotOf(c)].reset();
    switch (c) {
        case Composer::Synop:
            synopWithdrawn();
            break;
        case Composer::Reduced:
            reducedWithdrawn();
            break;
        case Composer::Metar:
            metarWithdrawn(false);
            break;
        case Composer::Speci:
            metarWithdrawn(true);
            break;
    }
}

void FrmKashf::composedRestamp() {
    for (auto& on : composedFrom_)
        if (on) on->print = on->inputs.print();
}

std::vector<FrmKashf::Composer> FrmKashf::reportComposers() {
    using words::ReportType;
    const ReportType type = words::readReportType(Combo5.text());
    // At a 12-hour station's night hours the reduced record is the report's SYNOP.
    const Composer synop = cmdsynop1218.visible() ? Composer::Reduced : Composer::Synop;
    switch (type) {
        case ReportType::Speci:
            return {Composer::Speci};
        case ReportType::Metar:
            // A reduced record made for a METAR of those hours is filed with it: never an old one.
            if (synop == Composer::Reduced && reducedMade_) return {Composer::Reduced, Composer::Metar};
            return {Composer::Metar};
        case ReportType::Metar30:
            return {Composer::Metar};
        case ReportType::SynMet:
            return {synop, Composer::Metar};
        default:
            return {synop};
    }
}

std::vector<FrmKashf::Composer> FrmKashf::composersToPress() {
    composedFollowInputs();
    std::vector<Composer> needed = reportComposers();
    std::erase_if(needed, [&](Composer c) { return composedFrom_[slotOf(c)].has_value(); });
    return needed;
}

bool FrmKashf::observerNeeded() { return reportComposers() != std::vector<Composer>{Composer::Reduced}; }

CommandButton& FrmKashf::composerButton(Composer c) {
    switch (c) {
        case Composer::Synop:
            return Cmdsynop;
        case Composer::Reduced:
            return cmdsynop1218;
        case Composer::Metar:
            return Command4;
        case Composer::Speci:
            return Command8;
    }
    return Cmdsynop;
}

}  // namespace observation
