#include "autoplay/AutoplayOffers.h"

#include <algorithm>

namespace pp {

std::string_view OfferName(Offer offer) {
    switch (offer) {
        case Offer::Revive:
            return "revive";
        case Offer::Multiplier:
            return "multiplier";
        case Offer::Bonus:
            return "bonus";
        case Offer::ChestFill:
            return "chestFill";
        case Offer::Gems:
            return "gems";
    }
    return "unknown";
}

void LevelOffers::Made(Offer offer) {
    // Each offer is made at most once a level; a screen seen again is the same offer.
    if (std::find(made.begin(), made.end(), offer) == made.end()) made.push_back(offer);
}

void LevelOffers::VideoAnswered(bool watched) {
    if (!claimed) return;  // a video nobody here asked for (a player's, in the window)
    if (watched) taken.push_back(*claimed);
    claimed.reset();
}

nlohmann::ordered_json LevelOffers::ToJson() const {
    auto names = [](const std::vector<Offer>& offers) {
        auto list = nlohmann::ordered_json::array();
        for (Offer o : offers)
            list.push_back(std::string(OfferName(o)));
        return list;
    };
    return {{"made", names(made)}, {"taken", names(taken)}};
}

std::optional<Offer> OfferOfScreen(ScreenFlowState state) {
    switch (state) {
        case ScreenFlowState::Revive:
            return Offer::Revive;
        case ScreenFlowState::Multiplier:
            return Offer::Multiplier;
        case ScreenFlowState::BonusOffer:
            return Offer::Bonus;
        default:
            return std::nullopt;
    }
}

}  // namespace pp
