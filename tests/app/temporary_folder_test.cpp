// A temporary folder is new, its own, and gone with all it held once it goes, even what
// a test made unwritable inside it.
#include "app/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace md {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, EachIsAFreshEmptyFolderOfItsOwn) {
  const TemporaryFolder a("matchdial-test"), b("matchdial-test");
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_NE(a.path(), b.path());
  EXPECT_TRUE(fs::is_directory(a.path()));
  EXPECT_TRUE(fs::is_empty(a.path()));
  EXPECT_EQ(a.path().parent_path(), fs::temp_directory_path());
  EXPECT_EQ(a.path().filename().string().rfind("matchdial-test-", 0), 0u);
}

TEST(TemporaryFolder, GoesWithEverythingInItEvenWhatWasMadeUnwritable) {
  fs::path kept;
  {
    const TemporaryFolder folder;
    ASSERT_TRUE(folder.ok());
    kept = folder.path();
    const fs::path inner = kept / "locked" / "deeper";
    fs::create_directories(inner);
    std::ofstream(inner / "file.txt") << "x";
    fs::permissions(inner, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(kept / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace md
