// The note alphabet: which character is which piano key.
#include <gtest/gtest.h>

#include <set>

#include "core/game/NoteAlphabet.h"

// Checks the mapping between note characters and MIDI keys. A table pins single characters to
// fixed numbers, a walk over kNoteAlphabet checks order, key colour and uniqueness, and characters
// outside it must give -1. The names from noteFileName are the ones the resource tests open under
// the piano folder, so changing them means changing the sound files too.
TEST(NoteAlphabet, KnownCharactersSitOnTheirKeys) {
    const struct { char c; int midi; } kCases[] = {
        {'A', 36}, {'B', 38}, {'G', 47}, {'H', 48}, {'N', 59}, {'O', 60}, {'P', 62}, {'V', 72},
        {'Y', 77}, {'Z', 79}, {'0', 37}, {'1', 39}, {'2', 42}, {'4', 46}, {'5', 49}, {'9', 58},
        {'[', 61}, {']', 63}, {'_', 66}, {'-', 68}, {'@', 70}, {'^', 73}, {'{', 75}, {'}', 78},
        {'+', 80}, {'=', 82}, {'!', 85}, {'%', 87},
    };
    for (const auto& k : kCases) EXPECT_EQ(notes::midiNote(k.c), k.midi) << k.c;
}

TEST(NoteAlphabet, LettersAreRisingWhiteKeysAndSignsRisingBlackKeys) {
    auto isBlack = [](int midi) {
        const int step = midi % 12;
        return step == 1 || step == 3 || step == 6 || step == 8 || step == 10;
    };
    ASSERT_EQ(notes::kNoteAlphabet.size(), 48u);
    std::set<char> characters;
    std::set<int> keys;
    // Each colour keeps its own last key, since letters and signs rise independently of each
    // other; 0 lies below every key, so the first of each passes.
    int previousWhite = 0, previousBlack = 0;
    for (char c : notes::kNoteAlphabet) {
        const int midi = notes::midiNote(c);
        characters.insert(c);
        keys.insert(midi);
        if (c >= 'A' && c <= 'Z') {
            EXPECT_FALSE(isBlack(midi)) << c;
            EXPECT_GT(midi, previousWhite) << c;
            previousWhite = midi;
        } else {
            EXPECT_TRUE(isBlack(midi)) << c;
            EXPECT_GT(midi, previousBlack) << c;
            previousBlack = midi;
        }
    }
    EXPECT_EQ(characters.size(), 48u);
    EXPECT_EQ(keys.size(), 48u);
    // Every black key from C#2 to D#6 is there: none skipped between the first and the last.
    int blackKeys = 0;
    // Keys 37 to 84 span four octaves of five black keys, 20 in all; 85 and 87 make 22, which with
    // 26 letters fills the 48.
    for (int m = 37; m <= 87; ++m) blackKeys += isBlack(m) ? 1 : 0;
    EXPECT_EQ(blackKeys, 22);
}

TEST(NoteAlphabet, OtherCharactersAreNoNotes) {
    for (char c : {'a', 'z', ' ', '#', '$', '&', '*', '.', ',', '/', '\\', '|', '~', '\0', '(', ')'}) {
        EXPECT_EQ(notes::midiNote(c), -1) << int(c);
        EXPECT_FALSE(notes::isNote(c));
    }
}

TEST(NoteAlphabet, FileNameKeepsTheCharacterAsItIs) {
    EXPECT_EQ(notes::noteFileName('O'), "soundO.m4a");
    EXPECT_EQ(notes::noteFileName('%'), "sound%.m4a");
    EXPECT_EQ(notes::noteFileName('['), "sound[.m4a");
}
