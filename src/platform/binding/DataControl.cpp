#include "platform/binding/DataControl.h"

#include <algorithm>
#include <utility>

#include "platform/files/Files.h"
#include "platform/forms/Notices.h"

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace platform::binding {

using namespace platform::db;

using namespace platform::forms;
using platform::RuntimeError;

DataControl::DataControl(Form* owner, std::string name) : Control(owner, std::move(name)) {
    setVisible(false);
    rs_.watch([this](Notice n) { onNotice(n); });
}

// The boxes are members of the same window and may be destroyed before this control (a
// window declares its data control first): the destructor never touches them, and a hook
// left on a box that outlives this control finds the token gone and does nothing.
DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const std::string& path) { rs_.setDatabaseName(path); }
const std::string& DataControl::databaseName() const { return rs_.databaseName(); }
void DataControl::setRecordSource(const std::string& table) { rs_.setRecordSource(table); }
const std::string& DataControl::recordSource() const { return rs_.recordSource(); }

void DataControl::bind(TextControl& box, std::string field) {
    box.setDataField(field);
    bindings_.push_back({&box, nullptr, std::move(field), {}, {}});
    foundAt_.reset();
    box.bindingHook = [this, &box, alive = std::weak_ptr<void>(alive_)] {
        if (alive.expired()) return;
        if (writeOnChange_ && !showing_ && rs_.isOpen() && rs_.hasCurrent()) {
            for (Binding& b : bindings_)
                if (b.box == &box) {
                    rs_.setField(b.field, box.text());
                    rs_.update();
                    box.setDataChanged(false);
                }
        }
    };
}

void DataControl::bind(Label& label, std::string field) {
    label.setDataField(field);
    bindings_.push_back({nullptr, &label, std::move(field), {}, {}});
    foundAt_.reset();
}

void DataControl::findFields() {
    if (foundAt_ == rs_.opening()) return;
    for (Binding& b : bindings_) b.index = rs_.fieldIndexIfAny(b.field);
    foundAt_ = rs_.opening();
}

bool DataControl::edited(const Binding& b) const {
    if (b.box) return b.box->dataChanged();
    return b.label && b.label->caption() != b.shown;
}

void DataControl::writeEdits() {
    // Nothing edited: the record is not asked for (a source reads a record it returned to
    // after a store only when it is used).
    if (std::none_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return edited(b); })) return;
    if (!rs_.isOpen() || !rs_.hasCurrent()) return;
    findFields();
    for (Binding& b : bindings_) {
        if (!edited(b) || !b.index) continue;
        rs_.setFieldAt(*b.index, b.box ? b.box->text() : b.label->caption());
        if (b.box)
            b.box->setDataChanged(false);
        else
            b.shown = b.label->caption();
    }
}

void DataControl::show() {
    // Showing a record sets the boxes from code: their Change handlers run, as they did
    // with the old bound boxes, but the texts are not edits.
    showing_ = true;
    ScopeExit shown([&] { showing_ = false; });
    static const std::string none;
    for (Binding& b : bindings_) {
        // A Change handler may close or move the source: asked again for every box.
        const bool current = rs_.isOpen() && rs_.hasCurrent();
        if (current) findFields();
        const std::string& v = current && b.index ? rs_.fieldAt(*b.index) : none;
        if (b.box) {
            b.box->setText(v);
            b.box->setDataChanged(false);
        } else {
            b.label->setCaption(v);
            b.shown = b.label->caption();
        }
    }
}

void DataControl::showHeld() {
    held_ = false;
    if (!std::exchange(showOwed_, false)) return;
    show();
}

void DataControl::onNotice(Notice n) {
    switch (n) {
        case Notice::BeforeMove:
        case Notice::BeforeUpdate:
        case Notice::BeforeRefresh:
        case Notice::BeforeClose:
            writeEdits();
            break;
        case Notice::RecordChanged:
            if (held_)
                showOwed_ = true;
            else
                show();
            break;
    }
}

void DataControl::refresh() { rs_.refresh(); }

void DataControl::updateRecord() { updateRecord({}); }

void DataControl::updateRecord(const std::vector<db::JournalEntry>& owed) {
    // Edits with no record to hold them are an error, never a silent success.
    if (rs_.isOpen() && !rs_.hasCurrent()) {
        for (const Binding& b : bindings_)
            if (edited(b) && rs_.hasField(b.field)) throw RuntimeError("No current record.");
    }
    writeEdits();
    if (owed.empty())
        rs_.update();
    else
        rs_.update(owed);
}

void DataControl::updateControls() { show(); }

void DataControl::reportError(const std::string& description) {
    // Told by the start's check, or by another window over the same file: not again.
    if (!platform::forms::firstTelling(app(), description)) return;
    if (onError)
        onError(description);
    else
        app().msgBox(description, mb::Exclamation);
}

void DataControl::windowLoaded() {
    if (databaseName().empty() || recordSource().empty()) return;
    try {
        refresh();
    } catch (const std::exception& e) {
        // A file found damaged when it was opened was told by the start's check of every
        // database: its first record unreadable is not told again.
        if (rs_.isOpen() && rs_.damaged()) return;
        // Nor a file the start found missing or unusable, in other words.
        try {
            if (platform::forms::toldOfFile(app(), platform::files::resolvePath(databaseName()))) return;
        } catch (const std::exception&) {}
        reportError(e.what());
    }
}

void DataControl::windowUnloading() {
    try {
        if (rs_.isOpen()) {
            writeEdits();
            rs_.close();
        }
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

}  // namespace platform::binding
