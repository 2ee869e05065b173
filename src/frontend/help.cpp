// The help tutorial: its illustrated pages arrive in a later build; until
// then the main menu's help item comes straight back to the menu.
#include "frontend/screens.h"

void HelpTutorial() {}
