#pragma once
// A small line at the top of the screen, shown for a few seconds, once a run, when the save
// stops taking the player's progress (a full disk, a file another program holds): nobody should
// play on believing it is kept. The log has the details. It sits on a canvas of its own above
// the screens and survives level reloads, so "once" holds for the whole run.

#include "platform/scene/Component.h"

namespace pp {

class Engine;
class GameObject;

class SaveNotice : public Cloneable<SaveNotice> {
  public:
    float showSeconds = 5;  // of real time: a paused game still counts them down

    bool shown() const { return shown_; }  // it came up this run
    bool showing() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    GameObject* panel_ = nullptr;  // "Panel", found when it wakes
    double shownAt_ = 0;           // real time
    bool shown_ = false;
};

// The notice, hidden, on a canvas drawn above the game's screens; kept across scene loads.
SaveNotice* CreateSaveNotice(Engine& engine);

}  // namespace pp
