/*
 * Gives the analytics enums their text names and looks up a property by key in an ordered list.
 */
#include "platform/sdk/SdkTypes.h"

namespace pp {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view ToString(AnalyticsTarget target) {
    switch (target) {
        case AnalyticsTarget::PublisherAnalytics:
            return "PublisherAnalytics";
        case AnalyticsTarget::GameplayAnalytics:
            return "GameplayAnalytics";
        case AnalyticsTarget::ProductAnalytics:
            return "ProductAnalytics";
        case AnalyticsTarget::AppUsageAnalytics:
            return "AppUsageAnalytics";
        case AnalyticsTarget::Attribution:
            return "Attribution";
    }
    return "Unknown";
}

const SdkValue* FindProperty(const SdkProperties& properties, std::string_view key) {
    // Scans in order, so the first of duplicate keys wins. The pointer refers into properties and
    // must not be used after that list is changed or destroyed.
    for (const auto& [k, v] : properties)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace pp
