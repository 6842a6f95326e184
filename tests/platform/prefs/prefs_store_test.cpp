// The preferences store: values by type, its file, unreadable files, and when it writes.
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // mkdir, mkfifo
#include <unistd.h>    // getpid, symlink

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/prefs/prefs_test_support.h"

namespace {

using platform::LogLevel;
using platform::PrefsStore;
using prefs_test::LogRecorder;
using prefs_test::ReadFile;
using prefs_test::ScratchDir;
using prefs_test::WriteFile;

// Puts PrefsStore through real files in a scratch folder: a typical test sets values, flushes
// them, then opens a second store on the same path to see what reached the disk. LogRecorder
// stands in for the log sink meanwhile, so a test can count how often the store reports a problem.
// It has to exist before the calls whose messages are counted. Bits lets floats be compared by bit
// pattern, because == would accept 0.0f where -0.0f was saved.
uint32_t Bits(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Tutorial: what the game does on a fresh install, then on the next start.
TEST(PrefsStore, HelloWorldKeepsCoinsAcrossARestart) {
  ScratchDir dir;
  {
    // The inner block destroys this store before the next one opens the file, as a restart would.
    // The flush inside it has already been checked, so the second store does not depend on the
    // destructor saving anything.
    PrefsStore prefs(dir.File("prefs.json"));
    EXPECT_TRUE(prefs.Load());                  // no file yet: a fresh install
    EXPECT_EQ(prefs.GetInt("totalcoins", 0), 0);
    prefs.SetInt("totalcoins", 200);
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_TRUE(prefs.Flush());                 // the engine does this at the end of every frame
    EXPECT_FALSE(prefs.Dirty());
  }
  PrefsStore next(dir.File("prefs.json"));
  EXPECT_TRUE(next.Load());
  EXPECT_EQ(next.GetInt("totalcoins", 0), 200);
}

TEST(PrefsStore, ValuesOfEveryTypeSurviveTheFileExactly) {
  // Both ends of the int32_t range are here because a reader that checks the range one step too
  // tightly would drop them.
  const std::vector<int32_t> ints = {0, -1, 200, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()};
  // Each of these is easy to lose in text: -0.0f can lose its sign, denorm_min can round to zero,
  // FLT_MAX can overflow when read back, and 0.1f has no exact binary form. 16777216 is 2^24,
  // above which a float can no longer hold every whole number.
  const std::vector<float> floats = {0.1f, 20.0f, -0.0f, 3.14159274f, 1e-30f, FLT_MAX, -FLT_MAX,
                                     std::numeric_limits<float>::denorm_min(), 16777216.0f, 33.333336f};
  // These cover JSON escapes, two-byte and four-byte UTF-8 and an embedded NUL. The length 10 is
  // needed for the last one (3 + 1 + 6 characters); without it the string would end at the NUL and
  // hold just "nul".
  const std::vector<std::string> strings = {"", "2019-06-12 18:32:00", "quote \" backslash \\ newline \n tab \t",
                                            "Z\xC3\xBCrich \xF0\x9F\xA6\x96", std::string("nul\0inside", 10)};
  ScratchDir dir;
  {
    PrefsStore prefs(dir.File("prefs.json"));
    // The letter in front of the index keeps the three groups apart. A key holds one value of one
    // type, so a plain "0" would be overwritten by the next loop.
    for (std::size_t i = 0; i < ints.size(); ++i) prefs.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) prefs.SetString("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(prefs.Flush());
  }
  LogRecorder log;
  PrefsStore back(dir.File("prefs.json"));
  ASSERT_TRUE(back.Load());
  EXPECT_TRUE(log.lines.empty());
  // 5 ints, 10 floats and 5 strings make 20 entries. A key lost or invented on the way through the
  // file shows up here.
  EXPECT_EQ(back.Size(), ints.size() + floats.size() + strings.size());
  // The default 7 is not among the saved values, so a missing key cannot pass for a correct one.
  // The float and string loops choose their defaults in the same way.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(back.GetInt("i" + std::to_string(i), 7), ints[i]) << i;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(Bits(back.GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(back.GetString("s" + std::to_string(i), "x"), strings[i]);
  // Filling the store from its file does not count as a change, so a start without edits leads to
  // no write.
  EXPECT_FALSE(back.Dirty());
}

TEST(PrefsStore, FileIsTheVersionedValuesObject) {
  ScratchDir dir;
  PrefsStore prefs(dir.File("prefs.json"));
  prefs.SetInt("totalcoins", 200);
  prefs.SetFloat("LevelUpProgress", 20.0f);
  prefs.SetString("M_time", "6/12/2019 6:32:00 PM");
  prefs.SetFloat("ratio", 0.1f);
  ASSERT_TRUE(prefs.Flush());

  const std::string text = ReadFile(dir.File("prefs.json"));
  // rfind with position 0 can match at the start of the text alone, so this is a prefix test. It
  // also fixes the order: the version comes before the values, with no spaces between.
  EXPECT_EQ(text.rfind("{\"version\":1,\"values\":{", 0), 0u) << text;
  // Floats are written in their shortest exact form, not as the double they widen to.
  EXPECT_NE(text.find("\"ratio\":{\"float\":0.1}"), std::string::npos) << text;
  // The false turns exceptions off. Text that is not JSON then gives a discarded value, and the
  // comparison below fails with the text printed instead of the test ending in a throw.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  // Comparing parsed objects ignores the order of the keys. It also takes 20 and 20.0 as equal, so
  // either spelling of the whole-number float passes.
  const auto expected = nlohmann::json::parse(
      R"({"version":1,"values":{"totalcoins":{"int":200},"LevelUpProgress":{"float":20},)"
      R"("M_time":{"string":"6/12/2019 6:32:00 PM"},"ratio":{"float":0.1}}})");
  EXPECT_EQ(parsed, expected) << text;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});  // no temporary file left behind
}

