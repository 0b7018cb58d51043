/*
 * Checks the popups that trade coins, ads or reviews for something: heart refill, alternative
 * offer, rating, booster purchase, slot unlock and shop rows. The fixture wires the real popups
 * and MediationManager to fake ad and review services, and each test scripts an outcome, calls the
 * popup's click handler and reads UserData, labels and toasts. Two clocks matter: heart periods
 * and the offer's interval follow the wall clock, which stands still until a test sets it, while
 * animations and the retry lock follow the frames that Advance runs. A failed ad on the refill
 * popup is what opens the offer, so those two are tested as a pair.
 */
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/DataAssets/DataBooterSO.h"
#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/UIElement/ItemShopBooter.h"
#include "game/ui/UIElement/Toast.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Data.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/fakes/FakeAdMediation.h"
#include "tests/support/fakes/FakeReviewService.h"

namespace {

using engine::FakeShowScript;
using VelmoraSDK::MediationManager;

// The constant is in minutes and this is in seconds. The timers below put it at thirty minutes, so
// 1800.
constexpr int kPeriod = Configs::RESET_TIME_HEART * 60;

// The shipped refill, alternative-offer and rating templates over a UI root, with scriptable ads
// and review flow. The wall clock moves only when a test moves it.
class EconomyPopupsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    host.SetClockFollowsFrames(false);
    // Both fakes are in place before the hub is created and initialised, so no step of the
    // start-up runs without them.
    ads = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    review = &engine::Services::Install(std::make_unique<engine::FakeReviewService>());
    hub = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
    // RewardedUnit reads the id from the hub, so this can only come after the component exists.
    ads->SetReady(engine::AdFormat::Rewarded, RewardedUnit(), true);
    hub->InitializeMediation();
    ui = MakeUi();
    ASSERT_NE(ui, nullptr);
    // The start-up fetch finds no remote document and copies the offer's switch as off.
    host.Advance(0.5f);
    // Has to follow the Advance above: set any earlier, the switch would be overwritten with "off"
    // by the start-up fetch and no failed ad would ever bring up the offer.
    engine::PreferencesStore::Current().SetInt("enable_reward_alt_offer", 1);
    EventManager::OnUpdateHeartFrame.Add({this, 1}, [this] { ++heartChanges; });
  }

  // Shows the refill popup `secondsIn` into the running heart period and lets it open.
  RefillPopup* OpenRefill(int hearts, int secondsIn) {
    // Hearts and period start are stored before the popup is shown, so its first labels are
    // already right. The stored time is the start of the period, not its end: 600 seconds in
    // leaves 20:00 of the thirty minutes.
    UserData::SetHeart(hearts);
    UserData::SetTimHeartCountdown(engine::DateTime::FromUnixSeconds(host.UtcNow() - secondsIn).Format());
    ui->ShowRefillPopup();
    host.Advance(Popup::FADE_DURATION + 0.05f);
    return engine::FindFirstObjectOfType<RefillPopup>();
  }
  static std::string Timer(RefillPopup* popup) { return TextAt(popup, "Panel/Content/Timer"); }
  // The path is relative to the popup's root and must lead to an object with a Text, since neither
  // lookup is checked.
  static std::string TextAt(Popup* popup, const std::string& path) {
    return popup->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  // Null counts as closed, so Open(Offer()) can be asked even when no offer exists.
  static bool Open(const Popup* popup) { return popup && popup->gameObject()->ActiveInHierarchy(); }
  static RewardAltOfferPopup* Offer() { return engine::FindFirstObjectOfType<RewardAltOfferPopup>(); }
  // One real-time step of a countdown with the clock moved by `seconds`.
  void Pass(int seconds) {
    // The clock moves first, so the tick that falls inside the following frames reads the new
    // time. The extra 0.02 seconds make sure that tick is reached, without reaching a second one.
    host.SetUtcNow(host.UtcNow() + seconds);
    host.Advance(1.02f);
  }
  int ShowsAsked() const { return ads->Calls().Count("ShowAd"); }
  // Takes the last toast in the search order, or an empty string when none is on screen. A toast
  // still fading from an earlier action counts too.
  static std::string LastToast() {
    std::string text;
    for (Toast* toast : engine::FindObjectsOfType<Toast>())
      if (auto* label = toast->gameObject()->GetComponentInChildren<engine::Text>()) text = label->GetText();
    return text;
  }
  // The next rewarded ad is loaded and plays `script`.
  void ScriptAd(FakeShowScript script) {
    ads->SetReady(engine::AdFormat::Rewarded, RewardedUnit(), true);
    ads->ScriptShow(RewardedUnit(), std::move(script));
  }
  // A failed ad on the refill popup, then the offer that opened over it, after its opening.
  RewardAltOfferPopup* FailRefillAd(RefillPopup* refill) {
    // The returned offer may be null or inactive when the popup refused to open it, so callers
    // test it with Open before using it.
    ScriptAd(FakeShowScript::Failed());
    refill->OnClickFree();
    host.Advance(0.5f);
    return Offer();
  }

  std::string RewardedUnit() const { return hub->REWARDED_ID().at(0); }

  UIManager* ui = nullptr;
  MediationManager* hub = nullptr;
  engine::FakeAdMediation* ads = nullptr;
  engine::FakeReviewService* review = nullptr;
  int heartChanges = 0;
};

