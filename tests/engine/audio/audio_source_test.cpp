/*
 * Checks how an audio source keeps its play head, using clips that are just a name and a length,
 * so time passes only as the harness steps frames. The fixture supplies one source with a 1 s clip
 * and frames of 0.05 s; tests start, pause, delay or loop it and compare the play head with the
 * seconds stepped. The last two tests leave the fixture aside and cover several sources on one
 * object and the reading of the clip catalogue.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace eng {
namespace {

using testing::Harness;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        clips.Add("crane_loop", 1.0f);
        clips.Add("tap", 0.25f);
        source = h.Add<AudioSource>("speaker");
        source->SetClip(clips.Get("crane_loop"));
    }

    // The source keeps pointing at a clip from this catalogue, so it is declared before the
    // harness and destroyed after it.
    AudioClipCatalogue clips;
    Harness h{0.05};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsLengthOverPitch) {
    source->SetPitch(2.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    h.StepSeconds(0.25);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    h.StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    h.StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
    source->SetLoop(true);
    source->Play();
    h.StepSeconds(2.5);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s is two full passes and a half, so the head has wrapped to 0.5.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayHead) {
    source->Play();
    h.StepSeconds(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    h.StepSeconds(2.0);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 0.3 s played before the pause plus 0.75 s makes 1.05 s, just past the end; the 2 s spent
    // paused do not count.
    h.StepSeconds(0.75);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayReplacesTheOneWaiting) {
    source->PlayDelayed(0.5f);
    h.StepSeconds(0.2);
    // Given at 0.2 s, this moves the start to 1.2 s. At 1.1 s the head is still 0, where the first
    // start at 0.5 s would have put it at 0.6; at 1.4 s it reads 0.2.
    source->PlayDelayed(1.0f);
    EXPECT_TRUE(source->isPlaying()) << "waiting counts as playing";
    h.StepSeconds(0.9);
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "the first start was replaced";
    h.StepSeconds(0.3);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "Play starts at once and forgets any delay";
}

// The main clip is not started here, so isPlaying is true because of the one-shots alone. The same
// clip may overlap itself, and both copies of 0.25 s are gone after 0.3 s.
TEST_F(AudioSourceTest, OneShotsPlayOnTopWithoutTouchingTheClip) {
    source->PlayOneShot(clips.Get("tap"));
    source->PlayOneShot(clips.Get("tap"), 0.5f);
    EXPECT_EQ(source->clip(), clips.Get("crane_loop"));
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_TRUE(source->isPlaying());
    h.StepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, RunsOnRealTimeAndStopsWhenDisabled) {
    Time::SetTimeScale(0.0f);
    source->Play();
    h.StepSeconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f) << "a paused game still plays its sounds";
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    LogCapture capture;
    // Play on a disabled source is refused with a warning instead of being kept for later.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot play"));
}

// Volume stops at 1, pitch at -3, a NaN blend becomes 0, and a time beyond the clip becomes its 1
// s length. Mute changes the audible volume but leaves the stored one, so unmuting has a value to
// return to.
TEST_F(AudioSourceTest, SettingsAreClampedAndMuteSilences) {
    source->SetVolume(3.0f);
    source->SetPitch(-9.0f);
    source->SetSpatialBlend(NAN);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetTime(7.0f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
    source->SetClip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "without a clip"));
}

TEST(AudioSources, SeveralOnOneObjectKeepTheirOrder) {
    Harness h;
    GameObject* manager = h.CreateObject("AudioMgr");
    auto* music = manager->AddComponent<AudioSource>();
    auto* effects = manager->AddComponent<AudioSource>();
    manager->AddComponent<AudioListener>();
    auto sources = manager->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Components of one type come back in the order they were added, so code may tell music from
    // effects by index.
    EXPECT_EQ(sources[0], music);
    EXPECT_EQ(sources[1], effects);
}

TEST(AudioClipCatalogue, ReadsTheCatalogue) {
    const AudioClip* tap = AudioClipCatalogue::Default().Get("tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_GT(tap->length(), 0.0f);
    // A path-like name finds the same entry as the bare name.
    EXPECT_EQ(AudioClipCatalogue::Default().Get("Audio/tap"), tap);

    AudioClipCatalogue c;
    LogCapture capture;
    // Bad entries are skipped without failing the load: "b" has no length and "c" a negative one,
    // which gives the two errors. The second "a" replaces the first without an error, leaving one
    // clip of length 3.
    EXPECT_TRUE(
        c.LoadFromText(R"({"clips": [{"name": "a", "length": 2}, {"name": "b"}, {"name": "c", "length": -1},
                                             {"name": "a", "length": 3}]})",
                       "test"));
    EXPECT_EQ(c.clipCount(), 1);
    EXPECT_FLOAT_EQ(c.Get("a")->length(), 3.0f);
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 2);
    // The top level has to be an object, so a valid but bare array is refused.
    EXPECT_FALSE(c.LoadFromText("[]", "test"));
    // 70 nested arrays exceed the limit of 64, so the parser gives up with an error instead of
    // recursing further.
    EXPECT_FALSE(c.LoadFromText(R"({"clips": )" + std::string(70, '[') + std::string(70, ']') + "}", "test"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nesting deeper than 64 levels"));
    EXPECT_EQ(c.Get("missing"), nullptr);
}

}  // namespace
}  // namespace eng
