#pragma once
// The WMO bulletins of a committed report: "ZCZC", the abbreviated heading, the message
// lines the composers left, "NNNN". One file per message type in the program folder, each
// holding the last bulletin of its type.
#include <string>
#include <vector>

namespace archive {

// What a bulletin is made of: fields of the stored record, the station's codes, the SPECI
// date-time group of the coded-group store and the composers' message lines.
struct BulletinInput {
    std::string reportType;  // TYPEREPORT, compared exactly
    std::string utc;         // UTC, two characters
    std::string key;         // yymmddttgg
    std::string day;         // Day
    std::string obsTime;     // txt1 (hhmm)
    std::string cccc;        // location indicator
    std::string iiiii;       // WMO index
    std::string speciGroup;  // ddhhmmZ of the SPECI composition
    std::string SY1, SY2, ME1, ME2, SP1, SP2;
};

struct Bulletin {
    std::string fileName;            // "SYNOP.dat", "METAR.dat" or "SPECI.dat"
    std::vector<std::string> lines;  // without line ends
};

// The bulletins of a report, in the order they are written: none for an unknown report
// type; for "SYN & MET" the SYNOP (at the eight synoptic hours) and then the METAR. A
// message without a composed first line (SY1, ME1 or SP1 empty: it was not composed for
// this report, as the SYNOP at the reduced hours of a 12-hour station) has no bulletin.
std::vector<Bulletin> composeBulletins(const BulletinInput& in);

// The bulletin as its file holds it: each line ends with CR LF. The copy window gives this text
// where the disk did not take the file.
std::string bulletinText(const Bulletin& b);

}  // namespace archive
