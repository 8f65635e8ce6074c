#include "platform/ui/UiDrawList.h"

namespace pp {

void BuildUiDrawList(Engine&, int, int, UiDrawList& out) {
    out.Clear();  // the canvas fills this once the interface layer exists
}

}  // namespace pp
