#pragma once
// The desktop host of the window model: every Form is shown as a Qt 6 window of widgets
// at its twips geometry (15 twips to a pixel), kept in step with the model both ways.
//
// In main():
//     platform::qt::QtHost host(argc, argv);   // makes the QApplication
//     platform::forms::App app(host, driveRoot);
//     host.attach(app);
//     app.programEvent([&] { app.form<FrmFirst>().show(); });
//     return host.exec();                       // until App::end() or no window is loaded
//
// The App must be destroyed before the host (declare it after the host).
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/Host.h"

class QApplication;
class QEventLoop;
class QObject;
class QTimer;

namespace platform::qt {

class FormWindow;
class ToolTipWidget;

// "Access (*.mdb)|*.mdb|All (*.*)|*.*" -> "Access (*.mdb);;All (*.*)".
QString fileFilterToQt(const std::string& filter);

class QtHost : public forms::Host {
public:
    // Makes the QApplication (and owns it) unless one exists already.
    QtHost(int& argc, char** argv);
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The App that receives the user's events; nothing reaches a model before this.
    void attach(forms::App& app);
    forms::App* app() const { return app_; }
    // Runs the event loop until the program ends (App::end) or no window is loaded any more.
    int exec();

    // A folder (or ":/prefix" of Qt resources) searched for pictures by name.
    static void addPictureFolder(const QString& folder);

    // ---- for tests and tools ----
    // The window of a form, or a control's widget; null until the form is first shown.
    QWidget* windowOf(const forms::Form& f) const;
    QWidget* widgetOf(const forms::Control& c) const;
    // The widgets of a loaded form, made without showing it.
    void build(forms::Form& f);
    // The window as drawn (its widgets are made first if need be).
    QImage grab(forms::Form& f);
    // grab(f) as <name>.png in $MORVAK_SHOTS (else the current folder); the path, or
    // empty when it could not be written.
    QString saveShot(forms::Form& f, const QString& name);
    // The screen size the program is told (pixels), in place of the real one: pictures of
    // the program on a screen of another size. An empty size tells the real one again.
    void setScreenSize(QSize s) { screenSize_ = s; }
    // The tool tip's window while one is shown, else null.
    QWidget* toolTipWindow() const;

    // ---- Host ----
    void formShown(forms::Form& f, bool modal) override;
    void formHidden(forms::Form& f) override;
    void formDestroyed(forms::Form& f) override;
    void runModal(forms::Form& f) override;
    void formActivated(forms::Form& f) override;
    void focusChanged(forms::Control* c) override;
    void toolTipChanged(const forms::ToolTip* tip) override;
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override;
    bool lastBoxHeldBackEnterFirst() override { return enterFirst_; }
    void beep() override;
    void clipboardClear() override;
    void clipboardSetText(const std::string& text) override;
    std::string clipboardText() override;
    void timerChanged(forms::Timer& t) override;
    forms::DateTime now() override;
    int screenWidth() override;
    int screenHeight() override;
    forms::DisplayMode currentDisplayMode() override;
    int testDisplayMode(const forms::DisplayMode& m) override;
    int applyDisplayMode(const forms::DisplayMode& m) override;
    std::optional<std::string> chooseFile(const forms::FileChooserRequest& r) override;
    std::optional<forms::Color> chooseColor(forms::Color initial) override;
    void setMousePointer(int pointer) override;
    void waitOutside(int ms) override;
    std::optional<forms::Color> systemColor(int index) override;
    void quit() override;

private:
    friend class FormWindow;
    void init();
    void useProgramFont();
    FormWindow* windowFor(const forms::Form& f) const;
    FormWindow* ensureWindow(forms::Form& f);
    QWidget* dialogParent() const;
    void leaveModalLoops(const forms::Form* f);
    // A Qt activation of a window the host itself asked for is not news to the model.
    bool activationExpected(const forms::Form* f);
    // A box or chooser of the host's own is gone: the window in use is the active one again,
    // with the keys (no window manager gives them back; Openbox gives them to a plain window
    // rather than to a framed one, which it types a toolbar).
    void inUseAgain();
    void maybeFinish();
    // The visible windows owned by this one, raised over it.
    void raiseOwned(const forms::Form& owner);
    // Windows of unloaded forms are deleted only from the top of the event loop: the
    // event that unloaded them may still be on the stack under a nested loop.
    void reapLater();
    void reap();
    struct Nested;  // counts the host's own nested loops while one runs

    std::unique_ptr<QApplication> ownedApp_;
    std::thread fontsRead_;  // the installed fonts, read aside at the start
    bool fontSet_ = false;   // the program's font is the application's
    forms::App* app_ = nullptr;
    std::unique_ptr<QObject> context_;  // owner of timers and queued calls
    std::map<const forms::Form*, FormWindow*> windows_;
    std::vector<QPointer<QWidget>> dying_;  // windows of unloaded forms, deleted later
    std::map<forms::Timer*, QTimer*> timers_;
    std::unique_ptr<ToolTipWidget> tip_;
    std::vector<forms::Timer*> firing_;
    struct ModalLoop {
        const forms::Form* form;
        QEventLoop* loop;
    };
    std::vector<ModalLoop> loops_;
    const forms::Form* expectedActive_ = nullptr;
    qint64 expectedSince_ = 0;
    QSize screenSize_;
    bool quitting_ = false;
    bool enterFirst_ = false;  // of the last message box
    bool inExec_ = false;
    bool cursorOverridden_ = false;
    int nested_ = 0;
};

}  // namespace platform::qt
