/*
 * Keeps one table of layer names, filled with the defaults on first use, and answers lookups by
 * scanning it.
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/scene/Log.h"

namespace pp {

namespace {

std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> n = [] {
        std::array<std::string, kLayerCount> a;
        a[0] = "Default";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer index {} is out of range", layer);
        return;
    }
    names()[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 1 by default.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    // With the default names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48; repeating a name changes
    // nothing.
    for (std::string_view name : list)
        if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace pp
