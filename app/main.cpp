// posepass: the game. For now it always plays headless; the window comes later.

#include "HeadlessDriver.h"

int main(int argc, char** argv) {
    return pp::RunProgram(argc, argv);
}
