#include "pickers/FrmTooltip.h"

#include "platform/forms/Layout.h"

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

void showTip(App& app, const std::string& codeLine, const std::string& description, const Control* symbol) {
    FrmTooltip& tip = app.form<FrmTooltip>();
    tip.Lab1.setCaption(description);
    tip.setCaption(codeLine);
    if (symbol) {
        namespace layout = platform::forms::layout;
        const int sw = app.screenWidth(), sh = app.screenHeight();
        const layout::Rect picker = layout::rectOf(symbol->form()), at = layout::screenRectOf(*symbol);
        layout::Rect r{picker.right(), picker.top, tip.width(), tip.height()};
        if (r.right() > layout::px(sw)) r.left = picker.left - tip.width();
        if (r.left < 0) {
            // No room beside the picker: the corner away from the symbol.
            const bool symbolRight = at.left + at.width / 2 > layout::px(sw) / 2;
            const bool symbolLow = at.top + at.height / 2 > layout::px(sh) / 2;
            r.left = symbolRight ? 0 : layout::px(sw) - tip.width();
            r.top = symbolLow ? 0 : layout::px(sh) - tip.height();
        }
        r = layout::onScreen(r, sw, sh);
        if (r.left != tip.left() || r.top != tip.top()) tip.move(r.left, r.top);
        tip.setOwner(&symbol->form());
    }
    // Showing it again would take the activation from the picker at every move.
    if (!tip.visible()) tip.show();
}

void hideTip(App& app) {
    if (FrmTooltip* tip = app.peek<FrmTooltip>()) tip->hide();
}

}  // namespace pickers
