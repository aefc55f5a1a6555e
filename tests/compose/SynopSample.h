#pragma once
// A complete observation at 06 UTC at a 24-hour station, as the element boxes hold it:
// shared by the composer's tests and its benchmark.
#include <string>

#include "compose/SynopCompose.h"
#include "words/StationTypes.h"

namespace synoptest {

using namespace compose;

inline StationSettings station24() {
    return {std::string(words::kStationType24h), "40754", std::string(words::kEvaporationInstruments[2]),
            "1200", "1"};
}

inline SynopBoxes observation06() {
    SynopBoxes b;
    b.reportType = "SYNOP    ";
    b.hour = "06";
    b.iRiX = "11";
    b.totalCloud = "6";
    b.direction = "270";
    b.speed = "05";
    b.visibility = "8000";
    b.layers = {CloudLayer{"3", "600", "CU     2"}, CloudLayer{"5", "1200", "SC     5"},
                CloudLayer{"0", "0", "      0"}, CloudLayer{"2", "3000", "AC     3"},
                CloudLayer{"1", "7000", "CI     1"}};
    b.Nh = "3";
    b.NhBase = "600";
    b.NhType = "CU     2";
    b.lowestBase = "0";
    b.dry = "12.3";
    b.wet = "8.7";
    b.dew = "4.1";
    b.humidity = "57.3";
    b.qfe = "875.4";
    b.qff = "1012.3";
    b.h850 = "1523.4";
    b.tendencyA = "3";
    b.tendencyChange = "1.5";
    b.past6 = "2.5";
    b.rain24 = "12.3";
    b.groundMinimum = "-2.5";
    b.evaporation = "4.3";
    b.maxWind = "     ";
    b.gust = "     ";
    b.ww = "61";
    b.W1 = "6";
    b.W2 = "2";
    b.groundState = "2";
    b.date = {"2009", "03", "14", "1387", "12", "24"};
    return b;
}

}  // namespace synoptest