TEST_F(EconomyPopupsTest, RefillCountsDownEverySecondAndStartsTheNextPeriodAtItsEnd) {
  RefillPopup* refill = OpenRefill(2, 10 * 60);
  ASSERT_NE(refill, nullptr);
  EXPECT_EQ(Timer(refill), "20:00");
  EXPECT_EQ(TextAt(refill, "Panel/Content/HeartBack/Hearts"), "2");
  Pass(1);
  EXPECT_EQ(Timer(refill), "19:59");
  // 19:59 is 1199 seconds; taking off 1197 leaves 2, just above the point where the period counts
  // as over.
  Pass(20 * 60 - 3);
  EXPECT_EQ(Timer(refill), "00:02");

  Pass(1);
  EXPECT_EQ(Timer(refill), "00:00") << "one second or less left";
  EXPECT_EQ(UserData::Heart(), 3) << "outside the home screen the popup credits the heart itself";
  // The new period starts at the present moment, not at the computed end of the old one, which is
  // why the next second shows 29:59 and not 29:58.
  EXPECT_EQ(UserData::TimHeartCountdown(), engine::DateTime::FromUnixSeconds(host.UtcNow()).Format());
  EXPECT_EQ(TextAt(refill, "Panel/Content/HeartBack/Hearts"), "3");
  Pass(1);
  EXPECT_EQ(Timer(refill), "29:59");
  EXPECT_TRUE(Open(refill));
}

TEST_F(EconomyPopupsTest, RefillClosesItselfOnlyAtTheEndOfAPeriodWithFiveHearts) {
  // Three seconds are left, and passing two leaves one, which already ends the period. The count
  // goes from four to five here, and reaching five must not close the popup.
  RefillPopup* refill = OpenRefill(4, kPeriod - 3);
  Pass(2);
  EXPECT_EQ(UserData::Heart(), 5) << "the fifth heart came";
  EXPECT_TRUE(Open(refill));
  // This period began with five hearts, so its end is the one that closes the popup.
  Pass(kPeriod);
  host.Advance(Popup::FADE_DURATION + 0.05f);
  EXPECT_FALSE(Open(refill));
}

