// The settings at start-up, and the one-time installation that makes TRV.SAV.
#pragma once

void LoadSettings();
