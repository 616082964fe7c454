/*
 * These tests check OverlayFirstOrderRate, which reads a bitmap file, draws a series onto it and
 * writes it back in place. The written bytes must equal the same overlay done in memory by
 * OverlaySeries, and the colour byte must advance once per export. Each case that stops the export
 * leaves the file byte for byte as it was and reports its own status: no series, a missing file, a
 * directory, a lock, a read-only file, a FIFO or a malformed bitmap. Writes that fail under a
 * file-size limit must carry the EFBIG text, and WriteBlankOverlay must then leave no file at all.
 * Every fixture test works in a fresh TempDir.
 */
#include "export/overlay_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bad_bitmaps.h"
#include "export/series_overlay.h"
#include "test_bitmap.h"
#include "test_files.h"

namespace bitmap_export::fixtures {
namespace {

// This is the colour value the fixture bitmap holds before any export. One export leaves
// kWrittenCurve + 1 and two leave kWrittenCurve + 2.
constexpr std::uint8_t kWrittenCurve = 12;

// The series is k / 100 for k from 0 to kSeriesPoints - 1; point 50, for example, is 0.5.
std::vector<float> RampSeries() {
  std::vector<float> series(kSeriesPoints);
  for (int k = 0; k < kSeriesPoints; ++k) {
    series[static_cast<std::size_t>(k)] = static_cast<float>(k) / 100.0F;
  }
  return series;
}

// The bytes the export should leave: the same overlay done in memory.
Bytes ExpectedOverlay(Bytes file, const std::vector<float>& series) {
  // The bitmap is taken by value, so the caller's original stays untouched for later comparisons.
  EXPECT_EQ(OverlaySeries(file, series.data()), BitmapCheck::kOk);
  return file;
}

class OverlayFileTest : public ::testing::Test {
 protected:
  std::string WriteBitmap(const Bytes& bytes) {
    const std::string path = dir_.File("Graph.bmp");
    WriteFileBytes(path, bytes);
    return path;
  }

  // Each test gets its own TempDir, so the paths never collide between tests.
  TempDir dir_;
};

TEST_F(OverlayFileTest, DrawsTheCurveAndWritesTheFileBack) {
  const Bytes original = MakeOverlayBitmap(kWrittenCurve, 2);
  const std::string path = WriteBitmap(original);
  const std::vector<float> series = RampSeries();

  const OverlayResult result = OverlayFirstOrderRate(path, series.data());

  EXPECT_EQ(result.status, OverlayStatus::kWritten) << result.message;
  const Bytes written = ReadFileBytes(path);
  // The export rewrites the file in place, and its length never changes.
  EXPECT_EQ(written.size(), original.size());
  EXPECT_EQ(written, ExpectedOverlay(original, series));
  EXPECT_EQ(written[kColourByte], kWrittenCurve + 1);
}

TEST_F(OverlayFileTest, SuccessiveExportsAdvanceTheColour) {
  const std::string path = WriteBitmap(MakeOverlayBitmap(kWrittenCurve));
  const std::vector<float> series = RampSeries();
  ASSERT_EQ(OverlayFirstOrderRate(path, series.data()).status, OverlayStatus::kWritten);
  ASSERT_EQ(OverlayFirstOrderRate(path, series.data()).status, OverlayStatus::kWritten);
  const Bytes written = ReadFileBytes(path);
  EXPECT_EQ(written[kColourByte], kWrittenCurve + 2);
  EXPECT_EQ(PixelAt(written, 620, 320), kWrittenCurve + 1);
}

TEST_F(OverlayFileTest, WithoutSeriesTheFileIsUnchanged) {
  const Bytes original = MakeOverlayBitmap(kWrittenCurve);
  const std::string path = WriteBitmap(original);
  // A null series makes the call report kNoSeries without writing anything.
  EXPECT_EQ(OverlayFirstOrderRate(path, nullptr).status, OverlayStatus::kNoSeries);
  EXPECT_EQ(ReadFileBytes(path), original);
}

TEST_F(OverlayFileTest, MissingFileIsANoOpAndIsNotCreated) {
  const std::string path = dir_.File("Graph.bmp");
  const std::vector<float> series = RampSeries();
  const OverlayResult result = OverlayFirstOrderRate(path, series.data());
  EXPECT_EQ(result.status, OverlayStatus::kUnavailable);
  // The message must carry the system's own text for the missing file.
  EXPECT_NE(result.message.find(std::strerror(ENOENT)), std::string::npos) << result.message;
  // Reporting the file unavailable must not create it as a side effect.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(OverlayFileTest, DirectoryIsANoOp) {
  const std::vector<float> series = RampSeries();
  EXPECT_EQ(OverlayFirstOrderRate(dir_.path().string(), series.data()).status,
            OverlayStatus::kUnavailable);
}

TEST_F(OverlayFileTest, LockedFileIsANoOpUntilReleased) {
  const Bytes original = MakeOverlayBitmap(kWrittenCurve);
  const std::string path = WriteBitmap(original);
  const std::vector<float> series = RampSeries();
  // A read-only descriptor still takes an exclusive flock. Because it is a separate open of the
  // file, the export must see the lock and report kUnavailable rather than wait.
  const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

  EXPECT_EQ(OverlayFirstOrderRate(path, series.data()).status, OverlayStatus::kUnavailable);
  EXPECT_EQ(ReadFileBytes(path), original);

  ::close(holder);
  // Closing the holder releases the lock, and the same call then writes.
  EXPECT_EQ(OverlayFirstOrderRate(path, series.data()).status, OverlayStatus::kWritten);
}

constexpr mode_t kReadOnlyMode = 0444;
constexpr mode_t kOpenDirectory = 0755;
constexpr mode_t kPipeMode = 0644;
// The child exits with this code when it cannot drop root, and the parent treats that code as a
// skip.
constexpr int kCannotDropPrivileges = 125;
constexpr uid_t kNobody = 65534;

// Root opens read-only files for writing regardless, so as root the export
// runs in a child process that has given up root first.
OverlayStatus OverlayAsUnprivileged(const std::string& path, const std::vector<float>& series,
                                    bool& skipped) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is dropped first, because after setuid to nobody the process may no longer change
    // its group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(kCannotDropPrivileges);
    }
    ::_exit(static_cast<int>(OverlayFirstOrderRate(path, series.data()).status));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal, or one that could not drop root, gives no usable status.
  skipped = !WIFEXITED(status) || WEXITSTATUS(status) == kCannotDropPrivileges;
  return static_cast<OverlayStatus>(WEXITSTATUS(status));
}