TEST(PrefsStore, ReadsAHandWrittenFileWithWholeNumberFloats) {
  ScratchDir dir;
  // "LevelUpProgress" is written as 20 with no decimal point, which a JSON parser reports as an
  // integer. The store has to accept that under "float", or files edited by hand would lose such
  // values.
  WriteFile(dir.File("prefs.json"),
            R"({"version":1,"values":{"totalcoins":{"int":200},"LevelUpProgress":{"float":20},)"
            R"("M_time":{"string":"..."}}})");
  PrefsStore prefs(dir.File("prefs.json"));
  ASSERT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.GetInt("totalcoins", 0), 200);
  EXPECT_EQ(prefs.GetFloat("LevelUpProgress", 0.0f), 20.0f);
  EXPECT_EQ(prefs.GetString("M_time", ""), "...");
}

TEST(PrefsStore, HasKeyAndDeleteCoverEveryType) {
  PrefsStore prefs("");
  prefs.SetInt("a", 1);
  prefs.SetFloat("b", 2.0f);
  prefs.SetString("c", "3");
  for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(prefs.HasKey(key)) << key;
  EXPECT_FALSE(prefs.HasKey("d"));

  prefs.DeleteKey("b");
  EXPECT_FALSE(prefs.HasKey("b"));
  // The default 9 differs from the deleted 2, so this shows that the old value is gone and not
  // merely hidden from HasKey.
  EXPECT_EQ(prefs.GetFloat("b", 9.0f), 9.0f);
  EXPECT_TRUE(prefs.HasKey("a"));

  prefs.DeleteAll();
  EXPECT_EQ(prefs.Size(), 0u);
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetString("c", "gone"), "gone");
}

