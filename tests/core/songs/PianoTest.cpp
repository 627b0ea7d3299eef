// The piano: one step of the song per hit, chords in one frame, song changes, the tap-sound
// settings and the error sounds.
#include <string>
#include <vector>

#include "SongsFixture.h"
#include "core/game/SongTable.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using Steps = std::vector<std::vector<std::string>>;

// Starts each test with the 34 new songs for sale and no added songs. The order then holds the 34
// classics, and its first place is song index 34, which the numbers in the tests rely on.
class PianoTest : public SongsFixture {
protected:
    // The list must exist before the order is built, because the order is picked from the songs'
    // states.
    void SetUp() override {
        SongsFixture::SetUp();
        Sound::initNewVersion();
        // With the new songs for sale the order starts on the classics, at index 34.
        Sound::productSequence(-1);
    }
    // Puts melodies on the first songs of the play order.
    static void useMelodies(const std::vector<std::string>& melodies) {
        // The order holds indexes, not melodies, so texts can be swapped after it is built. Melody
        // i lands on index 34 + i, which matches the order only while songs play in sequence and
        // none were added.
        for (size_t i = 0; i < melodies.size(); ++i) Sound::notation2[34 + i] = melodies[i];
    }
};

struct SteppingCase {
    const char* name;
    std::vector<std::string> melodies;  // the first songs of the order
    Steps steps;                        // what each hit plays, in order
};

TEST_F(PianoTest, EachHitPlaysOneStepAndAFinishedSongHandsOverToTheNext) {
    // In the first case hit 1 plays H, J and L together, hits 2 and 3 play L and M, and hit 4
    // moves on to V. An empty chord or an unknown character uses up a silent hit, so "O/a Q" takes
    // five hits. An empty melody uses none, and an unclosed chord takes all the notes left.
    const std::vector<SteppingCase> cases = {
        {"chord then notes", {"(HJL)LM", "V"}, {{"soundH.m4a", "soundJ.m4a", "soundL.m4a"}, {"soundL.m4a"}, {"soundM.m4a"}, {"soundV.m4a"}}},
        {"black keys and signs", {"0[%", "O"}, {{"sound0.m4a"}, {"sound[.m4a"}, {"sound%.m4a"}, {"soundO.m4a"}}},
        {"a long song then a short one is measured again", {"OPQRS", "HI", "Z"},
         {files("O"), files("P"), files("Q"), files("R"), files("S"), files("H"), files("I"), files("Z")}},
        {"a short song then a long one", {"H", "OPQ", "Z"}, {files("H"), files("O"), files("P"), files("Q"), files("Z")}},
        {"an empty melody is skipped", {"", "", "VW"}, {files("V"), files("W")}},
        {"an unclosed chord ends with the melody", {"O(QS", "V"}, {files("O"), files("QS"), files("V")}},
        {"an empty chord plays nothing", {"()O", "V"}, {{}, files("O"), files("V")}},
        {"characters outside the alphabet play nothing", {"O/a Q", "V"}, {files("O"), {}, {}, {}, files("Q"), files("V")}},
    };
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, since the previous one overwrote melodies and left the piano part
        // way through the order.
        Sound::initNewVersion();
        Sound::productSequence(-1);
        useMelodies(c.melodies);
        engine::ScopedLogCapture logs;
        for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(hit(), c.steps[i]) << "hit " << i + 1;
    }
}

TEST_F(PianoTest, TheFirstHitOfAProcessBuildsTheOrderAndPlaysTheFirstSong) {
    // Standing at the end of the order forces the next hit to build one. No call to
    // productSequence comes before the hit for that reason.
    Sound::resetState();                    // start values: place 34 of 34
    Sound::initNewVersion();
    EXPECT_EQ(hit(), files(std::string(1, kClassicSongs[0].notes[0])));
    EXPECT_EQ(Sound::getCurrentMusic(), 34);
}

TEST_F(PianoTest, NoSongInPlayOrNoMelodyAnywherePlaysNothingAndStops) {
    // The new songs keep their melodies but are for sale, so they must not be used to fill the
    // silence.
    for (size_t i = 34; i < Sound::notation2.size(); ++i) Sound::notation2[i] = "";
    {
        engine::ScopedLogCapture logs;
        EXPECT_TRUE(hit().empty());
        // A single line shows that the search stops after finding nothing and does not go round
        // again.
        EXPECT_EQ(logs.count("no song in play has a melody"), 1u);
    }
    // Now the order itself is empty, a different path from an order full of songs without
    // melodies.
    for (int i = 34; i < 68; ++i) Sound::setBuildInSongType(i, Sound::kSongForSale);
    Sound::productSequence(-1);
    EXPECT_EQ(Sound::playOrderCount, 0);
    EXPECT_TRUE(hit().empty());
    EXPECT_TRUE(played().empty());
}