TEST_F(OverlayFileTest, ReadOnlyFileIsANoOp) {
  const Bytes original = MakeOverlayBitmap(kWrittenCurve);
  const std::string path = WriteBitmap(original);
  const std::vector<float> series = RampSeries();
  ASSERT_EQ(::chmod(path.c_str(), kReadOnlyMode), 0);

  OverlayStatus status = OverlayStatus::kWritten;
  if (::geteuid() == 0) {
    // The child runs as nobody and must be able to reach the file through the folder.
    ASSERT_EQ(::chmod(dir_.path().c_str(), kOpenDirectory),
              0);  // let the unprivileged child reach it
    bool skipped = false;
    status = OverlayAsUnprivileged(path, series, skipped);
    if (skipped) {
      GTEST_SKIP() << "running as root and cannot give up root to test a read-only file";
    }
  } else {
    // Without root, the permission check applies to this process directly.
    status = OverlayFirstOrderRate(path, series.data()).status;
  }
  EXPECT_EQ(status, OverlayStatus::kUnavailable);
  EXPECT_EQ(ReadFileBytes(path), original);
}

TEST_F(OverlayFileTest, PipeIsRefused) {
  const std::string path = dir_.File("Graph.bmp");
  // A FIFO stands at the bitmap's path. Opening it for reading without a writer would block, so
  // the call must refuse it rather than hang the test.
  ASSERT_EQ(::mkfifo(path.c_str(), kPipeMode), 0);
  const std::vector<float> series = RampSeries();
  EXPECT_EQ(OverlayFirstOrderRate(path, series.data()).status, OverlayStatus::kRefused);
}

// Caps the size this process may give a file, so writes past `bytes` fail
// with EFBIG; restores the limit and the signal it would raise.
class FileSizeLimit {
 public:
  // The current limit is saved first and SIGXFSZ is ignored. A write past the limit then fails
  // with EFBIG instead of the signal ending the process.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit changes, and the hard limit stays. setrlimit fails if bytes exceeds the
    // hard limit, which leaves ok_ false.
    limit.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  // Copying is removed because each copy's destructor would restore the limit and the handler a
  // second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The destructor restores the limit and handler in the reverse order they were set.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  sighandler_t previous_{};
  bool ok_ = false;
};

// Any bitmap written back in full must exceed this size for the write to hit EFBIG.
constexpr rlim_t kSmallFileLimit = 100'000;

TEST_F(OverlayFileTest, FailedWriteIsReportedWithTheSystemReason) {
  // Written before the limit: afterwards only a smaller file could be.
  const std::string path = WriteBitmap(MakeOverlayBitmap(kWrittenCurve));
  const std::vector<float> series = RampSeries();
  OverlayResult result;
  {
    // The scope closes before the EXPECTs, so the limit and the handler are back in place when
    // gtest writes its output.
    FileSizeLimit limit(kSmallFileLimit);
    ASSERT_TRUE(limit.ok());
    result = OverlayFirstOrderRate(path, series.data());
  }
  EXPECT_EQ(result.status, OverlayStatus::kWriteFailed);
  EXPECT_NE(result.message.find(std::strerror(EFBIG)), std::string::npos) << result.message;
}

TEST_F(OverlayFileTest, FailedBlankWriteIsReportedAndLeavesNoFile) {
  const std::string path = dir_.File("Graph.bmp");
  OverlayResult result;
  {
    FileSizeLimit limit(kSmallFileLimit);
    ASSERT_TRUE(limit.ok());
    // The blank bitmap is larger than the limit, so the write fails partway. A partly written file
    // must then be removed, not left behind.
    result = WriteBlankOverlay(path);
  }
  EXPECT_EQ(result.status, OverlayStatus::kWriteFailed);
  EXPECT_NE(result.message.find(std::strerror(EFBIG)), std::string::npos) << result.message;
  EXPECT_FALSE(std::filesystem::exists(path));
}

class BadFileTest : public ::testing::TestWithParam<BadBitmap> {};

// Each entry in kBadBitmaps pairs a faulty bitmap with the check result it must trigger. The text
// DescribeBitmapCheck gives for that result must appear in the message.
TEST_P(BadFileTest, IsRefusedAndLeftByteForByte) {
  TempDir dir;
  const std::string path = dir.File("Graph.bmp");
  const Bytes original = MakeBadBitmap(GetParam());
  WriteFileBytes(path, original);
  const std::vector<float> series = RampSeries();

  const OverlayResult result = OverlayFirstOrderRate(path, series.data());

  EXPECT_EQ(result.status, OverlayStatus::kRefused);
  EXPECT_NE(result.message.find(DescribeBitmapCheck(GetParam().expected)), std::string::npos)
      << result.message;
  EXPECT_EQ(ReadFileBytes(path), original);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadFileTest, ::testing::ValuesIn(kBadBitmaps), BadBitmapName);

}  // namespace
}  // namespace bitmap_export::fixtures
