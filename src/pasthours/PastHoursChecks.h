#pragma once
// The checks of the past-hours editor's boxes, on plain texts.
#include <string>
#include <string_view>

namespace pasthours {

enum class Row { Temperature, Rainfall, Pressure };

// The row of value box k (1..24): 1..8 temperatures, 9..16 rainfall, 17..24 pressures.
Row rowOfBox(int k);

struct Verdict {
    std::string text;     // what the box keeps: empty after a refusal
    std::string message;  // the refusal's message; empty when the text stands
    bool refused() const { return !message.empty(); }
};

// Every change of a value box's text. Judges at most the first four characters, each as
// it arrives when typed from the left: digits and one point, "/" alone, a leading minus
// on the temperature row. A text beginning with "T" or "t" becomes the trace mark "TR".
Verdict NumberTypingCheck(Row row, std::string_view text);

// Leaving a value box. The whole text must read as a number the row takes: digits with one
// point at most, a leading minus on the temperature row only. The rainfall row also keeps
// "/" (not observed) and "TR" (trace). An empty text stands.
Verdict NumberLeaveCheck(Row row, std::string_view text);

// What the hour box keeps of a text: the empty text, the first digit of a synoptic hour
// ("0", "1", "2") or a synoptic hour; "24" is written "00"; any other text becomes empty.
std::string hourBoxText(std::string_view text);

// "0", "1" or "2": an hour not finished, which is never stored.
bool isPartialHour(std::string_view text);

}  // namespace pasthours
