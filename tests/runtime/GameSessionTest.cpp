/*
 * Runs whole game sessions started from a TestGame: the title menu and its choices, the field with
 * the hero walking and being stopped by walls and events, the camera arithmetic, and battle tests
 * placing a troop's enemies. Sessions come from TGameSession::Start with options built by TestPlay
 * or BattleTest. They are driven through KeyPressed and Tick. Results are read from Scene, Texts,
 * the current scene cast to its concrete type, and pixels of the rendered board compared with the
 * test game's known colours.
 */
#include "runtime/game/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestGame.h"
#include "runtime/game/BattleScene.h"
#include "runtime/game/FieldScene.h"
#include "runtime/game/MapEvents.h"
#include "runtime/game/TitleScene.h"

namespace tessaly::runtime {
namespace {

using testing::TestGame;
namespace colour = testing::colour;

// With showTitle false the session skips the title screen and starts on the field.
RuntimeOptions TestPlay(bool showTitle) {
  RuntimeOptions options;
  options.mode = RuntimeMode::TestPlay;
  options.showTitle = showTitle;
  return options;
}

RuntimeOptions BattleTest(BattleTestSetup setup) {
  RuntimeOptions options;
  options.mode = RuntimeMode::BattleTest;
  // A battle test always goes straight to the battle, with no title screen.
  options.showTitle = false;
  options.battle = setup;
  return options;
}

TEST(GameSession, TheTitleScreenLeadsToTheStartMapOrEndsTheGame) {
  TestGame game;
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(true));
  ASSERT_EQ(session->Scene(), TGameSession::SceneKind::Title);
  // The title graphic covers the top-left pixel.
  EXPECT_EQ(session->Render().PixelAt(0, 0), colour::kTitle565);
  const auto texts = session->Texts();
  ASSERT_EQ(texts.size(), 3u);  // the title is in the title graphic
  EXPECT_EQ(texts[0].text, "New Game");
  EXPECT_EQ(texts[0].style, SceneText::Style::Selected);
  // Continue is disabled because the test game has no saved games.
  EXPECT_EQ(texts[1].style, SceneText::Style::Disabled);

  session->KeyPressed(GameKey::Down);  // Continue: there are no saved games
  session->KeyPressed(GameKey::Confirm);
  // Confirming a disabled entry does nothing, so the scene stays Title.
  EXPECT_EQ(session->Scene(), TGameSession::SceneKind::Title);
  session->KeyPressed(GameKey::Down);  // Shutdown
  session->KeyPressed(GameKey::Confirm);
  EXPECT_TRUE(session->Finished());

  // A new session, because the previous one has finished.
  session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(true));
  session->KeyPressed(GameKey::Up);
  session->KeyPressed(GameKey::Down);
  // The test expects Up followed by Down to land back on New Game, which starts the field.
  session->KeyPressed(GameKey::Confirm);
  EXPECT_EQ(session->Scene(), TGameSession::SceneKind::Field);
  EXPECT_FALSE(session->Finished());
}

TEST(GameSession, TitleScreenUsesTheVocabularyAndTheGameTitleWithoutATitleGraphic) {
  TestGame game;
  game.WriteDatabase([](TLcfDataBase& database) {
    database.system.useTitleGraphic = false;
    database.vocabulary.Text(114) = "Neues Spiel";
  });
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(true));
  // Without the title graphic, the top-left pixel stays 0.
  EXPECT_EQ(session->Render().PixelAt(0, 0), 0);
  const auto texts = session->Texts();
  // The game title is now drawn as text, ahead of the three menu entries.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "Test Game");
  // Vocabulary entry 114 replaces the New Game label.
  EXPECT_EQ(texts[1].text, "Neues Spiel");
  EXPECT_EQ(texts[3].text, "Shutdown");
}

TEST(GameSession, HideTitleStartsOnTheMapWithTheHeroOnHisStartCell) {
  TestGame game;
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(false));
  ASSERT_EQ(session->Scene(), TGameSession::SceneKind::Field);
  const TPrismBoard& screen = session->Render();
  // The 20 × 15 map fills the screen exactly; the 24 × 32 hero stands on cell
  // (2, 3): x from 2 × 16 − 4 = 28 to 51, y from 3 × 16 − 16 = 32 to 63.
  EXPECT_EQ(screen.PixelAt(0, 0), colour::kTiles565);
  EXPECT_EQ(screen.PixelAt(28, 32), colour::kHero565);
  EXPECT_EQ(screen.PixelAt(51, 63), colour::kHero565);
  EXPECT_EQ(screen.PixelAt(27, 32), colour::kTiles565);
  EXPECT_EQ(screen.PixelAt(52, 63), colour::kTiles565);
  EXPECT_EQ(screen.PixelAt(28, 64), colour::kTiles565);
}

TEST(GameSession, TheHeroWalksWhileAnArrowIsHeldAndStopsAtTheWall) {
  TestGame game;
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(false));
  auto& field = static_cast<TFieldScene&>(session->CurrentScene());
  // 40 frames would be enough for five 8-frame steps, but the wall stops the hero after one.
  for (int frame = 0; frame < 40; ++frame) session->Tick(Direction::Right);
  EXPECT_EQ(field.Player().X(), testing::kWallX - 1);  // one step, then the wall at x = 4
  EXPECT_EQ(field.Player().Facing(), Direction::Right);
  // 16 frames are exactly two 8-frame steps down.
  for (int frame = 0; frame < 16; ++frame) session->Tick(Direction::Down);
  EXPECT_EQ(field.Player().Y(), testing::kStartY + 2);
  // With no arrow held, no new step begins.
  session->Tick(std::nullopt);
  EXPECT_FALSE(field.Player().Moving());
}

