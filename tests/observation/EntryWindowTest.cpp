// The entry window as it is built: the state of its controls before any handler ran, which
// the validators, composers and the save rely on, and its public members.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "observation/FrmKashf.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;

class EntryWindow : public ::testing::Test {
protected:
    testsupport::ScriptedRun run{false};
    App& app = run.app;
    FrmKashf& k = app.form<FrmKashf>();

    // Position of a control in the window's order (later ones lie in front).
    int order(const Control& c) const {
        const auto& all = k.controls();
        return static_cast<int>(std::find(all.begin(), all.end(), &c) - all.begin());
    }
};

TEST_F(EntryWindow, HiddenDisabledAndLockedAtLoad) {
    for (Control* c : std::vector<Control*>{
             &k.txt1,       &k.TXTYYMMDDTT, &k.Txtmaxwind, &k.Txttond,      &k.txtmin,    &k.Frame16,
             &k.TEXTMIN,    &k.Image6,      &k.Text41,     &k.Text38,       &k.Text25,    &k.Frame15,
             &k.FraTmaxS,   &k.Frame5,      &k.Frame6,     &k.Frame8,       &k.Frame9,    &k.Frame10,
             &k.Txttimesun, &k.Label109,    &k.Frame17,    &k.TWW,          &k.Image4,    &k.LabVC,
             &k.ImageEMPTY, &k.TXT_QNT,     &k.Lab_QNT,    &k.cmdsynop1218, &k.Frameh1,   &k.Frameh2,
             &k.Frameh3,    &k.Frameh4,     &k.Frameh5,    &k.Framesyn1,    &k.Framesyn2, &k.Framesyn3})
        EXPECT_FALSE(c->visible()) << c->name();
    for (Control* c : std::vector<Control*>{&k.Combo5, &k.Text1, &k.Text48, &k.Text44, &k.Frame12, &k.Frame1,
                                            &k.Frame2, &k.Frame3, &k.TXTMET, &k.TXTSPE, &k.txtSYN, &k.Text74,
                                            &k.Combo7, &k.Command4, &k.Command5})
        EXPECT_TRUE(c->visible()) << c->name();

    for (TextBox* b : {&k.Text48, &k.txtmin, &k.Txt_NLC, &k.Text15, &k.Text19, &k.Text20, &k.Text21,
                       &k.Text24, &k.Text31, &k.Text30, &k.Text29, &k.txtpast6, &k.Text51, &k.Text53})
        EXPECT_TRUE(b->locked()) << b->name();
    // Not marked otherwise: editable (the station line, the station pressure, the dates).
    for (TextBox* b : {&k.Text44, &k.Text18, &k.Text27, &k.Text28, &k.Text13, &k.Text14, &k.TXTYEARmi,
                       &k.TXTDAYsh, &k.Text50})
        EXPECT_FALSE(b->locked()) << b->name();

    for (CommandButton* b : {&k.Cmdsynop, &k.Command8, &k.ZAKHIREH}) EXPECT_FALSE(b->enabled()) << b->name();
    EXPECT_TRUE(k.Command4.enabled());
    EXPECT_FALSE(k.Combo7.enabled());
    EXPECT_EQ(k.Combo7.text(), "نام ديدبان کشيک");
    EXPECT_EQ(k.Text1.maxLength(), 2);
    EXPECT_EQ(k.txt1.maxLength(), 4);
}

