#pragma once
// The controls of a window. A control belongs to one Form, which lists it in declaration
// order; it may lie inside a container (a Frame, a PictureBox or a page of a TabStrip).
// Geometry is in twips, relative to the container. Setting a property notifies the
// window's view (if a host shows it) and raises the events the old toolkit raised.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Types.h"

namespace platform::forms {

class Form;
class App;

enum class Kind {
    TextBox,
    Label,
    ComboBox,
    ListBox,
    Image,
    PictureBox,
    Frame,
    CommandButton,
    OptionButton,
    CheckBox,
    Shape,
    Line,
    Timer,
    ProgressBar,
    DatePicker,
    TabStrip,
    Other
};

class Control {
public:
    Control(Form* owner, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual Kind kind() const = 0;
    // The control as a box of text, or null: asked at every save for hundreds of boxes.
    virtual class TextControl* asText() { return nullptr; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // index within its control array, -1 when single
    Form& form() const { return *form_; }
    App& app() const;

    // Container: null means the window itself. A page of a TabStrip is given as tabPage.
    Control* container() const { return container_; }
    int tabPage() const { return tabPage_; }
    void setContainer(Control* container, int tabPage = -1);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width, int height);
    void move(int left, int top) { move(left, top, width_, height_); }
    void setLeft(int v) { move(v, top_, width_, height_); }
    void setTop(int v) { move(left_, v, width_, height_); }
    void setWidth(int v) { move(left_, top_, v, height_); }
    void setHeight(int v) { move(left_, top_, width_, v); }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontSize(double points) {
        Font f = font_;
        f.size = points;
        setFont(f);
    }
    void setFontBold(bool b) {
        Font f = font_;
        f.bold = b;
        setFont(f);
    }
    void setFontName(const std::string& n) {
        Font f = font_;
        f.name = n;
        setFont(f);
    }
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& t);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool b) { tabStop_ = b; }
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool b);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p) { mousePointer_ = p; }
    // Creation order within the window; breaks ties of TabIndex.
    int order() const { return order_; }

    // Shown on screen: itself, every container, its tab page and its window visible.
    bool shown() const;
    // Enabled together with every container.
    bool effectivelyEnabled() const;
    // Could take the keyboard focus now.
    bool canFocus() const;
    bool hasFocus() const;
    // Moves the focus here (the focus rules of App apply).
    void setFocus();

    // Events. A handler may be empty.
    std::function<void()> onClick, onDblClick, onGotFocus, onLostFocus, onChange;
    std::function<void(int&keyCode, int shift)> onKeyDown, onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int button, int shift, float x, float y)> onMouseMove, onMouseDown, onMouseUp;

    // Hooks for controls that act when their window has loaded or is about to unload
    // (data sources open after the load; bound boxes write back before the unload).
    virtual void windowLoaded() {}
    virtual void windowUnloading() {}

    // Host view data: an opaque pointer a host may attach to the control.
    void* viewData = nullptr;

protected:
    virtual bool focusableKind() const { return false; }
    virtual void enabledChanged() {}
    void changed(Prop p);
    void raise(const std::function<void()>& handler);

private:
    Form* form_;
    std::string name_;
    int index_;
    int order_ = 0;
    Control* container_ = nullptr;
    int tabPage_ = -1;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    bool visible_ = true, enabled_ = true;
    Color backColor_ = colors::White, foreColor_ = colors::WindowText;
    Font font_;
    std::string toolTip_, tag_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool rightToLeft_ = false;
    int mousePointer_ = 0;
};

