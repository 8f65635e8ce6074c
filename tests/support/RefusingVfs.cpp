/*
 * Puts a thin layer over SQLite's default file system and registers it as the new default. Open
 * hands SQLite a handle whose methods pass each call on to the real file behind it, and Write
 * first looks at a switch shared by all files. The switch, the counter and both file system
 * records are globals, which is why one instance may live at a time. It must be made before the
 * connections it should affect are opened.
 */
#include "support/RefusingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace pp::test {
namespace {

// Atomic, so a test may flip the switch while another thread is saving.
std::atomic<bool> gRefuse{false};
std::atomic<int> gRefused{0};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gShim{};

// Our handle, with the real file's handle right behind it in the same allocation.
struct ShimFile {
    // Has to stay the first member: SQLite only knows a sqlite3_file pointer, and the casts to
    // ShimFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}
const sqlite3_io_methods& Io(sqlite3_file* file) {
    return *Real(file)->pMethods;
}

int Close(sqlite3_file* f) {
    return Io(f).xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Io(f).xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The real file is left untouched by a refused write. Reads, truncations, syncs and locks
    // still go through while writes are refused.
    if (gRefuse) {
        ++gRefused;
        return SQLITE_FULL;
    }
    return Io(f).xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Io(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Io(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Io(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Io(f).xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Io(f).xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Io(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Io(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Io(f).xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Io(f).xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Io(f).xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Io(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Io(f).xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Io(f).xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Io(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Io(f).xUnfetch(Real(f), offset, page);
}

// The entries are matched by position, so their order must follow SQLite's struct. The leading 3
// is the version of that struct, which announces the shared memory calls and the Fetch pair.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // One ShimFile further on is the first byte after our part, where the size set in the
    // constructor leaves room for the real handle.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared beforehand, so that an open failing before it sets the methods leaves a null to test
    // below and not leftover memory.
    shim->real->pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
    // SQLite closes a half-opened file through our methods exactly when the real one has some.
    shim->base.pMethods = shim->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

}  // namespace

RefusingVfs::RefusingVfs() {
    // A non-null gReal doubles as the sign that an instance is alive; the destructor clears it so
    // that another can be made.
    if (gReal != nullptr) throw std::logic_error("one RefusingVfs at a time");
    gReal = sqlite3_vfs_find(nullptr);
    if (gReal == nullptr || gReal->iVersion < 1) throw std::runtime_error("no default VFS");
    gShim = *gReal;  // every call but the open goes to the real one as it is
    gShim.zName = "posepass-refusing";
    // SQLite allocates this many bytes for each file handle. With 8-byte pointers ShimFile takes
    // 16, so a real handle of 120 bytes makes 136.
    gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
    gShim.xOpen = Open;
    gShim.pNext = nullptr;
    gRefuse = false;
    gRefused = 0;
    sqlite3_vfs_register(&gShim, /*makeDflt=*/1);
}

RefusingVfs::~RefusingVfs() {
    gRefuse = false;
    // The real file system becomes the default again before the shim is removed, so new
    // connections go straight to it.
    sqlite3_vfs_register(gReal, /*makeDflt=*/1);
    sqlite3_vfs_unregister(&gShim);
    gReal = nullptr;
}

void RefusingVfs::Refuse(bool refuse) {
    gRefuse = refuse;
}

bool RefusingVfs::refusing() const {
    return gRefuse;
}

int RefusingVfs::refusedWrites() const {
    return gRefused;
}

}  // namespace pp::test
