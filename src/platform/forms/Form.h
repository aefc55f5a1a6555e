#pragma once
// A window. Derived classes declare their controls as members (in the order they are
// created), set the design state in their constructor and wire their handlers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

class App;

// What a host attaches to a window it shows; the model tells it what changed.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void controlChanged(Control& c, Prop p) = 0;
    virtual void formChanged(Prop p) = 0;
};

class Form {
public:
    Form(App& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return app_; }
    const std::string& name() const { return name_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    // Outer size and position in twips.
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
    // Inside size in twips, the area the controls lie in.
    int scaleWidth() const;
    int scaleHeight() const;
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool b) {
        controlBox_ = b;
        notifyForm(Prop::Style);
    }
    bool minButton() const { return minButton_; }
    void setMinButton(bool b) {
        minButton_ = b;
        notifyForm(Prop::Style);
    }
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool b) {
        maxButton_ = b;
        notifyForm(Prop::Style);
    }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState s);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool b) { keyPreview_ = b; }
    bool centered() const { return centered_; }  // placed in the middle of the screen when first shown
    void setCentered(bool b) { centered_ = b; }
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& p) {
        picture_ = p;
        notifyForm(Prop::Picture);
    }
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p) { mousePointer_ = p; }
    // The window this one stands in front of while both are shown (none by default); it
    // is forgotten when that window unloads.
    Form* owner() const { return owner_; }
    void setOwner(Form* f) { owner_ = f; }
    // The window it stands in front of while both are shown, as the window system is told:
    // its owner; else, for a notice or a modal window, the window in use when it was shown
    // (App::windowInUse). Set at each show; forgotten when that window unloads.
    Form* shownOver() const { return shownOver_; }
    // While shown, even modeless, it is the window in use (a notice): the user's clicks, keys
    // and focus moves aimed at another window bring it to the front instead and reach nothing
    // there. A modal window shown meanwhile takes them, as it takes them from every other.
    bool inUseWhileShown() const { return inUseWhileShown_; }
    void setInUseWhileShown(bool b) { inUseWhileShown_ = b; }

    bool loaded() const { return loaded_; }
    bool loading() const { return loading_; }
    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    // Show modeless (returns at once) or modal (returns when the window is hidden or unloaded).
    void show(bool modal = false);
    void showModal() { show(true); }
    void hide();
    // Unload from code; false when a QueryUnload/Unload handler cancelled it.
    bool unload();
    void setVisible(bool v) {
        if (v)
            show();
        else
            hide();
    }

    // Text printed on the window's surface, line by line (Print of the old toolkit).
    void print(const std::string& line);
    void cls();
    const std::vector<std::string>& printed() const { return printed_; }

    // Controls in creation order.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* findControl(std::string_view name, int index = -1) const;
    Control* activeControl() const { return activeControl_; }
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;
    // Focusable controls in tab order (TabIndex, then creation order).
    std::vector<Control*> tabOrder() const;
    // The first of them that is a tab stop, where the focus goes when the window is shown.
    Control* firstTabStop() const;

    std::function<void()> onLoad, onActivate, onDeactivate, onResize, onClick, onDblClick;
    std::function<void(int& cancel)> onUnload;
    std::function<void(int& cancel, int unloadMode)> onQueryUnload;
    std::function<void(int&keyCode, int shift)> onKeyDown, onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int button, int shift, float x, float y)> onMouseMove, onMouseDown, onMouseUp;
    // Runs at the end of every outermost event while the window is loaded, whatever window the
    // event reached: what the window keeps about its boxes catches up with what the event did.
    std::function<void()> onEventEnd;

    FormView* view = nullptr;
    void notifyForm(Prop p) {
        if (view) view->formChanged(p);
    }
    void notifyControl(Control& c, Prop p) {
        if (view) view->controlChanged(c, p);
    }

private:
    friend class Control;
    friend class Timer;
    friend class App;
    int registerControl(Control* c);
    void unregisterControl(Control* c);
    void setShown(bool v, bool modal);

    App& app_;
    std::string name_;
    std::string caption_, picture_;
    Color backColor_ = rgb(0xC0, 0xC0, 0xC0), foreColor_ = colors::Black;
    Font font_;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true;
    WindowState windowState_ = WindowState::Normal;
    bool keyPreview_ = false, centered_ = false;
    int mousePointer_ = 0;
    Form* owner_ = nullptr;
    Form* shownOver_ = nullptr;
    bool inUseWhileShown_ = false;
    bool loaded_ = false, loading_ = false, visible_ = false, modal_ = false, everShown_ = false;
    bool unloading_ = false;
    // Set by the App just before it frees an unloaded window: its controls then go with it,
    // and none is taken out of its lists one by one.
    bool freeing_ = false;
    std::vector<std::string> printed_;
    std::vector<Control*> controls_;
    // The timers that only move something on the screen: a window shown or hidden tells the
    // host of these alone, not walking its hundreds of controls.
    std::vector<Timer*> screenTimers_;
    // The controls by name (a view of the control's own name), index and creation order, in
    // one block: a window of hundreds of boxes is made and freed at every report. Sorted at
    // the first look-up after a control was made; a control going keeps the order.
    struct Named {
        std::string_view name;
        int index, order;
        Control* control;
    };
    mutable std::vector<Named> byName_;
    mutable bool byNameSorted_ = true;
    Control* activeControl_ = nullptr;
};

}  // namespace platform::forms
