#pragma once
// Plain values passed across the publisher SDK boundary: analytics statuses and targets, and the
// property maps attached to analytics events.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pp {

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics services an event can be routed to.
enum class AnalyticsTarget {
    PublisherAnalytics,  // the publisher's own analytics
    GameplayAnalytics,
    ProductAnalytics,
    AppUsageAnalytics,
    Attribution,
};

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AnalyticsTarget target);

// One property value. Explicit constructors so a string literal never turns into a bool.
class SdkValue {
  public:
    using Storage = std::variant<bool, int, float, std::string>;

    SdkValue(bool v) : value_(v) {}
    SdkValue(int v) : value_(v) {}
    SdkValue(float v) : value_(v) {}
    SdkValue(std::string v) : value_(std::move(v)) {}
    SdkValue(const char* v) : value_(std::string(v)) {}

    const Storage& value() const { return value_; }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isFloat() const { return std::holds_alternative<float>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool asBool() const { return std::get<bool>(value_); }
    int asInt() const { return std::get<int>(value_); }
    float asFloat() const { return std::get<float>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }

    friend bool operator==(const SdkValue&, const SdkValue&) = default;

  private:
    Storage value_;
};

// Text-keyed properties in insertion order (the order is part of what analytics shows).
using SdkProperties = std::vector<std::pair<std::string, SdkValue>>;

// The value under `key`, or nullptr.
const SdkValue* FindProperty(const SdkProperties& properties, std::string_view key);

}  // namespace pp
