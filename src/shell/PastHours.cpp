#include "shell/PastHours.h"

#include "platform/RuntimeError.h"
#include "shell/FrmMain.h"

namespace shell {

using platform::forms::TextBox;

namespace {
int hourSlot(int hour) {
    if (hour < 0 || hour > 21 || hour % 3 != 0)
        throw platform::RuntimeError("Invalid procedure call or argument");
    return hour / 3;
}
}  // namespace

TextBox& dryBulbBound(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txt00TB, &m.txt03TB, &m.txt06TB, &m.txt09TB,
                    &m.txt12TB, &m.txt15TB, &m.txt18TB, &m.txt21TB};
    return *b[hourSlot(hour)];
}
TextBox& dryBulbCopy(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txt00T, &m.txt03T, &m.txt06T, &m.txt09T, &m.txt12T, &m.txt15T, &m.txt18T, &m.txt21T};
    return *b[hourSlot(hour)];
}
TextBox& rainBound(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txtrain00b, &m.txtrain03b, &m.txtrain06b, &m.txtrain09b,
                    &m.txtrain12b, &m.txtrain15b, &m.txtrain18b, &m.txtrain21b};
    return *b[hourSlot(hour)];
}
TextBox& rainCopy(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txtrain00, &m.txtrain03, &m.txtrain06, &m.txtrain09,
                    &m.txtrain12, &m.txtrain15, &m.txtrain18, &m.txtrain21};
    return *b[hourSlot(hour)];
}
TextBox& pressureBound(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txtp00qfeb, &m.txtp03qfeb, &m.txtp06qfeb, &m.txtp09qfeb,
                    &m.txtp12qfeb, &m.txtp15qfeb, &m.txtp18qfeb, &m.txtp21qfeb};
    return *b[hourSlot(hour)];
}
TextBox& pressureCopy(FrmMain& m, int hour) {
    TextBox* b[] = {&m.txtp00qfe, &m.txtp03qfe, &m.txtp06qfe, &m.txtp09qfe,
                    &m.txtp12qfe, &m.txtp15qfe, &m.txtp18qfe, &m.txtp21qfe};
    return *b[hourSlot(hour)];
}

std::vector<TextBox*> pastHoursBoundBoxes(FrmMain& m) {
    return {&m.txt00TB,    &m.txt03TB,    &m.txt06TB,    &m.txt09TB,    &m.txt12TB,
            &m.txt15TB,    &m.txt18TB,    &m.txt21TB,    &m.txtrain00b, &m.txtrain03b,
            &m.txtrain06b, &m.txtrain09b, &m.txtrain12b, &m.txtrain15b, &m.txtrain18b,
            &m.txtrain21b, &m.txtp00qfeb, &m.txtp03qfeb, &m.txtp06qfeb, &m.txtp09qfeb,
            &m.txtp12qfeb, &m.txtp15qfeb, &m.txtp18qfeb, &m.txtp21qfeb, &m.txtutcpastb};
}

void CopyPastHoursForNewReport(FrmMain& m) {
    m.txtutcpast.setText(m.txtutcpastb.text());
    for (int h = 0; h <= 21; h += 3) dryBulbCopy(m, h).setText(dryBulbBound(m, h).text());
    for (int h = 0; h <= 21; h += 3) rainCopy(m, h).setText(rainBound(m, h).text());
    // The pressures from 03 on, then 00.
    for (int h = 3; h <= 21; h += 3) pressureCopy(m, h).setText(pressureBound(m, h).text());
    pressureCopy(m, 0).setText(pressureBound(m, 0).text());
}

TextBox& lastSynopticHourBound(FrmMain& m) { return m.txtutcpastb; }
TextBox& lastSynopticHourCopy(FrmMain& m) { return m.txtutcpast; }

}  // namespace shell
