#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/ui/text.h"

namespace game {

class SaveData;

// Keeps a cash or gems label in step with SaveData while the label is enabled. With both flags
// set it shows cash and follows only cash.
class CashUpdate : public bl::Component {
  public:
    bl::Ref<bl::Text> CashText;
    bl::Ref<bl::Text> GemsText;
    bool cash = false;
    bool gems = false;
    SaveData* database = nullptr;

    // Shows Coins (or Gems) as a decimal integer on its label.
    void updateCash();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    bl::Signal<>::Connection subscription_ = 0;
    bool subscribedToCash_ = false;
};

}  // namespace game
