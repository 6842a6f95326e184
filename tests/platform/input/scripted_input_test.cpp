// ScriptedInput: the script format's errors name their lines, and a script plays into Input over frames
// exactly as written (positions as screen fractions, percentages or pixels; one finger per gesture).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "tests/support/test_host.h"

using platform::Input;
using platform::ScriptedInput;
using platform::TouchPhase;
using platform::Vec2;

// Feeds small scripts to the parser and plays the accepted ones into an Input, frame by frame.
// Parse turns text into a list of events or adds one message per bad line, and a refused script
// leaves the earlier one in place. For playback, Feed passes on the events of the given frame and
// BeginFrame then turns them into readable state, so Feed has to come first in each frame. The
// last test takes the same path through a whole engine, whose Step follows Feed.
TEST(ScriptedInputParsing, BadLinesAreReportedWithTheirLineNumbers) {
  struct Case {
    const char* line;
    const char* expected;  // part of the message
  } cases[] = {
      {"tap 0.5 0.5", "expected \"at FRAME ACTION"},
      {"at x tap 0.5 0.5", "expected a frame number"},
      {"at 3", "expected a frame number and an action"},
      {"at 3 tapp 0.5 0.5", "unknown action \"tapp\""},
      {"at 3 tap 0.5", "\"tap\" takes: X Y"},
      {"at 3 tap 1.5 0.5", "outside the screen"},
      {"at 3 tap 50 0.5", "write px for pixels"},
      {"at 3 tap abc 0.5", "expected a position"},
      {"at 3 hold 0.5 0.5 0", "at least 1"},
      {"at 3 drag 0.1 0.1 200px 0.2 5", "same units"},
      {"at 3 key hyperspace", "unknown key \"hyperspace\""},
      {"at 3 scroll up", "wheel notches"},
      {"at 3 key \"left shift", "not closed"},
  };
  for (const Case& c : cases) {
    ScriptedInput s;
    std::vector<std::string> errors;
    // A comment and a blank line go first, so the bad line is number 3. Both count towards the
    // numbering but must not produce errors themselves.
    const std::string text = std::string("# first line is a comment\n\n") + c.line + "\n";
    EXPECT_FALSE(s.Parse(text, "demo.txt", &errors)) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // "starts with" check.
    EXPECT_EQ(errors[0].rfind("demo.txt:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST(ScriptedInputParsing, EveryBadLineIsReportedAndAGoodScriptIsKept) {
  ScriptedInput s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.Parse("at 1 tap 0.5 0.5\n", "good.txt", &errors));
  EXPECT_FALSE(s.Parse("at 1 tap 0.5\nat 2 tap 0.5 0.5\nat 3 jump\n", "bad.txt", &errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("bad.txt:1:", 0), 0u);
  EXPECT_EQ(errors[1].rfind("bad.txt:3:", 0), 0u);
  // One tap makes two events, a down and an up.
  EXPECT_EQ(s.events().size(), 2u) << "the earlier script stays";
}

TEST(ScriptedInputParsing, MissingFileIsAnError) {
  ScriptedInput s;
  std::vector<std::string> errors;
  EXPECT_FALSE(s.Load("/nonexistent/script.txt", &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be read"), std::string::npos);
}

// Overlapping gestures are played over 13 frames. "+1" counts from the frame of the line before,
// so the hold starts at 2 + 1 = 3.
TEST(ScriptedInputPlayback, ShortScriptPlaysOverFrames) {
  ScriptedInput s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.Parse("at 1 tap 50% 25%      # bottom-left quarter\n"
                      "at 2 drag 0.75 0.5 100% 0.5 4\n"
                      "at +1 hold 100px 100px 2   # frame 3, while the drag still runs\n"
                      "at 10 key left_shift 2\n"
                      "at 10 scroll 1\n"
                      "at 11 click 0.5 0.5\n",
                      "play.txt", &errors))
      << (errors.empty() ? "" : errors[0]);
  Input in;
  // Parse knew no screen size, so fractions and percentages can be resolved only through this
  // Input: 50% of 800 is 400 and 25% of 400 is 100.
  in.SetScreenSize(800, 400);
  struct Seen {
    int finger;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<std::vector<Seen>> frames;
  std::vector<bool> shift, scrolled, mouseDown, mouseUp;
  for (uint64_t f = 0; f <= 12; ++f) {
    s.Feed(in, f);
    in.BeginFrame();
    // Copies the touches, since the next BeginFrame changes the list. One entry is stored per
    // frame, so an index into these vectors is a frame number.
    std::vector<Seen> now;
    for (const auto& t : in.touches()) now.push_back({t.fingerId, t.phase, t.position});
    frames.push_back(now);
    shift.push_back(in.GetKey(platform::Key::LeftShift));
    scrolled.push_back(in.mouseScrollDelta() != 0.0f);
    mouseDown.push_back(in.GetMouseButtonDown(0));
    mouseUp.push_back(in.GetMouseButtonUp(0));
    if (f == 11) {
      EXPECT_EQ(in.mousePosition(), Vec2(400, 200));
    }
  }
  EXPECT_TRUE(frames[0].empty());
  ASSERT_EQ(frames[1].size(), 1u);
  EXPECT_EQ(frames[1][0].phase, TouchPhase::Began);
  EXPECT_EQ(frames[1][0].position, Vec2(400, 100));
  // Frame 2: the tap's finger lifts while the drag's finger (a new id) goes down.
  ASSERT_EQ(frames[2].size(), 2u);
  EXPECT_EQ(frames[2][0].phase, TouchPhase::Ended);
  EXPECT_EQ(frames[2][1].finger, 1) << "finger 0 is still lifting";
  EXPECT_EQ(frames[2][1].position, Vec2(600, 200));
  // Frame 3: the drag moved a quarter of the way; the hold takes finger 0 again.
  ASSERT_EQ(frames[3].size(), 2u);
  // The drag covers 600 to 800 in 4 frames, 50 pixels each: 650 in frame 3 and 800 in frame 6.
  EXPECT_EQ(frames[3][0].position, Vec2(650, 200));
  EXPECT_EQ(frames[3][1].finger, 0);
  EXPECT_EQ(frames[3][1].position, Vec2(100, 100));
  // Frame 6: the drag reaches its end; frame 7 lifts it there. The hold lifted at frame 5.
  EXPECT_EQ(frames[6][0].position, Vec2(800, 200));
  // The finger lifts one frame after reaching the end, so the end position is seen while it is
  // still down.
  EXPECT_EQ(frames[7][0].phase, TouchPhase::Ended);
  // A hold of 2 frames goes down at 3, rests at 4 and lifts at 5. It is entry 1 because the drag,
  // which began earlier, is still entry 0.
  EXPECT_EQ(frames[5][1].phase, TouchPhase::Ended);
  EXPECT_TRUE(frames[8].empty());
  // Held for 2 frames from frame 10, so only entries 10 and 11 are true.
  EXPECT_EQ(shift, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, true, true, false}));
  EXPECT_TRUE(scrolled[10]);
  EXPECT_FALSE(scrolled[11]);
  EXPECT_TRUE(mouseDown[11]);
  EXPECT_TRUE(mouseUp[12]);
  // The click's release at frame 12 was the last event to play.
  EXPECT_TRUE(s.finished());
}

TEST(ScriptedInputPlayback, ScriptDrivesTheEngineThroughItsInput) {
  testing_support::TestHost host;
  ScriptedInput s;
  ASSERT_TRUE(s.Parse("at 2 key escape\n", "esc.txt", nullptr));
  std::vector<bool> back;
  for (uint64_t f = 0; f < 5; ++f) {
    // The clock is read before Step, so its count names the frame about to run. The key of frame 2
    // therefore shows up in entry 2, and without a length it is pressed once.
    s.Feed(host.engine().input(), host.clock().frameCount());
    host.Step();
    back.push_back(host.engine().input().BackKeyDown());
  }
  EXPECT_EQ(back, (std::vector<bool>{false, false, true, false, false}));
}