// Shared editing of a text: selection, maximum length, locked, and the typing rules.
class TextControl : public Control {
public:
    using Control::Control;
    TextControl* asText() override { return this; }
    const std::string& text() const { return text_; }
    // Keeps only MaxLength leading characters; raises Change only on a real difference.
    void setText(const std::string& t);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool locked() const { return locked_; }
    void setLocked(bool b);
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int s);
    void setSelLength(int n);
    // The whole text selected, as a GotFocus handler does where the figures typed are to
    // replace what the box holds.
    void selectAll();
    // Whatever the box still shows once its GotFocus has run is selected whole, however the
    // focus came (App), and the selection goes with the visit: what the user types replaces
    // the text, never adds to it.
    bool selectAllOnArrival() const { return selectAllOnArrival_; }
    void setSelectAllOnArrival(bool b) { selectAllOnArrival_ = b; }
    std::string selText() const;
    // Replaces the selection (MaxLength applies); the caret follows the new text.
    void setSelText(const std::string& t);
    // Set when the text changes; a data binding clears it when it shows a record.
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool b) { dataChanged_ = b; }
    const std::string& dataField() const { return dataField_; }
    void setDataField(const std::string& f) { dataField_ = f; }
    // Called on every text change before Change; reserved for a data binding.
    std::function<void()> bindingHook;
    Align alignment() const { return alignment_; }
    void setAlignment(Align a);

    // Typing, for App's keyboard rules. Each returns true when the text changed.
    virtual bool acceptsTyping() const { return !locked_; }
    bool typeChar(const std::string& utf8Char);
    bool typeBackspace();
    bool typeDelete();
    void moveCaret(int key, bool shift);

protected:
    // Sets the text and raises Change when it differs; no length cut.
    void assignText(std::string_view t, bool raiseChange = true);

private:
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    int selStart_ = 0, selLength_ = 0;
    bool selectAllOnArrival_ = false;
    bool dataChanged_ = false;
    std::string dataField_;
    Align alignment_ = Align::Left;
};

class TextBox : public TextControl {
public:
    TextBox(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::TextBox; }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool b) { multiLine_ = b; }
    const std::string& passwordChar() const { return passwordChar_; }
    void setPasswordChar(const std::string& c) {
        passwordChar_ = c;
        changed(Prop::Style);
    }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) {
        borderStyle_ = b;
        changed(Prop::Style);
    }

protected:
    bool focusableKind() const override { return true; }

private:
    bool multiLine_ = false;
    std::string passwordChar_;
    BorderStyle borderStyle_ = BorderStyle::FixedSingle;
};

class Label : public Control {
public:
    Label(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Label; }
    const std::string& caption() const { return caption_; }
    // Raises Change when the caption differs.
    void setCaption(const std::string& c);
    Align alignment() const { return alignment_; }
    void setAlignment(Align a) {
        alignment_ = a;
        changed(Prop::Style);
    }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool b) {
        autoSize_ = b;
        changed(Prop::Style);
    }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool b) {
        wordWrap_ = b;
        changed(Prop::Style);
    }
    bool transparent() const { return transparent_; }  // BackStyle 0
    void setTransparent(bool b) {
        transparent_ = b;
        changed(Prop::Colors);
    }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) {
        borderStyle_ = b;
        changed(Prop::Style);
    }
    const std::string& dataField() const { return dataField_; }
    void setDataField(const std::string& f) { dataField_ = f; }
    // Called on every caption change before Change; reserved for a data binding.
    std::function<void()> bindingHook;

private:
    std::string caption_;
    Align alignment_ = Align::Left;
    bool autoSize_ = false, wordWrap_ = false, transparent_ = false;
    BorderStyle borderStyle_ = BorderStyle::None;
    std::string dataField_;
};

// The list of a ComboBox or ListBox and its selected item: the upkeep both controls share.
// What the control does on a change (its host hears of it) is listChanged.
class ListModel {
public:
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& list(int i) const;
    // An item inserted at or before the selected one moves the selection with it.
    void addItem(const std::string& item, int at = -1);
    // Removing the selected item selects none.
    void removeItem(int i);
    void setList(int i, const std::string& s);
    int itemData(int i) const;
    void setItemData(int i, int v);
    int find(const std::string& item) const;
    const std::vector<std::string>& items() const { return items_; }
    int listIndex() const { return listIndex_; }

protected:
    ListModel() = default;
    ~ListModel() = default;
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;
    // Empties the list and selects none.
    void clearList();
    // Selects without a word to anyone; -1 selects none. Throws on an index off the list.
    void selectItem(int i);
    // Only the index: for a typed text that may be no item (-1).
    void setListIndexRaw(int i) { listIndex_ = i; }
    virtual void listChanged(Prop p) = 0;

private:
    std::vector<std::string> items_;
    std::vector<int> itemData_;
    int listIndex_ = -1;
};

