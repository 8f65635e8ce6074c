#pragma once
// Components that localize a static label or image of the interface: each fetches its
// translation every time it is enabled, so a screen's fixed texts need no code of their own.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Text;
class Image;

// Substitutes `arguments` into `format` by position: "{0}" becomes the first, "{1}" the second;
// "{{" and "}}" are a brace. A placeholder with no argument, or a brace that opens none, is an
// authoring mistake: it stays as written (and is logged), never a crash.
std::string FormatComposite(const std::string& format, const std::vector<std::string>& arguments);

class LocalizerTMP : public Cloneable<LocalizerTMP> {
  public:
    ObjectPtr<Text> text;  // null: the label on this component's own object
    std::string locId;
    std::string translation;  // authoring preview of the formatted text
    std::string preffix;
    std::string suffix;
    std::vector<std::string> replaces;
    std::vector<std::string> locEntriesIDs;  // authoring aid: every text ID of the table

    // Gives the label the font of the device's language, then the prefix, the translation of
    // locId and the suffix, with `replaces` substituted when there are any.
    std::string GetFormatedText();
    void Apply();
    void OnBeforeSerialize();
    void OnAfterDeserialize() {}

  protected:
    void OnEnable() override { Apply(); }

  private:
    Text* Label();
};

class LocalizerSprite : public Cloneable<LocalizerSprite> {
  public:
    ObjectPtr<Image> image;  // null: the image on this component's own object
    std::string locId;
    std::vector<std::string> locEntriesIDs;  // authoring aid: every image ID of the table

    UiImageRef GetSprite();
    // The image of locId, or none (the image shows nothing) for an ID not in the table.
    void Apply();
    void OnBeforeSerialize();
    void OnAfterDeserialize() {}

  protected:
    void OnEnable() override { Apply(); }

  private:
    Image* Target();
};

}  // namespace pp
