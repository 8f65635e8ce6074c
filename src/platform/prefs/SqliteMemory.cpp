#include "platform/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/memory/BlockPool.h"

namespace pp {

namespace {

void* Malloc(int size) {
    return LibraryBlockPool().Allocate(static_cast<size_t>(size));
}
void Free(void* p) {
    LibraryBlockPool().Free(p);
}
void* Realloc(void* p, int size) {
    return LibraryBlockPool().Reallocate(p, static_cast<size_t>(size));
}
int Size(void* p) {
    return static_cast<int>(BlockPool::UsableSize(p));
}
int Roundup(int size) {
    return static_cast<int>(BlockPool::RoundUp(static_cast<size_t>(size)));
}
int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

}  // namespace

void UsePooledSqliteMemory() {
    static std::once_flag once;
    std::call_once(once, [] {
        static sqlite3_mem_methods methods{Malloc,  Free, Realloc,  Size,
                                           Roundup, Init, Shutdown, nullptr};
        // Refused once SQLite has started (a test's shim registered first): its own allocator
        // then serves, which is no fault.
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    });
}

}  // namespace pp
