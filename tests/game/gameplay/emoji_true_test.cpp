/*
 * Sets off a roadworks object and checks what one knock causes: a crash sound, one of three emoji,
 * the broken glass and a StreetCrash notice. The last sound and emoji numbers are saved before the
 * scene is built, because a new draw must differ from them. Two tests pass hand-made collisions
 * straight to the handler and step frames only to let time run; the last one drives the car into
 * the barriers through the physics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/emoji_true.h"
#include "game/state/keys.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

// The roadworks in the city, with the police car to knock into them.
class StreetReaction : public ::testing::Test {
  protected:
    HeadlessGame game;
    GameplayScene scene{game};
    // Borrowed from the scene, as is the sound source on the same object; both are null until
    // SetUp has found them.
    game::EmojiTrue* works = nullptr;
    AudioSource* sound = nullptr;
    // The knocks told to the street (the passers-by hear them), with where they were.
    std::vector<Vector3> crashes;
    // Declared last, so it is destroyed first, while the vector its handler writes to and the game
    // are still alive.
    EventSubscriptions heard;

    void SetUp() override {
        // Saved before build(), since the scene starts from these values. They stand for the last
        // draw, so the first knock may not pick sound 2 or emoji 1, which leaves emoji 0 or 2.
        scene.store().setInt(Keys::RandomNum, 2);
        scene.store().setInt(Keys::RandomEm, 1);
        scene.build();
        works = scene.object("Roadworks").getComponent<game::EmojiTrue>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(works, nullptr);
        sound = works->getComponent<AudioSource>();
        ASSERT_NE(sound, nullptr);
        GameplayEvents& board = GameplayEvents::of(game.engine());
        heard.on<StreetCrash>(board, board.streetCrash,
                              [this](const StreetCrash& e) { crashes.push_back(e.position); });
    }

    // A knock from `who` as the physics reports it.
    void knock(GameObject& who) {
        Collision c;
        c.gameObject = &who;
        // The search goes up through the parents, so a knock from a child part still carries the
        // vehicle's body.
        c.rigidbody = who.getComponentInParent<Rigidbody>();
        // Calling the handler directly needs no physics step, so its effects can be checked on the
        // next line.
        works->onCollisionEnter(c);
    }
    // One flag per entry in list order; an empty reference counts as not shown.
    std::vector<bool> emojiShown() {
        std::vector<bool> out;
        for (const Ref<GameObject>& e : works->Emoji)
            out.push_back(e && e->activeSelf());
        return out;
    }
    bool glass() { return scene.active("GlassBroken"); }
};

TEST_F(StreetReaction, TheCarsKnockCracksTheScreenPlaysASoundAndPopsAnEmojiForTwoSeconds) {
    GameObject& car = scene.object("PoliceCar");
    ASSERT_EQ(works->Emoji.size(), 3u);
    EXPECT_EQ(emojiShown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(glass());

    knock(car);
    // Copied, because the later knock overwrites both members and is compared with these.
    const int sound1 = works->RandomNumber, emoji1 = works->RandomEmoji;
    EXPECT_NE(sound1, 2) << "never the last crash sound again";
    EXPECT_NE(emoji1, 1) << "never the last emoji again";
    EXPECT_EQ(scene.store().getInt(Keys::RandomNum), sound1);
    EXPECT_EQ(scene.store().getInt(Keys::RandomEm), emoji1);
    std::vector<bool> one(3, false);
    // The emoji number is an index from 0: a draw of 2 expects {false, false, true}.
    one[static_cast<std::size_t>(emoji1)] = true;
    EXPECT_EQ(emojiShown(), one);
    EXPECT_TRUE(glass());
    ASSERT_EQ(sound->oneShots().size(), 1u);
    const AudioClipRef& clip =
        scene.controller().TrafficCollisionSound[static_cast<std::size_t>(sound1)];
    EXPECT_EQ(sound->oneShots()[0].clip, clip);
    EXPECT_TRUE(works->isSoundPlaying);
    const Vector3 at = works->transform().position();
    EXPECT_EQ(crashes, std::vector<Vector3>{at}) << "the street heard it";

    // Knocks while the sound plays change nothing.
    game.step(static_cast<int>(clip->length * 60) - 3);
    // Three frames short of the clip's end at 60 frames a second, so the sound still blocks this
    // knock: no new draw and no second notice.
    knock(car);
    EXPECT_EQ(works->RandomNumber, sound1);
    EXPECT_EQ(works->RandomEmoji, emoji1);
    EXPECT_TRUE(works->isSoundPlaying);
    EXPECT_EQ(crashes.size(), 1u);

    // Goes from three frames before the clip's end to three frames after it.
    game.step(6);
    EXPECT_FALSE(works->isSoundPlaying) << "free once its clip has played";
    EXPECT_EQ(emojiShown(), one) << "the emoji stays its two seconds";

    // The frames run so far are the clip's plus 3. Taking off the clip's and 6 more stops at 117
    // of the 120 frames, whatever the clip's length, as long as the clip ends well inside the two
    // seconds.
    const int left = static_cast<int>(game::EmojiTrue::kEmojiSeconds * 60) -
                     static_cast<int>(clip->length * 60) - 6;
    game.step(left);
    EXPECT_EQ(emojiShown(), one) << "not hidden before two seconds";
    EXPECT_TRUE(glass());
    // The last three frames complete the 120.
    game.step(3);
    EXPECT_EQ(emojiShown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(glass());

    // Sound and emoji are both over, so this knock counts in full, and the numbers it must avoid
    // are now those of the first knock.
    knock(car);
    EXPECT_EQ(crashes.size(), 2u);
    EXPECT_NE(works->RandomNumber, sound1) << "the next knock draws another sound";
    EXPECT_NE(works->RandomEmoji, emoji1) << "and another emoji";
    EXPECT_TRUE(glass());
}

TEST_F(StreetReaction, OnlyThePlayersVehicleSetsItOff) {
    for (const char* other : {"EnvirnmentCars/ParkedCar", "CharPlayer"}) {
        knock(scene.object(other));
        EXPECT_EQ(emojiShown(), (std::vector<bool>{false, false, false})) << other;
        EXPECT_FALSE(glass()) << other;
        EXPECT_TRUE(sound->oneShots().empty()) << other;
        // The saved number still being the 2 from SetUp shows that no draw was made at all.
        EXPECT_EQ(scene.store().getInt(Keys::RandomNum), 2) << other;
        EXPECT_TRUE(crashes.empty()) << other;
    }
}

TEST_F(StreetReaction, DrivingIntoTheRoadworksSetsItOff) {
    scene.enterCar();
    GameObject& car = scene.object("PoliceCar");
    auto* body = car.getComponent<Rigidbody>();
    // A position here; the name hides the fixture's pointer for the rest of this test.
    const Vector3 works = scene.object("Roadworks").transform().position();
    // Starts 7 m back along z and moves towards the barriers at 8 m/s, which takes at most about
    // 0.9 s.
    body->setPosition(works + Vector3{0, 0.6f, -7});
    // Heading and spin are reset too, so whatever boarding left on the body can't turn the car off
    // its line.
    body->setRotation(Quaternion::identity());
    body->setVelocity({0, 0, 8});
    body->setAngularVelocity({});
    // Stops at the first crack, or gives up after 90 frames (1.5 s), so a miss fails below instead
    // of hanging.
    for (int i = 0; i < 90 && !glass(); ++i)
        game.step();
    EXPECT_TRUE(glass()) << "the car reached the barriers";
    EXPECT_EQ(sound->oneShots().size(), 1u);
    // The objects are numbered from 1 and the saved value from 0: a saved 2 looks for Emoji3.
    EXPECT_TRUE(scene.active(std::string("Roadworks/Emoji") +
                             std::to_string(scene.store().getInt(Keys::RandomEm) + 1)));
    EXPECT_TRUE(scene.object("EnvirnmentCars/ParkedCar").getComponent<game::EmojiTrue>())
        << "parked cars react too";
}

}  // namespace
}  // namespace bl::test
