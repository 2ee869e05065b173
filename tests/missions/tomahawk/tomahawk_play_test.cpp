// The frame: steering and the step table, the dive, the explosion and its
// damage, the shells and their hits, the hits bar, and passing from screen
// to screen to the end of the range.
#include <array>
#include <cstdlib>
#include <string>

#include "globals.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "missions/tomahawk/tomahawk_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "sprite.h"

using namespace tomahawk;

namespace {

using Frame = std::array<uint8_t, 64000>;

// TomahawkFrame with one of the missile's images drawn over it, as the
// screen should then look.
Frame FrameWith(uint16_t image, int x, int y) {
  Frame f;
  std::copy(TomahawkFrame, TomahawkFrame + 64000, f.begin());
  const ParsedSprite s = ParseSprite(TomahawkImages + image, kTomahawkImagesSize - image);
  EXPECT_TRUE(s.ok) << s.error;
  DrawParsedSprite(s, x, y, f.data());
  return f;
}

// Compares the whole screen, so 0 proves both that the expected image is there and that no remnant
// of an old one is.
int DiffersFrom(const Frame& f) {
  int n = 0;
  for (int i = 0; i < 64000; ++i) n += VideoMemory()[i] != f[i];
  return n;
}

}  // namespace

// Puts the missile in a known state in flight, so that a single update can be checked by itself.
class TomahawkPlayTest : public TomahawkTest {
 protected:
  // Screen 2 of mission 5 with the given ground and no shells, the missile
  // flying at (x, y).
  void Flying(int16_t x, int16_t y, std::initializer_list<GroundObject> ground = {}) {
    Start(5);
    MouseSetLimits(2, 10, 3, 149);
    CurrentScreen = 2;
    // The ground goes in before StartTomahawkScreen, which takes the gun positions and the bar's
    // colour from it.
    PrepareScreen(2, ground);
    StartTomahawkScreen();
    // Starting a screen also spreads shells over it, so they are removed afterwards, not before.
    NoFlak();
    MissileX = x;
    MissileY = y;
    TomahawkState = kLevelFlight;
    HitsTaken = 0;
    RangeExceeded = false;
    CampaignStatus = Playing;
  }
};

// The rows sit on both sides of each threshold: up to 5 rows off gives no step, 6 to 15 one row,
// 16 to 23 two, 24 to 47 three, 48 to 63 four, and from 64 six. The sign follows d.
struct StepCase {
  const char* name;
  int16_t d;  // mouse row minus missile row
  int16_t step;
  bool blink;
  uint16_t image;
};

TEST_F(TomahawkPlayTest, TheMouseSteersByTheStepTableAndPicksTheImage) {
  const StepCase cases[] = {
      {"level", 0, 0, true, kImageLevelA},
      {"5 below: level, other exhaust", 5, 0, false, kImageLevelB},
      {"5 above", -5, 0, true, kImageLevelA},
      {"6 below", 6, 1, true, kImageLevelA},
      {"6 above", -6, -1, false, kImageLevelB},
      {"15 below", 15, 1, true, kImageLevelA},
      {"16 below", 16, 2, true, kImageDiving},
      {"16 above", -16, -2, true, kImageClimbing},
      {"23 above", -23, -2, false, kImageClimbing},
      {"24 below", 24, 3, true, kImageDiving},
      {"47 above", -47, -3, true, kImageClimbing},
      {"48 below", 48, 4, true, kImageDiving},
      {"63 above", -63, -4, true, kImageClimbing},
      {"64 below", 64, 6, true, kImageDiving},
      {"69 above", -69, -6, false, kImageClimbing},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Flying(100, 80);
    DrawTomahawkScreen();
    HeadlessMouseMove(2, 80 + c.d);
    // Fixed by hand because it chooses between the two level images. Steps of 0 and 1 use those,
    // larger ones the climbing or diving image.
    Blink = c.blink;
    UpdateTomahawk();
    EXPECT_EQ(MissileY, 80 + c.step);
    EXPECT_EQ(MissileX, 100 + TomahawkSpeed);
    EXPECT_EQ(TomahawkState, kLevelFlight);
    EXPECT_EQ(FlightImageOffset(c.step, c.blink), c.image);
    // The old place is wiped and only the chosen image is on the screen.
    EXPECT_EQ(DiffersFrom(FrameWith(c.image, MissileX, MissileY)), 0);
    Finish();
  }
}

