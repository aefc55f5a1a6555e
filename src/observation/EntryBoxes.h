#pragma once
// What every element box of the entry window does alike: its colours, a refusal, a question.
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Control.h"

namespace observation::entry {

using platform::forms::Color;

inline constexpr Color kFocused = platform::forms::rgb(0, 255, 0);
inline constexpr Color kAtRest = platform::forms::rgb(255, 255, 255);
// The boxes only METAR-type reports fill.
inline constexpr Color kMetarAtRest = platform::forms::rgb(255, 192, 128);

// The message dialog gets the text, the box is emptied and given the focus, and the dialog
// shows modeless: the caller ends while the message is on screen.
void Refuse(platform::forms::App& app, platform::forms::TextControl& box, const std::string& message);

// A Yes/No question with the question icon and an empty title; false on No.
bool Confirmed(platform::forms::App& app, const std::string& question);

// Text written by a check whole, even where it is longer than the observer may type.
void WriteWhole(platform::forms::TextControl& box, const std::string& text);

// A reading left with a point and no figure after it ("881.") is written as the number it is, so
// that no number is stored with a trailing point.
void DropTrailingPoint(platform::forms::TextControl& box);

// A box reached turns green and keeps what it shows, which the window selects whole once the
// box's GotFocus has run (FrmKashf's constructor asks it of every single-line box): what the
// observer types replaces it, and a box left without typing is as it was.
void Arrived(platform::forms::TextControl& box);

}  // namespace observation::entry
