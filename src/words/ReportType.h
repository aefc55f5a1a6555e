#pragma once
// The report type of the entry window's drop-down and of the stored records. The texts are
// kept exactly as stored, blanks and all: records, bulletins and text logs rely on them.
#include <array>
#include <cstddef>
#include <string_view>

namespace words {

// In the drop-down's order; None for a text that is no report type.
enum class ReportType { Synop, SynMet, Metar, Speci, Metar30, None };

inline constexpr std::array<std::string_view, 5> kReportTypeTexts = {"SYNOP    ", "SYN & MET", "METAR    ",
                                                                     "SPECI    ", "METAR(30')"};

constexpr std::string_view reportTypeText(ReportType t) {
    return t == ReportType::None ? std::string_view() : kReportTypeTexts[static_cast<std::size_t>(t)];
}

// The one reading of a drop-down text or a stored TYPEREPORT: exact, blanks included.
constexpr ReportType readReportType(std::string_view text) {
    for (std::size_t i = 0; i < kReportTypeTexts.size(); ++i)
        if (kReportTypeTexts[i] == text) return static_cast<ReportType>(i);
    return ReportType::None;
}

// METAR, METAR(30') and SPECI.
constexpr bool isMetarFamily(ReportType t) {
    return t == ReportType::Metar || t == ReportType::Metar30 || t == ReportType::Speci;
}
// SYNOP and SYN & MET.
constexpr bool carriesSynop(ReportType t) { return t == ReportType::Synop || t == ReportType::SynMet; }

}  // namespace words
