#pragma once

#include <functional>
#include <string>

namespace shaadi {

// What a player may write on the game's cards: plain text that the game's
// fonts draw, in one script, as a reader counts letters.
//
// - Devanagari, or what the card's own faces draw (the letters of English
//   and of Indian names written in them, with their accents), not both in
//   one line: a line with Devanagari is set in the Devanagari font, whose
//   few Latin letters are not the card's. Digits, spaces and everyday
//   punctuation go with either.
// - Characters the fonts cannot draw (emoji, other scripts, Devanagari on a
//   page whose Devanagari font has not come) are refused, never drawn as a
//   box or left out of the picture: a card with boxes on it looks broken,
//   and the refusal is shown the moment it happens. The fonts are asked
//   (`Drawable`), as they are loaded, with the line as it would stand.
// - Control characters, line breaks, direction overrides and markup (a
//   whole <tag> in what was typed, else a lone < or >) and double quotes
//   are dropped: the card holds one line of plain words.
// - Spaces: none at the start, never two in a row.
// - A letter is what a reader counts: Devanagari's vowel signs, virama and
//   other marks, and the joiners, ride on the letter before them, so
//   "प्रिया" is three letters, "Priya" five.
struct Typing {
    std::string text;     // the line after the typing
    bool refused = false; // something typed was left out (the limit, or a character)
};

// Whether the fonts draw each character of a line (as it would be set).
using Drawable = std::function<bool(const std::string& line)>;

// `typed` (as the system committed it, valid UTF-8 or not) appended to
// `text`, up to `limit` letters.
Typing appendTyped(const std::string& text, const std::string& typed, int limit,
                   const Drawable& drawable);

// The line without its last character (Backspace): one code point, so a
// vowel sign goes before its consonant, as a phone's keyboard deletes.
std::string withoutLastCharacter(const std::string& text);

// Letters as a reader counts them (see above).
int letterCount(const std::string& text);

// A line kept elsewhere (a look's file, which anyone may have edited) made
// what the card takes: the same rules as typing it from empty.
std::string plainLine(const std::string& kept, int limit, const Drawable& drawable);

} // namespace shaadi
