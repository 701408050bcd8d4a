// What a source tells the engine's sink, which the window plays: each start, delayed start, one-shot, pause,
// volume change and stop as it happens, and nothing once the sink is removed.

#include "engine/audio/audio_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

// Writes each call as one line of text, so a single vector comparison checks kind, order and
// arguments together. The source pointer is left out, which is enough while a test has one source.
class RecordingSink : public AudioSink {
public:
    std::vector<std::string> calls;

    void PlayMain(const AudioSource*, const AudioClip& clip, bool loop, float volume) override {
        calls.push_back("main " + clip.name() + (loop ? " loop " : " once ") + Volume(volume));
    }
    void StopMain(const AudioSource*) override { calls.push_back("stop main"); }
    void PlayOneShot(const AudioSource*, const AudioClip& clip, float volume, float scale) override {
        // Volume and scale are multiplied here, so 0.5 and 0.5 are recorded as "shot tap 25".
        calls.push_back("shot " + clip.name() + " " + Volume(volume * scale));
    }
    void StopAll(const AudioSource*) override { calls.push_back("stop all"); }
    void SetPaused(const AudioSource*, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetVolume(const AudioSource*, float volume) override { calls.push_back("volume " + Volume(volume)); }

private:
    // Whole percent, with 0.5 added so that the cast rounds to nearest: a product that lands just
    // under 25 still prints 25.
    static std::string Volume(float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); }
};

class AudioSinkTest : public ::testing::Test {
protected:
    AudioSinkTest() {
        clips.Add("bgm", 10.0f);
        clips.Add("tap", 0.2f);
        source = h.Add<AudioSource>("speaker");
        source->SetClip(clips.Get("bgm"));
        // Installed last, so nothing the set-up does to the source ends up in the recorded calls.
        AudioSink::Install(&sink);
    }
    // Members are destroyed in reverse order, so the sink goes before the harness that still holds
    // the source. Removing it here keeps the engine from calling a dead sink during that teardown.
    ~AudioSinkTest() override { AudioSink::Install(nullptr); }

    // Declared before the harness so that the clips outlive the source pointing at them.
    AudioClipCatalogue clips;
    testing::Harness h{0.05};
    RecordingSink sink;
    AudioSource* source = nullptr;
};

// The expected list is shorter than the calls made: SetLoop reports nothing by itself, and a
// repeated pause, mute or stop adds no line. Muting is told as volume 0, and unmuting brings back
// the 50 set earlier.
TEST_F(AudioSinkTest, TheSinkHearsEveryChangeOfASourceAsItHappens) {
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(clips.Get("tap"), 0.5f);
    source->Pause();
    source->Pause();  // already paused: nothing new
    source->UnPause();
    source->SetMute(true);
    source->SetMute(true);
    source->SetMute(false);
    source->Stop();
    source->Stop();  // silent already: nothing new
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"volume 50", "main bgm loop 50", "shot tap 25", "pause",
                                                    "resume", "volume 0", "volume 50", "stop all"}));
}

TEST_F(AudioSinkTest, ADelayedStartIsPlayedWhenItComesDue) {
    source->Play();
    source->PlayDelayed(0.3f);
    // A delayed start silences the clip already running at once, and the new start is not
    // announced until it is due.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"main bgm once 100", "stop main"}));
    h.StepSeconds(0.2);
    EXPECT_EQ(sink.calls.size(), 2u);
    // The total is now 0.4 s, past the 0.3 s delay; after the first 0.2 s there was still nothing
    // new.
    h.StepSeconds(0.2);
    EXPECT_EQ(sink.calls.back(), "main bgm once 100");
}

TEST_F(AudioSinkTest, ASourceThatGoesIsSilencedAndWithoutASinkNothingIsTold) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(sink.calls.back(), "stop all");
    AudioSink::Install(nullptr);
    EXPECT_EQ(AudioSink::Current(), nullptr);
    source->gameObject()->SetActive(true);
    source->Play();
    // Still the first start and the "stop all": neither the reactivation nor the second Play
    // reached the removed sink.
    EXPECT_EQ(sink.calls.size(), 2u);
}

}  // namespace
}  // namespace eng
