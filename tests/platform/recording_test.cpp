// Record and replay, as a player and a bug report use them: a game played
// headless with --record plays again from the file alone, the same frame
// for frame, and ends with the same files; a recording that is not one of
// ours, or not for this game and data set, is refused before anything is
// played; the player's own files are never touched by a replay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording.h"
#include "platform/recording_format.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// The settings of a player who has been through the installation.
const std::string kSettings("\0\0\0\0\1\1\2\1\7\10\0", 11);

std::string ScriptOf(const std::string& scene) {
  return std::string(TORVANE_SOURCE_DIR) + "/tests/platform/recordings/" + scene + ".script";
}

// Written by length and not as a C string, since settings and recordings hold zero bytes. The
// stream closes on return, so a program started next reads the whole file.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The run's directory is the game's whole directory: the data set and the
// player's files.
ProgramRun RunIn(const std::string& dir, std::vector<std::string> args, int timeoutSeconds = 120) {
  // The two directories go in front, and the caller's own arguments keep their order behind them.
  args.insert(args.begin(), {"--data=" + dir, "--files=" + dir});
  return RunTorvaneExactly(args, dir, {}, timeoutSeconds);
}

// The script's path comes from the caller and need not lie in the run's directory; the recording
// and the frame log go where the caller says.
ProgramRun Record(const std::string& dir, const std::string& script, const std::string& recording,
                  const std::string& frames) {
  return RunIn(dir, {"--sound=blaster", "--script=" + script, "--record=" + recording, "--frame-log=" + frames});
}

// An empty out leaves --replay-out= away, for the tests that look only at the frames and the
// messages.
ProgramRun Replay(const std::string& dir, const std::string& recording, const std::string& out,
                  const std::string& frames) {
  std::vector<std::string> args = {"--headless", "--replay=" + recording, "--frame-log=" + frames};
  if (!out.empty()) args.push_back("--replay-out=" + out);
  return RunIn(dir, args);
}

// Counts different pictures, not ticks: a game stuck on one still screen logs many ticks but gives
// 1 here. The log is read as pairs of words, and the closing line, known by its "all", is left
// out.
size_t DistinctFrames(const std::string& log) {
  std::set<std::string> hashes;
  std::istringstream in(log);
  for (std::string tick, hash; in >> tick >> hash;)
    if (tick != "all") hashes.insert(hash);
  return hashes.size();
}

// A recording that does not parse fails the test through EXPECT, which lets the function go on, so
// the caller still gets r as the parser left it.
Recording Parsed(const std::string& bytes) {
  Recording r;
  std::string why;
  EXPECT_TRUE(RecordingParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &r, &why)) << why;
  return r;
}

// A recording written anew from a parsed one, changed on the way.
std::string Rewritten(const Recording& r, bool withEnd = true) {
  // The encoder makes the blocks afresh, checksums included. A header changed by a test is
  // therefore refused for what it says, not as a damaged block. With withEnd false the end block
  // is left out even when r.ended is set, which is how a run that was killed looks.
  RecordingEncoder encoder;
  std::string bytes = RecordingEncoder::Opening(r.header);
  for (const RecordedEvent& e : r.events) encoder.Add(e);
  bytes += encoder.TakeBlock();
  if (withEnd && r.ended) bytes += encoder.EndBlock(r.endStep, r.exitCode);
  return bytes;
}

// One game played and recorded in a scratch directory, kept for the
// tests that spoil or replay it.
struct RecordedGame {
  // Kept together with the paths because recording and frames both name files inside it.
  ScratchGameDir dir;
  std::string recording, frames;
  ProgramRun run;
};

// The game is played at the first call and shared by later ones in the same process, as playing it
// is the slow part. Nothing is asserted in here, so a test that relies on the recording should
// look at run.code first. Tests must not write to its files: they change a copy in a directory of
// their own.
RecordedGame& MenusGame() {
  static RecordedGame* game = [] {
    auto* g = new RecordedGame;
    WriteFile(g->dir.path() + "/TRV.SAV", kSettings);
    g->recording = g->dir.path() + "/menus.trvrec";
    g->frames = g->dir.path() + "/menus.frames";
    g->run = Record(g->dir.path(), ScriptOf("menus"), g->recording, g->frames);
    return g;
  }();
  return *game;
}

