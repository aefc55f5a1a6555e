#pragma once
// The ww code (0 to 99) of the last present-weather pick made for a METAR weather group
// of the current report, for the composers' SKC check and the METAR button's checks. The
// present-weather picker sets it with each accepted METAR pick (the picker's txtpic, kept
// here alone); a new entry window and a new report forget it. Reached by
// app.module<compose::MetarWeatherPick>().
namespace compose {

struct MetarWeatherPick {
    int ww = -1;  // -1: none picked
};

}  // namespace compose