TEST_F(PianoTest, ASongChangeTellsTheBoardOfTheRunningScene) {
    useMelodies({"O", "P", "Q"});
    std::vector<engine::Node*> told;
    Sound::setSongChangeHook([&told](engine::Node* board) { told.push_back(board); });

    hit();                                   // no board: nothing to tell
    // Each melody is one note long, so this second hit already changes the song, from O to P.
    hit();
    EXPECT_TRUE(told.empty());

    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The scene becomes the running one once a frame has been stepped, and the board is looked for
    // in the running scene.
    engine::Director::getInstance()->stepFrame(1.f / 60);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    engine::Node* board = engine::Node::create();
    // The board is recognised by its tag, so a child added without it would not be told.
    scene->addChild(board, 0, Sound::kBoardTag);
    EXPECT_EQ(hit(), files("Q"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], board);

    Sound::resetPiano(false);                // the home screen's reset is no song wrapping round
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(PianoTest, TheSpecialSongPlaysOnceThenTheNormalOrderReturns) {
    // The special song adds a melody but no title, so the two lists differ in length by one while
    // it is in.
    Sound::lockMusic(true, "HI");
    ASSERT_EQ(Sound::notation2.size(), Sound::songNames.size() + 1);
    Sound::resetPiano(true);
    EXPECT_EQ(hit(), files("H"));
    EXPECT_EQ(hit(), files("I"));
    // "HI" is used up after two hits. The third takes the special melody out, rebuilds the order
    // of 34 and plays the first classic.
    EXPECT_EQ(hit(), files(std::string(1, kClassicSongs[0].notes[0])));
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size());
    EXPECT_EQ(Sound::playOrderCount, 34);
}

// One tap-sound setting and what it must play for a hit, a button and an error.
struct SettingCase {
    int setting;
    std::vector<std::string> onHit;         // playTouchEffect(true) with the melody "QR"
    const char* button;                     // playTouchEffect(false); "piano" = a random note A..Y
    const char* error;                      // playErrorEffect; "" = nothing
    bool advances;                          // whether a hit moved the song on
};

TEST_F(PianoTest, EveryTapSoundSettingPlaysItsOwnSounds) {
    const std::vector<SettingCase> cases = {
        {0, {}, "", "", false},
        {1, files("Q"), "piano", "error_piano.m4a", true},
        {2, {"touch.m4a"}, "touch.m4a", "error.m4a", false},
        {3, {"typewriter.wav"}, "typewriter.wav", "error_typewriter.m4a", false},
        {4, files("Q"), "piano", "error_piano.m4a", true},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE("setting " + std::to_string(c.setting));
        // Puts the piano back at the start of the first song, so each setting begins at Q.
        Sound::productSequence(-1);
        useMelodies({"QR"});
        setSoundSetting(c.setting);
        EXPECT_EQ(hit(), c.onHit);

        // Drops the sound of the hit, leaving just the four calls below, whose order the expected
        // list follows.
        engine::SoundEngine::getInstance()->getRecorder().clear();
        Sound::playTouchEffect(false);
        Sound::playErrorEffect();
        Sound::playEffect("tick.m4a");
        Sound::playStars(3);
        std::vector<std::string> expected;
        std::vector<std::string> got = played();
        // The random note cannot be named beforehand, so its form is checked and it is taken out
        // before the rest is compared.
        if (std::string(c.button) == "piano") {
            ASSERT_FALSE(got.empty());
            const std::string& note = got[0];
            ASSERT_EQ(note.size(), std::string("soundA.m4a").size()) << note;
            EXPECT_TRUE(note.rfind("sound", 0) == 0 && note[5] >= 'A' && note[5] <= 'Y') << note;
            got.erase(got.begin());
        } else if (*c.button) {
            expected.push_back(c.button);
        }
        // Setting 0 silences everything, the named effect and the stars included. Three stars give
        // "p3.mp3".
        if (c.setting != 0) expected.insert(expected.end(), {c.error, "tick.m4a", "p3.mp3"});
        EXPECT_EQ(got, expected);

        // Piano again: the song goes on where the hit left it, or starts when it did not move.
        setSoundSetting(1);
        // After setting 2 the hit played touch.m4a and left the song at Q. After setting 4 it
        // played Q, so R follows.
        EXPECT_EQ(hit(), files(c.advances ? "R" : "Q"));
    }
}

TEST_F(PianoTest, ButtonNotesFollowTheSeededRandomSource) {
    setSoundSetting(1);
    auto draw = [this] {
        // Seeding inside the lambda starts both runs from the same point, so equal lists prove
        // that the notes come from this source alone.
        engine::Random::seed(7);
        engine::SoundEngine::getInstance()->getRecorder().clear();
        for (int i = 0; i < 20; ++i) Sound::playTouchEffect(false);
        return played();
    };
    const std::vector<std::string> first = draw();
    // One sound per press, with no press left silent.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(draw(), first);
}

}  // namespace