TEST_F(TomahawkPlayTest, AnyButtonLocksTheMissileIntoADiveToTheGround) {
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    Flying(40, 100);
    HeadlessMouseMove(2, 100);
    HeadlessMouseButton(button, true);
    UpdateTomahawk();
    EXPECT_EQ(TomahawkState, kDiving);
    EXPECT_TRUE(MouseClicked);
    EXPECT_EQ(MissileY, 103);
    // Released, with the mouse high above: still diving, 3 rows a frame.
    HeadlessMouseButton(button, false);
    // The mouse now asks for a climb, which a locked dive must ignore.
    HeadlessMouseMove(2, 10);
    int frames = 1;
    while (TomahawkState == kDiving && frames < 100) {
      const int16_t y = MissileY;
      UpdateTomahawk();
      ++frames;
      if (TomahawkState == kDiving) {
        EXPECT_EQ(MissileY, y + 3);
      }
    }
    // 100 + 27 * 3 = 181 is the first row of the dive past 180; after 26 frames the missile is
    // only at 178.
    EXPECT_EQ(frames, 27) << "from row 100 to past row 180";
    EXPECT_EQ(TomahawkState, kExploding);
    EXPECT_EQ(MissileY, 181);
    EXPECT_EQ(DiffersFromFrame(0, 8, 319, 199), 0) << "nothing drawn on the ground";
    Finish();
  }
}

// Up to half a width from the centre the blast takes 100, and 3 less for every pixel beyond that.
// At 144 the distance is 32, which is 20 beyond the half of 12, so 100 - 60 = 40 comes off and 60
// is left. From 34 beyond nothing comes off, and health stops at 0.
struct DamageCase {
  const char* name;
  int16_t missileX;
  uint8_t before, after;
};

TEST_F(TomahawkPlayTest, AGroundBlastDamagesByDistanceFromTheObjectsCentre) {
  // A small headquarters, 24 wide, at x 100: its centre is 112, half 12.
  const DamageCase cases[] = {
      {"on the centre", 112, 100, 0},
      {"on the left edge", 100, 100, 0},
      {"half a width beyond", 124, 100, 0},
      {"one pixel further", 125, 100, 3},
      {"20 pixels beyond on the right", 144, 100, 60},
      {"20 pixels beyond on the left", 80, 100, 60},
      {"20 beyond, already damaged", 144, 30, 0},
      {"33 beyond", 157, 100, 99},
      {"34 beyond", 158, 100, 100},
      {"40 beyond", 164, 100, 100},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 181 is past 180 and so counts as the ground. Kind 105 shares the target's x, so only its
    // kind can spare it.
    Flying(c.missileX, 181,
           {{kSmallHeadquartersKind, c.before, 100, 28}, {105, 100, 100, 8}, {kGunKind, 100, 250, 35}});
    DamageTargets();
    EXPECT_EQ(TomahawkLayout[2][1].health, c.after);
    EXPECT_EQ(TomahawkLayout[2][2].health, 100) << "scenery is never damaged";
    Finish();
  }
  // A burst in the air harms nothing.
  Flying(112, 180, {{kSmallHeadquartersKind, 100, 100, 28}});
  // At row 180, one short of the ground, even a missile on the centre leaves the target whole.
  DamageTargets();
  EXPECT_EQ(TomahawkLayout[2][1].health, 100);
}