TEST_F(EconomyPopupsTest, RefillForCoinsNeedsTheWholePrice) {
  const struct {
    int coins;
    int coinsAfter;
    int heartsAfter;
    bool closes;
  } cases[] = {{RefillPopup::CURRENT_COIN, 0, Configs::HEART_MAX, true},
               {RefillPopup::CURRENT_COIN - 1, 199, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    UserData::SetCoin(c.coins);
    // The counter belongs to the fixture and would otherwise carry the first case's event into the
    // second.
    heartChanges = 0;
    RefillPopup* refill = OpenRefill(1, 60);
    refill->OnClickBuyCoin();
    host.Advance(0.7f);
    EXPECT_EQ(UserData::Coin(), c.coinsAfter);
    EXPECT_EQ(UserData::Heart(), c.heartsAfter);
    EXPECT_EQ(heartChanges, c.closes ? 1 : 0);
    EXPECT_EQ(Open(refill), !c.closes);
    EXPECT_EQ(LastToast(), c.closes ? "" : "Not Enough Coin!");
    // After a purchase the guard stays taken while the popup closes, so a second press cannot buy
    // again.
    EXPECT_EQ(refill->IsClick(), c.closes) << "a shortage hands the buttons back";
    // After a shortage the popup is still open and has to be closed by hand, or the next opening
    // would start from a used one.
    if (!c.closes) refill->OnClickClose();
    host.Advance(2.5f);
  }
}

TEST_F(EconomyPopupsTest, RefillAdGivesOneHeartOverAnyCount) {
  // Starts at the maximum on purpose: the coin purchase fills up to HEART_MAX, while a watched ad
  // adds one on top even of that.
  RefillPopup* refill = OpenRefill(Configs::HEART_MAX, 0);
  ScriptAd(FakeShowScript::Watched(0.2));
  refill->OnClickFree();
  // No frame runs between the two presses, so the guard has to be taken inside the first call,
  // before the ad has even started.
  refill->OnClickFree();
  host.Advance(1.f);
  EXPECT_EQ(ShowsAsked(), 1) << "one choice at a time";
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX + 1);
  EXPECT_EQ(heartChanges, 1);
  EXPECT_FALSE(Open(refill));
}

TEST_F(EconomyPopupsTest, OfferLocksItsRetryForThirtySecondsAndPaysTheRefillOnce) {
  // More than the refill's price of 200, so the 500 left at the end show that the guard refused
  // the purchase and not a lack of coins.
  UserData::SetCoin(500);
  RefillPopup* refill = OpenRefill(2, 60);
  RewardAltOfferPopup* offer = FailRefillAd(refill);
  ASSERT_TRUE(Open(offer)) << "a failed ad offers the retry";
  EXPECT_FALSE(refill->IsClick()) << "the refill popup is usable again underneath";
  EXPECT_EQ(TextAt(offer, "Panel/Content/AdButton/Label"), "TRY AGAIN \n30s");
  // The failed ad that brought up the offer is already in this count, so later checks compare
  // against it and not against zero.
  const int asked = ShowsAsked();
  offer->OnClickAd();
  // Only frames pass here, as the wall clock stands still: the lock counts down on frame time. One
  // second short of the full lock leaves 1 on the counter.
  host.Advance(RewardAltOfferPopup::TIME_RETRY - 1.f);
  EXPECT_EQ(ShowsAsked(), asked) << "locked";
  EXPECT_EQ(offer->TimeRetry(), 1);
  host.Advance(1.1f);
  EXPECT_EQ(offer->TimeRetry(), 0);
  EXPECT_EQ(TextAt(offer, "Panel/Content/AdButton/Label"), "TRY AGAIN");

  ScriptAd(FakeShowScript::Failed());
  offer->OnClickAd();
  host.Advance(0.5f);
  EXPECT_EQ(ShowsAsked(), asked + 1);
  EXPECT_EQ(offer->TimeRetry(), RewardAltOfferPopup::TIME_RETRY) << "a failed retry locks again";
  EXPECT_EQ(UserData::Heart(), 2);

  host.Advance(RewardAltOfferPopup::TIME_RETRY + 0.5f);
  ScriptAd(FakeShowScript::Watched(0.2));
  offer->OnClickAd();
  // Long enough for the 0.2-second ad to pay out, yet short enough to catch both popups before
  // they are gone.
  host.Advance(0.35f);
  EXPECT_EQ(UserData::Heart(), 3) << "the refill's reward, paid by the offer";
  refill->OnClickBuyCoin();  // a press on the popup beneath while both close
  host.Advance(1.f);
  EXPECT_EQ(UserData::Coin(), 500) << "the reward step took the refill's guard first";
  EXPECT_EQ(UserData::Heart(), 3);
  EXPECT_FALSE(Open(offer));
  EXPECT_FALSE(Open(refill));
}

