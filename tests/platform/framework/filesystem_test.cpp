// The POSIX file layer: atomic replacement, listing, folders, and clean failures.
#include "platform/framework/FileSystem.h"
#include "filesystem_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gobble_test::TempDir;
using platform::FileSystem;
using platform::ParentFolder;

// Within a round the long text goes first and the short one second, so a write that reused the old
// file without truncating it would be caught. The second round also starts from a file that
// already exists.
TEST(FileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  FileSystem& fs = FileSystem::Local();
  std::string error;
  const std::string path = dir.File("a.json");
  for (bool durable : {false, true}) {
    ASSERT_TRUE(fs.WriteFileAtomic(path, "a much longer first version", durable, error)) << error;
    ASSERT_TRUE(fs.WriteFileAtomic(path, "short", durable, error)) << error;
    std::string read;
    ASSERT_TRUE(fs.ReadFile(path, read, error)) << error;
    EXPECT_EQ(read, "short");  // no tail of the longer version
    // Names() without a prefix lists the whole folder, so a leftover temporary under any name
    // would fail this.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.json"});
  }
  // Bytes are kept as they are, NULs included.
  const std::string binary("x\0y\n\r\xff", 6);
  // The explicit length 6 matters: built from the literal alone, the string would stop at the NUL
  // and hold just "x".
  ASSERT_TRUE(fs.WriteFileAtomic(path, binary, false, error));
  std::string read;
  ASSERT_TRUE(fs.ReadFile(path, read, error));
  EXPECT_EQ(read, binary);
}

TEST(FileSystemTest, FailuresReturnFalseWithAReasonNamingThePath) {
  TempDir dir;
  FileSystem& fs = FileSystem::Local();
  std::string error;
  std::string out = "untouched";
  EXPECT_FALSE(fs.ReadFile(dir.File("missing"), out, error));
  EXPECT_NE(error.find(dir.File("missing")), std::string::npos) << error;
  EXPECT_FALSE(fs.ReadFile(dir.Path(), out, error));  // a folder is not a file
  // A missing parent folder makes the write fail; it is not created on the way.
  EXPECT_FALSE(fs.WriteFileAtomic(dir.File("no/such/folder/f"), "x", false, error));
  EXPECT_FALSE(fs.Remove(dir.File("missing"), error));
  EXPECT_FALSE(fs.Rename(dir.File("missing"), dir.File("b"), error));
  EXPECT_FALSE(fs.SyncFile(dir.File("missing"), error));
  EXPECT_FALSE(fs.SyncDirectory(dir.File("missing"), error));
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(fs.ListDirectory(dir.File("missing"), names, error));
  // A plain file stands where a folder is needed, first as the last part of the path and then in
  // the middle of it.
  dir.Write("plain", "x");
  EXPECT_FALSE(fs.MakeDirectories(dir.File("plain"), error));
  EXPECT_FALSE(fs.MakeDirectories(dir.File("plain/below"), error));
}

// The steps build on one another: the folder x made here and the file b left by the rename are
// what the listing expects later.
TEST(FileSystemTest, FoldersRenameRemoveAndList) {
  TempDir dir;
  FileSystem& fs = FileSystem::Local();
  std::string error;
  const std::string nested = dir.File("x/y/z");
  ASSERT_TRUE(fs.MakeDirectories(nested, error)) << error;
  ASSERT_TRUE(fs.MakeDirectories(nested, error)) << "a folder that exists is fine";
  EXPECT_TRUE(fs.Exists(nested));
  EXPECT_TRUE(fs.SyncDirectory(nested, error)) << error;

  dir.Write("b", "bee");
  dir.Write("a", "ay");
  ASSERT_TRUE(fs.SyncFile(dir.File("a"), error)) << error;
  ASSERT_TRUE(fs.Rename(dir.File("a"), dir.File("b"), error)) << "rename replaces the target";
  EXPECT_EQ(dir.Read("b"), "ay");
  EXPECT_FALSE(fs.Exists(dir.File("a")));

  std::vector<std::string> names;
  ASSERT_TRUE(fs.ListDirectory(dir.Path(), names, error)) << error;
  // The comparison is exact, so the list must come sorted, and y and z must be absent because they
  // lie below x.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "x"}));
  ASSERT_TRUE(fs.Remove(dir.File("b"), error)) << error;
  EXPECT_FALSE(fs.Exists(dir.File("b")));
}

// A name without a slash gives "." and a file in the root gives "/", so the result is a usable
// folder in both cases rather than an empty string.
TEST(FileSystemTest, ParentFolder) {
  EXPECT_EQ(ParentFolder("a/b/c.json"), "a/b");
  EXPECT_EQ(ParentFolder("c.json"), ".");
  EXPECT_EQ(ParentFolder("/c.json"), "/");
}

}  // namespace
