/*
 * Spends coins all or nothing: a price equal to the balance is paid and leaves zero.
 */
#include "game/ui/CoinPayment.h"

#include "game/core/UserData.h"
#include "game/ui/Manager/UIManager.h"

bool PayCoins(int price) {
  if (UserData::Coin() < price) {
    if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowToast("Not Enough Coin!");
    return false;
  }
  UserData::SetCoin(UserData::Coin() - price);
  return true;
}