TEST_F(EconomyPopupsTest, ClosedOfferWaitsItsIntervalBeforeItIsOfferedAgain) {
  // Comes from the SDK's data, not from a constant. A zero would leave no interval to be inside
  // of, and the check one second before its end would mean nothing.
  const int interval = VelmoraSDK::VL_Data::GetIntData("reward_alt_offer_interval");
  ASSERT_GT(interval, 0);
  RefillPopup* refill = OpenRefill(2, 60);
  RewardAltOfferPopup* offer = FailRefillAd(refill);
  ASSERT_TRUE(Open(offer));
  offer->OnClickClose();
  host.Advance(0.5f);
  EXPECT_FALSE(Open(offer));
  // The interval runs from the closing of the offer. The clock has not moved since, so the stored
  // text can be compared exactly.
  EXPECT_EQ(UserData::TimeRewardAltOffer(), engine::DateTime::FromUnixSeconds(host.UtcNow()).Format());
  EXPECT_TRUE(Open(refill));

  host.SetUtcNow(host.UtcNow() + interval - 1);
  // Although no offer opens, the refill popup must release its buttons after this failure, or the
  // next ad could not be asked for.
  FailRefillAd(refill);
  EXPECT_FALSE(Open(Offer())) << "inside the interval";
  // Exactly the full interval has now passed, and that is enough: the bound is inclusive.
  host.SetUtcNow(host.UtcNow() + 1);
  FailRefillAd(refill);
  EXPECT_TRUE(Open(Offer()));
  EXPECT_EQ(Offer()->TimeRetry(), RewardAltOfferPopup::TIME_RETRY) << "each show starts its own lock";
}

TEST_F(EconomyPopupsTest, RatingClosesOnlyOnceTheReviewFlowLaunched) {
  // An empty error string scripts a success, so the last row is the one where both steps go
  // through.
  const struct {
    const char* name;
    const char* requestError;
    const char* launchError;
    bool closes;
  } cases[] = {
      {"request fails", "no store", "", false},
      {"launch fails", "", "cancelled", false},
      {"launched", "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    review->ScriptRequest(c.requestError);
    review->ScriptLaunch(c.launchError);
    ui->ShowRatingPopup();
    host.Advance(Popup::FADE_DURATION + 0.05f);
    RatingPopup* rating = engine::FindFirstObjectOfType<RatingPopup>();
    ASSERT_TRUE(Open(rating));
    rating->OnRate();
    host.Advance(0.6f);
    EXPECT_EQ(Open(rating), !c.closes);
    // The launch may only follow a successful request. The loop does not clear the call log, so
    // the failing request has to stay the first case: after one launch the count would remain
    // above zero.
    EXPECT_EQ(review->Calls().Count("LaunchReviewFlow") > 0, std::string(c.requestError).empty());
    if (!c.closes) rating->OnClickClose();
    host.Advance(0.5f);
    EXPECT_FALSE(Open(rating));
  }
}

TEST_F(EconomyPopupsTest, BoosterCoinButtonFollowsTheCoinsAndTheExactPriceBuys) {
  // Exactly the price of one unit, which must count as enough.
  UserData::SetCoin(160);
  ui->ShowGetMoreBoosterPopup(Configs::TYPE_TOOL::SORT);
  host.Advance(Popup::FADE_DURATION + 0.05f);
  auto* popup = engine::FindFirstObjectOfType<GetMoreBoosterPopup>();
  ASSERT_TRUE(Open(popup));
  EXPECT_EQ(popup->BoosterPrice(), 160);
  EXPECT_EQ(TextAt(popup, "Panel/Content/Name"), "Sort");
  EXPECT_EQ(TextAt(popup, "Panel/Content/BuyCoinButton/Amount"), "160");
  // Looks the image up anew on each call, so every check sees the sprite of that moment.
  auto coinLook = [popup] {
    return popup->transform()->Find("Panel/Content/BuyCoinButton")->gameObject()->GetComponent<engine::UIImage>();
  };
  EXPECT_EQ(coinLook()->GetSprite().Name(), "button/buy/enough");
  EXPECT_EQ(coinLook()->gameObject()->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{240, 104}))
      << "the coin button takes its sprite's own size";

  UserData::SetCoin(159);
  EXPECT_EQ(coinLook()->GetSprite().Name(), "button/buy/short") << "a coin change swaps the look at once";
  popup->OnClickBuyCoin();
  host.Step();
  EXPECT_EQ(LastToast(), "Not Enough Coin!");
  EXPECT_EQ(UserData::SortTool(), 0);
  // The shortage gives the guard back, which lets the same open popup make the purchase below.
  EXPECT_FALSE(popup->IsClicked());

  UserData::SetCoin(160);
  popup->OnClickBuyCoin();
  host.Advance(0.5f);
  EXPECT_EQ(UserData::Coin(), 0);
  EXPECT_EQ(UserData::SortTool(), 1) << "no level runs here to take the bought unit";
  EXPECT_FALSE(Open(popup));
}

