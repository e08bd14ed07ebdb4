#pragma once

#include <string>

namespace shaadi {

// What a player may write on the game's cards: plain text in one script
// that the game's fonts draw, as a reader counts letters.
//
// - Latin (the letters of English and of Indian names written in it, with
//   the accents of Latin-1 and Latin Extended-A) or Devanagari, not both in
//   one line: a line with Devanagari is set in the Devanagari font, which
//   has no Latin letters (they would show as empty boxes). Digits, spaces
//   and everyday punctuation go with either.
// - Characters that no font of the game has (emoji, other scripts, symbols)
//   are refused, never drawn as a box: a card with boxes on it looks broken,
//   and the refusal is shown the moment it happens.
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

// `typed` (as the system committed it, valid UTF-8 or not) appended to
// `text`, up to `limit` letters.
Typing appendTyped(const std::string& text, const std::string& typed, int limit);

// The line without its last character (Backspace): one code point, so a
// vowel sign goes before its consonant, as a phone's keyboard deletes.
std::string withoutLastCharacter(const std::string& text);

// Letters as a reader counts them (see above).
int letterCount(const std::string& text);

// A line kept elsewhere (a look's file, which anyone may have edited) made
// what the card takes: the same rules as typing it from empty.
std::string plainLine(const std::string& kept, int limit);

} // namespace shaadi