TEST_F(TomahawkPlayTest, TheExplosionShowsTheDamageThenEndsTheMissile) {
  Flying(150, 181, {{kChemicalPlantKind, 100, 20, 18}, {kSmallHeadquartersKind, 100, 140, 28}});
  HeadlessMouseMove(2, 100);
  TomahawkState = kExploding;
  // The first explosion frame plays the sound, applies the damage and redraws the strip, so all
  // three are checked before the next update.
  UpdateTomahawk();
  EXPECT_EQ(EffectsPlayed(EffectExplosion), 1);
  EXPECT_EQ(TomahawkLayout[2][1].health, 100) << "far away";
  EXPECT_EQ(TomahawkLayout[2][2].health, 0);
  // The strip is drawn again with the destroyed image of kind 13.
  Frame expect{};
  std::copy(TomahawkFrame, TomahawkFrame + 64000, expect.begin());
  std::copy(StripBackground, StripBackground + kStripBytes, expect.begin() + kFrameUpperBytes);
  for (int i = 1; i <= ObjectCount; ++i) {
    const GroundObject& e = TomahawkLayout[2][i];
    // A destroyed object's image lies 72 numbers after its intact one.
    const int number = e.kind + (e.health == 0 ? 72 : 0);
    DrawParsedSprite(ParseSprite(SpriteBank1 + SpriteIndex1[number], kSpriteBank1Bytes - SpriteIndex1[number]), e.x, kStripTop + e.y,
                     expect.data());
  }
  for (int i = kFrameUpperBytes; i < 64000; ++i) ASSERT_EQ(TomahawkFrame[i], expect[i]) << i;
  // Each frame of the blast stands over the last, round the missile.
  const int x1 = MissileX + kExplosionDx, y1 = MissileY + kExplosionDy;
  // Counted against TomahawkFrame, which does not hold the blast, so the counts grow as each image
  // is added without wiping the last.
  int drawn[3];
  drawn[0] = DiffersFromFrame(x1, y1, x1 + 46, 199);
  EXPECT_EQ(TomahawkState, kExploding + 1);
  UpdateTomahawk();
  drawn[1] = DiffersFromFrame(x1, y1, x1 + 46, 199);
  UpdateTomahawk();
  drawn[2] = DiffersFromFrame(x1, y1, x1 + 46, 199);
  EXPECT_GT(drawn[0], 20);
  EXPECT_GT(drawn[1], drawn[0]);
  EXPECT_GT(drawn[2], drawn[1]);
  EXPECT_EQ(DiffersFromFrame(0, 0, 319, 199), drawn[2]) << "nothing outside the blast";
  EXPECT_EQ(TomahawkState, kMissileEnd);
  EXPECT_EQ(CampaignStatus, Playing);
  // The update after the third blast image ends the missile. RangeExceeded is false here, so no
  // message appears.
  UpdateTomahawk();
  EXPECT_EQ(CampaignStatus, TomahawkOver);
  EXPECT_EQ(TomahawkState, kMissileOver);
  EXPECT_EQ(DiffersFromFrame(0, 70, 319, 100), 0) << "no range message";
  UpdateTomahawk();
  EXPECT_EQ(TomahawkState, kMissileOver);
  EXPECT_EQ(EffectsPlayed(EffectExplosion), 1);
}

// The box reaches 6 columns and 2 rows each way from its centre at missile x + 5, y + 2, edges
// included.
struct ShellCase {
  const char* name;
  int16_t dx, dy;  // shell minus (missile x + 5, missile y + 2), after its move
  bool hit;
};

