// The story screens that move the war along between missions.
#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "shell/shell.h"

// Tells the war's story before eleven of the missions, from a table of lines already placed for a
// 320-pixel screen. ShowStory asks FindStory for the mission's row and, if there is one, draws its
// lines over a full-screen picture and waits for the player. A row has room for ten lines, and the
// places left over hold null text, so lineCount must equal the lines given or drawing would run
// into them. The picture sits in the shared BackgroundBlock, which is reserved and released within
// the one call.
const Story Stories[11] = {
    {1, 7, {{40, "War has begun in the gulf!"},
            {60, "The first skirmishes will test the"},
            {70, "strength and resolve of both sides."},
            {80, "This one tests how well Iraq can hold"},
            {90, "the civilian areas it has seized in"},
            {100, "the opening days of the conflict."},
            {110, "Good luck, soldier!"}}},
    {6, 6, {{60, "Early indications not boding well, Iraq"},
            {70, "has turned its scuds on Israel itself,"},
            {80, "hoping to draw it into the war and"},
            {90, "break the coalition apart."},
            {100, "Your orders: defend Israel and keep"},
            {110, "the alliance together."}}},
    {9, 3, {{70, "The waters having been tested,"},
            {80, "this is now a full-scale war."},
            {100, "Expect a real test of your reflexes!"}}},
    {11, 5, {{70, "Frustrated by the inability to pull Israel"},
             {80, "into the war, Iraq has stirred up the"},
             {90, "terrorist groups of the occupied lands."},
             {100, "A squad is going in to stop them."},
             {110, "Protect that squad at all costs!"}}},
    {14, 7, {{60, "Not expecting naval forces to be targeted"},
             {70, "this far south, the Saudi coast is"},
             {80, "poorly defended, and scuds now fall"},
             {90, "on its towns. There are few of them,"},
             {100, "but the battery can keep only a single"},
             {110, "Patriot missile in the air at a time."},
             {120, "Make every launch count!"}}},
    {17, 8, {{40, "Desperation time!"},
             {60, "Iraq has launched a second, fiercer"},
             {70, "volley of scuds against Israel."},
             {80, "Baghdad means to turn this war into"},
             {90, "an Arab-Israeli conflict and split"},
             {100, "the coalition down the middle."},
             {120, "Israel must not be provoked."},
             {130, "Stop those scuds!"}}},
    {21, 6, {{60, "The war is in full swing."},
             {80, "Command has cleared a strike on enemy"},
             {90, "facilities in the heart of Baghdad,"},
             {100, "among them the large palace headquarters"},
             {110, "on the far side of the city."},
             {120, "Guide your Tomahawk well!"}}},
    {23, 4, {{70, "An elite force has been dispatched to"},
             {80, "Kuwait City: reports place one of Rashak's"},
             {90, "top men in a bunker north-west of the"},
             {100, "city. Clear the way for the strike team!"}}},
    {28, 10, {{50, "With the renewed threat of chemical"},
              {60, "warfare, the enemy's chemical weapons"},
              {70, "plants have become primary targets."},
              {80, "Intelligence reports newly converted"},
              {90, "plants in Kirkuk, in northern Iraq."},
              {100, "They lie far from our bases, and your"},
              {110, "Tomahawk has a long way to fly."},
              {120, "Strike the two plants at the"},
              {130, "northern end of the city."},
              {140, "Good hunting!"}}},
    {34, 6, {{50, "As a massive retreat ensues,"},
             {60, "the invaders are heading for home."},
             {80, "They are trying to carry off all they"},
             {90, "looted from Kuwait: its machinery,"},
             {100, "its vehicles, its national treasures."},
             {120, "Stop them before they reach the border!"}}},
    {39, 8, {{50, "The war's end is at hand!"},
             {70, "In a final act of spite, Iraq is firing"},
             {80, "its last scuds at downtown Kuwait City,"},
             {90, "although its own troops are still there."},
             {100, "Every scud must be stopped before it"},
             {110, "reaches the city."},
             {120, "This is the last stand."},
             {130, "Make it count!"}}},
};

// Scans the table from the top, so the first row for a mission wins; each mission has one row at
// present. A number that no row carries, 0 included, gives nullptr, which the caller must test.
const Story* FindStory(uint8_t mission) {
  // The loop takes each row by reference because its address is returned: with a copy, the pointer
  // would dangle. As it stands it points into the constant table and stays valid for the whole
  // run.
  for (const Story& story : Stories)
    if (story.mission == mission) return &story;
  return nullptr;
}

// Can be called for any mission number: without a story it returns before the palette, the screen
// or the shared block is touched.
void ShowStory(uint8_t mission) {
  const Story* story = FindStory(mission);
  if (story == nullptr) return;

  // The palette goes black first, so that the picture and its text are put together unseen and
  // appear at once in FadeIn.
  BlackPalette();
  // The 64000 pixels of a 320 by 200 screen and six bytes more. FreeMem at the end is given the
  // same size, so change both together.
  AllocChecked(BackgroundBlock, 64006);
  // BackgroundBuffer skips the block's first four bytes, while the loading and drawing calls below
  // take the block from its start.
  BackgroundBuffer = BackgroundBlock + 4;
  LoadFullScreen(8, BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
  // The text goes straight to video memory, on top of the picture, so it has to follow
  // PutScreenBlock, which would otherwise cover it. Every line uses x 160, the middle of the
  // screen.
  for (uint8_t i = 0; i < story->lineCount; ++i)
    DrawText(160, story->lines[i].y, story->lines[i].text, VideoMemory(), true);
  FadeIn(Palette, 10, 5);
  DrawClickPrompt(188);
  WaitClickOrKey(30, EffectClick);
  FadeOut(Palette, 10, 5);
  FreeMem(BackgroundBlock, 64006);
}
