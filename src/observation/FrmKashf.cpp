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
    wireWind();
    wireClouds();
    wirePrecipitation();
    wireSynop();
    wireMetar();
    wireSave();
    wireSurface();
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
