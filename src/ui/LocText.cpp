#include "ui/LocText.h"

namespace pp {

std::string LocText(std::string_view key) {
    return std::string(key);
}

}  // namespace pp
