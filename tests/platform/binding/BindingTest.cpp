// Boxes bound to a record source: what they show and when their edits are stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/DataControl.h"
#include "support/TestDrive.h"

using namespace platform::forms;
using platform::db::DataControl;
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
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) v.push_back(rs.field("NAME") + "/" + rs.field("NUMCOD"));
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

TEST_F(Binding, AMissingDatabaseIsReportedNotFatal) {
    std::filesystem::remove(path);
    auto& f = run.app.form<Bound>();
    EXPECT_FALSE(f.Data1.isOpen());
    ASSERT_EQ(run.host.messages().size(), 1u);
    EXPECT_EQ(f.Name.text(), "");
}

}  // namespace
