// The help tutorial's pages, as the screens draw them and the data set
// composes the pictures under their arrows.
#pragma once
#include <cstdint>

#include "data/sprite_tables.h"

// DrawPageText hands these four members straight to DrawText, so a line is placed by hand and
// nothing wraps or measures it. Most lines are centred on x 160, the middle of the 320-pixel
// screen. Page 3 centres its side column on 268, and the labels of page 31 start at x 124 with
// centred false.
struct HelpLine {
  int16_t x, y;
  // Points at a string literal, which lives as long as the program; nothing here owns or frees it.
  // It stays null in the slots of a page that have no text.
  const char* text;
  bool centred;  // on x; otherwise x is the left edge
};

// An arrow icon: type 2..4 as stored in the icon sheet, 5 is 4 mirrored.
struct HelpArrow {
  // DrawPageText skips 0, the value an unfilled slot gets from the shorter initialiser lists.
  // DrawHelpArrow uses the type as an index into the six entries of kHelpArrowAt and turns away
  // anything above 5 first. Types 4 and 5 both find offset 377, and only the mirror flag tells
  // them apart.
  uint8_t type;  // 0: none
  // Handed to DrawSprite unchanged, for the mirrored type as well. The numbers fit what the page's
  // picture shows at that place, so a changed picture means new arrow positions.
  int16_t x, y;
};

// The table fills these members by position, so their order must match its rows. HelpTutorial
// sends pages 4..34 through ShowMissionPage, which obeys the two section flags. Pages 1..3 and 35
// go through ShowTextPage, which loads the picture and fades in and out for every page without
// reading the flags.
struct HelpPage {
  // Read only when the picture is loaded: on text pages and on the first page of a section. Page 4
  // loads picture 12 into BackgroundBlock and pages 5..8 put that same block back, so changing the
  // number on page 6 alone would have no effect.
  uint8_t picture;  // full-screen picture of TRVS.DAT
  // Counted by hand, and the compiler does not check it against the lines given. Too low a count
  // silently drops the last lines; too high a count passes a null text to DrawText, and above 13
  // it reads past the array.
  uint8_t lineCount;
  // Pages 3 and 35 fill all thirteen slots, so a longer page needs a larger array.
  HelpLine lines[13];
  // No count is needed, because DrawPageText walks all three slots and type 0 marks an empty one.
  // They are drawn after the text and so lie over it where the two meet.
  HelpArrow arrows[3];
  // Set on pages 4, 9, 19 and 28. Each follows a page that has faded out, so without the flag the
  // old picture would be put back and no fade would bring it into view. ShowMissionPage tests this
  // before it tests for kTargetsPage, so setting it on page 31 would lose the panel.
  bool sectionStart;  // brings its picture in with a fade
  // Set on pages 8, 18, 27 and 34, each just before a page that loads its own picture and fades
  // in. It shares one condition with leaving the tutorial, so a player who leaves on such a page
  // still sees a single fade.
  bool sectionEnd;    // fades out whatever the answer
};

// Serves as the size of the table and as the number of the closing page, which HelpTutorial shows
// through ShowTextPage. The loop before it stops at a literal 34, so a page added to the table
// means moving that bound too.
constexpr int kHelpPages = 35;
// On this page ShowTextPage draws the flags after the picture and before the text. Its last line
// sits at row 186, right above the prompt row 188, and it is shown without the click prompt.
constexpr int kMapPage = 3;
// This page does not put the picture back: the panel goes straight over what page 30 left on the
// screen, and anything outside the panel stays visible. Page 32 then restores the whole picture,
// which removes the panel.
constexpr int kTargetsPage = 31;

