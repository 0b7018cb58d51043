#pragma once

// Takes `price` coins when the player has them; otherwise the toast "Not Enough Coin!" and nothing
// is spent. True when paid.
bool PayCoins(int price);
