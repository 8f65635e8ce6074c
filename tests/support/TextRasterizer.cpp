// The test programs link the backends in, so their texts are drawn with the font library as the
// windowed game's are (the program installs it when its window module loads).

#include "platform/ui/TtfText.h"

namespace {

const bool kTextsDrawn = (pp::InstallTtfText(), true);

}  // namespace
