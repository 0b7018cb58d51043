/*
 * Plays single purchases, claims, wins and upgrades in forked copies of the headless game and
 * compares the stored economy keys before, after and at cut-off points between. The table of
 * actions drives it: the parent seeds a prepared folder, and a child then brings the game to the
 * right scene, sets up the moment, arms a counter of durable writes and acts. Two reference runs
 * come first, one killed just before the action and one played to its end, which also reports how
 * many writes to cut at. Parent and child share no memory after the fork, so results travel
 * through the exit status, the SQLite file and a small count file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/PrincessPassPurchasePopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/Popups/UpgradePopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "game/ui/UIElement/ItemShopBooter.h"
#include "game/ui/UIElement/UpgradeItem.h"
#include "tests/reliability/PlayerProcess.h"
#include "tests/support/SyncFault.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"
#include "tests/support/fakes/FakeAdMediation.h"

// Every economy action of the game, killed right after each durable write (fsync) it makes: the
// profile holds the whole action or none of it, the real player starts on it, and a claim made
// again after the restart pays nothing. Each run of the game is a forked child over a copy of one
// prepared data folder; the parent reads the profile straight from the file, as the next start
// would.
namespace {

namespace fs = std::filesystem;
using reliability::PlayerProcess;
using Scene = Configs::SCENE_INDEX;
using Profile = std::map<std::string, std::string>;

// Turns seconds into frames: waits here are counted in game frames, not wall time, so a slow
// machine takes longer but does not time out sooner.
constexpr int kFrameRate = 60;
// Written by the child beside the data folder, not in it, so CopyFolder's wipe of that folder
// leaves it alone.
constexpr const char* kSyncsFile = "armed_syncs";

// The headless game over a data folder, at the machine's clock so the real player agrees with it.
class Game {
 public:
  // Order matters: the preferences store is current before InstallGame runs, and the fake ads are
  // installed and ready before the first scene is loaded.
  explicit Game(const fs::path& data) : host_(std::time(nullptr)) {
    engine::Input::Reset();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(data.string()));
    InstallGame(data.string(), false);
    // Services takes ownership of the fake; ads_ is a plain pointer kept so that NextAd can script
    // it later.
    ads_ = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    ads_->SetReady(engine::AdFormat::Rewarded, RewardedUnit(), true);
    engine::SceneManager::LoadScene(static_cast<int>(Scene::LOAD));
  }

  void Step(int frames = 1) { host_.Step(frames); }
  // Tests the condition before each frame and once more after the last, so something that comes
  // true on the final step still counts. 5 seconds allow 300 frames.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFrameRate); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Call it before the click that asks for the ad, so the outcome is already scripted when the
  // game shows it.
  void NextAd(bool watched) {
    ads_->SetReady(engine::AdFormat::Rewarded, RewardedUnit(), true);
    ads_->ScriptShow(RewardedUnit(), watched ? engine::FakeShowScript::Watched(0.2) : engine::FakeShowScript::Failed());
  }

  static UIManager* Ui() { return Singleton<UIManager>::Instance(); }
  template <typename T>
  static T* Shown() {
    // A popup that exists but is hidden counts as not shown. Actions use the result without a null
    // check, so their prepare step must leave the popup open.
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }
  static bool InScene(Scene scene) {
    auto* active = engine::SceneManager::GetActiveScene();
    return active && active->BuildIndex() == static_cast<int>(scene);
  }
  static LevelController* RunningLevel() {
    GameController* controller = GameController::Instance();
    LevelController* level = controller ? controller->Level() : nullptr;
    // A controller may exist before its level does, or hold one that is not valid yet; both give
    // null, so a wait on this goes on.
    return level && level->IsValid() ? level : nullptr;
  }

 private:
  static std::string RewardedUnit() { return engine::Services::Settings().adUnits.rewarded.at(0); }

  engine::TestHost host_;
  engine::FakeAdMediation* ads_ = nullptr;
};

// Children report failures by exit code; the parent names the step.
void Require(bool ok, int code) {
  // _exit ends the child on the spot. A plain return would carry it on through the test body it
  // copied from the parent, and exit would run the parent's clean-up handlers a second time. Codes
  // 21 and 22 belong to start-up, 31 to 35 to the set-up steps.
  if (!ok) ::_exit(code);
}

void OpenPopup(Game& game, const std::function<void()>& show) {
  show();
  // One second of frames for the popup to open before anything is clicked.
  game.Step(60);
}

// Wins by despawning the nodes of the dragons in the scene, then gives the game 30 frames to
// react. When this is the action itself, writes made in those frames are counted too.
void WinTheLevel(Game& game) {
  for (Dragon* dragon : engine::FindObjectsOfType<Dragon>())
    for (DragonNode* node : dragon->gameObject()->GetComponentsInChildren<DragonNode>()) dragon->DespawnNode(node);
  game.Step(30);
}

void WaitForWinPopup(Game& game) {
  // Being visible is not enough: the wait goes on until IsClick() is false as well, so the claim
  // that follows is not made too early. Gives up after 300 frames with exit code 31.
  Require(game.RunUntil([] { return Game::Shown<WinPopup>() && !Game::Shown<WinPopup>()->IsClick(); }, 5.f), 31);
}

// Searches inactive rows too. If no row has the tier nothing is claimed, and the check on changed
// keys then fails. Tier 5 is recorded under PrincessPass_norm_5.
void ClaimPassCell(Game& game, int tier) {
  auto* pass = Game::Ui()->PrincessPassPopup();
  Require(pass != nullptr, 32);
  for (ItemPrincessPass* row : pass->gameObject()->GetComponentsInChildren<ItemPrincessPass>(true))
    if (row->Tier() == tier) row->OnClickReceive(0);
  game.Step(120);
}

// One row of the test. The profile step runs in the parent on the prepared folder; the other steps
// run in the child on a copy. Keys listed as changed must pass IsEconomyKey, or ReadEconomy drops
// them and they look unchanged. A null prepareAgain skips the repeated claim.
struct Action {
  const char* name;
  Scene scene;
  // Stored before the first start; the moment set up unarmed; the action itself.
  std::function<void(engine::PreferencesStore&)> profile;
  std::function<void(Game&)> prepare;
  std::function<void(Game&)> act;
  // Keys the action must change, so a runner that does nothing cannot pass.
  std::vector<std::string> changes;
  // For a claim: set up again after the restart; the claim then pays nothing.
  std::function<void(Game&)> prepareAgain;
};

void Nothing(Game&) {}

// Built once on first use and kept for the whole run, so the references and indexes the tests hold
// stay good, and test registration does not depend on the order in which globals are set up.
const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"premium pass for coins",
       Scene::HOME,
       [](auto& p) { p.SetInt("Coin", 6000); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPurchasePopup(); }); },
       [](Game& g) {
         Game::Shown<PrincessPassPurchasePopup>()->OnClickBuyCoin();
         g.Step(30);
       },
       {"Coin", "PrincessVipPass"},
       nullptr},
      {"pass tier skipped for coins",
       Scene::HOME,
       [](auto& p) { p.SetInt("Coin", 600); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPopup(); }); },
       [](Game& g) {
         Game::Shown<PrincessPassPopup>()->OnClickSkipTiers();
         g.Step(10);
       },
       {"Coin", "PrincessPassLevel"},
       nullptr},
      {"shop booster for coins",
       Scene::HOME,
       [](auto& p) { p.SetInt("Coin", 500); },
       [](Game& g) { OpenPopup(g, [] { HomeUI::Instance()->OnClickShop(); }); },
       [](Game& g) {
         // Buys the first shop item found, whichever booster it sells, so the coins are the one
         // change asked for.
         engine::FindObjectsOfType<ItemShopBooter>().front()->OnclickBuy();
         g.Step(10);
       },
       {"Coin"},
       nullptr},
      {"hearts refilled for coins",
       Scene::HOME,
       [](auto& p) {
         // No hearts left, and a countdown stored as begun 600 seconds, ten minutes, before now.
         p.SetInt("Coin", 500);
         p.SetInt("Heart", 0);
         p.SetString("CountdownHeartStartTime", engine::DateTime::FromUnixSeconds(std::time(nullptr) - 600).Format());
       },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowRefillPopup(); }); },
       [](Game& g) {
         Game::Shown<RefillPopup>()->OnClickBuyCoin();
         g.Step(30);
       },
       {"Coin", "Heart"},
       nullptr},
      {"daily reward claimed",
       Scene::HOME,
       [](auto& p) {
         // Replaces the shared profile's claim date of today with yesterday's, so that a reward is
         // open to claim.
         p.SetInt("DailyRewardCount", 1);
         p.SetString("DailyCountReward",
                     engine::DateTime::FromUnixSeconds(std::time(nullptr)).Date().AddDays(-1).Format());
       },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowDailyRewardPopup(); }); },
       [](Game& g) {
         Game::Ui()->DailyPopup()->OnClickClaim();
         g.Step(10);
       },
       {"DailyRewardCount", "DailyCountReward"},
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowDailyRewardPopup(); }); }},
      {"pass cell claimed",
       Scene::HOME,
       [](auto& p) { p.SetInt("PrincessPassLevel", 5); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPopup(); }); },
       [](Game& g) { ClaimPassCell(g, 1); },
       {"PrincessPass_norm_1"},
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPopup(); }); }},
      {"pass chest claimed",
       Scene::HOME,
       [](auto& p) { p.SetInt("PrincessPassLevel", 5); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPopup(); }); },
       [](Game& g) { ClaimPassCell(g, 5); },
       {"PrincessPass_norm_5"},
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowPrincessPassPopup(); }); }},
      {"level won",
       Scene::GAMEPLAY,
       [](auto& p) { p.SetInt("PrincessPassLevel", 3); },
       Nothing,
       WinTheLevel,
       {"CurrentLevel", "PrincessPassLevel", "OwedWinRewardLevel"},
       nullptr},
      {"win reward claimed",
       Scene::GAMEPLAY,
       [](auto&) {},
       [](Game& g) {
         // The win happens here, unarmed, so its own writes are not counted and the kills fall on
         // the claim alone.
         WinTheLevel(g);
         WaitForWinPopup(g);
       },
       [](Game& g) {
         Game::Shown<WinPopup>()->OnClickClaim(false);
         g.Step(10);
       },
       {"Coin", "DragonOrb", "OwedWinRewardLevel"},
       [](Game& g) {
         // Opens the popup directly, without another win. By now the real player has started on
         // this profile and settled the reward, so this claim must find nothing to pay.
         Game::Ui()->ShowWinPopup();
         WaitForWinPopup(g);
       }},
      {"win reward doubled by an ad",
       Scene::GAMEPLAY,
       [](auto&) {},
       [](Game& g) {
         WinTheLevel(g);
         WaitForWinPopup(g);
       },
       [](Game& g) {
         // Scripted before the click, which asks for the ad at once; the 60 frames then let the ad
         // finish and the reward be stored.
         g.NextAd(true);
         Game::Shown<WinPopup>()->OnClickClaim(true);
         g.Step(60);
       },
       {"Coin", "DragonOrb", "OwedWinRewardLevel"},
       [](Game& g) {
         Game::Ui()->ShowWinPopup();
         WaitForWinPopup(g);
       }},
      {"alternative offer's reward",
       Scene::GAMEPLAY,
       [](auto& p) { p.SetInt("enable_reward_alt_offer", 1); },
       [](Game& g) {
         WinTheLevel(g);
         WaitForWinPopup(g);
         // The ad is made to fail on purpose: that failure is what brings up the alternative
         // offer, waited for with exit code 33.
         g.NextAd(false);
         Game::Shown<WinPopup>()->OnClickClaim(true);
         Require(g.RunUntil([] { return Game::Shown<RewardAltOfferPopup>() != nullptr; }, 5.f), 33);
         // Lets TIME_RETRY seconds and one more pass in frames before the offer's own ad button is
         // used.
         g.Step((RewardAltOfferPopup::TIME_RETRY + 1) * kFrameRate);
       },
       [](Game& g) {
         g.NextAd(true);
         Game::Shown<RewardAltOfferPopup>()->OnClickAd();
         g.Step(60);
       },
       {"Coin", "DragonOrb", "OwedWinRewardLevel"},
       nullptr},
      {"revive for coins",
       Scene::GAMEPLAY,
       [](auto& p) { p.SetInt("Coin", 500); },
       [](Game& g) {
         // Declares the level lost through the game's event instead of playing it out, then waits
         // for the continue popup to take clicks.
         EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false);
         Require(
             g.RunUntil([] { return Game::Shown<ContinuePopup>() && !Game::Shown<ContinuePopup>()->IsClick(); }, 5.f),
             34);
       },
       [](Game& g) {
         Game::Shown<ContinuePopup>()->OnClickUnLockCoin();
         g.Step(10);
       },
       {"Coin"},
       nullptr},
      {"booster offer for coins",
       Scene::GAMEPLAY,
       [](auto& p) { p.SetInt("Coin", 500); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowGetMoreBoosterPopup(Configs::TYPE_TOOL::FREEZE); }); },
       [](Game& g) {
         Game::Shown<GetMoreBoosterPopup>()->OnClickBuyCoin();
         g.Step(10);
       },
       {"Coin"},
       nullptr},
      {"cannon slot unlocked for coins",
       Scene::GAMEPLAY,
       [](auto& p) {
         p.SetInt("Coin", 500);
         p.SetInt("CurrentLevel", 6);  // the first level with a locked slot
       },
       [](Game& g) {
         CannonSlot* locked = nullptr;
         for (CannonSlot* slot : engine::FindObjectsOfType<CannonSlot>())
           if (slot->IsLocked()) locked = slot;
         // Without a locked slot there is nothing to buy; code 35 says so plainly instead of
         // letting the popup open on null.
         Require(locked != nullptr, 35);
         OpenPopup(g, [locked] { Game::Ui()->ShowUnlockSlot(locked); });
       },
       [](Game& g) {
         Game::Shown<UnlockSlotPopup>()->OnClickUnLockCoin();
         g.Step(10);
       },
       {"Coin"},
       nullptr},
      {"princess upgrade for dragon orbs",
       Scene::HOME,
       [](auto& p) { p.SetInt("DragonOrb", 1000); },
       [](Game& g) { OpenPopup(g, [] { Game::Ui()->ShowUpgradePopup(); }); },
       [](Game& g) {
         // Takes the first upgrade item, counting inactive ones.
         Game::Shown<UpgradePopup>()->gameObject()->GetComponentsInChildren<UpgradeItem>(true).front()->OnClickUnlock();
         g.Step(10);
       },
       {"DragonOrb", "princessLevel"},
       nullptr},
  };
  return actions;
}

// What the action may touch: currencies, stocks, claims, level, pass, owed reward.
const std::set<std::string> kEconomyKeys = {"Coin",
                                            "DragonOrb",
                                            "Heart",
                                            "slipTool",
                                            "sortTool",
                                            "sniperTool",
                                            "freezeTool",
                                            "CurrentLevel",
                                            "PrincessPassLevel",
                                            "PrincessVipPass",
                                            "princessLevel",
                                            "DailyRewardCount",
                                            "DailyCountReward",
                                            "OwedWinRewardLevel",
                                            "infinityHeart",
                                            "heartTimePlay"};

// Pass cells have one key per tier, so they are matched by prefix: PrincessPass_norm_5 counts,
// while PrincessPassIntro does not and may change freely.
bool IsEconomyKey(const std::string& key) {
  return kEconomyKeys.contains(key) || key.starts_with("PrincessPass_norm_") || key.starts_with("PrincessPass_vip_");
}

// Opened for writing so that SQLite can recover the log a killed process left behind, but without
// the create flag, so a missing file gives an empty profile and not a new database.
Profile ReadEconomy(const fs::path& data) {
  Profile profile;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((data / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        // SQLite owns the column text and may drop it at the next step, so key and value are
        // copied into strings.
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const unsigned char* value = sqlite3_column_text(stmt, 1);
        // The end of a free-hearts period counts from the moment it was granted: only set or not.
        if (key == "heartTimePlay") profile[key] = value && *value ? "set" : "";
        else if (IsEconomyKey(key)) profile[key] = value ? reinterpret_cast<const char*>(value) : "";
      }
      sqlite3_finalize(stmt);
    }
  }
  // Closed even when opening failed, since SQLite can hand back a handle along with the error.
  sqlite3_close(db);
  return profile;
}

std::string Show(const Profile& profile) {
  std::string text;
  // The map is sorted by key, so the three profiles in a failure message list their keys in the
  // same order and compare by eye.
  for (const auto& [key, value] : profile) text += key + "=" + value + " ";
  return text;
}

// Hearts regenerate by the clock at every start; the rest must be as the action left it.
Profile WithoutHearts(Profile profile) {
  // Works on its own copy, so the caller's profile keeps its hearts for the stricter comparison.
  for (const char* key : {"Heart", "heartTimePlay", "infinityHeart"}) profile.erase(key);
  return profile;
}

// What a start makes of a profile: a reward still owed is paid.
Profile Settled(Profile profile) {
  // No owed key, or a stored 0, means nothing is due and the profile comes back unchanged.
  const auto owed = profile.find("OwedWinRewardLevel");
  if (owed == profile.end() || owed->second == "0") return profile;
  // A key missing from the file stands for its starting balance: 200 coins, 0 orbs. With Coin
  // absent the result is 200 + CURRENT_COIN; with 500 stored, 500 + CURRENT_COIN.
  profile["Coin"] = std::to_string(std::stoi(profile.count("Coin") ? profile["Coin"] : "200") + WinPopup::CURRENT_COIN);
  profile["DragonOrb"] =
      std::to_string(std::stoi(profile.count("DragonOrb") ? profile["DragonOrb"] : "0") + WinPopup::CURRENT_BALL);
  // Marks the debt as paid. The iterator is still good although Coin or DragonOrb may just have
  // been inserted, because a map's inserts leave iterators valid.
  owed->second = "0";
  return profile;
}

// The target is removed first, so no log or moved-aside file of an earlier run mixes with the
// fresh database.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// Full plays the action, to its end or to the chosen write; KilledAtArm stops just short of it;
// Again plays it after prepareAgain in place of prepare.
enum class Run { Full, KilledAtArm, Again };

// Plays `action` in a child over `data`. With `killAfter` > 0 the child dies right after that
// durable write of the action; 0 with KilledAtArm, just before the action. The exit status.
int RunChild(const Action& action, const fs::path& data, Run run, int killAfter) {
  // A separate process, because SIGKILL cannot be caught and would take the test runner with it.
  // The parent stays in the branch below and just waits.
  const pid_t child = ::fork();
  if (child != 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }
  // Opened for appending outside the data folder, so output of successive children gathers in one
  // log that outlives the folder copies.
  const int log = ::open((data.parent_path() / "child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
  }
  bool armed = false;
  int syncs = 0;
  // Set up before the game opens its store. Until armed it lets each sync through uncounted, so
  // start-up and preparation neither shift the numbering nor get killed.
  reliability::SyncFault fault([&](int) {
    if (!armed) return SQLITE_OK;
    // The counter is raised first, so the first write of the action is number 1 and a killAfter of
    // 0 matches none.
    return reliability::SyncFault::KillAfter(killAfter, ++syncs);
  });
  Game game(data);
  // Up to 900 frames for the load scene to give way to a finished home screen; exit code 21 if it
  // does not.
  Require(game.RunUntil(
              [] { return Game::InScene(Scene::HOME) && HomeUI::Instance() && Game::Ui() && Game::Ui()->IsDoneLoad(); },
              15.f),
          21);
  game.Step(30);
  // Gameplay actions go in through the home screen's Play button, as a player would, then let the
  // level run for 90 frames.
  if (action.scene == Scene::GAMEPLAY) {
    HomeUI::Instance()->OnClickPlay();
    Require(game.RunUntil([] { return Game::RunningLevel() && Game::Ui() && Game::Ui()->IsDoneLoad(); }, 15.f), 22);
    game.Step(90);
  }
  (run == Run::Again ? action.prepareAgain : action.prepare)(game);
  // From here on durable writes count. Arming any earlier would mix writes of the preparation into
  // the action's.
  armed = true;
  // Dies without closing the store, so the parent sees what had reached the file by this moment,
  // left the same way as in the later kills.
  if (run == Run::KilledAtArm) std::raise(SIGKILL);
  action.act(game);
  armed = false;
  // The temporary stream is closed at the end of this statement, so the count is on file before
  // _exit, which runs no destructors. The store is therefore not closed tidily, and the profile
  // shows what the action itself stored.
  std::ofstream(data.parent_path() / kSyncsFile) << syncs;
  ::_exit(0);
}

// Words for failure messages, such as "killed by signal 9" or "exit 21", the latter a code given
// to Require.
std::string Status(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

class EconomyKillTest : public ::testing::TestWithParam<std::size_t> {};

// Gets the two reference profiles and the number of writes, then replays the action once per
// write. With 3 writes there are 3 replays, cut after the first, second and third, each from a
// fresh copy of the prepared folder.
TEST_P(EconomyKillTest, EachActionIsWholeOrAbsentAfterAKillAtEachDurableWrite) {
  const Action& action = Actions()[GetParam()];
  testsupport::TempFolder dir("dc_rel_economy");
  const fs::path prepared = dir.Path() / "prepared";
  const fs::path data = dir.Path() / "data";
  const fs::path playerLog = dir.Path() / "player.log";
  testsupport::WriteTestServices(prepared);
  {
    // The block lets go of the store before the folder is first copied.
    auto store = engine::PreferencesStore::Open(prepared.string());
    const engine::DateTime today = engine::DateTime::FromUnixSeconds(std::time(nullptr)).Date();
    // Past the pass's lock and the tutorials; today's daily popup and the pass intro already seen.
    store->SetInt("CurrentLevel", 7);
    store->SetInt("TutorialStep", 2);
    store->SetInt("PrincessPassIntro", 1);
    store->SetInt("IsRated", 1);
    store->SetString("TimeNotiDailyReward", today.Format());
    store->SetString("DailyCountReward", today.Format());
    // Runs last, so an action can replace the shared values: the cannon slot case puts level 6
    // over the 7 set above.
    action.profile(*store);
  }
  auto childFailure = [&] {
    const std::string log = reliability::ReadText(dir.Path() / "child.log");
    // The last 4000 characters, or the whole log when it is shorter.
    return "\n" + log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  };

  CopyFolder(prepared, data);
  const int atArm = RunChild(action, data, Run::KilledAtArm, 0);
  ASSERT_TRUE(WIFSIGNALED(atArm)) << Status(atArm) << childFailure();
  // Taken from a run, not from the prepared folder, because start-up and preparation may write
  // economy keys too, as when a level is won before its reward is claimed.
  const Profile before = ReadEconomy(data);

  CopyFolder(prepared, data);
  const int full = RunChild(action, data, Run::Full, 0);
  ASSERT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == 0) << Status(full) << childFailure();
  const Profile after = ReadEconomy(data);
  // Compared as stored text, a missing key counting as empty, so a key that appears for the first
  // time is a change.
  for (const std::string& key : action.changes)
    EXPECT_NE(before.count(key) ? before.at(key) : "", after.count(key) ? after.at(key) : "")
        << key << " never changed";
  int writes = 0;
  std::ifstream(dir.Path() / kSyncsFile) >> writes;
  // With no writes the loop below would not run and the test would pass without a single kill. A
  // count file that is missing also leaves 0 here.
  ASSERT_GE(writes, 1);
  std::printf("%s: %d durable writes\n", action.name, writes);

  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("killed after durable write " + std::to_string(n) + " of " + std::to_string(writes));
    CopyFolder(prepared, data);
    const int killed = RunChild(action, data, Run::Full, n);
    ASSERT_TRUE(WIFSIGNALED(killed)) << Status(killed) << childFailure();
    const Profile left = ReadEconomy(data);
    // Compares the whole economy profile, hearts included, so coins taken without the goods, or
    // goods without the price, match neither side.
    EXPECT_TRUE(left == before || left == after)
        << "half an action:\n  left   " << Show(left) << "\n  before " << Show(before) << "\n  after  " << Show(after);

    // Runs on the folder just as the kill left it, with no fresh copy, so the real player has to
    // recover that very state.
    ASSERT_EQ(PlayerProcess::Run({data, playerLog, 30, {}}), 0) << reliability::ReadText(playerLog);
    const Profile restarted = ReadEconomy(data);
    // For a level won and then killed, the profile left holds an owed reward, so the restarted one
    // must show it added and the debt back at 0. With nothing owed, the two must simply match.
    EXPECT_EQ(WithoutHearts(restarted), WithoutHearts(Settled(left)))
        << "the start pays an owed reward once and changes nothing else";
    if (!action.prepareAgain) continue;
    // Continues on the same folder after the player's restart; a fresh copy would hold an
    // unclaimed reward and prove nothing.
    const int again = RunChild(action, data, Run::Again, 0);
    ASSERT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << Status(again) << childFailure();
    EXPECT_EQ(WithoutHearts(ReadEconomy(data)), WithoutHearts(restarted)) << "a claim made again pays nothing";
  }
}

std::string ActionName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  // Test names take letters, digits and underscores, so "alternative offer's reward" becomes
  // alternative_offer_s_reward. The cast matters because isalnum is undefined for negative values.
  for (const char c : std::string(Actions()[info.param].name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The parameter is an index into the table, so an action added there gets its test without a
// change here.
INSTANTIATE_TEST_SUITE_P(Actions, EconomyKillTest, ::testing::Range<std::size_t>(0, Actions().size()), ActionName);

}  // namespace
