/*
 * Walks a simulated consent SDK through its sequence: update for a region, load the form if
 * consent is required, show it and read the status. Answers come back through callbacks after a
 * delay, so the fixture's helpers make a request, run simulated time past that delay and return
 * what arrived.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "packages/consent/simulated_consent.h"
#include "packages/network/network.h"
#include "tests/support/headless_game.h"

namespace {

using bl::consent::ConsentStatus;
using bl::consent::DebugGeography;
using bl::consent::FormError;

class ConsentStandIn : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;
    bl::consent::SimulatedConsent* sdk = nullptr;
    void SetUp() override {
        // The engine owns the system and `sdk` merely points at it. The delay of 0.2 s is why the
        // helpers run 0.25 s.
        sdk = &game.engine().addSystem(
            std::make_unique<bl::consent::SimulatedConsent>(game.engine(), 0.2));
    }
    std::optional<FormError> update(DebugGeography where) {
        bl::consent::RequestParameters p;
        p.debugSettings.debugGeography = where;
        // Starts as an error because success is an empty value; a callback that never came would
        // otherwise pass for success.
        std::optional<FormError> result = FormError{-1, "no answer"};
        // The callback writes to a local, so the answer has to arrive during the run below, before
        // this function returns.
        sdk->update(p, [&](std::optional<FormError> e) { result = e; });
        game.runFor(0.25);
        return result;
    }
    std::shared_ptr<bl::consent::ConsentForm> form() {
        // Stays null when no form is delivered.
        std::shared_ptr<bl::consent::ConsentForm> out;
        sdk->loadForm([&](std::shared_ptr<bl::consent::ConsentForm> f, std::optional<FormError>) {
            out = std::move(f);
        });
        game.runFor(0.25);
        return out;
    }
};

TEST_F(ConsentStandIn, ThePlayerInTheEeaIsAskedOnceAndTheAnswerIsKept) {
    EXPECT_EQ(update(DebugGeography::EEA), std::nullopt);
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(sdk->isConsentFormAvailable());
    auto f = form();
    ASSERT_NE(f, nullptr);
    bool dismissed = false;
    f->show([&](std::optional<FormError> e) { dismissed = !e; });
    // With no window there is nobody to click, so the form answers itself after this time.
    game.runFor(bl::consent::SimulatedConsent::kHeadlessAnswerSeconds + 0.05);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::Obtained);

    // The next start on this device.
    update(DebugGeography::EEA);
    // A second update must not put the status back to Required.
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentStandIn, OutsideTheEeaNothingIsAsked) {
    EXPECT_EQ(update(DebugGeography::NotEEA), std::nullopt);
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(sdk->isConsentFormAvailable());
    EXPECT_EQ(form(), nullptr);
}

TEST_F(ConsentStandIn, WithoutANetworkTheUpdateFails) {
    struct Offline final : bl::net::Network {
        bool interfaceReachable() const override { return false; }
        void transmit(std::shared_ptr<bl::net::WebRequest>, double) override {}
    };
    // Added after the SDK was built in SetUp, so the SDK has to notice the network later than its
    // own construction.
    game.engine().addSystem(std::make_unique<Offline>());
    auto error = update(DebugGeography::EEA);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, FormError::kNetwork);
    EXPECT_EQ(error->toString(), "FormError(code 2)");
}

TEST_F(ConsentStandIn, InAWindowTheFormIsADialogWithTwoChoices) {
    // Must come before the form is shown, since it turns the automatic answer into a dialog.
    game.engine().application().setHeadless(false);
    update(DebugGeography::EEA);
    auto f = form();
    bool dismissed = false;
    f->show([&](std::optional<FormError>) { dismissed = true; });
    game.runFor(5);
    EXPECT_FALSE(dismissed) << "waits for the player";
    EXPECT_NE(game.tryObject("ConsentCanvas/ConsentForm/ConsentDecline"), nullptr);
    EXPECT_TRUE(game.click("ConsentCanvas/ConsentForm/ConsentDecline"));
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::Obtained) << "a choice was made";
    // The click dismisses the form at once, but the canvas is looked for only after another step.
    game.step();
    EXPECT_EQ(game.world().find("ConsentCanvas"), nullptr);
}

}  // namespace
