#pragma once
// The station-name catalogue: the weather stations of each province, compiled in.
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/App.h"

namespace shell {

struct ProvinceStations {
    std::string_view province;            // the key, as the main window's province list gives it
    std::vector<std::string_view> names;  // in the order they are added
};

// The 30 provinces in the order their keys are tested.
const std::vector<ProvinceStations>& StationCatalogue();

// The names of a province (exact key: letter case and blanks count); empty for an unknown key.
const std::vector<std::string_view>& StationNamesOf(std::string_view province);

// Adds the names of the province to the picker's list (FrmSelectStation.Combo1), which
// keeps them in order; the list is not cleared first. An unknown key adds nothing.
void FillStationNames(platform::forms::App& app, const std::string& province);

}  // namespace shell