TEST(PrefsStore, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  PrefsStore prefs("");
  prefs.SetInt("int", 5);
  prefs.SetFloat("float", 5.5f);
  prefs.SetString("string", "5");
  // One row per key, holding what each of the three getters must return for it. In a row, one
  // column is the stored value and the other two are the defaults passed below.
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults are -1, -1.5 and "none"; only the key's own type reads its value.
  const Case cases[] = {{"int", 5, -1.5f, "none"}, {"float", -1, 5.5f, "none"}, {"string", -1, -1.5f, "5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(prefs.GetFloat(c.key, -1.5f), c.asFloat) << c.key;
    EXPECT_EQ(prefs.GetString(c.key, "none"), c.asString) << c.key;
  }
  // Setting another type replaces the value and its type.
  prefs.SetFloat("int", 2.5f);
  // The key now holds a float, so the int getter falls back to -1. Getting 5 here would mean that
  // the old int still lived beside the new value.
  EXPECT_EQ(prefs.GetInt("int", -1), -1);
  EXPECT_EQ(prefs.GetFloat("int", -1.0f), 2.5f);
}

TEST(PrefsStore, UnreadableFileIsMovedAsideOnceAndTheStoreStartsEmpty) {
  // Each of these makes Load reject the file as a whole, either because it does not parse or
  // because its outer shape or version is wrong. A fault inside a single entry is handled
  // differently: that entry is skipped and the rest is kept.
  const char* contents[] = {
      "",                                   // empty file
      "{\"version\":1,\"values\":{",        // cut short
      "not json at all",
      "[1,2,3]",                            // not an object
      "{\"values\":{}}",                    // no version
      "{\"version\":2,\"values\":{}}",      // a version we do not know
      "{\"version\":\"1\",\"values\":{}}",  // version of the wrong type
      "{\"version\":1}",                    // no values
      "{\"version\":1,\"values\":[]}",      // values of the wrong type
      "{\"version\":1,\"values\":{\"k\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}",  // nested past reason
  };
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    // A new folder for each content keeps the count of names below exact, since nothing moved
    // aside in an earlier round can be in it.
    ScratchDir dir;
    const std::string path = dir.File("prefs.json");
    WriteFile(path, content);
    LogRecorder log;
    PrefsStore prefs(path);
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(prefs.Size(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.lines.size(), 1u);

    const std::vector<std::string> names = dir.Names();
    // This has to be an ASSERT, because names[0] is read in the lines that follow. A single name
    // also proves that the bad file was moved and not copied: "prefs.json" itself is gone.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
    // The player's data may still be recoverable by hand, so the moved file must hold the same
    // bytes as before.
    EXPECT_EQ(ReadFile(dir.File(names[0])), content);
    if (!log.lines.empty()) {
      EXPECT_NE(log.lines[0].second.find(names[0]), std::string::npos) << log.lines[0].second;
    }

    // Playing on writes a fresh file and leaves the bad one where it was put.
    prefs.SetInt("totalcoins", 10);
    // Moving the bad file away freed the path, so this write creates a new file there. The folder
    // then holds two names, the fresh file and the one kept aside.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(dir.Names().size(), 2u);
    EXPECT_EQ(ReadFile(dir.File(names[0])), content);
    PrefsStore back(path);
    EXPECT_TRUE(back.Load());
    EXPECT_EQ(back.GetInt("totalcoins", 0), 10);
  }
}

TEST(PrefsStore, SecondBadFileNeverReplacesTheFirstMovedAside) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  LogRecorder log;
  // The three loads run back to back, so a name built from the time alone could come out the same
  // twice. The store has to find a free name each time, or a later rename would replace an earlier
  // file.
  for (const char* content : {"first bad", "second bad", "third bad"}) {
    WriteFile(path, content);
    PrefsStore prefs(path);
    EXPECT_FALSE(prefs.Load());
  }
  std::vector<std::string> kept;
  for (const std::string& name : dir.Names()) kept.push_back(ReadFile(dir.File(name)));
  // The names need not sort in the order the files were written, so the contents are sorted before
  // they are compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(PrefsStore, EntriesOfTheWrongShapeAreSkippedNamingTheKey) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  // Every entry breaks one rule: it is not an object, does not have exactly one type, names an
  // unknown type, or holds a value that does not fit its type. For example, -2147483649 is one
  // below the int32_t minimum, and 1e300 is far above the largest float, about 3.4e38.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"notObject", "5"},
      {"empty", "{}"},
      {"twoTypes", R"({"int":1,"float":2})"},
      {"unknownType", R"({"bool":true})"},
      {"fractionalInt", R"({"int":1.5})"},
      {"hugeInt", R"({"int":9999999999})"},
      {"tinyInt", R"({"int":-2147483649})"},
      {"stringFloat", R"({"float":"2"})"},
      {"hugeFloat", R"({"float":1e300})"},
      {"numberString", R"({"string":3})"},
      {"nullString", R"({"string":null})"},
  };
  // The text is joined by hand so that each bad value reaches the file exactly as written in the
  // table. The two good entries show that their neighbours' faults do not affect them.
  std::string text = R"({"version":1,"values":{"good":{"int":3},"goodFloat":{"float":-2.5})";
  for (const auto& [key, value] : bad) text += ",\"" + key + "\":" + value;
  text += "}}";
  WriteFile(path, text);

  LogRecorder log;
  PrefsStore prefs(path);
  // Load still succeeds: a bad entry costs that entry alone, while a bad outer shape costs the
  // whole file.
  EXPECT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.Size(), 2u);
  EXPECT_EQ(prefs.GetInt("good", 0), 3);
  EXPECT_EQ(prefs.GetFloat("goodFloat", 0.0f), -2.5f);
  ASSERT_EQ(log.Count(LogLevel::Warning), static_cast<int>(bad.size()));
  for (const auto& [key, value] : bad) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    bool named = false;
    // The key is searched with its quotes, so a short one such as "empty" cannot match by chance
    // inside the wording of a message.
    for (const auto& line : log.lines) named = named || line.second.find("\"" + key + "\"") != std::string::npos;
    EXPECT_TRUE(named) << key;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});  // the file itself is kept
}

