// The coded-group store's own reactions: the copies that keep derived slots in step, the
// Back buttons, and the clearing after a save.
#include <algorithm>

#include "compose/SynopGroups.h"
#include "observation/FrmKashf.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"

namespace shell {

namespace txt = platform::text;

std::vector<TextBox*> FrmCode::synopGroupSlots() {
    return {&Text76, &Text77, &Text78, &Text79,  &Text80,  &Text81,  &Text82,  &Text83, &Text84, &Text85,
            &Text86, &Text87, &Text89, &Text90,  &Text91,  &Text92,  &Text93,  &Text94, &Text95, &Text96,
            &Text97, &Text98, &Text99, &Text100, &Text101, &Text102, &Text104, &Text105};
}

std::vector<TextBox*> FrmCode::soilSlots() { return {&Text41, &Text42, &Text43, &Text44, &Text45, &Text46}; }

std::vector<std::pair<TextBox*, TextBox*>> FrmCode::metarTwins() {
    return {{&TXTCCCC, &Text9},  {&TXTYYGG, &Text10}, {&TXTAUTO, &Text11},     {&txtdddff, &Text12},
            {&TXTDNDX, &Text13}, {&TXTVVVv, &Text14}, {&TXTVXVXVXDV, &Text15}, {&Text5, &Text16},
            {&Text4, &Text17},   {&Text47, &Text18},  {&TXTSKC, &Text19},      {&Text55, &Text20},
            {&Text56, &Text21},  {&Text57, &Text22},  {&Text58, &Text23},      {&Text59, &Text25},
            {&Text60, &Text8},   {&Text61, &Text24},  {&Text3, &Text26},       {&Text2, &Text27},
            {&Text1, &Text28},   {&Text30, &Text33},  {&Txt_NLC, &Text32}};
}

std::vector<TextBox*> FrmCode::metarSlots() {
    return {&TXTUTC, &TXTCCCC, &TXTYYGG, &TXTAUTO, &txtdddff, &TXTDNDX, &TXTVVVv, &TXTVXVXVXDV,
            &Text5,  &Text4,   &Text47,  &TXTSKC,  &Text55,   &Text56,  &Text57,  &Text58,
            &Text59, &Text60,  &Text61,  &Text3,   &Text2,    &Text1};
}

void FrmCode::ClearAfterSave() {
    for (TextBox* s : synopGroupSlots()) s->setText(kFiveBlanks);
    for (TextBox* s : soilSlots()) s->setText(kFiveBlanks);
    Text103.setText("   ");
    Text75.setText("  ");
    // The location indicator stays; the SPECI twins go with the others, also where their METAR
    // slot was empty already (a SPECI writes its day-time group itself).
    const std::vector<TextBox*> cleared = metarSlots();
    for (TextBox* s : cleared)
        if (s != &TXTCCCC) s->setText("");
    for (auto [metar, speci] : metarTwins())
        if (metar != &TXTCCCC && std::find(cleared.begin(), cleared.end(), metar) != cleared.end())
            speci->setText("");
    // A record left here would reach the next report's data files as if composed for it.
    TXTSCDATA.setText("");
    TXTgolbad.setText("");
}

void FrmCode::Form_Load() {
    Text28.setText(Text1.text());
    Text27.setText(Text2.text());
}

void FrmCode::metarSlot_Change(TextBox& metar, TextBox& speci) { speci.setText(metar.text()); }

void FrmCode::Text77_Change() {
    if (auto wind = compose::windRoseWind(Text77.text())) Text34.setText(*wind);
}

void FrmCode::TXTSCDATA_Change() { TXTTEDAD.setText(std::to_string(txt::len(TXTSCDATA.text()))); }

void FrmCode::Text7_GotFocus() {
    // Only a selection replaces the text: the box must keep the record's last character.
    if (Text7.selLength() > 0) Text7.setText(Text7.selText());
}

namespace {
void backToEntryWindow(FrmCode& store) {
    store.hide();
    store.app().form<observation::FrmKashf>().show();
}
}  // namespace

void FrmCode::Command1_Click() { backToEntryWindow(*this); }
void FrmCode::Command2_Click() { backToEntryWindow(*this); }
void FrmCode::Command3_Click() { backToEntryWindow(*this); }

void FrmCode::backButton_MouseMove(Shape& shape) { shape.setFillColor(colors::Green); }

void FrmCode::SSTab1_MouseDown() {
    for (Shape* s : {&Shape5, &Shape1, &Shape2}) s->setFillColor(rgb(0xE0, 0xE0, 0xE0));
}

}  // namespace shell
