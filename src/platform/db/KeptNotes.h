#pragma once
// The notes beside a database of what was kept of it and not yet told (not for use outside
// platform/db): a copy of what a run stored in a file that left its path, a log set aside as
// another file's. A note (`<file>-kept`) holds a line for each, "copy<TAB>how<TAB>kept" or
// "log<TAB>kept", the place kept written relative to the file's folder where it lies below it: a
// copy or a move of the folder still names what the copy holds. Every start tells what the notes
// beside its files name (run().notices), once a run, until noticesTold says the observer saw it;
// so the telling survives a kill between the keeping and the notice.
#include <string>
#include <vector>

namespace platform::db::detail {

// A copy kept of what a run stored in a file that left its path, when the run did not tell it
// (found at its end): noted for the next start.
void noteKeptAfterRun(const std::string& path, const std::string& how, const std::string& kept);
// A log about to be set aside at `kept` as another file's: noted before the move, and told (owed
// until noticesTold) once it is there. `afterEnd`: the run that left it ended, its end kept it
// ("log<TAB>ended<TAB>kept").
void noteKeptLog(const std::string& path, const std::string& kept, bool afterEnd = false);
void tellKeptLog(const std::string& path, const std::string& kept, bool afterEnd = false);
// The record of reports kept beside the file (`<file>-owed`), kept as found at `kept` and not written
// into it: `why` "unread" (`detail`: how many of its lines do not read) or "other" (`detail`: the
// owner its records name). The note's line ("owed<TAB>why<TAB>detail<TAB>kept"), noted before the copy
// or the move, and told (owed until noticesTold) once it is there.
std::string keptOwedLine(const std::string& why, const std::string& detail, const std::string& kept);
void noteKeptOwed(const std::string& path, const std::string& line);
void tellKeptOwed(const std::string& path, const std::string& line);
// What the notes beside the file name, told once a run until noticesTold says the observer was
// told; a note whose copy or log is not there is dropped untold.
void tellKeptAfterRun(const std::string& path);
// The notes' lines `lines` (as noted: "copy<TAB>how<TAB>kept", "log<TAB>kept") were told in the run
// that made them: not told again.
void keptTold(const std::string& path, const std::vector<std::string>& lines);
// The copy a note names ("" for none).
std::string keptCopyNoted(const std::string& path);

}  // namespace platform::db::detail
