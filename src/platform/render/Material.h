#pragma once
// A material: a shader name plus colour and float properties set by name ("_Color",
// "_ColorMask", "_OutlineColor", ...). Shared between renderers through shared_ptr; a renderer's
// own copy is made on first write (see MeshRenderer::material()).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace pp {

class Material {
  public:
    explicit Material(std::string name = "Default", std::string shader = "Lit")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }

    void SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }
    Color GetColor(std::string_view property, Color fallback = {}) const {
        auto it = colors_.find(std::string(property));
        return it == colors_.end() ? fallback : it->second;
    }
    bool HasColor(std::string_view property) const {
        return colors_.count(std::string(property)) > 0;
    }
    void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
    float GetFloat(std::string_view property, float fallback = 0) const {
        auto it = floats_.find(std::string(property));
        return it == floats_.end() ? fallback : it->second;
    }

    // "_Color", the main colour.
    Color color() const { return GetColor("_Color", Color{1, 1, 1, 1}); }
    void SetColor(Color c) { SetColor("_Color", c); }

  private:
    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace pp
