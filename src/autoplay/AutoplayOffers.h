#pragma once
// What the end of a level offered the bot and what it got: each offer is paid for by a
// rewarded video, so "made" is a screen that showed the offer, "taken" a claim whose video was
// watched to the end (the reward was given).

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/ScreenFlowState.h"

namespace pp {

enum class Offer { Revive, Multiplier, Bonus, ChestFill, Gems };

std::string_view OfferName(Offer offer);

struct LevelOffers {
    std::vector<Offer> made, taken;
    std::optional<Offer> claimed;  // the bot pressed this one's claim; its video's answer is due

    void Made(Offer offer);  // once: a second showing of its screen adds nothing
    // The video of the claimed offer ended: watched or not.
    void VideoAnswered(bool watched);
    // {"made":[...],"taken":[...]}
    nlohmann::ordered_json ToJson() const;
};

// The offer a screen of the flow makes, if any.
std::optional<Offer> OfferOfScreen(ScreenFlowState state);

}  // namespace pp
