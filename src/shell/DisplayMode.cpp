#include "shell/DisplayMode.h"

#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/messages.h"

namespace shell {

namespace txt = platform::text;
using namespace platform::forms;

std::string resolutionText(int width, int height) {
    return std::to_string(width) + " * " + std::to_string(height);
}

std::string displayChangeOutcome(App& app, int width, int height) {
    // A size that is no size (an answer that is not a number) is refused before the display is asked.
    if (width <= 0 || height <= 0) return msg::kResolutionCannot;
    DisplayMode mode = app.currentDisplayMode();
    if (mode.width == width && mode.height == height) return {};
    mode.width = width;
    mode.height = height;
    if (app.testDisplayMode(mode) != displaychange::Successful) return msg::kResolutionCannot;
    switch (app.applyDisplayMode(mode)) {
        case displaychange::Successful:
            return msg::kResolutionChanged;
        case displaychange::Restart:
            return msg::kResolutionReboot;
        default:
            return msg::kResolutionUnable;
    }
}

void DisplayModeStartup(App& app) {
    FrmMain& main = app.form<FrmMain>();
    ModuleMISH& mish = app.module<ModuleMISH>();
    const int width = app.screenWidth();
    const int height = app.screenHeight();
    main.TxtResolution.setText(resolutionText(width, height));
    mish.ScreenWidth = std::to_string(width);
    mish.ScreenHeight = std::to_string(height);

    if (width != 800) {
        {
            FrmERR& err = app.form<FrmERR>();  // its load copies TxtResolution
            err.setQuestionLayout(true);
            err.Label1.setCaption(msg::kChangeResolutionQuestion);
            err.show(true);
        }
        // The answer: a width in characters 1 to 4 and a height in characters 8 to 11; "No"
        // answers the size the screen has (in its own layout, which need not fit those places).
        const std::string answer = main.TxtResolutionNew.text();
        int newWidth = width, newHeight = height;
        if (answer != resolutionText(width, height)) {
            try {
                newWidth = txt::clng(txt::val(txt::mid(answer, 1, 4)));
                newHeight = txt::clng(txt::val(txt::mid(answer, 8, 4)));
            } catch (const platform::RuntimeError&) {
                // A typed answer beyond any number: refused like any size the display cannot take.
                newWidth = newHeight = 0;
            }
        }
        // Only a change of mode (or its failure) is written on the main window.
        if (const std::string outcome = displayChangeOutcome(app, newWidth, newHeight); !outcome.empty())
            main.print(outcome);
        // The question's button has closed the dialog: this loads it afresh, unseen.
        app.form<FrmERR>().setQuestionLayout(false);
    }
    main.TxtResolution.setText(resolutionText(app.screenWidth(), app.screenHeight()));
}

void DisplayModeExit(App& app) {
    FrmMain& main = app.form<FrmMain>();
    main.TxtResolution.setText(resolutionText(app.screenWidth(), app.screenHeight()));
    if (app.screenWidth() == 800) {
        ModuleMISH& mish = app.module<ModuleMISH>();
        const int width = txt::clng(txt::val(mish.ScreenWidth));
        const int height = txt::clng(txt::val(mish.ScreenHeight));
        if (const std::string outcome = displayChangeOutcome(app, width, height); !outcome.empty())
            main.print(outcome);
    }
}

void EndProgram(App& app) {
    // A display that cannot take the start mode back must not keep the program running.
    try {
        DisplayModeExit(app);
    } catch (const platform::RuntimeError&) {}
    app.end();
}

}  // namespace shell