TEST_F(EntryWindow, DefaultsOfAnElementNotObserved) {
    EXPECT_EQ(k.Combo5.text(), "METAR    ");
    EXPECT_EQ(k.Combo5.items(),
              (std::vector<std::string>{"SYNOP    ", "SYN & MET", "METAR    ", "SPECI    ", "METAR(30')"}));
    for (TextBox* b : {&k.Txtmaxwind, &k.Txttond}) EXPECT_EQ(b->text(), "     ") << b->name();
    for (TextBox* b : {&k.txtt12, &k.Text6, &k.Text8, &k.Text10, &k.Text49, &k.Text17, &k.Text23, &k.Text7,
                       &k.Text9, &k.Text11, &k.txtmin, &k.Text16, &k.Text22})
        EXPECT_EQ(b->text(), "0") << b->name();
    for (ComboBox* c : {&k.Combo1, &k.Combo2, &k.Combo3, &k.Combo4, &k.Combo6, &k.Combo9})
        EXPECT_EQ(c->text(), "       0") << c->name();
    EXPECT_EQ(k.txtt12.foreColor(), rgb(255, 255, 255));
    EXPECT_EQ(k.TWW.text(), "");
    const std::vector<std::string> directions = {"N", "NE", "E", "SE", "S", "W", "SW", "NW"};
    EXPECT_EQ(k.CMbMAX.items(), directions);
    EXPECT_EQ(k.CMbMIN.items(), directions);
    EXPECT_EQ(k.Cmb_NLC.items(),
              (std::vector<std::string>{"2LC", "3LC", "4LC", "5LC", "6LC", "7LC", "8LC", "None"}));
    // The third layer's "no type" item has seven characters, and so have both of Combo4.
    EXPECT_NE(k.Combo3.find("      0"), -1);
    EXPECT_NE(k.Combo4.find("      0"), -1);
    EXPECT_NE(k.Combo4.find("      X"), -1);
    EXPECT_NE(k.Combo1.find("       0"), -1);
}

TEST_F(EntryWindow, Colours) {
    for (Control* c : std::vector<Control*>{&k.TXTGUSTY, &k.TxtVM, &k.Text40, &k.Text39, &k.Text26, &k.CMbMAX,
                                            &k.CMbMIN, &k.Text19, &k.Text20})
        EXPECT_EQ(c->backColor(), rgb(255, 192, 128)) << c->name();
    for (TextBox* b : {&k.TXTYEARmi, &k.TXTMONTHMI, &k.TXTDAYmi, &k.TXTYEARsh, &k.TXTMONTHSH, &k.TXTDAYsh})
        EXPECT_EQ(b->backColor(), rgb(224, 224, 224)) << b->name();
    EXPECT_EQ(k.Text44.backColor(), rgb(192, 192, 192));
    for (CommandButton* b :
         {&k.Cmdsynop, &k.cmdsynop1218, &k.Command4, &k.Command8, &k.Command5, &k.ZAKHIREH})
        EXPECT_EQ(b->backColor(), rgb(224, 224, 224)) << b->name();
}

TEST_F(EntryWindow, WhatLiesInFront) {
    // The METAR message box over the SPECI box, the rest picture over the clickable one,
    // and every cover over what it hides.
    EXPECT_GT(order(k.TXTMET), order(k.TXTSPE));
    EXPECT_GT(order(k.Image12), order(k.Image13));
    EXPECT_GT(order(k.Frameh5), order(k.Text13));
    EXPECT_GT(order(k.Framesyn1), order(k.Text39));
    EXPECT_GT(order(k.Framesyn2), order(k.TXTGUSTY));
    EXPECT_GT(order(k.Framesyn3), order(k.CMbMIN));
}

TEST_F(EntryWindow, PublicMembersOutliveTheWindow) {
    observation::members(app).SY1 = "32470 72806=";
    observation::members(app).CmdsynopClick = 1;
    k.txtSYN.setText("32470 72806=");
    app.unload<FrmKashf>();
    FrmKashf& again = app.form<FrmKashf>();
    EXPECT_EQ(observation::members(again.app()).SY1, "32470 72806=");
    EXPECT_EQ(observation::members(again.app()).CmdsynopClick, 1);
    EXPECT_EQ(again.txtSYN.text(), "");
    EXPECT_EQ(observation::members(again.app()).SY2, "");  // never set: the empty text
}

}  // namespace
