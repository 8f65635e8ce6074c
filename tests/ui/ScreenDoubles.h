/*
 * Gives tests screens and modals whose overridden hooks raise public counters, without calling the
 * base class, so a test can read how often each was shown.
 */
#pragma once
// Screens and modals that count their hook calls.

#include <ostream>

#include "ui/Modal.h"
#include "ui/Screen.h"
#include "ui/ScreenFlowState.h"
#include "ui/StartLevelScreen.h"

namespace pp {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's own namespace
// for failures to print the state's name.
inline void PrintTo(ScreenFlowState s, std::ostream* os) {
    *os << ScreenFlowStateName(s);
}
}  // namespace pp

namespace pp::testing {

class CountingScreen : public Cloneable<CountingScreen, Screen> {
  public:
    void ShowScreen() override { ++shows; }
    void WillRemoveScreen() override { ++removes; }
    int shows = 0;
    int removes = 0;
};

class CountingStartScreen : public Cloneable<CountingStartScreen, StartLevelScreen> {
  public:
    void ShowScreen() override { ++shows; }
    void WillRemoveScreen() override { ++removes; }
    int shows = 0;
    int removes = 0;
};

// Removals are not counted here.
class CountingModal : public Cloneable<CountingModal, Modal> {
  public:
    void ShowModal() override { ++shows; }
    void WillRemoveModal() override {}
    int shows = 0;
};

}  // namespace pp::testing