TEST(PrefsStore, CleanFlushWritesNothing) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  PrefsStore prefs(path);
  prefs.SetInt("totalcoins", 200);
  prefs.SetString("M_time", "t");
  ASSERT_TRUE(prefs.Flush());
  // Take the file away: any write from now on would bring it back.
  std::filesystem::remove(path);

  EXPECT_TRUE(prefs.Flush());
  // Setting an equal value must leave the store clean. A game that sets the same values every
  // frame would otherwise write the file every frame.
  prefs.SetInt("totalcoins", 200);  // the value it already has
  prefs.SetString("M_time", "t");
  prefs.DeleteKey("absent");
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_TRUE(prefs.Flush());
  EXPECT_FALSE(std::filesystem::exists(path));

  prefs.SetInt("totalcoins", 201);
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_TRUE(prefs.Flush());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PrefsStore, FailedFlushKeepsTheChangesLogsOnceAndRetries) {
  ScratchDir dir;
  // The folder does not exist yet, so the file cannot be created and each flush fails until the
  // folder is made further down.
  const std::string folder = dir.File("later");
  const std::string path = folder + "/prefs.json";
  LogRecorder log;
  PrefsStore prefs(path);
  prefs.SetInt("totalcoins", 300);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(prefs.Flush());  // the same failure, every frame: reported once
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.lines.size(), 1u);

  // With the folder in place, the same store succeeds with no new Set call, because the failed
  // flushes left the change pending.
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_FALSE(prefs.Dirty());
  PrefsStore back(path);
  EXPECT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("totalcoins", 0), 300);
}

TEST(PrefsStore, ABackgroundFlushWritesTheStoreAndChangesMadeMeanwhileAreNotLost) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  {
    PrefsStore prefs(path);
    prefs.SetInt("totalcoins", 100);
    prefs.FlushInBackground();  // the engine does this at the end of every frame
    // Dirty turns false as soon as the values are handed to the writer, perhaps before they are on
    // disk. Whether the write worked is known after the wait.
    EXPECT_FALSE(prefs.Dirty());
    // The write count and the file can be checked only once the writer is done, so the wait comes
    // first.
    prefs.WaitForBackgroundWrite();
    EXPECT_EQ(prefs.fileWrites(), 1u);
    PrefsStore back(path);
    ASSERT_TRUE(back.Load());
    EXPECT_EQ(back.GetInt("totalcoins", 0), 100);

    // Frames go on while the writer works: what they change reaches the file too.
    for (int frame = 1; frame <= 50; ++frame) {
      prefs.SetInt("totalcoins", 100 + frame);
      prefs.SetString("frame" + std::to_string(frame % 3), std::to_string(frame));
      prefs.FlushInBackground();
    }
    prefs.SetInt("last", 1);  // set after the final frame: the store's end writes it
  }
  PrefsStore back(path);
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("totalcoins", 0), 150);
  // The keys go round by frame % 3. Since 50 % 3 is 2, "frame2" was set last and holds "50".
  EXPECT_EQ(back.GetString("frame2", ""), "50");
  EXPECT_EQ(back.GetInt("last", 0), 1);
  // The five are "totalcoins", "frame0", "frame1", "frame2" and "last".
  EXPECT_EQ(back.Size(), 5u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});  // no temporary file left behind
}

