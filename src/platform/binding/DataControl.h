#pragma once
// A bound data source of a window: a record set over one table, opened when the window's
// load has finished, with text boxes and labels bound to fields. A bound box shows its
// field of the current record; an edit in it is written into that record when the source
// moves, is refreshed or its window unloads (or at once, with writeOnChange).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/RecordSource.h"
#include "platform/forms/Control.h"

namespace platform::binding {

using db::Notice;
using db::RecordSource;

class DataControl : public forms::Control {
public:
    DataControl(forms::Form* owner, std::string name);
    ~DataControl() override;
    forms::Kind kind() const override { return forms::Kind::Other; }

    // Setting a name does not reopen an open source; refresh() does.
    void setDatabaseName(const std::string& path);
    const std::string& databaseName() const;
    void setRecordSource(const std::string& table);
    const std::string& recordSource() const;

    // The record set. Moving it shows the new record in the bound boxes; edits of the
    // boxes reach the record before it moves.
    RecordSource& recordset() { return rs_; }
    bool isOpen() const { return rs_.isOpen(); }

    // Binds a box or a label (its caption) to a field of the current record.
    void bind(forms::TextControl& box, std::string field);
    void bind(forms::Label& label, std::string field);

    // Writes the boxes' edits, closes and opens again on the first record.
    void refresh();
    // Writes the boxes' edits into the current record and stores it. Edits with no current
    // record to hold them raise "No current record.".
    void updateRecord();
    // The same, with `owed` added to the database's journal in the same transaction.
    void updateRecord(const std::vector<db::JournalEntry>& owed);
    // Shows the current record's fields in the bound boxes again (their edits dropped).
    void updateControls();
    // Store a box's edit as soon as it is made (tables of one settings record).
    void setWriteOnChange(bool b) { writeOnChange_ = b; }
    // From holdShows() to showHeld() the source's moves show nothing; showHeld() then shows the
    // record it stands on, once, when it moved meanwhile. For a store followed by a move, of
    // which only the record moved to is to be seen.
    void holdShows() { held_ = true; }
    void showHeld();

    // A failure of the automatic open at the window's load, or of a write-back at its
    // unload. Without a handler the description is shown in a message box.
    std::function<void(const std::string& description)> onError;

    void windowLoaded() override;
    void windowUnloading() override;

private:
    struct Binding {
        forms::TextControl* box = nullptr;
        forms::Label* label = nullptr;
        std::string field;
        std::string shown;                 // what the box held when the record was shown (labels)
        std::optional<std::size_t> index;  // its field's place in the table (findFields)
    };
    // Finds the bindings' fields in the table the source has open, once for each open.
    void findFields();
    void onNotice(Notice n);
    void writeEdits();
    void show();
    bool edited(const Binding& b) const;
    void reportError(const std::string& description);

    std::shared_ptr<void> alive_ = std::make_shared<int>(0);  // watched by the boxes' hooks
    RecordSource rs_;
    std::vector<Binding> bindings_;
    bool writeOnChange_ = false;
    bool showing_ = false;
    bool held_ = false;
    bool showOwed_ = false;                 // a record changed while the shows were held
    std::optional<std::uint64_t> foundAt_;  // the source's opening the places were found for
};

}  // namespace platform::binding