// Pages 1..35; entry 0 unused.
inline constexpr HelpPage HelpPages[kHelpPages + 1] = {
    {},
    {8, 8, {{160, 30, "Torvane Deluxe is an arcade", true}, {160, 40, "game made of four games in one:", true}, {160, 60, "Combat, Tanks, Scuds and Tomahawks.", true}, {160, 70, "Forty missions of these four kinds", true}, {160, 80, "make up the war.", true}, {160, 100, "Practise each kind of mission from", true}, {160, 110, "the main menu before you start", true}, {160, 120, "a regular game.", true}}, {}, false, false},  // 1
    {8, 7, {{160, 30, "The next series of screens will walk", true}, {160, 40, "you through the game, step by step.", true}, {160, 60, "Click the left mouse button or hit", true}, {160, 70, "any key to go on to the next screen.", true}, {160, 80, "Take your time to read each one.", true}, {160, 100, "Press Esc or click the right button", true}, {160, 110, "at any time to leave the tutorial.", true}}, {}, false, false},  // 2
    {4, 13, {{268, 20, "Before each", true}, {268, 30, "mission you", true}, {268, 40, "will see", true}, {268, 50, "this map of", true}, {268, 60, "the region.", true}, {268, 80, "Flags mark", true}, {268, 90, "the missions", true}, {268, 100, "you have", true}, {268, 110, "already", true}, {268, 120, "completed.", true}, {160, 166, "The panel below the map gives the facts", true}, {160, 176, "of the coming mission: where it is, its", true}, {160, 186, "kind, and what you will be up against.", true}}, {}, false, false},  // 3
    {12, 3, {{160, 160, "The combat missions put you in the middle", true}, {160, 172, "of a fire fight. Use the sight of your", true}, {160, 184, "gun to take out the enemy.", true}}, {{3, 168, 55}}, true, false},  // 4
    {12, 3, {{160, 160, "Your enemies will appear in windows,", true}, {160, 172, "in doorways and in places such as", true}, {160, 184, "the foxhole on the left.", true}}, {{3, 85, 70}, {5, 191, 45}, {5, 188, 75}}, false, false},  // 5
    {12, 3, {{160, 160, "You must shoot the enemies before", true}, {160, 172, "they wipe out your troops as they", true}, {160, 184, "cross the battlefield below.", true}}, {{4, 74, 100}, {5, 194, 100}}, false, false},  // 6
    {12, 2, {{160, 160, "As the levels get harder, your weaponry", true}, {160, 172, "gets better: up to the machine gun.", true}}, {{4, 120, 140}}, false, false},  // 7
    {12, 3, {{160, 160, "To advance beyond a combat mission,", true}, {160, 172, "at least half of your troops must", true}, {160, 184, "cross the battlefield safely.", true}}, {{4, 242, 144}}, false, true},  // 8
    {9, 3, {{160, 160, "The tank missions pit you against an", true}, {160, 172, "armored truck convoy. Your tank is", true}, {160, 184, "the one on the left.", true}}, {{3, 53, 125}}, true, false},  // 9
    {9, 2, {{160, 160, "Your enemy, the armored truck, will", true}, {160, 172, "face you from the right.", true}}, {{3, 205, 125}}, false, false},  // 10
    {9, 3, {{160, 160, "Your goal is to destroy the enemy", true}, {160, 172, "truck before it destroys your tank.", true}, {160, 184, "Press the left button to fire.", true}}, {{2, 84, 133}}, false, false},  // 11
    {9, 2, {{160, 160, "While you are firing, be careful to", true}, {160, 172, "dodge the enemy fire: keep moving!", true}}, {{4, 143, 115}}, false, false},  // 12
    {9, 2, {{160, 160, "Occasionally, a chopper will fly overhead", true}, {160, 172, "on its way across the battlefield.", true}}, {{3, 230, 67}}, false, false},  // 13
    {9, 3, {{160, 160, "When the chopper turns, it will release", true}, {160, 172, "a damaging missile. Where it turns shows", true}, {160, 184, "you where the missile will land.", true}}, {{2, 114, 127}}, false, false},  // 14
    {9, 3, {{160, 160, "For bonus points, destroy the troop", true}, {160, 172, "transporters as they pass: the right", true}, {160, 184, "button launches a missile at them.", true}}, {{3, 252, 125}}, false, false},  // 15
    {9, 2, {{160, 160, "Keep a close eye on your green status bar.", true}, {160, 172, "It is your tank's strength: empty, it ends.", true}}, {{5, 26, 4}}, false, false},  // 16
    {9, 3, {{160, 160, "Of course, you would like to see the red", true}, {160, 172, "status bar go down: it shows the damage", true}, {160, 184, "you have done to the enemy truck.", true}}, {{5, 26, 10}}, false, false},  // 17
    {9, 3, {{160, 160, "To advance beyond a tank mission, you must", true}, {160, 172, "destroy at least half of the trucks you", true}, {160, 184, "meet during the mission.", true}}, {}, false, true},  // 18
    {10, 3, {{160, 160, "During scud missions your goal is to protect", true}, {160, 172, "the settlements at the bottom of the", true}, {160, 184, "screen from scud missiles and bombs.", true}}, {{3, 95, 107}, {3, 182, 112}, {3, 241, 112}}, true, false},  // 19
    {10, 2, {{160, 160, "To protect the settlements, you will launch", true}, {160, 172, "Patriot missiles at whatever attacks them.", true}}, {}, false, false},  // 20
    {10, 3, {{160, 160, "Scud missiles do the most damage to your", true}, {160, 172, "settlements. They come one at a time", true}, {160, 184, "or in whole volleys.", true}}, {{2, 232, 34}}, false, false},  // 21
    {10, 3, {{160, 160, "Beware of enemy choppers!  They will", true}, {160, 172, "cross the screen and drop their bombs", true}, {160, 184, "on your settlements.", true}}, {{4, 123, 74}}, false, false},  // 22
    {10, 3, {{160, 160, "Got a spare moment?  These enemy jets", true}, {160, 172, "pass over now and then: shoot them", true}, {160, 184, "down as well.", true}}, {{3, 133, 81}}, false, false},  // 23
    {10, 3, {{160, 160, "You can destroy all of the aforementioned", true}, {160, 172, "with the Patriot missiles that your", true}, {160, 184, "launcher fires.", true}}, {{3, 46, 112}, {4, 153, 97}, {5, 200, 81}}, false, false},  // 24
    {10, 3, {{160, 160, "To launch a Patriot, move the crosshairs", true}, {160, 172, "onto the target and click the left", true}, {160, 184, "button. Click again and again!", true}}, {{5, 221, 74}, {4, 240, 74}}, false, false},  // 25
    {10, 3, {{160, 160, "To advance beyond a scud mission,", true}, {160, 172, "your settlements must not be damaged", true}, {160, 184, "beyond fifty percent.", true}}, {}, false, false},  // 26
    {10, 3, {{160, 160, "Your status bar will show you the amount", true}, {160, 172, "of damage done: yellow below 75 percent,", true}, {160, 184, "and red means real trouble.", true}}, {{2, 49, 16}}, false, true},  // 27
    {11, 3, {{160, 160, "During Tomahawk missions, your main goal", true}, {160, 172, "is to destroy as many key enemy targets", true}, {160, 184, "as you possibly can.", true}}, {{2, 219, 80}}, true, false},  // 28
    {11, 3, {{160, 160, "You will guide your Tomahawk missile", true}, {160, 172, "through many screens with the mouse,", true}, {160, 184, "dodging the enemy's anti-aircraft fire.", true}}, {{5, 166, 47}, {4, 115, 65}}, false, false},  // 29
    {11, 3, {{160, 160, "Hitting the left button will initiate", true}, {160, 172, "the attack: the missile arms itself and", true}, {160, 184, "locks into its dive onto the target.", true}}, {{3, 129, 119}}, false, false},  // 30
    {11, 5, {{160, 20, "Your targets are:", true}, {124, 50, "- Chemical Weapons Plants", false}, {124, 83, "- Small Headquarters", false}, {124, 122, "- Palace Headquarters", false}, {124, 162, "- Mobile Scud Launchers", false}}, {}, false, false},  // 31
    {11, 3, {{160, 160, "Your status bar will gauge the number of", true}, {160, 172, "hits your missile has taken. When it", true}, {160, 184, "runs out, the missile explodes.", true}}, {{2, 56, 16}}, false, false},  // 32
    {11, 3, {{160, 160, "The status bar also helps locate targets.", true}, {160, 172, "Green: no valid target on this screen.", true}, {160, 184, "Red: there is a target here to destroy.", true}}, {{2, 56, 16}}, false, false},  // 33
    {11, 3, {{160, 160, "Always pay attention to how many screens", true}, {160, 172, "your mission has. Past the last one the", true}, {160, 184, "fuel is gone: the missile blows itself up.", true}}, {{5, 260, 80}}, false, true},  // 34
    {8, 13, {{160, 10, "At the conclusion of the game, you may", true}, {160, 20, "enter the Hall of Fame, if your score", true}, {160, 30, "earns a place among the ten best.", true}, {160, 50, "Fight through all forty missions and", true}, {160, 60, "a trophy will stand beside your name.", true}, {160, 70, "Saving and loading gets anyone as far", true}, {160, 80, "as mission 35.", true}, {160, 100, "So a campaign won without loading a", true}, {160, 110, "saved game also earns you a star.", true}, {160, 130, "Now practise each kind of mission,", true}, {160, 140, "then start your campaign.", true}, {160, 150, "The war is waiting.", true}, {160, 160, "Good luck, soldier!", true}}, {}, false, false},  // 35
};

// The plain panel page 31 draws over its picture, behind the targets.
constexpr int16_t kTargetsPanelX1 = 39, kTargetsPanelY1 = 2, kTargetsPanelX2 = 280,
                  kTargetsPanelY2 = 199;
// A palette index, so the colour seen depends on the palette in force while picture 11 is shown.
constexpr uint8_t kTargetsPanelColour = 54;
// Where page 31 shows each of kTargetKinds.
inline constexpr SpritePlace kHelpTargets[4] = {{52, 40}, {68, 78}, {48, 106}, {64, 156}};

// One page's wait: true to go on, false to leave (Esc, another button, the
// idle limit). Plays effect when it is not 0.
bool WaitHelpPage(uint8_t limit, uint8_t effect);
// Arrow type 1..5 at (x, y); any other type draws nothing.
void DrawHelpArrow(uint8_t type, int16_t x, int16_t y);