class ComboBox : public TextControl, public ListModel {
public:
    enum Style { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };
    ComboBox(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::ComboBox; }
    Style style() const { return style_; }
    void setStyle(Style s) {
        style_ = s;
        changed(Prop::Style);
    }
    void clear();  // empties the list and the text
    // Selects an item (its text becomes the text) and raises Click; -1 selects none.
    void setListIndex(int i);
    // In a drop-down list the text must be one of the items (it is selected).
    void setComboText(const std::string& t);
    bool acceptsTyping() const override { return style_ != DropdownList && !locked(); }

protected:
    bool focusableKind() const override { return true; }
    void listChanged(Prop p) override { changed(p); }

private:
    Style style_ = DropdownCombo;
};

class ListBox : public Control, public ListModel {
public:
    ListBox(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::ListBox; }
    void clear() { clearList(); }
    void setListIndex(int i);  // raises Click
    std::string text() const { return listIndex() >= 0 ? list(listIndex()) : std::string(); }

protected:
    bool focusableKind() const override { return true; }
    void listChanged(Prop p) override { changed(p); }
};

// A picture is the name of a resource (an SVG of the program); empty means none.
class Image : public Control {
public:
    Image(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Image; }
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& p);
    bool stretch() const { return stretch_; }
    void setStretch(bool b) {
        stretch_ = b;
        changed(Prop::Style);
    }
    // Stretched, the picture keeps its proportions: drawn whole, as large as the control
    // allows, in its middle (a symbol that a distorted drawing would misrepresent).
    bool keepProportions() const { return keepProportions_; }
    void setKeepProportions(bool b) {
        keepProportions_ = b;
        changed(Prop::Style);
    }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) {
        borderStyle_ = b;
        changed(Prop::Style);
    }

private:
    std::string picture_;
    bool stretch_ = false;
    bool keepProportions_ = false;
    BorderStyle borderStyle_ = BorderStyle::None;
};

class PictureBox : public Image {
public:
    PictureBox(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::PictureBox; }
};

class Frame : public Control {
public:
    Frame(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Frame; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) {
        borderStyle_ = b;
        changed(Prop::Style);
    }

private:
    std::string caption_;
    BorderStyle borderStyle_ = BorderStyle::FixedSingle;
};

class CommandButton : public Control {
public:
    CommandButton(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::CommandButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool isDefault() const { return default_; }
    void setDefault(bool b);  // one default button per window
    bool isCancel() const { return cancel_; }
    void setCancel(bool b);                        // one cancel button per window
    bool graphical() const { return graphical_; }  // Style 1: back colour and picture shown
    void setGraphical(bool b) {
        graphical_ = b;
        changed(Prop::Style);
    }
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& p) {
        picture_ = p;
        changed(Prop::Picture);
    }
    // Value = True of the old toolkit: presses the button from code.
    void press();

protected:
    bool focusableKind() const override { return true; }

private:
    std::string caption_, picture_;
    bool default_ = false, cancel_ = false, graphical_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::CheckBox; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    int value() const { return value_; }  // 0 unchecked, 1 checked, 2 grey
    void setValue(int v);                 // raises Click on a change

protected:
    bool focusableKind() const override { return true; }

private:
    std::string caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::OptionButton; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool value() const { return value_; }
    // True clears the other options of the same container and raises Click.
    void setValue(bool v);

protected:
    bool focusableKind() const override { return true; }

private:
    std::string caption_;
    bool value_ = false;
};

class Shape : public Control {
public:
    enum Type { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    Shape(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Shape; }
    Type shape() const { return shape_; }
    void setShape(Type t) {
        shape_ = t;
        changed(Prop::Style);
    }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) {
        fillColor_ = c;
        changed(Prop::Colors);
    }
    bool filled() const { return filled_; }  // FillStyle 0 solid, else transparent
    void setFilled(bool b) {
        filled_ = b;
        changed(Prop::Colors);
    }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) {
        borderColor_ = c;
        changed(Prop::Colors);
    }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) {
        borderWidth_ = w;
        changed(Prop::Style);
    }

