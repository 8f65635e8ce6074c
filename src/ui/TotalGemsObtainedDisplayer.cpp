#include "ui/TotalGemsObtainedDisplayer.h"

#include <algorithm>
#include <cmath>

#include "core/Hub.h"
#include "obstacles/GemsManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/GemCounter.h"

namespace pp {

GemsManager* TotalGemsObtainedDisplayer::Gems() {
    if (!gems_) {
        IGameManager* gm = Hub();
        gems_ = gm ? gm->GemsManager() : nullptr;
    }
    return gems_.Get();
}

float TotalGemsObtainedDisplayer::TickPitch(int loop, float sfxTimer) {
    const float ticks = std::round(kCountSeconds / sfxTimer);  // 20 at 0.075 s
    const float factor = ticks > 0 ? std::clamp(static_cast<float>(loop) / ticks, 0.0f, 1.0f) : 1;
    return kFirstPitch + (kLastPitch - kFirstPitch) * factor;
}

void TotalGemsObtainedDisplayer::Awake() {
    if (!text) Log::Error("TotalGemsObtainedDisplayer '{}' has no text", gameObject()->name());
    GemsManager* gems = Gems();
    if (!gems) {
        Log::Error("TotalGemsObtainedDisplayer: no gem wallet in the scene to count");
        return;
    }
    gems->OnGemsGained.Add(this, [this] { OnGemsGained(); });
    IGameManager* gm = Hub();
    if (ILevelManager* lm = gm ? gm->LevelManager() : nullptr)
        lm->OnIsLevelStartedChange.Add(this, [this](bool started) { levelPlayed_ |= started; });
}

void TotalGemsObtainedDisplayer::OnEnable() {
    // The end screen is built shown and hidden as the scene starts, and the level's own gems
    // reach the wallet before it shows: counted only on a gain, they would never count up.
    if (text) text->SetText("0");
    if (levelPlayed_) CountLater();  // not at the scene's build, before any run
}

void TotalGemsObtainedDisplayer::OnGemsGained() {
    // Judged at the gain: a hidden counter does not count, and neither does the end screen
    // while the scene starts, built shown, when the save's wallet is read in.
    if (levelPlayed_ && gameObject()->activeInHierarchy()) CountLater();
}

void TotalGemsObtainedDisplayer::CountLater() {
    // Real time: slow motion does not stretch the wait.
    Tweens::DelayedCall(
        kDelaySeconds, [this] { CountUp(); }, true, this);
}

void TotalGemsObtainedDisplayer::CountUp() {
    GemsManager* gems = Gems();
    if (!gems || !text) return;  // named when it woke
    // A newer count takes over the text and the ticks from the one still running.
    counting_.Kill();
    const int total = gems->CurrentLevelGemsObtained() + gems->UnMultiplyedGems();
    counting_ = Tweens::Counter(*text, 0, total, kCountSeconds).OnUpdate([this] { Tick(); });
}

void TotalGemsObtainedDisplayer::Tick() {
    currentTimer_ += Time::deltaTime();
    if (currentTimer_ < sfxTimer) return;
    currentTimer_ -= sfxTimer;
    SoundManager::PlaySfx(SoundManager::GameSoundData().gemCollect, 1,
                          TickPitch(sfxLoops_, sfxTimer));
    ++sfxLoops_;
}

TotalGemsObtainedDisplayer* BuildLevelGemsRow(Transform* parent, float y) {
    constexpr float kWidth = 420, kHeight = 96, kIcon = 88, kNumberSize = 76;
    Engine& engine = Engine::Current();
    GameObject* row = engine.CreateGameObject("LevelGems", parent);
    row->AddComponent<RectTransform>()->Place({0.5f, 0}, {kWidth, kHeight}, {0, y});
    static const UiImageRef gem = MakeGemIcon(static_cast<int>(kIcon));
    GameObject* icon = engine.CreateGameObject("Icon", &row->transform());
    icon->AddComponent<RectTransform>()->Place({0, 0.5f}, {kIcon, kIcon}, {kIcon * 0.5f, 0});
    icon->AddComponent<Image>(Color{1, 1, 1, 1}, gem);
    GameObject* number = engine.CreateGameObject("Count", &row->transform());
    number->AddComponent<RectTransform>()->Place({1, 0.5f}, {kWidth - kIcon - 24, kHeight}, {},
                                                 {1, 0.5f});
    auto* text = number->AddComponent<Text>("0", kNumberSize);
    text->style.bold = true;
    text->style.align = TextAlign::Left;
    text->outline = 5;
    text->wrap = false;
    auto* displayer = row->AddComponent<TotalGemsObtainedDisplayer>();
    displayer->text = text;
    return displayer;
}

}  // namespace pp
