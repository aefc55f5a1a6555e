// The words the pickers show beside their symbols are the observers' own: Persian, in the
// program's spelling, and no English left on a button or a list.
#include <gtest/gtest.h>

#include <string>

#include "observation/EntryFrameFixture.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/FrmNTF.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/messages_feali.h"
#include "pickers/messages_titles.h"

namespace {

using namespace entrytest;

// No Latin letter in the text.
bool noLatin(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    return true;
}

class PickerWords : public EntryFrame {};

TEST_F(PickerWords, CancelAndVicinityReadInPersian) {
    open();
    const std::string cancel = pickers::msg::kCancel;
    ui.run([&] {
        EXPECT_EQ(app.form<pickers::FrmFeali>().Command1.caption(), cancel);
        EXPECT_EQ(app.form<pickers::FrmGozashteh>().Command1.caption(), cancel);
        EXPECT_EQ(app.form<pickers::Frmgozashteh1>().Command1.caption(), cancel);
        EXPECT_EQ(app.form<pickers::FrmGozashteh2>().Command1.caption(), cancel);
        EXPECT_EQ(app.form<pickers::FrmZamin>().Command1.caption(), cancel);
        EXPECT_EQ(app.form<pickers::FrmNTF>().Command1.caption(), cancel);
        const std::string vicinity = app.form<pickers::FrmFeali>().CmbVC.text();
        EXPECT_EQ(vicinity, pickers::msg::kVicinityCaption);
        EXPECT_TRUE(noLatin(vicinity)) << vicinity;
    });
    EXPECT_TRUE(noLatin(cancel));
    EXPECT_NE(cancel.find("انصراف"), std::string::npos);
}

}  // namespace
