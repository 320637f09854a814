#pragma once
// The "Send HP Curve to Vehicle Program" dialog's logic without its widgets:
// which program is chosen, the user's own program's three texts, which
// controls are enabled, "Look For It", and "OK/Send".
#include <array>
#include <functional>
#include <string>

#include "settings/config_data.h"

namespace vm {

// File Seek for a bare name: the chosen full path, or empty.
using SendSeek = std::function<std::string(const std::string& wantedName)>;

class SendForm {
 public:
  // The user's own program's texts, in the order of their boxes.
  enum Box : int { kExeName = 0, kLocation = 1, kIconName = 2 };
  static constexpr int kNoOption = -1;

  // Fills the boxes from entry 3 and chooses the option of
  // VehicleProgramIndex; no option when that is outside 0 to 5.
  explicit SendForm(ConfigData& config);

  int Selected() const { return selected_; }
  void Select(int option);
  std::string& Text(int box) { return texts_[static_cast<std::size_t>(box)]; }

  bool UserBoxesEnabled() const;
  bool LookForEnabled(int option) const;
  bool SendEnabled() const;

  // Every way out: the chosen option and the three texts are kept.
  void Store();
  // "OK/Send": true when the link may go ahead (after Store); false, with
  // the message shown, when the user's program lacks a name.
  bool Send();
  // "Look For It" on the row of `option`: File Seek through `seek`, the
  // found folder stored for a built-in program or put into "Location
  // (path)" for the user's own.
  void LookFor(int option, const SendSeek& seek);

 private:
  ConfigData& config_;
  int selected_ = kNoOption;
  std::array<std::string, 3> texts_;
};

}  // namespace vm
