// The note alphabet: which character of a melody string is which piano key. The game plays
// notes through it and the asset tool renders one recording per character from it.
#pragma once

#include <string>
#include <string_view>

namespace notes {

// Letters are the white keys rising from C2, so 'O' is middle C; the 22 signs are the black
// keys rising from C#2. The order here is the order of the recordings, not of pitch.
inline constexpr std::string_view kNoteAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789[]_-@^{}+=!%";
inline constexpr int kNoteCount = 48;
static_assert(kNoteAlphabet.size() == kNoteCount);

inline constexpr int kLowestC = 36;                                   // C2, under 'A' and '0'
inline constexpr std::string_view kBlackKeys = "0123456789[]_-@^{}+=!%";
inline constexpr int kWhiteSteps[7] = {0, 2, 4, 5, 7, 9, 11};         // C D E F G A B
inline constexpr int kBlackSteps[5] = {1, 3, 6, 8, 10};               // C# D# F# G# A#

// The MIDI key of a note character, or -1 when the character is not a note.
constexpr int midiNote(char c) {
    if (c >= 'A' && c <= 'Z') {
        const int i = c - 'A';
        return kLowestC + 12 * (i / 7) + kWhiteSteps[i % 7];
    }
    const size_t j = kBlackKeys.find(c);
    if (j == std::string_view::npos) return -1;
    return kLowestC + 12 * static_cast<int>(j / 5) + kBlackSteps[j % 5];
}

constexpr bool isNote(char c) { return midiNote(c) >= 0; }

// The recording of a note: "sound" + the character + ".m4a", e.g. "sound[.m4a".
inline std::string noteFileName(char c) {
    return std::string("sound") + c + ".m4a";
}

static_assert(midiNote('O') == 60 && midiNote('A') == 36 && midiNote('Z') == 79);
static_assert(midiNote('0') == 37 && midiNote('%') == 87 && midiNote('a') == -1);

}  // namespace notes
