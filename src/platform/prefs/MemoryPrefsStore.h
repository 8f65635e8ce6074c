#pragma once
// A preference store that lives in memory only: tests, and the fallback when no file can be used.

#include <map>
#include <string>
#include <utility>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsValue.h"

namespace pp {

class MemoryPrefsStore final : public PrefsStore {
  public:
    MemoryPrefsStore() = default;
    // The fallback for a file that cannot be written: never saving, for this reason.
    explicit MemoryPrefsStore(std::string notSavingReason)
        : notSavingReason_(std::move(notSavingReason)) {}

    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void Checkpoint() override {}
    bool Saving() const override { return notSavingReason_.empty(); }
    std::string NotSavingReason() const override { return notSavingReason_; }

  private:
    const PrefsValue* Find(std::string_view key) const;

    std::map<std::string, PrefsValue, std::less<>> values_;
    std::string notSavingReason_;
};

}  // namespace pp