// ---- The same game again -------------------------------------------

class ReplayOfEachScene : public ::testing::TestWithParam<const char*> {};

// The recording is played in another directory whose TRV.SAV and TRV.SCR
// are not the recorded run's: the replay must take the recorded ones and
// leave these as they are.
TEST_P(ReplayOfEachScene, ShowsEveryFrameAgainAndEndsWithTheSameFiles) {
  const std::string scene = GetParam();
  ScratchGameDir played;
  WriteFile(played.path() + "/TRV.SAV", kSettings);
  const std::string recording = played.path() + "/game.trvrec";
  const std::string frames = played.path() + "/recorded.frames";
  const ProgramRun recorded = Record(played.path(), ScriptOf(scene), recording, frames);
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string recordedFrames = ReadWholeFile(frames);
  // Two logs of a game that hung on its first screen would also be equal, so the comparison below
  // means something only if the script got through a fair number of pictures.
  EXPECT_GT(DistinctFrames(recordedFrames), 30u) << "the script did not get far";

  ScratchGameDir elsewhere;
  // The first byte is 1 where kSettings has 0, so a replay that read this save in place of the
  // recorded one would start from other settings.
  const std::string theirSave("\1\0\0\0\0\0\0\0\0\0\0", 11);
  const std::string theirScores(330, 'x');
  WriteFile(elsewhere.path() + "/TRV.SAV", theirSave);
  WriteFile(elsewhere.path() + "/TRV.SCR", theirScores);
  const std::string out = elsewhere.path() + "/out";
  fs::create_directory(out);
  const ProgramRun replayed = Replay(elsewhere.path(), recording, out, elsewhere.path() + "/replayed.frames");
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  // The whole log is compared as text, ticks and hashes alike: the same picture one tick later is
  // a failure too.
  EXPECT_EQ(ReadWholeFile(elsewhere.path() + "/replayed.frames"), recordedFrames);
  EXPECT_EQ(replayed.out, recorded.out) << "the text screen went otherwise";
  // Whether a file is there must agree as well as what it holds. If the recorded game took no
  // screenshot, for example, a SCREEN.VGA in the output folder fails the test.
  for (const char* name : {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"}) {
    const bool was = fs::exists(played.path() + "/" + name);
    ASSERT_EQ(fs::exists(out + "/" + name), was) << name;
    if (was) {
      EXPECT_EQ(ReadWholeFile(out + "/" + name), ReadWholeFile(played.path() + "/" + name)) << name;
    }
  }
  // What the replay's game wrote belongs in the output folder alone; the files beside the data set
  // must come out byte for byte as they went in, and no new one may appear.
  EXPECT_EQ(ReadWholeFile(elsewhere.path() + "/TRV.SAV"), theirSave);
  EXPECT_EQ(ReadWholeFile(elsewhere.path() + "/TRV.SCR"), theirScores);
  EXPECT_FALSE(fs::exists(elsewhere.path() + "/SCREEN.VGA"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReplayOfEachScene,
                         ::testing::Values("menus", "practice_combat", "practice_tanks", "practice_scuds",
                                           "practice_tomahawk", "campaign"),
                         [](const auto& info) { return std::string(info.param); });

// The first run's installation happens inside the recording: the replay
// answers it the same way without a TRV.SAV of the player's ever existing.
TEST(Replay, FirstRunWithoutSettingsReplaysTheInstallation) {
  // No TRV.SAV is written here, unlike in the other tests: its absence is what brings up the
  // installation that the script's keys answer.
  ScratchGameDir played;
  const std::string script = played.path() + "/install.script";
  WriteFile(script, "wait 500\nkey n\nwait 500\nkey Enter\nwait 500\nkey Enter\nwait 4000\nclick left\nwait 1000\n");
  const ProgramRun recorded = Record(played.path(), script, played.path() + "/r.trvrec", played.path() + "/f");
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  ASSERT_TRUE(fs::exists(played.path() + "/TRV.SAV"));
  // Here the player has settings of their own, beside the data set: the
  // replay must neither find them nor write them.
  ScratchGameDir elsewhere;
  WriteFile(elsewhere.path() + "/TRV.SAV", kSettings);
  const std::string out = elsewhere.path() + "/out";
  fs::create_directory(out);
  const ProgramRun replayed = Replay(elsewhere.path(), played.path() + "/r.trvrec", out, elsewhere.path() + "/f");
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  // The installation's questions are on the text screen, so the output would differ if the replay
  // had found the settings in its own directory and skipped them.
  EXPECT_EQ(replayed.out, recorded.out) << "the installation was not asked again";
  EXPECT_EQ(ReadWholeFile(elsewhere.path() + "/f"), ReadWholeFile(played.path() + "/f"));
  EXPECT_EQ(ReadWholeFile(out + "/TRV.SAV"), ReadWholeFile(played.path() + "/TRV.SAV"));
  EXPECT_EQ(ReadWholeFile(elsewhere.path() + "/TRV.SAV"), kSettings) << "the replay touched the player's settings";
}

// A replay's shots are taken on the recording's clock, as the recorded
// run's own shots were.
TEST(Replay, AWatchingScriptTakesTheSameShots) {
  ScratchGameDir played;
  WriteFile(played.path() + "/TRV.SAV", kSettings);
  const std::string script = played.path() + "/s.script";
  WriteFile(script, ReadWholeFile(ScriptOf("menus")));
  ASSERT_EQ(Record(played.path(), script, played.path() + "/r.trvrec", played.path() + "/f").code, 0);
  // The same waits and shots without the input (a click holds 50 ms).
  std::string watch;
  // Built from the script that was recorded, so both runs wait equally long before each shot.
  // Dropping a click without its 50 ms would bring every later shot forward by that much.
  std::istringstream lines(ReadWholeFile(ScriptOf("menus")));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("wait", 0) == 0 || line.rfind("shot", 0) == 0) watch += line + "\n";
    if (line.rfind("click", 0) == 0) watch += "wait 50\n";
  }
  ScratchGameDir elsewhere;
  WriteFile(elsewhere.path() + "/watch.script", watch);
  // Put together here because Replay() has no place for a script.
  const ProgramRun replayed =
      RunIn(elsewhere.path(), {"--replay=" + played.path() + "/r.trvrec", "--script=" + elsewhere.path() + "/watch.script"});
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  const std::string shot = ReadWholeFile(elsewhere.path() + "/final.png");
  ASSERT_FALSE(shot.empty());
  // EXPECT_TRUE on the comparison keeps the pictures' bytes out of a failure message.
  EXPECT_TRUE(shot == ReadWholeFile(played.path() + "/final.png")) << "another picture at the same time";
}

// A run killed before its end leaves whole blocks: played as far as they
// go, said, and ended there.
TEST(Replay, ARecordingCutShortPlaysToWhereItStops) {
  RecordedGame& game = MenusGame();
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  // A parsed copy is cut, so the shared game's file stays whole for the other tests.
  Recording r = Parsed(ReadWholeFile(game.recording));
  ASSERT_TRUE(r.ended);
  r.events.resize(r.events.size() / 2);
  ScratchGameDir dir;
  // The copy still has r.ended set from the full run; passing false is what keeps the end block
  // out.
  WriteFile(dir.path() + "/cut.trvrec", Rewritten(r, false));
  const ProgramRun replayed = Replay(dir.path(), dir.path() + "/cut.trvrec", "", dir.path() + "/f");
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_NE(replayed.err.find("the recording ends here: the run it holds was cut short"), std::string::npos)
      << replayed.err;
  std::string part = ReadWholeFile(dir.path() + "/f");
  std::string whole = ReadWholeFile(game.frames);
  // Without their closing lines, which stand for all the frames of each.
  part.erase(part.rfind("all "));
  // The closing lines have to go before the comparison: the shorter log's would stand where the
  // longer one has its next frame, and the prefix would not match.
  whole.erase(whole.rfind("all "));
  // An empty log is a prefix of every log, so the check below would pass without a single frame
  // played.
  ASSERT_GT(part.size(), 100u);
  EXPECT_LT(part.size(), whole.size());
  // Compares only as many characters as the short log has: its frames must be the first ones of
  // the full run.
  EXPECT_EQ(whole.compare(0, part.size(), part), 0) << "the frames it did play differ";
}

// A game that ends on a fatal error or a crash says on the terminal where
// its recording is, and the recording plays.
TEST(Recording, AFatalErrorOrACrashSaysWhereTheRecordingIs) {
  ScratchGameDir dir;
  WriteFile(dir.path() + "/TRV.SAV", kSettings);
  const std::string fatal = dir.path() + "/fatal.trvrec";
  // A warp past 35 without the word that allows it.
  const ProgramRun warped = RunIn(dir.path(), {"--headless", "--record=" + fatal, "/36"}, 60);
  EXPECT_NE(warped.out.find("Warping only allowed on levels 1-35!"), std::string::npos) << warped.out;
  EXPECT_NE(warped.err.find("this game's recording is " + fatal), std::string::npos) << warped.err;
  const ProgramRun again = Replay(dir.path(), fatal, "", dir.path() + "/f");
  EXPECT_EQ(again.code, 0) << again.err;
  // The argument is in the recording, so the replay, which is not given /36, runs into the same
  // error and prints the same text.
  EXPECT_EQ(again.out, warped.out);

  const std::string crashed = dir.path() + "/crash.trvrec";
  // 100,000,000 ms is nearly 28 hours of game time, meant to keep the run going until the signal
  // below ends it.
  WriteFile(dir.path() + "/long.script", "wait 100000000\n");
  // Forked by hand because the test needs the process id to send a signal while the game is still
  // running.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child must leave through execl or _exit. Returning from here would run the rest of the
    // tests a second time, and exit would flush output buffers copied from the parent.
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    freopen("/dev/null", "w", stdout);
    freopen((dir.path() + "/err").c_str(), "w", stderr);
    const std::string record = "--record=" + crashed, script = "--script=" + dir.path() + "/long.script";
    const std::string data = "--data=" + dir.path(), files = "--files=" + dir.path();
    // execl takes a variable number of arguments and stops at a null pointer, which needs the cast
    // to be passed as a pointer. It returns only when the program could not be started.
    execl(TORVANE_BINARY, TORVANE_BINARY, data.c_str(), files.c_str(), record.c_str(), script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until the first block of events is out: a scripted run races ahead of
  // the wall clock, so a fixed wait would leave a replay of its own speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool blockOut = false;
  while (!blockOut && std::chrono::steady_clock::now() < deadline) {
    // The file is read while the game is writing it, so it may hold no header yet, or a header and
    // no events. Both count as not ready, and the next round reads it again from the start.
    const std::string bytes = ReadWholeFile(crashed);
    Recording soFar;
    std::string why;
    blockOut = RecordingParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &soFar, &why) &&
               !soFar.events.empty();
    if (!blockOut) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // EXPECT and not ASSERT: after a timeout the test must still reach the kill and the waitpid, or
  // the game would be left running.
  EXPECT_TRUE(blockOut) << "no block of events within 60 s";
  kill(pid, SIGSEGV);
  int status = 0;
  // Waiting comes before reading the error file: once the process is gone, whatever it had to say
  // is written.
  waitpid(pid, &status, 0);
  // Death by the signal and an exit code other than 0 both pass; only a normal end with 0 does
  // not.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it did not crash";
  EXPECT_NE(ReadWholeFile(dir.path() + "/err").find("the game crashed; its recording is " + crashed),
            std::string::npos)
      << ReadWholeFile(dir.path() + "/err");
  const ProgramRun replayed = Replay(dir.path(), crashed, "", dir.path() + "/f");
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  // A crash leaves no end block, so the replay plays the blocks that got out and then says the
  // recording was cut short.
  EXPECT_NE(replayed.err.find("cut short"), std::string::npos) << replayed.err;
}

// ---- Refused before anything is played ------------------------------

struct Spoiled {
  // Goes into the test's name, hence no spaces or punctuation.
  const char* name;
  // Makes the bad file's bytes from a good recording. A plain function pointer, so the lambdas in
  // the table cannot capture anything and get what they need as arguments.
  std::string (*make)(const std::string& good, const std::string& dir);
  // A part of the text expected on standard error, not the whole of it.
  const char* message;
};

// XOR with 0x20 turns over one bit, so the byte is different whatever it was: 0x41 becomes 0x61,
// and 0x61 becomes 0x41. The position must lie inside the recording.
std::string FlipByte(const std::string& good, size_t at) {
  std::string bad = good;
  bad[at] = static_cast<char>(bad[at] ^ 0x20);
  return bad;
}

// The table goes from files that are no recording, through broken blocks, to recordings whose
// blocks are sound but whose contents do not suit this program. The last kind is made with
// Rewritten(), as a byte changed in place would be caught by the checksum before its meaning was
// looked at.
const Spoiled kSpoiled[] = {
    {"Text", [](const std::string&, const std::string&) { return std::string("wait 100\nclick left\n"); },
     "not a Torvane recording"},
    {"Empty", [](const std::string&, const std::string&) { return std::string(); }, "not a Torvane recording"},
    {"OnlyTheMagic", [](const std::string& g, const std::string&) { return g.substr(0, 10); },
     "truncated: it ends before its header"},
    {"CutInTheHeader", [](const std::string& g, const std::string&) { return g.substr(0, 40); },
     "truncated: it breaks off in block 1"},
    {"CutInAnEventBlock", [](const std::string& g, const std::string&) { return g.substr(0, g.size() - 20); },
     "truncated: it breaks off in block"},
    {"AByteChangedInTheHeader", [](const std::string& g, const std::string&) { return FlipByte(g, 30); },
     "damaged: block 1 fails its checksum"},
    {"AByteChangedInTheEvents", [](const std::string& g, const std::string&) { return FlipByte(g, g.size() - 30); },
     "fails its checksum"},
    {"FutureFormat",
     [](const std::string& g, const std::string&) {
       // Byte 8 holds the format number and lies ahead of the first block. No checksum hides the
       // change, and the message can name the format it found.
       std::string f = g;
       f[8] = 2;
       return f;
     },
     "made by a newer Torvane (recording format 2; this one plays format 1)"},
    {"AnotherGameVersion",
     [](const std::string& g, const std::string&) {
       Recording r = Parsed(g);
       r.header.gameVersion = "0.1-old";
       return Rewritten(r);
     },
     "made by Torvane 0.1-old; this is Torvane"},
    {"AnotherDataSet",
     [](const std::string& g, const std::string&) {
       Recording r = Parsed(g);
       // Turning over the lowest bit always gives another checksum than the good one.
       r.header.dataChecksum ^= 1;
       return Rewritten(r);
     },
     "made with another data set than the one here"},
    {"DataAfterTheEnd", [](const std::string& g, const std::string&) { return g + g.substr(10); },
     "damaged: data after the end of the run"},
    {"AFileTheGameDoesNotKeep",
     [](const std::string& g, const std::string&) {
       // A harmless name without a path: it reads well, and is refused because the game has no
       // such file.
       Recording r = Parsed(g);
       r.header.files.push_back({"AUTOEXEC.BAT", RecordedFileState::Present, "echo"});
       return Rewritten(r);
     },
     "damaged: it holds a file the game does not keep"},
    {"AFileThatWouldLandOutsideTheReplaysFolder",
     [](const std::string& g, const std::string&) {
       // Here the name itself carries a path, so the header already fails to read. With the name
       // accepted, writing the end files could climb out of the folder given by --replay-out=. The
       // entry exists because MenusGame() starts with a TRV.SAV.
       Recording r = Parsed(g);
       r.header.files[0].name = "../TRV.SAV";
       return Rewritten(r);
     },
     "damaged: its header does not read"},
};

class SpoiledRecording : public ::testing::TestWithParam<Spoiled> {};

TEST_P(SpoiledRecording, IsRefusedWithItsOwnMessageAndNothingIsPlayed) {
  RecordedGame& game = MenusGame();
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  ScratchGameDir dir;
  WriteFile(dir.path() + "/TRV.SAV", kSettings);
  const std::string bad = dir.path() + "/bad.trvrec";
  // The good file is read anew for each case, so one case's damage does not carry over to the
  // next.
  WriteFile(bad, GetParam().make(ReadWholeFile(game.recording), dir.path()));
  const std::string out = dir.path() + "/out";
  fs::create_directory(out);
  const ProgramRun run = Replay(dir.path(), bad, out, dir.path() + "/f");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // Exit code and message alone would not show that the refusal came first; an empty text screen,
  // an empty output folder and unchanged settings do.
  EXPECT_EQ(run.out, "") << "the game started";
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SAV"), kSettings);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpoiledRecording, ::testing::ValuesIn(kSpoiled),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, AFifoOrADirectoryIsNotOpenedAsARecording) {
  ScratchGameDir dir;
  // Nobody writes to this FIFO. Opening it for reading in the ordinary way would wait for a
  // writer, and the run would last until its 30 second limit instead of ending with code 2.
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  fs::create_directory(dir.path() + "/folder");
  for (const char* name : {"fifo", "folder"}) {
    const ProgramRun run = RunIn(dir.path(), {"--headless", "--replay=" + dir.path() + "/" + name}, 30);
    EXPECT_EQ(run.code, 2) << name;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
}

TEST(Replay, OptionsThatWouldChangeTheGameOrTouchThePlayersFilesAreRefused) {
  // A good recording, so that the refusal comes from the options and not from the file.
  RecordedGame& game = MenusGame();
  ScratchGameDir dir;
  WriteFile(dir.path() + "/input.script", "wait 100\nclick left\n");
  const std::string r = "--replay=" + game.recording;
  // Each case adds one thing that does not go with a replay, except the last, which has the output
  // folder without a replay. In the fourth, --replay-out= names the directory that RunIn() also
  // passes as --files=, where end files would land on the player's own.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"--headless", r, "/5"}, "a replay takes the game's arguments"},
      {{"--headless", r, "--sound=none"}, "a replay takes the game's arguments"},
      {{r, "--script=" + dir.path() + "/input.script"}, "a replay's script may only wait and take shots"},
      {{"--headless", r, "--replay-out=" + dir.path()}, "--replay-out=:"},
      {{"--headless", r, "--replay-out=" + dir.path() + "/none"}, "is not a directory"},
      {{"--headless", r, "--record=" + dir.path() + "/again.trvrec"}, "do not go together"},
      {{"--headless", "--replay-out=" + dir.path()}, "--replay-out= goes with --replay="},
  };
  for (const auto& c : kCases) {
    const ProgramRun run = RunIn(dir.path(), c.args, 30);
    EXPECT_EQ(run.code, 2) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// ---- The file itself --------------------------------------------------

TEST(RecordingFormat, EventsReadBackAsWrittenAndRunsOfTheClockStaySmall) {
  // The values differ from field to field, so that two fields swapped in writing or reading would
  // show. One file is present with zero bytes inside, the other is unreadable and has no contents.
  RecordingHeader h;
  h.gameVersion = "9.9";
  h.dataChecksum = 0x1122334455667788ull;
  h.startTicks = 786521;
  h.heapBytes = 300000;
  h.soundCard = 2;
  h.args = {"/12", "m"};
  h.files = {{"TRV.SAV", RecordedFileState::Present, kSettings},
             {"TRV.SCR", RecordedFileState::Unreadable, ""}};
  std::vector<RecordedEvent> written;
  uint64_t step = 0;
  // A headless poll's every millisecond, then input in between.
  for (int i = 0; i < 5000; ++i) written.push_back({++step, RecordedKind::Clock, 1, 0});
  // Has the step of the last clock event, 5000: several events may share a step, and their order
  // must survive.
  written.push_back({step, RecordedKind::Move, 639, 199});
  written.push_back({++step, RecordedKind::Button, 1, 1});
  written.push_back({step, RecordedKind::Clock, 1, 0});
  // Steps may also leap, here by 40 and below by 100000, so the distance between two events has to
  // be stored in full.
  written.push_back({step + 40, RecordedKind::Button, 1, 0});
  step += 40;
  written.push_back({step + 100000, RecordedKind::Key, 0, 0x3B});
  step += 100000;
  // 4,000,000,000 is beyond a signed 32-bit number but fits an unsigned one, so a sign slipping in
  // on the way would be noticed.
  written.push_back({step, RecordedKind::Clock, 4000000000u, 0});
  written.push_back({++step, RecordedKind::Clock, 1, 0});
  written.push_back({++step, RecordedKind::Close, 0, 0});
  RecordingEncoder encoder;
  std::string bytes = RecordingEncoder::Opening(h);
  for (const RecordedEvent& e : written) encoder.Add(e);
  bytes += encoder.TakeBlock();
  // The end lies three steps after the last event, which shows that it is stored and not taken
  // from that event. The negative exit code checks that the sign is kept.
  bytes += encoder.EndBlock(step + 3, -5);
  // With one byte for each of the first 5000 clock events the file would already be 25 times too
  // large.
  EXPECT_LT(bytes.size(), 200u) << "a run of the clock costs a few bytes, not one a step";

  const Recording r = Parsed(bytes);
  EXPECT_EQ(r.header.gameVersion, "9.9");
  EXPECT_EQ(r.header.dataChecksum, h.dataChecksum);
  EXPECT_EQ(r.header.startTicks, h.startTicks);
  EXPECT_EQ(r.header.heapBytes, h.heapBytes);
  EXPECT_EQ(r.header.soundCard, 2);
  EXPECT_EQ(r.header.args, h.args);
  ASSERT_EQ(r.header.files.size(), 2u);
  EXPECT_EQ(r.header.files[0].bytes, kSettings);
  EXPECT_EQ(r.header.files[1].state, RecordedFileState::Unreadable);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.endStep, step + 3);
  EXPECT_EQ(r.exitCode, -5);
  // Runs read back as runs; spread out, they are the events written.
  std::vector<RecordedEvent> read;
  for (const RecordedEvent& e : r.events) {
    if (e.kind != RecordedKind::ClockRun) {
      read.push_back(e);
      continue;
    }
    // A run holds its first step in step and its length in a. One with step 1 and a 5000 becomes
    // clock events of amount 1 at steps 1 to 5000, as the loop above wrote them.
    for (uint32_t i = 0; i < e.a; ++i) read.push_back({e.step + i, RecordedKind::Clock, 1, 0});
  }
  // ASSERT, because the loop below indexes both lists with one counter.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].step, written[i].step) << i;
    EXPECT_EQ(read[i].kind, written[i].kind) << i;
    EXPECT_EQ(read[i].a, written[i].a) << i;
    EXPECT_EQ(read[i].b, written[i].b) << i;
  }
}

// Ten minutes of busy play, the mouse never still and a click every half
// second, make a small file.
TEST(RecordingFormat, TenMinutesOfBusyPlayMakeWellUnderAMegabyte) {
  ScratchGameDir dir;
  WriteFile(dir.path() + "/TRV.SAV", kSettings);
  std::string script = "wait 8000\n";
  // Over the upper screen, away from the main menu's way out.
  for (int i = 0; i < 600 * 40; ++i) {
    // 37 and 11 share no factor with 320 and 110 except the 11, so x wanders over 0 to 319 while y
    // goes through the ten rows 0, 11, up to 99. 24,000 moves of 25 ms are the 600 seconds; every
    // twentieth brings the click.
    script += "move " + std::to_string((i * 37) % 320) + " " + std::to_string((i * 11) % 110) + "\nwait 25\n";
    if (i % 20 == 0) script += "click left\n";
  }
  WriteFile(dir.path() + "/busy.script", script);
  // The limit is 240 seconds of real time, less than the game time played: the scripted run does
  // not keep to the wall clock.
  const ProgramRun run = RunIn(dir.path(),
                               {"--sound=blaster", "--script=" + dir.path() + "/busy.script",
                                "--record=" + dir.path() + "/busy.trvrec", "--frame-log=" + dir.path() + "/frames"},
                               240);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string frames = ReadWholeFile(dir.path() + "/frames");
  const size_t closing = frames.rfind("all ");
  ASSERT_NE(closing, std::string::npos);
  // The character before the closing line is the newline of the last tick's line. Starting the
  // search one further back passes over it and finds the newline before that line, so the line
  // begins at lastLine + 1.
  const size_t lastLine = frames.rfind('\n', closing - 2);
  ASSERT_NE(lastLine, std::string::npos);
  // stoull reads the tick number and stops at the space. The clock makes 18.2 ticks a second,
  // written as 182 / 10 to stay in whole numbers: 600 * 182 / 10 is 10920 ticks.
  EXPECT_GE(std::stoull(frames.substr(lastLine + 1)), 10u * 60 * 182 / 10) << "it did not play ten minutes";
  const uintmax_t bytes = fs::file_size(dir.path() + "/busy.trvrec");
  EXPECT_LT(bytes, 300u * 1024) << bytes;
  // A lower bound as well, since a recording that had lost the moves would pass the upper one with
  // ease.
  EXPECT_GT(bytes, 20u * 1024) << "the input is not all in it";
}

// ---- The state folder -------------------------------------------------

TEST(RecordingFolder, KeepsTheNewestTenAndNoMoreThanItsShare) {
  ScratchGameDir dir(false);
  const std::string folder = dir.path() + "/torvane";
  fs::create_directory(folder);
  // Names start at run100, so n = 4 is run104. The times are set by hand, one second apart: files
  // written this quickly could otherwise share a time and leave open which is the newest.
  auto make = [&](int n, size_t bytes) {
    const std::string path = folder + "/run" + std::to_string(100 + n) + ".trvrec";
    WriteFile(path, std::string(bytes, 'r'));
    struct timespec when[2] = {{1600000000 + n, 0}, {1600000000 + n, 0}};
    utimensat(AT_FDCWD, path.c_str(), when, 0);
  };
  for (int n = 0; n < 14; ++n) make(n, 1000);
  WriteFile(folder + "/notes.txt", "mine");
  // Ten files of 1000 bytes are far below the 1 MiB allowed, so only the count decides here:
  // run100 to run103 go.
  RecordingPrune(folder, 10, 1 << 20);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
  // Ten recordings and notes.txt, which is neither counted among the ten nor removed.
  EXPECT_EQ(left.size(), 11u);
  EXPECT_TRUE(left.count("notes.txt")) << "a file not of ours was removed";
  EXPECT_TRUE(left.count("run113.trvrec") && left.count("run104.trvrec"));
  EXPECT_FALSE(left.count("run103.trvrec"));

  // Large ones: the share in bytes keeps fewer; the newest always stays.
  make(20, 600);
  // This file alone is over the 2500 bytes allowed below, yet it stays as the newest. run120 would
  // fit by itself with its 600 bytes, but the share is already used up, so it goes with the older
  // ones.
  make(21, 3000);
  RecordingPrune(folder, 10, 2500);
  left.clear();
  for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"notes.txt", "run121.trvrec"}));
}

