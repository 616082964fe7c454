/*
 * Tests InterruptRequest and how corvellan-run behaves when it is signalled. While a request
 * exists, the first SIGINT only sets its flag, a second ends the process, and destroying the
 * request restores the earlier handling. A SIGINT that was already ignored is left ignored. The
 * later tests spawn the program with its output on pipes and signal it part-way through a long
 * sweep or fit. They check exit status 130, that only whole runs or populations are written and
 * they are in order, the one-line count on standard error, and what remains in the output folder
 * after SIGINT, SIGTERM or SIGHUP.
 */
#include "cli/interrupt_request.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "command_line_helpers.h"
#include "output/output_file.h"

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace cli {
namespace {

using testing::Lines;
using testing::Split;

// 128 plus SIGINT's number 2, the status of a program that exits because of Ctrl-C.
constexpr int kExitInterruptedStatus = 130;
// Rows per run: one for each step from 0 to 100, as CountWholeRuns checks in column 32.
constexpr std::size_t kInterruptSteps = 101;
// Far more runs than finish before the signal comes.
const std::vector<std::string> kEndlessSweep = {
    "--seed",       "3",      "--agentCount", "20", "--sweep", "paramJ=0:1:0.001",
    "--replicates", "100000", "--jobs",       "2"};
// The sweep's 1001 values of paramJ, from 0 to 1 in steps of 0.001, times 100000 replicates give
// 100,100,000 runs.
constexpr const char* kEndlessRuns = "100100000";

TEST(InterruptRequest, TurnsCtrlCIntoTheFlagAndPutsTheOldHandlingBack) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  {
    const InterruptRequest request;
    EXPECT_FALSE(request.Flag().load());
    // raise returns only after the handler has run, so the flag can be checked on the next line.
    std::raise(SIGINT);
    EXPECT_TRUE(request.Flag().load());
  }
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A SIGINT ignored before (a script's background job) stays ignored: the
// request neither catches it nor changes its handling.
TEST(InterruptRequest, LeavesAnIgnoredCtrlCIgnored) {
  struct sigaction before {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Installs SIG_IGN and keeps the earlier handling in before, which is put back at the end of the
  // test.
  sigaction(SIGINT, &ignore, &before);
  bool raised = false;
  sighandler_t during = SIG_DFL;
  {
    const InterruptRequest request;
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    during = now.sa_handler;
    std::raise(SIGINT);
    raised = request.Flag().load();
  }
  struct sigaction after {};
  // Restores the earlier handling and, in the same call, reads what the request left behind.
  sigaction(SIGINT, &before, &after);
  EXPECT_EQ(during, SIG_IGN);
  EXPECT_FALSE(raised);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The second Ctrl-C ends the program at once, and takes the temporary file of
// an unfinished output with it.
TEST(InterruptRequest, TheSecondCtrlCEndsTheProgramLeavingNoTemporaryFile) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "corvellan-ctrl-c-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Runs in a child because the second SIGINT is meant to kill the process. _exit is reached only
  // if it does not, and the check on the status below then fails.
  if (child == 0) {
    // Bytes are flushed into an unfinished output. The empty folder afterwards shows that neither
    // the temporary file nor out.csv survives.
    output::OutputFile file(folder + "/out.csv");
    file.Stream() << "partial" << std::flush;
    const InterruptRequest request;
    std::raise(SIGINT);
    std::raise(SIGINT);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child must die by SIGINT itself, not exit with a status.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

struct Child {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

// Each pipe's write end becomes the child's stdout or stderr, and the child closes the read ends.
// The parent closes the write ends so that its reads see end-of-file once the child exits.
Child Spawn(const std::vector<std::string>& args) {
  int out[2];
  int err[2];
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<std::string> words = {CORVELLAN_RUN_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Child child;
  EXPECT_EQ(posix_spawn(&child.pid, CORVELLAN_RUN_PATH, &actions, nullptr, argv.data(), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  child.out = out[0];
  child.err = err[0];
  return child;
}

// Reads fd until at least count bytes have come, or to its end when count is 0.
void ReadInto(int fd, std::string& text, std::size_t count) {
  char buffer[1 << 16];
  // Count 0 means read to end-of-file. A read may overshoot count, and an error or end-of-file
  // stops early.
  while (count == 0 || text.size() < count) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal gives -1, which can never equal an exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The header, then whole runs 0, 1, ... in order; returns how many.
std::size_t CountWholeRuns(const std::string& text) {
  EXPECT_TRUE(text.empty() || text.back() == '\n');
  const std::vector<std::string> lines = Lines(text);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return 0;
  EXPECT_EQ(lines[0].rfind("run,replicate,seed,", 0), 0u);
  EXPECT_EQ((lines.size() - 1) % kInterruptSteps, 0u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Split(lines[i]);
    EXPECT_EQ(cells[0], std::to_string((i - 1) / kInterruptSteps));
    EXPECT_EQ(cells[32], std::to_string((i - 1) % kInterruptSteps));
    // Stops after the first failure rather than reporting every later row.
    if (::testing::Test::HasFailure()) break;
  }
  return (lines.size() - 1) / kInterruptSteps;
}

TEST(Interrupted, WritesTheFinishedRunsWholeAndInOrderAndExits130) {
  // Waits for this much output so that some whole runs are certainly finished before the signal.
  constexpr std::size_t kBytesBeforeSignal = 100000;  // a few runs
  const Child child = Spawn(kEndlessSweep);
  std::string out;
  ReadInto(child.out, out, kBytesBeforeSignal);
  kill(child.pid, SIGINT);
  // After SIGINT the child writes its finished runs and exits. Reading stdout to its end therefore
  // collects everything it printed.
  ReadInto(child.out, out, 0);
  std::string err;
  // Standard error holds a single line, so leaving it until stdout is drained cannot stall the
  // child.
  ReadInto(child.err, err, 0);
  close(child.out);
  close(child.err);
  EXPECT_EQ(ExitStatus(child.pid), kExitInterruptedStatus);
  const std::size_t runs = CountWholeRuns(out);
  EXPECT_GT(runs, 0u);
  EXPECT_EQ(err, "corvellan-run: interrupted; " + std::to_string(runs) + " of " + kEndlessRuns +
                     " runs written\n");
}

// The temporary file an --out batch is writing in folder, if there is one yet.
std::filesystem::path TemporaryIn(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A batch's temporary file is the entry whose name starts with ".corvellan-". The first one
    // found is returned.
    if (entry.path().filename().string().starts_with(".corvellan-")) return entry.path();
  }
  return {};
}

// Starts the endless sweep into folder/out.csv and waits until its first runs
// reach the temporary file.
Child SpawnIntoFile(const std::filesystem::path& folder) {
  std::vector<std::string> args = kEndlessSweep;
  args.insert(args.end(), {"--out", (folder / "out.csv").string()});
  const Child child = Spawn(args);
  constexpr std::uintmax_t kBytesBeforeSignal = 100000;
  constexpr auto kPatience = std::chrono::seconds(60);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const std::filesystem::path temporary = TemporaryIn(folder);
    std::error_code ec;
    // The file can be renamed or removed between the listing and the size query. The error code
    // turns that into another poll instead of an exception.
    if (!temporary.empty() && std::filesystem::file_size(temporary, ec) >= kBytesBeforeSignal &&
        !ec) {
      break;
    }
    // Gives up with a failure after 60 seconds rather than hanging, and still returns the child so
    // the caller can signal and reap it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience);
    if (std::chrono::steady_clock::now() - start >= kPatience) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return child;
}

std::filesystem::path NewFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "corvellan-batch-XXXXXX").string();
  EXPECT_NE(::mkdtemp(folder.data()), nullptr);
  return folder;
}

TEST(Interrupted, KeepsTheFinishedRunsInTheOutFile) {
  const std::filesystem::path folder = NewFolder();
  const Child child = SpawnIntoFile(folder);
  kill(child.pid, SIGINT);
  std::string out;
  std::string err;
  ReadInto(child.out, out, 0);
  ReadInto(child.err, err, 0);
  close(child.out);
  close(child.err);
  EXPECT_EQ(ExitStatus(child.pid), kExitInterruptedStatus);
  // With --out, nothing goes to stdout. The finished runs are moved from the temporary file into
  // out.csv, and the temporary file is gone.
  EXPECT_EQ(out, "");
  EXPECT_TRUE(TemporaryIn(folder).empty());
  std::ifstream in(folder / "out.csv", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  const std::size_t runs = CountWholeRuns(written);
  EXPECT_GT(runs, 0u);
  EXPECT_EQ(err, "corvellan-run: interrupted; " + std::to_string(runs) + " of " + kEndlessRuns +
                     " runs written\n");
  std::filesystem::remove_all(folder);
}

// Ended by the system or the terminal, a batch leaves neither its output nor
// its temporary file.
class EndedBatch : public ::testing::TestWithParam<int> {};

TEST_P(EndedBatch, LeavesNothingBehind) {
  const std::filesystem::path folder = NewFolder();
  const Child child = SpawnIntoFile(folder);
  kill(child.pid, GetParam());
  std::string ignored;
  ReadInto(child.out, ignored, 0);
  ReadInto(child.err, ignored, 0);
  close(child.out);
  close(child.err);
  int status = 0;
  waitpid(child.pid, &status, 0);
  // Death by SIGTERM or SIGHUP themselves, and an empty folder, mean neither out.csv nor the
  // temporary file was kept.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBatch, ::testing::Values(SIGTERM, SIGHUP));

// A fit stopped by Ctrl-C writes the populations it finished, whole.
TEST(Interrupted, WritesTheFinishedPopulationsOfAFit) {
  const std::filesystem::path folder = NewFolder();
  std::ofstream(folder / "observed.csv") << "step,firstOrderRate\n50,0.4\n100,0.45\n";
  constexpr auto kRunningTime = std::chrono::seconds(2);
  // A budget of a billion and a minimum acceptance of 0 keep the fit from ending on its own within
  // the two seconds before the signal.
  const Child child = Spawn({"--seed", "2", "--calibrate", (folder / "observed.csv").string(),
                             "--fit", "paramJ", "--particles", "200", "--budget", "1000000000",
                             "--min-acceptance", "0", "--jobs", "2"});
  std::this_thread::sleep_for(kRunningTime);
  kill(child.pid, SIGINT);
  std::string out;
  std::string err;
  ReadInto(child.out, out, 0);
  ReadInto(child.err, err, 0);
  close(child.out);
  close(child.err);
  EXPECT_EQ(ExitStatus(child.pid), kExitInterruptedStatus);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_GE(lines.size(), 3u);
  const std::string ended = "# ended: the fit was stopped; ";
  EXPECT_EQ(lines[1].substr(0, ended.size()), ended);
  // The second line ends with ", N", where N is the number of finished populations.
  const std::size_t populations = std::stoul(lines[1].substr(lines[1].rfind(", ") + 2));
  // The final population's particles, or none when not even the first was finished.
  EXPECT_EQ(lines.size(), 3u + (populations > 0 ? 200u : 0u));
  EXPECT_EQ(err, "corvellan-run: interrupted; " + std::to_string(populations) +
                     " finished populations written\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cli
