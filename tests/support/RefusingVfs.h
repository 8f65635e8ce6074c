#pragma once
// SQLite's own file system with a switch that makes every write fail the way a full disk does
// (SQLITE_FULL), so a test can take the disk away from a running save and give it back. While
// one lives it is the default for every connection opened, the game's store included.

namespace pp::test {

class RefusingVfs {
  public:
    RefusingVfs();
    ~RefusingVfs();  // connections opened through it must be closed first
    RefusingVfs(const RefusingVfs&) = delete;
    RefusingVfs& operator=(const RefusingVfs&) = delete;

    // From now on every write to every file opened through it fails (or works again).
    void Refuse(bool refuse);
    bool refusing() const;
    // Writes refused since it was made.
    int refusedWrites() const;
};

}  // namespace pp::test