TEST_F(TomahawkPlayTest, ShellsHitTheMissileInsideItsBox) {
  const ShellCase cases[] = {
      {"dead centre", 0, 0, true},     {"front corner", 6, 2, true},
      {"rear corner", -6, -2, true},   {"just past the nose", 7, 0, false},
      {"just behind the tail", -7, 0, false}, {"just below", 0, 3, false},
      {"just above", 0, -3, false},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.name);
    Flying(100, 80);
    DrawTomahawkScreen();
    FlakCount = 1;
    const int16_t sx = int16_t(105 + c.dx), sy = int16_t(82 + c.dy);
    // Starts one move short of the place under test. The fields are state, x, y, step right and
    // step up, so steps of -2 and 3 take it 2 left and 3 up to (sx, sy).
    FlakTable[1] = FlakRecord{1, int16_t(sx + 2), int16_t(sy + 3), -2, 3};
    UpdateFlak();
    EXPECT_EQ(HitsTaken, c.hit ? 1 : 0);
    EXPECT_EQ(EffectsPlayed(EffectSpark), c.hit ? 1 : 0);
    EXPECT_EQ(FlakTable[1].state, c.hit ? 0 : 1);
    EXPECT_EQ(Screen(sx, sy), FlakColour) << "the shell is drawn at its new place either way";
    // The spark at (3, 1) of the missile.
    const int spark = DiffersFromFrame(103, 81, 109, 84) - (sx >= 103 && sx <= 109 && sy >= 81 && sy <= 84);
    if (c.hit) {
      EXPECT_GT(spark, 4);
    } else {
      EXPECT_EQ(spark, 0);
    }
    Finish();
  }
}

TEST_F(TomahawkPlayTest, TheLastHitTheMissileCanTakeBlowsItUpEvenInADive) {
  Flying(100, 120);
  TomahawkState = kDiving;
  HitsSustainable = 12;
  HitsTaken = 11;
  FlakCount = 1;
  // Rises 2 rows to (105, 122), the centre of the box of a missile at (100, 120).
  FlakTable[1] = FlakRecord{1, 105, 124, 0, 2};
  UpdateFlak();
  EXPECT_EQ(HitsTaken, 12);
  EXPECT_EQ(TomahawkState, kExploding);
}

TEST_F(TomahawkPlayTest, ShellsLeaveAtTheEdgesAndRiseAgainFromTheGuns) {
  Flying(200, 60, {{kGunKind, 100, 40, 35}, {kGunKind, 100, 200, 35}});
  ASSERT_EQ(GunCount, 2);
  EXPECT_EQ(GunPositions[1], 49);
  EXPECT_EQ(GunPositions[2], 209);
  // Brings the screen level with TomahawkFrame, so that pixels counted afterwards come from
  // UpdateFlak alone.
  DrawTomahawkScreen();
  // 318 + 3 = 321 lies beyond column 319, and 2 - 2 = 0 brings the second shell to the top row,
  // which already counts as out.
  FlakCount = 3;
  FlakTable[1] = FlakRecord{1, 318, 50, 3, 1};  // out at the right
  FlakTable[2] = FlakRecord{1, 30, 2, 0, 2};    // out at the top
  FlakTable[3] = FlakRecord{0, 0, 0, 0, 0};     // waiting
  UpdateFlak();
  EXPECT_EQ(FlakTable[1].state, 0);
  EXPECT_EQ(FlakTable[2].state, 0);
  EXPECT_EQ(DiffersFromFrame(0, 0, 319, 199), 0) << "no pixel for a shell that left";
  const FlakRecord& f = FlakTable[3];
  EXPECT_EQ(f.state, 1);
  EXPECT_TRUE(f.x == 49 || f.x == 209) << f.x;
  EXPECT_EQ(f.y, 151);
  EXPECT_GE(f.stepX, -4);
  EXPECT_LE(f.stepX, 4);
  EXPECT_GE(f.stepUp, 1);
  EXPECT_LE(f.stepUp, 4);
  // Over 400 launches every step of both ranges comes up, nothing else.
  bool stepsX[9] = {}, stepsUp[5] = {};
  for (int i = 0; i < 400; ++i) {
    // State 0 makes UpdateFlak launch the shell again; otherwise it would just fly on.
    FlakTable[3].state = 0;
    UpdateFlak();
    stepsX[f.stepX + 4] = true;
    stepsUp[f.stepUp] = true;
  }
  for (bool seen : stepsX) EXPECT_TRUE(seen);
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(stepsUp[s]) << s;
}

