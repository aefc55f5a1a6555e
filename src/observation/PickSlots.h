#pragma once
// Where a pick lands. One row per picker mode (kSlots in PickSlots.cpp) names the entry
// window's picture, the pending record's box, the coded-group slot and the entry member the
// pick sets; every picker, the entry window's clear and the composers write them through
// fillSlot and clearSlot only, and read them through slotRecord, slotGroup and slotCode.
// A picker plans what to write from the observation it reads; these apply it.
#include <optional>
#include <string>

#include "observation/InputPrint.h"
#include "observation/PickerMode.h"
#include "pickers/GroundState.h"
#include "platform/forms/App.h"

namespace archive {
class FrmDisplayKashf;
}
namespace shell {
class FrmCode;
}

namespace observation {

class FrmKashf;

// What a pick writes into the slot of its mode; a field left empty is not touched.
struct SlotWrite {
    std::optional<std::string> picture = std::nullopt;  // the entry window's picture, a picture resource
    std::optional<std::string> record = std::nullopt;   // the pending record's box
    std::optional<std::string> group = std::nullopt;  // the coded-group slot; ignored where the mode has none
    std::optional<std::string> kept = std::nullopt;   // the entry member the mode keeps; ignored where none
    // The ww code of the weather symbol whose texts the record takes; a record written without
    // one (a sky-state letter, a vicinity, a clearing) holds no code.
    std::optional<int> code = std::nullopt;
    // With a code: the observer confirmed the pick when its picker asked about it.
    bool confirmed = false;
};

// Whether a pick in the mode lands anywhere (the placeholder of the second METAR group and
// no mode have a picture at most).
bool takesPicks(PickerMode mode);

// Writes what w holds into the mode's slot; nothing in a mode that takes no picks.
void fillSlot(platform::forms::App& app, PickerMode mode, const SlotWrite& w);

// Empties the mode's slot: the empty picture, the record box, the group slot (five blanks for
// the group 7wwW1W2 of the past weather) and the member.
void clearSlot(platform::forms::App& app, PickerMode mode);

// Whether the mode's picture shows no pick.
bool slotBlank(platform::forms::App& app, PickerMode mode);

// The mode's picture in the entry window, for placing a picker beside it; null for none.
const platform::forms::Control* slotPicture(platform::forms::App& app, PickerMode mode);

// The pending record's box of the mode ("" for a mode that takes no picks).
std::string slotRecord(platform::forms::App& app, PickerMode mode);
// The same, without loading the archive window: empty while it is not loaded.
std::optional<std::string> slotRecordIfLoaded(platform::forms::App& app, PickerMode mode);

// The coded-group slot of the mode ("" for a mode without one).
std::string slotGroup(platform::forms::App& app, PickerMode mode);

// The ww code (0 to 99) of the weather symbol picked into the mode's record; nullopt for none.
std::optional<int> slotCode(platform::forms::App& app, PickerMode mode);
// Whether the observer confirmed that pick when its picker asked about it.
bool slotConfirmed(platform::forms::App& app, PickerMode mode);

// Picks added to a print, within one walk of it (one event): a message composed from a pick
// stands while the pick is the same. Each window is found once for all the picks of the walk,
// without loading it: one not loaded reads as such.
class SlotPrint {
public:
    explicit SlotPrint(platform::forms::App& app) : app_(app) {}
    // Everything a pick left in the mode's slot: the picture, the record, the group, the code
    // and its confirmation.
    void slot(PickerMode mode, InputPrint& print);
    // The state of ground (below), likewise.
    void ground(InputPrint& print);

private:
    void find();
    platform::forms::App& app_;
    bool found_ = false;
    const FrmKashf* entry_ = nullptr;
    const archive::FrmDisplayKashf* record_ = nullptr;
    const shell::FrmCode* code_ = nullptr;
};

// The state of ground, which no picker mode names (kGround in PickSlots.cpp): the entry window's
// picture, the pending record's digit, the groups 3EsnTgTg and 4E'sss and the picker's members.
void fillGroundSlot(platform::forms::App& app, const pickers::GroundChoice& c);
// The pending record's state-of-ground digit.
std::string groundRecord(platform::forms::App& app);
// The same, without loading the archive window: empty while it is not loaded.
std::optional<std::string> groundRecordIfLoaded(platform::forms::App& app);

}  // namespace observation
