#pragma once
// The 32 object layers and their names, and layer masks built from names.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pp {

constexpr int kLayerCount = 32;

class Layers {
  public:
    static void SetName(int layer, std::string name);
    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask with the bit of every named layer set; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace pp
