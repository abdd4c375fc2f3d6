// The generator as a whole: repeatable output and honest failure reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "AssetGenerator.h"
#include "GeneratedAssets.h"

namespace assetgen::testing {
namespace {

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    const auto& first = GeneratedAssets::get(GeneratedAssets::Kind::Everything);
    // A tag of its own keeps this run from overwriting the shared one it is compared with.
    GeneratedAssets second = GeneratedAssets::generate("again");
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_TRUE(first.log.empty()) << first.log.front();
    int compared = 0;
    for (const char* sub : {"Sprites", "Sounds"}) {
        for (const auto& entry : std::filesystem::directory_iterator(first.folder / sub)) {
            auto other = second.folder / sub / entry.path().filename();
            // If the second run lacks the file, it reads as empty and so differs from any file
            // with content.
            EXPECT_EQ(readFile(entry.path()), readFile(other)) << entry.path().filename();
            ++compared;
        }
    }
    // Two empty folders would get through the loop without a single comparison, so at least one is
    // required.
    EXPECT_GT(compared, 0);
}

TEST(Generator, ReportsEachFileItCannotWrite) {
    // A plain file where the output folder should be: nothing below it can be created.
    auto blocker = std::filesystem::temp_directory_path() /
                   ("tangram-assetgen-blocker-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the file exists before the
    // generator starts.
    std::ofstream(blocker) << "x";
    AssetGeneratorOptions options;
    options.out = blocker / "data";
    // With sprites off, the first failure logged has to be about a sound.
    options.sprites = false;
    std::vector<std::string> log;
    bool ok = AssetGenerator(options, [&log](const std::string& l) { log.push_back(l); }).run();
    EXPECT_FALSE(ok);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("Sounds"), std::string::npos) << log.front();
    EXPECT_NE(log.front().find(".wav"), std::string::npos) << log.front();
    // The blocker lies outside the shared scratch root, whose cleanup would not remove it.
    std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace assetgen::testing
