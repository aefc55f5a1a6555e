#include "observation/PickSlots.h"

#include "archive/FrmDisplayKashf.h"
#include "observation/EntryMembers.h"
#include "observation/FrmKashf.h"
#include "shell/FrmCode.h"

namespace observation {

using archive::FrmDisplayKashf;
using platform::forms::App;
using platform::forms::Image;
using platform::forms::TextBox;
using shell::FrmCode;

namespace {

struct SlotRow {
    PickerMode mode;
    Image FrmKashf::*picture;
    TextBox FrmDisplayKashf::*record;    // null: the mode takes no picks
    TextBox FrmCode::*group;             // null: no coded-group slot
    const char* groupCleared;            // the group slot's text when the pick is cleared
    std::string FrmKashfMembers::*kept;  // null: no member
};

// The group 7wwW1W2 stands for W1 and W2 together; without both it is not reported.
constexpr SlotRow kSlots[] = {
    {PickerMode::SynopWw, &FrmKashf::Image1, &FrmDisplayKashf::TXTWW4, nullptr, "",
     &FrmKashfMembers::wwSynop},
    {PickerMode::W1, &FrmKashf::Image2, &FrmDisplayKashf::TXTWW5, &FrmCode::Text85, FrmCode::kFiveBlanks,
     nullptr},
    {PickerMode::W2, &FrmKashf::Image9, &FrmDisplayKashf::TXTWW6, &FrmCode::Text85, FrmCode::kFiveBlanks,
     nullptr},
    {PickerMode::FirstMetar, &FrmKashf::Image10, &FrmDisplayKashf::TXTWW1, &FrmCode::Text4, "", nullptr},
    {PickerMode::SecondMetar, &FrmKashf::Image8, &FrmDisplayKashf::TXTWW3, &FrmCode::Text47, "", nullptr},
    {PickerMode::RecentMetar, &FrmKashf::Image7, &FrmDisplayKashf::TXTWW2, &FrmCode::Text2, "", nullptr},
    {PickerMode::SecondMetarPlaceholder, &FrmKashf::Image4, nullptr, nullptr, "", nullptr},
};

// The state of ground stands beside the table: two groups and members of its picker's own.
struct GroundSlot {
    Image FrmKashf::*picture;
    TextBox FrmDisplayKashf::*record;
    TextBox FrmCode::*group3;  // 3EsnTgTg
    TextBox FrmCode::*group4;  // 4E'sss
};

constexpr GroundSlot kGround{&FrmKashf::Image3, &FrmDisplayKashf::Text52, &FrmCode::Text91, &FrmCode::Text92};

const SlotRow* rowOf(PickerMode mode) {
    for (const SlotRow& r : kSlots)
        if (r.mode == mode) return &r;
    return nullptr;
}

// The row of a mode that takes picks, else null.
const SlotRow* pickRow(PickerMode mode) {
    const SlotRow* r = rowOf(mode);
    return r && r->record ? r : nullptr;
}

}  // namespace

bool takesPicks(PickerMode mode) { return pickRow(mode) != nullptr; }

void fillSlot(App& app, PickerMode mode, const SlotWrite& w) {
    const SlotRow* r = pickRow(mode);
    if (!r) return;
    if (w.picture) (app.form<FrmKashf>().*r->picture).setPicture(*w.picture);
    if (w.code) {
        FrmKashf& k = app.form<FrmKashf>();
        k.pickedCodes[mode] = *w.code;
        if (w.confirmed)
            k.confirmedPicks.insert(mode);
        else
            k.confirmedPicks.erase(mode);
    } else if (FrmKashf* k = app.peek<FrmKashf>(); k && w.record) {
        k->pickedCodes.erase(mode);
        k->confirmedPicks.erase(mode);
    }
    if (w.record) (app.form<FrmDisplayKashf>().*r->record).setText(*w.record);
    if (w.group && r->group) (app.form<FrmCode>().*r->group).setText(*w.group);
    if (w.kept && r->kept) members(app).*r->kept = *w.kept;
}

void clearSlot(App& app, PickerMode mode) {
    const SlotRow* r = pickRow(mode);
    if (!r) return;
    FrmKashf& k = app.form<FrmKashf>();
    fillSlot(app, mode, {k.ImageEMPTY.picture(), "", r->groupCleared, ""});
}

bool slotBlank(App& app, PickerMode mode) {
    const SlotRow* r = rowOf(mode);
    if (!r) return true;
    FrmKashf& k = app.form<FrmKashf>();
    return k.isBlank(k.*r->picture);
}

const platform::forms::Control* slotPicture(App& app, PickerMode mode) {
    const SlotRow* r = rowOf(mode);
    return r ? &(app.form<FrmKashf>().*r->picture) : nullptr;
}

std::string slotRecord(App& app, PickerMode mode) {
    const SlotRow* r = pickRow(mode);
    return r ? (app.form<FrmDisplayKashf>().*r->record).text() : std::string();
}

std::optional<std::string> slotRecordIfLoaded(App& app, PickerMode mode) {
    const SlotRow* r = pickRow(mode);
    const FrmDisplayKashf* record = app.peek<FrmDisplayKashf>();
    if (!r || !record) return std::nullopt;
    return (record->*r->record).text();
}

std::string slotGroup(App& app, PickerMode mode) {
    const SlotRow* r = pickRow(mode);
    return r && r->group ? (app.form<FrmCode>().*r->group).text() : std::string();
}

std::optional<int> slotCode(App& app, PickerMode mode) {
    const auto& codes = app.form<FrmKashf>().pickedCodes;
    const auto it = codes.find(mode);
    return it == codes.end() ? std::nullopt : std::optional<int>(it->second);
}

bool slotConfirmed(App& app, PickerMode mode) { return app.form<FrmKashf>().confirmedPicks.count(mode) != 0; }

void fillGroundSlot(App& app, const pickers::GroundChoice& c) {
    (app.form<FrmKashf>().*kGround.picture).setPicture(c.picture);
    app.module<pickers::FrmZaminMembers>() = {c.EE1, c.SS1};
    FrmCode& code = app.form<FrmCode>();
    (code.*kGround.group3).setText(c.group3);
    (code.*kGround.group4).setText(c.group4);
    (app.form<FrmDisplayKashf>().*kGround.record).setText(c.record);
}

std::string groundRecord(App& app) { return (app.form<FrmDisplayKashf>().*kGround.record).text(); }

std::optional<std::string> groundRecordIfLoaded(App& app) {
    const FrmDisplayKashf* record = app.peek<FrmDisplayKashf>();
    if (!record) return std::nullopt;
    return (record->*kGround.record).text();
}

namespace {

// A box of a window that may not be loaded: "" and not loaded stay apart.
template <class W>
void printBoxIfLoaded(const W* w, TextBox W::*box, InputPrint& print) {
    print.add(w ? "=" : "-");
    if (w) print.add((w->*box).text());
}

}  // namespace

void SlotPrint::find() {
    if (found_) return;
    found_ = true;
    entry_ = app_.peek<FrmKashf>();
    record_ = app_.peek<FrmDisplayKashf>();
    code_ = app_.peek<FrmCode>();
}

void SlotPrint::slot(PickerMode mode, InputPrint& print) {
    find();
    const SlotRow* r = rowOf(mode);
    const FrmKashf* k = entry_;
    print.add(r && k ? "=" : "-");
    if (!r || !k) return;
    print.add((k->*r->picture).picture());
    if (r->record) printBoxIfLoaded(record_, r->record, print);
    if (r->group) printBoxIfLoaded(code_, r->group, print);
    if (r->kept) print.add(members(app_).*r->kept);
    const auto code = k->pickedCodes.find(mode);
    print.add(code == k->pickedCodes.end() ? "" : std::to_string(code->second));
    print.add(k->confirmedPicks.count(mode) ? "1" : "0");
}

void SlotPrint::ground(InputPrint& print) {
    find();
    const FrmKashf* k = entry_;
    print.add(k ? "=" : "-");
    if (!k) return;
    print.add((k->*kGround.picture).picture());
    printBoxIfLoaded(record_, kGround.record, print);
    printBoxIfLoaded(code_, kGround.group3, print);
    printBoxIfLoaded(code_, kGround.group4, print);
    const pickers::FrmZaminMembers& m = app_.module<pickers::FrmZaminMembers>();
    print.add(m.EE1);
    print.add(m.SS1);
}

}  // namespace observation
