// Boxes bound to a record source: what they show and when their edits are stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/RuntimeError.h"
#include "platform/binding/DataControl.h"
#include "support/TestDrive.h"

using namespace platform::forms;
using platform::binding::DataControl;
using platform::db::RecordSource;

namespace {

struct Bound : Form {
    DataControl Data1{this, "Data1"};
    TextBox Name{this, "Name"};
    TextBox Code{this, "Code"};
    Label Caption{this, "Caption"};
    std::vector<std::string> changes;
    explicit Bound(App& app) : Form(app, "Bound") {
        Data1.setRecordSource("Station");
        Data1.bind(Name, "NAME");
        Data1.bind(Code, "NUMCOD");
        Data1.bind(Caption, "TXTCOD");
        Name.onChange = [this] { changes.push_back(Name.text()); };
        onLoad = [this] { Data1.setDatabaseName(this->app().driveRoot() + "db\\Test.mdb"); };
    }
};

class Binding : public ::testing::Test {
protected:
    testsupport::ScriptedRun run{false};
    std::string path = run.drive + "db/test.mdb";
    void SetUp() override {
        std::filesystem::create_directories(run.folder.path / "db");
        platform::db::createDatabase(path, {{"Station",
                                             {{"NAME"}, {"NUMCOD"}, {"TXTCOD"}},
                                             {},
                                             {{"ALPHA", "40754", "OIII"}, {"BETA", "40800", "OIFM"}}}});
    }
    std::vector<std::string> names() {
        RecordSource rs(path, "Station");
        std::vector<std::string> v;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            v.push_back(rs.field("NAME") + "/" + rs.field("NUMCOD"));
        return v;
    }
};

TEST_F(Binding, OpensAfterTheLoadAndShowsTheFirstRecord) {
    auto& f = run.app.form<Bound>();
    EXPECT_EQ(f.Name.text(), "ALPHA");
    EXPECT_EQ(f.Caption.caption(), "OIII");
    EXPECT_THAT(f.changes, ::testing::ElementsAre("ALPHA"));  // showing a record is a change of the box
    f.Data1.recordset().moveNext();
    EXPECT_EQ(f.Code.text(), "40800");
}

TEST_F(Binding, AnEditIsStoredWhenTheSourceMovesNotBefore) {
    auto& f = run.app.form<Bound>();
    f.show();
    run.ui.type(f.Name, "X");  // the caret stands at the start of a text set from code
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800"));
    f.Data1.recordset().moveNext();
    EXPECT_THAT(names(), ::testing::ElementsAre("XALPHA/40754", "BETA/40800"));
    // A record shown again is not an edit: moving back and forth stores nothing new.
    f.Data1.recordset().movePrevious();
    f.Data1.recordset().moveNext();
    EXPECT_THAT(names(), ::testing::ElementsAre("XALPHA/40754", "BETA/40800"));
}

TEST_F(Binding, RefreshAndUnloadWriteTheEdits) {
    auto& f = run.app.form<Bound>();
    f.Code.setText("11111");
    f.Data1.refresh();
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/11111", "BETA/40800"));
    f.Data1.recordset().moveLast();
    f.Name.setText("GAMMA");
    run.app.unload<Bound>();
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/11111", "GAMMA/40800"));
}

TEST_F(Binding, WriteOnChangeStoresAtOnce) {
    auto& f = run.app.form<Bound>();
    f.Data1.setWriteOnChange(true);
    f.Code.setText("2");
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/2", "BETA/40800"));
}

TEST_F(Binding, AddNewEmptiesTheBoxesAndUpdateStoresTheRecord) {
    auto& f = run.app.form<Bound>();
    f.Data1.recordset().addNew();
    EXPECT_EQ(f.Name.text(), "");
    f.Name.setText("DELTA");
    f.Code.setText("40999");
    f.Data1.updateRecord();
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800", "DELTA/40999"));
}

// A move that fails after it stored the pending record leaves the source elsewhere; the
// boxes must show where it stands, or the next edit lands in a record nobody sees.
TEST_F(Binding, AFailedMoveAfterAnAddShowsTheRecordTheSourceStandsOn) {
    using platform::db::Bookmark;
    struct Case {
        const char* name;
        std::function<void(RecordSource&)> standBeforeAdd;
        std::function<void(RecordSource&, const Bookmark& deleted)> failingMove;
        std::vector<std::string> stored;  // the edit typed after the failure goes to the record shown
    } cases[] = {
        {"return to a deleted record",
         [](RecordSource& rs) { rs.moveFirst(); },
         [](RecordSource& rs, const Bookmark& deleted) { rs.moveTo(deleted); },
         {"ALPHA/11111", "DELTA/40999"}},
        {"move on from the end",
         [](RecordSource& rs) { rs.moveLast(), rs.moveNext(); },
         [](RecordSource& rs, const Bookmark&) { rs.moveNext(); },
         {"ALPHA/40754", "DELTA/40999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a database of its own: the run lets the last one go before it is removed.
        platform::db::beginRun({});
        std::filesystem::remove(path);
        SetUp();
        auto& f = run.app.form<Bound>();
        auto& rs = f.Data1.recordset();
        rs.moveLast();
        const Bookmark deleted = rs.bookmark();
        rs.deleteCurrent();
        c.standBeforeAdd(rs);
        const std::string before = f.Name.text();

        rs.addNew();
        f.Name.setText("DELTA");
        f.Code.setText("40999");
        EXPECT_THROW(c.failingMove(rs, deleted), platform::RuntimeError);
        EXPECT_EQ(f.Name.text(), before);
        f.Code.setText("11111");
        run.app.unload<Bound>();
        EXPECT_EQ(names(), c.stored);
    }
}

// A store followed by a move with the shows held: the boxes never show the record the store
// returned to, only the one moved to, once; without a hold every move shows at once.
TEST_F(Binding, HeldShowsShowOnlyTheRecordMovedTo) {
    auto& f = run.app.form<Bound>();
    auto& rs = f.Data1.recordset();
    rs.moveLast();
    rs.addNew();
    f.Name.setText("GAMMA");
    f.Code.setText("40900");
    f.changes.clear();
    f.Data1.holdShows();
    f.Data1.updateRecord();
    rs.moveFirst();
    EXPECT_THAT(f.changes, ::testing::IsEmpty());
    EXPECT_EQ(f.Name.text(), "GAMMA");
    f.Data1.showHeld();
    EXPECT_THAT(f.changes, ::testing::ElementsAre("ALPHA"));
    EXPECT_EQ(f.Code.text(), "40754");
    // Nothing moved while held: nothing is shown again.
    f.Data1.showHeld();
    f.Data1.holdShows();
    f.Data1.showHeld();
    rs.moveNext();
    EXPECT_THAT(f.changes, ::testing::ElementsAre("ALPHA", "BETA"));
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800", "GAMMA/40900"));
}

// A window may declare its data control before its boxes, so the boxes are destroyed first;
// a box may also outlive the control. Neither may touch freed memory (caught by the
// address sanitizer).
TEST_F(Binding, BoxesAndTheirDataControlMayEndInEitherOrder) {
    struct Late : Form {
        std::unique_ptr<DataControl> data;
        std::unique_ptr<TextBox> box;
        explicit Late(App& app) : Form(app, "Late") {}
    };
    auto& f = run.app.form<Late>();
    f.data = std::make_unique<DataControl>(&f, "Data");
    f.box = std::make_unique<TextBox>(&f, "Box");
    f.data->setDatabaseName(path);
    f.data->setRecordSource("Station");
    f.data->bind(*f.box, "NAME");
    f.data->setWriteOnChange(true);
    f.data->refresh();
    f.box.reset();
    f.data.reset();

    f.box = std::make_unique<TextBox>(&f, "Box");
    f.data = std::make_unique<DataControl>(&f, "Data");
    f.data->setDatabaseName(path);
    f.data->setRecordSource("Station");
    f.data->bind(*f.box, "NAME");
    f.data->setWriteOnChange(true);
    f.data->refresh();
    f.data.reset();
    f.box->setText("after the control");  // nothing to store into any more
    f.box.reset();
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800"));
}

// Each box finds its field in the table as it is open: another file whose table orders its
// fields otherwise, and lacks one, shows every box its own field (the missing one empty) and
// stores an edit into the field it belongs to; the first file is read as before afterwards.
TEST_F(Binding, BoxesFindTheirFieldsAnewAtEveryOpen) {
    const std::string other = run.drive + "db/other.mdb";
    platform::db::createDatabase(other, {{"Station", {{"TXTCOD"}, {"NAME"}}, {}, {{"OIMM", "GAMMA"}}}});
    auto& f = run.app.form<Bound>();
    EXPECT_EQ(f.Code.text(), "40754");
    f.Data1.setDatabaseName(run.app.driveRoot() + "db\\other.mdb");
    f.Data1.refresh();
    EXPECT_EQ(f.Name.text(), "GAMMA");
    EXPECT_EQ(f.Caption.caption(), "OIMM");
    EXPECT_EQ(f.Code.text(), "");
    f.Name.setText("DELTA");
    f.Code.setText("40999");  // no field to hold it in this table
    f.Data1.updateRecord();
    {
        RecordSource rs(other, "Station");
        EXPECT_EQ(rs.field("NAME"), "DELTA");
        EXPECT_EQ(rs.field("TXTCOD"), "OIMM");
    }
    f.Data1.setDatabaseName(run.app.driveRoot() + "db\\Test.mdb");
    f.Data1.refresh();
    EXPECT_EQ(f.Name.text(), "ALPHA");
    EXPECT_EQ(f.Code.text(), "40754");
    EXPECT_EQ(f.Caption.caption(), "OIII");
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800"));
}

TEST_F(Binding, UpdateWithNoCurrentRecordIsAnErrorNotASilentSuccess) {
    auto& f = run.app.form<Bound>();
    f.Data1.recordset().moveLast();
    f.Data1.recordset().moveNext();  // past the end: the boxes are empty
    f.Data1.updateRecord();          // nothing typed: nothing to store, no error
    f.Name.setText("typed at the end");
    f.Caption.setCaption("OIII");
    try {
        f.Data1.updateRecord();
        ADD_FAILURE() << "the edit went nowhere and nobody was told";
    } catch (const platform::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "No current record.");
    }
    EXPECT_THAT(names(), ::testing::ElementsAre("ALPHA/40754", "BETA/40800"));
}

TEST_F(Binding, AMissingDatabaseIsReportedNotFatal) {
    std::filesystem::remove(path);
    auto& f = run.app.form<Bound>();
    EXPECT_FALSE(f.Data1.isOpen());
    ASSERT_EQ(run.host.messages().size(), 1u);
    EXPECT_EQ(f.Name.text(), "");
}

}  // namespace
