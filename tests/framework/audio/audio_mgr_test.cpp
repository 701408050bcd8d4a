/*
 * Exercises the audio manager: looping music chosen by tag, one-shot and delayed effects, and
 * positional sources found by type. The fixture puts the manager on an object with two
 * AudioSources, one for music and one for effects, and Positional() adds further sources that
 * register themselves. The music and sound switches live in PlayerPrefs and take effect at the
 * next play call, so tests change a key and then call again. Time advances only through the
 * harness.
 */
#include "framework/audio/audio_mgr.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "framework/game_constants.h"

namespace {

using eng::AudioSource;
using eng::testing::Harness;

// gtest builds a new fixture for each test, so registrations and play state start afresh. mgr is a
// plain pointer to a component living in the harness's scene.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Build([&] {
            eng::GameObject* go = eng::GameObject::Create("AudioMgr");
            // Both sources are added before the manager, which needs two different ones for srcBgm
            // and srcSfx.
            go->AddComponent<AudioSource>();
            go->AddComponent<AudioSource>();
            mgr = go->AddComponent<AudioMgr>();
        });
        h.Step();
    }
    // A positional source of the type, registered as it wakes.
    AudioSource* Positional(AudioSourceType type) {
        AudioSource* source = nullptr;
        h.Build([&] {
            eng::GameObject* go = eng::GameObject::Create("machine");
            source = go->AddComponent<AudioSource>();
            source->SetClip(eng::AudioClipCatalogue::Default().Get("crane_loop"));
            source->SetLoop(true);
            // The type is set inside the same Build block, so it is in place when the source
            // registers under it.
            go->AddComponent<AudioSource_Get>()->audioSourceType = type;
        });
        return source;
    }

    Harness h;
    AudioMgr* mgr = nullptr;
};

TEST_F(AudioTest, NamedClipsAndTracksComeFromTheCatalogue) {
    for (const eng::AudioClip* clip :
         {mgr->tap, mgr->pick, mgr->ticking, mgr->tip, mgr->star, mgr->unlock, mgr->bo, mgr->car, mgr->money,
          mgr->coin, mgr->diamond, mgr->show_icon, mgr->show_ui, mgr->close_ui, mgr->select_ui, mgr->Dcost})
        EXPECT_NE(clip, nullptr);
    ASSERT_EQ(mgr->lstBgm.size(), 2u);
    EXPECT_NE(mgr->lstBgm[0], nullptr);
    EXPECT_NE(mgr->lstBgm[1], nullptr);
    EXPECT_NE(mgr->srcBgm.get(), mgr->srcSfx.get());
}

TEST_F(AudioTest, MusicTagNeverRestartsARunningTrack) {
    mgr->PlayBgm();  // no tag chosen yet
    EXPECT_FALSE(mgr->srcBgm->isPlaying());

    mgr->PlayBgm(1);
    EXPECT_EQ(mgr->srcBgm->clip(), mgr->lstBgm[0]);
    EXPECT_TRUE(mgr->srcBgm->loop());
    h.StepSeconds(2.0);
    const float playHead = mgr->srcBgm->time();
    EXPECT_GT(playHead, 1.5f);
    mgr->PlayBgm(1);
    // Asking for the running tag again leaves the play head where it was, at about two seconds,
    // instead of jumping to zero.
    EXPECT_FLOAT_EQ(mgr->srcBgm->time(), playHead);

    // A different tag is stored and its clip assigned at once, and BgmNotPlaying() is true
    // straight afterwards.
    mgr->PlayBgm(2);
    EXPECT_EQ(mgr->m_iCurBgmTag, 2);
    EXPECT_EQ(mgr->srcBgm->clip(), mgr->lstBgm[1]);
    EXPECT_TRUE(mgr->BgmNotPlaying());
}

TEST_F(AudioTest, TagOutsideTheTrackListIsRefused) {
    mgr->PlayBgm(1);
    // Tags count from 1, so tag 1 is lstBgm[0] and two tracks allow 1 and 2. The values 0, 3 and
    // -7 fall just below, just above and far outside that range; each logs one error and leaves
    // tag and clip alone.
    for (int tag : {0, 3, -7}) {
        mgr->PlayBgm(tag);
        EXPECT_EQ(mgr->m_iCurBgmTag, 1) << tag;
    }
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 3);
    EXPECT_EQ(mgr->srcBgm->clip(), mgr->lstBgm[0]);
}

TEST_F(AudioTest, MusicSwitchPausesAndPlayBgmRestartsTheTrack) {
    mgr->PlayBgm(1);
    h.StepSeconds(1.0);
    eng::PlayerPrefs::SetInt(G::BGM, 0);
    mgr->PlayBgm();
    EXPECT_TRUE(mgr->srcBgm->isPaused());
    eng::PlayerPrefs::SetInt(G::BGM, 1);
    mgr->PlayBgm();
    EXPECT_TRUE(mgr->srcBgm->isPlaying());
    // The track had played for a second before the pause, so a play head of zero means a restart
    // and not a resume.
    EXPECT_FLOAT_EQ(mgr->srcBgm->time(), 0.0f);
}

TEST_F(AudioTest, EffectsPlayOnTopAndTheSoundSwitchSilencesThem) {
    mgr->Tap();
    mgr->Coin();
    EXPECT_EQ(mgr->srcSfx->oneShotsPlaying(), 2);

    eng::PlayerPrefs::SetInt(G::AUDIO, 0);
    // With the switch off new effects are dropped, but the two already sounding are not cut, so
    // the count stays at 2.
    mgr->Star();
    mgr->PlaySfx_3D(AudioSourceType::Crane, true);
    EXPECT_EQ(mgr->srcSfx->oneShotsPlaying(), 2);

    mgr->CloseSfxVolume();
    EXPECT_EQ(mgr->srcSfx->volume(), 0.0f);
    mgr->ReventSfxVolume();
    EXPECT_EQ(mgr->srcSfx->volume(), 1.0f);
}