TEST_F(TomahawkPlayTest, AScreenWithoutGunsFiresNothing) {
  Flying(200, 60, {{2, 100, 40, 25}});
  ASSERT_EQ(GunCount, 0);
  DrawTomahawkScreen();
  FlakCount = 5;
  // Places in the open sky, so that a waiting shell would show up in the pixel count if it were
  // drawn.
  for (int i = 1; i <= 5; ++i) FlakTable[i] = FlakRecord{0, int16_t(10 * i), 100, 0, 0};
  for (int f = 0; f < 3; ++f) UpdateFlak();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(FlakTable[i].state, 0);
  EXPECT_EQ(DiffersFromFrame(0, 0, 319, 199), 0);
}

TEST_F(TomahawkPlayTest, ShellsPassBehindTheHitsBar) {
  Flying(200, 60);
  DrawHitsBar();
  FlakCount = 1;
  FlakTable[1] = FlakRecord{1, 20, 9, 0, 4};  // through the bar's row 5
  const std::array<uint8_t, 6 * 53> before = [] {
    std::array<uint8_t, 6 * 53> b{};
    for (int y = 2; y <= 7; ++y)
      for (int x = 2; x <= 54; ++x) b[(y - 2) * 53 + x - 2] = Screen(x, y);
    return b;
  }();
  // The first update lifts the shell from row 9 to row 5, inside the bar, and the second to row 1,
  // above it.
  UpdateFlak();
  UpdateFlak();
  for (int y = 2; y <= 7; ++y)
    for (int x = 2; x <= 54; ++x) EXPECT_EQ(Screen(x, y), before[(y - 2) * 53 + x - 2]) << x << "," << y;
}

// The length is 50 times the share of hits left, rounded: 1 hit of 12 gives 50 * 11 / 12 = 45.8,
// so 46, while the 2.5 for one left of 20 gives 2. Past the limit it goes negative, and 0
// sustainable hits must give 0, not a division by zero.
struct BarCase {
  const char* name;
  int16_t sustainable, taken;
  int16_t h;  // filled up to column h + 3
};

TEST_F(TomahawkPlayTest, TheHitsBarShowsWhatTheMissileCanStillTake) {
  const BarCase cases[] = {
      {"full", 12, 0, 50},        {"one hit of 12", 12, 1, 46}, {"half", 12, 6, 25},
      {"two thirds of 9", 9, 3, 33}, {"one left of 20", 20, 19, 2}, {"none left", 12, 12, 0},
      {"more hits than it takes", 12, 14, -8},
      {"a missile that can take no hit", 0, 0, 0},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    Flying(200, 60);
    HitsSustainable = c.sustainable;
    HitsTaken = c.taken;
    BarColour = 53;
    DrawHitsBar();
    EXPECT_EQ(HitsBarLength(c.sustainable, c.taken), c.h);
    for (int x = 2; x <= 54; ++x) {
      EXPECT_EQ(Screen(x, 2), 25);
      EXPECT_EQ(Screen(x, 7), 25);
    }
    for (int y = 2; y <= 7; ++y) {
      EXPECT_EQ(Screen(2, y), 25);
      EXPECT_EQ(Screen(54, y), 25);
    }
    // Columns 3 to h + 3 are filled, so h 25 colours 3 to 28 and h 50 all 51 columns. At h 0 that
    // range would still name column 3, hence the separate test for h > 0.
    for (int x = 3; x <= 53; ++x)
      for (int y = 3; y <= 6; ++y)
        ASSERT_EQ(Screen(x, y), c.h > 0 && x <= c.h + 3 ? 53 : 23) << x << "," << y;
    Finish();
  }
}

// A target turns the bar red, colour 53, only while its health is above 25.
struct BarColourCase {
  const char* name;
  std::initializer_list<GroundObject> ground;
  uint8_t colour;
};