private:
    Type shape_ = Rectangle;
    Color fillColor_ = colors::Black, borderColor_ = colors::Black;
    bool filled_ = false;
    int borderWidth_ = 1;
};

// A straight line from (x1, y1) to (x2, y2), in twips of its container.
class Line : public Control {
public:
    Line(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Line; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) {
        borderColor_ = c;
        changed(Prop::Colors);
    }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color borderColor_ = colors::Black;
};

class Timer : public Control {
public:
    Timer(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::Timer; }
    int interval() const { return interval_; }  // milliseconds; 0 stops it
    void setInterval(int ms);
    bool timerEnabled() const { return enabled(); }
    // Runs while enabled with a positive interval and its window loaded (and shown, for a
    // timer that only moves something on the screen).
    bool running() const;
    void setOnlyWhileVisible(bool b);
    bool onlyWhileVisible() const { return onlyWhileVisible_; }
    // Fires while an event waits for a database another program holds (App::waitOutside):
    // its handler touches no database and asks nothing. A timer that only moves something on
    // the screen does so as well; any other skips the ticks of such a wait.
    void setRunsWhileWaiting(bool b) { runsWhileWaiting_ = b; }
    bool runsWhileWaiting() const { return runsWhileWaiting_ || onlyWhileVisible_; }
    std::function<void()> onTimer;
    void windowLoaded() override;

protected:
    void enabledChanged() override;

private:
    int interval_ = 0;
    bool onlyWhileVisible_ = false;
    bool runsWhileWaiting_ = false;
};

class ProgressBar : public Control {
public:
    ProgressBar(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::ProgressBar; }
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setRange(int min, int max);
    // Outside Min..Max is an error of the old control ("Invalid property value").
    void setValue(int v);

private:
    int min_ = 0, max_ = 100, value_ = 0;
};

class DatePicker : public Control {
public:
    DatePicker(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::DatePicker; }
    const Date& value() const { return value_; }
    void setValue(const Date& d);  // raises Change on a difference

protected:
    bool focusableKind() const override { return true; }

private:
    Date value_{2000, 1, 1};
};

// A tabbed dialog: controls are placed on a page with setContainer(&tabs, page).
class TabStrip : public Control {
public:
    TabStrip(Form* owner, std::string name, int index = -1);
    Kind kind() const override { return Kind::TabStrip; }
    int tabs() const { return static_cast<int>(captions_.size()); }
    void setTabs(int n);
    const std::string& tabCaption(int i) const;
    void setTabCaption(int i, const std::string& c);
    int tab() const { return tab_; }
    // Brings a page to the front; raises Click with the previous page.
    void setTab(int i);
    std::function<void(int previousTab)> onTabClick;

protected:
    bool focusableKind() const override { return true; }

private:
    std::vector<std::string> captions_;
    int tab_ = 0;
};

// A control array: elements by index, each a control named after the array.
template <class C>
class ControlArray {
public:
    ControlArray(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    C& add(int index) {
        auto& slot = items_[index];
        if (!slot) slot = std::make_unique<C>(owner_, name_, index);
        return *slot;
    }
    C& operator[](int index) const {
        auto it = items_.find(index);
        if (it == items_.end()) throw std::out_of_range(name_ + "(" + std::to_string(index) + ")");
        return *it->second;
    }
    bool has(int index) const { return items_.count(index) != 0; }
    int count() const { return static_cast<int>(items_.size()); }
    int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    const std::string& name() const { return name_; }
    // Visits (index, element) in index order.
    template <class F>
    void forEach(F&& f) const {
        for (auto& [i, c] : items_) f(i, *c);
    }

private:
    Form* owner_;
    std::string name_;
    std::map<int, std::unique_ptr<C>> items_;
};

}  // namespace platform::forms
