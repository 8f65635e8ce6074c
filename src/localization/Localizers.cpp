/*
 * Fills labels and images from the localization table. Apply finds the component, looks up locId
 * through LocManager and writes the result; for text, GetFormatedText also sets the label's font,
 * adds the prefix and suffix and lets FormatComposite put in the replacements. OnBeforeSerialize
 * instead refreshes the stored list of known IDs and the component reference.
 */
#include "localization/Localizers.h"

#include <cctype>

#include "localization/LocManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pp {

// Works in one pass, so braces inside an inserted argument are not read as placeholders. With
// arguments 3 and 5, "{0}/{1} {{x}}" gives "3/5 {x}", while "{2}" has no argument and stays as
// written.
std::string FormatComposite(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    bool malformed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = i + 1;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])))
                ++end;
            const std::size_t digits = end - i - 1;
            // At most five digits, so stoul cannot overflow; a longer number counts as malformed.
            if (digits > 0 && digits < 6 && end < format.size() && format[end] == '}') {
                const std::size_t index = std::stoul(format.substr(i + 1, digits));
                if (index < arguments.size()) {
                    out += arguments[index];
                    // Lands on the closing brace, which the loop's own step then passes.
                    i = end;
                    continue;
                }
            }
            malformed = true;
        } else if (c == '}') {
            malformed = true;
        }
        out += c;
    }
    if (malformed)
        Log::Warning("Text \"{}\" has a placeholder with no argument ({} given): kept as written",
                     format, arguments.size());
    return out;
}

Text* LocalizerTMP::Label() {
    if (!text) text = GetComponent<Text>();
    return text.get();
}

std::string LocalizerTMP::GetFormatedText() {
    if (Text* label = Label()) LocManager::UpdateTMP(*label);
    std::string joined = preffix + LocManager::Get(locId) + suffix;
    // Without replacements the text skips FormatComposite, so doubled braces stay doubled.
    return replaces.empty() ? joined : FormatComposite(joined, replaces);
}

void LocalizerTMP::Apply() {
    Text* label = Label();
    if (label == nullptr) {
        Log::Warning("Text \"{}\" has no label to show in", locId);
        return;
    }
    label->SetText(GetFormatedText());
}

void LocalizerTMP::OnBeforeSerialize() {
    LocalizationData& data = LocManager::Data();
    locEntriesIDs.clear();
    for (const LocEntry& entry : data.locEntries)
        locEntriesIDs.push_back(entry.ID);
    text = GetComponent<Text>();
    // Without a label the translation keeps its former value.
    if (text) translation = GetFormatedText();
}

Image* LocalizerSprite::Target() {
    if (!image) image = GetComponent<Image>();
    return image.get();
}

UiImageRef LocalizerSprite::GetSprite() {
    return LocManager::GetSprite(locId);
}

void LocalizerSprite::Apply() {
    Image* target = Target();
    if (target == nullptr) {
        Log::Warning("Image \"{}\" has no image to show in", locId);
        return;
    }
    // An unknown ID gives a null image, which replaces the one set before.
    target->sprite = GetSprite();
}

void LocalizerSprite::OnBeforeSerialize() {
    LocalizationData& data = LocManager::Data();
    locEntriesIDs.clear();
    for (const LocSpriteEntry& entry : data.locSpriteEntries)
        locEntriesIDs.push_back(entry.ID);
    image = GetComponent<Image>();
}

}  // namespace pp
