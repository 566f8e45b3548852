// The POSIX file layer: atomic replacement, listing, folders, and clean failures.
#include "platform/framework/FileSystem.h"
#include "filesystem_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using gobble_test::TempDir;
using platform::FileSystem;
using platform::ParentFolder;

// Both values of durable run on the same path: the first round creates the file, and the second
// starts from the "short" left by the first, so a longer text replaces a shorter one as well as
// the reverse.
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
    // The whole folder is listed, so a temporary left behind by either write would show up as a
    // second entry.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.json"});
  }
  // Bytes are kept as they are, NULs included.
  const std::string binary("x\0y\n\r\xff", 6);
  // The explicit length 6 counts x, NUL, y, newline, carriage return and 0xff; without it the
  // string would stop at the NUL and hold just "x".
  ASSERT_TRUE(fs.WriteFileAtomic(path, binary, false, error));
  std::string read;
  ASSERT_TRUE(fs.ReadFile(path, read, error));
  EXPECT_EQ(read, binary);
}

// `--dump-state /dev/null` once replaced the machine's /dev/null with a plain file: a pipe or a
// device is written into, never renamed over; a folder is refused.
TEST(FileSystemTest, AtomicWriteIntoAPipeOrFolderKeepsWhatIsThere) {
  TempDir dir;
  FileSystem& fs = FileSystem::Local();
  std::string error;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The read end must be open before the write, because opening a FIFO for writing normally blocks
  // until it has a reader. O_NONBLOCK lets this open return at once although there is no writer
  // yet.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(fs.WriteFileAtomic(pipe, "state", true, error)) << error;
  char got[16] = {};
  // The five bytes stay in the pipe after the writer is done, so one read gets them. The buffer
  // starts zeroed, which keeps the text terminated for the comparison below.
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_EQ(std::string(got), "state");
  ::close(reader);
  struct stat after {};
  ASSERT_EQ(::stat(pipe.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the pipe was replaced by a file";

  const std::string folder = dir.File("folder");
  ASSERT_TRUE(fs.MakeDirectories(folder, error)) << error;
  EXPECT_FALSE(fs.WriteFileAtomic(folder, "x", false, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(FileSystemTest, FailuresReturnFalseWithAReasonNamingThePath) {
  TempDir dir;
  FileSystem& fs = FileSystem::Local();
  std::string error;
  std::string out = "untouched";
  EXPECT_FALSE(fs.ReadFile(dir.File("missing"), out, error));
  EXPECT_NE(error.find(dir.File("missing")), std::string::npos) << error;
  EXPECT_FALSE(fs.ReadFile(dir.Path(), out, error));  // a folder is not a file
  EXPECT_FALSE(fs.WriteFileAtomic(dir.File("no/such/folder/f"), "x", false, error));
  EXPECT_FALSE(fs.Remove(dir.File("missing"), error));
  EXPECT_FALSE(fs.Rename(dir.File("missing"), dir.File("b"), error));
  EXPECT_FALSE(fs.SyncFile(dir.File("missing"), error));
  EXPECT_FALSE(fs.SyncDirectory(dir.File("missing"), error));
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(fs.ListDirectory(dir.File("missing"), names, error));
  // A plain file stands in the way both of a folder with its name and of a folder below it, so
  // finding that the path exists is not enough for MakeDirectories to succeed.
  dir.Write("plain", "x");
  EXPECT_FALSE(fs.MakeDirectories(dir.File("plain"), error));
  EXPECT_FALSE(fs.MakeDirectories(dir.File("plain/below"), error));
}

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
  // Entries come back sorted, as bare names, and without descending: y and z under x do not
  // appear.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "x"}));
  ASSERT_TRUE(fs.Remove(dir.File("b"), error)) << error;
  EXPECT_FALSE(fs.Exists(dir.File("b")));
}

TEST(FileSystemTest, ParentFolder) {
  // The last slash is cut off with the name, except where it is the root itself; a name without a
  // slash belongs to the current folder.
  EXPECT_EQ(ParentFolder("a/b/c.json"), "a/b");
  EXPECT_EQ(ParentFolder("c.json"), ".");
  EXPECT_EQ(ParentFolder("/c.json"), "/");
}

}  // namespace
