#include "observation/FrmKashf.h"

#include "archive/FrmDisplayKashf.h"
#include "shell/FrmMain.h"

namespace observation {

FrmKashf::FrmKashf(App& app) : Form(app, "FrmKashf") {
    designState();
    Image13.onClick = [this] { Image13_Click(); };
    Image12.onMouseMove = [this](int, int, float, float) { Image12_MouseMove(); };
    wireHeader();
    wirePressure();
    wireTemperature();
    wireReadings();
    wireWind();
    wireClouds();
    wirePrecipitation();
    wireSynop();
    wireMetar();
    wireSave();
    wireComposed();
    wireSurface();
    // A value typed into a box replaces what the box shows, never adds to it: whatever a box's
    // GotFocus leaves in it (the barometer, the barograph, the gust, an attached thermometer
    // reached without a wet bulb ...) is selected whole when the focus arrives. The message
    // boxes and the remarks are free text.
    for (Control* c : controls()) {
        const auto* box = c->kind() == Kind::TextBox ? static_cast<const TextBox*>(c) : nullptr;
        if (TextControl* t = c->asText(); t && !(box && box->multiLine())) t->setSelectAllOnArrival(true);
    }
}

// Back to the main window without saving: the archive drops the pending record.
void FrmKashf::Image13_Click() {
    auto& archiveWindow = app().form<archive::FrmDisplayKashf>();
    archiveWindow.abandonReport();
    forgetObservation();
    unload();
    app().form<shell::FrmMain>().show();
}

void FrmKashf::Image12_MouseMove() {
    Image13.setVisible(true);
    Image12.setVisible(false);
}

}  // namespace observation