TEST(PrefsStore, AFailedBackgroundWriteIsReportedOnceAndRetried) {
  ScratchDir dir;
  const std::string folder = dir.File("later");
  const std::string path = folder + "/prefs.json";
  LogRecorder log;
  PrefsStore prefs(path);
  prefs.SetInt("totalcoins", 300);
  prefs.FlushInBackground();
  prefs.WaitForBackgroundWrite();
  EXPECT_TRUE(prefs.Dirty());  // not in the file: kept for the next try
  prefs.FlushInBackground();
  prefs.WaitForBackgroundWrite();
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The count covers writes that reached the file, so the two failed tries leave it at zero.
  EXPECT_EQ(prefs.fileWrites(), 0u);

  std::filesystem::create_directory(folder);
  prefs.FlushInBackground();
  prefs.WaitForBackgroundWrite();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_EQ(prefs.fileWrites(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(LogLevel::Info), 1);  // written again after the failures
  PrefsStore back(path);
  EXPECT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("totalcoins", 0), 300);
}

TEST(PrefsStore, ValuesTheFileCannotHoldAreRefused) {
  PrefsStore prefs("");
  prefs.SetFloat("f", 1.0f);
  prefs.SetString("s", "ok");
  // This flush clears the dirty flag, so the check at the end can show that none of the refused
  // calls set it again.
  ASSERT_TRUE(prefs.Flush());
  LogRecorder log;
  // JSON has no number for NaN or infinity, so accepting either would give a file that cannot be
  // read back.
  prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("f", std::numeric_limits<float>::infinity());
  // \xC3 opens a two-byte UTF-8 character but a space follows it. The next string encodes a
  // surrogate, which UTF-8 forbids, and \xFF cannot occur in UTF-8 at all. Keys are held to the
  // same rule as values.
  prefs.SetString("s", "bad \xC3 byte");
  prefs.SetString("s", "surrogate \xED\xA0\x80");
  prefs.SetInt("key \xFF", 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_EQ(prefs.GetFloat("f", 0.0f), 1.0f);
  EXPECT_EQ(prefs.GetString("s", ""), "ok");
  EXPECT_EQ(prefs.Size(), 2u);
  EXPECT_FALSE(prefs.Dirty());
}

TEST(PrefsStore, DestroyingTheStoreSavesWhatWasNotFlushed) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  { PrefsStore(path).SetInt("PlayerLevel", 4); }
  // The store above was a temporary that ended with its own statement and never called Flush, so
  // the value can only have been written by the destructor.
  PrefsStore back(path);
  EXPECT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("PlayerLevel", 1), 4);
}

TEST(PrefsStore, FileWeCannotMoveIsNeverWrittenOver) {
  ScratchDir dir;
  // A file name so long that no ".corrupt-<time>" name fits beside it: the bad file cannot be moved,
  // so it must stay untouched however often the game flushes.
  const std::string longName(250, 'p');
  const std::string path = dir.File(longName);
  WriteFile(path, "precious but unreadable");
  LogRecorder log;
  PrefsStore prefs(path);
  EXPECT_FALSE(prefs.Load());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  prefs.SetInt("totalcoins", 5);
  // Flush refuses because writing would destroy the one copy of the unreadable data. The change
  // stays in memory, so the store is still dirty.
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_EQ(log.lines.size(), 1u);  // said once, at load
  EXPECT_EQ(ReadFile(path), "precious but unreadable");
}

