/*
 * Turns the composed message lines of one report into bulletins held in memory; nothing here
 * touches the disk. composeBulletins picks builders by report type and skips a message whose first
 * line is empty. Each builder frames its lines between ZCZC and NNNN, and bulletinText later joins
 * them into the text that the commit owes to the file.
 */
#include "archive/Bulletins.h"

#include "platform/text/Text.h"
#include "words/ReportType.h"

namespace archive {

namespace text = platform::text;

namespace {

// The heading of a SYNOP bulletin, or "" when the hour is none of the eight.
std::string synopHeading(const std::string& utc) {
    for (const char* h : {"00", "06", "12", "18"})
        if (utc == h) return "SMIR46 ";
    for (const char* h : {"03", "09", "15", "21"})
        if (utc == h) return "SIIR47 ";
    return "";
}

// Second message lines are optional; skipping an empty one keeps a blank line out of the bulletin.
void addIfNotEmpty(std::vector<std::string>& lines, const std::string& s) {
    if (!s.empty()) lines.push_back(s);
}

Bulletin synop(const BulletinInput& in, const std::string& heading) {
    // Day and hour from the key: 2403150600 gives 1506, and the heading then reads 150600.
    const std::string yygg = text::mid(in.key, 5, 4);
    Bulletin b{"SYNOP.dat", {"ZCZC"}};
    b.lines.push_back(heading + in.cccc + " " + yygg + "00");
    b.lines.push_back("AAXX " + yygg + "1");
    b.lines.push_back(in.iiiii + " " + in.SY1);
    addIfNotEmpty(b.lines, in.SY2);
    b.lines.push_back("NNNN");
    return b;
}

Bulletin metar(const BulletinInput& in) {
    const std::string yygg = text::mid(in.key, 5, 4);
    Bulletin b{"METAR.dat", {"ZCZC"}};
    b.lines.push_back("SAIR48 " + in.cccc + " " + yygg + "00");
    b.lines.push_back("METAR " + in.cccc + " " + yygg + "00Z" + in.ME1);
    addIfNotEmpty(b.lines, in.ME2);
    b.lines.push_back("NNNN");
    return b;
}

Bulletin halfHourlyMetar(const BulletinInput& in) {
    // Day and minute time are joined unpadded, so both must come at full width: 15 and 0830 give
    // 150830.
    const std::string time = in.day + in.obsTime;
    Bulletin b{"METAR.dat", {"ZCZC"}};
    b.lines.push_back("SAIR48 " + in.cccc + " " + time);
    b.lines.push_back("METAR " + in.cccc + " " + time + "Z" + in.ME1);
    addIfNotEmpty(b.lines, in.ME2);
    b.lines.push_back("NNNN");
    return b;
}

Bulletin speci(const BulletinInput& in) {
    Bulletin b{"SPECI.dat", {"ZCZC"}};
    // Drops the closing Z, which the heading does not carry: 150842Z becomes 150842.
    b.lines.push_back("SPIR45 " + in.cccc + " " + text::left(in.speciGroup, 6));
    b.lines.push_back("SPECI " + in.cccc + " " + in.SP1);
    addIfNotEmpty(b.lines, in.SP2);
    b.lines.push_back("NNNN");
    return b;
}

void addSynop(std::vector<Bulletin>& out, const BulletinInput& in) {
    const std::string heading = synopHeading(in.utc);
    // utc is matched exactly, so "6" finds no heading where "06" does.
    if (heading.empty() || in.SY1.empty()) return;
    out.push_back(synop(in, heading));
}

}  // namespace

std::vector<Bulletin> composeBulletins(const BulletinInput& in) {
    std::vector<Bulletin> out;
    using words::ReportType;
    const ReportType t = words::readReportType(in.reportType);
    // A message not composed in this report has no bulletin: no heading without a body.
    const bool metarBody = !in.ME1.empty();
    if (t == ReportType::Metar30) {
        if (metarBody) out.push_back(halfHourlyMetar(in));
    } else if (t == ReportType::Metar) {
        if (metarBody) out.push_back(metar(in));
    } else if (t == ReportType::Speci) {
        if (!in.SP1.empty()) out.push_back(speci(in));
    } else if (t == ReportType::Synop) {
        addSynop(out, in);
    } else if (t == ReportType::SynMet) {
        addSynop(out, in);
        // Independent of the SYNOP, so at 07 the METAR stands alone. It goes last because the
        // commit keeps the path of the last bulletin.
        if (metarBody) out.push_back(metar(in));
    }
    return out;
}

std::string bulletinText(const Bulletin& b) {
    std::string text;
    // NNNN gets its line end too.
    for (const std::string& line : b.lines) text += line + "\r\n";
    return text;
}

}  // namespace archive
