#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AuthoredCalls.h"

class Popup;
template <typename T>
class PopupRegistration;

// How the UI root opens a popup it has brought to the front; a ScaleIn popup is opened by its own
// set-up, so the show starts nothing.
enum class PopupOpening { Pop, ScaleIn, FadeIn };
// The canvas of the UI root a popup is created under.
enum class PopupCanvas { Popups, Overlay };

// What the UI root needs to show one popup.
struct PopupInfo {
  static constexpr std::pair<int, int> HEART_AND_COIN_BARS{2, 3};

  PopupOpening opening = PopupOpening::FadeIn;
  // While open the game stops (unless the template delays its show).
  bool pauses = false;
  PopupCanvas canvas = PopupCanvas::Popups;
  // The two top bars the show leaves on once the popup is set up; none leaves the bars alone.
  std::optional<std::pair<int, int>> topBars;
};

// One row of the popup table. Rows are built only as a popup class's REGISTRATION, which adds it to
// the table; they live as long as the program.
class PopupEntry {
 public:
  // Adds something of the row's class to a registry under the name it is given.
  using Registrar = std::function<void(const std::string& name)>;

  PopupEntry(const PopupEntry&) = delete;
  PopupEntry& operator=(const PopupEntry&) = delete;

  // The class's name: its component type in templates and the prefix of its authored calls.
  const std::string& Name() const { return name_; }
  // Its template: "Popups/<name>".
  const std::string& Resource() const { return resource_; }
  const PopupInfo& Info() const { return info_; }
  std::type_index Type() const { return type_; }
  // The root's component of the registered class, or null.
  Popup* RootPopup(const engine::GameObject& root) const { return rootPopup_(root); }

 protected:
  using RootFinder = Popup* (*)(const engine::GameObject&);
  PopupEntry(std::type_index type, std::string_view name, PopupInfo info, RootFinder rootPopup, Registrar component,
             std::vector<std::pair<std::string, Registrar>> calls);

 private:
  friend struct PopupTable;

  std::type_index type_;
  std::string name_;
  std::string resource_;
  PopupInfo info_;
  RootFinder rootPopup_;
  Registrar component_;
  std::vector<std::pair<std::string, Registrar>> calls_;
};

// A method of T its template binds, as "<name>.<method>".
template <typename T>
class PopupCall {
 public:
  template <typename... A>
  PopupCall(std::string_view method, void (T::*pointer)(A...))  // NOLINT
      : method_(method),
        add_([pointer](const std::string& name) { engine::AuthoredCalls::Register<T>(name, pointer); }) {}

 private:
  friend class PopupRegistration<T>;
  std::string method_;
  PopupEntry::Registrar add_;
};

// Declared in the popup's class as `static const PopupRegistration<X> REGISTRATION;` and defined
// once, in its own source, every column written out:
//   const PopupRegistration<ReplayPopup> ReplayPopup::REGISTRATION{
//       "ReplayPopup",
//       {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
//       {{"OnClickClose", &ReplayPopup::OnClickClose}, {"OnClickReplay", &ReplayPopup::OnClickReplay}}};
template <typename T>
class PopupRegistration : public PopupEntry {
 public:
  PopupRegistration(std::string_view name, PopupInfo info, std::initializer_list<PopupCall<T>> calls = {})
      : PopupEntry(typeid(T), name, std::move(info), &Root, &RegisterComponent, Calls(calls)) {}

 private:
  static Popup* Root(const engine::GameObject& root) { return root.GetComponent<T>(); }
  static void RegisterComponent(const std::string& typeName) { engine::ComponentRegistry::Register<T>(typeName); }
  static std::vector<std::pair<std::string, Registrar>> Calls(std::initializer_list<PopupCall<T>> calls) {
    std::vector<std::pair<std::string, Registrar>> out;
    for (const PopupCall<T>& call : calls) out.emplace_back(call.method_, call.add_);
    return out;
  }
};

// The rows of every popup class linked into the program.
struct PopupTable {
  static const std::vector<const PopupEntry*>& All();
  // The row of exactly this class; null for one without (the plain Popup).
  static const PopupEntry* Find(std::type_index type);
  // Each popup's component type and authored calls, for the templates to be read.
  static void RegisterComponents();

 private:
  friend class PopupEntry;
  static std::vector<const PopupEntry*>& Rows();
};
