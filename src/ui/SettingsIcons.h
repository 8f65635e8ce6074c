#pragma once
// The white icons of the settings: a gear for the button that opens them, a speaker with its
// sound waves or struck out for the sound switch, a buzzing phone for the haptics switch. Each
// is painted when first drawn, to be tinted by its image's colour.

#include "platform/ui/UiDrawList.h"

namespace pp {

UiImageRef MakeGearIcon(int size);
UiImageRef MakeSoundOnIcon(int size);
UiImageRef MakeSoundOffIcon(int size);
UiImageRef MakeHapticOnIcon(int size);
UiImageRef MakeHapticOffIcon(int size);
// A cross, for a panel's close button.
UiImageRef MakeCloseIcon(int size);

}  // namespace pp
