#pragma once
// The past-hours record (table PAST): the boxes of the main window bound to it, and the
// working copies a new report starts from. The one way to its boxes, by synoptic hour
// (0, 3, ... 21); any other hour throws "Invalid procedure call or argument".
#include <vector>

#include "platform/forms/Control.h"

namespace shell {

class FrmMain;

platform::forms::TextBox& dryBulbBound(FrmMain& main, int hour);
platform::forms::TextBox& dryBulbCopy(FrmMain& main, int hour);
platform::forms::TextBox& rainBound(FrmMain& main, int hour);
platform::forms::TextBox& rainCopy(FrmMain& main, int hour);
platform::forms::TextBox& pressureBound(FrmMain& main, int hour);
platform::forms::TextBox& pressureCopy(FrmMain& main, int hour);
// The hour of the last synoptic report, bound and working copy.
platform::forms::TextBox& lastSynopticHourBound(FrmMain& main);
platform::forms::TextBox& lastSynopticHourCopy(FrmMain& main);

// The 25 bound boxes in the order of the record's fields (T00..T21, RAIN00..RAIN21,
// QFE00B..QFE21B, txtutcpast).
std::vector<platform::forms::TextBox*> pastHoursBoundBoxes(FrmMain& main);
// The copy that starts every new report: all 25 working copies from their bound boxes.
void CopyPastHoursForNewReport(FrmMain& main);

}  // namespace shell
