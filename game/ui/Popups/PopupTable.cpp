/*
 * Holds the program-wide list of popup rows. Each row adds itself from its constructor, so
 * defining a REGISTRATION is enough to join the table. Lookups scan the list by exact type, and
 * RegisterComponents later hands every row's component and calls to the engine's registries.
 */
#include "game/ui/Popups/PopupTable.h"

#include <algorithm>

// resource_ is built from name_, so name_ must stay declared before it in the class.
PopupEntry::PopupEntry(std::type_index type, std::string_view name, PopupInfo info, RootFinder rootPopup,
                       Registrar component, std::vector<std::pair<std::string, Registrar>> calls)
    : type_(type),
      name_(name),
      resource_("Popups/" + name_),
      info_(std::move(info)),
      rootPopup_(rootPopup),
      component_(std::move(component)),
      calls_(std::move(calls)) {
  PopupTable::Rows().push_back(this);
}

std::vector<const PopupEntry*>& PopupTable::Rows() {
  // Filled while the program's statics are built, so it must exist before the first of them.
  static std::vector<const PopupEntry*> rows;
  return rows;
}

const std::vector<const PopupEntry*>& PopupTable::All() { return Rows(); }

const PopupEntry* PopupTable::Find(std::type_index type) {
  const auto& rows = Rows();
  auto it = std::find_if(rows.begin(), rows.end(), [&](const PopupEntry* row) { return row->Type() == type; });
  return it == rows.end() ? nullptr : *it;
}

void PopupTable::RegisterComponents() {
  for (const PopupEntry* row : Rows()) {
    row->component_(row->name_);
    // A row "PausePopup" with the method "OnClickHome" registers "PausePopup.OnClickHome".
    for (const auto& [method, add] : row->calls_) add(row->name_ + "." + method);
  }
}
