#pragma once

namespace pp {

// SQLite takes its memory from the kept blocks (platform/memory/BlockPool), so writing a key
// during a run allocates nothing once the same writes have run before. Called before the first
// connection opens; where SQLite already started (a test's file-system shim registered first)
// it keeps its own allocator, which changes nothing but the count. Once a process; thread-safe.
void UsePooledSqliteMemory();

}  // namespace pp