TEST_F(EconomyPopupsTest, SlotCoinButtonKeepsTheLookItOpenedWith) {
  // The exact price again, so the button opens with the look for enough coins.
  UserData::SetCoin(UnlockSlotPopup::CURRENT_COIN);
  // No slot is passed, which is fine here because the one press comes with no coins and never gets
  // as far as unlocking.
  ui->ShowUnlockSlot(nullptr);
  host.Advance(Popup::FADE_DURATION + 0.05f);
  auto* popup = engine::FindFirstObjectOfType<UnlockSlotPopup>();
  ASSERT_TRUE(Open(popup));
  auto look = [popup] {
    return popup->transform()->Find("Panel/Content/UnlockCoinButton")->gameObject()->GetComponent<engine::UIImage>();
  };
  EXPECT_EQ(look()->GetSprite().Name(), "button/yellow");
  UserData::SetCoin(0);
  // Unlike the booster popup, this one does not follow coin changes. The handler therefore has to
  // check the balance itself, as the refused press below shows.
  EXPECT_EQ(look()->GetSprite().Name(), "button/yellow");
  popup->OnClickUnLockCoin();
  host.Step();
  EXPECT_EQ(LastToast(), "Not Enough Coin!");
  EXPECT_TRUE(Open(popup));
}

TEST_F(EconomyPopupsTest, ShopRowsShowTheirDataPriceAndSellForExactlyIt) {
  ui->ShowShopPopup(false);
  host.Advance(Popup::FADE_DURATION + 0.05f);
  const auto rows = engine::FindObjectsOfType<ItemShopBooter>();
  ASSERT_EQ(rows.size(), 4u);
  const auto data = engine::Resources::LoadData<std::vector<DataBooterSO>>("DataBooterSO");
  ASSERT_TRUE(data);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ItemShopBooter* row = rows[i];
    SCOPED_TRACE(row->gameObject()->Name());
    // Rows and data are paired by position, so the order in which the rows are found has to match
    // the order of the data; rows[3] below relies on it as well.
    EXPECT_EQ(row->TypeTool(), (*data)[i].TypeTool());
    const std::string price = std::to_string((*data)[i].Prices());
    // The price is written twice, once for the shadow, and the two must not drift apart.
    for (const char* label : {"BuyButton/Amount", "BuyButton/AmountShadow"})
      EXPECT_EQ(row->transform()->Find(label)->gameObject()->GetComponent<engine::Text>()->GetText(), price) << label;
  }

  ItemShopBooter* freeze = rows[3];
  // One coin short of the price, the closest amount that must still be refused.
  UserData::SetCoin(freeze->Price() - 1);
  freeze->OnclickBuy();
  host.Advance(0.7f);
  EXPECT_EQ(LastToast(), "Not Enough Coin!");
  EXPECT_EQ(UserData::FreezeTool(), 0);
  UserData::SetCoin(freeze->Price());
  freeze->OnclickBuy();
  // Checked without running a frame: coins and stock change within the click itself, while the
  // toast is read after a step.
  EXPECT_EQ(UserData::Coin(), 0);
  EXPECT_EQ(UserData::FreezeTool(), 1);
  host.Step();
  EXPECT_EQ(LastToast(), "Buy Success FREEZE");
}

}  // namespace
