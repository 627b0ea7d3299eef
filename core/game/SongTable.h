// The built-in songs: titles with their melodies, the classic songs' store ids and the prices.
//
// A melody is a run of steps, one per hit: a note character of the note alphabet, or a chord
// written "(" notes ")" whose notes sound together. There are no rests and no durations; the
// player's taps give the rhythm.
#pragma once

struct SongEntry {
    const char* title;      // UTF-8; also the store key of a new song's ownership state
    const char* notes;      // the melody
};

constexpr int kNewSongCount = 34;
constexpr int kClassicSongCount = 34;

// The songs sold or given for notes, in list order (indexes 0 to 33 of the song list).
extern const SongEntry kNewSongs[kNewSongCount];
// The songs every player has, the last 34 places of the song list.
extern const SongEntry kClassicSongs[kClassicSongCount];
// Store keys of the classic songs' ownership states: "song_01" to "song_34".
extern const char* const kSongIds[kClassicSongCount];
// Prices in notes of the songs of kNewSongs, by index.
extern const int kSongPrices[kNewSongCount];
