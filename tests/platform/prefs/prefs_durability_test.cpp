/*
 * Forks a child that writes to one save file until it is killed with SIGKILL, then checks in the
 * parent that every index the child acknowledged can be read back. The child reports through a
 * pipe, and only after the value and the "last" marker have both been written, so the parent's
 * record can lag behind the file but not run ahead of it. Rounds share the file and continue the
 * numbering, so later ones test earlier writes again.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

using Clock = std::chrono::steady_clock;
using test::TempFolder;

std::string Key(int i) {
    return fmt::format("k{}", i);
}

// Index i writes one value of a kind chosen by i, then "last" = i, then acknowledges i.
void WriteIndex(PrefsStore& store, int i) {
    // Indices 3, 4 and 5 give the int 10, the float 2.0 and the string "value '5'", so
    // neighbouring writes differ in kind.
    switch (i % 3) {
        case 0:
            store.SetInt(Key(i), i * 3 + 1);
            break;
        case 1:
            store.SetFloat(Key(i), static_cast<float>(i) * 0.5f);
            break;
        default:
            store.SetString(Key(i), fmt::format("value '{}'", i));
            break;
    }
    // Must come after the value: a file whose "last" is i is then expected to hold the value of i
    // too.
    store.SetInt("last", i);
}

// Repeats the formulas of WriteIndex, so the two must change together. The default -1 cannot
// match, since the expected numbers are not negative for i from 0 up.
bool HasIndex(PrefsStore& store, int i) {
    switch (i % 3) {
        case 0:
            return store.GetInt(Key(i), -1) == i * 3 + 1;
        case 1:
            return store.GetFloat(Key(i), -1) == static_cast<float>(i) * 0.5f;
        default:
            return store.GetString(Key(i)) == fmt::format("value '{}'", i);
    }
}

// The child side: write from `first` on until killed, acknowledging each index on the pipe.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int first, int ackFd) {
    auto store = PrefsStore::OpenFile(file);
    for (int i = first;; ++i) {
        WriteIndex(*store, i);
        // _exit ends the child without running exit handlers inherited from the test process.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
}

struct Round {
    int lastAck = -1;
    std::string failure;
};

// Forks a writer, kills it with SIGKILL `killAfter` after its first acknowledgement and returns
// the last index it acknowledged. Plain function, not a test body: the child never returns.
Round KillWriterMidStream(const std::filesystem::path& file, int first,
                          std::chrono::microseconds killAfter) {
    Round round;
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) return {-1, "fork failed"};
    if (pid == 0) {
        close(fds[0]);
        WriteUntilKilled(file, first, fds[1]);
    }
    // While the parent held a write end, the pipe would not report its end, and the last drain
    // would sit out its timeout.
    close(fds[1]);

    std::vector<char> bytes;
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes.insert(bytes.end(), buffer, buffer + n);
        return true;
    };
    while (bytes.size() < sizeof(int) && readSome(5000)) {
    }
    if (bytes.size() < sizeof(int)) round.failure = "the writer acknowledged nothing";
    const auto deadline = Clock::now() + killAfter;
    // Reading without waiting keeps the pipe from filling up, which would block the child in
    // write() and stop the stream it is to be killed in.
    while (round.failure.empty() && Clock::now() < deadline)
        readSome(0);
    kill(pid, SIGKILL);
    // Acknowledgements sent before the kill may still be in the pipe, and they count too.
    while (readSome(5000)) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (round.failure.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        round.failure = fmt::format("the writer ended by itself (status {})", status);
    }
    const std::size_t acks = bytes.size() / sizeof(int);
    if (acks > 0) std::memcpy(&round.lastAck, &bytes[(acks - 1) * sizeof(int)], sizeof(int));
    // Indices rise by one, so first = 10 with 3 acknowledgements must end at 12.
    if (round.lastAck != first + static_cast<int>(acks) - 1) {
        round.failure = "acknowledgements out of order";
    }
    return round;
}

// Checks with raw SQLite, without letting the close checkpoint: the store must recover the
// killed writer's log by itself.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file fails here instead of becoming a new, empty database
    // that passes.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(PrefsDurability, SigkillMidStreamLosesNoAcknowledgedWrite) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterUs(500, 8000);
    ScopedLogCapture log;

    int next = 0;
    int killedMidStream = 0;
    for (int r = 0; r < 24; ++r) {
        SCOPED_TRACE(fmt::format("round {}", r));
        const Round round =
            KillWriterMidStream(file, next, std::chrono::microseconds(killAfterUs(random)));
        ASSERT_EQ(round.failure, "");
        ASSERT_GE(round.lastAck, next);
        ASSERT_EQ(IntegrityCheck(file), "ok");

        auto store = PrefsStore::OpenFile(file);
        int missing = 0;
        for (int i = 0; i <= round.lastAck; ++i)
            missing += HasIndex(*store, i) ? 0 : 1;
        EXPECT_EQ(missing, 0) << "of " << round.lastAck + 1 << " acknowledged indices";
        // "last" may be one ahead (written, not yet acknowledged), and then its value is there.
        const int last = store->GetInt("last", -1);
        EXPECT_TRUE(last == round.lastAck || last == round.lastAck + 1) << last;
        if (last == round.lastAck + 1) {
            EXPECT_TRUE(HasIndex(*store, last));
            ++killedMidStream;
        }
        // With lastAck 57 and "last" 58 the next round starts at 59; with both at 57 it starts at
        // 58, writing again any value that got in without its marker.
        next = last + 1;
    }
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    for (const std::string& name : folder.Names()) {
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
    RecordProperty("acknowledged_indices", next);
    RecordProperty("killed_between_write_and_ack", killedMidStream);
}

}  // namespace
}  // namespace pp