TEST(GameSession, AnEventAmongTheCharactersStandsInTheWay) {
  TestGame game;
  game.WriteMap([](TLcfMap& map) {
    TLcfEventItem& guard = map.events.Obtain(1);
    guard.x = testing::kStartX;
    guard.y = testing::kStartY + 2;
    guard.pages.Obtain(1).graphicName = "Hero";
    // The guard is on the same layer as the hero, two rows below the start, so it blocks the way
    // down.
    guard.pages.Obtain(1).priority = uint8_t(EventLayer::Same);
  });
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), TestPlay(false));
  auto& field = static_cast<TFieldScene&>(session->CurrentScene());
  ASSERT_EQ(field.Events().size(), 1u);
  for (int frame = 0; frame < 40; ++frame) session->Tick(Direction::Down);
  // The hero stops one cell short of the guard.
  EXPECT_EQ(field.Player().Y(), testing::kStartY + 1);
  // The guard's frame covers x 28 to 51 and y 5 × 16 − 16 = 64 to 95.
  const TPrismBoard& screen = session->Render();
  EXPECT_EQ(screen.PixelAt(28, 95), colour::kHero565);
  // Row 96 lies just below the guard's frame.
  EXPECT_EQ(screen.PixelAt(28, 96), colour::kTiles565);
}

TEST(GameSession, TheCameraFollowsTheHeroAndStaysOnTheMap) {
  struct Case {
    int player, mapPixels;
    bool loops;
    int origin;
  };
  // The cases imply a 320-pixel screen: centred gives 320 + 8 − 160 = 168, the right edge clamps
  // to 640 − 320 = 320, a 160-pixel map sits at −(320 − 160) / 2 = −80, and a looping map is not
  // clamped, so 0 + 8 − 160 = −152.
  const Case cases[] = {
      {0, 640, false, 0},      // left edge
      {320, 640, false, 168},  // centred: 320 + 8 − 160
      {624, 640, false, 320},  // right edge
      {100, 160, false, -80},  // a small map is centred
      {0, 640, true, -152},    // a looping map keeps the hero centred
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CameraOrigin(c.player, c.mapPixels, kScreenWidth, c.loops), c.origin);
  }
}

TEST(GameSession, ABattleTestShowsTheTroopOnItsBackground) {
  TestGame game;
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), BattleTest({1, 0, 0, 1}));
  ASSERT_EQ(session->Scene(), TGameSession::SceneKind::Battle);
  const auto& battle = static_cast<TBattleScene&>(session->CurrentScene());
  ASSERT_EQ(battle.Enemies().size(), 1u);
  // Placed by hand: centred on (160, 100), 40 × 30.
  EXPECT_EQ(battle.Enemies()[0].centreX, 160);
  // The bottom is 100 + 30 / 2 = 115, so the enemy covers x 140 to 179 and y 85 to 114, which the
  // pixel checks probe at both corners and one pixel outside.
  EXPECT_EQ(battle.Enemies()[0].bottom, 115);
  const TPrismBoard& screen = session->Render();
  EXPECT_EQ(screen.PixelAt(0, 0), colour::kBackdrop565);
  EXPECT_EQ(screen.PixelAt(140, 85), colour::kEnemy565);
  EXPECT_EQ(screen.PixelAt(179, 114), colour::kEnemy565);
  EXPECT_EQ(screen.PixelAt(139, 85), colour::kBackdrop565);
  // The status text must show the party member's name and level.
  EXPECT_THAT(session->Texts(), ::testing::Contains(::testing::Field(&SceneText::text, "Aldo  Lv 7")));
}

TEST(GameSession, AnArrangedTroopStandsWhereTheBattleLayoutPutsIt) {
  TestGame game;
  game.WriteDatabase([](TLcfDataBase& database) {
    // With kAutomatic, the enemy must stand where the worked numbers below put it, not at the
    // hand-placed position of the previous test.
    database.troops.Obtain(1).arrangement = TLcfMonGroupItem::kAutomatic;
    database.system.troopPreviewBackdrop = "Field";
  });
  // One enemy, no terrain, shallow, normal formation: x = trunc(0.5 × 16) = 8,
  // bottom = 112 + trunc(sin(0.392) × 120 × 0.5) = 134.
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), BattleTest({1, 1, 0, 0}));
  const auto& battle = static_cast<TBattleScene&>(session->CurrentScene());
  ASSERT_EQ(battle.Enemies().size(), 1u);
  EXPECT_EQ(battle.Enemies()[0].centreX, 8);
  EXPECT_EQ(battle.Enemies()[0].bottom, 134);
  EXPECT_EQ(battle.Background().size(), 1u);
}

TEST(GameSession, HiddenMembersAndMissingEnemiesAreNotShown) {
  TestGame game;
  game.WriteDatabase([](TLcfDataBase& database) {
    auto& members = database.troops.Obtain(1).members;
    members.Obtain(1).hidden = true;
    // Member 1 is hidden and member 2 points at enemy 42, which the test treats as missing;
    // neither may be shown.
    members.Obtain(2).enemy = 42;
  });
  auto session = TGameSession::Start(game.Folder(), game.Rtp(), BattleTest({1, 0, 0, 1}));
  EXPECT_TRUE(static_cast<TBattleScene&>(session->CurrentScene()).Enemies().empty());
}

}  // namespace
}  // namespace tessaly::runtime
