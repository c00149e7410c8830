/*
 * Checks the media folders twice with one helper: beside the program in the build tree, then under
 * a scratch prefix filled by CMake's install step for the velmora_media component alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "control/art/ArtFile.h"
#include "control/art/GeneratorRun.h"

using namespace mottlet::art;
namespace fs = std::filesystem;

namespace {

std::set<std::string> names(const fs::path& folder) {
    // A set makes the comparison independent of the order in which directory_iterator yields
    // entries; subfolders are listed too, so a stray one in music/ fails the test.
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.insert(entry.path().filename().string());
    return out;
}

// What the courseware expects under its own folder: music/ with the two sounds, and swf/ and
// movie/ present but empty.
void expectMediaBeside(const fs::path& programFolder) {
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(fs::is_directory(programFolder / "music")) << programFolder;
    EXPECT_EQ(names(programFolder / "music"), (std::set<std::string>{"1.wav", "drip.wav"}));
    for (const char* name : {"1.wav", "drip.wav"})
        EXPECT_EQ(readArtFile(programFolder / "music" / name),
                  readArtFile(fs::path(VELMORA_MUSIC_DIR) / name))
            << name;
    for (const char* empty : {"swf", "movie"}) {
        ASSERT_TRUE(fs::is_directory(programFolder / empty)) << empty;
        EXPECT_TRUE(fs::is_empty(programFolder / empty)) << empty;
    }
}

}  // namespace

TEST(MediaLayout, FoldersLieBesideTheProgramInTheBuild) {
    expectMediaBeside(PROGRAM_FOLDER);
}

TEST(MediaLayout, FoldersLieBesideTheProgramWhenInstalled) {
    ScratchFolder prefix;
    // The install must exit with 0 before its folder is worth examining.
    ASSERT_EQ(runProgram({CMAKE_COMMAND, "--install", BUILD_FOLDER, "--prefix",
                          prefix.path().string(), "--component", "velmora_media"}),
              0);
    expectMediaBeside(prefix.path() / INSTALL_BINDIR);
}
