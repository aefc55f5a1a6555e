#include "pickers/FrmTooltip.h"

namespace pickers {

FrmTooltip::FrmTooltip(App& app) : Form(app, "FrmTooltip") {
    // A small tool window just right of the pickers, which open at the screen's left edge.
    setCaption("                            Tool Tip Text");
    setBorderStyle(BorderStyle::FixedToolWindow);
    setBackColor(rgb(255, 255, 225));
    move(10260, 0, 5160, 2835);

    // The longest description (352 characters) fits in eight lines.
    Lab1.move(90, 60, 4920, 2340);
    Lab1.setFont({"Tahoma", 8.25, false});
    Lab1.setWordWrap(true);
    Lab1.setTransparent(true);
    Lab1.setAlignment(Align::Right);
    Lab1.setRightToLeft(true);
}

void showTip(App& app, const std::string& codeLine, const std::string& description) {
    FrmTooltip& tip = app.form<FrmTooltip>();
    tip.Lab1.setCaption(description);
    tip.setCaption(codeLine);
    // Showing it again would take the activation from the picker at every move.
    if (!tip.visible()) tip.show();
}

void hideTip(App& app) {
    if (FrmTooltip* tip = app.peek<FrmTooltip>()) tip->hide();
}

}  // namespace pickers