TEST(PrefsStore, ALinkWhereTheTemporaryFileGoesIsNeverFollowed) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  WriteFile(dir.File("victim"), "someone else's file");
  // Links at the old fixed name and at the first names this process would pick.
  for (const std::string& name :
       {std::string("prefs.json.tmp"), "prefs.json.tmp-" + std::to_string(::getpid()) + "-1",
        "prefs.json.tmp-" + std::to_string(::getpid()) + "-2"}) {
    // Each link points at "victim". A store that opened one of these names in the ordinary way
    // would write its JSON through the link into that file.
    ASSERT_EQ(::symlink(dir.File("victim").c_str(), dir.File(name).c_str()), 0) << name;
  }
  PrefsStore prefs(path);
  prefs.SetInt("totalcoins", 7);
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(ReadFile(dir.File("victim")), "someone else's file");
  PrefsStore back(path);
  EXPECT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("totalcoins", 0), 7);
  // The next start clears the leftovers (the links themselves, never what they point to).
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json", "victim"}));
  EXPECT_EQ(ReadFile(dir.File("victim")), "someone else's file");
}

TEST(PrefsStore, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  WriteFile(path, R"({"version":1,"values":{"totalcoins":{"int":40}}})");
  WriteFile(dir.File("prefs.json.tmp"), R"({"version":1,"values":{"totalc)");
  WriteFile(dir.File("prefs.json.tmp-4242-3"), R"({"version":1,"val)");
  // This name shares the beginning but has no "-" after ".tmp", so it does not fit the pattern of
  // a temporary file and must survive. A cleanup that compared the prefix alone would delete it.
  WriteFile(dir.File("prefs.json.tmpfile-of-someone-else"), "kept");
  PrefsStore prefs(path);
  EXPECT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.GetInt("totalcoins", 0), 40);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.tmpfile-of-someone-else"}));
}

TEST(PrefsStore, AFileWithEntriesItCannotReadIsCopiedAsideBeforeTheWriteThatDropsThem) {
  ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  // 2147483648 is one more than an int32_t can hold, so "big" is skipped on load. The next write,
  // made from the values in memory, would lose it for good.
  const std::string asRead = R"({"version":1,"values":{"big":{"int":2147483648},"totalcoins":{"int":5}}})";
  WriteFile(path, asRead);
  LogRecorder log;
  PrefsStore prefs(path);
  EXPECT_TRUE(prefs.Load());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});  // reading alone changes nothing
  prefs.SetInt("totalcoins", 6);
  ASSERT_TRUE(prefs.Flush());
  const std::vector<std::string> names = dir.Names();
  ASSERT_EQ(names.size(), 2u);
  // Names are sorted and "prefs.json" is a prefix of the copy's name, so the file itself comes
  // first and the copy is names[1].
  EXPECT_EQ(names[1].rfind("prefs.json.corrupt-", 0), 0u) << names[1];
  EXPECT_EQ(ReadFile(dir.File(names[1])), asRead);
  // Later writes have nothing more to lose: no second copy.
  prefs.SetInt("totalcoins", 7);
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(dir.Names().size(), 2u);
  PrefsStore back(path);
  EXPECT_TRUE(back.Load());
  EXPECT_EQ(back.GetInt("totalcoins", 0), 7);
}

TEST(PrefsStore, WhatStandsInPlaceOfTheFileIsNamedWhenItIsNoFile) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, so they convert to this plain function pointer. Like the
    // system calls they wrap, they return 0 on success.
    int (*make)(const char* path);
    const char* says;
  };
  const Case cases[] = {
      {"a directory", [](const char* p) { return ::mkdir(p, 0755); }, "directory"},
      {"a named pipe", [](const char* p) { return ::mkfifo(p, 0644); }, "named pipe (FIFO)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string path = dir.File("prefs.json");
    ASSERT_EQ(c.make(path.c_str()), 0);
    LogRecorder log;
    PrefsStore prefs(path);
    // Opening a named pipe for reading normally blocks until somebody writes to it. Load has to
    // notice what stands at the path without waiting, or the second case would hang here.
    EXPECT_FALSE(prefs.Load());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find(c.says), std::string::npos) << log.lines[0].second;
  }
}

}  // namespace
