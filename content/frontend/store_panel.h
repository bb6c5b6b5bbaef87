#pragma once

namespace bl {
class GameObject;
}

namespace content {

// The store dialogue ("Shop", built hidden) with its four tabs: cash, gems, the video ladder
// and the ad-free offer.
struct StorePanel {
    bl::GameObject* root;
    bl::GameObject* backButton;
};
StorePanel buildStorePanel(bl::GameObject& parent);

}  // namespace content