TEST_F(AudioTest, LaterDelayedEffectReplacesTheWaitingOne) {
    // The arguments after the clip are delay and volume. A delayed effect occupies the effect
    // source's own clip and volume, so just one can wait: the second call puts bo and 0.4 there
    // immediately, before its delay has run.
    mgr->PlaySfx(mgr->unlock, 0.5f, 1.0f);
    mgr->PlaySfx(mgr->bo, 0.5f, 0.4f);
    EXPECT_EQ(mgr->srcSfx->clip(), mgr->bo);
    EXPECT_FLOAT_EQ(mgr->srcSfx->volume(), 0.4f);
    // 0.6 s is past the 0.5 s delay of both calls, so unlock would have shown up here if it were
    // still waiting.
    h.StepSeconds(0.6);
    EXPECT_TRUE(mgr->srcSfx->isPlaying());
    EXPECT_EQ(mgr->srcSfx->clip(), mgr->bo);
}

TEST_F(AudioTest, PositionalPlayPicksTheFirstRegisteredSourceOfTheType) {
    AudioSource* first = Positional(AudioSourceType::Crane);
    AudioSource* second = Positional(AudioSourceType::Crane);
    AudioSource* stranger = nullptr;
    // This source has no AudioSource_Get beside it and so is not registered with the manager.
    h.Build([&] { stranger = eng::GameObject::Create("loose")->AddComponent<AudioSource>(); });

    mgr->PlaySfx_3D(AudioSourceType::Crane, true, nullptr, nullptr, 0.0f, 0.8f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FLOAT_EQ(first->volume(), 0.8f);

    h.StepSeconds(1.0);
    const float playHead = first->time();
    mgr->PlaySfx_3D(AudioSourceType::Crane, true);
    EXPECT_FLOAT_EQ(first->time(), playHead);  // a running loop is not restarted

    // Naming a registered source overrides the first-of-type choice. An unregistered one is
    // refused, and NowSceneAS is then null, as it is for a type without sources.
    mgr->PlaySfx_3D(AudioSourceType::Crane, true, second);
    EXPECT_TRUE(second->isPlaying());
    mgr->PlaySfx_3D(AudioSourceType::Crane, true, stranger);
    EXPECT_FALSE(stranger->isPlaying());
    EXPECT_EQ(mgr->NowSceneAS.get(), nullptr);
    mgr->PlaySfx_3D(AudioSourceType::Clean, true);  // no source of that type
    EXPECT_EQ(mgr->NowSceneAS.get(), nullptr);

    // Passing false stops playback; with no source named, the first of the type is again the one
    // addressed.
    mgr->PlaySfx_3D(AudioSourceType::Crane, false);
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(AudioTest, StopVoice3DRestoresOnlyPlaneCowAndAlternator) {
    const AudioSourceType types[] = {AudioSourceType::Clean,      AudioSourceType::PlaneMove,
                                     AudioSourceType::MilkTruck,  AudioSourceType::Cow,
                                     AudioSourceType::Alternator, AudioSourceType::packageRobot};
    std::vector<AudioSource*> sources;
    for (AudioSourceType type : types) sources.push_back(Positional(type));

    mgr->StopVoice3D(false);
    for (AudioSource* source : sources) EXPECT_EQ(source->volume(), 0.0f);
    mgr->StopVoice3D(true);
    // Entries line up with types[] by index, so both arrays must change together. Muting reaches
    // all six sources, but unmuting brings back just PlaneMove, Cow and Alternator; the others
    // stay at volume 0.
    const float restored[] = {0, 1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(sources[i]->volume(), restored[i]) << eng::EnumName(types[i]);
}

TEST_F(AudioTest, DestroyedSourcesDropOutAndClearMsgForgetsTheRest) {
    AudioSource* gone = Positional(AudioSourceType::Cow);
    AudioSource* kept = Positional(AudioSourceType::Cow);
    eng::Destroy(gone->gameObject());
    // Destruction is followed by a frame before the manager is asked again.
    h.Step();

    // The destroyed source was registered first, so playing the second one shows that dead entries
    // are passed over.
    mgr->PlaySfx_3D(AudioSourceType::Cow, true);
    EXPECT_TRUE(kept->isPlaying());
    mgr->StopVoice3D(false);
    // The two containers describe the same registrations and must shrink together, here from two
    // entries to one.
    EXPECT_EQ(mgr->AudioSources_GetType.size(), 1u);
    EXPECT_EQ(mgr->AudioSources_GetAs.size(), 1u);

    mgr->ClearMsg();
    EXPECT_TRUE(mgr->AudioSources_GetType.empty());
    // ClearMsg() forgets sources without stopping them, so this one is stopped by hand; otherwise
    // the last check would see the earlier playback.
    kept->Stop();
    mgr->PlaySfx_3D(AudioSourceType::Cow, true);
    EXPECT_FALSE(kept->isPlaying());
}

TEST_F(AudioTest, ManagerSurvivesSceneLoadsAndTheListenerFollowsTheCamera) {
    h.LoadScene("Next");
    EXPECT_EQ(AudioMgr::Instance(), mgr);

    eng::GameObject* camera = eng::GameObject::Create("Camera");
    AudioListenerObj* listener = h.Add<AudioListenerObj>("Listener");
    listener->camera = camera->transform();
    camera->transform()->SetPosition({3.0f, 40.0f, -12.0f});
    h.Step();
    EXPECT_EQ(listener->transform()->localPosition(), eng::Vector3(3.0f, 40.0f, -12.0f));
}

}  // namespace