TEST_F(TomahawkPlayTest, TheBarIsRedWhileTheScreenHoldsATargetWorthHitting) {
  const BarColourCase cases[] = {
      {"an intact target", {{kGunKind, 100, 40, 35}, {kScudLauncherKind, 100, 100, 30}}, 53},
      {"a target at 26", {{kPalaceHeadquartersKind, 26, 100, 10}}, 53},
      {"a target at 25", {{kPalaceHeadquartersKind, 25, 100, 10}}, 79},
      {"only a destroyed one", {{kChemicalPlantKind, 0, 100, 20}}, 79},
      {"only buildings and guns", {{2, 100, 40, 25}, {kGunKind, 100, 100, 35}}, 79},
  };
  for (const BarColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(5);
    CurrentScreen = 3;
    PrepareScreen(3, c.ground);
    // Keeps the bar full, so that column 3, read below, shows its colour.
    HitsTaken = 0;
    StartTomahawkScreen();
    EXPECT_EQ(BarColour, c.colour);
    EXPECT_EQ(Screen(3, 4), c.colour) << "the bar as drawn";
    Finish();
  }
}

TEST_F(TomahawkPlayTest, PastX308TheMissileFliesOnIntoTheNextScreen) {
  Flying(307, 90, {{kGunKind, 100, 60, 35}, {kSmallHeadquartersKind, 100, 150, 28}});
  // Flying prepared screen 2 and left it current; going back to 1 makes that ground the next
  // screen.
  CurrentScreen = 1;
  ScreenCount = 4;
  FlakCount = 25;
  HeadlessMouseMove(2, 90);
  // 307 + 2 = 309 is past 308, so this step moves on to screen 2 with x 0. The new ground and
  // barrage are checked after the next step.
  TomahawkFrameStep();
  EXPECT_EQ(MissileX, 0);
  EXPECT_EQ(CurrentScreen, 2);
  TomahawkFrameStep();
  EXPECT_EQ(MissileX, TomahawkSpeed) << "at the left edge";
  EXPECT_EQ(MissileY, 90) << "at the same height";
  EXPECT_EQ(GunCount, 1);
  EXPECT_EQ(BarColour, 53);
  // The new screen starts with the barrage already spread over the sky.
  int high = 0;
  for (int i = 1; i <= FlakCount; ++i) {
    EXPECT_EQ(FlakTable[i].state, 1);
    high += FlakTable[i].y < 140;
  }
  EXPECT_GT(high, FlakCount / 2);
  EXPECT_EQ(CampaignStatus, Playing);
}

struct RangeCase {
  const char* name;
  bool pastTheLastScreen;  // otherwise shot down by the last hit
  bool message;
};

TEST_F(TomahawkPlayTest, OnlyAMissilePastTheLastScreenSelfDetonatesWithTheMessage) {
  const RangeCase cases[] = {{"past the last screen", true, true}, {"shot down", false, false}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Flying(300, 90);
    // Makes the current screen the last one. At 2 columns a frame the missile passes 308 from 300
    // within a few frames.
    ScreenCount = 2;
    HeadlessMouseMove(2, 90);
    if (!c.pastTheLastScreen) {
      HitsSustainable = 1;
      FlakCount = 1;
      // The shell ends at (307, 92). That is the centre of the box for a missile at 302 and 2
      // columns off it at 300, so it hits in the first frame either way, and one hit is enough.
      FlakTable[1] = FlakRecord{1, 307, 93, 0, 1};
    }
    // The headless clock measures the waits: 300 ms at the missile's end, and a further second
    // when the message is up.
    const uint64_t start = HeadlessNowMs();
    int frames = 0;
    while (CampaignStatus == Playing && frames < 20) {
      TomahawkFrameStep();
      ++frames;
    }
    EXPECT_EQ(CampaignStatus, TomahawkOver);
    EXPECT_EQ(RangeExceeded, c.pastTheLastScreen);
    EXPECT_EQ(CurrentScreen, 2);
    EXPECT_LT(frames, 10);
    const int text = DiffersFromFrame(60, 80, 260, 100);
    if (c.message) {
      EXPECT_GT(text, 150);
      EXPECT_GE(HeadlessNowMs() - start, 1300u) << "300 ms, then a second over the message";
    } else {
      EXPECT_EQ(text, 0);
      EXPECT_GE(HeadlessNowMs() - start, 300u);
      EXPECT_LT(HeadlessNowMs() - start, 1300u);
    }
    Finish();
  }
}
