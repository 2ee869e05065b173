// Torvane: the entry point hands the machine to the game.
#include "platform/machine.h"

void MainProgram();

int main(int argc, char** argv) {
  int code = 0;
  if (!MachineStart(argc, argv, &code)) return code;
  return MachineRun(MainProgram);
}