TEST(RecordingFolder, FollowsXdgStateHomeAndFallsBackOnHome) {
  ScratchGameDir dir(false);
  const char* state = std::getenv("XDG_STATE_HOME");
  // Copied at once, because the pointer from getenv may no longer be good after setenv changes the
  // variable. Later on the pointer serves only to tell whether the variable was set.
  const std::string savedState = state ? state : "";
  setenv("XDG_STATE_HOME", (dir.path() + "/state").c_str(), 1);
  EXPECT_EQ(RecordingStateFolder(), dir.path() + "/state/torvane");
  // The test did not create this folder; asking for its name did.
  EXPECT_TRUE(fs::is_directory(dir.path() + "/state/torvane"));
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  // A relative path is passed over as if the variable were not set, so HOME decides.
  setenv("XDG_STATE_HOME", "relative/not/allowed", 1);
  setenv("HOME", (dir.path() + "/home").c_str(), 1);
  fs::create_directory(dir.path() + "/home");
  EXPECT_EQ(RecordingStateFolder(), dir.path() + "/home/.local/state/torvane");
  // The environment belongs to the whole test process, so it is put back for the tests that
  // follow. A variable that was not set before must be absent again, not empty.
  unsetenv("XDG_STATE_HOME");
  if (state) setenv("XDG_STATE_HOME", savedState.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
