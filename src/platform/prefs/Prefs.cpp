#include "platform/prefs/PrefsStore.h"

namespace pp {
namespace {

// Destroyed at exit, which closes the file and folds its log back in (the Log survives that).
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> current;
    return current;
}

}  // namespace

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    Current() = std::move(store);
}

PrefsStore& Prefs::Store() {
    if (Current() == nullptr) Current() = PrefsStore::OpenInMemory();
    return *Current();
}

}  // namespace pp
