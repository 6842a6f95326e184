// The consent dialog: the game stands still behind it until it is answered, each button writes its own
// keys, and only accepting keeps it from coming back at the next start.
#include "game/services/consent_script.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::ConsentScript;
namespace keys = game::pref_keys;

struct Start {
  std::unique_ptr<gameplay_test::GameplayHost> game;
  platform::SceneObject* dialog = nullptr;
  ConsentScript* consent = nullptr;
};

// One start of the game on the data folder `dir`: the dialog scene is made as a scene load makes it.
Start StartGame(const std::string& dir) {
  Start s;
  s.game = std::make_unique<gameplay_test::GameplayHost>(platform::EngineConfig{dir, ""});
  platform::SceneManager& scenes = s.game->scenes();
  scenes.BeginBatch();
  s.dialog = scenes.CreateObject("ConsentDialog");
  s.consent = scenes.CreateObject("Consent")->AddComponent<ConsentScript>();
  s.consent->dialog = s.dialog;
  s.consent->PrivacyPolicy = "https://example.org/privacy";
  scenes.EndBatch();
  return s;
}

TEST(ConsentScript, TheGameStandsStillUntilAnsweredAndAcceptingIsRemembered) {
  testing_support::TempDir dir;
  {
    Start first = StartGame(dir.path());
    EXPECT_TRUE(first.dialog->activeSelf());
    first.game->Step(30);
    EXPECT_EQ(first.game->engine().clock().timeScale(), 0.0f);
    EXPECT_DOUBLE_EQ(first.game->engine().clock().time(), 0.0);  // no game time passed behind it
    first.consent->Yes();
    EXPECT_FALSE(first.dialog->activeSelf());
    EXPECT_EQ(first.game->engine().clock().timeScale(), 1.0f);
    first.game->Step();  // the store writes itself at the end of the frame
  }
  Start second = StartGame(dir.path());
  EXPECT_FALSE(second.dialog->activeSelf());
  EXPECT_EQ(second.game->engine().clock().timeScale(), 1.0f);
  second.game->Step(5);
  EXPECT_GT(second.game->engine().clock().time(), 0.0);
}

TEST(ConsentScript, EachButtonWritesItsOwnKeysAndOnlyYesKeepsTheDialogAway) {
  struct Case {
    const char* button;
    int shownConsent, setConsent, showConsent;  // -1: not written
    bool shownAtNextStart;
  };
  const Case cases[] = {
      {"Yes", 1, -1, -1, false},
      {"No", -1, 0, 1, true},
      {"Decline", -1, 0, -1, true},
      {"openPrivacyPolicy", -1, -1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    testing_support::TempDir dir;
    {
      Start s = StartGame(dir.path());
      ASSERT_TRUE(s.consent->CallByName(c.button));
      s.game->Step();
      const platform::PrefsStore& store = s.game->engine().prefs();
      auto read = [&](const char* key) { return store.HasKey(key) ? store.GetInt(key) : -1; };
      EXPECT_EQ(read(keys::kShownConsent), c.shownConsent);
      EXPECT_EQ(read(keys::kSetConsent), c.setConsent);
      EXPECT_EQ(read(keys::kShowConsent), c.showConsent);
      EXPECT_FALSE(store.HasKey(keys::kConsentValue));  // nothing ever records personalised consent
      EXPECT_FALSE(ConsentScript::getuserconsent());
      if (std::string(c.button) == "openPrivacyPolicy") {
        // The dialog stays up (and the game still) while the player reads; the address is only recorded.
        EXPECT_TRUE(s.dialog->activeSelf());
        EXPECT_EQ(s.game->engine().clock().timeScale(), 0.0f);
        EXPECT_EQ(s.game->services().device().openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
        EXPECT_FALSE(ConsentScript::showConsent());
      } else {
        EXPECT_FALSE(s.dialog->activeSelf());
        EXPECT_EQ(s.game->engine().clock().timeScale(), 1.0f);
      }
    }
    Start next = StartGame(dir.path());
    EXPECT_EQ(next.dialog->activeSelf(), c.shownAtNextStart);
    EXPECT_EQ(next.game->engine().clock().timeScale(), c.shownAtNextStart ? 0.0f : 1.0f);
  }
}

}  // namespace
