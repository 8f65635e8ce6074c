// Files written whole: what lands where, and what is left alone. The failures (a full disk, a
// folder, a missing folder, /dev/full) are shown through the program's screenshot in
// program_test.cpp.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/WholeFile.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("posepass-whole-file-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::vector<uint8_t> kBytes = {'P', 'N', 'G', 0, 255, '\n'};

TEST(WholeFile, ANewFileHoldsTheBytesAndNothingElseIsLeft) {
    Folder folder;
    std::string error;
    ASSERT_TRUE(WriteWholeFile(folder.path / "shot.png", kBytes, error)) << error;
    EXPECT_EQ(Read(folder.path / "shot.png"), std::string("PNG\0\xff\n", 6));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"shot.png"});
}

TEST(WholeFile, AFileWrittenAgainKeepsItsPermissions) {
    Folder folder;
    const fs::path file = folder.path / "shot.png";
    std::ofstream(file) << "an older and longer picture";
    ::chmod(file.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(WriteWholeFile(file, kBytes, error)) << error;
    EXPECT_EQ(Read(file), std::string("PNG\0\xff\n", 6));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"shot.png"});
}

// Replacing the link with a file would quietly cut it from the file it names.
TEST(WholeFile, ThroughALinkTheFileItNamesIsWritten) {
    Folder folder;
    std::ofstream(folder.path / "real.png") << "old";
    fs::create_symlink("real.png", folder.path / "link.png");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(folder.path / "link.png", kBytes, error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.png"));
    EXPECT_EQ(Read(folder.path / "real.png"), std::string("PNG\0\xff\n", 6));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.png", "real.png"}));
}

// As root a rename beside /dev/null would put a plain file in its place.
TEST(WholeFile, ADeviceIsWrittenStraightNotReplaced) {
    std::string error;
    EXPECT_TRUE(WriteWholeFile("/dev/null", kBytes, error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(WriteWholeFile("", kBytes, error));
    EXPECT_EQ(error, "no file name");
}

}  // namespace
}  // namespace pp
